/*
 * Shows the guarantees of a shipment and decides who sees the tab and which buttons work. The
 * grid, its commands and its loading are delegated to a request grid member, which calls back into
 * the page to set the buttons. One method sets all the buttons from scratch, and the page's show,
 * cancel and scroll steps lead to it, so the rules stay in one place. Tab visibility is decided
 * apart from that, by login kind, agency and the loaded rows.
 */
#include "shipments/form/PaginaGarantias.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

QString nombreGarantia(const char16_t* n)
{
    return QString::fromUtf16(n);
}

bool administradorGarantias()
{
    return SesionActiva.TipoUsuario == u"3";
}

} // namespace

PaginaGarantias::PaginaGarantias(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreGarantia(Nombre), u"&Garantías"_s, contexto, padre),
      m_garantias(RejillaSolicitud::Tipo::Garantia, {Rejilla, Titulo, u"Garantías", Nueva, Editar, Borrar, Refrescar}, *this, contexto,
                  {[this] { HabilitaBotonesGarantias(); }, {}, {}})
{
    ConBarra(nombreGarantia(Barra), {{nombreGarantia(Nueva), u"Nueva"_s},
                                     {nombreGarantia(Editar), u"Editar"_s},
                                     {nombreGarantia(Borrar), u"Borrar"_s},
                                     {nombreGarantia(Refrescar), u"Refrescar"_s}});
}

void PaginaGarantias::Crea(ComandosFormulario& comandos)
{
    // The current layout count is passed as the position, so the grid goes after what the page
    // already holds.
    m_garantias.Crea(*this, layout()->count(), comandos);
    TfcdmMantenimientos& m = mantenimientos();
    // The list runs from master to detail: the guarantees have no master, four tables hang from
    // them, and the corrective measures hang from the notices, one level deeper. The lambda refers
    // to the module object itself, not to a local copy, so that object must outlive the
    // registration.
    m_garantias.RegistraCarga(this,
                              [&m] {
                                  return QList<TMaestroDetalle>{{&m.tbEnvGarantias, nullptr, {}},
                                                                {&m.tbEnvGarantiasDoc, &m.tbEnvGarantias, {}},
                                                                {&m.tbEnvGarantiasActu, &m.tbEnvGarantias, {}},
                                                                {&m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantias, {}},
                                                                {&m.tbEnvGarantiasNoti, &m.tbEnvGarantias, {}},
                                                                {&m.tbEnvGarantiasNotiMedidasCorr, &m.tbEnvGarantiasNoti, {}}};
                              },
                              true);
}

void PaginaGarantias::Muestra()
{
    m_garantias.CargaSiCerrada();
    HabilitaBotonesGarantias();
}

void PaginaGarantias::HabilitaBotones()
{
    HabilitaBotonesGarantias();
}

QStringList PaginaGarantias::BotonesReglas() const
{
    return {nombreGarantia(Nueva), nombreGarantia(Editar), nombreGarantia(Borrar), nombreGarantia(Refrescar)};
}

void PaginaGarantias::PasoMostrar(bool sesionConPerfil)
{
    // Starts hidden in a session with a profile; within this class only ConfiguraTabGarantias can
    // show the tab afterwards.
    if (sesionConPerfil)
        setVisibleEnPaginas(false);
}

void PaginaGarantias::MarcaAnulado(bool)
{
    HabilitaBotonesGarantias();
}

void PaginaGarantias::ReglasTrasMostrar()
{
    HabilitaBotonesGarantias();
}

void PaginaGarantias::CargaGarantiasEnvio()
{
    m_garantias.Carga();
}

void PaginaGarantias::HabilitaBotonesGarantias()
{
    // Everything is turned off first, so a closed shipment leaves no button enabled.
    // HabilitaEdicion must come after this reset, or whatever it enables would be lost.
    for (const QString& b : BotonesReglas())
        setHabilitado(b, false);
    if (!envio().Cargado())
        return;
    m_garantias.HabilitaEdicion();
    setHabilitado(nombreGarantia(Nueva), envio().CargoPropio() || administradorGarantias());
    setHabilitado(nombreGarantia(Refrescar), !envio().Anulado());
    const QString estado = m_garantias.Estado();
    // An administrator may delete in any state. A user of type "1" needs both the own charge
    // agency and state "R": with "R" the button is enabled, with any other state it is not.
    setHabilitado(nombreGarantia(Borrar),
                  administradorGarantias() || (SesionActiva.TipoUsuario == u"1" && envio().CargoPropio() && estado == u"R"));
}

void PaginaGarantias::ConfiguraTabGarantias()
{
    bool visible = false;
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        visible = administradorGarantias() || envio().CargoPropio();
        const MemTable& g = m_garantias.Tabla();
        // The rows are searched only when the cheaper tests fail. The guarantees must be loaded by
        // then for the infringing agency to be found; with the table closed or empty the tab stays
        // hidden for it.
        if (!visible && g.isActive() && !g.isEmpty() && g.hasField(u"V_COD_AGE_INFR"_s))
            visible = g.find(u"V_COD_AGE_INFR"_s, {core::Variant(SesionActiva.CodAgencia)}).has_value();
    }
    setVisibleEnPaginas(visible);
}

bool PaginaGarantias::LocalizaGarantia(const TClaveEnvio& clave, int id)
{
    return m_garantias.Localiza(clave, id);
}

QList<PaginaFormularioRegistro::GanchoDesplazar> PaginaGarantias::GanchosDesplazar()
{
    // Moving to another guarantee can change the state that the delete rule reads, so the buttons
    // are set again on each move.
    return {{&mantenimientos().tbEnvGarantias, [this] { HabilitaBotonesGarantias(); }}};
}

} // namespace envios
