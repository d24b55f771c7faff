/*
 * Builds the window of the two request lists and drives it: filter pages fill one filter, the
 * filter becomes two query texts, one fetch fills both tables, and the row commands act on the
 * list whose tab is selected. The selected tab is the only record of which list is shown.
 * HabilitaBotones recomputes the buttons after whatever changes the tab, the row, the permissions
 * or the data. Construction order matters: the bar comes first, then the lists that borrow its
 * actions, then the command registrations, and FormCreate later loads the filter pages by their
 * object names.
 */
#include "reports/requests/TfInfSolicitudesAC.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "data/DataModuleHandlers.h"
#include "data/FiltrosVisibilidad.h"
#include "data/ServiciosCanalPrincipal.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/ReportOtherBar.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "reports/requests/MarcadoSolicitudesAC.h"
#include "reports/requests/PaginasFiltroSolicitudesAC.h"
#include "reports/requests/apply/ComandoAplicarSolicitudesAC.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTabWidget>

#include <array>

using namespace Qt::Literals::StringLiterals;
using namespace solicitudes;

namespace {

// These names are both the keys the bar's actions are created with and the keys they are looked up
// by later, so a name is changed here and nowhere else.
constexpr auto kVerServicio = u"bbtnVerServicio";
constexpr auto kVerSolicitud = u"bbtnVerSolicitud";
constexpr auto kMarcarLeida = u"bbtnMarcarLeida";
constexpr auto kMarcarRealizada = u"bbtnMarcarRealizada";
constexpr auto kDesmarcarRealizada = u"bbtnDesmarcarRealizada";
constexpr auto kAplicar = u"bbtnAplicar";
constexpr auto kMarcarTodasModif = u"bbtnMarcarTodasModif";
constexpr auto kMarcarTodasAnul = u"bbtnMarcarTodasAnul";

const QString kSiguiente = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
// The two filters differ only in the flag column, B_ACTIVA for the incident and action types and
// B_ACTIVO for the states, so they cannot be merged into one.
const QString kFiltroTipos = u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;
const QString kFiltroEstados = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E')"_s;

// The names are kept as plain char16_t constants so that constant tables can hold them; a QString
// is made at each use.
QString s(const char16_t* texto)
{
    return QString::fromUtf16(texto);
}

// Both lists stop repainting and their tables' controls are disabled for a scope, whatever leaves it.
class RejillasSuspendidas {
public:
    // The member initialisers freeze both tables before the body suspends the views.
    RejillasSuspendidas(PaginaListaSolicitudesAC& m, PaginaListaSolicitudesAC& a)
        : m_vistas{&m.Vista(), &a.Vista()}, m_modificaciones(m.Tabla()), m_anulaciones(a.Tabla())
    {
        for (widgets::GridTableView* v : m_vistas)
            v->beginUpdate();
    }
    // The body resumes the views first; the tables' controls are released afterwards, when the
    // members are destroyed.
    ~RejillasSuspendidas()
    {
        for (widgets::GridTableView* v : m_vistas)
            v->endUpdate();
    }
    // A copy would call endUpdate a second time for a single beginUpdate.
    RejillasSuspendidas(const RejillasSuspendidas&) = delete;
    RejillasSuspendidas& operator=(const RejillasSuspendidas&) = delete;

private:
    std::array<widgets::GridTableView*, 2> m_vistas;
    dataset::FrozenControls m_modificaciones;
    dataset::FrozenControls m_anulaciones;
};

} // namespace

TfInfSolicitudesAC::TfInfSolicitudesAC(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfSolicitudesAC"_s);
    setWindowTitle(u"Informe de solicitudes a atención al cliente"_s);
    pnFiltro()->setFixedHeight(149);

    m_comandos = new ComandosFormulario(this);
    m_otros = CreaBarraOtros(*this, *pnRejillas()->parentWidget(), u"barOtrosBotones"_s,
                             {{s(kVerServicio), u"Ver servicio"_s},
                              {s(kVerSolicitud), u"Ver solicitud"_s},
                              {s(kMarcarLeida), u"Marcar como leída"_s},
                              {s(kMarcarRealizada), u"Marcar como finalizada"_s},
                              {s(kDesmarcarRealizada), u"Desmarcar como finalizada"_s},
                              {s(kAplicar), u"Aplicar"_s},
                              {s(kMarcarTodasModif), u"Marcar todos"_s},
                              {s(kMarcarTodasAnul), u"Marcar todos"_s}});
    creaListas();
    creaFiltros();

    m_comandos->registra(m_otros->action(s(kVerServicio)), [this] { bbtnVerServicioClick(); });
    m_comandos->registra(m_otros->action(s(kVerSolicitud)), [this] { bbtnVerSolicitudClick(); });
    m_comandos->registra(m_otros->action(s(kMarcarLeida)), [this] { bbtnMarcarLeidaClick(); });
    // Finishing and undoing share one handler; the flag tells them apart.
    m_comandos->registra(m_otros->action(s(kMarcarRealizada)), [this] { bbtnMarcarRealizadaClick(true); });
    m_comandos->registra(m_otros->action(s(kDesmarcarRealizada)), [this] { bbtnMarcarRealizadaClick(false); });
    m_comandos->registra(m_otros->action(s(kMarcarTodasModif)), [this] { bbtnMarcarTodasModifClick(); });
    m_comandos->registra(m_otros->action(s(kMarcarTodasAnul)), [this] { bbtnMarcarTodasAnulClick(); });
    solicitudes::ConectaAplicarSolicitudesAC(*this);
    // The call made from creaListas found no commands registered and left the four rule buttons
    // disabled, so they are evaluated again now.
    HabilitaBotones();
}

TfInfSolicitudesAC::~TfInfSolicitudesAC() = default;

// The tab control serves only as a selector: its sheets are empty strips, and the two grids sit
// below it in pnRejillas, where MuestraLista shows one and hides the other. The panel's layout has
// to be a QVBoxLayout for the cast to hold.
void TfInfSolicitudesAC::creaListas()
{
    auto* rejillas = static_cast<QVBoxLayout*>(pnRejillas()->layout());
    m_pcSolicitudesAC = new QTabWidget(pnRejillas());
    m_pcSolicitudesAC->setObjectName(u"pcSolicitudesAC"_s);
    for (const auto& [nombre, titulo] : {std::pair{u"tsEnvModificaciones"_s, u"&Modificaciones"_s},
                                         std::pair{u"tsEnvAnulaciones"_s, u"&Anulaciones"_s}}) {
        auto* hoja = new QWidget(m_pcSolicitudesAC);
        hoja->setObjectName(nombre);
        hoja->setFixedHeight(25);
        m_pcSolicitudesAC->addTab(hoja, titulo);
    }
    // The control is as high as its tab bar plus the 25 pixels of a sheet: a bar of 24 gives 49,
    // and the rest of the panel is left to the grid.
    m_pcSolicitudesAC->setFixedHeight(m_pcSolicitudesAC->tabBar()->sizeHint().height() + 25);
    rejillas->insertWidget(0, m_pcSolicitudesAC);

    m_grInfEnvAnulaciones = new widgets::Grid(pnRejillas());
    m_grInfEnvAnulaciones->setObjectName(u"grInfEnvAnulaciones"_s);
    m_grdInfEnvAnulaciones = new widgets::GridTableView;
    m_grdInfEnvAnulaciones->setObjectName(u"grdInfEnvAnulaciones"_s);
    m_grInfEnvAnulaciones->addLevel(m_grdInfEnvAnulaciones, u"grlInfEnvAnulaciones"_s);
    rejillas->addWidget(m_grInfEnvAnulaciones, 1);

    // The change requests reuse the grid inherited from the base form; only the cancellations need
    // the grid created above. The pages hold references to the views, tables and actions, so these
    // must outlive them.
    m_modificaciones = std::make_unique<solicitudes::PaginaEnvModificaciones>(*grdInfBase(), fcdmConsultas->tbInfEnvModificaciones,
                                                                              *m_otros->action(s(kMarcarTodasModif)));
    m_anulaciones = std::make_unique<solicitudes::PaginaEnvAnulaciones>(*m_grdInfEnvAnulaciones, fcdmConsultas->tbInfEnvAnulaciones,
                                                                        *m_otros->action(s(kMarcarTodasAnul)));
    for (PaginaListaSolicitudesAC* lista : {static_cast<PaginaListaSolicitudesAC*>(m_modificaciones.get()),
                                            static_cast<PaginaListaSolicitudesAC*>(m_anulaciones.get())}) {
        // A double click opens the request, except on the marking column, where clicks already
        // mark the row. With no focused column the request is opened too.
        lista->Vista().setCellDoubleClickHandler([this, lista] {
            const widgets::GridColumn* columna = lista->Vista().focusedColumn();
            if (!columna || columna->fieldName() != u"CB_MARCAR")
                EjecutaComando([this] { bbtnVerSolicitudClick(); });
        });
        // The rules read the state and charge agency of the current row, so moving to another row
        // can change which buttons apply.
        connect(&lista->Vista(), &widgets::GridTableView::focusedRowChanged, this, [this] { HabilitaBotones(); });
    }
    // Connected only after the tabs were added, since adding the first tab to a QTabWidget already
    // emits currentChanged, at a time when neither list page existed.
    connect(m_pcSolicitudesAC, &QTabWidget::currentChanged, this,
            [this](int indice) { MuestraLista(indice == 0 ? TipoSolicitudAC::Modificacion : TipoSolicitudAC::Anulacion); });
    // Index 0 is already current and will emit nothing, so the first display has to be asked for.
    MuestraLista(TipoSolicitudAC::Modificacion);
}

// Creates the filter pages and appends each one to m_paginas, the list that Filtro, PaginaLista
// and CargaAyudasTeclado walk. A page left out of it would be visible but would not take part in
// the filter.
void TfInfSolicitudesAC::creaFiltros()
{
    auto* fila = new QHBoxLayout(pnFiltro());
    fila->setContentsMargins(0, 0, 0, 0);
    m_fechas = new PaginaFechasSolicitudes(pnFiltro());
    fila->addWidget(m_fechas);
    m_paginas.append(m_fechas);
    m_pcFiltros = new QTabWidget(pnFiltro());
    m_pcFiltros->setObjectName(u"pcFiltros"_s);
    fila->addWidget(m_pcFiltros, 1);

    using C = PaginaListaSolicitudes::Casilla;
    using F = FiltroInfSolicitudesAC;
    // Adds one check-list tab. The pointer to member ties the page to the field of the filter that
    // its checked codes belong to, so a new list needs a field there and one call here.
    const auto lista = [this](const NombresListaConTodos& nombres, CodigosMarcados F::* campo, const QList<C>& casillas = {}) {
        auto* p = new PaginaListaSolicitudes(nombres, campo, casillas, m_pcFiltros);
        m_pcFiltros->addTab(p, nombres.caption);
        m_paginas.append(p);
    };
    // The first text of each set is the name FormCreate passes to PaginaLista; it uses the
    // returned page directly, so the two spellings must stay equal.
    lista({u"tsCargo"_s, u"&Cargo"_s, u"chlbAgenciaCargo"_s, u"chbAgenciaCargo"_s, u"Todas"_s}, &F::AgenciasCargo);
    lista({u"tsOrigen"_s, u"&Origen"_s, u"chlbAgenciaOrigen"_s, u"chbAgenciaOrigen"_s, u"Todas"_s}, &F::AgenciasOrigen);
    lista({u"tsDestino"_s, u"&Destino"_s, u"chlbAgenciaDestino"_s, u"chbAgenciaDestino"_s, u"Todas"_s}, &F::AgenciasDestino);
    lista({u"tsTiposServ"_s, u"Tipos &servicios"_s, u"chlbTipoServ"_s, u"chbTipoServ"_s, u"Todos"_s}, &F::TiposServ);
    lista({u"tsUltimoEstado"_s, u"&Último estado"_s, u"chlbUltimoEstado"_s, u"chbUltimoEstado"_s, u"Todos"_s}, &F::UltimosEstados);
    const QString estadoInc = u" Estado de las incidencias "_s;
    const QString tipoInc = u" Tipo de incidencias "_s;
    // Here the page also carries single check boxes, each tied to its own flag of the filter.
    lista({u"tsIncidencias"_s, u"&Incidencias"_s, u"chlbIncidencias"_s, u"chbIncidencias"_s, u"Todas"_s}, &F::Incidencias,
          {C{estadoInc, u"chbResueltas"_s, u"Resueltas"_s, &F::Resueltas}, C{estadoInc, u"chbSinResolver"_s, u"Sin resolver"_s, &F::SinResolver},
           C{tipoInc, u"chbServiciosPropios"_s, u"Servicios propios"_s, &F::ServiciosPropios},
           C{tipoInc, u"chbServiciosRecibidos"_s, u"Servicios recibidos"_s, &F::ServiciosRecibidos}});
    const QString estadoActu = u" Estado de las actuaciones "_s;
    const QString tipoActu = u" Tipo de actuaciones "_s;
    lista({u"tsActuaciones"_s, u"&Actuaciones"_s, u"chlbActuaciones"_s, u"chbActuaciones"_s, u"Todas"_s}, &F::Actuaciones,
          {C{estadoActu, u"chbLeidas"_s, u"Leídas"_s, &F::Leidas}, C{estadoActu, u"chbNoLeidas"_s, u"No leídas"_s, &F::NoLeidas},
           C{estadoActu, u"chbSolucionadas"_s, u"Solucionadas"_s, &F::Solucionadas},
           C{estadoActu, u"chbNoSolucionadas"_s, u"No solucionadas"_s, &F::NoSolucionadas},
           C{tipoActu, u"chbActuPropias"_s, u"Actuaciones propias"_s, &F::ActuPropias},
           C{tipoActu, u"chbActuRecibidas"_s, u"Actuaciones recibidas"_s, &F::ActuRecibidas}});
    lista({u"tsUsuariosGestores"_s, u"Usuarios &gestores"_s, u"chlbUsuarioGestor"_s, u"chbUsuarioGestor"_s, u"Todos"_s}, &F::UsuariosGestores);
    // These last two pages are kept in members as well, because other methods reach their controls
    // directly and PaginaLista does not return them.
    m_otras = new PaginaOtrosSolicitudes(m_pcFiltros);
    m_pcFiltros->addTab(m_otras, m_otras->Caption());
    m_paginas.append(m_otras);
    m_campos = new PaginaCamposSolicitados(m_pcFiltros);
    m_pcFiltros->addTab(m_campos, m_campos->Caption());
    m_paginas.append(m_campos);
}

// Gives null for an unknown name and also for a page that is no check list, such as the dates
// page, through the qobject_cast.
PaginaListaSolicitudes* TfInfSolicitudesAC::PaginaLista(const QString& nombre) const
{
    for (PaginaFiltroSolicitudes* p : m_paginas)
        if (p->objectName() == nombre)
            return qobject_cast<PaginaListaSolicitudes*>(p);
    return nullptr;
}

// Loads the check lists from the query module's tables. The agencies are read once for "tsCargo"
// and copied to origin and destination, so "tsCargo" must be loaded before the two copies.
void TfInfSolicitudesAC::FormCreate()
{
    TfInfBase::FormCreate();
    PaginaListaSolicitudes& cargo = *PaginaLista(u"tsCargo"_s);
    cargo.Carga(fcdmConsultas->tbConsAgencias, u"V_NOM"_s);
    PaginaLista(u"tsOrigen"_s)->CopiaDe(cargo);
    PaginaLista(u"tsDestino"_s)->CopiaDe(cargo);
    PaginaLista(u"tsTiposServ"_s)->Carga(fcdmConsultas->tbConsTipoServ, u"V_DES"_s, QString(), false);
    PaginaLista(u"tsUltimoEstado"_s)->Carga(fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, kFiltroEstados);
    PaginaLista(u"tsIncidencias"_s)->Carga(fcdmConsultas->tbConsTipoInc, u"V_DES"_s, kFiltroTipos);
    PaginaLista(u"tsActuaciones"_s)->Carga(fcdmConsultas->tbConsTipoActu, u"V_DES"_s, kFiltroTipos);
    // The managing users offered are those of the central agency.
    if (!fcdmConsultas->tbConsVarGen.isActive())
        fcdmConsultas->tbConsVarGen.open();
    // The variables table has to be open by now. An unassigned or null value is turned into an
    // empty code before the user filter is built from it.
    const core::Variant central = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"CodAgeCentral"_s);
    const QString codCentral = central.isUnassigned() || central.isNull() ? QString() : central.toString();
    // The code goes into the filter expression through quoted, so that it stands there as a text
    // literal.
    PaginaLista(u"tsUsuariosGestores"_s)->Carga(fcdmConsultas->tbConsUsuarios, u"V_NOM"_s, u"V_COD_AGE = "_s + querytext::quoted(codCentral), false);
    m_campos->CargaCamposSolicitados(fcdmConsultas->tbConsCamposEnvModificacion);
    if (QAction* imprimir = barmngInfBase()->action(u"bbtnImprimir"_s))
        imprimir->setVisible(false);
}

// Dereferences the pages, so it can be used only once creaListas has made both.
PaginaListaSolicitudesAC& TfInfSolicitudesAC::Lista(TipoSolicitudAC tipo) const
{
    if (tipo == TipoSolicitudAC::Modificacion)
        return *m_modificaciones;
    return *m_anulaciones;
}

PaginaListaSolicitudesAC& TfInfSolicitudesAC::ListaMostrada() const
{
    return Lista(m_pcSolicitudesAC->currentIndex() == 0 ? TipoSolicitudAC::Modificacion : TipoSolicitudAC::Anulacion);
}

// Can be called from code or by the tab's own signal. When the index differs, setCurrentIndex
// emits currentChanged and this method runs again inside itself; that inner call finds the index
// equal and goes no deeper. Asking for Anulacion at index 0 thus sets the grids twice, with the
// same result.
void TfInfSolicitudesAC::MuestraLista(TipoSolicitudAC tipo)
{
    const int indice = tipo == TipoSolicitudAC::Modificacion ? 0 : 1;
    if (m_pcSolicitudesAC->currentIndex() != indice)
        m_pcSolicitudesAC->setCurrentIndex(indice);
    grInfBase()->setVisible(indice == 0);
    m_grInfEnvAnulaciones->setVisible(indice == 1);
    HabilitaBotones();
}

// Built anew on each call, so a change of the session or of the window's permission counts from
// the next HabilitaBotones.
PermisosSesionSolicitudes TfInfSolicitudesAC::Permisos() const
{
    return {m_permisoEscritura, SesionActiva.GestSolicitudAC, SesionActiva.CodAgencia};
}

// Copies the two columns the rule needs from the table's current record. A closed or empty list
// gives nullopt, for which PermiteComando refuses every command.
std::optional<FilaSolicitudAC> TfInfSolicitudesAC::FilaActual() const
{
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    if (!lista.ConFilas())
        return std::nullopt;
    const dataset::MemTable& t = lista.Tabla();
    return FilaSolicitudAC{t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_ESTADO"_s).toString()};
}

// Recomputes all state-dependent buttons from scratch, so it can be called at any time and as
// often as needed. The view commands are not touched here; they test for rows themselves when
// clicked.
void TfInfSolicitudesAC::HabilitaBotones()
{
    // FilaActual and ListaMostrada dereference the pages, so nothing can be evaluated until both
    // exist.
    if (!m_modificaciones || !m_anulaciones)
        return;
    const PermisosSesionSolicitudes permisos = Permisos();
    const std::optional<FilaSolicitudAC> fila = FilaActual();
    const std::pair<const char16_t*, ComandoSolicitudAC> reglas[] = {{kMarcarLeida, ComandoSolicitudAC::MarcarLeida},
                                                                     {kMarcarRealizada, ComandoSolicitudAC::MarcarRealizada},
                                                                     {kDesmarcarRealizada, ComandoSolicitudAC::DesmarcarRealizada},
                                                                     {kAplicar, ComandoSolicitudAC::Aplicar}};
    for (const auto& [nombre, comando] : reglas) {
        // A button needs a registered command as well as the rule's consent, which is what keeps
        // "Aplicar" disabled until ConectaAplicar has run.
        const bool conectado = m_comandos->existe(s(nombre));
        m_otros->action(s(nombre))->setEnabled(conectado && PermiteComando(comando, permisos, fila));
    }
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    m_otros->action(s(kMarcarTodasModif))->setVisible(lista.ConFilas() && lista.Tipo() == TipoSolicitudAC::Modificacion);
    m_otros->action(s(kMarcarTodasAnul))->setVisible(lista.ConFilas() && lista.Tipo() == TipoSolicitudAC::Anulacion);
}

// Registering the command makes existe true for "Aplicar"; the buttons are evaluated again so that
// this takes effect without waiting for a row change.
void TfInfSolicitudesAC::ConectaAplicar(std::function<void()> comando)
{
    m_comandos->registra(m_otros->action(s(kAplicar)), std::move(comando));
    m_aplicarConectado = true;
    HabilitaBotones();
}

// The tables belong to fcdmConsultas and not to this form, so rows may still be in them; they are
// closed for the window to start empty. Only empty dates get today's date, which keeps a range the
// user had already chosen.
void TfInfSolicitudesAC::FormShow()
{
    TfInfBase::FormShow();
    CierraTablas();
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        if (!fecha->date())
            fecha->setDate(hoy);
    HabilitaBotones();
}

// Starts from a default filter and lets each page write its own part.
FiltroInfSolicitudesAC TfInfSolicitudesAC::Filtro() const
{
    FiltroInfSolicitudesAC f;
    for (const PaginaFiltroSolicitudes* p : m_paginas)
        p->Lee(f);
    return f;
}

// Validates first and touches the lists only afterwards: with neither kind chosen, or with an
// invalid filter, the rows and m_consultas of the last fetch stay as they were.
void TfInfSolicitudesAC::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    const FiltroInfSolicitudesAC f = Filtro();
    if (!f.Modificaciones && !f.Anulaciones)
        return;
    ConsultasSolicitudesAC consultas =
        ConsultaInfSolicitudesAC(f, {SesionActiva.CodAgencia, SesionActiva.TipoUsuario, FiltroVisibilidadEnvios(u"E"_s)});
    if (!consultas.Valida()) {
        // Picks the empty date to send the focus to, the start date first: with both empty it is
        // cdeDesde, with only the end missing cdeHasta. With both filled there is none, and the
        // messages keep the focus they came with.
        widgets::DateEdit* vacia = !f.Desde ? m_fechas->cdeDesde : !f.Hasta ? m_fechas->cdeHasta : nullptr;
        for (FilterMessage& m : consultas.Mensajes)
            if (vacia && m.caption == QString(rsgInformacion))
                m.focus = vacia->focusTarget();
        // The messages are gathered again in a fragment, with the focus set above, because that is
        // what shows them.
        QueryFragment mensajes;
        for (const FilterMessage& m : consultas.Mensajes)
            mensajes.fail(m.text, m.caption, m.focus);
        mensajes.showMessages();
        return;
    }
    // The text of a kind not asked for is emptied, so Consultas() tells only what was really
    // fetched.
    if (!f.Modificaciones)
        consultas.Modificaciones.clear();
    if (!f.Anulaciones)
        consultas.Anulaciones.clear();
    m_consultas = consultas;
    // Both tables are closed even if one kind is fetched; otherwise the other list would go on
    // showing rows of an earlier filter.
    CierraTablas();
    TraeSolicitudes();
    // The marks belong to the previous rows, so the marking starts over once the new ones are in.
    m_modificaciones->Marcado().Reinicia();
    m_anulaciones->Marcado().Reinicia();
    HabilitaBotones();
}

// Puts the chosen lists into one request, each as a master with no detail. The texts come from
// m_consultas, which must therefore be set before this call.
void TfInfSolicitudesAC::TraeSolicitudes()
{
    QList<TMaestroDetalle> peticion;
    if (m_otras->chbModificaciones->isChecked())
        peticion.append({&m_modificaciones->Tabla(), nullptr, m_consultas.Modificaciones});
    if (m_otras->chbAnulaciones->isChecked())
        peticion.append({&m_anulaciones->Tabla(), nullptr, m_consultas.Anulaciones});
    // Held until the method returns, so both grids resume even if the fetch throws.
    const RejillasSuspendidas suspendidas(*m_modificaciones, *m_anulaciones);
    fClientDataModule->TraeMaestroDetalle(peticion, ServiceKind::ConsultasService);
}

void TfInfSolicitudesAC::FormClose()
{
    TfInfBase::FormClose();
    CierraTablas();
}

// Goes through both kinds and skips a table that is already closed, so it can be called
// repeatedly.
void TfInfSolicitudesAC::CierraTablas()
{
    for (const TipoSolicitudAC tipo : {TipoSolicitudAC::Modificacion, TipoSolicitudAC::Anulacion})
        if (Lista(tipo).Tabla().isActive())
            Lista(tipo).Tabla().close();
}

void TfInfSolicitudesAC::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    // Only the exact right "LE" gives write permission; any other right leaves the request
    // commands disabled. Without a profile the member keeps its value, which starts as false.
    if (TienePerfil())
        m_permisoEscritura = DerechoPerfil() == u"LE";
    HabilitaBotones();
}

// Walks m_paginas, so a new filter page gets its hints without a change here. The second grid and
// the two date fields are set apart, as they are not among the controls the pages list.
void TfInfSolicitudesAC::CargaAyudasTeclado()
{
    TfInfBase::CargaAyudasTeclado();
    setAyudaTeclado(m_grInfEnvAnulaciones, u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s);
    for (const PaginaFiltroSolicitudes* p : m_paginas) {
        for (const QComboBox* c : p->Combos())
            setAyudaTeclado(c, kSiguiente);
        for (const QCheckBox* c : p->Casillas())
            setAyudaTeclado(c, u"[Espacio] Marcar/Desmarcar, "_s + kSiguiente);
        for (const ListaConTodos* l : p->Listas())
            setAyudaTeclado(l->lista, u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s);
    }
    for (const widgets::DateEdit* fecha : {m_fechas->cdeDesde, m_fechas->cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kSiguiente);
}

// The button is not disabled on an empty list, so the rows are checked here before any column is
// read.
void TfInfSolicitudesAC::bbtnVerServicioClick()
{
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    if (!lista.ConFilas())
        return;
    const dataset::MemTable& t = lista.Tabla();
    AbreEnvio(t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_COD_AGE_ORI"_s).toString(), t.value(u"V_ALBARAN"_s).toString(),
              TModoApertura::moaEnvio, u"tsEnvio"_s);
}

// Also reached by a double click on either grid. The shipment key and the request id are copied
// out of the row first, then the kind of the list decides which form opens.
void TfInfSolicitudesAC::bbtnVerSolicitudClick()
{
    const PaginaListaSolicitudesAC& lista = ListaMostrada();
    if (!lista.ConFilas())
        return;
    const dataset::MemTable& t = lista.Tabla();
    const QString cargo = t.value(u"V_COD_AGE_CARGO"_s).toString();
    const QString ori = t.value(u"V_COD_AGE_ORI"_s).toString();
    const QString albaran = t.value(u"V_ALBARAN"_s).toString();
    const int id = t.value(u"I_ID"_s).toInt();
    if (lista.Tipo() == TipoSolicitudAC::Modificacion)
        AbreModificacionEnvio(cargo, ori, albaran, id);
    else
        AbreAnulacionEnvio(cargo, ori, albaran, id);
}

// The buttons follow the rows the command left, also when it fails.
class TfInfSolicitudesAC::BotonesAlFinal {
public:
    explicit BotonesAlFinal(TfInfSolicitudesAC& w) : m_w(w) {}
    ~BotonesAlFinal() { m_w.HabilitaBotones(); }
    BotonesAlFinal(const BotonesAlFinal&) = delete;
    BotonesAlFinal& operator=(const BotonesAlFinal&) = delete;

private:
    TfInfSolicitudesAC& m_w;
};

void TfInfSolicitudesAC::bbtnMarcarLeidaClick()
{
    // It needs a name: an unnamed object would be destroyed on this very line and the buttons
    // would be refreshed before the command.
    const BotonesAlFinal botones(*this);
    MarcaLeidas(ListaMostrada(), ServicioMantenimientosPrincipal());
}

// The same path serves both directions; marca says whether the rows are being finished or
// reopened.
void TfInfSolicitudesAC::bbtnMarcarRealizadaClick(bool marca)
{
    const BotonesAlFinal botones(*this);
    MarcaRealizada(ListaMostrada(), marca, ServicioMantenimientosPrincipal());
}

// Works on its own list and not on the one shown; its action is visible only while the two are the
// same.
void TfInfSolicitudesAC::bbtnMarcarTodasModifClick()
{
    if (m_modificaciones->ConFilas())
        m_modificaciones->Marcado().Marca();
}

void TfInfSolicitudesAC::bbtnMarcarTodasAnulClick()
{
    if (m_anulaciones->ConFilas())
        m_anulaciones->Marcado().Marca();
}
