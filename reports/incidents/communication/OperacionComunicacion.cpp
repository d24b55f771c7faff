/*
 * Collects the keys of the marked shipments and provides the service that the communication
 * reports call with them.
 */
#include "reports/incidents/communication/OperacionComunicacion.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/MemTable.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

namespace comunicaciones {

std::optional<EnviosStructArray> EnviosMarcados(const MarcadoRejilla& marcado)
{
    EnviosStructArray envios;
    // Each visited row adds one element, and the reference to it is used only within that visit.
    marcado.RecorreMarcadasVisibles([&envios](const dataset::MemTable& t) {
        EnviosStruct& e = envios.AddNew();
        e.strCodAgeCargo = t.value(u"V_COD_AGE_CARGO"_s).toString();
        e.strCodAgeOri = t.value(u"V_COD_AGE_ORI"_s).toString();
        e.strAlbaran = t.value(u"V_ALBARAN"_s).toString();
    });
    if (envios.Count() == 0)
        return std::nullopt;
    return envios;
}

IMantenimientosService& ServicioComunicacion()
{
    // The service is requested on the main channel before it is fetched; the reference returned is
    // to an object reached through the data module, so the caller must not delete it.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

} // namespace comunicaciones
