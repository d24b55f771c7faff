#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Hands the bytes to every decoder of the contract's messages: as a request to a dispatcher that
// serves LoginService and reads the parameters of every other service's methods, as the reply to LoginService calls of each shape (plain outs, arrays of
// records, a Data Abstract list, a procedure), and as a request carrying a TablaStructArray.
// A clean decode or a core::Exception is fine; anything else (a crash, another exception, a huge
// allocation) is a finding. The contract must be registered (RegistraClasesServicio).
void decodeContractMessage(const uint8_t* data, size_t size);

} // namespace fuzz
