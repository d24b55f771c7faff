/*
 * Asks again for the password of the login already held in the session and connects it to the
 * service, without letting the user change who it is. FormShow fills the disabled code fields from
 * SesionActiva according to TipoLogin, so a full login must have stored them first. The connect
 * button calls accept, which runs Conectar; the window closes with success only if the service
 * accepts the password and the program version matches. Every way of cancelling goes through
 * reject, which asks about closing the application.
 */
#include "session/TfLoginSimple.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "service/ILoginService.h"
#include "session/CierreAplicacion.h"
#include "session/DialogButtons.h"
#include "session/DialogosStrs.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a disabled field: the code is there to be seen and sent, not edited. Setting its text
// from code still works.
QLineEdit* codeEdit(QWidget* parent, const QString& name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setEnabled(false);
    return edit;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TfLoginSimple::TfLoginSimple(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fLoginSimple"_s);
    setWindowTitle(u"Login"_s);
    resize(320, 190);

    auto* contenido = new QWidget(this);
    auto* column = new QVBoxLayout(contenido);

    pnAgencia = new QFrame(contenido);
    pnAgencia->setObjectName(u"pnAgencia"_s);
    auto* agencia = new QGridLayout(pnAgencia);
    edAgencia = codeEdit(pnAgencia, u"edAgencia"_s, 6);
    edCliente = codeEdit(pnAgencia, u"edCliente"_s, 5);
    lbCliente = label(pnAgencia, u"lbCliente"_s, u"Cliente"_s);
    agencia->addWidget(label(pnAgencia, u"lbAgencia"_s, u"Agencia"_s), 0, 0);
    agencia->addWidget(edAgencia, 0, 1);
    agencia->addWidget(lbCliente, 1, 0);
    agencia->addWidget(edCliente, 1, 1);
    column->addWidget(pnAgencia);

    pnLogin = new QFrame(contenido);
    pnLogin->setObjectName(u"pnLogin"_s);
    auto* login = new QGridLayout(pnLogin);
    edUsuario = codeEdit(pnLogin, u"edUsuario"_s, 5);
    lbUsuario = label(pnLogin, u"lbUsuario"_s, u"Usuario"_s);
    // Made without codeEdit because it is the one field the user can type in.
    edPassword = new QLineEdit(pnLogin);
    edPassword->setObjectName(u"edPassword"_s);
    edPassword->setMaxLength(15);
    edPassword->setEchoMode(QLineEdit::Password);
    lbPassword = label(pnLogin, u"lbPassword"_s, u"Password"_s);
    login->addWidget(lbUsuario, 0, 0);
    login->addWidget(edUsuario, 0, 1);
    login->addWidget(lbPassword, 1, 0);
    login->addWidget(edPassword, 1, 1);
    column->addWidget(pnLogin);

    auto* botones = new QHBoxLayout;
    const QList<QPushButton*> b =
        addDialogButtons(*botones, contenido, {{u"bConectar"_s, u"&Conectar"_s}, {u"bCerrarAplicacion"_s, u"Cerrar aplicación"_s}});
    // The buttons are taken by position, so the order of the list above decides which is which.
    bConectar = b[0];
    bCerrarAplicacion = b[1];
    column->addLayout(botones);
    setContenido(contenido);

    connect(bConectar, &QPushButton::clicked, this, &TfLoginSimple::accept);
    // Esc in a QDialog also calls reject, so the key and this button behave alike.
    connect(bCerrarAplicacion, &QPushButton::clicked, this, &TfLoginSimple::reject);
    fLoginSimple = this;
}

TfLoginSimple::~TfLoginSimple()
{
    // Another window may have registered itself since; its pointer is then left in place.
    if (fLoginSimple == this)
        fLoginSimple = nullptr;
}

void TfLoginSimple::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(edPassword, rsTeclasPasswordLogin.text());
    setAyudaTeclado(bConectar, rsTeclasConectarLogin.text());
    setAyudaTeclado(bCerrarAplicacion, rsTeclasCerrarAplicacion.text());
}

void TfLoginSimple::FormShow()
{
    TfFormBase::FormShow();
    // The three layouts follow the kind of login. Panels and captions are set in each case because
    // the constructor leaves them all visible with the texts for a branch user.
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch:
        pnAgencia->setVisible(false);
        lbUsuario->setText(u"Usuario"_s);
        edUsuario->setMaxLength(5);
        edUsuario->setText(SesionActiva.CodUsuario);
        break;
    case LoginKind::Customer:
        pnAgencia->setVisible(true);
        // Height for the branch row alone, as the customer row is hidden; the department case
        // below needs 74 for two rows.
        pnAgencia->setFixedHeight(44);
        lbCliente->setVisible(false);
        edCliente->setVisible(false);
        lbUsuario->setText(u"Cliente"_s);
        edUsuario->setMaxLength(5);
        edUsuario->setText(SesionActiva.CodCliente);
        edAgencia->setText(SesionActiva.CodAgencia);
        break;
    default:
        pnAgencia->setVisible(true);
        pnAgencia->setFixedHeight(74);
        lbCliente->setVisible(true);
        edCliente->setVisible(true);
        lbUsuario->setText(u"Departamento"_s);
        // Raised before the text is set, since QLineEdit cuts a longer text to its limit: with the
        // 5 from the constructor a 12-character department would lose 7.
        edUsuario->setMaxLength(40);
        edUsuario->setText(SesionActiva.CodDepartamento);
        edAgencia->setText(SesionActiva.CodAgencia);
        edCliente->setText(SesionActiva.CodCliente);
        break;
    }
    // Comes last, once the visible fields are settled; the password is all that is left to enter.
    edPassword->setFocus();
}

void TfLoginSimple::Conectar()
{
    // Precondition: the session holds one of the kinds below LoginKind::Other. It is checked only
    // in builds with assertions enabled.
    Q_ASSERT(SesionActiva.TipoLogin < LoginKind::Other);
    fClientDataModule->CreaServicioLogin(false, CanalPrincipal());
    ILoginService& login = *fClientDataModule->ServicioLogin();
    // Read once, so the password kept in the session at the end is the very one the service
    // accepted.
    const QString password = edPassword->text();
    QString version;
    bool ok = false;
    switch (SesionActiva.TipoLogin) {
    case LoginKind::Branch:
        // The branch in use, so that a session that changed branch comes back on it.
        ok = login.LoginSimple(edUsuario->text(), password, u"CLIENT"_s, SesionActiva.BaseDatosActiva, SesionActiva.ServidorBaseDatos,
                               false, SesionActiva.CodAgencia, SesionActiva.CodCentroRegional, version);
        break;
    case LoginKind::Customer:
        ok = login.LoginCliSimple(edAgencia->text(), edUsuario->text(), password, SesionActiva.BaseDatosActiva,
                                  SesionActiva.ServidorBaseDatos, version);
        break;
    default:
        ok = login.LoginDepSimple(edAgencia->text(), edCliente->text(), edUsuario->text(), password, SesionActiva.BaseDatosActiva,
                                  SesionActiva.ServidorBaseDatos, version);
        break;
    }
    const bool usuario = SesionActiva.TipoLogin == LoginKind::Branch, cliente = SesionActiva.TipoLogin == LoginKind::Customer;
    if (!ok) {
        const core::ResString& text = usuario ? rsUsuarioIncorrecto : cliente ? rsClienteIncorrecto : rsDepartamentoIncorrecto;
        MuestraMensaje(rsgInformacion, text.text(), MB_ICONINFORMATION, MB_OK);
        // The window stays open for another try, and the session keeps its earlier password.
        return;
    }
    // Thrown before the password is stored or the window accepted. Unlike TfLogin, nothing is
    // logged out or updated here; that is left to whoever handles the exception.
    if (version != VersionPrograma)
        throw EgoCambioVersion::crea();
    (usuario ? SesionActiva.ClaveUsuario : cliente ? SesionActiva.ClaveCliente : SesionActiva.ClaveDepartamento) = password;
    // The base version is named explicitly: a plain accept() would call this class's override and
    // start Conectar again.
    TfFormBase::accept();
}

void TfLoginSimple::accept()
{
    // Does not close the window itself; Conectar does so on success, and after a refusal the
    // dialog remains open.
    EjecutaComando([this] { Conectar(); });
}

void TfLoginSimple::reject()
{
    // Replaces the usual closing with a question, because without this login the only other way
    // out is to leave the application.
    ConfirmaCierreAplicacion(*this);
}

void TfLoginSimple::changeEvent(QEvent* event)
{
    // The base class handles the event first, then MinimizaAplicacion receives the same one to act
    // on a change of window state.
    TfFormBase::changeEvent(event);
    MinimizaAplicacion(*this, event);
}
