#include "pickups/form/PaginaAsignacion.h"

#include "framework/forms/CargadorPestanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaAsignacion::PaginaAsignacion(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Asignación"_s, contexto, padre)
{
    ConBarra({}, {});
}

void PaginaAsignacion::Crea(ComandosFormulario&)
{
    static_cast<QBoxLayout*>(layout())->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Asignación"_s, 16));
    static_cast<QBoxLayout*>(layout())->addWidget(RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Repartidor, u"D_FEC_HORA_ASIG_REC:Fecha/Hora asignación;V_COD_REP:Repartidor;V_NOM_REP:Nombre;CV_COD_ALTA:Alta"_s, true), 1);
    RegistraCargador({{FuenteRecogida::Repartidor, std::nullopt}});
}

void PaginaAsignacion::Muestra()
{
    CargaSiCerrada();
}

void PaginaAsignacion::PasoMostrar()
{
    if (recogida().Tralvo())
        setVisibleEnPaginas(false);
}

} // namespace recogidas
