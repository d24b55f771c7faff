#include "shipments/form/TfEnviosCalcVol.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"
#include "base/gorbFormatos.h"
#include "base/gorbvisual.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The grid's columns: the box's field, the shipment's field, the caption.
struct TfEnviosCalcVolDimension {
    const char16_t* caja;
    const char16_t* envio;
    const char16_t* columna;
    const char16_t* caption;
};
const TfEnviosCalcVolDimension tfEnviosCalcVolDimensiones[] = {
    {u"F_ALTO", u"F_ALTO_ORI", u"grdRejillaAlto", u"Alto"},
    {u"F_ANCHO", u"F_ANCHO_ORI", u"grdRejillaAncho", u"Ancho"},
    {u"F_LARGO", u"F_LARGO_ORI", u"grdRejillaLargo", u"Largo"},
};

} // namespace

TfEnviosCalcVol::TfEnviosCalcVol(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosCalcVol"_s);
    setWindowTitle(u"Calcular volumen"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(360, 260);

    QList<dataset::Field> campos;
    for (const TfEnviosCalcVolDimension& d : tfEnviosCalcVolDimensiones)
        campos.append(dataset::Field(QString::fromUtf16(d.caja), dataset::FieldType::Float));
    m_cajas.setObjectName(u"tbCajas"_s);
    m_cajas.setFields(campos);
    m_cajas.setFetchEnabled(false);
    m_cajas.setLogChanges(false);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    grRejilla = new widgets::Grid(contenido);
    grRejilla->setObjectName(u"grRejilla"_s);
    grdRejilla = new widgets::GridTableView;
    grdRejilla->setObjectName(u"grdRejilla"_s);
    grdRejilla->setTable(&m_cajas);
    for (const TfEnviosCalcVolDimension& d : tfEnviosCalcVolDimensiones)
        grdRejilla->addColumn(QString::fromUtf16(d.columna), QString::fromUtf16(d.caja), QString::fromUtf16(d.caption),
                              widgets::ColumnTag::Real);
    grRejilla->addLevel(grdRejilla, u"lvRejilla"_s);
    columna->addWidget(grRejilla, 1);

    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);

    fEnviosCalcVol = this;
}

TfEnviosCalcVol::~TfEnviosCalcVol()
{
    grdRejilla->setTable(nullptr);
    if (fEnviosCalcVol == this)
        fEnviosCalcVol = nullptr;
}

void TfEnviosCalcVol::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString rejilla = rsTeclaF12Aceptar.text() + u", "_s + rsTeclaEscCancelar.text();
    setAyudaTeclado(grRejilla, rejilla);
    setAyudaTeclado(grdRejilla, rejilla);
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

void TfEnviosCalcVol::FormCreate()
{
    TfFormBase::FormCreate();
    ConfiguraRejilla(*grdRejilla, false, true, false, false);
}

void TfEnviosCalcVol::FormShow()
{
    TfFormBase::FormShow();
    const MemTable* envios = fcdmMantenimientos ? &fcdmMantenimientos->tbEnvios : nullptr;
    const bool hayEnvio = envios && envios->isActive() && !envios->isEmpty();
    m_cajas.close();
    m_cajas.open();
    m_cajas.append();
    for (const TfEnviosCalcVolDimension& d : tfEnviosCalcVolDimensiones) {
        // The value as "0,.00" shows it: two decimals.
        const double valor = hayEnvio ? envios->value(QString::fromUtf16(d.envio)).toDouble() : 0.0;
        m_cajas.setValue(QString::fromUtf16(d.caja), Redondea(2, valor));
    }
    m_cajas.post();
    m_cajas.first();
    grdRejilla->setFocusedRow(0);
    grdRejilla->site()->setFocus(Qt::OtherFocusReason);
}

double TfEnviosCalcVol::Lado() const
{
    QList<int> campos;
    for (const TfEnviosCalcVolDimension& d : tfEnviosCalcVolDimensiones)
        campos.append(m_cajas.fieldIndex(QString::fromUtf16(d.caja)));
    double suma = 0;
    for (int fila = 0; m_cajas.isActive() && fila < m_cajas.recordCount(); ++fila) {
        double volumen = 1;
        for (int campo : campos) {
            const core::Variant valor = m_cajas.valueAt(fila, campo);
            volumen *= valor.isEmpty() ? 0.0 : valor.toDouble();
        }
        suma += volumen;
    }
    // cbrt rather than pow(suma, 1/3): a perfect cube gives its exact side.
    return std::cbrt(suma);
}

void TfEnviosCalcVol::done(int result)
{
    if (result == QDialog::Accepted) {
        bool asignado = false;
        EjecutaComando([this, &asignado] {
            AsignaDimensiones();
            asignado = true;
        });
        if (!asignado)
            return;
    }
    TfFormBase::done(result);
}

// A cell editor open in the grid writes its text when the focus leaves it; a box being added is
// posted.
void TfEnviosCalcVol::TerminaEdicion()
{
    if (QWidget* foco = QApplication::focusWidget(); foco && foco != grdRejilla->site() && grdRejilla->site()->isAncestorOf(foco))
        bAcepta->setFocus(Qt::OtherFocusReason);
    if (m_cajas.state() != MemTable::State::Browse)
        m_cajas.post();
}

void TfEnviosCalcVol::AsignaDimensiones()
{
    TerminaEdicion();
    const double lado = Lado();
    MemTable& envios = fcdmMantenimientos->tbEnvios;
    // The shipment form opens the window only while it edits the shipment.
    Q_ASSERT(envios.state() == MemTable::State::Edit || envios.state() == MemTable::State::Insert);
    for (const TfEnviosCalcVolDimension& d : tfEnviosCalcVolDimensiones)
        envios.setValue(QString::fromUtf16(d.envio), lado);
}
