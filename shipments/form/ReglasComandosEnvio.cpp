/*
 * Runs the shipment form's reactions to a tab being opened, a shipment being shown or closed, and
 * the cancelled mode being switched. Each entry point passes the work on to the form's pages,
 * reached through m_form, and the class keeps no state beyond that reference. The private terms
 * read the session and the current tbEnvios row afresh at each call, so their answers follow
 * whatever row is current at that moment.
 */
#include "shipments/form/ReglasComandosEnvio.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/form/PaginaLiquidacion.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaOtrosDatos.h"
#include "shipments/form/PaginaSeguimiento.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/TfEnvios.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A closed table counts as having no row. The open test comes first, so isEmpty() is asked of an
// open table alone.
bool reglasComandosEnvioConFila(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

} // namespace

ReglasComandosEnvio::ReglasComandosEnvio(TfEnvios& form) : m_form(form)
{
}

// --- terms of the rules ---

void ReglasComandosEnvio::habilita(const QString& boton, bool habilitado)
{
    // A button whose command opens a window nobody registered stays disabled (ComandosFormulario).
    if (QAction* a = m_form.Boton(boton))
        a->setEnabled(habilitado);
}

bool ReglasComandosEnvio::cargado() const
{
    return reglasComandosEnvioConFila(fcdmMantenimientos->tbEnvios);
}

bool ReglasComandosEnvio::editable() const
{
    return m_form.PermisoEdicion() && !m_form.EnvioAnulado();
}

bool ReglasComandosEnvio::loginAgencia() const
{
    return SesionActiva.TipoLogin == LoginKind::Branch;
}

bool ReglasComandosEnvio::administrador() const
{
    return SesionActiva.TipoUsuario == u"3";
}

// cargado() is tested first, so without a shipment row the answer is false and the field is not
// read.
bool ReglasComandosEnvio::cargoPropio() const
{
    return cargado() && fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia;
}

// The null test is needed because currentWidget() is null in a tab widget without pages, and an
// unknown name compared with it would then pass as the tab showing.
bool ReglasComandosEnvio::pestanaMostrada(const QString& nombre) const
{
    QWidget* pestana = m_form.Pestana(nombre);
    return pestana && m_form.pcGeneral->currentWidget() == pestana;
}

// --- tab sheets ---

void ReglasComandosEnvio::MuestraPestana(const QString& pestana)
{
    // A tab sheet that is a page shows itself.
    if (auto* pagina = qobject_cast<PaginaFormulario*>(m_form.Pestana(pestana))) {
        pagina->Muestra();
        return;
    }
    static const QHash<QString, void (ReglasComandosEnvio::*)()> manejadores{
    };
    // value() gives a null member pointer for a name without an entry, and then nothing is called.
    if (const auto manejador = manejadores.value(pestana))
        (this->*manejador)();
}

void ReglasComandosEnvio::HabilitaBotonesIncidencias()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    // Without a shipment row the code is an empty text, so the three hints are still set but
    // nothing is read from a closed or empty table.
    const auto agencia = [&envios](const QString& campo) {
        return reglasComandosEnvioConFila(envios) ? envios.value(campo).toString() : QString();
    };
    CamposEnvio& campos = m_form.Campos();
    campos.HintAgenciaDestino(agencia(u"V_COD_AGE_DES"_s));
    campos.HintAgenciaCargo(agencia(u"V_COD_AGE_CARGO"_s));
    campos.HintAgenciaOrigen(agencia(u"V_COD_AGE_ORI"_s));
    // Logins from LoginKind::Other upwards get the hints and nothing more. The test relies on the
    // order of the enumeration's values.
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    m_form.Incidencias().ReglaIncidencias(false);
    m_form.SolicitudAC().HabilitaBotonesModificaciones();
    m_form.SolicitudAC().HabilitaBotonesAnulaciones();
    m_form.Imputaciones().HabilitaBotones();
    m_form.PartesCobertura().HabilitaBotonesPartesCobertura();
    m_form.Garantias().HabilitaBotonesGarantias();
    m_form.POD().MuestraComprobantePOD(QString());
    m_form.Liquidacion().ConfiguraLiquidacion();
    m_form.POD().HabilitaMapaPOD();
    // The tab showing, first match wins.
    if (auto* pagina = qobject_cast<PaginaFormularioEnvio*>(m_form.pcGeneral->currentWidget())) {
        // qobject_cast gives null when the current tab is not one of these pages, or when there is
        // no current tab, and then this last step is skipped.
        pagina->TrasMostrarEnvio();
    }
}

// --- cancelled mode ---

void ReglasComandosEnvio::MarcaEnvioAnulado(bool anulado)
{
    // The pages receive the flag before the tab configurations run. Those calls carry no flag
    // themselves, so keep the pages first.
    for (PaginaFormularioEnvio* pagina : m_form.Paginas())
        pagina->MarcaAnulado(anulado);
    m_form.PartesCobertura().ConfiguraTabPartesCobertura();
    m_form.Seguimiento().ConfiguraTabSeguimiento();
    m_form.Garantias().ConfiguraTabGarantias();
    m_form.Documentos().MarcaAnulado(anulado);
    m_form.Mensajes().ConfiguraTabMensajes();
    m_form.OtrosDatos().ConfiguraTabOtrosDatos();
}
