/*
 * Wraps a request that marks rows as solved in its user messages: it checks that there are rows,
 * sends the request once, and turns the outcome into a message and a yes or no for the caller.
 */
#include "framework/forms/EnvioSolucionActuaciones.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "data/TfClientDataModule.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

} // namespace

bool EnviaSolucionActuaciones(bool hayFilas, const std::function<int()>& llamada, const std::function<void()>& muestraRechazadas)
{
    if (!hayFilas) {
        informa(u"Debe seleccionar al menos un registro"_s);
        return false;
    }
    int rechazadas = 0;
    try {
        // Lives until the end of the try block, so it covers the whole call and is already
        // destroyed when the handler runs.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        rechazadas = llamada();
    } catch (const std::exception& e) {
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle las actuaciones: no se sabe si se han marcado.\n"
                       "Aplique el filtro de nuevo antes de volver a marcarlas."_s,
                       MB_ICONWARNING, MB_OK);
        return false;
    }
    // With 0 refused only the success message appears; with 3 the notice comes first and the list
    // after it.
    if (rechazadas > 0) {
        informa(u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s);
        muestraRechazadas();
    } else {
        informa(u"Actuaciones marcadas como solucionadas correctamente"_s);
    }
    return true;
}
