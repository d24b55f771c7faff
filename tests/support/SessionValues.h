#pragma once

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbvisual.h"
#include "tests/support/SesionActivaGuard.h"

#include <type_traits>

namespace testsupport {

// Puts back, when it ends, the whole session record, the focus colour of the editors and the
// working folder.
class SessionValues {
public:
    SessionValues() = default;
    ~SessionValues()
    {
        ColorFocoEdicion = m_colorFoco;
        setDirectorioAplicacion(m_folder);
    }
    SessionValues(const SessionValues&) = delete;
    SessionValues& operator=(const SessionValues&) = delete;

private:
    SesionActivaGuard m_sesion;
    const std::remove_cv_t<decltype(ColorFocoEdicion)> m_colorFoco = ColorFocoEdicion;
    const QString m_folder = DirectorioAplicacion();
};

} // namespace testsupport
