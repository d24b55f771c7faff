/*
 * Shows two independent lists of requests on one tab, modifications above cancellations, and rules
 * which buttons of each can be pressed. Each list pairs a panel with a RejillaSolicitud that
 * handles its grid, loading and row lookup, and has two rule methods: one for its editing buttons
 * and one for marking a request as finished. Both rule sets share gestiona and finaliza, which
 * combine the session with the shipment's rights. The constructor builds the panels, and Crea then
 * fills them and registers their loaders, so it has to run before Muestra.
 */
#include "shipments/form/PaginaSolicitudAC.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;

namespace envios {

namespace {

QString nombreSolicitud(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

// The callbacks given to both grids capture the page and use its members only when they are
// called, so the panels can still be created afterwards in the constructor body.
PaginaSolicitudAC::PaginaSolicitudAC(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreSolicitud(Nombre), u"&Solicitudes AC"_s, contexto, padre),
      m_modificaciones(RejillaSolicitud::Tipo::Modificacion,
                       {RejillaModificaciones, TituloModificaciones, u"Modificaciones", NuevaModificacion, EditarModificacion,
                        BorrarModificacion, RefrescarModificacion, RealizadaModificacion},
                       *this, contexto,
                       {[this] {
                            HabilitaBotonesModificaciones();
                            HabilitaFinalizarModificacion();
                        },
                        {},
                        {}}),
      m_anulaciones(RejillaSolicitud::Tipo::Anulacion,
                    {RejillaAnulaciones, TituloAnulaciones, u"Anulaciones", NuevaAnulacion, EditarAnulacion, BorrarAnulacion,
                     RefrescarAnulacion, RealizadaAnulacion},
                    *this, contexto,
                    {[this] {
                         HabilitaBotonesAnulaciones();
                         HabilitaFinalizarAnulacion();
                     },
                     {},
                     {}})
{
    // The page has no buttons of its own: they sit in the toolbars of the two panels.
    ConBarra({}, {});
    // The button names are put together from a prefix and the kind of request, and must match the
    // constants in the header, because the rules look buttons up by those. For example "tbtnNueva"
    // plus "Modificacion" gives the value of NuevaModificacion. Changing one side alone would
    // leave the rules naming a button that does not exist.
    const auto panel = [this](const char16_t* nombre, const char16_t* barra, const QString& tipo) {
        return NuevoPanel(nombreSolicitud(nombre), nombreSolicitud(barra),
                          {{u"tbtnNueva"_s + tipo, u"Nueva"_s},
                           {u"tbtnEditar"_s + tipo, u"Editar"_s},
                           {u"tbtnBorrar"_s + tipo, u"Borrar"_s},
                           {u"tbtnRealizada"_s + tipo, u"Marcar como finalizada"_s},
                           {u"tbtnRefrescar"_s + tipo, u"Refrescar"_s}});
    };
    m_panelModificaciones = panel(PanelModificaciones, BarraModificaciones, u"Modificacion"_s);
    m_panelAnulaciones = panel(PanelAnulaciones, BarraAnulaciones, u"Anulacion"_s);
}

void PaginaSolicitudAC::Crea(ComandosFormulario& comandos)
{
    TfcdmMantenimientos& m = mantenimientos();
    // Both lists get the same treatment. The tuples carry pointers, so the copies made by the loop
    // still reach the real grids and tables.
    for (auto [rejilla, panel, tabla] : {std::tuple{&m_modificaciones, m_panelModificaciones, &m.tbEnvModificaciones},
                                         {&m_anulaciones, m_panelAnulaciones, &m.tbEnvAnulaciones}}) {
        // Under the panel's toolbar.
        rejilla->Crea(*panel, panel->layout()->count(), comandos);
        dataset::MemTable* detalle = tabla; // a lambda may not capture a structured binding under clang 14
        // The panel is the loader's key, which lets either list be fetched without the other. The
        // table pointer is captured by value because the loop variable is gone by the time the
        // loader runs.
        rejilla->RegistraCarga(panel, [detalle] { return QList<TMaestroDetalle>{{detalle, nullptr, {}}}; }, false);
    }
}

// Each list is loaded before its rules run, since they read the state of the current request and
// whether there is one.
void PaginaSolicitudAC::Muestra()
{
    m_modificaciones.CargaSiCerrada();
    HabilitaBotonesModificaciones();
    HabilitaFinalizarModificacion();
    m_anulaciones.CargaSiCerrada();
    HabilitaBotonesAnulaciones();
    HabilitaFinalizarAnulacion();
}

void PaginaSolicitudAC::HabilitaBotones()
{
    HabilitaBotonesModificaciones();
    HabilitaFinalizarModificacion();
    HabilitaBotonesAnulaciones();
    HabilitaFinalizarAnulacion();
}

QStringList PaginaSolicitudAC::BotonesReglas() const
{
    QStringList botones;
    // Covers both panels, in the order in which each toolbar was built except that "Realizada" and
    // "Refrescar" are named by constant rather than by prefix.
    for (const char16_t* b : {NuevaModificacion, EditarModificacion, BorrarModificacion, RealizadaModificacion, RefrescarModificacion,
                              NuevaAnulacion, EditarAnulacion, BorrarAnulacion, RealizadaAnulacion, RefrescarAnulacion})
        botones.append(nombreSolicitud(b));
    return botones;
}

// A profile session starts with the tab hidden, and within this class only PasoPerfil can show it
// again. It therefore has to run after this step.
void PaginaSolicitudAC::PasoMostrar(bool sesionConPerfil)
{
    if (sesionConPerfil)
        setVisibleEnPaginas(false);
}

void PaginaSolicitudAC::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(u"PesSolACEnv"_s).value_or(false));
}

// The flag goes unused because the rules read the shipment's state from envio().
void PaginaSolicitudAC::MarcaAnulado(bool)
{
    HabilitaBotones();
}

void PaginaSolicitudAC::ReglasTrasMostrar()
{
    HabilitaBotonesModificaciones();
    HabilitaBotonesAnulaciones();
}

void PaginaSolicitudAC::CargaModificacionesEnvio()
{
    m_modificaciones.Carga();
}

void PaginaSolicitudAC::CargaAnulacionesEnvio()
{
    m_anulaciones.Carga();
}

bool PaginaSolicitudAC::gestiona() const
{
    return envio().Cargado() && envio().Editable() && SesionActiva.TipoLogin == LoginKind::Branch;
}

// State "R" rules the button out for everybody, managers included. In another state such as "A", a
// branch login with the editing right passes if it has GestSolicitudAC or is the charge branch.
bool PaginaSolicitudAC::finaliza(const QString& estado) const
{
    return envio().Editable() && SesionActiva.TipoLogin == LoginKind::Branch && estado != u"R"
           && (SesionActiva.GestSolicitudAC || envio().CargoPropio());
}

void PaginaSolicitudAC::HabilitaBotonesModificaciones()
{
    const QString estado = m_modificaciones.Estado();
    // "Editar" is left to the grid object, which is why no line here sets it.
    m_modificaciones.HabilitaEdicion();
    // Existing requests play no part here, so a shipment can collect several modifications, unlike
    // cancellations.
    setHabilitado(nombreSolicitud(NuevaModificacion), gestiona() && (envio().CargoPropio() || envio().DestinoPropio()));
    // For the charge branch the state decides: with "A" it may delete, with "R" it may not. A user
    // with GestSolicitudAC may delete in either case, and gestiona has to hold for both.
    setHabilitado(nombreSolicitud(BorrarModificacion),
                  gestiona() && (SesionActiva.GestSolicitudAC || (envio().CargoPropio() && estado == u"A")));
    setHabilitado(nombreSolicitud(RefrescarModificacion), envio().Cargado() && !envio().Anulado());
}

void PaginaSolicitudAC::HabilitaFinalizarModificacion()
{
    setHabilitado(nombreSolicitud(RealizadaModificacion), finaliza(m_modificaciones.Estado()));
}

void PaginaSolicitudAC::HabilitaBotonesAnulaciones()
{
    const QString estado = m_anulaciones.Estado();
    m_anulaciones.HabilitaEdicion();
    // ConFila keeps this to a single cancellation request: once the table has one, "Nueva" stays
    // off until it is deleted. The destination branch, which may ask for a modification, is not
    // accepted here.
    setHabilitado(nombreSolicitud(NuevaAnulacion), gestiona() && !m_anulaciones.ConFila() && envio().CargoPropio());
    setHabilitado(nombreSolicitud(BorrarAnulacion),
                  gestiona() && (SesionActiva.GestSolicitudAC || (envio().CargoPropio() && estado == u"A")));
    setHabilitado(nombreSolicitud(RefrescarAnulacion), envio().Cargado() && !envio().Anulado());
}

void PaginaSolicitudAC::HabilitaFinalizarAnulacion()
{
    setHabilitado(nombreSolicitud(RealizadaAnulacion), finaliza(m_anulaciones.Estado()));
}

bool PaginaSolicitudAC::LocalizaModificacion(const TClaveEnvio& clave, int id)
{
    return m_modificaciones.Localiza(clave, id);
}

bool PaginaSolicitudAC::LocalizaAnulacion(const TClaveEnvio& clave, int id)
{
    return m_anulaciones.Localiza(clave, id);
}

// Ties each table to the rules of its own panel only, so a change of row in one list does not
// touch the buttons of the other. Both rule methods are needed, as the state of the current
// request decides deleting as well as finishing.
QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaSolicitudAC::GanchosDesplazar()
{
    return {{&mantenimientos().tbEnvModificaciones,
             [this] {
                 HabilitaFinalizarModificacion();
                 HabilitaBotonesModificaciones();
             }},
            {&mantenimientos().tbEnvAnulaciones, [this] {
                 HabilitaFinalizarAnulacion();
                 HabilitaBotonesAnulaciones();
             }}};
}

} // namespace envios
