/*
 * Sets up the shared event import for pickup tracking. Its server call takes the table alone, with
 * no user or agency of the session, and its key column is V_COD.
 */
#include "pickups/imports/TfImpRecSeguimiento.h"

#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "pickups/imports/ErroresEventosImp.h"
#include "service/IMantenimientosService.h"
#include "service/RecogidasNoImpStructArray.h"

using namespace Qt::Literals::StringLiterals;

namespace {

RasgosImpRecEventos rasgosTfImpRecSeguimiento()
{
    RasgosImpRecEventos r{u"Importación seguimientos de recogidas"_s, TModeloImp::moiRecSeguimiento,
                          u"ImpRecSeguimiento"_s, u"grdNoImpV_COD"_s, u"V_COD"_s,
                          u"Cód. recogida"_s, {}, {}};
    r.graba = [](const QByteArray& tabla, int& regImp, int& regNoImp, QList<EventoNoImp>& filas) {
        std::optional<RecogidasNoImpStructArray> noImp;
        fClientDataModule->ServicioMantenimientos()->GrabaRecSeguimientoImp(tabla, regImp, regNoImp, noImp);
        // The optional is tested on each turn, so a call that leaves it without a value adds no
        // rows.
        for (int i = 0; noImp && i < noImp->Count(); ++i)
            filas.append({noImp->ItemAt(i)->strCodRec, noImp->ItemAt(i)->intError});
    };
    // textoError stays empty, and the base then adds no ERROR value to the rows.
    return r;
}

} // namespace

TfImpRecSeguimiento::TfImpRecSeguimiento(QWidget* parent) : TfImpRecEventos(rasgosTfImpRecSeguimiento(), parent)
{
    setObjectName(u"fImpRecSeguimiento"_s);
}
