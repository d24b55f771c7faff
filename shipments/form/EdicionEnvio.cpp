#include "shipments/form/EdicionEnvio.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/appStrs.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesEnvio.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/form/SerieDestinos.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/PaginaEstados.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

bool edicionEnvioConPerfil()
{
    return SesionActiva.TipoLogin < LoginKind::Other;
}

// Into edit, or a new row when the table has none (opened empty when closed).
void edicionEnvioEditaOAnade(MemTable& tabla)
{
    if (!tabla.isActive())
        AbreTablaVacia(tabla);
    if (tabla.isEmpty())
        tabla.append();
    else if (tabla.state() == MemTable::State::Browse)
        tabla.edit();
}

void edicionEnvioCancela(MemTable& tabla)
{
    if (tabla.isActive())
        CancelaTabla(tabla);
}

} // namespace

EdicionEnvio::EdicionEnvio(TfEnvios& form) : m_form(form) {}

void EdicionEnvio::RegistraComandos()
{
    ComandosFormulario& c = m_form.Comandos();
    const std::pair<const char*, void (EdicionEnvio::*)()> comandos[] = {
        {"tbtnEditarEnvio", &EdicionEnvio::tbtnEditarEnvioClick},     {"tbtnBorrarEnvio", &EdicionEnvio::tbtnBorrarEnvioClick},
        {"tbtnCancelarEnvio", &EdicionEnvio::tbtnCancelarEnvioClick}, {"tbtnRefrescarEnvio", &EdicionEnvio::tbtnRefrescarEnvioClick},
    };
    for (const auto& [boton, click] : comandos)
        c.registra(m_form.Boton(QString::fromLatin1(boton)), [this, click = click] { (this->*click)(); });
}

void EdicionEnvio::informa(const QString& mensaje) const
{
    MuestraMensaje(rsgInformacion.text(), mensaje, MB_ICONINFORMATION, MB_OK);
}

void EdicionEnvio::ocultaAlbaran()
{
    m_form.lbAlbaran->hide();
    m_form.medbAlbaran->hide();
}

namespace {

std::optional<TClaveEnvio> edicionEnvioClaveMostrada()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!envios.isActive() || envios.isEmpty())
        return std::nullopt;
    return TClaveEnvio{envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                       envios.value(u"V_ALBARAN"_s).toString()};
}

} // namespace

void EdicionEnvio::RecuerdaKilometros()
{
    m_claveKilometros = edicionEnvioClaveMostrada();
}

// --- "Editar" ---

void EdicionEnvio::tbtnEditarEnvioClick()
{
    ocultaAlbaran();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    MemTable& envios = m.tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    if (envios.value(u"V_COD_AGE_DES"_s).toString() == u" ") {
        informa(u"Este envío se ha generado de forma provisional, no puede editarse"_s);
        return;
    }
    m_form.Direcciones().ArmaDesplegablesDestinatario();
    if (edicionEnvioConPerfil()) {
        if (!Rasgos(m_form.ModoApertura()).validacion
            && !m_form.CargasPestanas().PuedeModificarEnvio(u"El usuario no tiene permisos para modificar este envío"_s, true)) {
            m_form.meCodAgeCargo->setFocus();
            return;
        }
        MemTable& auxiliar = fcdmConsultas->tbConsEnvAux;
        AbreTablaParametros(auxiliar, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s},
                            {envios.value(u"V_COD_AGE_CARGO"_s), envios.value(u"V_COD_AGE_ORI"_s), envios.value(u"V_ALBARAN"_s)});
        if (!auxiliar.isEmpty())
            informa(u"Este envío tiene al menos un ingreso, validación o pago asociado"_s);
    }
    envios.edit();
    edicionEnvioEditaOAnade(m.tbEnvAvisos);
    m_form.setModoDatos(TfEnvios::TModoDatos::modEdicion);
    if (m_form.ModoApertura() == TModoApertura::moaRegNoImp)
        m_form.Preparacion().FusionaRegistroNoImportado();
    RecuerdaKilometros();
    m_form.Grabacion().GuardaValoresPrevios();
    m_form.ActivaEdicionEnvio(true);
    m_form.MuestraPendienteValidar();
    m_form.MuestraModificacionDestinatario();
    m_form.MuestraCambioFechaCliente();
    m_form.MuestraTipoTransito();
    if (m_form.ModoApertura() == TModoApertura::moaRecEnvioAsoc)
        m_form.bRecAsoc->setEnabled(false);
    edicionEnvioEditaOAnade(m.tbEnvRef);
    if (envios.value(u"B_MODIF_DEST"_s).toBool())
        informa(u"Recuerde que el envío ya ha sido modificado anteriormente por el destinatario"_s);
}

// --- "Borrar" ---

void EdicionEnvio::tbtnBorrarEnvioClick()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_form.bBuscarEnvio, envios))
        return;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    if (envios.state() == MemTable::State::Insert) {
        envios.cancel();
    } else {
        if (!m_form.CargasPestanas().PuedeModificarEnvio(u"El usuario no tiene permiso para borrar este envío"_s, true))
            return;
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        int codigo = 0;
        fClientDataModule->ServicioMantenimientos()->PermisoModificarEnvio(
            envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
            envios.value(u"V_ALBARAN"_s).toString(), true, edicionEnvioConPerfil(), codigo);
        if (codigo != 0) {
            const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "PermisoModificarEnvio", "intCodErrorOut", codigo);
            MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
            return;
        }
        m_form.setModoDatos(TfEnvios::TModoDatos::modBorrado);
        if (edicionEnvioConPerfil()) {
            m_form.LimpiaEnvioGuardado();
            envios.deleteRecord();
            if (m_form.GrabaTablasEnvio(false))
                m_form.CierraTablasEnvio(true);
        }
    }
    refrescaTrasBorrar();
}

void EdicionEnvio::refrescaTrasBorrar()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const bool hay = envios.isActive() && !envios.isEmpty();
    m_form.MuestraCodigoEnvio();
    m_form.MuestraDescripcionesEnvio(!hay);
    m_form.MuestraTipoAsociado();
    m_form.ActivaEdicionEnvio(false);
    m_form.MuestraPendienteValidar();
    m_form.MuestraModificacionDestinatario();
    m_form.MuestraCambioFechaCliente();
    m_form.ActualizaIconosAvisos();
    m_form.MuestraGenEtiqDev();
    m_form.MuestraGenRecogida();
    m_form.HabilitaRecogidaAsociada();
    m_form.CalculaKmsDestino();
    m_form.MuestraEstadoActual();
}

// --- "Cancelar" ---

void EdicionEnvio::tbtnCancelarEnvioClick()
{
    if (!m_form.ConfirmaCancelar({TfEnvios::Entrada::Envio}))
        return;
    ocultaAlbaran();
    for (const QString& nombre : {u"chbdbAcuse"_s, u"cdbeCampo1"_s, u"chbdbAcuseDestinos"_s}) {
        auto* w = m_form.findChild<QWidget*>(nombre);
        if (w && w->isVisibleTo(&m_form) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    using C = RasgosModoAperturaEnvios::TrasCancelar;
    const C tras = Rasgos(m_form.ModoApertura()).trasCancelar;
    if (tras == C::Serie) {
        m_form.Serie().CancelaEnvio();
        return;
    }

    TfcdmMantenimientos& m = *fcdmMantenimientos;
    for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales})
        edicionEnvioCancela(*t);
    m_form.Campos().BorraDocumentosDestino(0);
    m_form.Campos().MuestraAutorizacionCargoCliente(false);
    m_form.ActivaEdicionEnvio(false);
    m_form.MuestraPendienteValidar();
    m_form.MuestraModificacionDestinatario();
    m_form.MuestraCambioFechaCliente();
    switch (tras) {
    case C::VuelveEnvio:
        vuelveEnvio();
        break;
    case C::Cierra:
        m_form.close();
        break;
    case C::CierraOTerminaModal:
        if (m_form.RecogidaAutorizaKm())
            m_form.close();
        else
            m_form.done(QDialog::Rejected);
        break;
    case C::TerminaModal:
        m_form.done(QDialog::Rejected);
        break;
    case C::Serie:
        break;
    }
}

void EdicionEnvio::vuelveEnvio()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const bool hay = envios.isActive() && !envios.isEmpty();
    m_form.MuestraCodigoEnvio();
    m_form.MuestraImportesEnvio();
    m_form.MuestraDescripcionesEnvio(!hay);
    m_form.MuestraTipoAsociado();
    m_form.MuestraSegundasDir();
    m_form.ActualizaIconosAvisos();
    m_form.RestauraTabStopEnvio();
    m_form.Estados().HabilitaNuevoEstado();
    m_form.ConfiguraPestanasEnvio();
    m_form.ConfiguraFranjaHoraria();
    m_form.HabilitaPagosAduana();
    m_form.PartesCobertura().HabilitaBotonesPartesCobertura();
    m_form.Garantias().HabilitaBotonesGarantias();
    m_form.MuestraGenEtiqDev();
    m_form.MuestraGenRecogida();
    m_form.HabilitaRecogidaAsociada();
    m_form.setModoApertura(TModoApertura::moaEnvio);
    if (edicionEnvioConPerfil()) {
        const auto valor = [&](const QString& campo) { return hay ? envios.value(campo).toString() : QString(); };
        m_form.Campos().HintAgenciaCargo(valor(u"V_COD_AGE_CARGO"_s));
        m_form.Campos().HintAgenciaOrigen(valor(u"V_COD_AGE_ORI"_s));
        m_form.Campos().HintAgenciaDestino(valor(u"V_COD_AGE_DES"_s));
    }
    auto* kms = m_form.findChild<QLineEdit*>(u"edKmsCanDes"_s);
    const std::optional<TClaveEnvio> clave = edicionEnvioClaveMostrada();
    if (kms && clave && m_claveKilometros == *clave)
        kms->setText(m_form.Grabacion().KmsCanDesAnterior());
}

// --- "Refrescar" ---

void EdicionEnvio::tbtnRefrescarEnvioClick()
{
    ocultaAlbaran();
    if (PuedeEnfocarse(*m_form.bBuscarEnvio))
        m_form.bBuscarEnvio->setFocus();
    const TClaveEnvio clave{m_form.meCodAgeCargo->text().trimmed(), m_form.meCodAgeOri->text().trimmed(),
                            m_form.meAlbaran->text().trimmed()};
    m_form.Cargas().CargaEnvio(clave, false);
    m_form.MuestraCodigoEnvio();
    m_form.MuestraImportesEnvio();
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!envios.isActive() || envios.isEmpty()) {
        m_form.CierraTablasEnvio(true);
        return;
    }
    m_form.MuestraDescripcionesEnvio(false);
    m_form.ActualizaIconosAvisos();
    m_form.MuestraTipoAsociado();
    m_form.MuestraSegundasDir();
    m_form.Estados().HabilitaNuevoEstado();
    m_form.ConfiguraPestanasEnvio();
    m_form.MuestraGenEtiqDev();
    m_form.MuestraGenRecogida();
    m_form.HabilitaRecogidaAsociada();
}
