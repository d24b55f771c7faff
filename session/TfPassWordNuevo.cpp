#include "session/TfPassWordNuevo.h"

#include "base/gorbClaves.h"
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

namespace {

QLineEdit* passwordEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(15);
    return edit;
}

QLabel* helpIcon(QWidget* parent, const QString& name)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    icon->setProperty("Tag", 108);
    return icon;
}

} // namespace

TfPassWordNuevo::TfPassWordNuevo(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fPassWordNuevo"_s);
    setWindowTitle(u"Pasword caducado: Inserte un nuevo Password"_s);
    resize(380, 150);
    accion(u"miEstablecePermisos"_s)->setVisible(false);

    auto* contenido = new QWidget(this);
    auto* grid = new QGridLayout(contenido);
    edPassword = passwordEdit(contenido, u"edPassword"_s);
    edConfirmacion = passwordEdit(contenido, u"edConfirmacion"_s);
    auto* lbPassword = new QLabel(u"&Password"_s, contenido);
    lbPassword->setBuddy(edPassword);
    auto* lbConfirmacion = new QLabel(u"&Confirmación"_s, contenido);
    lbConfirmacion->setBuddy(edConfirmacion);
    grid->addWidget(lbPassword, 0, 0);
    grid->addWidget(edPassword, 0, 1);
    grid->addWidget(helpIcon(contenido, u"imAyudaPassword"_s), 0, 2);
    grid->addWidget(lbConfirmacion, 1, 0);
    grid->addWidget(edConfirmacion, 1, 1);
    grid->addWidget(helpIcon(contenido, u"imAyudaConfirmacion"_s), 1, 2);

    auto* botones = new QHBoxLayout;
    const QList<QPushButton*> b = addDialogButtons(*botones, contenido, {{u"bAceptar"_s, u"Aceptar"_s}, {u"bCancelar"_s, u"Cancelar"_s}});
    bAceptar = b[0];
    bCancelar = b[1];
    grid->addLayout(botones, 2, 0, 1, 3);
    setContenido(contenido);

    connect(bAceptar, &QPushButton::clicked, this, &TfPassWordNuevo::accept);
    connect(bCancelar, &QPushButton::clicked, this, &TfPassWordNuevo::reject);
    fPassWordNuevo = this;
}

TfPassWordNuevo::~TfPassWordNuevo()
{
    if (fPassWordNuevo == this)
        fPassWordNuevo = nullptr;
}

void TfPassWordNuevo::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setDialogKeyHelp(*this, {edPassword, edConfirmacion}, bAceptar, bCancelar);
}

void TfPassWordNuevo::refused()
{
    if (edPassword->isEnabled() && !edPassword->isHidden())
        edPassword->setFocus();
}

void TfPassWordNuevo::accept()
{
    const QString password = edPassword->text();
    const core::ResString* failure = nullptr;
    if (!ClaveValida(password))
        failure = &rsPasswordNoValido;
    else if (edConfirmacion->text() != password)
        failure = &rsConfirmacionNoCoincide;
    else if (password == m_oldPass)
        failure = &rsPasswordIgualAnterior;
    if (failure) {
        MuestraMensaje(rsgError, failure->text(), MB_ICONERROR, MB_OK);
        refused();
        return;
    }
    m_pass = password;
    TfFormBase::accept();
}

void TfPassWordNuevo::reject()
{
    if (MuestraMensaje(rsgConfirmacion, rsSalirSinCambiarPassword.text(), MB_ICONQUESTION, MB_YESNO) != IDYES) {
        refused();
        return;
    }
    TfFormBase::reject();
}

std::optional<QString> PidePassWordNuevo(const QString& OldPass)
{
    if (fPassWordNuevo)
        return std::nullopt;
    const std::unique_ptr<TfPassWordNuevo> dialogo(TfFormBase::Nuevo<TfPassWordNuevo>());
    dialogo->setOldPass(OldPass);
    if (dialogo->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogo->Pass();
}
