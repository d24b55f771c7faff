/*
 * Drives the requests attached to a shipment (modifications, cancellations, interventions with
 * their resolutions, guarantees and coverage claims) from the form's buttons to the server.
 * RegistraComandos ties the buttons to the commands, and each command first checks that there is a
 * shipment or row to work on. Nueva and Edita put the focused row of the shared tables in insert
 * or edit and hand it to abreDialogo, which cancels it if the dialog was not accepted. Deletions
 * go through GrabaTabla and are taken back if refused, while finishing and follow-up call a
 * service method and copy its answers into the row. A cancelled shipment's dialogs get a twin
 * table where one exists, so the main table is not put in edit for them. Lookups by request type
 * index parallel arrays, whose order must match the values of Tipo.
 */
#include "shipments/form/SolicitudesEnvio.h"

#include "shipments/form/CargasPestanasEnvio.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/WindowRegistry.h"
#include "framework/forms/appPerfiles.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/ReglasComandosEnvio.h"
#include "shipments/form/TfEnvios.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

using Tipo = SolicitudesEnvio::Tipo;

const QString rsMarcaModificacion = u"¿Desea marcar la solicitud de modificación como finalizada?"_s;
const QString rsMarcaAnulacion = u"¿Desea marcar la solicitud de anulación como finalizada?"_s;
const QString rsMarcaIntervencion = u"¿Desea marcar la intervención como finalizada?"_s;
const QString rsSeguimientoIntervencion = u"¿Desea poner la intervención en estado de seguimiento?"_s;
const QString rsLimiteGarantia = u"Se ha superado el límite de días para grabar una garantía al envío"_s;

// The columns a finish writes back, in the order the service method answers them.
const QStringList camposRealizada{u"D_FEC_HORA_PENDIENTE"_s, u"D_FEC_HORA_REALIZADA"_s, u"V_ESTADO"_s,           u"V_COD_USU_GESTOR"_s,
                                  u"V_NOM_USU_GESTOR"_s,     u"V_COD_USU_PENDIENTE"_s,  u"V_NOM_USU_PENDIENTE"_s, u"V_COD_USU_REALIZADA"_s,
                                  u"V_NOM_USU_REALIZADA"_s,  u"V_COD_USU_ALTA"_s,       u"V_NOM_USU_ALTA"_s,      u"D_FEC_HORA_ALTA"_s,
                                  u"V_COD_USU_LEIDA"_s,      u"V_NOM_USU_LEIDA"_s,      u"D_FEC_HORA_LEIDA"_s};
// Extra columns for finishing an intervention. Finaliza appends them after camposRealizada and
// their values in this same order, since names and values are paired by position.
const QStringList camposSeguimiento{u"V_COD_USU_SEGUIMIENTO"_s, u"V_NOM_USU_SEGUIMIENTO"_s, u"D_FEC_HORA_SEGUIMIENTO"_s};

bool solicitudesEnvioConFila(const MemTable& tabla)
{
    // The active test comes first, so a table that is not open is never asked whether it is empty.
    return tabla.isActive() && !tabla.isEmpty();
}

// The shipment key and request id of the focused request row.
struct SolicitudesEnvioClave {
    // Held as copies, so the key stays that of the row chosen by the user whatever happens to the
    // table's focus during the service call.
    QString cargo, ori, albaran;
    int id = 0;

    // Needs a focused row: callers test solicitudesEnvioConFila before building the key.
    explicit SolicitudesEnvioClave(const MemTable& t)
        : cargo(t.value(u"V_COD_AGE_CARGO"_s).toString())
        , ori(t.value(u"V_COD_AGE_ORI"_s).toString())
        , albaran(t.value(u"V_ALBARAN"_s).toString())
        , id(t.value(u"I_ID"_s).toInt())
    {
    }
};

} // namespace

// Button names for one request type. A null name means that the type has no such button, and
// RegistraComandos then skips it.
struct SolicitudesEnvio::Botones {
    const char* nuevo;
    const char* editar;
    const char* borrar;
    const char* refrescar;
    const char* realizada;
};

SolicitudesEnvio::SolicitudesEnvio(TfEnvios& form) : m_form(form) {}

const SolicitudesEnvio::Botones& SolicitudesEnvio::botones(Tipo tipo)
{
    // One entry per type in the numeric order of Tipo; a new type needs its entry at the same
    // position here, in Dialogo, in tabla and in gemela. Resolutions have neither refresh nor
    // finish button, since they are reloaded together with the interventions.
    static const Botones todos[] = {
        {"tbtnNuevaModificacion", "tbtnEditarModificacion", "tbtnBorrarModificacion", "tbtnRefrescarModificacion",
         "tbtnRealizadaModificacion"},
        {"tbtnNuevaAnulacion", "tbtnEditarAnulacion", "tbtnBorrarAnulacion", "tbtnRefrescarAnulacion", "tbtnRealizadaAnulacion"},
        {"tbtnNuevaIntervencion", "tbtnEditarIntervencion", "tbtnBorrarIntervencion", "tbtnRefrescarIntervencion",
         "tbtnRealizadaIntervencion"},
        {"tbtnNuevaResolucion", "tbtnEditarResolucion", "tbtnBorrarResolucion", nullptr, nullptr},
        {"tbtnNuevaGarantia", "tbtnEditarGarantia", "tbtnBorrarGarantia", "tbtnRefrescarGarantia", nullptr},
        {"tbtnNuevoParteCobertura", "tbtnEditarParteCobertura", "tbtnBorrarParteCobertura", "tbtnRefrescarParteCobertura", nullptr},
    };
    return todos[int(tipo)];
}

// The same name is the key for the window registry in abreDialogo and for the buttons' abreVentana
// entry, so both must come from here.
QString SolicitudesEnvio::Dialogo(Tipo tipo)
{
    static const char* const dialogos[] = {"TfEnviosModificaciones", "TfEnviosAnulaciones", "TfEnviosIntervenciones",
                                           "TfEnviosResoluciones",   "TfEnviosGarantias",   "TfEnviosPartesCobertura"};
    return QString::fromLatin1(dialogos[int(tipo)]);
}

MemTable& SolicitudesEnvio::tabla(Tipo tipo) const
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // Pointers to the data module's own tables, not copies: an append or edit made through the
    // returned reference is what the form's other code on those tables sees.
    MemTable* const tablas[] = {&m.tbEnvModificaciones, &m.tbEnvAnulaciones, &m.tbEnvIntervenciones,
                                &m.tbEnvIntervResoluciones, &m.tbEnvGarantias, &m.tbEnvPartesCobertura};
    return *tablas[int(tipo)];
}

// The table that stands in for tabla(tipo) when the shipment is cancelled. Guarantees and coverage
// claims have none, so callers must expect null.
MemTable* SolicitudesEnvio::gemela(Tipo tipo) const
{
    TfcdmConsultas& c = *fcdmConsultas;
    MemTable* const gemelas[] = {&c.tbConsEnvModificacionesAnul, &c.tbConsEnvAnulacionesAnul, &c.tbConsEnvIntervencionesAnul,
                                 &c.tbConsEnvIntervResolucionesAnul, nullptr, nullptr};
    return gemelas[int(tipo)];
}

// Picks the table a dialog works on: the main one for a live shipment or a type without a twin,
// otherwise the twin, moved first to the row focused in the main table.
MemTable& SolicitudesEnvio::tablaDialogo(Tipo tipo) const
{
    MemTable& t = tabla(tipo);
    MemTable* g = gemela(tipo);
    if (!m_form.EnvioAnulado() || !g)
        return t;
    // The twin has its own focus, so without this search the dialog could open on a different
    // request from the one selected. With no row selected, or with the twin closed, it is left
    // where it is.
    if (solicitudesEnvioConFila(t) && g->isActive()) {
        QString campos = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s;
        QList<core::Variant> valores{t.value(u"V_COD_AGE_CARGO"_s), t.value(u"V_COD_AGE_ORI"_s), t.value(u"V_ALBARAN"_s), t.value(u"I_ID"_s)};
        // A resolution is also matched by its intervention's id. Names and values must grow
        // together: five of each here against four for the other types.
        if (tipo == Tipo::Resolucion) {
            campos += u";I_ID_ENV_INTERV"_s;
            valores.append(t.value(u"I_ID_ENV_INTERV"_s));
        }
        g->locate(campos, valores);
    }
    return *g;
}

void SolicitudesEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    // Drops null names, so the loop below can pass each button of the entry without knowing which
    // ones a type lacks.
    const auto registra = [&](const char* boton, std::function<void()> comando) {
        if (boton)
            c.registra(m_form.Boton(QString::fromLatin1(boton)), std::move(comando));
    };
    // The lambdas take tipo by value because they run long after the loop has ended; they also
    // hold this object, which must outlive the registered commands.
    for (const Tipo tipo : {Tipo::Modificacion, Tipo::Anulacion, Tipo::Intervencion, Tipo::Resolucion, Tipo::Garantia, Tipo::ParteCobertura}) {
        const Botones& b = botones(tipo);
        registra(b.nuevo, [this, tipo] { Nueva(tipo); });
        registra(b.editar, [this, tipo] { Edita(tipo); });
        for (const char* boton : {b.nuevo, b.editar})
            c.abreVentana(QString::fromLatin1(boton), Dialogo(tipo));
        // The deletion depends on what hangs from the row: an intervention takes its resolutions
        // along, a guarantee or claim its detail tables, and the other types just themselves.
        if (tipo == Tipo::Intervencion)
            registra(b.borrar, [this] { BorraIntervencion(); });
        else if (tipo == Tipo::Garantia || tipo == Tipo::ParteCobertura)
            registra(b.borrar, [this, tipo] { BorraConDetalles(tipo); });
        else
            registra(b.borrar, [this, tipo] { Borra(tipo); });
        registra(b.refrescar, [this, tipo] { Refresca(tipo); });
        registra(b.realizada, [this, tipo] { Finaliza(tipo); });
    }
    // Registered apart because follow-up exists for interventions alone and has no place in
    // Botones.
    registra("tbtnSeguimientoIntervencion", [this] { PonEnSeguimiento(); });
}

// --- buttons ---

bool SolicitudesEnvio::cargado() const
{
    return solicitudesEnvioConFila(fcdmMantenimientos->tbEnvios);
}

bool SolicitudesEnvio::escribe() const
{
    return cargado() && m_form.PermisoEdicion() && !m_form.EnvioAnulado();
}

void SolicitudesEnvio::setHabilitado(const char* boton, bool habilitado)
{
    // The button is looked up by name on each call, and a form without that action is passed over.
    if (QAction* a = m_form.Boton(QString::fromLatin1(boton)))
        a->setEnabled(habilitado);
}

// Recomputes the buttons of one type after its rows or their state may have changed. The commands
// call it last, when the table already shows the outcome.
void SolicitudesEnvio::habilita(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Modificacion:
        HabilitaBotonesModificaciones();
        HabilitaFinalizarModificacion();
        break;
    case Tipo::Anulacion:
        HabilitaBotonesAnulaciones();
        HabilitaFinalizarAnulacion();
        break;
    // The resolutions belong to the focused intervention, so a change in the interventions also
    // recomputes their buttons.
    case Tipo::Intervencion:
        HabilitaNuevaIntervencion();
        HabilitaBotonesIntervenciones();
        HabilitaBotonesResoluciones();
        break;
    case Tipo::Resolucion:
        HabilitaBotonesResoluciones();
        break;
    case Tipo::Garantia:
        HabilitaBotonesGarantias();
        break;
    case Tipo::ParteCobertura:
        HabilitaBotonesPartesCobertura();
        break;
    }
}

void SolicitudesEnvio::HabilitaBotones()
{
    // Resolutions are left out of the list because the intervention case already covers them.
    for (const Tipo tipo : {Tipo::Modificacion, Tipo::Anulacion, Tipo::Intervencion, Tipo::Garantia, Tipo::ParteCobertura})
        habilita(tipo);
}

// The rules are the form's (ReglasComandosEnvio); here each grid's edit button follows its row.
void SolicitudesEnvio::habilitaEdicion(Tipo tipo)
{
    // Edit permission and cancellation are not asked here: a request of a cancelled shipment can
    // still be opened, and Edita then leaves the main row out of edit mode.
    setHabilitado(botones(tipo).editar, cargado() && solicitudesEnvioConFila(tabla(tipo)));
}

void SolicitudesEnvio::HabilitaBotonesModificaciones()
{
    m_form.Reglas().HabilitaBotonesModificaciones();
    // Comes after the form's rules so that the row's condition has the last word on the edit
    // button. The other types that call habilitaEdicion keep the same order.
    habilitaEdicion(Tipo::Modificacion);
}

void SolicitudesEnvio::HabilitaBotonesAnulaciones()
{
    m_form.Reglas().HabilitaBotonesAnulaciones();
    habilitaEdicion(Tipo::Anulacion);
}

void SolicitudesEnvio::HabilitaNuevaIntervencion()
{
    m_form.Reglas().HabilitaNuevaIntervencion();
}

void SolicitudesEnvio::HabilitaBotonesIntervenciones()
{
    m_form.Reglas().HabilitaBotonesIntervenciones();
    habilitaEdicion(Tipo::Intervencion);
    // The finish button is refreshed here, whereas for modifications and cancellations habilita
    // makes that call separately.
    HabilitaRealizadaIntervencion();
}

void SolicitudesEnvio::HabilitaBotonesResoluciones()
{
    m_form.Reglas().HabilitaBotonesResoluciones();
    habilitaEdicion(Tipo::Resolucion);
}

void SolicitudesEnvio::HabilitaBotonesGarantias()
{
    m_form.Reglas().HabilitaBotonesGarantias();
    habilitaEdicion(Tipo::Garantia);
}

void SolicitudesEnvio::HabilitaBotonesPartesCobertura()
{
    m_form.Reglas().HabilitaBotonesPartesCobertura();
}

void SolicitudesEnvio::HabilitaFinalizarModificacion()
{
    m_form.Reglas().HabilitaFinalizarModificacion();
}

void SolicitudesEnvio::HabilitaFinalizarAnulacion()
{
    m_form.Reglas().HabilitaFinalizarAnulacion();
}

void SolicitudesEnvio::HabilitaRealizadaIntervencion()
{
    m_form.Reglas().HabilitaRealizadaIntervencion();
}

// --- commands ---

bool SolicitudesEnvio::preparaEnvio() const
{
    return ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, fcdmMantenimientos->tbEnvios);
}

bool SolicitudesEnvio::confirma(const QString& pregunta) const
{
    // Anything other than Yes counts as a refusal.
    return MuestraMensaje(rsgConfirmacion, pregunta, MB_ICONQUESTION, MB_YESNO) == IDYES;
}

// Opens the type's dialog on the focused row and tells whether it was accepted. For a live
// shipment the caller must already have put the row in insert or edit. If the dialog is not
// registered, nothing opens and the row is cancelled as if the user had backed out.
bool SolicitudesEnvio::abreDialogo(Tipo tipo, bool insercion)
{
    MemTable& t = tabla(tipo);
    const std::optional<WindowRegistry::Registration> registro = WindowRegistry::global().registration(Dialogo(tipo));
    bool guardado = false;
    if (registro) {
        MemTable& datos = tablaDialogo(tipo);
        // Only the edit of an existing modification hands over its field and new value; a new one
        // has none yet, so both stay empty. They are read before opening, from the table the
        // dialog will use.
        const QString nomCampo = tipo == Tipo::Modificacion && !insercion ? datos.value(u"V_NOM_CAMPO"_s).toString() : QString();
        const QString valorNuevo = tipo == Tipo::Modificacion && !insercion ? datos.value(u"V_VALOR_NUEVO"_s).toString() : QString();
        WindowRegistry::Opening apertura;
        apertura.windowClass = Dialogo(tipo);
        apertura.kind = OpeningKind::ModalFreed;
        apertura.nomMenu = m_form.NomMenu();
        apertura.captionMenu = m_form.CaptionMenu();
        // Captures by reference, which holds because it works on locals that live until open
        // returns with the dialog's result.
        apertura.prepare = [&](TfFormBase& dialogo) {
            const VentanaAbierta ventana(dialogo, registro->propiedades);
            ventana.asigna(props::EnvioAnulado, m_form.EnvioAnulado());
            if (tipo == Tipo::ParteCobertura)
                ventana.asigna(props::NuevoParte, insercion);
            // These two dialogs receive no data source or mode: besides the cancelled flag, the
            // claim gets just whether it is new.
            if (tipo == Tipo::Garantia || tipo == Tipo::ParteCobertura)
                return;
            ventana.asigna(props::DataSource, &datos);
            ventana.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
            if (tipo == Tipo::Modificacion && !insercion) {
                ventana.asigna(props::NomCampoMod, nomCampo);
                ventana.asigna(props::ValorNuevo, valorNuevo);
            }
        };
        guardado = WindowRegistry::global().open(apertura) == QDialog::Accepted;
    }
    // A row the dialog did not save must not reach the server with a later save.
    if (!guardado && (t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit))
        t.cancel();
    return guardado;
}

// Creates a request: checks the shipment and the type's own conditions, appends a row, opens the
// dialog and recomputes the buttons whether or not it was accepted.
void SolicitudesEnvio::Nueva(Tipo tipo)
{
    if (!preparaEnvio())
        return;
    // A resolution hangs from the focused intervention, so without one there is nothing to attach
    // it to.
    if (tipo == Tipo::Resolucion && !solicitudesEnvioConFila(tabla(Tipo::Intervencion)))
        return;
    if (tipo == Tipo::Garantia) {
        const MemTable& envios = fcdmMantenimientos->tbEnvios;
        // Starts as refused, so the guarantee goes ahead only if the server sets it to true.
        bool permitida = false;
        // The service has to be created on the channel before ServicioConsultas is used on the
        // next line.
        fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
        fClientDataModule->ServicioConsultas()->ConsDiasLabGarEnvio(envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                                     envios.value(u"V_COD_AGE_ORI"_s).toString(),
                                                                     envios.value(u"V_ALBARAN"_s).toString(), permitida);
        if (!permitida) {
            MuestraMensaje(rsgInformacion, rsLimiteGarantia, MB_ICONINFORMATION, MB_OK);
            return;
        }
    }
    MemTable& t = tabla(tipo);
    // A cancelled shipment's dialog works on the read-only twin: nothing is appended here.
    if (!m_form.EnvioAnulado()) {
        t.append();
        // Proposes today as the date of the claim. It is set before the dialog opens, so the user
        // starts from it and can replace it there.
        if (tipo == Tipo::ParteCobertura)
            t.setValue(u"D_FECHA_SINIESTRO"_s, core::DateTime::today());
    }
    abreDialogo(tipo, true);
    habilita(tipo);
    // Presses the form's own button so that its command does the refreshing. This happens even
    // when the dialog was dismissed.
    if (tipo == Tipo::ParteCobertura)
        m_form.Comandos().pulsa(u"tbtnRefrescarCargos"_s);
}

void SolicitudesEnvio::Edita(Tipo tipo)
{
    MemTable& t = tabla(tipo);
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, t))
        return;
    // For a cancelled shipment the main row stays untouched, which also leaves abreDialogo nothing
    // to cancel.
    if (!m_form.EnvioAnulado())
        t.edit();
    abreDialogo(tipo, false);
    if (tipo == Tipo::ParteCobertura) {
        habilita(tipo);
        m_form.Comandos().pulsa(u"tbtnRefrescarCargos"_s);
    }
}

void SolicitudesEnvio::Borra(Tipo tipo)
{
    MemTable& t = tabla(tipo);
    if (!preparaEnvio() || !solicitudesEnvioConFila(t) || !confirma(rsEliminarRegistro))
        return;
    // A row still in insert has not been posted, so cancelling it is enough and the server is not
    // called.
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
    } else {
        t.deleteRecord();
        // The server still has the record: the deletion is taken back.
        if (!GrabaTabla(t))
            CancelaTabla(t);
    }
    habilita(tipo);
}

// Deletes an intervention together with its resolutions, which are cleared from the client table
// once the server has accepted the deletion.
void SolicitudesEnvio::BorraIntervencion()
{
    MemTable& t = tabla(Tipo::Intervencion);
    if (!preparaEnvio() || !solicitudesEnvioConFila(t) || !confirma(rsEliminarRegistro))
        return;
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
    } else {
        // The resolutions stay filtered to the deleted intervention until its rows are gone.
        const MemTable::TableHandler despues = t.afterScroll();
        // Deleting moves the focus to a neighbouring row, and the handler would then filter the
        // resolutions to that one. If intervention 7 goes and 8 takes the focus, the clearing
        // below would wipe the resolutions of 8.
        t.setAfterScroll({});
        {
            // Puts the handler back when this block is left, even by an exception, and before it
            // is called by hand below.
            const auto restaura = qScopeGuard([&] { t.setAfterScroll(despues); });
            t.deleteRecord();
            if (GrabaTabla(t))
                BorraSinRegistrar(tabla(Tipo::Resolucion));
            else
                CancelaTabla(t);
        }
        // Makes up for the scroll event that was silenced, so the resolutions follow the row now
        // focused. The table may have had no handler at all.
        if (despues)
            despues(t);
    }
    habilita(Tipo::Intervencion);
}

// Deletes a guarantee or coverage claim and then clears its rows from each detail table, matching
// them by the parent's id.
void SolicitudesEnvio::BorraConDetalles(Tipo tipo)
{
    MemTable& t = tabla(tipo);
    if (!preparaEnvio() || !solicitudesEnvioConFila(t) || !confirma(rsEliminarRegistro))
        return;
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const QList<MemTable*> detalles =
        tipo == Tipo::Garantia ? QList<MemTable*>{&m.tbEnvGarantiasActu, &m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantiasNoti,
                                                  &m.tbEnvGarantiasNotiMedidasCorr, &m.tbEnvGarantiasDoc}
                               : QList<MemTable*>{&m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc};
    // Built before the deletion, because afterwards the focused row is another one. A guarantee
    // with I_ID 42 gives "I_ID_GARANTIA = 42".
    const QString filtro = (tipo == Tipo::Garantia ? u"I_ID_GARANTIA = "_s : u"I_ID_PARTE_COBERTURA = "_s)
                           + QString::number(t.value(u"I_ID"_s).toInt());
    // Stays true when an unposted row is cancelled, so details entered for it are cleared as well;
    // only a refused deletion keeps them.
    bool borrado = true;
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
    } else {
        t.deleteRecord();
        borrado = GrabaTabla(t);
        if (!borrado)
            CancelaTabla(t);
    }
    // The details go with a deletion the server accepted; they were never sent on their own.
    if (borrado) {
        for (MemTable* d : detalles) {
            if (!d->isActive())
                continue;
            // The detail table's filter and its on/off state are saved and put back below, since
            // the form may be showing it filtered.
            const QString previo = d->filter();
            const bool filtrado = d->isFiltered();
            // Filtering is off while the text changes, then on again, so that the clearing reaches
            // just the rows of the deleted parent.
            d->setFiltered(false);
            d->setFilter(filtro);
            d->setFiltered(true);
            BorraSinRegistrar(*d);
            // Drops the change records the detail table holds, so a later save does not send these
            // rows.
            d->clearChanges();
            d->setFiltered(false);
            d->setFilter(previo);
            d->setFiltered(filtrado);
        }
    }
    habilita(tipo);
}

// Marks the focused modification, cancellation or intervention as finished on the server and
// brings the row up to date from the answer, with no reload of the list.
void SolicitudesEnvio::Finaliza(Tipo tipo)
{
    MemTable& t = tabla(tipo);
    if (!preparaEnvio() || !solicitudesEnvioConFila(t))
        return;
    // The last branch can stand for interventions because no other type has a finish button in
    // botones.
    const QString& pregunta =
        tipo == Tipo::Modificacion ? rsMarcaModificacion : tipo == Tipo::Anulacion ? rsMarcaAnulacion : rsMarcaIntervencion;
    if (!confirma(pregunta))
        return;
    const SolicitudesEnvioClave c(t);
    // Filled in by the service call. The last three stay unset except for an intervention, whose
    // method is the one that answers them.
    core::Variant pendiente, realizada, codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida, codSeg,
        nomSeg, seguimiento;
    QString estado, codGestor, nomGestor;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    IMantenimientosService& servicio = *fClientDataModule->ServicioMantenimientos();
    if (tipo == Tipo::Modificacion)
        servicio.MarcaRealizadaEnvModificacion(c.cargo, c.ori, c.albaran, c.id, true, pendiente, realizada, estado, codGestor, nomGestor,
                                               codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida);
    else if (tipo == Tipo::Anulacion)
        servicio.MarcaRealizadaEnvAnulacion(c.cargo, c.ori, c.albaran, c.id, true, pendiente, realizada, estado, codGestor, nomGestor,
                                            codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida);
    else
        servicio.MarcaRealizadaEnvIntervencion(c.cargo, c.ori, c.albaran, c.id, true, pendiente, realizada, estado, codGestor, nomGestor,
                                               codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida,
                                               codSeg, nomSeg, seguimiento);
    // Names and values match by index: the first column, D_FEC_HORA_PENDIENTE, takes pendiente,
    // and the fifteenth, D_FEC_HORA_LEIDA, takes leida. An intervention ends with eighteen pairs.
    // The list is a copy, so the shared constant does not grow.
    QStringList campos = camposRealizada;
    QList<core::Variant> valores{pendiente, realizada, estado, codGestor, nomGestor, codPend, nomPend, codReal,
                                 nomReal,   codAlta,   nomAlta, alta,     codLeida,  nomLeida, leida};
    if (tipo == Tipo::Intervencion) {
        campos += camposSeguimiento;
        valores += {codSeg, nomSeg, seguimiento};
    }
    // The server already holds these values, so they are written without being recorded as changes
    // to send.
    EscribeSinRegistrar(t, campos, valores);
    habilita(tipo);
}

// Puts the focused intervention in follow-up through the service and copies back its new state,
// manager and follow-up data.
void SolicitudesEnvio::PonEnSeguimiento()
{
    MemTable& t = tabla(Tipo::Intervencion);
    if (!preparaEnvio() || !solicitudesEnvioConFila(t) || !confirma(rsSeguimientoIntervencion))
        return;
    const SolicitudesEnvioClave c(t);
    core::Variant fecha;
    QString estado, codGestor, nomGestor, codSeg, nomSeg;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->PonerEnSeguimientoEnvIntervencion(c.cargo, c.ori, c.albaran, c.id, fecha, estado,
                                                                                   codGestor, nomGestor, codSeg, nomSeg);
    // The date comes first here, unlike in camposSeguimiento, so that list cannot be reused
    // without reordering the values.
    EscribeSinRegistrar(t,
                        {u"D_FEC_HORA_SEGUIMIENTO"_s, u"V_ESTADO"_s, u"V_COD_USU_GESTOR"_s, u"V_NOM_USU_GESTOR"_s,
                         u"V_COD_USU_SEGUIMIENTO"_s, u"V_NOM_USU_SEGUIMIENTO"_s},
                        {fecha, estado, codGestor, nomGestor, codSeg, nomSeg});
    habilita(Tipo::Intervencion);
}

void SolicitudesEnvio::Refresca(Tipo tipo)
{
    // The tab's loader fetches its tables again in one call; its next steps refresh the buttons.
    CargasPestanasEnvio& cargas = m_form.CargasPestanas();
    switch (tipo) {
    case Tipo::Modificacion:
        cargas.CargaModificacionesEnvio();
        break;
    case Tipo::Anulacion:
        cargas.CargaAnulacionesEnvio();
        break;
    // Both share one load, which brings interventions and resolutions together.
    case Tipo::Intervencion:
    case Tipo::Resolucion:
        cargas.CargaIntervencionesEnvio();
        // The filters are applied after the load, so that they act on the fresh rows and on the
        // intervention focused now.
        m_form.FiltraTiposGestionIntervencion();
        m_form.FiltraResolucionesIntervencion();
        break;
    case Tipo::Garantia:
        cargas.CargaGarantiasEnvio();
        break;
    case Tipo::ParteCobertura:
        cargas.CargaPartesCoberturaEnvio();
        break;
    }
    habilita(tipo);
}
