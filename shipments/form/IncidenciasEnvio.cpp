/*
 * Runs the incident commands against the shown shipment's memory tables, which the dialogs edit
 * directly, so cursor, filter and pending rows are shared with the rest of the page. Each command
 * first passes a check that can stop it: preparaComando for most, the incidents' own table for the
 * map, the write right for the solved mark. Resolving is the long path: it gathers the user's
 * choices, calls the maintenance service once, mirrors the stored result into the tables and only
 * then reports errors and fires the follow-up callbacks. Reloads and tab changes go through the
 * callbacks in m_propio.
 */
#include "shipments/form/IncidenciasEnvio.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "service/EnvIncidenciasMarcaActuStructArray.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/TfEnviosResolvInc.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/SolucionaActuaciones.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"

#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

// Only an explicit Yes counts as agreement; whatever else the message box returns stops the
// caller.
bool pregunta(const QString& texto)
{
    return MuestraMensaje(u"Confirmación"_s, texto, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

// Filters the actions to the unread ones of the focused incident.
void filtraNoLeidas(MemTable& actuaciones)
{
    // The unread condition is added to the filter already in place, so the restriction to the
    // focused incident survives: "X" becomes "X AND B_LEIDA = 0". The filter stays narrowed
    // afterwards, so the caller has to run m_filtraActuaciones to bring the page's own filter
    // back.
    const QString filtro = actuaciones.filter();
    actuaciones.setFiltered(false);
    actuaciones.setFilter(filtro.isEmpty() ? u"B_LEIDA = 0"_s : filtro + u" AND B_LEIDA = 0"_s);
    actuaciones.setFiltered(true);
}

// The creation call runs before each use, so callers need not know whether the service object
// exists yet.
IMantenimientosService& servicio()
{
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

} // namespace

// The page, the callbacks and the view are held by reference and must outlive this object.
// Callbacks assigned to propio after construction are still seen, because they are read only when
// a command calls them.
IncidenciasEnvio::IncidenciasEnvio(ContextoPagina<EnvioMostrado>& pagina, const Contexto& propio, const widgets::GridTableView& vista,
                                   std::function<void()> filtraActuaciones)
    : m_pagina(pagina), m_propio(propio), m_vista(vista), m_filtraActuaciones(std::move(filtraActuaciones))
{
}

bool IncidenciasEnvio::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_pagina.focoComandos, m_pagina.modelo.Mantenimientos().tbEnvios);
}

QString IncidenciasEnvio::agenciaActuante() const
{
    const MemTable& envios = m_pagina.modelo.Mantenimientos().tbEnvios;
    const QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    // Picks the other side of the shipment for the session's agency. With cargo "A" and
    // destination "B", a session of agency "A" gets "B", while a session of "B" or of a third
    // agency gets "A"; user type "3" gets "A" whatever its agency.
    if (SesionActiva.TipoUsuario == u"3" || SesionActiva.CodAgencia != cargo)
        return cargo;
    return envios.value(u"V_COD_AGE_DES"_s).toString();
}

QString IncidenciasEnvio::ultimoEstado() const
{
    MemTable& estados = m_pagina.modelo.Mantenimientos().tbEnvEstados;
    if (!estados.isActive())
        m_propio.cargaEstados();
    // Checked again because the load above may leave the table closed; the dialog then receives an
    // empty state code.
    if (!estados.isActive() || !estados.hasField(u"B_ULT"_s))
        return {};
    const std::optional<int> fila = estados.find(u"B_ULT"_s, {core::Variant(true)});
    // find counts records from 1 and valueAt from 0, so a match at record 3 is read at position 2.
    return fila ? estados.valueAt(*fila - 1, estados.fieldIndex(u"V_COD_TIPO_EST"_s)).toString() : QString();
}

// The caller has already put the incident row into insert or edit state; this method hands that
// row to the dialog and cleans up whatever is still pending when the dialog returns.
void IncidenciasEnvio::abreIncidencia(bool insercion, bool resIncAbiertas)
{
    TfcdmMantenimientos& m = m_pagina.modelo.Mantenimientos();
    MemTable& inc = m.tbEnvIncidencias;
    const MemTable& envios = m.tbEnvios;
    // Read before the dialog opens, since it may have to load the states first.
    const QString ultimo = ultimoEstado();
    AbreModalRegistrada(DialogoIncidencia(), m_pagina.ventana, [&](const VentanaAbierta& v) {
        // An edit opens with the menu name and caption blanked; an insertion keeps those the
        // dialog starts with.
        if (!insercion) {
            v.form().setNomMenu(QString());
            v.form().setCaptionMenu(QString());
        }
        // The dialog gets pointers to the page's own tables, not copies, so what it saves is
        // visible here at once and what it abandons stays pending here.
        v.asigna(props::DataSource, &inc);
        v.asigna(props::TablaActu, &m.tbEnvIncActuaciones);
        v.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        v.asigna(props::CodAgeCargo, envios.value(u"V_COD_AGE_CARGO"_s).toString());
        v.asigna(props::CodAgeOri, envios.value(u"V_COD_AGE_ORI"_s).toString());
        v.asigna(props::Albaran, envios.value(u"V_ALBARAN"_s).toString());
        v.asigna(props::CodAgeDes, envios.value(u"V_COD_AGE_DES"_s).toString());
        v.asigna(props::CodAgeActu, agenciaActuante());
        v.asigna(props::CodUltEst, ultimo);
        v.asigna(props::ResIncAbiertas, resIncAbiertas);
    });
    // A row the dialog did not save must not reach the server with a later save.
    if (inc.state() == MemTable::State::Insert || inc.state() == MemTable::State::Edit)
        inc.cancel();
}

void IncidenciasEnvio::NuevaIncidencia()
{
    MemTable& envios = m_pagina.modelo.Mantenimientos().tbEnvios;
    if (!preparaComando())
        return;
    MemTable& sinResolver = m_pagina.modelo.Consultas().tbConsEnvIncSinResolver;
    // Closed before the parameters change, so that the open fetches this shipment's incidents and
    // not rows kept from an earlier one.
    sinResolver.close();
    sinResolver.setParam(u"V_COD_AGE_CARGO"_s, envios.value(u"V_COD_AGE_CARGO"_s));
    sinResolver.setParam(u"V_COD_AGE_ORI"_s, envios.value(u"V_COD_AGE_ORI"_s));
    sinResolver.setParam(u"V_ALBARAN"_s, envios.value(u"V_ALBARAN"_s));
    sinResolver.open();
    bool resIncAbiertas = false;
    // A refusal returns before the append below, so no empty incident is left behind in the table.
    if (!sinResolver.isEmpty()) {
        if (!pregunta(u"Existen incidencias sin resolver. ¿Desea marcar las incidencias como resueltas e insertar una nueva?"_s))
            return;
        // Nothing is resolved at this point; the answer only travels to the dialog as
        // ResIncAbiertas.
        resIncAbiertas = true;
    }
    m_pagina.modelo.Mantenimientos().tbEnvIncidencias.append();
    abreIncidencia(true, resIncAbiertas);
    // Both reloads run even when the dialog was cancelled, because abreIncidencia does not report
    // whether it saved.
    m_propio.cargaEstados();
    m_propio.refresca();
}

void IncidenciasEnvio::EditaIncidencia()
{
    MemTable& inc = m_pagina.modelo.Mantenimientos().tbEnvIncidencias;
    if (!preparaComando() || !TablaConFila(inc))
        return;
    // Edit state is entered before the dialog opens; abreIncidencia cancels it if the dialog does
    // not post the row.
    inc.edit();
    abreIncidencia(false, false);
}

void IncidenciasEnvio::ImprimeHojaFax()
{
    if (!preparaComando())
        return;
    // The report is printed from a table filled here, so the load has to come first.
    m_propio.cargaHojaFax();
    ImprimeInforme(u"HojaFaxEnvInci"_s, nullptr, 0, false, true, false, false);
}

void IncidenciasEnvio::Imprime()
{
    if (!preparaComando())
        return;
    m_propio.cargaDescripciones();
    ImprimeInforme(u"InfEnvInci"_s, nullptr, 0, false, true, false, false);
}

void IncidenciasEnvio::EmailCliente()
{
    const MemTable& inc = m_pagina.modelo.Mantenimientos().tbEnvIncidencias;
    if (!preparaComando() || !TablaConFila(inc))
        return;
    // The key is taken from the incident row, and only a result of 0 is confirmed to the user
    // here.
    if (GeneraEmailCliIncidencia(inc.value(u"V_COD_AGE_CARGO"_s).toString(), inc.value(u"V_COD_AGE_ORI"_s).toString(),
                                 inc.value(u"V_ALBARAN"_s).toString(), inc.value(u"I_ID"_s).toInt())
        == 0)
        informa(u"Proceso finalizado"_s);
}

void IncidenciasEnvio::Mapa()
{
    const MemTable& inc = m_pagina.modelo.Mantenimientos().tbEnvIncidencias;
    // Prepared against the incidents' table and not the shipment's, since everything sent to the
    // map is read from the focused incident.
    if (!ComandosFormulario::PreparaComando(m_pagina.focoComandos, inc))
        return;
    AbreMapaPosicion(inc.value(u"V_LATITUD"_s).toString(), inc.value(u"V_LONGITUD"_s).toString(),
                     inc.value(u"D_FEC_HORA_ALTA"_s).toString(), inc.value(u"LV_DES_TIPO_INC"_s).toString(), u"INC"_s,
                     m_pagina.modelo.Consultas().tbConsVarGen);
}

// Resolves the focused incident in three steps: the choices about a new state and a delivery date,
// the server call, and the mirroring with its messages. Leaving a question or dialog without
// accepting returns before the server call.
void IncidenciasEnvio::Resuelve()
{
    TfcdmMantenimientos& m = m_pagina.modelo.Mantenimientos();
    MemTable& envios = m.tbEnvios;
    MemTable& inc = m.tbEnvIncidencias;
    // An incident already resolved is passed over without a message.
    if (!preparaComando() || !TablaConFila(inc) || inc.value(u"B_RESUELTA"_s).toBool())
        return;
    // Copied up front because the callbacks near the end may reload the shipment, while the
    // associated shipment is still looked up by this key.
    const QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString ori = envios.value(u"V_COD_AGE_ORI"_s).toString();
    const QString albaran = envios.value(u"V_ALBARAN"_s).toString();
    bool addEstado = false;
    QString nuevoEstado;
    bool cambiaFecha = false;
    core::Variant nuevaFecha = core::Variant::null();
    // Stays true unless the return branch clears it or the date dialog supplies the user's own
    // choice.
    bool borraRep = true;
    // With block type "D" the outcome is already decided: the user only confirms, and the new
    // state comes from the general variable EstGenAutoDev instead of the dialog.
    if (envios.value(u"V_TIPO_BLOQUEO"_s).toString() == u"D") {
        if (!pregunta(u"Se va a generar la devolución del envio tal y como ha solicitado"_s))
            return;
        addEstado = true;
        nuevoEstado = datamodule::generalVariable(m_pagina.modelo.Consultas().tbConsVarGen, u"EstGenAutoDev"_s).toString();
        borraRep = false;
    } else {
        TfFormBase& ventana = m_pagina.ventana;
        TfEnviosResolvInc dialogo(&ventana);
        dialogo.setNomMenu(ventana.NomMenu());
        dialogo.setCaptionMenu(ventana.CaptionMenu());
        dialogo.setCodAgeCargo(cargo);
        dialogo.setCodAgeOri(ori);
        dialogo.setAlbaran(albaran);
        dialogo.setGrabaDatosServidor(true);
        dialogo.Crea();
        if (dialogo.exec() != QDialog::Accepted)
            return;
        if (dialogo.CambiaEstado()) {
            addEstado = true;
            nuevoEstado = dialogo.NuevoEstado();
            // The date is asked for only inside a state change, so a resolution without a new
            // state sends cambiaFecha as false and a null date.
            if (dialogo.CambiaFecha()) {
                TfCambiaFechaRepEnv fecha(&ventana);
                fecha.setNomMenu(ventana.NomMenu());
                fecha.setCaptionMenu(ventana.CaptionMenu());
                fecha.setModoAsignacion(TModoAsignacion::moaSimple);
                fecha.setEsModal(true);
                fecha.setBorraRep(dialogo.PermBorraRep());
                fecha.setIncidencia(true);
                fecha.setGrabaDatosServidor(true);
                fecha.setCodAgeCargoSimple(cargo);
                fecha.setCodAgeOriSimple(ori);
                fecha.setAlbaranSimple(albaran);
                fecha.setCodAgeDesSimple(envios.value(u"V_COD_AGE_DES"_s).toString());
                fecha.setDiaHoy(dialogo.DiaHoy());
                fecha.Crea();
                if (fecha.exec() != QDialog::Accepted)
                    return;
                cambiaFecha = fecha.CambiaFecEntr();
                nuevaFecha = fecha.NuevaFecEntr();
                borraRep = fecha.CheckBorrarRep();
            }
        }
    }
    MemTable& actuaciones = m.tbEnvIncActuaciones;
    // The filter is narrowed just long enough to learn whether the incident has unread actions,
    // then restored before the server call.
    filtraNoLeidas(actuaciones);
    const bool marcaLeidas = actuaciones.isActive() && !actuaciones.isEmpty();
    m_filtraActuaciones();

    int codError = 0, codErrorEst = 0, codInfoEst = 0, codErrorFecha = 0;
    core::Variant cierre;
    servicio().ResuelveIncidenciaEnvio(inc.value(u"V_COD_AGE_CARGO"_s).toString(), inc.value(u"V_COD_AGE_ORI"_s).toString(),
                                       inc.value(u"V_ALBARAN"_s).toString(), inc.value(u"I_ID"_s).toInt(), addEstado, nuevoEstado,
                                       cambiaFecha, nuevaFecha, borraRep, marcaLeidas, codError, cierre, codErrorEst, codInfoEst,
                                       codErrorFecha);
    // Code 2 still counts as resolved for the incident row, but not for its actions. With codError
    // 2 and no date change, B_RESUELTA is set here, the actions stay unread and the message below
    // is still shown. A failed date change leaves the row untouched.
    if ((codError == 0 || codError == 2) && (!cambiaFecha || codErrorFecha == 0)) {
        EscribeSinRegistrar(inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                            {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
        if (codError == 0 && marcaLeidas) {
            filtraNoLeidas(actuaciones);
            // Each row marked leaves the filtered view.
            for (int quedan = actuaciones.recordCount(); quedan > 0 && !actuaciones.isEmpty(); --quedan) {
                actuaciones.first();
                EscribeSinRegistrar(actuaciones, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                                    {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
            }
            m_filtraActuaciones();
        }
    }
    // Any code other than 0, including 2, ends here, so neither the state and date callbacks nor
    // the associated service follow.
    if (codError != 0) {
        informa(TextoErrorResolucionIncidencia(codError));
        return;
    }
    if (addEstado) {
        if (codErrorEst != 0) {
            informa(TextoErrorCambioEstado(codErrorEst));
        } else {
            m_propio.estadoCambiado();
        }
    }
    if (cambiaFecha) {
        if (codErrorFecha != 0)
            informa(TextoErrorEdicionEnvio(codErrorFecha));
        else
            m_propio.fechaCambiada();
    }
    // The associated service is offered only after a clean state result and while working on the
    // "ACTUAL" database.
    if (codErrorEst != 0 || SesionActiva.BaseDatosActiva != u"ACTUAL")
        return;
    // Only 6 means that an associated shipment already exists; every other value, 0 included, is
    // passed on for the callback to decide.
    if (codInfoEst != 6) {
        m_propio.ofreceServicioAsociado(codInfoEst);
        return;
    }
    informa(u"Ya existe un envío asociado a este envío, se mostrará a continuación."_s);
    m_propio.muestraEnvioAsociado({cargo, ori, albaran}, !envios.value(u"V_ASOCIADO_RET"_s).toString().isEmpty());
}

void IncidenciasEnvio::MarcaSolucionadas()
{
    // The mark changes the shipment's actions: it takes the write right on a shipment not cancelled.
    if (!m_pagina.modelo.Editable())
        return;
    MemTable& inc = m_pagina.modelo.Mantenimientos().tbEnvIncidencias;
    // The view's selection is read only if the table has a row; otherwise the list stays empty and
    // is still passed on to the routine below.
    const QList<int> filas = TablaConFila(inc) ? m_vista.selectedRows() : QList<int>();
    QList<IncidenciaASolucionarEnvio> incidencias;
    const auto valor = [&inc](int registro, const QString& campo) { return inc.valueAt(registro, inc.fieldIndex(campo)); };
    for (int fila : filas) {
        // View rows and table records may be ordered differently, so each selected row is
        // translated to its record. Reading by position leaves the focused incident where it is.
        const int r = m_vista.tablePositionOfRow(fila);
        incidencias.append({valor(r, u"V_COD_AGE_CARGO"_s).toString(), valor(r, u"V_COD_AGE_ORI"_s).toString(),
                            valor(r, u"V_ALBARAN"_s).toString(), valor(r, u"I_ID"_s).toInt(), valor(r, u"V_COD_TIPO_INC"_s).toString(),
                            valor(r, u"D_FEC_HORA_ALTA"_s).toDateTime()});
    }
    // A false result skips the full refresh.
    if (!MarcaActuacionesSolucionadasEnvio(incidencias, m_pagina.ventana))
        return;
    m_propio.refrescaTodo();
}
