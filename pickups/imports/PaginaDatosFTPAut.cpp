/*
 * Builds the form for the FTP site and keeps it in step with the import's shared settings. An edit
 * in a control copies the whole form into the model at once, so there is no save step. The remote
 * folder gets its slashes when its field is left, and the sheet is disabled while the import runs.
 */
#include "pickups/imports/PaginaDatosFTPAut.h"

#include "framework/forms/ContextoPagina.h"
#include "pickups/imports/ImportacionAutMostrada.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaDatosFTPAut::PaginaDatosFTPAut(ContextoPagina<ImportacionAutMostrada>& contexto, QWidget* padre)
    : PaginaFormulario(u"tsDatosFTP"_s, u"Datos &FTP"_s, padre), m_modelo(contexto.modelo)
{
    auto* rejilla = new QGridLayout(this);
    const auto campo = [&](QLabel*& etiqueta, QLineEdit*& edicion, const QString& nombre, const QString& caption) {
        etiqueta = new QLabel(caption, this);
        etiqueta->setObjectName(u"lb"_s + nombre);
        edicion = new QLineEdit(this);
        edicion->setObjectName(u"ed"_s + nombre);
        edicion->setMaxLength(60);
        etiqueta->setBuddy(edicion);
        // An empty grid layout already counts one row, so the five fields take rows 1 to 5, the
        // check box row 6 and the stretch row 7.
        const int fila = rejilla->rowCount();
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(edicion, fila, 1);
    };
    campo(lbHost, edHost, u"Host"_s, u"Host"_s);
    campo(lbPuerto, edPuerto, u"Puerto"_s, u"Puerto"_s);
    campo(lbUsuario, edUsuario, u"Usuario"_s, u"Usuario"_s);
    campo(lbContrasenna, edContrasenna, u"Contrasenna"_s, u"Contraseña"_s);
    edContrasenna->setEchoMode(QLineEdit::Password);
    campo(lbDirectorioFTP, edDirectorioFTP, u"DirectorioFTP"_s, u"Directorio FTP"_s);
    chbFTPSinCifrar = new QCheckBox(u"FTP sin cifrar (sin TLS)"_s, this);
    chbFTPSinCifrar->setObjectName(u"chbFTPSinCifrar"_s);
    rejilla->addWidget(chbFTPSinCifrar, rejilla->rowCount(), 1);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(rejilla->rowCount(), 1);
    // Filled before the signals are connected, so that building the sheet writes nothing back to
    // the model.
    MuestraAjustes();
    for (QLineEdit* e : {edHost, edPuerto, edUsuario, edContrasenna, edDirectorioFTP})
        connect(e, &QLineEdit::textChanged, this, [this] { LeeAjustes(); });
    connect(chbFTPSinCifrar, &QCheckBox::toggled, this, [this] { LeeAjustes(); });
    // Waits for the end of the edit, because adding slashes on textChanged would alter the path
    // while it is being typed.
    connect(edDirectorioFTP, &QLineEdit::editingFinished, this, [this] { NormalizaDirectorio(); });
    connect(&m_modelo, &ImportacionAutMostrada::estadoCambiado, this, [this](bool enMarcha) { setEnabled(!enMarcha); });
}

void PaginaDatosFTPAut::Muestra()
{
    edHost->setFocus();
}

void PaginaDatosFTPAut::LeeAjustes()
{
    AjustesImportacionAut& a = m_modelo.Ajustes();
    a.Host = edHost->text();
    a.Puerto = edPuerto->text();
    a.Usuario = edUsuario->text();
    a.Contrasenna = edContrasenna->text();
    a.DirectorioFTP = edDirectorioFTP->text();
    a.FTPSinCifrar = chbFTPSinCifrar->isChecked();
}

void PaginaDatosFTPAut::MuestraAjustes()
{
    // A copy, not a reference: once connected, the first setText that changes a box runs
    // LeeAjustes, which overwrites the model from boxes not refilled yet.
    const AjustesImportacionAut a = m_modelo.Ajustes();
    edHost->setText(a.Host);
    edPuerto->setText(a.Puerto);
    edUsuario->setText(a.Usuario);
    edDirectorioFTP->setText(a.DirectorioFTP);
    chbFTPSinCifrar->setChecked(a.FTPSinCifrar);
}

void PaginaDatosFTPAut::NormalizaDirectorio()
{
    const QString normalizado = PasadaImportacion::NormalizaDirectorioFTP(edDirectorioFTP->text());
    // setText emits textChanged, which is how the normalised path reaches the model.
    if (normalizado != edDirectorioFTP->text())
        edDirectorioFTP->setText(normalizado);
}

} // namespace recogidas
