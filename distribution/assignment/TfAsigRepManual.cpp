/*
 * Asks for one on/off setting in a modal dialog and returns the answer without storing it. The
 * caller passes the current value to Pregunta and has to keep the result itself.
 */
#include "distribution/assignment/TfAsigRepManual.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfAsigRepManual::TfAsigRepManual(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fAsigRepManual"_s);
    setWindowTitle(u"Asignación de repartidor manual"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    chbManual = new QCheckBox(u"Activar asignación manual de repartidores"_s, contenido);
    chbManual->setObjectName(u"chbManual"_s);
    columna->addWidget(chbManual);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);
}

bool TfAsigRepManual::Pregunta(bool manual)
{
    chbManual->setChecked(manual);
    chbManual->setFocus(Qt::OtherFocusReason);
    // exec blocks until the dialog closes. After a cancel the box is ignored: with manual false,
    // ticking it and pressing Esc still returns false.
    return exec() == QDialog::Accepted ? chbManual->isChecked() : manual;
}

void TfAsigRepManual::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(chbManual, u"[Espacio] Marcar/Desmarcar, [F12] Aceptar, [Esc] Cancelar"_s);
}
