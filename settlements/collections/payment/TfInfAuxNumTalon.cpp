/*
 * Asks for the first cheque number of a run, its check digit and a print format, and hands the
 * three back as one value. PideNumeroTalon sets the title and fills the format combo before it
 * runs the dialog. OK goes through accept, which lets the base class close the window only when
 * NumeroValido agrees, so a returned request carries a number that passed the check.
 */
#include "settlements/collections/payment/TfInfAuxNumTalon.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/appReports.h"
#include "platform/widgets/ImageComboBox.h"
#include "settlements/collections/payment/PagoInfAux.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfInfAuxNumTalon::TfInfAuxNumTalon(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fInfAuxNumTalon"_s);
    setWindowTitle(u"Imprimir talones junto con cartas de pago"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->addWidget(new QLabel(QString::fromUtf8("Indique el número del primer talón"), contenido));
    auto* fila = new QHBoxLayout;
    edNumero = new QLineEdit(contenido);
    edNumero->setObjectName(u"edNumero"_s);
    // The limits of 7 and 1 characters cap the length only; what was typed is judged later, in
    // NumeroValido.
    edNumero->setMaxLength(7);
    edControl = new QLineEdit(contenido);
    edControl->setObjectName(u"edControl"_s);
    edControl->setMaxLength(1);
    edControl->setMaximumWidth(30);
    fila->addWidget(edNumero);
    fila->addWidget(new QLabel(u"-"_s, contenido));
    fila->addWidget(edControl);
    columna->addLayout(fila);
    columna->addWidget(new QLabel(QString::fromUtf8("Indique el formato de impresión"), contenido));
    cbFormato = new widgets::ImageComboBox(contenido);
    cbFormato->setObjectName(u"cbFormato"_s);
    columna->addWidget(cbFormato);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    bAcepta->setText(u"Aceptar"_s);
    bCancela->setText(u"Cancelar"_s);
    setContenido(contenido);
}

QString TfInfAuxNumTalon::Numero() const
{
    return edNumero->text();
}

QString TfInfAuxNumTalon::Control() const
{
    return edControl->text();
}

int TfInfAuxNumTalon::ReportSeleccionado() const
{
    return InformeElegido(*cbFormato);
}

void TfInfAuxNumTalon::setTitulo(const QString& titulo)
{
    setWindowTitle(titulo);
}

void TfInfAuxNumTalon::setCodRep(const QString& codRep)
{
    CargaComboInformes(codRep, *cbFormato, false);
}

bool TfInfAuxNumTalon::NumeroValido()
{
    const liquidaciones::NumeroTalon r = liquidaciones::NumeroValido(edNumero->text(), edControl->text());
    if (r.valido) {
        // The checked form of the number replaces the typed text, because Numero() reads the edit
        // and so returns this form to the caller.
        edNumero->setText(r.numero);
        return true;
    }
    // The message comes before the focus change, so the cursor stands in the failing field once
    // the user has dismissed it.
    MuestraMensaje(rsgInformacion, r.mensaje, MB_ICONINFORMATION, MB_OK);
    (r.fallaNumero ? edNumero : edControl)->setFocus(Qt::OtherFocusReason);
    return false;
}

void TfInfAuxNumTalon::accept()
{
    if (NumeroValido())
        TfFormBase::accept();
}

void TfInfAuxNumTalon::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
}

std::optional<PeticionTalon> PideNumeroTalon(QWidget* padre, const QString& titulo, const QString& codRep)
{
    TfInfAuxNumTalon dialogo(padre);
    dialogo.setTitulo(titulo);
    dialogo.setCodRep(codRep);
    // Any result but Accepted gives no request. The values are read while the dialog still exists,
    // as its getters read the widgets.
    if (dialogo.exec() != QDialog::Accepted)
        return std::nullopt;
    return PeticionTalon{dialogo.Numero(), dialogo.Control(), dialogo.ReportSeleccionado()};
}
