/*
 * Edits which folder is imported, with which mask, and whether files are backed up or first
 * fetched by FTP. A change in a control runs LeeAjustes, which stores all of them in the model;
 * MuestraAjustes goes the other way. Choosing a folder in the dialog only sets the box's text and
 * so takes the same path. The model's running signal locks and unlocks the controls.
 */
#include "pickups/imports/PaginaImportacionAut.h"

#include "framework/forms/ContextoPagina.h"
#include "pickups/imports/ImportacionAutMostrada.h"
#include "platform/widgets/ButtonEdit.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaImportacionAut::PaginaImportacionAut(ContextoPagina<ImportacionAutMostrada>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormulario(u"tsImportacion"_s, u"&Importación"_s, padre), m_modelo(contexto.modelo), m_propio(std::move(propio))
{
    auto* rejilla = new QGridLayout(this);
    lbDirectorio = new QLabel(u"Directorio"_s, this);
    lbDirectorio->setObjectName(u"lbDirectorio"_s);
    beDirectorio = new widgets::ButtonEdit(this);
    beDirectorio->setObjectName(u"beDirectorio"_s);
    beDirectorio->addButton(QIcon());
    lbDirectorio->setBuddy(beDirectorio);
    lbExtension = new QLabel(u"Extensión"_s, this);
    lbExtension->setObjectName(u"lbExtension"_s);
    mkedExtension = new QLineEdit(this);
    mkedExtension->setObjectName(u"mkedExtension"_s);
    // "*." and an extension of letters and digits, or "*.*".
    mkedExtension->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\*\\.(\\*|[A-Za-z0-9]*)"_s), mkedExtension));
    lbExtension->setBuddy(mkedExtension);
    chbBackup = new QCheckBox(u"Generar backup de ficheros importados"_s, this);
    chbBackup->setObjectName(u"chbBackup"_s);
    chbDescargaFTP = new QCheckBox(u"Descargar ficheros vía FTP"_s, this);
    chbDescargaFTP->setObjectName(u"chbDescargaFTP"_s);
    rejilla->addWidget(lbDirectorio, 0, 0);
    rejilla->addWidget(beDirectorio, 0, 1);
    rejilla->addWidget(lbExtension, 1, 0);
    rejilla->addWidget(mkedExtension, 1, 1);
    rejilla->addWidget(chbBackup, 2, 1);
    rejilla->addWidget(chbDescargaFTP, 3, 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(4, 1);
    // The controls take the model's values before the connects below; otherwise the first setText
    // would store boxes that are still empty.
    MuestraAjustes();

    connect(beDirectorio, &widgets::ButtonEdit::buttonClicked, this, [this] { EligeDirectorio(); });
    for (QLineEdit* e : {static_cast<QLineEdit*>(beDirectorio), mkedExtension})
        connect(e, &QLineEdit::textChanged, this, [this] { LeeAjustes(); });
    for (QCheckBox* c : {chbBackup, chbDescargaFTP})
        connect(c, &QCheckBox::toggled, this, [this] { LeeAjustes(); });
    connect(&m_modelo, &ImportacionAutMostrada::estadoCambiado, this, [this](bool enMarcha) { AplicaEstado(enMarcha); });
}

void PaginaImportacionAut::Muestra()
{
    // An empty std::function throws when called, so a context without the callback just leaves the
    // focus alone.
    if (m_propio.enfocaPlantilla)
        m_propio.enfocaPlantilla();
}

void PaginaImportacionAut::LeeAjustes()
{
    AjustesImportacionAut& a = m_modelo.Ajustes();
    a.Directorio = beDirectorio->text();
    // An emptied box is stored as "*.*", so the model keeps a mask to match with, while the box
    // itself stays blank.
    a.Extension = mkedExtension->text().isEmpty() ? u"*.*"_s : mkedExtension->text();
    a.Backup = chbBackup->isChecked();
    a.DescargaFTP = chbDescargaFTP->isChecked();
}

void PaginaImportacionAut::MuestraAjustes()
{
    // The copy is needed because setText runs LeeAjustes. With "*.csv" in the model and "*.txt"
    // still in the box, a changed folder text stores "*.txt" in the model; the copy still holds
    // "*.csv", which the next line shows and so stores again.
    const AjustesImportacionAut a = m_modelo.Ajustes();
    beDirectorio->setText(a.Directorio);
    mkedExtension->setText(a.Extension);
    chbBackup->setChecked(a.Backup);
    chbDescargaFTP->setChecked(a.DescargaFTP);
}

void PaginaImportacionAut::EligeDirectorio()
{
    const QString elegido = QFileDialog::getExistingDirectory(this, u"Seleccione un directorio"_s, beDirectorio->text());
    // Cancelling the dialog returns an empty string, and the folder then stays as it was.
    if (!elegido.isEmpty())
        beDirectorio->setText(elegido);
}

void PaginaImportacionAut::AplicaEstado(bool enMarcha)
{
    // The list names QWidget* because the controls' classes differ and bare braces could not
    // deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{lbDirectorio, beDirectorio, lbExtension, mkedExtension, chbBackup, chbDescargaFTP})
        w->setEnabled(!enMarcha);
}

} // namespace recogidas
