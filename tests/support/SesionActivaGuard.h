#pragma once

#include "base/appGlobales.h"

namespace testsupport {

// Puts the whole session record back as it was when the guard was made.
class SesionActivaGuard {
public:
    SesionActivaGuard() = default;
    ~SesionActivaGuard() { SesionActiva = m_saved; }
    SesionActivaGuard(const SesionActivaGuard&) = delete;
    SesionActivaGuard& operator=(const SesionActivaGuard&) = delete;

private:
    const TSesion m_saved = SesionActiva;
};

} // namespace testsupport
