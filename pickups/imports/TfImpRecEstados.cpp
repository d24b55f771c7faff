/*
 * Sets up the shared event import for pickup states: captions, key column, server call and error
 * texts go into one RasgosImpRecEventos, handed to the TfImpRecEventos constructor. The base runs
 * graba when it saves and textoError for each refused row.
 */
#include "pickups/imports/TfImpRecEstados.h"

#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "pickups/imports/ErroresEventosImp.h"
#include "pickups/routines/ErroresRecogida.h"
#include "service/IMantenimientosService.h"
#include "service/RecEstadosNoImpStructArray.h"

using namespace Qt::Literals::StringLiterals;

namespace {

RasgosImpRecEventos rasgosTfImpRecEstados()
{
    RasgosImpRecEventos r{u"Importación de estados de recogidas"_s, TModeloImp::moiRecEstados,
                          u"ImpRecEstados"_s, u"grdNoImpV_COD_REC"_s, u"V_COD_REC"_s,
                          u"Cod. recogida"_s, {}, {}};
    // The session is read when the save runs, not when the window is built.
    r.graba = [](const QByteArray& tabla, int& regImp, int& regNoImp, QList<EventoNoImp>& filas) {
        const TSesion& s = SesionActiva;
        std::optional<RecEstadosNoImpStructArray> noImp;
        fClientDataModule->ServicioMantenimientos()->GrabaRecEstadosImp(tabla, s.CodUsuario, s.CodAgencia, s.TipoUsuario,
                                                                        regImp, regNoImp, noImp);
        // noImp still without a value after the call means no refused rows: the loop ends at once.
        for (int i = 0; noImp && i < noImp->Count(); ++i)
            filas.append({noImp->ItemAt(i)->strCodRec, noImp->ItemAt(i)->intError});
    };
    r.textoError = [](int codigo) { return TextoErrorEventoImp(codigo, &TextoErrorEstadoRecogida); };
    return r;
}

} // namespace

TfImpRecEstados::TfImpRecEstados(QWidget* parent) : TfImpRecEventos(rasgosTfImpRecEstados(), parent)
{
    setObjectName(u"fImpRecEstados"_s);
}
