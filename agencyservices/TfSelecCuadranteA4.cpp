/*
 * Shows four checkable buttons laid out like the sheet and carries the chosen number between them
 * and the session record. The button ids are the quadrant numbers themselves, so reading and
 * setting the choice go straight through the button group. FormShow loads the session's value into
 * the buttons, and accept writes the choice back before the base class ends the dialog.
 */
#include "agencyservices/TfSelecCuadranteA4.h"

#include "base/appGlobales.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfSelecCuadranteA4::TfSelecCuadranteA4(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fSelecCuadranteA4"_s);
    setWindowTitle(u"Cuadrante de inicio A4"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* grupo = new QGroupBox(u" Cuadrante de inicio para impresión en A4 "_s, contenido);
    grupo->setObjectName(u"grpCuadrante"_s);
    auto* rejilla = new QGridLayout(grupo);
    m_cuadrantes = new QButtonGroup(this);
    // The sheet's quadrants as they lie on it: 1 and 2 above, 3 and 4 below.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), grupo);
        b->setObjectName(u"pnlCuadrante"_s + QString::number(i + 1));
        b->setCheckable(true);
        b->setMinimumSize(60, 60);
        // Ids run from 1 to 4, clear of the -1 that the group reports when nothing is checked.
        // With i = 2, button 3 goes to row 1, column 0.
        m_cuadrantes->addButton(b, i + 1);
        rejilla->addWidget(b, i / 2, i % 2);
    }
    columna->addWidget(grupo);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);
    resize(300, 260);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    // Needs bAcepta, so it comes after the call that creates the buttons.
    connect(f12, &QShortcut::activated, bAcepta, &QPushButton::click);
}

int TfSelecCuadranteA4::Cuadrante() const
{
    return m_cuadrantes->checkedId();
}

void TfSelecCuadranteA4::setCuadrante(int cuadrante)
{
    // A number without a button leaves the current choice as it is. The group is exclusive, so
    // checking one button releases the other.
    if (QAbstractButton* b = m_cuadrantes->button(cuadrante))
        b->setChecked(true);
}

void TfSelecCuadranteA4::FormShow()
{
    TfFormBase::FormShow();
    setCuadrante(SesionActiva.CuadranteInicioA4);
    if (QAbstractButton* b = m_cuadrantes->checkedButton())
        b->setFocus(Qt::OtherFocusReason);
}

void TfSelecCuadranteA4::accept()
{
    // Keeps the -1 of an empty choice out of the session.
    if (const int c = Cuadrante(); c >= 1 && c <= 4)
        SesionActiva.CuadranteInicioA4 = c;
    TfFormBase::accept();
}
