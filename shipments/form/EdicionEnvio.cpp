/*
 * Runs the edit, delete, cancel and refresh commands on the shipment row held in tbEnvios. A
 * handler first settles whether it may go on, then changes the state of the tables, and last
 * redraws the screen through the functions of m_presentacion. Editing leaves two things behind for
 * a later cancel: the key of the shipment, kept here, and the previous values, kept by the save
 * part. Cancelling then either returns to the shown shipment or ends the form, depending on the
 * opening mode.
 */
#include "shipments/form/EdicionEnvio.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/PaginaDatosAdicionales.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/routines/CargasEnvio.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Relies on the order of the LoginKind enumerators: whatever is declared before Other passes, so a
// kind added to the enum is classified by where it is placed.
bool edicionEnvioConPerfil()
{
    return SesionActiva.TipoLogin < LoginKind::Other;
}

// Into edit, or a new row when the table has none (opened empty when closed).
void edicionEnvioEditaOAnade(MemTable& tabla)
{
    // The table is opened first because the choice between append and edit depends on its rows. A
    // table that has rows and is already in edit or insert is left as it is, so entries under way
    // survive a second call.
    if (!tabla.isActive())
        AbreTablaVacia(tabla);
    if (tabla.isEmpty())
        tabla.append();
    else if (tabla.state() == MemTable::State::Browse)
        tabla.edit();
}

// A closed table has nothing to undo and is skipped, so callers can pass tables that were not
// opened for this shipment.
void edicionEnvioCancela(MemTable& tabla)
{
    if (tabla.isActive())
        CancelaTabla(tabla);
}

} // namespace

// The pagina context and the controls are held by reference and must outlive this object; the
// presentation and the callbacks are moved in and owned here.
EdicionEnvio::EdicionEnvio(ContextoPagina<EnvioMostrado>& pagina, PresentacionEnvio presentacion, const Controles& controles, Contexto propio)
    : m_pagina(pagina), m_presentacion(std::move(presentacion)), m_controles(controles), m_propio(std::move(propio))
{
}

void EdicionEnvio::RegistraComandos()
{
    ComandosFormulario& c = *m_pagina.comandos;
    // Pairs the name of a button on the shipment page with its handler; a new command needs one
    // more row here.
    const std::pair<const char16_t*, void (EdicionEnvio::*)()> comandos[] = {
        {envios::PaginaEnvio::Editar, &EdicionEnvio::tbtnEditarEnvioClick},
        {envios::PaginaEnvio::Borrar, &EdicionEnvio::tbtnBorrarEnvioClick},
        {envios::PaginaEnvio::Cancelar, &EdicionEnvio::tbtnCancelarEnvioClick},
        {envios::PaginaEnvio::Refrescar, &EdicionEnvio::tbtnRefrescarEnvioClick},
    };
    for (const auto& [boton, click] : comandos)
        c.registra(m_controles.envio.Boton(QString::fromUtf16(boton)), [this, click = click] { (this->*click)(); });
}

void EdicionEnvio::informa(const QString& mensaje) const
{
    MuestraMensaje(rsgInformacion.text(), mensaje, MB_ICONINFORMATION, MB_OK);
}

void EdicionEnvio::ocultaAlbaran()
{
    m_controles.cabecera.lbAlbaran->hide();
    m_controles.cabecera.medbAlbaran->hide();
}

namespace {

// Gives no key when the table is closed or empty, so that "no shipment" cannot be mistaken for a
// shipment whose key parts are empty.
std::optional<TClaveEnvio> edicionEnvioClaveMostrada()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!envios.isActive() || envios.isEmpty())
        return std::nullopt;
    return TClaveEnvio{envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
                       envios.value(u"V_ALBARAN"_s).toString()};
}

} // namespace

// Stores just the key; the kilometres stay in the save part, where vuelveEnvio reads them with
// KmsCanDesAnterior. Called without a shipment, it clears the key of an earlier one, and nothing
// is put back on cancel.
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
    if (!ComandosFormulario::PreparaComando(m_controles.cabecera.bBuscarEnvio, envios))
        return;
    // A destination branch of exactly one space marks a provisional shipment. An empty code does
    // not match and goes on to the edit.
    if (envios.value(u"V_COD_AGE_DES"_s).toString() == u" ") {
        informa(u"Este envío se ha generado de forma provisional, no puede editarse"_s);
        return;
    }
    m_controles.direcciones.ArmaDesplegablesDestinatario();
    if (edicionEnvioConPerfil()) {
        // Opening modes with the validacion trait skip the permission check. In the others
        // puedeModificarEnvio is told to show the message itself, so a refusal just has to move
        // the focus. Sessions without a profile skip this whole block.
        if (!Rasgos(m_pagina.modelo.ModoApertura()).validacion
            && !m_propio.puedeModificarEnvio(u"El usuario no tiene permisos para modificar este envío"_s, true)) {
            m_controles.cabecera.meCodAgeCargo->setFocus();
            return;
        }
        // Looks the shipment up by its three-part key. One row or more leads to a notice, but the
        // edit still continues.
        MemTable& auxiliar = fcdmConsultas->tbConsEnvAux;
        AbreTablaParametros(auxiliar, {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s},
                            {envios.value(u"V_COD_AGE_CARGO"_s), envios.value(u"V_COD_AGE_ORI"_s), envios.value(u"V_ALBARAN"_s)});
        if (!auxiliar.isEmpty())
            informa(u"Este envío tiene al menos un ingreso, validación o pago asociado"_s);
    }
    // The refusals above all return before this point, so a rejected command never puts the row
    // into edit.
    envios.edit();
    edicionEnvioEditaOAnade(m.tbEnvAvisos);
    m_pagina.modelo.setModoDatos(EnvioMostrado::TModoDatos::modEdicion);
    // The merge needs the row already in edit, and it comes before the previous values are taken
    // below, so those are read after the merge.
    if (m_pagina.modelo.ModoApertura() == TModoApertura::moaRegNoImp)
        m_propio.fusionaRegistroNoImportado();
    RecuerdaKilometros();
    m_controles.grabacion.GuardaValoresPrevios();
    const PresentacionEnvio& p = m_presentacion;
    p.activaEdicion(true);
    p.muestraPendienteValidar();
    p.muestraModificacionDestinatario();
    p.muestraCambioFechaCliente();
    p.muestraTipoTransito();
    // Done after activaEdicion(true), so that the general enabling of the controls does not have
    // the last word on this button.
    if (m_pagina.modelo.ModoApertura() == TModoApertura::moaRecEnvioAsoc)
        m_controles.cabecera.bRecAsoc->setEnabled(false);
    edicionEnvioEditaOAnade(m.tbEnvRef);
    // A reminder and no more: the row is already in edit and stays so.
    if (envios.value(u"B_MODIF_DEST"_s).toBool())
        informa(u"Recuerde que el envío ya ha sido modificado anteriormente por el destinatario"_s);
}

// --- "Borrar" ---

void EdicionEnvio::tbtnBorrarEnvioClick()
{
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    if (!ComandosFormulario::PreparaComando(m_controles.cabecera.bBuscarEnvio, envios))
        return;
    // Anything but an explicit yes leaves the shipment untouched.
    if (MuestraMensaje(rsgConfirmacion, rsEliminarRegistro, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    // A row still being inserted has not been saved, so dropping it needs neither the permission
    // check nor the server.
    if (envios.state() == MemTable::State::Insert) {
        envios.cancel();
    } else {
        if (!m_propio.puedeModificarEnvio(u"El usuario no tiene permiso para borrar este envío"_s, true))
            return;
        // The service is created before ServicioMantenimientos() is used in the call below.
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        int codigo = 0;
        fClientDataModule->ServicioMantenimientos()->PermisoModificarEnvio(
            envios.value(u"V_COD_AGE_CARGO"_s).toString(), envios.value(u"V_COD_AGE_ORI"_s).toString(),
            envios.value(u"V_ALBARAN"_s).toString(), true, edicionEnvioConPerfil(), codigo);
        // Zero lets the deletion go on. With any other value, the code is turned into a title and
        // text through the intCodErrorOut entry of PermisoModificarEnvio, and the handler returns
        // with the row still in place.
        if (codigo != 0) {
            const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "PermisoModificarEnvio", "intCodErrorOut", codigo);
            MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
            return;
        }
        // The mode is set before the save runs, so GrabaTablasEnvio is called with the model
        // already in modBorrado.
        m_pagina.modelo.setModoDatos(EnvioMostrado::TModoDatos::modBorrado);
        if (edicionEnvioConPerfil()) {
            // Forgets the shipment saved last, so that Guardado() does not go on reporting one
            // after a deletion.
            m_pagina.modelo.LimpiaGuardado();
            envios.deleteRecord();
            // deleteRecord takes the row out of the table and this call saves the change. The
            // tables are closed only if the save succeeds; the screen is refreshed below in both
            // cases.
            if (m_controles.grabacion.GrabaTablasEnvio(false))
                m_presentacion.cierraTablas(true);
        }
    }
    refrescaTrasBorrar();
}

void EdicionEnvio::refrescaTrasBorrar()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    // After a deletion the tables are normally closed, while a cancelled insertion may leave
    // another row showing. The descriptions are told which case applies: the argument is true when
    // there is no row.
    const bool hay = envios.isActive() && !envios.isEmpty();
    const PresentacionEnvio& p = m_presentacion;
    p.muestraCodigo();
    p.muestraDescripciones(!hay);
    p.muestraTipoAsociado();
    p.activaEdicion(false);
    p.muestraPendienteValidar();
    p.muestraModificacionDestinatario();
    p.muestraCambioFechaCliente();
    m_controles.envio.ActualizaIconosAvisos();
    p.muestraGenEtiqDev();
    p.muestraGenRecogida();
    p.habilitaRecogidaAsociada();
    p.calculaKmsDestino();
    p.muestraEstadoActual();
}

// --- "Cancelar" ---

void EdicionEnvio::tbtnCancelarEnvioClick()
{
    // Asked before anything changes, so a refusal leaves the entries, the focus and the header as
    // they were.
    if (!m_propio.confirmaCancelar())
        return;
    ocultaAlbaran();
    const envios::PaginaEnvio& pagina = m_controles.envio;
    GrabacionEnvio::EnfocaPrimero(m_pagina.ventana,
                                  {pagina.Datos().chbdbAcuse(), pagina.Adicionales().cdbeCampo(1), pagina.Datos().chbdbAcuseDestinos()});
    using C = RasgosModoAperturaEnvios::TrasCancelar;
    // Read once at the start, since vuelveEnvio later sets the opening mode to moaEnvio and a
    // second reading could give another outcome.
    const C tras = Rasgos(m_pagina.modelo.ModoApertura()).trasCancelar;
    // The series has its own cancel, so the table cancels and the screen calls below are not run
    // for it.
    if (tras == C::Serie) {
        m_propio.cancelaSerie();
        return;
    }

    TfcdmMantenimientos& m = *fcdmMantenimientos;
    for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales})
        edicionEnvioCancela(*t);
    m_propio.borraDocumentosDestino(0);
    m_propio.muestraAutorizacionCargoCliente(false);
    m_presentacion.activaEdicion(false);
    m_presentacion.muestraPendienteValidar();
    m_presentacion.muestraModificacionDestinatario();
    m_presentacion.muestraCambioFechaCliente();
    TfFormBase& ventana = m_pagina.ventana;
    switch (tras) {
    case C::VuelveEnvio:
        vuelveEnvio();
        break;
    case C::Cierra:
        ventana.close();
        break;
    // With the kilometres authorised on the pickup the window is simply closed; otherwise the
    // dialog finishes with Rejected, the result its modal caller receives.
    case C::CierraOTerminaModal:
        if (m_propio.recogidaAutorizaKm())
            ventana.close();
        else
            ventana.done(QDialog::Rejected);
        break;
    case C::TerminaModal:
        ventana.done(QDialog::Rejected);
        break;
    // Already handled by the early return; listed so that the switch names this value too.
    case C::Serie:
        break;
    }
}

void EdicionEnvio::vuelveEnvio()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const bool hay = envios.isActive() && !envios.isEmpty();
    const PresentacionEnvio& p = m_presentacion;
    p.muestraCodigo();
    p.muestraImportes();
    p.muestraDescripciones(!hay);
    p.muestraTipoAsociado();
    p.muestraSegundasDir();
    m_controles.envio.ActualizaIconosAvisos();
    m_controles.envio.RestauraTabStopEnvio();
    m_controles.estados.HabilitaNuevoEstado();
    p.configuraPestanas();
    p.configuraFranjaHoraria();
    p.habilitaPagosAduana();
    m_controles.partesCobertura.HabilitaBotonesPartesCobertura();
    m_controles.garantias.HabilitaBotonesGarantias();
    p.muestraGenEtiqDev();
    p.muestraGenRecogida();
    p.habilitaRecogidaAsociada();
    // Set after the page calls above, which therefore still run under the mode the form was opened
    // in. The setter signals modoCambiado only if the mode really changes.
    m_pagina.modelo.setModoApertura(TModoApertura::moaEnvio);
    if (edicionEnvioConPerfil()) {
        // Yields an empty text without a row, so the three hints do not keep the branches of a
        // shipment no longer shown.
        const auto valor = [&](const QString& campo) { return hay ? envios.value(campo).toString() : QString(); };
        m_propio.hintAgenciaCargo(valor(u"V_COD_AGE_CARGO"_s));
        m_propio.hintAgenciaOrigen(valor(u"V_COD_AGE_ORI"_s));
        m_propio.hintAgenciaDestino(valor(u"V_COD_AGE_DES"_s));
    }
    QLineEdit* kms = m_controles.envio.edKmsCanDes();
    const std::optional<TClaveEnvio> clave = edicionEnvioClaveMostrada();
    // The kilometres return only to the shipment they were taken from. If the key was kept for
    // delivery note 10 and the row now shown is 11, the text is left alone; an unset key matches
    // no shipment.
    if (kms && clave && m_claveKilometros == *clave)
        kms->setText(m_controles.grabacion.KmsCanDesAnterior());
}

// --- "Refrescar" ---

void EdicionEnvio::tbtnRefrescarEnvioClick()
{
    ocultaAlbaran();
    const CabeceraEnvio& c = m_controles.cabecera;
    if (PuedeEnfocarse(*c.bBuscarEnvio))
        c.bBuscarEnvio->setFocus();
    // The key comes from the header's editors, not from the loaded row, so a refresh loads
    // whatever is typed there, without surrounding spaces.
    const TClaveEnvio clave{c.meCodAgeCargo->text().trimmed(), c.meCodAgeOri->text().trimmed(), c.meAlbaran->text().trimmed()};
    m_controles.cargas.CargaEnvio(clave, false);
    const PresentacionEnvio& p = m_presentacion;
    p.muestraCodigo();
    p.muestraImportes();
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    // When the load brings no row, the code and amounts have already been redrawn. The tables are
    // closed and the remaining steps, which describe a shipment, are skipped.
    if (!envios.isActive() || envios.isEmpty()) {
        p.cierraTablas(true);
        return;
    }
    p.muestraDescripciones(false);
    m_controles.envio.ActualizaIconosAvisos();
    p.muestraTipoAsociado();
    p.muestraSegundasDir();
    m_controles.estados.HabilitaNuevoEstado();
    p.configuraPestanas();
    p.muestraGenEtiqDev();
    p.muestraGenRecogida();
    p.habilitaRecogidaAsociada();
}
