#include "pickups/form/PaginaEstados.h"

#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaEstados::PaginaEstados(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Estados"_s, contexto, padre)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nuevo), u"Nuevo"_s}, {nombreSistema(Refrescar), u"Refrescar"_s}});
}

void PaginaEstados::Crea(ComandosFormulario& comandos)
{
    auto* capa = static_cast<QBoxLayout*>(layout());
    capa->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Estados"_s, 19));
    capa->addWidget(RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Estados,
                                  u"D_FEC_HORA_ALTA:Fecha/Hora;V_COD_TIPO_EST:Estado;LV_DES_TIPO_EST:Descripción;CV_COD_ALTA:Alta"_s, true),
                    1);
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { RefrescaEstados(); });
    RegistraCargador({{FuenteRecogida::Estados, std::nullopt}});
}

void PaginaEstados::Muestra()
{
    CargaSiCerrada();
}

void PaginaEstados::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(nombreSistema(Perfil)).value_or(false));
    setVisibleBoton(nombreSistema(Nuevo), false);
}

void PaginaEstados::CompruebaPermisos()
{
    decide(Nuevo, recogida().PermisoEscritura());
}

void PaginaEstados::RefrescaEstados()
{
    m_contexto.cargador.Carga(this);
}

} // namespace recogidas
