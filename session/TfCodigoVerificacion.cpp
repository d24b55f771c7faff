#include "session/TfCodigoVerificacion.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "session/DialogButtons.h"
#include "session/DialogosStrs.h"

#include <QtGui/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TfCodigoVerificacion::TfCodigoVerificacion(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fCodigoVerificacion"_s);
    setWindowTitle(u"Código verificación usuario"_s);
    resize(330, 110);
    accion(u"miEstablecePermisos"_s)->setVisible(false);

    auto* contenido = new QWidget(this);
    auto* grid = new QGridLayout(contenido);
    edCodigoVerificacion = new QLineEdit(contenido);
    edCodigoVerificacion->setObjectName(u"edCodigoVerificacion"_s);
    edCodigoVerificacion->setMaxLength(10);
    auto* lbCodigo = new QLabel(u"Cód. Verificación"_s, contenido);
    lbCodigo->setBuddy(edCodigoVerificacion);
    grid->addWidget(lbCodigo, 0, 0);
    grid->addWidget(edCodigoVerificacion, 0, 1);

    auto* botones = new QHBoxLayout;
    const QList<QPushButton*> b = addDialogButtons(*botones, contenido, {{u"bAceptar"_s, u"Aceptar"_s}, {u"bCancelar"_s, u"Cancelar"_s}});
    bAceptar = b[0];
    bCancelar = b[1];
    grid->addLayout(botones, 1, 0, 1, 2);
    setContenido(contenido);

    connect(bAceptar, &QPushButton::clicked, this, &TfCodigoVerificacion::accept);
    connect(bCancelar, &QPushButton::clicked, this, &TfCodigoVerificacion::reject);
    fCodigoVerificacion = this;
}

TfCodigoVerificacion::~TfCodigoVerificacion()
{
    if (fCodigoVerificacion == this)
        fCodigoVerificacion = nullptr;
}

void TfCodigoVerificacion::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setDialogKeyHelp(*this, {edCodigoVerificacion}, bAceptar, bCancelar);
}

void TfCodigoVerificacion::FormShow()
{
    TfFormBase::FormShow();
    enfocaCodigo();
}

void TfCodigoVerificacion::enfocaCodigo()
{
    if (edCodigoVerificacion->isEnabled() && !edCodigoVerificacion->isHidden())
        edCodigoVerificacion->setFocus();
}

void TfCodigoVerificacion::accept()
{
    m_codigo = edCodigoVerificacion->text();
    TfFormBase::accept();
}

void TfCodigoVerificacion::reject()
{
    if (MuestraMensaje(rsgConfirmacion, rsSalirSinCodigo.text(), MB_ICONQUESTION, MB_YESNO) != IDYES) {
        enfocaCodigo();
        return;
    }
    TfFormBase::reject();
}

std::optional<QString> PideCodigoVerificacion()
{
    if (fCodigoVerificacion)
        return std::nullopt;
    const std::unique_ptr<TfCodigoVerificacion> dialogo(TfFormBase::Nuevo<TfCodigoVerificacion>());
    if (dialogo->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo->Codigo();
}
