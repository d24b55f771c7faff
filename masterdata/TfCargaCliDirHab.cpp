#include "masterdata/TfCargaCliDirHab.h"

#include "base/appStrs.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfCargaCliDirHab::TfCargaCliDirHab(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fCargaCliDirHab"_s);
    setWindowTitle(u"Cargar dirección habitual"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    gbBuscar = new QGroupBox(u" Buscar por código o por ref. código "_s, contenido);
    gbBuscar->setObjectName(u"gbBuscar"_s);
    auto* rejilla = new QGridLayout(gbBuscar);
    const auto edicion = [this, rejilla](const QString& nombre, const QString& titulo, int fila) {
        auto* etiqueta = new QLabel(titulo, gbBuscar);
        auto* edit = new widgets::TextEdit(gbBuscar);
        edit->setObjectName(nombre);
        edit->setMaxLength(15);
        etiqueta->setBuddy(edit);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(edit, fila, 1);
        return edit;
    };
    edCodigo = edicion(u"edCodigo"_s, u"Código"_s, 0);
    edRefCodigo = edicion(u"edRefCodigo"_s, u"Ref. código"_s, 1);
    columna->addWidget(gbBuscar);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAceptar = new QPushButton(u"Aceptar"_s, contenido);
    bAceptar->setObjectName(u"bAceptar"_s);
    bCancelar = new QPushButton(u"Cancelar"_s, contenido);
    bCancelar->setObjectName(u"bCancelar"_s);
    botones->addWidget(bAceptar);
    botones->addWidget(bCancelar);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(460, 190);

    connect(bAceptar, &QPushButton::clicked, this, &TfCargaCliDirHab::accept);
    connect(bCancelar, &QPushButton::clicked, this, &TfCargaCliDirHab::reject);
}

void TfCargaCliDirHab::done(int result)
{
    if (result == QDialog::Accepted) {
        m_codigo = edCodigo->text().trimmed();
        m_referencia = edRefCodigo->text().trimmed();
    }
    TfFormBase::done(result);
}

void TfCargaCliDirHab::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString teclas = rsTeclaF12Aceptar.text() + u", "_s + rsTeclaEscCancelar.text();
    setAyudaTeclado(edCodigo, teclas);
    setAyudaTeclado(edRefCodigo, teclas);
    setAyudaTeclado(bAceptar, rsTeclaIntroAceptar.text() + u", "_s + rsTeclaEscCancelar.text());
    setAyudaTeclado(bCancelar, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}
