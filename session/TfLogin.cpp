/*
 * Runs the login: gathers the credentials, sends them to the service for the chosen kind (0 branch
 * user, 1 customer, 2 department) and turns the reply into session values and profile tables.
 * FormShow prepares the channel, the server address and the last codes used; bOkClick then calls
 * Conecta, which ends in Acepta or in Rechazo. Rechazo can ask for a new password or a
 * verification code and have Conecta repeated with it. The flags for that repeat live in members
 * and are cleared once the press is over. Conecta needs fClientDataModule to exist.
 */
#include "session/TfLogin.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbTextos.h"
#include "framework/forms/appFicherosLocales.h"
#include "platform/dataset/TableStream.h"
#include "service/ILoginService.h"
#include "service/IMantenimientosService.h"
#include "session/Actualizador.h"
#include "session/FinProceso.h"
#include "platform/core/Registry.h"
#include "session/AbridorDialogosLogin.h"
#include "session/TfConfComunicaciones.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Refusals allowed during the life of the window: Rechazo closes it at the third one.
constexpr int MaxIntentos = 3;

QLineEdit* campo(QWidget* padre, const QString& nombre, int longitud)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setMaxLength(longitud);
    return e;
}

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

// The texts of the refusal codes by kind of login; none for codes without text.
QString textoRechazo(int tipo, int codigo)
{
    // Codes 6 and 7 are missing from the user texts because Rechazo deals with them before it
    // looks here. An empty result means that no message is shown.
    switch (tipo) {
    case 0:
        switch (codigo) {
        case 1: return u"Usuario o password incorrecto"_s;
        case 2: return u"Usuario no activo"_s;
        case 3: return u"Usuario no tiene agencia asignada"_s;
        case 4: return u"Usuario no tiene centro regional"_s;
        case 5: return u"Usuario sin permisos de administrador"_s;
        case 8: return u"Verificación de usuario incorrecta"_s;
        case 9: return u"No es posible verificar el usuario porque el email está vacío"_s;
        default: return {};
        }
    case 1:
        switch (codigo) {
        case 1: return u"Cliente o password incorrecto"_s;
        case 2: return u"Cliente sin permisos de aplicación"_s;
        default: return {};
        }
    default:
        switch (codigo) {
        case 1: return u"Departamento o password incorrecto"_s;
        case 2: return u"Departamento sin permisos de aplicación"_s;
        default: return {};
        }
    }
}

// The reply of one of the three logins.
struct Respuesta {
    bool aceptado = false;
    // May come back unset; Conecta then passes an empty array on to Acepta.
    std::optional<QByteArray> perfil;
    QString cod, nom, codAge, codCliOut, codCR, tipo, version, urlActualizador, error;
    bool multiDel = false;
    // Copied to the session even when the login is refused, so 15 is what the session gets if the
    // service leaves it untouched.
    int diasUltSinc = 15;
    int duracion = 0;
    bool demo = false;
};

} // namespace

TfLogin::TfLogin(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fLogin"_s);
    setWindowTitle(u"Login"_s);
    // With the width fixed, the adjustSize calls made when panels appear or disappear change only
    // the height.
    setFixedWidth(456);

    auto* contenido = new QWidget(this);
    auto* layout = new QVBoxLayout(contenido);
    pcLogin = new QTabWidget(contenido);
    pcLogin->setObjectName(u"pcLogin"_s);
    tsLogin = new QWidget(pcLogin);
    tsLogin->setObjectName(u"tsLogin"_s);
    pcLogin->addTab(tsLogin, u"&Login"_s);
    layout->addWidget(pcLogin);
    auto* pagina = new QVBoxLayout(tsLogin);

    pnAgencia = new QWidget(tsLogin);
    pnAgencia->setObjectName(u"pnAgencia"_s);
    auto* formAgencia = new QFormLayout(pnAgencia);
    formAgencia->setContentsMargins(0, 0, 0, 0);
    // Six characters is also the width to which edAgenciaExit pads the code.
    edAgencia = campo(pnAgencia, u"edAgencia"_s, 6);
    edCliente = campo(pnAgencia, u"edCliente"_s, 5);
    formAgencia->addRow(u"&Agencia"_s, edAgencia);
    lbCliente = new QLabel(u"&Cliente"_s, pnAgencia);
    lbCliente->setBuddy(edCliente);
    formAgencia->addRow(lbCliente, edCliente);
    pagina->addWidget(pnAgencia);

    auto* formUsuario = new QFormLayout();
    edUsuario = campo(tsLogin, u"edUsuario"_s, 5);
    lbUsuario = new QLabel(u"&Usuario"_s, tsLogin);
    lbUsuario->setObjectName(u"lbUsuario"_s);
    lbUsuario->setBuddy(edUsuario);
    formUsuario->addRow(lbUsuario, edUsuario);
    edPassword = campo(tsLogin, u"edPassword"_s, 15);
    edPassword->setEchoMode(QLineEdit::Password);
    formUsuario->addRow(u"&Password"_s, edPassword);
    pagina->addLayout(formUsuario);

    pnConexion = new QWidget(tsLogin);
    pnConexion->setObjectName(u"pnConexion"_s);
    auto* formConexion = new QFormLayout(pnConexion);
    formConexion->setContentsMargins(0, 0, 0, 0);
    edHost = campo(pnConexion, u"edHost"_s, 100);
    formConexion->addRow(u"&URL"_s, edHost);
    pagina->addWidget(pnConexion);

    lbAdministrador = new QLabel(u"* Esta aplicación requiere ejecutarse como administrador de Windows"_s, contenido);
    lbAdministrador->setObjectName(u"lbAdministrador"_s);
    lbAdministrador->setWordWrap(true);
    layout->addWidget(lbAdministrador);

    auto* botones = new QHBoxLayout();
    bOk = new QToolButton(contenido);
    bOk->setObjectName(u"bOk"_s);
    bOk->setText(u"C&onectar"_s);
    // The main part of the button connects; only its arrow opens the menu with the kinds of login.
    bOk->setPopupMode(QToolButton::MenuButtonPopup);
    // A tool button takes focus only by Tab unless told otherwise. Taking it on a click as well
    // moves it out of the field being edited, so edAgencia emits editingFinished and its code is
    // padded before Conecta reads it.
    bOk->setFocusPolicy(Qt::StrongFocus);
    auto* menu = new QMenu(bOk);
    menu->setObjectName(u"pumConectar"_s);
    m_tipos = new QActionGroup(this);
    // Checking one kind unchecks the others, which TipoConexion relies on. The manual connection
    // entry stays out of the group because it only shows or hides a panel.
    m_tipos->setExclusive(true);
    const auto tipo = [&](const QString& nombre, const QString& texto, int n) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(nombre);
        a->setCheckable(true);
        m_tipos->addAction(a);
        // The triggered signal comes from the user's choice and not from setChecked, so code that
        // checks an entry itself must also call SeleccionaTipo, as FormShow does.
        connect(a, &QAction::triggered, this, [this, n] { SeleccionaTipo(n); });
        return a;
    };
    miAgencia = tipo(u"miAgencia"_s, u"Conectar como agencia"_s, 0);
    miCliente = tipo(u"miCliente"_s, u"Conectar como cliente"_s, 1);
    miDepartamento = tipo(u"miDepartamento"_s, u"Conectar como departamento"_s, 2);
    miConexionManual = menu->addAction(u"Indicar conexión manualmente"_s);
    miConexionManual->setObjectName(u"miConexionManual"_s);
    connect(miConexionManual, &QAction::triggered, this, &TfLogin::ConmutaConexionManual);
    bOk->setMenu(menu);
    bCancel = new QPushButton(u"Cancelar"_s, contenido);
    bCancel->setObjectName(u"bCancel"_s);
    botones->addStretch();
    botones->addWidget(bOk);
    botones->addWidget(bCancel);
    layout->addLayout(botones);
    setContenido(contenido);

    connect(bOk, &QToolButton::clicked, this, &TfLogin::bOkClick);
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edAgencia, &QLineEdit::editingFinished, this, &TfLogin::edAgenciaExit);

    // This window is created only to read the two key texts from its fields, so Crea must run
    // before they are used. It is a child of the login and lives as long as it does.
    auto* conf = new TfConfComunicaciones(this);
    conf->Crea();
    // The login can be built without a data module; the channel is then left as it is.
    if (fClientDataModule) {
        remoting::HttpChannel& canal = *fClientDataModule->canalHTTP;
        AplicaEncriptacionCanal(canal, remoting::EncryptionMethod::DES, TextoAHex(conf->edKeyEnvHTTP->text()),
                                TextoAHex(conf->edKeyRecHTTP->text()), true);
        canal.setEncryptionApplied(true);
    }
    fLogin = this;
}

TfLogin::~TfLogin()
{
    // A window that is no longer the registered one leaves the pointer alone.
    if (fLogin == this)
        fLogin = nullptr;
}

int TfLogin::TipoConexion() const
{
    // The checked entries are the only record of the kind; with none checked the answer is 0, a
    // branch user.
    if (miDepartamento->isChecked())
        return 2;
    if (miCliente->isChecked())
        return 1;
    return 0;
}

void TfLogin::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (QWidget* w : QList<QWidget*>{edAgencia, edCliente, edUsuario, edPassword, edHost})
        setAyudaTeclado(w, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bOk, u"[Intro] Conectar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCancel, u"[Intro, Esc] Cancelar"_s);
}

void TfLogin::RegistraPreferencias()
{
    // The checked state of the three kinds is kept as a preference, although FormShow goes back to
    // the branch user whenever another kind is restored.
    TfFormBase::RegistraPreferencias();
    for (QAction* a : {miAgencia, miCliente, miDepartamento})
        RegistraPropiedades(a, {u"checked"_s});
}

// Empty on purpose of its place in the session: before the login there is no user whose
// permissions could be checked.
void TfLogin::CompruebaPermisos()
{
}

void TfLogin::FormShow()
{
    TfFormBase::FormShow();
    pnConexion->setVisible(false);
    pcLogin->setCurrentIndex(0);
    if (SesionActiva.CargaPreferenciasAuto)
        miCargaPreferenciasClick();
    else
        CargaValoresDefecto();

    // Hiding an entry does not uncheck it. Restored preferences may have left one of these two
    // checked, so miAgencia is checked again below, and the exclusive group clears the other.
    miCliente->setVisible(false);
    miDepartamento->setVisible(false);
    if (Modo == TModo::moAdministrador || !miAgencia->isChecked())
        miAgencia->setChecked(true);
    // Needed even when the kind has not changed, because the panels and captions still have the
    // state the constructor gave them.
    SeleccionaTipo(TipoConexion());

    LimpiaURLCanal();
    const std::shared_ptr<remoting::HttpChannel> canal = CanalPrincipal();
    CargaServidores();
    CargaVariablesCom();
    QString host;
    // The address shown is the current server's host, or else the first one in the list, without
    // its last four characters. The qMin keeps chopped within its valid range when the host is
    // shorter than that.
    if (const std::optional<remoting::ServerLocator> actual = canal->currentLocator())
        host = actual->host.chopped(qMin<qsizetype>(4, actual->host.size()));
    else if (!canal->serverLocators().isEmpty())
        host = canal->serverLocators().constFirst().host.chopped(qMin<qsizetype>(4, canal->serverLocators().constFirst().host.size()));
    if (host.isEmpty()) {
        // Used only when the channel gave no host. An unset variable and an empty one both read as
        // empty, and ServidorDefecto is taken.
        const QString servidor = qEnvironmentVariable("VELDA_SERVER_URL");
        host = servidor.isEmpty() ? ServidorDefecto : servidor;
    }
    edHost->setText(host);

    LeeLoginIni();
    edAgencia->setText(SesionActiva.UltAgenciaLogin);
    edCliente->setText(SesionActiva.UltClienteLogin);
    edUsuario->setText(SesionActiva.UltUsuarioLogin);
    // With a remembered user only the password is left to type, so the focus moves on from the
    // field SeleccionaTipo chose.
    if (!edUsuario->text().isEmpty())
        edPassword->setFocus();
}

void TfLogin::keyPressEvent(QKeyEvent* event)
{
    // QDialog answers Enter by looking for a default push button, and bOk is a tool button. The
    // key is therefore handled here, before the base class sees it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && bOk->hasFocus()) {
        bOkClick();
        return;
    }
    TfFormBase::keyPressEvent(event);
}

bool TfLogin::TeclaPrevia(const QKeyEvent& key)
{
    const bool intro = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // The last field depends on whether the address panel shows: edHost if it does, edPassword if
    // not. Enter connects only from that field; elsewhere the base class decides.
    QLineEdit* ultimo = pnConexion->isVisible() ? edHost : edPassword;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; with Shift, Ctrl or Alt
    // the key goes to the base class.
    if (!intro || (key.modifiers() & ~Qt::KeypadModifier) || !ultimo->hasFocus())
        return TfFormBase::TeclaPrevia(key);
    bOk->click();
    return true;
}

void TfLogin::SeleccionaTipo(int tipo)
{
    pnAgencia->setVisible(tipo != 0);
    lbCliente->setVisible(tipo == 2);
    edCliente->setVisible(tipo == 2);
    // Kind 1 shows only the branch row and takes 44 pixels; kind 2 adds the customer row and takes
    // 74. For kind 0 the panel is hidden and its height does not matter.
    if (tipo != 0)
        pnAgencia->setFixedHeight(tipo == 1 ? 44 : 74);
    static const QString etiquetas[] = {u"&Usuario"_s, u"&Cliente"_s, u"&Departamento"_s};
    // The same field holds the user, customer or department code, so only its caption changes. The
    // bound keeps the index inside the three captions.
    lbUsuario->setText(etiquetas[qBound(0, tipo, 2)]);
    miConexionManual->setEnabled(true);
    adjustSize();
    if (tipo == 0)
        edUsuario->setFocus();
    else
        edAgencia->setFocus();
}

void TfLogin::ConmutaConexionManual()
{
    pnConexion->setVisible(!pnConexion->isVisible());
    adjustSize();
    if (pnConexion->isVisible())
        edHost->setFocus();
}

void TfLogin::edAgenciaExit()
{
    const QString codigo = edAgencia->text().trimmed();
    // Pads the branch code with zeros to six characters, so 42 becomes 000042. An empty field
    // stays empty and does not turn into 000000.
    edAgencia->setText(codigo.isEmpty() ? codigo : RellenaIzquierda(codigo, u"0"_s, 6));
}

void TfLogin::bOkClick()
{
    bool repetir = true;
    while (repetir) {
        // Cleared before the call, so an attempt that does not run to its end is not repeated.
        repetir = false;
        EjecutaComando([&] { repetir = Conecta(); });
        if (!repetir) {
            // The flags and the code must survive a repeat, since Conecta sends them with it. They
            // are dropped only when the press is over, so the next press starts as a plain login.
            // A password renewal followed by a verification request thus keeps both within one
            // press.
            m_passNuevo = false;
            m_verifica = false;
            m_codigoVerificacion.clear();
        }
    }
}

bool TfLogin::Conecta()
{
    TfClientDataModule& modulo = *fClientDataModule;
    // A typed address is applied before the list of servers is checked, so it can supply the
    // missing server. An empty field leaves the list as it was.
    if (!edHost->text().trimmed().isEmpty())
        EstableceServidor(edHost->text().trimmed());
    if (modulo.canalHTTP->serverLocators().isEmpty()) {
        informa(u"No hay servidores definidos para la conexión al servidor. Debe definir uno manualmente"_s);
        pnConexion->setVisible(true);
        edHost->setFocus();
        // Returns without going through Rechazo, so a missing server does not use up an attempt.
        return false;
    }
    modulo.CreaServicioLogin(false, CanalPrincipal());
    ILoginService& servicio = *modulo.ServicioLogin();

    // The administrator program only accepts branch users, whatever entry is checked.
    const int tipo = Modo == TModo::moAdministrador ? 0 : TipoConexion();
    const QString equipo = NombreEquipo();
    const QString ip = DireccionIPLocal();
    Respuesta r;
    if (tipo == 0) {
        r.aceptado = servicio.Login(edUsuario->text(), edPassword->text(), Modo == TModo::moAdministrador ? u"ADMIN"_s : u"CLIENT"_s,
                                    m_passNuevo, equipo, ip, m_verifica, m_codigoVerificacion, r.perfil, r.cod, r.nom, r.codAge, r.codCR,
                                    r.tipo, r.multiDel, r.version, r.urlActualizador, r.diasUltSinc, r.duracion, r.demo, r.error);
    } else if (tipo == 1) {
        r.aceptado = servicio.LoginCli(edAgencia->text(), edUsuario->text(), edPassword->text(), m_passNuevo, equipo, ip, r.perfil,
                                       r.codAge, r.cod, r.nom, r.codCR, r.version, r.urlActualizador, r.diasUltSinc, r.duracion,
                                       r.demo, r.error);
    } else {
        r.aceptado = servicio.LoginDep(edAgencia->text(), edCliente->text(), edUsuario->text(), edPassword->text(), m_passNuevo,
                                       equipo, ip, r.perfil, r.codAge, r.codCliOut, r.cod, r.nom, r.codCR, r.version,
                                       r.urlActualizador, r.diasUltSinc, r.duracion, r.demo, r.error);
    }
    SesionActiva.NumDiasUltSinc = r.diasUltSinc;

    if (!r.aceptado) {
        bool ok = false;
        const int codigo = r.error.trimmed().toInt(&ok);
        // An error that is not a number becomes code 0, which has no text: Rechazo counts the
        // attempt without a message of its own.
        return Rechazo(ok ? codigo : 0, tipo);
    }

    miGrabaPreferenciasClick();
    SesionActiva.CodCentroRegional = r.codCR;
    SesionActiva.CodCentroRegionalLogin = r.codCR;
    // Customers always get type 4 and departments type 5. The empty first element only keeps the
    // index equal to the kind; a branch user's type comes from the reply.
    static const QString tiposFijos[] = {QString(), u"4"_s, u"5"_s};
    SesionActiva.TipoUsuario = tipo == 0 ? r.tipo : tiposFijos[tipo];
    SesionActiva.TipoUsuarioLogin = SesionActiva.TipoUsuario;
    (tipo == 0 ? SesionActiva.NomUsuario : tipo == 1 ? SesionActiva.NomCliente : SesionActiva.NomDepartamento) = r.nom;
    SesionActiva.UltUsuarioLogin = edUsuario->text();
    if (tipo >= 1)
        SesionActiva.UltAgenciaLogin = edAgencia->text();
    if (tipo == 2)
        SesionActiva.UltClienteLogin = edCliente->text();

    // The server has already accepted the login at this point, so it is logged out before the
    // updater starts. The return comes before Acepta, and no profile is loaded for a program about
    // to end.
    if (r.version != VersionPrograma) {
        modulo.CreaServicioMantenimientos(false, CanalPrincipal());
        modulo.ServicioMantenimientos()->Logout(equipo, ip);
        const bool arrancado = ArrancaActualizador(QApplication::applicationDisplayName(), r.version,
                                                   QCoreApplication::applicationFilePath(), r.urlActualizador, ProgramaActualizador);
        // The exit code tells whether the updater could be started.
        FinProceso(arrancado ? SalidaCambioVersion : SalidaSinActualizador);
        reject();
        return false;
    }

    // Must come after TipoUsuario is set, because Acepta picks the administrator's table names
    // from it.
    Acepta(tipo, r.perfil.value_or(QByteArray()));
    (tipo == 0 ? SesionActiva.CodUsuario : tipo == 1 ? SesionActiva.CodCliente : SesionActiva.CodDepartamento) = r.cod;
    // A department login has two codes: its own, stored above, and that of the customer it belongs
    // to.
    if (tipo == 2)
        SesionActiva.CodCliente = r.codCliOut;
    if (tipo == 0)
        SesionActiva.MultiDelegacion = r.multiDel;
    SesionActiva.CodAgencia = r.codAge;
    SesionActiva.CodAgenciaLogin = r.codAge;
    (tipo == 0 ? SesionActiva.ClaveUsuario : tipo == 1 ? SesionActiva.ClaveCliente : SesionActiva.ClaveDepartamento) = edPassword->text();
    // TfLoginSimple chooses its fields and its service call from this value, and uses the codes
    // stored above to log in again.
    SesionActiva.TipoLogin = quint8(tipo);
    accept();
    // False here means that there is nothing to repeat, not that the login failed; accept() has
    // already closed the window with success.
    return false;
}

void TfLogin::Acepta(int tipo, const QByteArray& perfil)
{
    TfClientDataModule& modulo = *fClientDataModule;
    QString nombre;
    // The customer program names its tables by kind of login, the administrator program by user
    // type: 2 gives PERFILES_CR and 3 gives PERFILES_ADM. With another type the tables keep the
    // names they had.
    if (Modo == TModo::moCliente) {
        static const QString nombres[] = {u"PERFILES_AGE"_s, u"PERFILES_CLI"_s, u"PERFILES_CLI_DEP"_s};
        nombre = nombres[tipo];
    } else if (SesionActiva.TipoUsuario == u"2") {
        nombre = u"PERFILES_CR"_s;
    } else if (SesionActiva.TipoUsuario == u"3") {
        nombre = u"PERFILES_ADM"_s;
    }
    if (!nombre.isEmpty()) {
        // The advanced table follows the main one, for example PERFILES_AGE and PERFILES_AGE_AV.
        // Both names are set before the tables are loaded.
        modulo.tbPerfiles.setLogicalName(nombre);
        modulo.tbPerfilesAv.setLogicalName(nombre + u"_AV"_s);
    }
    const dataset::TableStream stream(perfil);
    // Each table is closed before loading, so the rows of an earlier login are not kept open. Both
    // are read from the same reply.
    modulo.tbPerfiles.close();
    stream.loadOrOpenEmpty(modulo.tbPerfiles);
    modulo.tbPerfilesAv.close();
    stream.loadOrOpenEmpty(modulo.tbPerfilesAv);
}

bool TfLogin::Rechazo(int codigo, int tipo)
{
    // Expired password, for all three kinds. Returning true makes bOkClick call Conecta again with
    // the new password and m_passNuevo set, and the attempt is not counted.
    if (codigo == 6) {
        AbridorDialogosLogin* dialogos = core::registered<AbridorDialogosLogin*>();
        const QString nueva = dialogos ? dialogos->PideNuevaPassword(edPassword->text()) : QString();
        // When the user gives no new password the field is left empty. Having no dialog opener
        // registered counts as giving none.
        edPassword->setText(nueva);
        if (!nueva.isEmpty()) {
            m_passNuevo = true;
            return true;
        }
        informa(u"Se ha caducado su password y no podrá entrar mientras no cree uno nuevo"_s);
    } else if (codigo == 7 && tipo == 0) {
        AbridorDialogosLogin* dialogos = core::registered<AbridorDialogosLogin*>();
        const QString codigoVerificacion = dialogos ? dialogos->PideCodigoVerificacion() : QString();
        if (!codigoVerificacion.isEmpty()) {
            // The code and its flag go together in the repeated call; without the flag the service
            // would be sent a code with a plain login.
            m_codigoVerificacion = codigoVerificacion;
            m_verifica = true;
            return true;
        }
        informa(u"Verificación de usuario incorrecta"_s);
    } else if (const QString texto = textoRechazo(tipo, codigo); !texto.isEmpty()) {
        informa(texto);
    }
    // Reached by each refusal that is not repeated at once, with or without a message. At the
    // third, m_intentos goes from 2 to 3 and the window closes as cancelled.
    if (++m_intentos >= MaxIntentos) {
        informa(u"Se han superado el número máximo de intentos permitidos"_s);
        reject();
    }
    return false;
}
