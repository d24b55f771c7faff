/*
 * Sets up the shared event import for pickup incidents: one RasgosImpRecEventos with captions, key
 * column, server call and error texts is built here and given to the TfImpRecEventos constructor.
 * The base calls graba to save and textoError for each refused row.
 */
#include "pickups/imports/TfImpRecIncidencias.h"

#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "pickups/imports/ErroresEventosImp.h"
#include "pickups/routines/ErroresRecogida.h"
#include "service/IMantenimientosService.h"
#include "service/RecIncidenciasNoImpStructArray.h"

using namespace Qt::Literals::StringLiterals;

namespace {

RasgosImpRecEventos rasgosTfImpRecIncidencias()
{
    RasgosImpRecEventos r{u"Importación de incidencias de recogidas"_s, TModeloImp::moiRecIncidencias,
                          u"ImpRecIncidencias"_s, u"grdNoImpV_COD_REC"_s, u"V_COD_REC"_s,
                          u"Cod. recogida"_s, {}, {}};
    // Both counts are filled by the server call itself; this function only converts the refused
    // rows, keeping their order.
    r.graba = [](const QByteArray& tabla, int& regImp, int& regNoImp, QList<EventoNoImp>& filas) {
        const TSesion& s = SesionActiva;
        std::optional<RecIncidenciasNoImpStructArray> noImp;
        fClientDataModule->ServicioMantenimientos()->GrabaRecIncidenciasImp(tabla, s.CodUsuario, s.CodAgencia, s.TipoUsuario,
                                                                            regImp, regNoImp, noImp);
        // Without a value in noImp there is nothing to convert and filas stays as it came.
        for (int i = 0; noImp && i < noImp->Count(); ++i)
            filas.append({noImp->ItemAt(i)->strCodRec, noImp->ItemAt(i)->intError});
    };
    r.textoError = [](int codigo) { return TextoErrorEventoImp(codigo, &TextoErrorIncidenciaRec); };
    return r;
}

} // namespace

TfImpRecIncidencias::TfImpRecIncidencias(QWidget* parent) : TfImpRecEventos(rasgosTfImpRecIncidencias(), parent)
{
    setObjectName(u"fImpRecIncidencias"_s);
}
