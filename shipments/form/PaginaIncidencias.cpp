/*
 * Builds and drives the page that lists a shipment's incidents, with their actions and pictures in
 * tabs below. The constructor makes the toolbar and the inner pages; Crea then makes the grid, the
 * commands and the loader entry, and has to run before the page is shown. Rows arrive through the
 * loader, and each move in the incidents table narrows actions and pictures to the focused
 * incident. A button has two independent switches: the profile steps decide whether it is visible,
 * the rule methods whether it is enabled, reading the shipment, the session and the loaded tables.
 */
#include "shipments/form/PaginaIncidencias.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/SigueTabla.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaIncActuaciones.h"
#include "shipments/form/PaginaIncImagenes.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

bool incidenciasConFilas(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

} // namespace

// The incidents table belongs to the model and is held by reference, so the model must outlive the
// page. The inner pages are made here and not in Crea because the profile and rule methods call
// them through plain pointers without a null test.
PaginaIncidencias::PaginaIncidencias(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"&Incidencias"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_incidencias(contexto.modelo.Mantenimientos().tbEnvIncidencias)
{
    // A leading '-' with an empty caption marks a separator. The dash is not part of the name:
    // later calls such as setVisibleBoton use SepResolver and SepSolucionado without it.
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nueva), u"Nuevo"_s},
                                    {nombreSistema(Editar), u"Ver detalle"_s},
                                    {nombreSistema(Refrescar), u"Refrescar"_s},
                                    {nombreSistema(ImprimirHojaFax), u"Imprimir hoja fax"_s},
                                    {nombreSistema(Imprimir), u"Imprimir"_s},
                                    {nombreSistema(EmailCliente), u"Generar email al cliente"_s},
                                    {u'-' + nombreSistema(SepResolver), {}},
                                    {nombreSistema(Resolver), u"Marcar como resuelta"_s},
                                    {nombreSistema(NuevaActSinInci), u"Nueva act. sobre nueva inc."_s},
                                    {nombreSistema(Mapa), u"Ver ubicación de la incidencia"_s},
                                    {u'-' + nombreSistema(SepSolucionado), {}},
                                    {nombreSistema(Solucionado), u"Marcar actuaciones como solucionadas"_s}});
    m_interiores = new QTabWidget(this);
    m_interiores->setObjectName(nombreSistema(Interiores));
    m_actuaciones = new PaginaIncActuaciones(contexto, m_interiores);
    m_actuaciones->AnadeA(*m_interiores);
    m_imagenes = new PaginaIncImagenes(contexto, [this] { m_propio.pulsaRefrescaTodo(); }, m_interiores);
    m_imagenes->AnadeA(*m_interiores);
    layout()->addWidget(m_interiores);
}

// Qt deletes child widgets in the QWidget destructor, when the members of this class are already
// gone but connections with this as context still stand. A currentChanged sent while the tabs lose
// their pages would then run the lambda of Crea on a half-destroyed page.
PaginaIncidencias::~PaginaIncidencias()
{
    // The inner pages go after the shown shipment: they hear nothing more.
    disconnect(m_interiores, nullptr, this, nullptr);
}

void PaginaIncidencias::Crea(ComandosFormulario& comandos)
{
    // Above the inner pages, under the toolbar.
    auto* capa = static_cast<QBoxLayout*>(layout());
    // The title takes the index of the inner pages and pushes them down one; the grid goes in at
    // the next index and pushes them again. With the inner pages at 1, the title ends at 1, the
    // grid at 2 and the inner pages at 3.
    const int posicion = capa->indexOf(m_interiores);
    capa->insertWidget(posicion, CajaTitulo(this, nombreSistema(Titulo), u"Incidencias"_s));
    widgets::Grid* rejilla = NuevaRejilla(this, nombreSistema(Rejilla), m_incidencias,
                                          u"D_FEC_HORA_ALTA:Fecha;V_COD_TIPO_INC:Incidencia;LV_DES_TIPO_INC:Descripción;"
                                          "B_RESUELTA:Resuelta;T_OBS:Observaciones;CV_COD_ALTA:Cód. alta"_s);
    capa->insertWidget(posicion + 1, rejilla, 1);
    m_vista = rejilla->activeTableView();
    m_actuaciones->Crea(comandos);
    m_imagenes->Crea(comandos);

    // Needs the focused view, so it comes after the grid is made. The callback lets the commands
    // narrow the actions to the current incident again.
    m_comandos = std::make_unique<IncidenciasEnvio>(m_contexto, m_propio, *m_vista, [this] { FiltraActuacionesIncidencia(); });
    IncidenciasEnvio& c = *m_comandos;
    // The registered lambdas outlive this call and refer to the object owned by m_comandos, so
    // that object must not be replaced while the buttons can still be pressed.
    const std::pair<const char16_t*, std::function<void()>> botones[] = {
        {Nueva, [&c] { c.NuevaIncidencia(); }},
        {Editar, [&c] { c.EditaIncidencia(); }},
        {Refrescar, [this] { CargaIncidenciasEnvio(); }},
        {ImprimirHojaFax, [&c] { c.ImprimeHojaFax(); }},
        {Imprimir, [&c] { c.Imprime(); }},
        {EmailCliente, [&c] { c.EmailCliente(); }},
        {Resolver, [&c] { c.Resuelve(); }},
        {Mapa, [&c] { c.Mapa(); }},
        {Solucionado, [&c] { c.MarcaSolucionadas(); }},
        {NuevaActSinInci, [this] { nuevaActuacionSinIncidencia(); }},
    };
    for (const auto& [boton, comando] : botones)
        comandos.registra(Boton(nombreSistema(boton)), comando);
    for (const char16_t* b : {Nueva, Editar})
        comandos.abreVentana(nombreSistema(b), IncidenciasEnvio::DialogoIncidencia());
    comandos.abreVentana(nombreSistema(NuevaActSinInci), nombreSistema(PaginaIncActuaciones::Dialogo));

    m_contexto.cargador->Registra(
        this, {[this] {
                   TfcdmMantenimientos& m = mantenimientos();
                   // The options and the session are read inside the lambda, when the list of
                   // tables is asked for, and not when the page is registered. A missing option
                   // counts as false.
                   const bool verTodas = m_propio.opcionPerfil(u"VerTodasRecInci"_s).value_or(false);
                   QString tipos = TiposIncClienteEnv(verTodas, m.tbCliTipoInc);
                   // A customer without allowed incident types sees none, as in the full load.
                   const bool cliente = SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
                   // An empty list makes filtro return no condition, which would bring in every
                   // type. A customer or department login therefore gets a list that is present
                   // but matches no type, unless the profile lets it see all of them.
                   if (tipos.isEmpty() && cliente && !verTodas)
                       tipos = u"''"_s;
                   const auto filtro = [&tipos](const QString& alias) {
                       return tipos.isEmpty() ? QString() : u" and "_s + alias + u".V_COD_TIPO_INC in ("_s + tipos + u')';
                   };
                   // The null master marks the top of the chain, and the actions hang from the
                   // incidents. Both carry the type restriction, under their own alias, so actions
                   // of a hidden type stay out too: with 'X' as the list, the first gets " and
                   // E.V_COD_TIPO_INC in ('X')" and the second the same with I.
                   return QList<TMaestroDetalle>{{&m.tbEnvIncidencias, nullptr, filtro(u"E"_s)},
                                                 {&m.tbEnvIncActuaciones, &m.tbEnvIncidencias, filtro(u"I"_s)}};
               },
               {},
               [this] {
                   m_propio.refresca();
                   // The pictures are loaded along with the incidents only if their tab is the
                   // current one and really on screen; isVisible is false as well when an outer
                   // page hides it.
                   if (m_interiores->currentWidget() == m_imagenes && m_imagenes->isVisible())
                       m_imagenes->Imagenes().Carga();
                   HabilitaMapaIncidencia();
               },
               [this] { return envio().Anulado(); }});

    // The rules follow the incidents and their actions as they load, close or move.
    const auto incidencias = [this] { ReglaIncidencias(true); };
    const auto actuaciones = [this] { reglaActuaciones(true); };
    SigueTabla(this, m_incidencias, incidencias);
    SigueTabla(this, mantenimientos().tbEnvIncActuaciones, actuaciones);
    // The e-mail switch may open a query, so it is worked out only while Actual() holds. The
    // Resolver switch reads nothing but flags and is set on every move.
    connect(m_vista, &widgets::GridTableView::focusedRowChanged, this, [this] {
        if (Actual())
            ConfiguraEmailCliIncidencia();
        setHabilitado(nombreSistema(Resolver), envio().Editable() && SesionActiva.AdminAvanzado);
    });
    // Changing tab shows the inner page through its own Muestra. The cast gives null when no tab
    // is left, and then nothing is called.
    connect(m_interiores, &QTabWidget::currentChanged, this, [this] {
        if (auto* interior = qobject_cast<PaginaFormulario*>(m_interiores->currentWidget()))
            interior->Muestra();
    });
}

// The load comes first because both rules read the incidents table: on a closed table Editar and
// the e-mail button would stay disabled.
void PaginaIncidencias::Muestra()
{
    m_contexto.cargador->CargaSiCerrada(this);
    ReglaIncidencias(true);
    ConfiguraEmailCliIncidencia();
}

void PaginaIncidencias::HabilitaBotones()
{
    ReglaIncidencias(true);
}

QStringList PaginaIncidencias::BotonesReglas() const
{
    QStringList botones;
    for (const char16_t* b : {Nueva, Editar, Refrescar, ImprimirHojaFax, Imprimir, EmailCliente, Resolver, NuevaActSinInci, Mapa, Solucionado})
        botones.append(nombreSistema(b));
    return botones;
}

// Switching off first means that the early return for a shipment not loaded leaves nothing enabled
// from the previous one. reglaActuaciones is called before that return because it makes the same
// check itself.
void PaginaIncidencias::ReglaIncidencias(bool leida)
{
    for (const char16_t* b : {Editar, Resolver, Nueva, Solucionado})
        setHabilitado(nombreSistema(b), false);
    reglaActuaciones(leida);
    if (!envio().Cargado())
        return;
    const bool edita = envio().Editable();
    // Marking actions solved changes them: the write right on a shipment not cancelled.
    setHabilitado(nombreSistema(Solucionado), edita);
    // Viewing needs only a row, not the editing right, so the detail can still be opened on a
    // shipment that cannot be changed.
    setHabilitado(nombreSistema(Editar), incidenciasConFilas(m_incidencias));
    setHabilitado(nombreSistema(Resolver), edita && SesionActiva.AdminAvanzado);
    // Either condition is enough next to the editing right: user type "3" may create on a shipment
    // of another destination, and other users only when DestinoPropio() holds. MarcaAnulado
    // repeats this condition, so change both together.
    setHabilitado(nombreSistema(Nueva), edita && (SesionActiva.TipoUsuario == u"3" || envio().DestinoPropio()));
}

void PaginaIncidencias::reglaActuaciones(bool leida)
{
    setHabilitado(nombreSistema(NuevaActSinInci), false);
    m_actuaciones->ReglaActuaciones(leida);
    if (!envio().Cargado())
        return;
    setHabilitado(nombreSistema(NuevaActSinInci), envio().Editable() && !envio().EstadoFinalBloqueante()
                                                      && (SesionActiva.TipoUsuario == u"3" || envio().CargoPropio()));
}

void PaginaIncidencias::PasoMostrar(bool sesionConPerfil)
{
    if (sesionConPerfil)
        setVisibleEnPaginas(true);
}

// Everything in the loop is hidden first, so showing NuevaActSinInci again has to come after it.
// This touches visibility only; a visible button may still be disabled by the rules.
void PaginaIncidencias::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(u"PesInci"_s).value_or(false));
    for (const char16_t* b : {Nueva, Editar, EmailCliente, SepResolver, Resolver, NuevaActSinInci})
        setVisibleBoton(nombreSistema(b), false);
    m_actuaciones->PasoPerfil(opcion);
    if (opcion(u"MeterActu"_s))
        setVisibleBoton(nombreSistema(NuevaActSinInci), envio().CargoPropio());
    m_imagenes->PasoPerfil(opcion);
}

// A coarse switch that ignores the focused incident. ConfiguraEmailCliIncidencia sets the same
// button with the finer condition, and whichever runs last decides.
void PaginaIncidencias::CompruebaPermisos(bool tienePerfil)
{
    setHabilitado(nombreSistema(EmailCliente), tienePerfil && envio().Editable());
    m_imagenes->CompruebaPermisos(tienePerfil);
}

// Refreshing and printing depend on the cancellation alone, while the other switches are worked
// out again from the shipment and the session.
void PaginaIncidencias::MarcaAnulado(bool anulado)
{
    const bool edita = envio().Editable();
    setHabilitado(nombreSistema(Nueva), envio().Cargado() && edita && (SesionActiva.TipoUsuario == u"3" || envio().DestinoPropio()));
    for (const char16_t* b : {Refrescar, ImprimirHojaFax, Imprimir})
        setHabilitado(nombreSistema(b), !anulado);
    ConfiguraEmailCliIncidencia();
    setHabilitado(nombreSistema(Resolver), edita && SesionActiva.AdminAvanzado);
    reglaActuaciones(true);
    m_imagenes->MarcaAnulado(anulado);
}

// Passes false, unlike the other calls, so that showing a shipment does not switch on marking its
// actions as read.
void PaginaIncidencias::ReglasTrasMostrar()
{
    ReglaIncidencias(false);
}

void PaginaIncidencias::TrasMostrarEnvio()
{
    if (m_interiores->currentWidget() == m_imagenes)
        m_imagenes->Imagenes().Carga();
}

// The pictures are forgotten before the load because its callback may load them at once, and would
// otherwise find the old ones still held.
void PaginaIncidencias::CargaIncidenciasEnvio()
{
    if (envio().Anulado())
        return;
    m_propio.olvidaImagenes();
    m_contexto.cargador->Carga(this);
}

// The button starts disabled, so each early return leaves it off. Beyond the shipment and a
// focused incident, the answer depends on the notices of the customer in the charge branch.
void PaginaIncidencias::ConfiguraEmailCliIncidencia()
{
    const QString boton = nombreSistema(EmailCliente);
    setHabilitado(boton, false);
    if (!envio().Editable() || !envio().Cargado() || !incidenciasConFilas(m_incidencias))
        return;
    const MemTable& envios = mantenimientos().tbEnvios;
    const QString tipoInc = m_incidencias.value(u"V_COD_TIPO_INC"_s).toString();
    const QString cliente = envios.value(u"V_COD_CLI"_s).toString();
    const QString cargo = envios.value(u"V_COD_AGE_CARGO"_s).toString();
    MemTable* avisos = &mantenimientos().tbCliTipoIncAvisos;
    // The maintenance table serves when the charge branch is the session's own. For another branch
    // a query is closed, given its two parameters and opened again, so it runs on every call and
    // always holds the rows of this customer.
    if (cargo != SesionActiva.CodAgencia) {
        avisos = &consultas().tbConsCliTipoIncAvisos;
        avisos->close();
        avisos->setParam(u"V_COD_AGE"_s, core::Variant(cargo));
        avisos->setParam(u"V_COD_CLI"_s, core::Variant(cliente));
        avisos->open();
    }
    // No notices at all means no restriction by type. With notices for type "A" only, an incident
    // of type "A" enables the button and one of type "B" does not; with none, both enable it. The
    // test also keeps find away from a closed table.
    const bool sinAvisos = !avisos->isActive() || avisos->isEmpty();
    setHabilitado(boton, sinAvisos
                             || avisos->find(u"V_COD_AGE;V_COD_CLI;V_COD_TIPO_INC"_s,
                                             {core::Variant(cargo), core::Variant(cliente), core::Variant(tipoInc)})
                                    .has_value());
}

void PaginaIncidencias::HabilitaMapaIncidencia()
{
    // "null" is a real coordinate here: only the proof of delivery refuses it.
    const auto posicion = [this](const QString& campo) {
        const QString valor = m_incidencias.hasField(campo) ? m_incidencias.value(campo).toString() : QString();
        return !valor.isEmpty() && valor != u"0";
    };
    // Both coordinates must be present: latitude "40.4" with longitude "0" leaves the button
    // disabled, as does a table without the fields.
    setHabilitado(nombreSistema(Mapa), incidenciasConFilas(m_incidencias) && posicion(u"V_LATITUD"_s) && posicion(u"V_LONGITUD"_s));
}

void PaginaIncidencias::FiltraActuacionesIncidencia()
{
    // Without an incident the filter asks for id -1, which leaves the actions empty instead of
    // showing those of all incidents. With incident 57 in focus it reads "I_ID_ENV_INC = 57".
    const QString id = incidenciasConFilas(m_incidencias) ? QString::number(m_incidencias.value(u"I_ID"_s).toInt64()) : u"-1"_s;
    AplicaFiltro(mantenimientos().tbEnvIncActuaciones, u"I_ID_ENV_INC = "_s + id);
}

void PaginaIncidencias::FiltraImagenesIncidencia()
{
    m_imagenes->Imagenes().Filtra();
}

// The details are narrowed to the new row before the switches are set. The e-mail button is not
// here: it follows the grid's focused row, connected in Crea.
void PaginaIncidencias::IncidenciasAfterScroll()
{
    FiltraActuacionesIncidencia();
    FiltraImagenesIncidencia();
    m_actuaciones->HabilitaNuevaActuacion();
    HabilitaMapaIncidencia();
}

void PaginaIncidencias::OlvidaImagenes()
{
    m_imagenes->Imagenes().Olvida();
}

void PaginaIncidencias::MuestraSolucionado(bool central)
{
    setVisibleBoton(nombreSistema(SepSolucionado), central);
    setVisibleBoton(nombreSistema(Solucionado), central);
}

// When no action was created, nothing is reloaded. Otherwise the refresh goes through the
// registered command of the button, which ends in CargaIncidenciasEnvio, and the context is
// refreshed afterwards.
void PaginaIncidencias::nuevaActuacionSinIncidencia()
{
    if (!m_actuaciones->NuevaActuacionSinIncidencia())
        return;
    m_contexto.comandos->pulsa(nombreSistema(Refrescar));
    m_propio.refresca();
}

QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaIncidencias::GanchosDesplazar()
{
    return {{&mantenimientos().tbEnvIncidencias, [this] { IncidenciasAfterScroll(); }},
            {&mantenimientos().tbEnvIncActuaciones, [this] { Actuaciones().ActuacionesAfterScroll(); }}};
}

} // namespace envios
