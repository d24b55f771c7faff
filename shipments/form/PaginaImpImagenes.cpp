/*
 * Builds an inner page with a toolbar and a grid of pictures, and leaves the pictures to
 * m_imagenes, which holds the list behind the grid, takes the buttons' commands and does the
 * loading. The constructor makes the toolbar, Crea adds the grid and the commands, and Muestra
 * asks for the load. Gestiona is static, and the imputations page applies the same test to its own
 * buttons.
 */
#include "shipments/form/PaginaImpImagenes.h"

#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace envios {

PaginaImpImagenes::PaginaImpImagenes(ContextoPagina<EnvioMostrado>& contexto, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Imágenes"_s, contexto, padre),
      m_imagenes(contexto.ventana, contexto.modelo, ImagenesEnvio::Tipo::Imputacion)
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Nueva), u"Nuevo"_s},
                                    {nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Borrar), u"Borrar"_s},
                                    {nombreSistema(Copiar), u"Copiar"_s}});
}

void PaginaImpImagenes::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(CajaTitulo(this, nombreSistema(Titulo), u"Imágenes"_s));
    layout()->addWidget(NuevaRejilla(this, nombreSistema(Rejilla), m_imagenes.Lista(),
                                     u"V_NOM_FIC:Fichero;V_OBS:Observaciones;D_FEC_HORA_ALTA:Fecha alta"_s));
    // The grid was added last, so count() - 1 is its index and it takes the spare height.
    static_cast<QBoxLayout*>(layout())->setStretch(layout()->count() - 1, 1);
    m_imagenes.RegistraComandos(comandos, BotonesPagina());
}

void PaginaImpImagenes::Muestra()
{
    m_imagenes.Carga();
}

bool PaginaImpImagenes::Gestiona(const EnvioMostrado& envio)
{
    return envio.Cargado() && envio.Editable() && SesionActiva.TipoLogin == LoginKind::Branch && SesionActiva.TipoUsuario == u"3";
}

QStringList PaginaImpImagenes::BotonesReglas() const
{
    // Editar is left out, so HabilitaBotones does not touch it;
    // PaginaImputaciones::HabilitaBotonesImputaciones enables it.
    return {nombreSistema(Nueva), nombreSistema(Borrar), nombreSistema(Copiar)};
}

void PaginaImpImagenes::HabilitaBotones()
{
    const bool gestiona = Gestiona(envio());
    for (const QString& b : BotonesReglas())
        setHabilitado(b, gestiona);
}

} // namespace envios
