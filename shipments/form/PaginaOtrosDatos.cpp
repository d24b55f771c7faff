/*
 * Shows the shown shipment's additional data in a grid and, below it, its tracking address with
 * buttons to copy or open it. Crea builds the controls. Muestra and TrasMostrarEnvio both go
 * through MuestraURLSeguimiento, which fills a template from the general variables and keeps the
 * result until the GUID or date changes. Two paths take a cancelled shipment off this tab through
 * the muestraEnvio callback: the tab control's currentChanged signal and habilitaPestana.
 */
#include "shipments/form/PaginaOtrosDatos.h"

#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesWeb.h"
#include "platform/widgets/Grid.h"
#include "shipments/form/EnvioMostrado.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

PaginaOtrosDatos::PaginaOtrosDatos(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"&Otros datos"_s, contexto, padre), m_propio(std::move(propio))
{
    ConBarra({}, {});
}

// The currentChanged lambda uses m_propio, which is destroyed before the QObject base drops its
// connections. Disconnecting here keeps a tab change during destruction from reaching a dead
// member.
PaginaOtrosDatos::~PaginaOtrosDatos()
{
    if (QTabWidget* paginas = Paginas())
        disconnect(paginas, nullptr, this, nullptr);
}

void PaginaOtrosDatos::Crea(ComandosFormulario& comandos)
{
    layout()->addWidget(NuevaRejilla(this, nombreSistema(Rejilla), mantenimientos().tbEnvDatosAdicionales, {}));
    // The index count() - 1 means the grid just added, so this has to stay directly after its
    // addWidget; the grid then takes the spare height.
    static_cast<QBoxLayout*>(layout())->setStretch(layout()->count() - 1, 1);
    m_panel = new QWidget(this);
    m_panel->setObjectName(nombreSistema(Panel));
    auto* filas = new QFormLayout(m_panel);
    m_url = new QLineEdit(m_panel);
    m_url->setObjectName(nombreSistema(Url));
    m_url->setReadOnly(true);
    filas->addRow(u"URL detalle seguimiento del envío"_s, m_url);
    m_panel->setEnabled(false);
    layout()->addWidget(m_panel);
    // Beside the tracking panel, which stays disabled.
    auto* copiar = new QPushButton(u"Copiar"_s, this);
    copiar->setObjectName(nombreSistema(CopiarUrl));
    layout()->addWidget(copiar);
    copiar->setToolTip(u"Copiar al portapapeles"_s);
    comandos.registra(copiar, [this] {
        // This button is a child of the page, not of m_panel, so it stays enabled without a
        // shipment. The test keeps an empty address from wiping the clipboard.
        if (!m_url->text().isEmpty())
            QGuiApplication::clipboard()->setText(m_url->text());
    });
    auto* ir = new QPushButton(u"Ir a URL"_s, m_panel);
    ir->setObjectName(nombreSistema(IrUrl));
    filas->addRow(QString(), ir);
    comandos.registra(ir, [this] {
        if (!m_url->text().isEmpty())
            AbreURL(m_url->text());
    });
    // A cancelled shipment's tab is never shown.
    connect(Paginas(), &QTabWidget::currentChanged, this, [this] {
        if (envio().Anulado() && Actual() && m_propio.muestraEnvio)
            m_propio.muestraEnvio();
    });
}

void PaginaOtrosDatos::Muestra()
{
    MuestraURLSeguimiento();
}

void PaginaOtrosDatos::TrasMostrarEnvio()
{
    MuestraURLSeguimiento();
}

// Unlike HabilitaPestana, this follows the flag alone and does not look at whether the shipment is
// being edited.
void PaginaOtrosDatos::MarcaAnulado(bool anulado)
{
    habilitaPestana(!anulado);
}

void PaginaOtrosDatos::HabilitaPestana()
{
    habilitaPestana(!envio().Editando() && !envio().Anulado());
}

void PaginaOtrosDatos::habilitaPestana(bool habilitada)
{
    QTabWidget* paginas = Paginas();
    if (!paginas)
        return;
    if (envio().Anulado() && Actual() && m_propio.muestraEnvio)
        m_propio.muestraEnvio();
    // indexOf gives -1 when the page is not among the tabs, and setTabEnabled ignores that index.
    paginas->setTabEnabled(paginas->indexOf(this), habilitada);
}

void PaginaOtrosDatos::ConfiguraTabOtrosDatos()
{
    if (SesionActiva.TipoLogin >= LoginKind::Other)
        return;
    setVisibleEnPaginas(!envio().DestinoPropio());
}

void PaginaOtrosDatos::MuestraURLSeguimiento()
{
    if (!envio().Cargado()) {
        // Clearing the remembered GUID and date along with the address makes the next shipment
        // build it again, even if it is the same one as before.
        m_guidSeguimiento.clear();
        m_fechaSeguimiento.clear();
        m_urlSeguimiento.clear();
        if (m_url)
            m_url->clear();
        if (m_panel)
            m_panel->setEnabled(false);
        return;
    }
    const MemTable& envios = mantenimientos().tbEnvios;
    // The address takes the GUID without braces: "{A1-B2}" becomes "A1-B2".
    const QString guid = envios.value(u"U_GUID"_s).toString().remove(u'{').remove(u'}');
    const QString fecha = FechaDireccion(envios.value(u"D_FECHA"_s));
    if (guid != m_guidSeguimiento || fecha != m_fechaSeguimiento) {
        m_guidSeguimiento = guid;
        m_fechaSeguimiento = fecha;
        // A flag, not a test for an empty template, marks it as read, so a missing variable is
        // looked up once per page and not for each shipment.
        if (!m_plantillaLeida) {
            m_plantillaSeguimiento = datamodule::generalVariable(consultas().tbConsVarGen, nombreSistema(Plantilla)).toString();
            m_plantillaLeida = true;
        }
        m_urlSeguimiento = DireccionPlantilla(m_plantillaSeguimiento, {{u"GUID"_s, guid}, {u"FECHA"_s, fecha}});
        if (m_url)
            m_url->setText(m_urlSeguimiento);
    }
    if (m_panel)
        m_panel->setEnabled(true);
}

} // namespace envios
