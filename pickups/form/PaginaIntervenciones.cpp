#include "pickups/form/PaginaIntervenciones.h"

#include "framework/base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaIntervenciones::PaginaIntervenciones(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"Intervenciones AC"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nueva), u"Nueva"_s}, {nombreSistema(Editar), u"Detalle"_s}});
}

void PaginaIntervenciones::Crea(ComandosFormulario&)
{
    auto* capa = static_cast<QBoxLayout*>(layout());
    m_panel = new QWidget(this);
    m_panel->setObjectName(nombreSistema(Panel));
    auto* interior = new QVBoxLayout(m_panel);
    interior->setContentsMargins(0, 0, 0, 0);
    interior->addWidget(CajaTitulo(m_panel, nombreSistema(Titulo), u"Intervenciones"_s, 20));
    interior->addWidget(RejillaFuente(m_panel, nombreSistema(Rejilla), FuenteRecogida::Intervenciones,
                                      u"I_ID:Id;V_DES_TIPO_MOTIVO:Motivo;V_ESTADO:Estado;D_FEC_HORA_ALTA:Fecha/Hora alta;"
                                      u"V_NOM_USU_ALTA:Usuario alta;V_OBS:Observaciones"_s,
                                      true),
                        1);
    capa->insertWidget(0, m_panel, 1);
    capa->addWidget(CajaTitulo(this, nombreSistema(TituloResoluciones), u"Resoluciones"_s, 18));
    capa->addWidget(RejillaFuente(this, nombreSistema(RejillaResoluciones), FuenteRecogida::IntervResoluciones,
                                  u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_DES_TIPO_RESOL:Tipo;V_RESOLUCION:Resolución;"
                                  u"V_NOM_USU_ALTA:Usuario alta"_s,
                                  true),
                    1);
    RegistraCargador({{FuenteRecogida::Intervenciones, std::nullopt},
                      {FuenteRecogida::IntervTipoGestion, FuenteRecogida::Intervenciones},
                      {FuenteRecogida::IntervResoluciones, FuenteRecogida::Intervenciones}});
}

void PaginaIntervenciones::Muestra()
{
    CargaSiCerrada();
}

void PaginaIntervenciones::PasoMostrar()
{
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        setVisibleEnPaginas(false);
}

void PaginaIntervenciones::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
}

void PaginaIntervenciones::resizeEvent(QResizeEvent* event)
{
    PaginaFormularioRecogida::resizeEvent(event);
    Ajusta();
}

void PaginaIntervenciones::Ajusta()
{
    if (m_panel)
        m_panel->setFixedHeight(height() / 2);
}

} // namespace recogidas
