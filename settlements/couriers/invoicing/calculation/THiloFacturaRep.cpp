/*
 * Makes the invoicing call on a worker thread and leaves the outcome where the window's thread can
 * poll it. run wraps Factura, which logs in on its own channel, publishes the session id and then
 * blocks in the server call. The id has to be out before that call, since the window uses it to
 * ask for progress meanwhile. The mutex guards the id and the stored exception; the remaining
 * outputs are atomics.
 */
#include "settlements/couriers/invoicing/calculation/THiloFacturaRep.h"

#include "base/AppCom.h"
#include "data/LoginSilencioso.h"
#include "platform/core/DateTime.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "service/CoMantenimientosService.h"
#include "service/IMantenimientosService.h"

THiloFacturaRep::THiloFacturaRep(const remoting::BinMessage& principal, TSesion sesion)
    : m_principal(principal), m_sesion(std::move(sesion))
{
}

THiloFacturaRep::~THiloFacturaRep()
{
    // Freed by the window only once ended; a worker still running is waited for.
    wait();
}

QString THiloFacturaRep::IdSesion() const
{
    std::lock_guard lock(m_mutex);
    return m_idSesion;
}

std::exception_ptr THiloFacturaRep::Error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void THiloFacturaRep::run()
{
    Terminado = false;
    Porcentaje = 0;
    Resultado estado = Resultado::Fallo;
    std::exception_ptr error;
    try {
        Factura();
        // A normal return covers two outcomes, Facturado and SinLogin, which Factura has left in
        // Estado.
        estado = Estado.load();
    } catch (const EgoCambioVersion&) {
        error = std::current_exception();
        estado = Resultado::CambioVersion;
    } catch (...) {
        // The top of the worker: the window reports the failure.
        error = std::current_exception();
    }
    {
        std::lock_guard lock(m_mutex);
        m_error = error;
    }
    // The exception is stored before Estado, and Terminado comes last, so whoever sees Terminado
    // true finds the other two settled.
    Estado = estado;
    Terminado = true;
}

void THiloFacturaRep::Factura()
{
    const std::optional<ConexionHilo> conexion = ConectaHilo(false, m_principal, m_sesion);
    if (!conexion) {
        Estado = Resultado::SinLogin;
        return;
    }
    // A braced id has 38 characters; starting at 1 and taking 36 drops both braces.
    const QString id = conexion->mensaje->clientId().mid(1, 36);
    {
        std::lock_guard lock(m_mutex);
        m_idSesion = id;
    }
    CoMantenimientosService::Create(conexion->mensaje, conexion->canal)
        ->FacturasRep(id, TodosRep, XMLRep, TodosProve, XMLProve, core::DateTime::fromDate(FechaIni), core::DateTime::fromDate(FechaFin));
    Estado = Resultado::Facturado;
}
