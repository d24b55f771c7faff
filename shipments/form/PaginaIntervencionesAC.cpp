/*
 * Shows the interventions on a shipment and, in a panel below, the resolutions of the focused one.
 * Two RejillaSolicitud members hold the grids; the page supplies the button rules and the detail
 * filters as callbacks. One load brings the interventions with both detail tables, and each scroll
 * of the interventions filters the details and then sets the buttons again. Those rules rest on
 * the state letter of the focused intervention, on gestiona() and on whether the session is a
 * manager or the charge branch.
 */
#include "shipments/form/PaginaIntervencionesAC.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/IntervencionesAC.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

QString nombreIntervencion(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

// Both grids receive the page while it is still being built, before its toolbar and panel exist,
// so their widgets are made later in Crea. The interventions get two callbacks, one for the
// buttons and one for the detail filters; the resolutions need only the first, as no table hangs
// from them. The lambdas use both members and must not run before the constructor ends.
PaginaIntervencionesAC::PaginaIntervencionesAC(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreIntervencion(Nombre), u"I&ntervenciones AC"_s, contexto, padre),
      m_intervenciones(RejillaSolicitud::Tipo::Intervencion,
                       {Rejilla, Titulo, u"Intervenciones", Nueva, Editar, Borrar, Refrescar, Realizada, Seguimiento}, *this, contexto,
                       {[this] {
                            HabilitaNuevaIntervencion();
                            HabilitaBotonesIntervenciones();
                            HabilitaBotonesResoluciones();
                        },
                        [this] {
                            FiltraTiposGestionIntervencion();
                            FiltraResolucionesIntervencion();
                        },
                        {}}),
      m_resoluciones(RejillaSolicitud::Tipo::Resolucion,
                     {RejillaResoluciones, TituloResoluciones, u"Resoluciones", NuevaResolucion, EditarResolucion, BorrarResolucion},
                     *this, contexto, {[this] { HabilitaBotonesResoluciones(); }, {}, {}})
{
    ConBarra(nombreIntervencion(Barra), {{nombreIntervencion(Nueva), u"Nueva"_s},
                                         {nombreIntervencion(Editar), u"Editar"_s},
                                         {nombreIntervencion(Borrar), u"Borrar"_s},
                                         {nombreIntervencion(Realizada), u"Marcar como finalizada"_s},
                                         {nombreIntervencion(Seguimiento), u"Poner en seguimiento"_s},
                                         {nombreIntervencion(Refrescar), u"Refrescar"_s}});
    m_panelResoluciones = NuevoPanel(nombreIntervencion(PanelResoluciones), nombreIntervencion(BarraResoluciones),
                                     {{nombreIntervencion(NuevaResolucion), u"Nueva"_s},
                                      {nombreIntervencion(EditarResolucion), u"Editar"_s},
                                      {nombreIntervencion(BorrarResolucion), u"Borrar"_s}});
}

void PaginaIntervencionesAC::Crea(ComandosFormulario& comandos)
{
    // The interventions between the toolbar and the resolutions' panel.
    m_intervenciones.Crea(*this, layout()->indexOf(m_panelResoluciones), comandos);
    m_resoluciones.Crea(*m_panelResoluciones, m_panelResoluciones->layout()->count(), comandos);
    TfcdmMantenimientos& m = mantenimientos();
    // The management types and the resolutions both hang directly from the interventions, so a
    // reload of the page renews all three tables together.
    m_intervenciones.RegistraCarga(this,
                                   [&m] {
                                       return QList<TMaestroDetalle>{{&m.tbEnvIntervenciones, nullptr, {}},
                                                                     {&m.tbEnvIntervTipoGestion, &m.tbEnvIntervenciones, {}},
                                                                     {&m.tbEnvIntervResoluciones, &m.tbEnvIntervenciones, {}}};
                                   },
                                   false);
}

// The buttons come after the load because their rules read the state of the focused intervention.
void PaginaIntervencionesAC::Muestra()
{
    m_intervenciones.CargaSiCerrada();
    HabilitaBotones();
}

void PaginaIntervencionesAC::HabilitaBotones()
{
    HabilitaNuevaIntervencion();
    HabilitaBotonesIntervenciones();
    HabilitaBotonesResoluciones();
}

QStringList PaginaIntervencionesAC::BotonesReglas() const
{
    QStringList botones;
    for (const char16_t* b : {Nueva, Editar, Borrar, Realizada, Seguimiento, Refrescar, NuevaResolucion, EditarResolucion, BorrarResolucion})
        botones.append(nombreIntervencion(b));
    return botones;
}

// With a profile session the page is hidden here, and only the option read in PasoPerfil shows it;
// a missing option keeps it hidden.
void PaginaIntervencionesAC::PasoMostrar(bool sesionConPerfil)
{
    if (sesionConPerfil)
        setVisibleEnPaginas(false);
}

void PaginaIntervencionesAC::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(u"PesIntACEnv"_s).value_or(false));
}

// The argument is not needed: the rules ask the shipment itself through Editable() and Anulado().
void PaginaIntervencionesAC::MarcaAnulado(bool)
{
    HabilitaBotones();
}

void PaginaIntervencionesAC::CargaIntervencionesEnvio()
{
    m_intervenciones.Carga();
}

// The condition shared by the rules that change data: the editing right and a branch login.
// Customer and department logins therefore never get those buttons enabled.
bool PaginaIntervencionesAC::gestiona() const
{
    return envio().Editable() && SesionActiva.TipoLogin == LoginKind::Branch;
}

// Looks at the whole table, not at the focused row: states "R" and "R" allow a new intervention,
// while "R" and "P" do not, whichever row is in focus. It has to run again when rows or states
// change, but not on a scroll.
void PaginaIntervencionesAC::HabilitaNuevaIntervencion()
{
    setHabilitado(nombreIntervencion(Nueva), envio().Cargado() && gestiona()
                                                 && (envio().CargoPropio() || SesionActiva.GestSolicitudAC) && !HayIntervencionAbierta());
}

bool PaginaIntervencionesAC::HayIntervencionAbierta() const
{
    return IntervencionesAC::HayAbierta(m_intervenciones.Tabla());
}

void PaginaIntervencionesAC::HabilitaBotonesIntervenciones()
{
    const QString estado = m_intervenciones.Estado();
    m_intervenciones.HabilitaEdicion();
    // A manager may delete in whatever state; the charge branch only while the state is "A". On an
    // intervention in "L", the charge branch without the manager right finds the button disabled.
    setHabilitado(nombreIntervencion(Borrar), envio().Cargado() && gestiona()
                                                  && (SesionActiva.GestSolicitudAC || (envio().CargoPropio() && estado == u"A")));
    setHabilitado(nombreIntervencion(Refrescar), envio().Cargado() && !envio().Anulado());
    HabilitaRealizadaIntervencion();
}

// For a manager, state "P" enables both buttons, "S" only Realizada and "R" neither. The charge
// branch can finish an intervention but never put it under follow-up.
void PaginaIntervencionesAC::HabilitaRealizadaIntervencion()
{
    const QString estado = m_intervenciones.Estado();
    setHabilitado(nombreIntervencion(Realizada), gestiona() && estado != u"R" && (SesionActiva.GestSolicitudAC || envio().CargoPropio()));
    setHabilitado(nombreIntervencion(Seguimiento), gestiona() && SesionActiva.GestSolicitudAC && (estado == u"L" || estado == u"P"));
}

// The state tested is that of the intervention, not of the resolution. New resolutions need "L",
// "P" or "S", while deleting is refused only in "R": in state "A" a manager may delete one but not
// add one.
void PaginaIntervencionesAC::HabilitaBotonesResoluciones()
{
    const QString estado = m_intervenciones.Estado();
    const bool resuelve = envio().Cargado() && m_intervenciones.ConFila() && gestiona() && SesionActiva.GestSolicitudAC;
    m_resoluciones.HabilitaEdicion();
    setHabilitado(nombreIntervencion(NuevaResolucion), resuelve && (estado == u"L" || estado == u"P" || estado == u"S"));
    setHabilitado(nombreIntervencion(BorrarResolucion), resuelve && estado != u"R");
}

// The two detail tables are tied to the focused intervention by I_ID_ENV_INTERV. Without this
// filter they would show the rows loaded for all interventions of the shipment.
void PaginaIntervencionesAC::FiltraTiposGestionIntervencion()
{
    IntervencionesAC::FiltraDetalle(mantenimientos().tbEnvIntervTipoGestion, m_intervenciones.Tabla(), u"I_ID_ENV_INTERV"_s);
}

void PaginaIntervencionesAC::FiltraResolucionesIntervencion()
{
    IntervencionesAC::FiltraDetalle(mantenimientos().tbEnvIntervResoluciones, m_intervenciones.Tabla(), u"I_ID_ENV_INTERV"_s);
}

bool PaginaIntervencionesAC::LocalizaIntervencion(const TClaveEnvio& clave, int id)
{
    return m_intervenciones.Localiza(clave, id);
}

QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaIntervencionesAC::GanchosDesplazar()
{
    // The details are filtered before the buttons are set, so the rules for the resolutions see
    // those of the new row. HabilitaNuevaIntervencion is left out because moving the focus does
    // not change whether an intervention is open.
    return {{&mantenimientos().tbEnvIntervenciones,
             [this] {
                 FiltraTiposGestionIntervencion();
                 FiltraResolucionesIntervencion();
                 HabilitaBotonesIntervenciones();
                 HabilitaBotonesResoluciones();
             }},
            {&mantenimientos().tbEnvIntervResoluciones, [this] { HabilitaBotonesResoluciones(); }}};
}

} // namespace envios
