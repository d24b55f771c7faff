#include "pickups/form/PaginaMensajes.h"

#include "framework/forms/CargadorPestanas.h"
#include "framework/base/appGlobales.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaMensajes::PaginaMensajes(ContextoPaginaRecogida& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Mensajes"_s, contexto, padre)
{
    ConBarra({}, {});
}

void PaginaMensajes::Crea(ComandosFormulario&)
{
    static_cast<QBoxLayout*>(layout())->insertWidget(0, CajaTitulo(this, nombreSistema(Titulo), u"Mensajes"_s, 36));
    static_cast<QBoxLayout*>(layout())->addWidget(RejillaFuente(this, nombreSistema(Rejilla), FuenteRecogida::Mensajes, u"D_FEC_HORA_ALTA:Fecha/Hora alta;V_TIPO:Tipo;V_VIA:Vía;V_RECEP:Receptor;V_MOVILES:Móviles;V_DIR_EMAILS:E-mails;D_FEC_HORA_ENVIADO:Enviado;V_ERROR:Error"_s, false), 1);
    RegistraCargador({{FuenteRecogida::Mensajes, std::nullopt}});
}

void PaginaMensajes::Muestra()
{
    CargaSiCerrada();
}

void PaginaMensajes::MuestraPestanaMensajes()
{
    // A customer's tabs are the advanced profile's.
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        return;
    const RecogidaMostrada& r = recogida();
    setVisibleEnPaginas(!r.Cargado() || r.Propia(u"V_COD_AGE_CARGO"_s) || SesionActiva.TipoUsuario == u"3");
}

} // namespace recogidas
