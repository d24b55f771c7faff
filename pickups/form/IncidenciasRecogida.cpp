/*
 * Runs the incident commands of the shown pickup: creating, editing, resolving, marking as solved,
 * printing and locating on a map. The commands work on the tables of the shared RecogidaMostrada
 * and reach the rest of the form through the callbacks of Contexto. Most begin with preparaComando
 * and stop when it returns false. Creating and editing put a row into insert or edit state and
 * hand it to one dialog, while resolving gathers the user's answers first and sends them in a
 * single server call. Tables narrowed by a temporary filter get the focused incident's filter back
 * through filtraActuaciones.
 */
#include "pickups/form/IncidenciasRecogida.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DescripcionesInforme.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appReports.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfCambiaFechaRec.h"
#include "pickups/form/TfRecogidasResolvInc.h"
#include "pickups/routines/ErroresRecogida.h"
#include "pickups/routines/SolucionaActuacionesRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "service/IMantenimientosService.h"
#include "service/RecIncidenciasMarcaActuStructArray.h"

#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
namespace ds = descripciones;

namespace recogidas {

namespace {

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

IMantenimientosService& servicio()
{
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

// Filters the actions to the unread ones of the focused incident.
void filtraNoLeidas(MemTable& actuaciones)
{
    // The unread condition is added to whatever filter is set: "I_ID = 3" becomes "I_ID = 3 AND
    // B_LEIDA = 0". The text is not restored here, so callers run filtraActuaciones afterwards.
    const QString filtro = actuaciones.filter();
    actuaciones.setFiltered(false);
    actuaciones.setFilter(filtro.isEmpty() ? u"B_LEIDA = 0"_s : filtro + u" AND "_s + u"B_LEIDA = 0"_s);
    actuaciones.setFiltered(true);
}

} // namespace

IncidenciasRecogida::IncidenciasRecogida(Contexto contexto) : m_contexto(std::move(contexto)) {}

bool IncidenciasRecogida::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_contexto.foco(), m_contexto.recogida.Recogidas());
}

// Expects the incident row already in insert or edit state. The dialog gets pointers to the form's
// own tables, so what it leaves unfinished stays in them and has to be undone here after it
// closes.
std::optional<int> IncidenciasRecogida::abreIncidencia(bool insercion, bool resIncAbiertas)
{
    RecogidaMostrada& r = m_contexto.recogida;
    MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    const std::optional<int> resultado = AbreModalRegistrada(DialogoIncidencia(), m_contexto.formulario, [&](const VentanaAbierta& v) {
        if (!insercion) {
            v.form().setNomMenu(QString());
            v.form().setCaptionMenu(QString());
        }
        v.asigna(props::DataSource, inc);
        v.asigna(props::TablaActu, r.Tabla(FuenteRecogida::IncActuaciones));
        v.asigna(props::TablaRecogida, &r.Recogidas());
        v.asigna(props::TablaPod, &r.Pod());
        v.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        v.asigna(props::ResIncAbiertas, resIncAbiertas);
    });
    // A row the dialog did not save must not reach the server with a later save.
    if (inc && (inc->state() == MemTable::State::Insert || inc->state() == MemTable::State::Edit))
        inc->cancel();
    // The dialog may also have opened the proof of delivery for editing; the table can still be
    // closed here, hence the test before its state is read.
    MemTable& pod = r.Pod();
    if (pod.isActive() && (pod.state() == MemTable::State::Insert || pod.state() == MemTable::State::Edit))
        pod.cancel();
    return resultado;
}

void IncidenciasRecogida::NuevaIncidencia()
{
    RecogidaMostrada& r = m_contexto.recogida;
    MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    if (!preparaComando() || !inc)
        return;
    MemTable& sinResolver = r.Consultas().tbConsRecIncSinResolver;
    // Closed and opened again so that the query runs with the code of the pickup shown now.
    sinResolver.close();
    sinResolver.setParam(u"V_COD_REC"_s, r.Clave());
    sinResolver.open();
    bool resIncAbiertas = false;
    if (!sinResolver.isEmpty()) {
        // Asked before a row is appended or a table fetched, so any answer but yes leaves
        // everything as it was.
        if (MuestraMensaje(u"Confirmación"_s, Pregunta(), MB_ICONQUESTION, MB_YESNO) != IDYES)
            return;
        // Nothing is resolved at this point; the consent only travels to the dialog as
        // ResIncAbiertas.
        resIncAbiertas = true;
    }
    if (!r.Pod().isActive())
        m_contexto.cargaPod();
    // The incidents must be open before append, and their tab may not have fetched them yet.
    if (!inc->isActive())
        m_contexto.cargaIncidencias();
    inc->append();
    // An empty result compares unequal to Accepted, so the charges and states are closed only
    // after an accepted dialog.
    if (abreIncidencia(true, resIncAbiertas) == QDialog::Accepted)
        m_contexto.cierraCargosEstados();
    // Needed whatever the outcome: the append, or its cancellation, moved the current incident,
    // and the actions have to follow it.
    m_contexto.filtraActuaciones();
}

void IncidenciasRecogida::EditaIncidencia()
{
    RecogidaMostrada& r = m_contexto.recogida;
    MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    if (!preparaComando() || !inc || !TablaConFila(*inc))
        return;
    if (!r.Pod().isActive())
        m_contexto.cargaPod();
    inc->edit();
    // The result is not needed: a row still in edit was already cancelled inside abreIncidencia.
    abreIncidencia(false, false);
}

// Collects the new state and date, sends them with the resolution in one call, then mirrors the
// result into the tables. An incident already resolved is left alone.
void IncidenciasRecogida::Resuelve()
{
    RecogidaMostrada& r = m_contexto.recogida;
    MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    if (!preparaComando() || !inc || !TablaConFila(*inc) || inc->value(u"B_RESUELTA"_s).toBool())
        return;
    bool addEstado = false, cambiaFecha = false, borraRep = false;
    QString nuevoEstado;
    core::Variant nuevaFecha = core::Variant::null();
    {
        TfFormBase& ventana = m_contexto.formulario;
        TfRecogidasResolvInc dialogo(&ventana);
        dialogo.setNomMenu(ventana.NomMenu());
        dialogo.setCaptionMenu(ventana.CaptionMenu());
        dialogo.setCodRecogida(r.Clave());
        dialogo.setGrabaDatosServidor(true);
        dialogo.Crea();
        const bool aceptada = dialogo.exec() == QDialog::Accepted;
        // "Cancelar" abandons the resolution; "Cerrar" confirmed resolves without a state.
        if (dialogo.Cancelado())
            return;
        // Closing without a state keeps addEstado false, and the incident is still resolved below.
        if (aceptada && dialogo.CambiaEstado()) {
            addEstado = true;
            nuevoEstado = dialogo.NuevoEstado();
            if (dialogo.CambiaFecha()) {
                // The new date is asked and handed back, to be resolved with the incident.
                TfCambiaFechaRec fecha(&ventana);
                fecha.setNomMenu(ventana.NomMenu());
                fecha.setCaptionMenu(ventana.CaptionMenu());
                fecha.setCodRec(r.Clave());
                fecha.setCodAgeOri(r.Recogidas().value(u"V_COD_AGE_ORI"_s).toString());
                fecha.setGrabaDatosServidor(true);
                fecha.Crea();
                // Dismissing the date dialog gives up only the date change; the state chosen
                // before is still sent.
                if (fecha.exec() == QDialog::Accepted) {
                    cambiaFecha = fecha.CambiaFechaRec();
                    nuevaFecha = fecha.NuevaFecRec();
                    borraRep = fecha.BorraRep();
                }
            }
        }
    }
    MemTable* actuaciones = r.Tabla(FuenteRecogida::IncActuaciones);
    bool marcaLeidas = false;
    if (actuaciones && actuaciones->isActive()) {
        // The filter is applied just to learn whether the incident has unread actions, and is put
        // back at once, before the server call.
        filtraNoLeidas(*actuaciones);
        marcaLeidas = !actuaciones->isEmpty();
        m_contexto.filtraActuaciones();
    }
    int codError = 0, codErrorEst = 0, codErrorFecha = 0;
    core::Variant cierre;
    // One call carries the resolution, the state, the date and the read marks, and returns a
    // separate error code for the resolution, the state and the date, each handled on its own
    // below.
    servicio().ResuelveIncidenciaRecogida(inc->value(u"V_COD_REC"_s).toString(), inc->value(u"I_ID"_s).toInt(), addEstado, nuevoEstado,
                                          cambiaFecha, nuevaFecha, borraRep, marcaLeidas, codError, cierre, codErrorEst, codErrorFecha);
    // Code 2 also shows the incident as resolved, but it still gives its message and leaves the
    // actions unmarked; any other nonzero code leaves the row untouched.
    if (codError == 0 || codError == 2) {
        EscribeSinRegistrar(*inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                            {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
        inc->cancelChanges();
    }
    if (codError == 0 && marcaLeidas && actuaciones) {
        filtraNoLeidas(*actuaciones);
        // Each row marked leaves the filtered view.
        for (int quedan = actuaciones->recordCount(); quedan > 0 && !actuaciones->isEmpty(); --quedan) {
            actuaciones->first();
            EscribeSinRegistrar(*actuaciones, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                                {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
        }
        actuaciones->cancelChanges();
        m_contexto.filtraActuaciones();
    }
    if (codError != 0)
        informa(TextoErrorResuelveIncRec(codError));
    // The state and date can be refused although the incident was resolved. With codError 0 and
    // codErrorEst nonzero the row is closed, the refusal is shown and estadoCambiado does not run.
    if (addEstado) {
        if (codErrorEst != 0)
            informa(TextoErrorEstadoRecogida(codErrorEst));
        else
            m_contexto.estadoCambiado();
    }
    if (cambiaFecha) {
        if (codErrorFecha != 0)
            informa(TextoErrorEdicionRecogida(codErrorFecha));
        else
            m_contexto.fechaCambiada();
    }
}

void IncidenciasRecogida::MarcaSolucionadas()
{
    RecogidaMostrada& r = m_contexto.recogida;
    MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    const widgets::GridTableView* vista = m_contexto.vista();
    // Without a table, a current row or a grid view the selection is taken as empty.
    const QList<int> filas = inc && TablaConFila(*inc) && vista ? vista->selectedRows() : QList<int>();
    QList<IncidenciaASolucionarRecogida> incidencias;
    const auto valor = [inc](int registro, const QString& campo) { return inc->valueAt(registro, inc->fieldIndex(campo)); };
    for (int fila : filas) {
        // Grid rows are translated into table positions, because sorting or filtering can make the
        // two differ; valueAt then reads by position, without relying on the current row.
        const int p = vista->tablePositionOfRow(fila);
        incidencias.append({valor(p, u"V_COD_REC"_s).toString(), valor(p, u"I_ID"_s).toInt(), valor(p, u"V_COD_TIPO_INC"_s).toString(),
                            valor(p, u"D_FEC_HORA_ALTA"_s).toDateTime()});
    }
    // On false the form is not refreshed.
    if (!MarcaActuacionesSolucionadasRecogida(incidencias, m_contexto.formulario))
        return;
    m_contexto.refrescaTodo();
}

void IncidenciasRecogida::CargaDatosInformeIncidencia(RecogidaMostrada& r)
{
    const MemTable& rec = r.Recogidas();
    const QString cargo = ds::Texto(rec, u"V_COD_AGE_CARGO"_s);
    const QString ori = ds::Texto(rec, u"V_COD_AGE_ORI"_s);
    const MemTable* destinos = r.Destinos();
    // With several destinations the branch comes from the current destination row, otherwise from
    // the pickup itself.
    const QString des =
        !r.Marca(u"B_VARIOS_DESTINOS"_s) || !destinos ? ds::Texto(rec, u"V_COD_AGE_DES"_s) : ds::Texto(*destinos, u"V_COD_AGE"_s);
    TfcdmConsultas& c = r.Consultas();
    ds::Abre(c.tbConsAgencias);
    ds::Abre(c.tbConsVehiculos);
    // Customers are limited to the charge branch and couriers to the origin branch, so both are
    // fetched again for each report. All lookup tables must be open before the row below is built,
    // as the names are searched in them.
    ds::Reabre(c.tbConsClientes, {{u"V_COD_AGE"_s, cargo}});
    c.tbConsTipoServ.close();
    c.tbConsTipoServ.setParam(u"RV_VERSION"_s, 0);
    c.tbConsTipoServ.open();
    ds::Reabre(c.tbConsRepartidores, {{u"V_COD_AGE"_s, ori}});
    ds::FilaUnica(r.Mantenimientos().tbRecDes,
                  {{u"V_NOM_AGE_CARGO"_s, ds::Nombre(c.tbConsAgencias, cargo, u"V_NOM"_s)},
                   {u"V_NOM_AGE_ORI"_s, ds::Nombre(c.tbConsAgencias, ori, u"V_NOM"_s)},
                   {u"V_NOM_AGE_DES"_s, ds::Nombre(c.tbConsAgencias, des, u"V_NOM"_s)},
                   {u"V_NOM_CLI"_s, ds::Nombre(c.tbConsClientes, ds::Texto(rec, u"V_COD_CLI"_s), u"V_NOM"_s)},
                   {u"V_DES_TIPO_SERV"_s, ds::Nombre(c.tbConsTipoServ, ds::Texto(rec, u"V_COD_TIPO_SERV"_s), u"V_DES"_s)},
                   {u"V_DES_VEHICULO"_s, ds::Nombre(c.tbConsVehiculos, ds::Texto(rec, u"V_COD_VEH"_s), u"V_DES"_s)},
                   {u"V_NOM_REP"_s, ds::Nombre(c.tbConsRepartidores, ds::Texto(rec, u"V_COD_REP"_s), u"V_NOM"_s)}});
}

void IncidenciasRecogida::CargaDatosHojaFax(RecogidaMostrada& r)
{
    TfcdmConsultas& c = r.Consultas();
    ds::Abre(c.tbConsAgencias);
    ds::AbreTodas(c.tbConsTipoInc);
    const MemTable& rec = r.Recogidas();
    const MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    // With no incidents table the type code is empty, and the sheet's row is still written.
    const QString tipo = inc ? ds::Texto(*inc, u"V_COD_TIPO_INC"_s) : QString();
    ds::FilaUnica(r.Mantenimientos().tbHojaFaxDes,
                  {{u"V_TLF_TRAF_AGE_CARGO"_s, ds::Nombre(c.tbConsAgencias, ds::Texto(rec, u"V_COD_AGE_CARGO"_s), u"V_TLF_TRAF"_s)},
                   {u"V_TLF_TRAF_AGE_DES"_s, ds::Nombre(c.tbConsAgencias, ds::Texto(rec, u"V_COD_AGE_DES"_s), u"V_TLF_TRAF"_s)},
                   {u"V_DES_TIPO_INC"_s, ds::Nombre(c.tbConsTipoInc, tipo, u"V_DES"_s)}});
}

void IncidenciasRecogida::Imprime()
{
    MemTable* inc = m_contexto.recogida.Tabla(FuenteRecogida::Incidencias);
    if (!preparaComando() || !inc || !TablaConFila(*inc))
        return;
    // The row of names has to be in place before the report starts, since the call passes only the
    // report's name and options.
    CargaDatosInformeIncidencia(m_contexto.recogida);
    ImprimeInforme(u"InfRecInci"_s, nullptr, 0, false, true, false, false);
}

void IncidenciasRecogida::ImprimeHojaFax()
{
    // Unlike the incident report, the fax sheet does not require a current incident row.
    if (!preparaComando())
        return;
    CargaDatosHojaFax(m_contexto.recogida);
    ImprimeInforme(u"HojaFaxRecInci"_s, nullptr, 0, false, true, false, false);
}

void IncidenciasRecogida::Mapa()
{
    RecogidaMostrada& r = m_contexto.recogida;
    const MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    // The focus step is made against the incidents table here, not the pickup's, because the
    // position is read from the focused incident.
    if (!inc || !ComandosFormulario::PreparaComando(m_contexto.foco(), *inc))
        return;
    // The coordinates go out as stored, with the incident's time and type description as labels;
    // there is no fallback to an address as in the sender's map.
    AbreMapaPosicion(inc->value(u"V_LATITUD"_s).toString(), inc->value(u"V_LONGITUD"_s).toString(),
                     inc->value(u"D_FEC_HORA_ALTA"_s).toString(), inc->value(u"LV_DES_TIPO_INC"_s).toString(), u"INC"_s,
                     r.Consultas().tbConsVarGen);
}

} // namespace recogidas
