#include "settlements/collections/payment/TfImprTalones.h"

#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtGui/QAction>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfImprTalones::TfImprTalones(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprTalones"_s);
    setWindowTitle(u"Impresión de cheque/talón"_s);
    construye();
}

TfImprTalones::~TfImprTalones() = default;

void TfImprTalones::construye()
{
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* panel = new QWidget(contenido);
    panel->setObjectName(u"pnDatos"_s);
    auto* formulario = new QFormLayout(panel);
    cdeFecPago = new widgets::DateEdit(panel);
    cdeFecPago->setObjectName(u"cdeFecPago"_s);
    formulario->addRow(u"Fecha Pago"_s, cdeFecPago);
    cdeFecVen = new widgets::DateEdit(panel);
    cdeFecVen->setObjectName(u"cdeFecVen"_s);
    formulario->addRow(u"Fecha Vencimiento"_s, cdeFecVen);
    beCodBan = new CampoCodigo(*this, *panel, u"beCodBan"_s, u"edNomBan"_s, u"Buscar banco"_s,
                               []() -> dataset::MemTable& { return fcdmConsultas->tbConsBancos; }, u"TfManConsBancos"_s,
                               [] { return QString(); });
    beCodBan->setCampoDescripcion(u"V_NOM_BAN"_s);
    formulario->addRow(u"Banco"_s, beCodBan->fila());
    edBeneficiario = new QLineEdit(panel);
    edBeneficiario->setObjectName(u"edBeneficiario"_s);
    edBeneficiario->setMaxLength(100);
    formulario->addRow(u"Beneficiario"_s, edBeneficiario);
    ceImporte = new widgets::CurrencyEdit(panel);
    ceImporte->setObjectName(u"ceImporte"_s);
    ceImporte->setDisplayFormat(u",0.00 €;-,0.00 €"_s);
    ceImporte->setNullable(false);
    formulario->addRow(u"Importe"_s, ceImporte);
    cbFormato = new widgets::ImageComboBox(panel);
    cbFormato->setObjectName(u"cbFormato"_s);
    lbFormato = new QLabel(u"Formato"_s, panel);
    lbFormato->setBuddy(cbFormato);
    formulario->addRow(lbFormato, cbFormato);
    columna->addWidget(panel);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    bAcepta->setText(u"&Imprimir"_s);
    bCancela->setText(u"Cerrar"_s);
    setContenido(contenido);
    connect(this, &QDialog::finished, this, [this] { FormClose(); });
    connect(bAcepta, &QPushButton::clicked, this, [this] { Imprime(); });
    connect(bCancela, &QPushButton::clicked, this, [this] { bCancelaClick(); });
}

void TfImprTalones::FormShow()
{
    TfFormBase::FormShow();
    edBeneficiario->setText(m_beneficiario);
    ceImporte->setValue(m_importe.toDouble());
}

void TfImprTalones::FormClose()
{
    if (!m_modal && m_action)
        m_action->setChecked(false);
}

void TfImprTalones::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
}

void TfImprTalones::cdeFecPagoExit(widgets::DateEdit*) {}

void TfImprTalones::ceImporteExit() {}

void TfImprTalones::bCancelaClick()
{
    if (m_modal)
        reject();
    else
        close();
}

bool TfImprTalones::Imprime()
{
    return false;
}

std::optional<int> AbreImprTalones(const TfFormBase& origen, const QString& beneficiario, const QString& agencia, core::Amount importe)
{
    return AbreModalRegistrada(QString::fromUtf16(TfImprTalones::Clase), origen, [&](const VentanaAbierta& ventana) {
        ventana.asigna(props::Modal, true);
        ventana.asigna(props::Beneficiario, beneficiario);
        ventana.asigna(props::Agencia, agencia);
        ventana.asigna(props::Importe, importe);
    });
}
