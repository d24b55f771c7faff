#include "pickups/form/PaginaSeguimiento.h"

#include "framework/forms/CargadorPestanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaSeguimiento::PaginaSeguimiento(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Seguimiento"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nuevo), u"Nuevo"_s},
                                    {nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Borrar), u"Borrar"_s},
                                    {nombreSistema(Grabar), u"Grabar"_s},
                                    {nombreSistema(Cancelar), u"Cancelar"_s}});
    setVisibleBoton(nombreSistema(Editar), false);
    setVisibleBoton(nombreSistema(Borrar), false);
}

void PaginaSeguimiento::Crea(ComandosFormulario&)
{
    static_cast<QBoxLayout*>(layout())->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Seguimiento"_s, 47));
    static_cast<QBoxLayout*>(layout())->addWidget(RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Seguimiento, u"D_FEC_HORA_ALTA:Fecha/Hora;T_OBS:Observaciones;B_GRAVE:Grave;CV_COD_ALTA:Alta"_s, true), 1);
    RegistraCargador({{FuenteRecogida::Seguimiento, std::nullopt}});
}

void PaginaSeguimiento::Muestra()
{
    CargaSiCerrada();
}

void PaginaSeguimiento::PasoMostrar()
{
    if (recogida().Tralvo())
        setVisibleEnPaginas(false);
    HabilitaEdicionSeguimiento(false);
}

void PaginaSeguimiento::HabilitaEdicionSeguimiento(bool edicion)
{
    decide(Grabar, edicion);
    decide(Cancelar, edicion);
}

} // namespace recogidas
