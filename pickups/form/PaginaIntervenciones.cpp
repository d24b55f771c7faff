/*
 * Builds a tab with the interventions above and their resolutions below, and runs the commands
 * that add, edit, delete, follow up and finish them. A command checks its preconditions, changes
 * the row through a dialog, a server call or a deletion, and then has the buttons decided again.
 * The rules combine the loaded pickup, the session's rights and the one-letter state in V_ESTADO
 * of the focused intervention. The detail tables are filtered to that intervention, so code that
 * moves the focus must filter before it decides the buttons.
 */
#include "pickups/form/PaginaIntervenciones.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/IntervencionesAC.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RejillasFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// A closed table answers false before its rows are looked at. Unlike a pointer test, this takes a
// reference, so the table itself must exist.
bool intervencionesConFila(const MemTable& tabla)
{
    return tabla.isActive() && !tabla.isEmpty();
}

} // namespace

PaginaIntervenciones::PaginaIntervenciones(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"Intervenciones AC"_s, contexto, padre)
{
    ConBarra({}, {});
    m_panel = NuevoPanel(nombreSistema(Panel), nombreSistema(Barra),
                         {{nombreSistema(Nueva), u"Nueva"_s},
                          {nombreSistema(Editar), u"Ver"_s},
                          {nombreSistema(Borrar), u"Borrar"_s},
                          {nombreSistema(Refrescar), u"Refrescar"_s},
                          {nombreSistema(Seguimiento), u"Poner en seguimiento"_s},
                          {nombreSistema(Realizada), u"Marcar como finalizada"_s}});
    m_panelResoluciones = NuevoPanel(nombreSistema(PanelResoluciones), nombreSistema(BarraResoluciones),
                                     {{nombreSistema(NuevaResolucion), u"Nueva"_s},
                                      {nombreSistema(EditarResolucion), u"Ver"_s},
                                      {nombreSistema(BorrarResolucion), u"Borrar"_s}});
}

// Fills the panels made by the constructor and registers the commands on their buttons, so the
// buttons must already exist under the same names.
void PaginaIntervenciones::Crea(ComandosFormulario& comandos)
{
    auto* capa = static_cast<QBoxLayout*>(m_panel->layout());
    capa->insertWidget(0, CajaTitulo(m_panel, nombreSistema(Titulo), u"Intervenciones"_s, 20));
    widgets::Grid* rejilla = RejillaFuente(m_panel, nombreSistema(Rejilla), FuenteRecogida::Intervenciones,
                                           u"I_ID:Id;V_DES_TIPO_MOTIVO:Motivo incidencia;V_ESTADO:Estado;D_FEC_HORA_ALTA:Fecha/Hora alta;"
                                           u"V_NOM_USU_ALTA:Usuario alta;V_NOM_USU_PENDIENTE:Usuario gestión;V_OBS:Observaciones"_s,
                                           true);
    capa->addWidget(rejilla, 1);
    auto* resolucionesCapa = static_cast<QBoxLayout*>(m_panelResoluciones->layout());
    resolucionesCapa->insertWidget(0, CajaTitulo(m_panelResoluciones, nombreSistema(TituloResoluciones), u"Resoluciones"_s, 18));
    widgets::Grid* rejillaResoluciones =
        RejillaFuente(m_panelResoluciones, nombreSistema(RejillaResoluciones), FuenteRecogida::IntervResoluciones,
                      u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_DES_TIPO_RESOL:Tipo;V_RESOLUCION:Resolución;V_NOM_USU_ALTA:Usuario alta"_s, true);
    resolucionesCapa->addWidget(rejillaResoluciones, 1);
    // Only the lower panel gets a stretch factor; the height of the upper one is fixed by Ajusta.
    static_cast<QBoxLayout*>(layout())->setStretchFactor(m_panelResoluciones, 1);

    auto* vista = rejilla->findChild<widgets::GridTableView*>();
    // Without a view or without the column this step is skipped. Otherwise V_ESTADO keeps its
    // letter, which the rules below compare, and only the text displayed changes.
    if (widgets::GridColumn* columna = vista ? vista->columnByField(u"V_ESTADO"_s) : nullptr) {
        columna->setKind(widgets::GridColumn::Kind::ImageCombo);
        columna->setImageItems(IntervencionesAC::Estados());
    }
    // Supr, the keypad's + and a double click press the grid's buttons.
    m_rejillas = new RejillasFormulario({[&comandos](const QString& boton) { comandos.pulsa(boton); }}, this);
    // Each family names a view and its edit, delete and new buttons, in that order. The grid
    // presses buttons through comandos, held by reference, so that object must live as long as the
    // grids can be used.
    m_rejillas->AnadeFamilia({vista, nombreSistema(Editar), nombreSistema(Borrar), nombreSistema(Nueva)});
    m_rejillas->AnadeFamilia({rejillaResoluciones->findChild<widgets::GridTableView*>(), nombreSistema(EditarResolucion),
                              nombreSistema(BorrarResolucion), nombreSistema(NuevaResolucion)});

    const auto registra = [&](const char16_t* boton, std::function<void()> comando) {
        comandos.registra(Boton(nombreSistema(boton)), std::move(comando));
    };
    registra(Nueva, [this] { NuevaIntervencion(); });
    registra(Editar, [this] { EditaIntervencion(); });
    registra(Borrar, [this] { BorraIntervencion(); });
    // Not a bare load: the method also filters the details and decides the buttons afterwards.
    registra(Refrescar, [this] { CargaIntervencionesRecogida(); });
    registra(Seguimiento, [this] { PonEnSeguimiento(); });
    registra(Realizada, [this] { Finaliza(); });
    registra(NuevaResolucion, [this] { NuevaRes(); });
    registra(EditarResolucion, [this] { EditaResolucion(); });
    registra(BorrarResolucion, [this] { BorraResolucion(); });
    // Adding and viewing share one dialog; abreDialogo tells it the mode.
    for (const char16_t* b : {Nueva, Editar})
        comandos.abreVentana(nombreSistema(b), nombreSistema(DialogoIntervencion));
    for (const char16_t* b : {NuevaResolucion, EditarResolucion})
        comandos.abreVentana(nombreSistema(b), nombreSistema(DialogoResolucion));

    // The management types and the resolutions both hang on the interventions, which hang on no
    // other source of the page.
    RegistraCargador({{FuenteRecogida::Intervenciones, std::nullopt},
                      {FuenteRecogida::IntervTipoGestion, FuenteRecogida::Intervenciones},
                      {FuenteRecogida::IntervResoluciones, FuenteRecogida::Intervenciones}});
}

void PaginaIntervenciones::Muestra()
{
    // Loaded first, as the rules below read the state of the focused row.
    CargaSiCerrada();
    HabilitaBotones();
}

// This step can hide the tab but does not show it, and it ignores its argument. PasoPerfil sets
// the visibility either way, so the later of the two decides.
void PaginaIntervenciones::PasoMostrar(bool)
{
    if (Sucursal())
        setVisibleEnPaginas(false);
}

void PaginaIntervenciones::PasoPerfil(const OpcionPerfil& opcion)
{
    // A right without an answer counts as refused and hides the tab.
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
}

// --- rules ---

MemTable& PaginaIntervenciones::intervenciones() const
{
    // The pickup has to provide this table. The assertion checks it in debug builds only, and
    // callers use the reference without a test of their own.
    MemTable* t = recogida().Tabla(FuenteRecogida::Intervenciones);
    Q_ASSERT(t);
    return *t;
}

MemTable& PaginaIntervenciones::resoluciones() const
{
    MemTable* t = recogida().Tabla(FuenteRecogida::IntervResoluciones);
    Q_ASSERT(t);
    return *t;
}

// The common condition of the buttons that change data. Viewing and refreshing do not ask for it,
// so they stay available without the writing right.
bool PaginaIntervenciones::gestiona() const
{
    return recogida().Cargado() && recogida().PermisoEscritura() && Sucursal();
}

// Either the session's branch is the one in V_COD_AGE_CARGO or the user has GestSolicitudAC; one
// is enough.
bool PaginaIntervenciones::cargoOGestor() const
{
    return recogida().Propia(u"V_COD_AGE_CARGO"_s) || SesionActiva.GestSolicitudAC;
}

// Empty when there is no row. An empty text also passes a test such as e != "R", so the rules
// written that way require a row as well.
QString PaginaIntervenciones::estado() const
{
    const MemTable& t = intervenciones();
    return intervencionesConFila(t) ? t.value(u"V_ESTADO"_s).toString() : QString();
}

// The complete rule, for use after a load or a command. The four partial rules can also be run
// alone, as the move hooks do; the three buttons decided here depend only on a loaded pickup and,
// for viewing, on a row.
void PaginaIntervenciones::HabilitaBotones()
{
    HabilitaNuevaIntervencion();
    HabilitaBorrarIntervencion();
    HabilitaBotonesResolucion();
    HabilitaEstadosIntervencion();
    const bool fila = recogida().Cargado();
    decide(Editar, fila && intervencionesConFila(intervenciones()));
    decide(EditarResolucion, fila && intervencionesConFila(resoluciones()));
    decide(Refrescar, fila);
}

// Asks about the table as a whole and needs no row: the first intervention of a pickup is added to
// an empty table.
void PaginaIntervenciones::HabilitaNuevaIntervencion()
{
    decide(Nueva, gestiona() && cargoOGestor() && !IntervencionesAC::HayAbierta(intervenciones()));
}

// With GestSolicitudAC the state does not matter; the charge branch can delete only in state "A".
// In state "L", for instance, the button is on for the first and off for the second.
void PaginaIntervenciones::HabilitaBorrarIntervencion()
{
    decide(Borrar, gestiona() && intervencionesConFila(intervenciones())
                       && (SesionActiva.GestSolicitudAC || (recogida().Propia(u"V_COD_AGE_CARGO"_s) && estado() == u"A")));
}

// Adding is limited to three states, deleting is closed only by "R" and needs a resolution
// focused. In state "A" with one resolution present, "Nueva" is off and "Borrar" on; in "R" both
// are off.
void PaginaIntervenciones::HabilitaBotonesResolucion()
{
    const QString e = estado();
    const bool resuelve = gestiona() && intervencionesConFila(intervenciones()) && cargoOGestor();
    decide(NuevaResolucion, resuelve && (e == u"L" || e == u"P" || e == u"S"));
    decide(BorrarResolucion, resuelve && e != u"R" && intervencionesConFila(resoluciones()));
}

// Finishing is open to the charge branch as well, follow-up to GestSolicitudAC alone. In state "S"
// an intervention can still be finished but not put in follow-up again.
void PaginaIntervenciones::HabilitaEstadosIntervencion()
{
    const QString e = estado();
    const bool fila = gestiona() && intervencionesConFila(intervenciones());
    decide(Realizada, fila && e != u"R" && cargoOGestor());
    decide(Seguimiento, fila && SesionActiva.GestSolicitudAC && (e == u"L" || e == u"P"));
}

// This table may be absent and is then skipped, whereas intervenciones() and resoluciones() take
// theirs for granted.
void PaginaIntervenciones::FiltraTiposGestionIntervencion()
{
    if (MemTable* tipos = recogida().Tabla(FuenteRecogida::IntervTipoGestion))
        IntervencionesAC::FiltraDetalle(*tipos, intervenciones(), u"I_ID_REC_INTERV"_s);
}

void PaginaIntervenciones::FiltraResolucionesIntervencion()
{
    // I_ID_REC_INTERV in the detail carries the I_ID of its intervention, as NuevaRes writes it.
    IntervencionesAC::FiltraDetalle(resoluciones(), intervenciones(), u"I_ID_REC_INTERV"_s);
}

// The filters go first because the rule for deleting a resolution asks whether any row is left.
// "Nueva" and "Refrescar" are not decided again: neither rule looks at the focused row.
QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaIntervenciones::GanchosDesplazar()
{
    return {{recogida().Tabla(FuenteRecogida::Intervenciones),
             [this] {
                 FiltraTiposGestionIntervencion();
                 FiltraResolucionesIntervencion();
                 HabilitaEstadosIntervencion();
                 HabilitaBorrarIntervencion();
                 HabilitaBotonesResolucion();
                 decide(Editar, recogida().Cargado() && intervencionesConFila(intervenciones()));
             }},
            {recogida().Tabla(FuenteRecogida::IntervResoluciones), [this] {
                 // Another resolution leaves the intervention and its state unchanged, so only the
                 // buttons of the resolutions are decided.
                 HabilitaBotonesResolucion();
                 decide(EditarResolucion, recogida().Cargado() && intervencionesConFila(resoluciones()));
             }}};
}

// The loader brings the rows; the filters then narrow the details to the focused intervention, and
// the buttons are decided last, on what remains visible.
void PaginaIntervenciones::CargaIntervencionesRecogida()
{
    m_contexto.cargador->Carga(this);
    FiltraTiposGestionIntervencion();
    FiltraResolucionesIntervencion();
    HabilitaBotones();
}

// The filters and rules run whether or not the row is found, so the page agrees with whatever row
// is focused at the end. The result tells the caller if it was the one asked for; a closed table
// gives false without a search.
bool PaginaIntervenciones::SeleccionaIntervencion(const QString& codRec, int id)
{
    HabilitaNuevaIntervencion();
    MemTable& t = intervenciones();
    // The field names are separated by ";" and the values follow in the same order.
    const bool hallada = t.isActive() && t.locate(u"V_COD_REC;I_ID"_s, {core::Variant(codRec), core::Variant(id)});
    FiltraTiposGestionIntervencion();
    FiltraResolucionesIntervencion();
    HabilitaBorrarIntervencion();
    HabilitaBotonesResolucion();
    HabilitaEstadosIntervencion();
    return hallada;
}

// --- commands ---

bool PaginaIntervenciones::prepara(const MemTable& tabla) const
{
    // The table passed is the one that must have a row, not always the one changed: NuevaRes
    // passes the interventions, since a resolution needs a parent, while EditaResolucion passes
    // the resolutions.
    return ComandosFormulario::PreparaComando(m_contexto.focoComandos, recogida().Recogidas()) && intervencionesConFila(tabla);
}

// The caller puts the row in insert or edit state beforehand. True is returned only when the
// dialog is accepted. If the class is not registered no dialog opens, and the row is cancelled
// below just as if the user had closed it without saving.
bool PaginaIntervenciones::abreDialogo(const char16_t* clase, MemTable& tabla, bool insercion)
{
    const QString nombre = nombreSistema(clase);
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(nombre);
    bool guardado = false;
    if (registro) {
        RegistroVentanas::Apertura apertura;
        apertura.clase = nombre;
        apertura.tipo = TipoApertura::ModalLiberada;
        apertura.nomMenu = m_contexto.ventana.NomMenu();
        apertura.captionMenu = m_contexto.ventana.CaptionMenu();
        // Captures locals by reference, so it is valid only during the abre() call below.
        // DataSource is the table being edited, interventions or resolutions; the other properties
        // give the dialog its context, and the optional types table is assigned only when there is
        // one.
        apertura.prepara = [&](TfFormBase& dialogo) {
            const VentanaAbierta ventana(dialogo, registro->propiedades);
            ventana.asigna(props::DataSource, &tabla);
            if (MemTable* tipos = recogida().Tabla(FuenteRecogida::IntervTipoGestion))
                ventana.asigna(props::TablaTiposGestion, tipos);
            ventana.asigna(props::TablaIntervenciones, &intervenciones());
            ventana.asigna(props::TablaRecogidas, &recogida().Recogidas());
            ventana.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
        };
        // Any result other than Accepted counts as not saved.
        guardado = RegistroVentanas::global().abre(apertura) == QDialog::Accepted;
    }
    // A row the dialog did not save must not reach the server with a later save.
    if (!guardado && (tabla.state() == MemTable::State::Insert || tabla.state() == MemTable::State::Edit))
        tabla.cancel();
    return guardado;
}

// Does not use prepara, which would demand an existing row and so block the first intervention. An
// open table is enough.
void PaginaIntervenciones::NuevaIntervencion()
{
    MemTable& t = intervenciones();
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, recogida().Recogidas()) || !t.isActive())
        return;
    t.append();
    // Ties the new row to the shown pickup before the dialog sees it. If the dialog is not
    // accepted, abreDialogo cancels the row and this value goes with it.
    t.setValue(u"V_COD_REC"_s, recogida().Clave());
    abreDialogo(DialogoIntervencion, t, true);
    // The focused row may now be the new one, or the earlier one again after a cancel, so the
    // details are filtered before the buttons are decided.
    FiltraTiposGestionIntervencion();
    FiltraResolucionesIntervencion();
    HabilitaBotones();
}

void PaginaIntervenciones::EditaIntervencion()
{
    MemTable& t = intervenciones();
    if (!prepara(t))
        return;
    // The row enters edit state even when the user only wants to look at it; closing the dialog
    // without accepting takes it out again in abreDialogo.
    t.edit();
    abreDialogo(DialogoIntervencion, t, false);
    FiltraTiposGestionIntervencion();
    HabilitaBotones();
}

void PaginaIntervenciones::BorraIntervencion()
{
    MemTable& t = intervenciones();
    // The row is checked first, so the user is not asked about deleting something that is not
    // there.
    if (!prepara(t) || !IntervencionesAC::Confirma(rsEliminarRegistro.text()))
        return;
    // The resolutions are passed along with their intervention. Both filters follow because the
    // focus moves to another row or to none.
    IntervencionesAC::Borra(t, resoluciones());
    FiltraTiposGestionIntervencion();
    FiltraResolucionesIntervencion();
    HabilitaBotones();
}

// The server makes the change and returns the new values, which are then copied into the local
// row. No dialog or edit state is involved.
void PaginaIntervenciones::PonEnSeguimiento()
{
    MemTable& t = intervenciones();
    if (!prepara(t) || !IntervencionesAC::Confirma(IntervencionesAC::PreguntaSeguimiento()))
        return;
    core::Variant fecha;
    QString estadoOut, codGestor, nomGestor, codSeg, nomSeg;
    // The service is created before it is asked for in the next statement.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->PonerEnSeguimientoRecIntervencion(
        t.value(u"V_COD_REC"_s).toString(), t.value(u"I_ID"_s).toInt(), fecha, estadoOut, codGestor, nomGestor, codSeg, nomSeg);
    // Values and field names pair up by position, so this list must keep the order of
    // CamposSeguimiento().
    EscribeSinRegistrar(t, IntervencionesAC::CamposSeguimiento(), {fecha, estadoOut, codGestor, nomGestor, codSeg, nomSeg});
    // The state just written feeds the rules: if it comes back as "S", "Poner en seguimiento" goes
    // off while a resolution can still be added.
    HabilitaBotones();
}

// Follows the same path as PonEnSeguimiento with many more returned values: those the server gives
// back replace the local ones for the whole life of the intervention, not just its state.
void PaginaIntervenciones::Finaliza()
{
    MemTable& t = intervenciones();
    if (!prepara(t) || !IntervencionesAC::Confirma(IntervencionesAC::PreguntaFinalizar()))
        return;
    core::Variant pendiente, realizada, codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida, codSeg,
        nomSeg, seguimiento;
    QString estadoOut, codGestor, nomGestor;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->MarcaRealizadaRecIntervencion(
        t.value(u"V_COD_REC"_s).toString(), t.value(u"I_ID"_s).toInt(), true, pendiente, realizada, estadoOut, codGestor, nomGestor,
        codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida, codSeg, nomSeg, seguimiento);
    // Two field lists are joined and matched by position with the eighteen values: the first list
    // takes the leading ones, the second the rest. A field added to either list needs its value at
    // the same place here.
    EscribeSinRegistrar(t, IntervencionesAC::CamposFinalizada() + IntervencionesAC::CamposSeguimientoFinalizada(),
                        {pendiente, realizada, estadoOut, codGestor, nomGestor, codPend, nomPend, codReal, nomReal, codAlta, nomAlta,
                         alta, codLeida, nomLeida, leida, codSeg, nomSeg, seguimiento});
    HabilitaBotones();
}

void PaginaIntervenciones::NuevaRes()
{
    MemTable& t = intervenciones();
    MemTable& r = resoluciones();
    // The intervention needs a row to hang the resolution on; the resolutions only have to be
    // open, as there may be none yet.
    if (!prepara(t) || !r.isActive())
        return;
    r.append();
    // Both links come from the focused intervention: the pickup's code and the id that the detail
    // filter works with.
    r.setValue(u"V_COD_REC"_s, t.value(u"V_COD_REC"_s));
    r.setValue(u"I_ID_REC_INTERV"_s, t.value(u"I_ID"_s));
    abreDialogo(DialogoResolucion, r, true);
    HabilitaBotones();
}

void PaginaIntervenciones::EditaResolucion()
{
    MemTable& r = resoluciones();
    // Here the row required is the resolution itself. The buttons alone are decided afterwards,
    // because the focused intervention does not change.
    if (!prepara(r))
        return;
    r.edit();
    abreDialogo(DialogoResolucion, r, false);
    HabilitaBotones();
}

void PaginaIntervenciones::BorraResolucion()
{
    MemTable& r = resoluciones();
    if (!prepara(r) || !IntervencionesAC::Confirma(rsEliminarRegistro.text()))
        return;
    // A row still being inserted is not in the server, so cancelling it is enough and nothing is
    // sent. Any other row is deleted locally first and then sent with GrabaTabla.
    if (r.state() == MemTable::State::Insert) {
        r.cancel();
    } else {
        r.deleteRecord();
        // The server still has the row: the deletion is taken back.
        if (!GrabaTabla(r))
            CancelaTabla(r);
    }
    HabilitaBotones();
}

// The base class handles the event first; height() already gives the new size when Ajusta runs.
void PaginaIntervenciones::resizeEvent(QResizeEvent* event)
{
    PaginaFormularioRecogida::resizeEvent(event);
    Ajusta();
}

void PaginaIntervenciones::Ajusta()
{
    // Half the height, rounded down: 501 gives 250. The resolutions take the remainder through
    // their stretch factor.
    if (m_panel)
        m_panel->setFixedHeight(height() / 2);
}

} // namespace recogidas
