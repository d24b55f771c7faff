/*
 * Runs one invoicing worker behind the progress window and turns its end into the text the user is
 * shown. FacturaRepartidores comes first: it starts the worker and polls it until the wait is
 * over. FalloFactRep then reads the outcome and the stored exception, which run has settled by
 * that time. The two share nothing but the worker object.
 */
#include "settlements/couriers/invoicing/calculation/CalculoFactRep.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/TfProcesando.h"
#include "platform/core/Exception.h"

#include <QtCore/QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

const QString tituloFactRep = QString::fromUtf8("Facturación de repartidores");
const QString textoFactRep = u"Facturando repartidores"_s;

// The user's line of a failure: the last line of the server's or the channel's message.
QString motivo(const std::exception_ptr& error)
{
    // Rethrowing a null pointer is undefined, so a run that stored no exception gives an empty
    // text here.
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const core::Exception& e) {
        // "Error 5\nSin tarifa " gives "Sin tarifa"; a message of one line is taken whole.
        return e.message().section(u'\n', -1).trimmed();
    } catch (...) {
        return QString();
    }
}

} // namespace

void FacturaRepartidores(THiloFacturaRep& hilo)
{
    // A guard, so that the window is also closed when the wait or a progress query throws.
    const auto cierra = qScopeGuard([] { CierraProcesando(); });
    MuestraProcesando(tituloFactRep, 100, textoFactRep, true, 100, textoFactRep, false);
    PosicionProgreso1(0, textoFactRep);
    // Lives outside the callback so that the closing line can repeat the last label read; it stays
    // the general text if no message came.
    QString etiqueta = textoFactRep;
    int progreso2 = 0;
    hilo.start();
    EsperaHilo(
        hilo,
        [&hilo, &etiqueta, &progreso2] {
            PosicionProgreso1(hilo.Porcentaje, textoFactRep);
            const QString sesion = hilo.IdSesion();
            // Until the login has published the session id there is nothing to ask the server
            // about.
            if (hilo.Terminado || sesion.isEmpty())
                return;
            int idMensaje = -1;
            int progreso = 0;
            ConsultaProgresoProceso(fcdmMantenimientos->rcRemoteCommand, sesion, ProcesoFactRep, idMensaje, progreso);
            // The -1 set before the query is still there, so no message was given and the second
            // bar keeps its last state.
            if (idMensaje == -1)
                return;
            etiqueta = MensajeProceso(idMensaje);
            progreso2 = progreso;
            PosicionProgreso2(progreso2, etiqueta);
        },
        IntervaloFactRep);
    PosicionProgreso1(100, textoFactRep);
    PosicionProgreso2(100, etiqueta);
}

std::optional<QString> FalloFactRep(const THiloFacturaRep& hilo)
{
    switch (hilo.Estado.load()) {
    case THiloFacturaRep::Resultado::Facturado:
        return std::nullopt;
    case THiloFacturaRep::Resultado::CambioVersion:
        // The exception is there to rethrow: run stores it before it publishes this outcome.
        std::rethrow_exception(hilo.Error());
    case THiloFacturaRep::Resultado::SinLogin:
        return u"Se ha producido un error durante el proceso"_s;
    case THiloFacturaRep::Resultado::Pendiente:
    case THiloFacturaRep::Resultado::Fallo:
        break;
    }
    const QString texto = motivo(hilo.Error());
    return u"Se ha producido un error durante el proceso"_s + (texto.isEmpty() ? QString() : u'\n' + texto);
}

} // namespace liquidaciones
