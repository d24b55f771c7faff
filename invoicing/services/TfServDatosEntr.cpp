/*
 * Shows, read-only, who received a service and the address of its proof of delivery, with a button
 * that opens that address in the browser. The widgets are built once in the constructor and filled
 * on each FormShow from the row passed to setDataSource, so the row has to be set before the
 * window is shown.
 */
#include "invoicing/services/TfServDatosEntr.h"

#include "data/DataModuleHandlers.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/DireccionesWeb.h"
#include "platform/dataset/MemTable.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QLineEdit* lecturaServDatosEntr(QWidget* padre, const QString& nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    return e;
}

// A missing, closed or empty table gives an empty text, as does an empty field, so FormShow can
// fill each box without checking the row first.
QString textoServDatosEntr(const dataset::MemTable* t, const QString& campo)
{
    if (!t || !t->isActive() || t->isEmpty())
        return {};
    const core::Variant v = t->value(campo);
    return v.isEmpty() ? QString() : v.toString();
}

} // namespace

TfServDatosEntr::TfServDatosEntr(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fServDatosEntr"_s);
    setWindowTitle(u"Datos de entrega del servicio"_s);
    setMinimumSize(772, 573);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* form = new QFormLayout;
    edNomCompr = lecturaServDatosEntr(contenido, u"edNomCompr"_s);
    edDniCompr = lecturaServDatosEntr(contenido, u"edDniCompr"_s);
    form->addRow(u"Nombre"_s, edNomCompr);
    form->addRow(u"D.N.I."_s, edDniCompr);
    columna->addLayout(form);
    auto* titulo = new QLabel(u"Comprobante"_s, contenido);
    titulo->setObjectName(u"lbComprobante"_s);
    columna->addWidget(titulo);
    edURL = lecturaServDatosEntr(contenido, u"edURL"_s);
    columna->addWidget(edURL);
    bIrURL = new QPushButton(u"Ir a URL"_s, contenido);
    bIrURL->setObjectName(u"bIrURL"_s);
    columna->addWidget(bIrURL, 0, Qt::AlignLeft);
    columna->addStretch(1);
    setContenido(contenido);
    connect(bIrURL, &QPushButton::clicked, this, [this] { EjecutaComando([this] { AbreDireccionWeb(edURL->text()); }); });
}

QString TfServDatosEntr::DireccionComprobante(const QString& plantilla, const QString& guid)
{
    // The template takes the GUID bare: "{1A2B-3C}" goes into it as "1A2B-3C". An empty GUID stays
    // empty.
    QString sinLlaves = guid;
    sinLlaves.remove(u'{').remove(u'}');
    return DireccionPlantilla(plantilla, {{u"GUID"_s, sinLlaves}});
}

QString TfServDatosEntr::Direccion() const
{
    return edURL->text();
}

void TfServDatosEntr::FormShow()
{
    TfFormBase::FormShow();
    edNomCompr->setText(textoServDatosEntr(m_servicio, u"V_NOM_COMPR"_s));
    edDniCompr->setText(textoServDatosEntr(m_servicio, u"V_DNI_COMPR"_s));
    // Read again on each showing. Without the queries module the template is empty, and so is the
    // address built from it.
    const QString plantilla = fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"URLPODServ"_s).toString() : QString();
    edURL->setText(DireccionComprobante(plantilla, textoServDatosEntr(m_servicio, u"U_GUID"_s)));
    // With no address there is nothing to open, so the button follows the box just filled.
    bIrURL->setEnabled(!edURL->text().isEmpty());
}
