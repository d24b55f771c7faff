/*
 * Collects a second address in five plain editors that the caller reads once the dialog ends. The
 * edits() list drives both the clearing on cancel and the keyboard help, so a new field has to be
 * added there as well as in the constructor.
 */
#include "pickups/windows/TfEdSegDir.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfEdSegDir::TfEdSegDir(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEdSegDir"_s);
    setWindowTitle(u"Añadir segunda dirección"_s);
    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    const auto edit = [&](const QString& nombre, const QString& titulo, int longitud) {
        auto* e = new QLineEdit(contenido);
        e->setObjectName(nombre);
        e->setMaxLength(longitud);
        auto* etiqueta = new QLabel(titulo, contenido);
        etiqueta->setBuddy(e);
        // Read once, before the label is added: adding it raises rowCount(), and the editor would
        // then land one row below its label.
        const int fila = rejilla->rowCount();
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(e, fila, 1);
        return e;
    };
    edDireccion = edit(u"edDireccion"_s, u"Dirección"_s, 60);
    edTipoVia = edit(u"edTipoVia"_s, u"Vía"_s, 5);
    edNumVia = edit(u"edNumVia"_s, u"Nº"_s, 10);
    edPiso = edit(u"edPiso"_s, u"Piso"_s, 5);
    meCP = edit(u"meCP"_s, u"C.P."_s, 5);
    // Digits alone are accepted, and fewer than five pass too: \"28\" or an empty text is valid
    // here. The editor owns the validator.
    meCP->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), meCP));
    layout->addLayout(rejilla);
    AnadeBotonesAceptarCancelar(contenido, *layout, bAcepta, bCancela);
    setContenido(contenido);
    resize(420, 220);
}

TfEdSegDir::~TfEdSegDir() = default;

QList<QLineEdit*> TfEdSegDir::edits() const { return {edDireccion, edTipoVia, edNumVia, edPiso, meCP}; }

void TfEdSegDir::done(int result)
{
    // Cleared before the base ends the dialog, so the caller never reads text from a cancelled
    // run. As an instance can be shown again, a cancel also drops what an earlier accept had left.
    if (result != QDialog::Accepted) {
        for (QLineEdit* e : edits())
            e->clear();
    }
    TfFormBase::done(result);
}

void TfEdSegDir::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (QLineEdit* e : edits())
        setAyudaTeclado(e, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bAcepta, u"[Intro] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCancela, u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
}
