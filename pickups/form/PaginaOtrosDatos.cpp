/*
 * Shows the tracking address of the pickup on screen and lets the user copy it or open it in the
 * browser. MuestraURLSeguimiento does the work: it fills a template from the general variables
 * with the pickup's GUID and date, and keeps both values to know when the address must be built
 * again. The two button commands work on the text of the read-only edit, so they follow whatever
 * was last put there.
 */
#include "pickups/form/PaginaOtrosDatos.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesWeb.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaOtrosDatos::PaginaOtrosDatos(ContextoPagina<RecogidaMostrada>& contexto, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"&Otros datos"_s, contexto, padre)
{
    ConBarra({}, {});
    m_panel = new QWidget(this);
    m_panel->setObjectName(nombreSistema(Panel));
    auto* filas = new QFormLayout(m_panel);
    m_enlace = new QLineEdit(m_panel);
    m_enlace->setObjectName(nombreSistema(Url));
    m_enlace->setReadOnly(true);
    filas->addRow(u"URL detalle seguimiento de la recogida"_s, m_enlace);
    auto* botones = new QHBoxLayout;
    // The object names set here are the ones Crea searches for under the panel, so a button
    // renamed in one place must be renamed in the other.
    for (const auto& [nombre, caption, pista] : {std::tuple{CopiarUrl, u"Copiar"_s, u"Copiar al portapapeles"_s},
                                                 std::tuple{IrUrl, u"Ir"_s, u"Ir a URL"_s}}) {
        auto* boton = new QPushButton(caption, m_panel);
        boton->setObjectName(nombreSistema(nombre));
        boton->setToolTip(pista);
        botones->addWidget(boton);
    }
    botones->addStretch();
    filas->addRow(QString(), botones);
    // The panel starts disabled and stays so until MuestraURLSeguimiento finds a pickup.
    m_panel->setEnabled(false);
    static_cast<QBoxLayout*>(layout())->addWidget(m_panel);
    static_cast<QBoxLayout*>(layout())->addStretch();
}

void PaginaOtrosDatos::Crea(ComandosFormulario& comandos)
{
    comandos.registra(m_panel->findChild<QPushButton*>(nombreSistema(CopiarUrl)), [this] {
        // With no address the command does nothing, so the clipboard keeps what it had.
        if (!m_enlace->text().isEmpty())
            QGuiApplication::clipboard()->setText(m_enlace->text());
    });
    // Only an http or https address reaches the browser, without a shell.
    comandos.registra(m_panel->findChild<QPushButton*>(nombreSistema(IrUrl)), [this] {
        if (!m_enlace->text().isEmpty())
            AbreURL(m_enlace->text());
    });
}

void PaginaOtrosDatos::Muestra()
{
    MuestraURLSeguimiento();
}

void PaginaOtrosDatos::PasoMostrar(bool)
{
    // The template is only marked as pending here; it is read when an address has to be built, so
    // showing the form costs no lookup by itself.
    m_leerPlantilla = true;
    m_plantilla.clear();
}

void PaginaOtrosDatos::MuestraURLSeguimiento()
{
    const RecogidaMostrada& r = recogida();
    if (!r.Cargado()) {
        // Forgetting the GUID and date matters as much as clearing the edit: if the same pickup is
        // shown again, the comparison below sees a difference and the address is rebuilt.
        m_guid.clear();
        m_fecha.clear();
        m_url.clear();
        m_enlace->clear();
        m_panel->setEnabled(false);
        return;
    }
    const dataset::MemTable& recogidas = r.Recogidas();
    // The address takes the GUID without braces: {AB-12} becomes AB-12.
    const QString guid = recogidas.value(u"U_GUID"_s).toString().remove(u'{').remove(u'}');
    const QString fecha = FechaDireccion(recogidas.value(u"D_FEC_REC"_s));
    // Both values take part, so a pickup whose date alone was changed also gets a new address.
    if (guid != m_guid || fecha != m_fecha) {
        m_guid = guid;
        m_fecha = fecha;
        // One read serves all pickups until PasoMostrar sets the flag again.
        if (m_leerPlantilla) {
            m_leerPlantilla = false;
            m_plantilla = r.VariableGeneral(nombreSistema(Plantilla));
        }
        m_url = DireccionPlantilla(m_plantilla, {{u"GUID"_s, guid}, {u"FECHA"_s, fecha}});
        m_enlace->setText(m_url);
    }
    m_panel->setEnabled(true);
}

void PaginaOtrosDatos::MuestraPestanaOtrosDatos()
{
    // A customer's tabs are the advanced profile's.
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        return;
    // Without a pickup the first test already decides, and the origin branch is not read.
    setVisibleEnPaginas(!recogida().Cargado() || !recogida().Propia(u"V_COD_AGE_ORI"_s));
}

} // namespace recogidas
