#include "pickups/form/PaginaIncidencias.h"

#include "framework/base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "pickups/form/ActuacionesRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

bool conFila(const MemTable* tabla)
{
    return tabla && tabla->isActive() && tabla->recordCount() > 0;
}

} // namespace

PaginaIncidencias::PaginaIncidencias(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Incidencias"_s, contexto, padre)
{
    ConBarra({}, {});
    m_panel = NuevoPanel(nombreSistema(Panel), nombreSistema(Barra),
                         {{nombreSistema(NuevaInc), u"Nuevo"_s},
                          {nombreSistema(EditarInc), u"Detalle"_s},
                          {u"-"_s + nombreSistema(SepResolver), {}},
                          {nombreSistema(Resolver), u"Marcar como resuelta"_s},
                          {nombreSistema(NuevaActSobreInc), u"Nueva act. sobre nueva inc."_s},
                          {u"-"_s + nombreSistema(SepSolucionado), {}},
                          {nombreSistema(Solucionado), u"Marcar como solucionadas"_s}});
    NuevoPanel(nombreSistema(PanelActuaciones), nombreSistema(BarraActuaciones),
               {{nombreSistema(NuevaAct), u"Nuevo"_s},
                {nombreSistema(EditarAct), u"Detalle"_s},
                {u"-"_s + nombreSistema(SepLeida), {}},
                {nombreSistema(Leida), u"Marcar como leída"_s}});
}

void PaginaIncidencias::Crea(ComandosFormulario& comandos)
{
    auto* incidencias = static_cast<QBoxLayout*>(m_panel->layout());
    incidencias->insertWidget(0, CajaTitulo(m_panel, nombreSistema(Titulo), u"Incidencias"_s, 20));
    incidencias->addWidget(RejillaFuente(m_panel, nombreSistema(Rejilla), FuenteRecogida::Incidencias,
                                         u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_COD_TIPO_INC:Tipo;LV_DES_TIPO_INC:Descripción;"
                                         u"B_RESUELTA:Resuelta;T_OBS:Observaciones;CV_COD_ALTA:Alta"_s,
                                         false),
                           1);
    auto* panel = findChild<QWidget*>(nombreSistema(PanelActuaciones));
    auto* actuaciones = static_cast<QBoxLayout*>(panel->layout());
    actuaciones->insertWidget(0, CajaTitulo(panel, nombreSistema(TituloActuaciones), u"Actuaciones"_s, 18));
    widgets::Grid* rejillaActuaciones = RejillaFuente(panel, nombreSistema(RejillaActuaciones), FuenteRecogida::IncActuaciones,
                                                      u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_COD_TIPO_ACTU:Tipo;V_DES_TIPO_ACTU:Descripción;"
                                                      u"B_LEIDA:Leída;LV_NOM_AGE:Agencia;T_OBS:Observaciones"_s,
                                                      false);
    actuaciones->addWidget(rejillaActuaciones, 1);
    m_actuaciones = new ActuacionesRecogida({m_contexto, [this](const QString& b) { return Boton(b); },
                                             [this] { if (m_trasActuacion) m_trasActuacion(); }},
                                            nombreSistema(NuevaAct), nombreSistema(EditarAct), nombreSistema(Leida), this);
    m_actuaciones->Registra(comandos, rejillaActuaciones->activeTableView());
    // The incidents and their actions share the page's height.
    auto* pagina = static_cast<QBoxLayout*>(layout());
    pagina->setStretchFactor(m_panel, 1);
    pagina->setStretchFactor(panel, 1);
    RegistraCargador({{FuenteRecogida::Incidencias, std::nullopt}, {FuenteRecogida::IncActuaciones, FuenteRecogida::Incidencias}});
}

void PaginaIncidencias::Muestra()
{
    CargaSiCerrada();
    HabilitaBotones();
}

void PaginaIncidencias::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
    for (const char16_t* b : {NuevaInc, EditarInc, SepResolver, Resolver, NuevaAct, EditarAct, Leida, SepLeida})
        setVisibleBoton(nombreSistema(b), false);
    const bool actuaciones = opcion(nombreSistema(PerfilActuaciones)).value_or(false);
    setVisibleBoton(nombreSistema(NuevaAct), actuaciones);
    setVisibleBoton(nombreSistema(EditarAct), actuaciones);
    if (auto* barra = findChild<QToolBar*>(nombreSistema(BarraActuaciones)))
        barra->setVisible(actuaciones);
}

bool PaginaIncidencias::nuevaInc() const
{
    const RecogidaMostrada& r = recogida();
    return r.PermisoEscritura() && (Administrador() || r.Propia(u"V_COD_AGE_ORI"_s));
}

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
    if (m_actuaciones)
        m_actuaciones->FiltraActuacionesIncidencia();
    const RecogidaMostrada& r = recogida();
    const bool fila = r.Cargado();
    const bool w = r.PermisoEscritura();
    decide(Resolver, fila && w && r.Propia(u"V_COD_AGE_CARGO"_s));
    decide(NuevaActSobreInc, fila && w && (Administrador() || r.Propia(u"V_COD_AGE_CARGO"_s)));
    HabilitaNuevos();
    decide(Leida, fila && leida());
}

void PaginaIncidencias::HabilitaNuevos()
{
    const bool fila = recogida().Cargado();
    decide(NuevaInc, fila && nuevaInc());
    decide(NuevaAct, fila && nuevaAct());
}

void PaginaIncidencias::HabilitaResolverCargada()
{
    const RecogidaMostrada& r = recogida();
    decide(Resolver, r.Cargado() && r.PermisoEscritura() && r.Propia(u"V_COD_AGE_ORI"_s));
}

bool PaginaIncidencias::leida() const
{
    const RecogidaMostrada& r = recogida();
    const MemTable* actuaciones = r.Tabla(FuenteRecogida::IncActuaciones);
    return conFila(actuaciones) && r.PermisoEscritura() && SesionActiva.TipoLogin == LoginKind::Branch
           && actuaciones->value(u"V_COD_AGE"_s).toString() == SesionActiva.CodAgencia;
}

void PaginaIncidencias::HabilitaLeidaActuacion()
{
    decide(Leida, leida());
}

void PaginaIncidencias::MuestraSolucionado(bool visible)
{
    setVisibleBoton(nombreSistema(Solucionado), visible);
    setVisibleBoton(nombreSistema(SepSolucionado), visible);
}

void PaginaIncidencias::resizeEvent(QResizeEvent* event)
{
    PaginaFormularioRecogida::resizeEvent(event);
    Ajusta();
}

void PaginaIncidencias::Ajusta()
{
    if (m_panel)
        m_panel->setFixedHeight(height() / 2);
}

QList<PaginaFormularioRecogida::GanchoDesplazar> PaginaIncidencias::GanchosDesplazar()
{
    return {{FuenteRecogida::Incidencias,
             [this] {
                 if (m_actuaciones)
                     m_actuaciones->FiltraActuacionesIncidencia();
                 decide(NuevaAct, recogida().Cargado() && nuevaAct());
                 HabilitaLeidaActuacion();
             }},
            {FuenteRecogida::IncActuaciones, [this] { HabilitaLeidaActuacion(); }}};
}

} // namespace recogidas
