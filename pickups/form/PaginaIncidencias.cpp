/*
 * Builds a tab with the incidents' panel above and the actions' panel below, ties their toolbar
 * buttons to commands and decides which buttons are enabled. The constructor makes the panels and
 * buttons by name; Crea then adds the grids and the command objects, so it has to run before the
 * page is shown or loaded. From then on a change or a move in the tables leads to
 * habilitaPorFilas, which reads the focused rows again. The branch term for resolving is the one
 * piece kept between calls: HabilitaBotones and HabilitaResolverCargada set it and
 * habilitaPorFilas only reads it.
 */
#include "pickups/form/PaginaIncidencias.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/SigueTabla.h"
#include "pickups/form/ActuacionesRecogida.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/IncidenciasRecogida.h"
#include "pickups/form/PaginaEstados.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

// A null, closed or empty table all answer false, so callers can pass the result of Tabla()
// straight in. In the rules below it stands before any value() call, because && then keeps a null
// table from being dereferenced.
bool conFila(const MemTable* tabla)
{
    return tabla && tabla->isActive() && tabla->recordCount() > 0;
}

} // namespace

PaginaIncidencias::PaginaIncidencias(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Incidencias"_s, contexto, padre)
{
    ConBarra({}, {});
    // Entries whose name starts with "-" and that have no text are the separators. Later calls
    // such as setVisibleBoton name them without the dash. This panel is kept in a member for Crea
    // and Ajusta; the actions' panel is found again by its name.
    m_panel = NuevoPanel(nombreSistema(Panel), nombreSistema(Barra),
                         {{nombreSistema(NuevaInc), u"Nuevo"_s},
                          {nombreSistema(EditarInc), u"Ver Detalle"_s},
                          {nombreSistema(RefrescarInc), u"Refrescar"_s},
                          {nombreSistema(HojaFaxInc), u"Imprimir hoja fax"_s},
                          {nombreSistema(ImprimirInc), u"Imprimir"_s},
                          {nombreSistema(MapaInc), u"Ver ubicación de la incidencia"_s},
                          {u"-"_s + nombreSistema(SepResolver), {}},
                          {nombreSistema(Resolver), u"Marcar como resuelta"_s},
                          {nombreSistema(NuevaActSobreInc), u"Nueva act. sobre nueva inc."_s},
                          {u"-"_s + nombreSistema(SepSolucionado), {}},
                          {nombreSistema(Solucionado), u"Marcar como solucionadas"_s}});
    NuevoPanel(nombreSistema(PanelActuaciones), nombreSistema(BarraActuaciones),
               {{nombreSistema(NuevaAct), u"Nuevo"_s},
                {nombreSistema(EditarAct), u"Ver detalle"_s},
                {u"-"_s + nombreSistema(SepLeida), {}},
                {nombreSistema(Leida), u"Marcar como leída"_s}});
}

// Defined here, where IncidenciasRecogida is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
PaginaIncidencias::~PaginaIncidencias() = default;

QList<std::pair<QString, QString>> PaginaIncidencias::TiposActuacion()
{
    return {{u"INT"_s, u"Interno"_s}, {u"AGE"_s, u"Agencia"_s}, {u"CLI"_s, u"Cliente"_s}, {u"REP"_s, u"Repartidor"_s}, {u"RUT"_s, u"Ruta"_s}};
}

void PaginaIncidencias::Crea(ComandosFormulario& comandos)
{
    // The cast is unchecked and relies on NuevoPanel giving its panels a box layout. Index 0 puts
    // the caption above whatever the panel already holds.
    auto* incidencias = static_cast<QBoxLayout*>(m_panel->layout());
    incidencias->insertWidget(0, CajaTitulo(m_panel, nombreSistema(Titulo), u"Incidencias"_s, 20));
    m_rejilla = RejillaFuente(m_panel, nombreSistema(Rejilla), FuenteRecogida::Incidencias,
                              u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_COD_TIPO_INC:Tipo;LV_DES_TIPO_INC:Descripción;"
                              u"B_RESUELTA:Resuelta;T_OBS:Observaciones;CV_COD_ALTA:Alta"_s,
                              false);
    incidencias->addWidget(m_rejilla, 1);
    // Several incidents can be selected at once; the commands reach this same view through the
    // vista callback.
    if (auto* v = m_rejilla->activeTableView())
        v->setMultiSelect(true);
    RecogidaMostrada& r = recogida();
    // Tabla can give null, hence the test. The lambda keeps r by reference and is copied into the
    // callbacks below, so the shown pickup must outlive m_comandos.
    const auto cierra = [&r](FuenteRecogida f) {
        if (dataset::MemTable* t = r.Tabla(f))
            t->close();
    };
    // The incident commands know the page only through these callbacks. They look up focus, loader
    // and view when called, so they see the current ones and not those of the create step. A
    // changed state closes its table before the refresh button of the states is pressed.
    m_comandos = std::make_unique<IncidenciasRecogida>(IncidenciasRecogida::Contexto{
        .formulario = m_contexto.ventana,
        .recogida = r,
        .foco = [this] { return m_contexto.focoComandos.data(); },
        .cargaIncidencias = [this] { m_contexto.cargador->Carga(this); },
        .filtraActuaciones = [this] { filtraActuaciones(); },
        .cierraCargosEstados = [cierra] {
            cierra(FuenteRecogida::Cargos);
            cierra(FuenteRecogida::Estados);
        },
        .estadoCambiado = [this, cierra] {
            cierra(FuenteRecogida::Estados);
            m_contexto.comandos->pulsa(nombreSistema(PaginaEstados::Refrescar));
        },
        .fechaCambiada = [this] { m_contexto.comandos->pulsa(nombreSistema(CabeceraRecogida::RefrescaTodo)); },
        .refrescaTodo = [this] { m_contexto.comandos->pulsa(nombreSistema(CabeceraRecogida::RefrescaTodo)); },
        .cargaPod = [&r] {
            // The parameters go in before open(), which reads with the ones it finds.
            r.AsignaParametros(r.Pod());
            r.Pod().open();
        },
        .vista = [this]() -> const widgets::GridTableView* { return m_rejilla->activeTableView(); },
    });
    // The commands registered below hold this reference for as long as they can be pressed, so
    // m_comandos must not be replaced after this point.
    IncidenciasRecogida& c = *m_comandos;
    const auto registra = [&](const char16_t* boton, std::function<void()> comando) {
        comandos.registra(Boton(nombreSistema(boton)), std::move(comando));
    };
    registra(NuevaInc, [&c] { c.NuevaIncidencia(); });
    registra(EditarInc, [&c] { c.EditaIncidencia(); });
    // Goes straight to the loader and so reads again even when the tables are open, unlike
    // Muestra.
    registra(RefrescarInc, [this] { m_contexto.cargador->Carga(this); });
    registra(HojaFaxInc, [&c] { c.ImprimeHojaFax(); });
    registra(ImprimirInc, [&c] { c.Imprime(); });
    registra(MapaInc, [&c] { c.Mapa(); });
    registra(Resolver, [&c] { c.Resuelve(); });
    // Run through the command guard: hidden (a branch other than the central one) it does nothing.
    registra(Solucionado, [&c] { c.MarcaSolucionadas(); });
    // "Nuevo" and "Ver Detalle" open the same dialog, so both are announced with the same window.
    comandos.abreVentana(nombreSistema(NuevaInc), IncidenciasRecogida::DialogoIncidencia());
    comandos.abreVentana(nombreSistema(EditarInc), IncidenciasRecogida::DialogoIncidencia());
    // Found by the name the constructor gave it and used at once, so the two must keep the same
    // constant.
    auto* panel = findChild<QWidget*>(nombreSistema(PanelActuaciones));
    auto* actuaciones = static_cast<QBoxLayout*>(panel->layout());
    actuaciones->insertWidget(0, CajaTitulo(panel, nombreSistema(TituloActuaciones), u"Actuaciones"_s, 18));
    widgets::Grid* rejillaActuaciones = RejillaFuente(panel, nombreSistema(RejillaActuaciones), FuenteRecogida::IncActuaciones,
                                                      u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_COD_TIPO_ACTU:Tipo Actuación;"
                                                      u"V_DES_TIPO_ACTU:Descripción;V_TIPO:Tipo;B_LEIDA:Leída;LV_NOM_AGE:Agencia;"
                                                      u"T_OBS:Observaciones"_s,
                                                      false);
    actuaciones->addWidget(rejillaActuaciones, 1);
    // The field keeps its code and the cell shows the text: a row with "AGE" in V_TIPO reads
    // "Agencia". A grid without that column is left as it is.
    if (widgets::GridColumn* tipo = rejillaActuaciones->activeTableView()->columnByField(u"V_TIPO"_s)) {
        QList<widgets::GridColumn::ImageItem> textos;
        for (const auto& [codigo, texto] : TiposActuacion())
            textos.append({codigo, texto, -1});
        tipo->setKind(widgets::GridColumn::Kind::ImageCombo);
        tipo->setImageItems(textos);
    }
    // m_trasActuacion is tested when the callback runs, not here, so the form may assign it after
    // Crea or not at all. The last callback presses the incidents' own refresh button, which
    // reloads both tables of the page.
    m_actuaciones = new ActuacionesRecogida({m_contexto, [this](const QString& b) { return Boton(b); },
                                             [this] { if (m_trasActuacion) m_trasActuacion(); },
                                             [this] { m_contexto.comandos->pulsa(nombreSistema(RefrescarInc)); }},
                                            {nombreSistema(NuevaAct), nombreSistema(EditarAct), nombreSistema(Leida),
                                             nombreSistema(NuevaActSobreInc)},
                                            this);
    m_actuaciones->Registra(comandos, rejillaActuaciones->activeTableView());
    // The buttons on the focused incident and action follow their rows, a read mark or a
    // resolution written back included.
    for (MemTable* t : {&mantenimientos().tbRecIncidencias, &mantenimientos().tbRecIncidenciasTralvo,
                        &mantenimientos().tbRecIncActuaciones, &mantenimientos().tbRecIncActuacionesTralvo})
        SigueTabla(this, *t, [this] { habilitaPorFilas(); });
    // The incidents and their actions share the page's height.
    auto* pagina = static_cast<QBoxLayout*>(layout());
    pagina->setStretchFactor(m_panel, 1);
    pagina->setStretchFactor(panel, 1);
    // The second member of each pair names the table a source hangs on: the incidents have none,
    // the actions hang on the incidents.
    RegistraCargador({{FuenteRecogida::Incidencias, std::nullopt}, {FuenteRecogida::IncActuaciones, FuenteRecogida::Incidencias}});
}

// The load comes first because the button rules look at the rows of the tables.
void PaginaIncidencias::Muestra()
{
    CargaSiCerrada();
    HabilitaBotones();
}

// A right the profile does not answer counts as refused, for the tab as well as for the actions.
void PaginaIncidencias::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
    // This has to come before the right on the actions is applied: "Nuevo" and "Ver detalle" of
    // the actions are among these eight, and in the opposite order they would end hidden even with
    // the right.
    for (const char16_t* b : {NuevaInc, EditarInc, SepResolver, Resolver, NuevaAct, EditarAct, Leida, SepLeida})
        setVisibleBoton(nombreSistema(b), false);
    const bool actuaciones = opcion(nombreSistema(PerfilActuaciones)).value_or(false);
    setVisibleBoton(nombreSistema(NuevaAct), actuaciones);
    setVisibleBoton(nombreSistema(EditarAct), actuaciones);
    // Without the right the whole toolbar goes, not just its buttons.
    if (auto* barra = findChild<QToolBar*>(nombreSistema(BarraActuaciones)))
        barra->setVisible(actuaciones);
}

// An administrator still needs the writing right; what the role replaces is the origin branch. The
// callers add the test that a pickup is loaded.
bool PaginaIncidencias::nuevaInc() const
{
    const RecogidaMostrada& r = recogida();
    return r.PermisoEscritura() && (Administrador() || r.Propia(u"V_COD_AGE_ORI"_s));
}

// The charge branch and the origin branch both qualify here, while a new incident asks for the
// origin branch. Once the focused incident has B_RESUELTA set the answer is false for everyone,
// administrators included.
bool PaginaIncidencias::nuevaAct() const
{
    const RecogidaMostrada& r = recogida();
    const MemTable* incidencias = r.Tabla(FuenteRecogida::Incidencias);
    return r.PermisoEscritura() && conFila(incidencias)
           && (Administrador() || r.Propia(u"V_COD_AGE_CARGO"_s) || r.Propia(u"V_COD_AGE_ORI"_s))
           && !incidencias->value(u"B_RESUELTA"_s).toBool();
}

void PaginaIncidencias::HabilitaBotones()
{
    const RecogidaMostrada& r = recogida();
    const bool fila = r.Cargado();
    const bool w = r.PermisoEscritura();
    // Set before habilitaOtros, which ends in habilitaPorFilas and reads it. The administrator
    // role does not count in this term.
    m_resolverRama = fila && w && r.Propia(u"V_COD_AGE_CARGO"_s);
    // Needs no focused incident, because the command makes a new one to act on.
    decide(NuevaActSobreInc, fila && w && (Administrador() || r.Propia(u"V_COD_AGE_CARGO"_s)));
    HabilitaNuevos();
    habilitaOtros();
}

// The actions are filtered before the row rules run, since the filter can change which action is
// focused, and with it the buttons for its detail and its read mark.
void PaginaIncidencias::habilitaOtros()
{
    const bool fila = recogida().Cargado();
    for (const char16_t* b : {RefrescarInc, HojaFaxInc, Solucionado})
        decide(b, fila);
    filtraActuaciones();
    habilitaPorFilas();
}

// Runs after moves and table changes as well as after the full rules, so it must stay free of side
// effects on the rows. It takes m_resolverRama as last set: moving to another incident changes the
// row's part of the rule, not the branch's.
void PaginaIncidencias::habilitaPorFilas()
{
    const RecogidaMostrada& r = recogida();
    const bool fila = r.Cargado();
    const MemTable* inc = r.Tabla(FuenteRecogida::Incidencias);
    decide(EditarInc, fila && conFila(inc));
    decide(ImprimirInc, fila && conFila(inc));
    // With the branch term true, an open incident enables the button; focusing a resolved one, or
    // emptying the table, turns it off, and going back to an open one turns it on again.
    decide(Resolver, m_resolverRama && conFila(inc) && !inc->value(u"B_RESUELTA"_s).toBool());
    decide(NuevaAct, fila && nuevaAct());
    decide(EditarAct, fila && conFila(r.Tabla(FuenteRecogida::IncActuaciones)));
    decide(Leida, fila && leida());
    HabilitaMapaIncidencia();
}

void PaginaIncidencias::filtraActuaciones()
{
    // Null until Crea has made it; before that there is nothing to filter.
    if (m_actuaciones)
        m_actuaciones->FiltraActuacionesIncidencia();
}

void PaginaIncidencias::HabilitaMapaIncidencia()
{
    const MemTable* inc = recogida().Tabla(FuenteRecogida::Incidencias);
    // The lambda uses inc without a test, so it may only be called after conFila(inc), as the &&
    // below does. An empty text and "0" both mean no position: latitude "40.4" with longitude "0"
    // leaves the map button off.
    const auto posicion = [inc](const QString& campo) {
        const QString v = inc->value(campo).toString();
        return !v.isEmpty() && v != u"0";
    };
    decide(MapaInc, conFila(inc) && posicion(u"V_LATITUD"_s) && posicion(u"V_LONGITUD"_s));
}

// Touches these two buttons alone and leaves m_resolverRama and the filter as they were.
void PaginaIncidencias::HabilitaNuevos()
{
    const bool fila = recogida().Cargado();
    decide(NuevaInc, fila && nuevaInc());
    decide(NuevaAct, fila && nuevaAct());
}

// Puts the origin branch where HabilitaBotones puts the charge branch. The last of the two to run
// wins, so this one has to come after HabilitaBotones if its term is to hold.
void PaginaIncidencias::HabilitaResolverCargada()
{
    const RecogidaMostrada& r = recogida();
    m_resolverRama = r.Cargado() && r.PermisoEscritura() && r.Propia(u"V_COD_AGE_ORI"_s);
    habilitaPorFilas();
}

// Only a branch login can mark, and only an action whose V_COD_AGE is the session's own agency;
// administrators get no exception. An action already read answers false, so the button goes off
// once the mark is written.
bool PaginaIncidencias::leida() const
{
    const RecogidaMostrada& r = recogida();
    const MemTable* actuaciones = r.Tabla(FuenteRecogida::IncActuaciones);
    return conFila(actuaciones) && r.PermisoEscritura() && SesionActiva.TipoLogin == LoginKind::Branch
           && actuaciones->value(u"V_COD_AGE"_s).toString() == SesionActiva.CodAgencia && !actuaciones->value(u"B_LEIDA"_s).toBool();
}

void PaginaIncidencias::HabilitaLeidaActuacion()
{
    decide(Leida, leida());
}

// Visibility is kept apart from enabling: habilitaOtros goes on deciding the button by the loaded
// pickup even while it is hidden.
void PaginaIncidencias::MuestraSolucionado(bool visible)
{
    setVisibleBoton(nombreSistema(Solucionado), visible);
    setVisibleBoton(nombreSistema(SepSolucionado), visible);
}

// The widget already has its new size when Qt delivers the event, so Ajusta can read height()
// directly.
void PaginaIncidencias::resizeEvent(QResizeEvent* event)
{
    PaginaFormularioRecogida::resizeEvent(event);
    Ajusta();
}

void PaginaIncidencias::Ajusta()
{
    // Integer division: a tab 401 high gives the incidents 200, and the actions take what the
    // layout has left. The fixed height prevails over the stretch factors set in Crea.
    if (m_panel)
        m_panel->setFixedHeight(height() / 2);
}

// A move among the incidents changes which actions are shown, so the filter goes before the rules.
// A move among the actions leaves the filter alone and needs the rules only.
QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaIncidencias::GanchosDesplazar()
{
    return {{recogida().Tabla(FuenteRecogida::Incidencias),
             [this] {
                 filtraActuaciones();
                 habilitaPorFilas();
             }},
            {recogida().Tabla(FuenteRecogida::IncActuaciones), [this] { habilitaPorFilas(); }}};
}

} // namespace recogidas
