/*
 * Asks for two counts and a weight in a modal dialog. Pide is the whole round trip: it fills the
 * controls from the caller's values, runs the dialog and copies the controls back on OK.
 */
#include "pickups/form/TfDatosCargoAutoTralvo.h"

#include "platform/core/Variant.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfDatosCargoAutoTralvo::TfDatosCargoAutoTralvo(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fDatosCargoAutoTralvo"_s);
    setWindowTitle(u"Datos del cargo"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* nota = new QLabel(u"Datos necesarios para el estado de finalizado."_s, contenido);
    nota->setObjectName(u"lbDatosNecesarios"_s);
    columna->addWidget(nota);
    auto* filas = new QFormLayout;
    // The edit is taken by reference to pointer, so the call itself sets the member. The validator
    // lets digits through but also an empty text, which datos() has to cope with.
    const auto cuenta = [&](QLineEdit*& edit, const QString& nombre, const QString& caption) {
        edit = new QLineEdit(u"0"_s, contenido);
        edit->setObjectName(nombre);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), edit));
        filas->addRow(caption, edit);
    };
    cuenta(meNumEnvios, u"meNumEnvios"_s, u"Num. de envíos"_s);
    cuenta(meBul, u"meBul"_s, u"Num. de bultos"_s);
    cePeso = new widgets::CurrencyEdit(contenido);
    cePeso->setObjectName(u"cePeso"_s);
    cePeso->setValue(0.0);
    filas->addRow(u"Peso"_s, cePeso);
    columna->addLayout(filas);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);
}

void TfDatosCargoAutoTralvo::setDatos(const Datos& datos)
{
    meNumEnvios->setText(QString::number(datos.envios));
    meBul->setText(QString::number(datos.bultos));
    cePeso->setValue(datos.peso);
}

TfDatosCargoAutoTralvo::Datos TfDatosCargoAutoTralvo::datos() const
{
    cePeso->acceptText();
    const core::Variant peso = cePeso->value();
    // The order is that of the struct, with the weight between the counts, not that of the screen.
    // An empty count, or one too large for an int, makes toInt give 0; an empty weight is 0.0.
    return {meNumEnvios->text().toInt(), peso.isEmpty() ? 0.0 : peso.toDouble(), meBul->text().toInt()};
}

bool TfDatosCargoAutoTralvo::Pide(QWidget* padre, Datos& datos)
{
    TfDatosCargoAutoTralvo dialogo(padre);
    dialogo.setDatos(datos);
    // On a cancel the caller's values stay as they were.
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    datos = dialogo.datos();
    return true;
}
