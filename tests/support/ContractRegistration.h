#pragma once

#include "service/RegistraClasesServicio.h"

namespace testsupport {

// The contract's classes, proxies and exceptions registered while it lives.
struct ContractRegistration {
    ContractRegistration() { RegistraClasesServicio(); }
    ~ContractRegistration() { DesregistraClasesServicio(); }
    ContractRegistration(const ContractRegistration&) = delete;
    ContractRegistration& operator=(const ContractRegistration&) = delete;
};

} // namespace testsupport
