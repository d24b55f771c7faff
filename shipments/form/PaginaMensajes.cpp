/*
 * Lists the messages of the shown shipment in a grid and opens the dialog that sends a new one.
 * Crea places the grid, registers both commands and gives the loader the message table, which
 * Muestra and "Refrescar" then load through it. Sending needs a shipment whose charge branch is
 * the user's own and that is not cancelled. An accepted dialog refreshes the list and closes the
 * charge table.
 */
#include "shipments/form/PaginaMensajes.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

QString nombreMensajes(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

PaginaMensajes::PaginaMensajes(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreMensajes(Nombre), u"&Mensajes"_s, contexto, padre),
      m_propio(std::move(propio)),
      m_mensajes(contexto.modelo.Mantenimientos().tbMensajesEnvio)
{
    ConBarra(nombreMensajes(Barra), {{nombreMensajes(GeneraMensaje), u"Enviar mensaje"_s}, {nombreMensajes(Refrescar), u"Refrescar"_s}});
}

void PaginaMensajes::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(CajaTitulo(this, nombreMensajes(Titulo), u"Mensajes"_s));
    // The stretch factor of 1 gives the grid the spare height, so the caption bar above keeps its
    // own.
    static_cast<QBoxLayout*>(layout())->addWidget(
        NuevaRejilla(this, nombreMensajes(Rejilla), m_mensajes,
                     u"D_FEC_HORA_ALTA:Fecha;V_TIPO:Tipo;V_VIA:Vía;V_MOVILES:Móviles;V_DIR_EMAILS:E-mails;V_ASUNTO:Asunto;"
                     "D_FEC_HORA_ENVIADO:Enviado;V_ERROR:Error"_s),
        1);

    comandos.registra(Boton(nombreMensajes(GeneraMensaje)), [this] { tbtnGeneraMensajeClick(); });
    comandos.registra(Boton(nombreMensajes(Refrescar)), [this] { CargaMensajesEnvio(); });
    comandos.abreVentana(nombreMensajes(GeneraMensaje), nombreMensajes(Dialogo));

    m_contexto.cargador->Registra(this, {[this] { return QList<TMaestroDetalle>{{&m_mensajes, nullptr, {}}}; }, {}, {}, {}});
}

void PaginaMensajes::Muestra()
{
    HabilitaGeneraMensaje();
    m_contexto.cargador->CargaSiCerrada(this);
}

QStringList PaginaMensajes::BotonesReglas() const
{
    return {nombreMensajes(GeneraMensaje), nombreMensajes(Refrescar)};
}

void PaginaMensajes::PasoPerfil(const OpcionPerfil&)
{
    // The option passed in is not consulted: this step hides the send button whatever the profile
    // says.
    setVisibleBoton(nombreMensajes(GeneraMensaje), false);
}

void PaginaMensajes::MarcaAnulado(bool anulado)
{
    // The send button takes the cancelled state from the shown shipment, while "Refrescar" takes
    // it from the argument, so the shipment must be up to date before this call.
    HabilitaGeneraMensaje();
    setHabilitado(nombreMensajes(Refrescar), !anulado);
}

void PaginaMensajes::CargaMensajesEnvio()
{
    m_contexto.cargador->Carga(this);
}

void PaginaMensajes::HabilitaGeneraMensaje()
{
    setHabilitado(nombreMensajes(GeneraMensaje), envio().CargoPropio() && !envio().Anulado());
}

void PaginaMensajes::ConfiguraTabMensajes()
{
    // Logins from Other upwards keep the visibility they had.
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    bool visible = !envio().Cargado() || envio().CargoPropio() || SesionActiva.TipoUsuario == u"3";
    // The profile can hide the tab but not bring it back: the option is asked only while visible
    // is still true. Branch logins skip it, and an option without a value changes nothing.
    if (visible && SesionActiva.TipoLogin != LoginKind::Branch && m_propio.opcionPerfil)
        if (const std::optional<bool> o = m_propio.opcionPerfil(u"PesMensajes"_s))
            visible = *o;
    setVisibleEnPaginas(visible);
}

void PaginaMensajes::tbtnGeneraMensajeClick()
{
    const MemTable& envios = mantenimientos().tbEnvios;
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(nombreMensajes(Dialogo));
    // Without a current row there is no code to send, and without a registered dialog no
    // properties to prepare it with, so nothing opens.
    if (!TablaConFila(envios) || !registro)
        return;
    const QString codigo = envios.value(u"V_COD_AGE_CARGO"_s).toString() + envios.value(u"V_COD_AGE_ORI"_s).toString() +
                           envios.value(u"V_ALBARAN"_s).toString();
    RegistroVentanas::Apertura apertura;
    apertura.clase = nombreMensajes(Dialogo);
    apertura.tipo = TipoApertura::ModalLiberada;
    apertura.nomMenu = m_contexto.ventana.NomMenu();
    apertura.captionMenu = m_contexto.ventana.CaptionMenu();
    // The lambda holds codigo and registro by reference, so it may run only while this method is
    // active.
    apertura.prepara = [&](TfFormBase& dialogo) { VentanaAbierta(dialogo, registro->propiedades).asigna(props::EnviosMensaje, QStringList{codigo}); };
    if (RegistroVentanas::global().abre(apertura) != QDialog::Accepted)
        return;
    // Goes through the command registered for the button, which ends in CargaMensajesEnvio, so the
    // new message can appear in the grid.
    m_contexto.comandos->pulsa(nombreMensajes(Refrescar));
    // The charges are read again when their tab is next shown.
    mantenimientos().tbCargosEnvio.close();
}

} // namespace envios
