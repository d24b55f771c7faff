/*
 * Builds the inner page with an incident's pictures, where m_imagenes holds the list behind the
 * grid and takes the buttons' commands. Muestra loads the pictures and then runs the callback
 * given to the constructor. CompruebaPermisos and MarcaAnulado both set the editing buttons
 * through habilitaEdicion, so the later of the two calls decides their state.
 */
#include "shipments/form/PaginaIncImagenes.h"

#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace envios {

PaginaIncImagenes::PaginaIncImagenes(ContextoPagina<EnvioMostrado>& contexto, std::function<void()> mostrada, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Imágenes"_s, contexto, padre),
      m_imagenes(contexto.ventana, contexto.modelo, ImagenesEnvio::Tipo::Incidencia),
      m_mostrada(std::move(mostrada))
{
    m_barra = ConBarra(nombreSistema(Barra), {{nombreSistema(Nueva), u"Nuevo"_s},
                                              {nombreSistema(Editar), u"Editar"_s},
                                              {nombreSistema(Borrar), u"Borrar"_s},
                                              {nombreSistema(Copiar), u"Copiar"_s}});
}

void PaginaIncImagenes::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(CajaTitulo(this, nombreSistema(Titulo), u"Imágenes"_s));
    layout()->addWidget(NuevaRejilla(this, nombreSistema(Rejilla), m_imagenes.Lista(),
                                     u"V_NOM_FIC:Fichero;V_OBS:Observaciones;D_FEC_HORA_ALTA:Fecha alta"_s));
    static_cast<QBoxLayout*>(layout())->setStretch(layout()->count() - 1, 1);
    m_imagenes.RegistraComandos(comandos, BotonesPagina());
}

void PaginaIncImagenes::Muestra()
{
    m_imagenes.Carga();
    // The callback may be empty, and calling an empty std::function throws.
    if (m_mostrada)
        m_mostrada();
}

QStringList PaginaIncImagenes::BotonesReglas() const
{
    // Editar is listed although habilitaEdicion skips it, since PasoPerfil hides its buttons
    // through this list.
    return {nombreSistema(Nueva), nombreSistema(Editar), nombreSistema(Borrar), nombreSistema(Copiar)};
}

void PaginaIncImagenes::habilitaEdicion(bool habilitado)
{
    for (const char16_t* b : {Nueva, Borrar, Copiar})
        setHabilitado(nombreSistema(b), habilitado);
}

void PaginaIncImagenes::PasoPerfil(const OpcionPerfil&)
{
    for (const QString& b : BotonesReglas())
        setVisibleBoton(b, false);
    // The profile's options are not read: the toolbar is hidden whatever they say.
    m_barra->setVisible(false);
}

void PaginaIncImagenes::CompruebaPermisos(bool tienePerfil)
{
    habilitaEdicion(tienePerfil && envio().Editable());
}

void PaginaIncImagenes::MarcaAnulado(bool anulado)
{
    // Editing and opening part ways here: on a shipment not cancelled but without the editing
    // right, Nueva, Borrar and Copiar go off while Editar stays on.
    habilitaEdicion(envio().Editable());
    setHabilitado(nombreSistema(Editar), !anulado);
}

} // namespace envios
