/*
 * Checks the credentials of branch users, customers and departments, opens the session of the
 * calling client id and fills the reply. The interactive logins explain a refusal with a
 * LoginRefusal number in strError, while the simple ones just return false. An expired password
 * takes two interactive calls: the first, with the current password, is refused but leaves a proof
 * in m_expiredProven, and the second, with the new password, is accepted on that proof. The new
 * password is stored only once the session is open. m_proofsMutex guards the proofs.
 */
#include "server/LoginService.h"

#include "platform/remoting/ServiceDispatcher.h"
#include "server/Logins.h"
#include "server/ServerContext.h"
#include "service/LoginCodes.h"

namespace server {

using contract::LoginRefusal;

namespace {

const QLatin1StringView adminMode{"ADMIN"};

} // namespace

LoginService::LoginService(ServerContext& context) : DataAbstractServer(context)
{
}

QSet<QString> LoginService::openMethods()
{
    // The methods are listed by name as text, so renaming one, or adding one that must work before
    // a session exists, means changing this set too. LogoutSincFactu is not in it.
    return {QStringLiteral("Login"),          QStringLiteral("LoginCli"),          QStringLiteral("LoginDep"),
            QStringLiteral("LoginImg"),       QStringLiteral("LoginSimple"),       QStringLiteral("LoginCliSimple"),
            QStringLiteral("LoginDepSimple"), QStringLiteral("LoginMovilidad"),    QStringLiteral("LoginUsuMovilidad"),
            QStringLiteral("LoginPDALector"), QStringLiteral("LoginImgSimple"),    QStringLiteral("CaducidadPassword"),
            QStringLiteral("LoginFactu"),     QStringLiteral("LoginSincFactu"),    QStringLiteral("HayQueVerificarUsuario"),
            QStringLiteral("VerificaUsuario")};
}

// The interactive logins call this before any check, so a refused client also receives the
// version, the updater address and the other common values.
void LoginService::answerCommon(QString& version, QString& updaterUrl, int& daysWithoutSync, int& sessionDuration, bool& demo) const
{
    version = m_context.versionText();
    updaterUrl = m_context.settings.updaterUrl;
    daysWithoutSync = m_context.settings.daysWithoutSync;
    // Whole units only: a count of 1799 gives 29, not 30.
    sessionDuration = int(m_context.settings.sessionTimeout.count() / 60);
    demo = m_context.settings.demo;
}

// The newPassword flag matters only while the login is expired. On any other login it is ignored
// and the password is compared with the stored one.
bool LoginService::passwordAccepted(const LoginRecord& login, const QString& password, bool newPassword)
{
    // The request with the new password carries only that one: the current one was given by the
    // refused request before it, from the same client.
    if (newPassword && login.caducado) {
        // The steady clock keeps a proof's age right when the system time is changed.
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(m_proofsMutex);
        const auto it = m_expiredProven.constFind(remoting::ServiceDispatcher::currentClientId().toUpper());
        // The proof must belong to this same login, so proving one login does not let the client
        // replace the password of another. An empty new password is refused, and a proof exactly
        // sessionTimeout old still counts. The proof is only read here, so it outlives a refusal
        // by a later check.
        return !password.isEmpty() && it != m_expiredProven.cend() && it->loginId == login.id
            && now - it->at <= m_context.settings.sessionTimeout;
    }
    return m_context.logins.passwordMatches(login.id, password);
}

void LoginService::noteExpiredProven(const LoginRecord& login)
{
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(m_proofsMutex);
    // Proofs of clients that never came back are dropped here; without this they would pile up, as
    // nothing else removes them by age.
    m_expiredProven.removeIf([&](const auto& entry) { return now - entry.value().at > m_context.settings.sessionTimeout; });
    // Each client id has one proof, so proving a second login replaces the proof of the first.
    m_expiredProven.insert(remoting::ServiceDispatcher::currentClientId().toUpper(), {login.id, now});
}

void LoginService::replaceExpired(const LoginRecord& login, const QString& password)
{
    // The password is stored before the mutex is taken, so other logins do not wait on the
    // database write. Should storing it throw, the proof stays and the client can try again.
    m_context.logins.setPassword(login.id, password);
    std::lock_guard lock(m_proofsMutex);
    m_expiredProven.remove(remoting::ServiceDispatcher::currentClientId().toUpper());
}

// The password is checked before permiso and caducado, so a client learns that a login is inactive
// or expired only after passing that check. An unknown login and a wrong password give the same
// code.
std::optional<LoginRecord> LoginService::customerLogin(LoginKind kind, const QString& codAge, const QString& codCli, const QString& cod,
                                                      const QString& password, bool newPassword, QString& error)
{
    const auto refuse = [&error](LoginRefusal code) {
        error = QString::number(int(code));
        return std::optional<LoginRecord>();
    };
    // Zero means that no refusal is forced; any other number goes to the client as it is, before
    // the login is even looked up.
    if (const int code = m_context.faults.refusedLoginCode())
        return refuse(LoginRefusal(code));
    const std::optional<LoginRecord> login = m_context.logins.find(kind, codAge, codCli, cod);
    if (!login || !passwordAccepted(*login, password, newPassword))
        return refuse(LoginRefusal::WrongPassword);
    if (!login->permiso)
        return refuse(LoginRefusal::NotActive);
    // The password was checked against the stored one just above, which is what makes it right to
    // note the proof here.
    if (login->caducado && !newPassword) {
        noteExpiredProven(*login);
        return refuse(LoginRefusal::PasswordExpired);
    }
    // A branch with no known regional centre gives an empty centre here and the login goes on,
    // whereas Login refuses a user in that case.
    if (!openSession(*login, login->codAge, m_context.logins.regionalCentre(login->codAge).value_or(QString()), QString()))
        return refuse(LoginRefusal::WrongPassword);
    // An expired login gets this far only with newPassword set, so password is the new one. Done
    // after openSession, so a refused session leaves the old password and the proof as they were.
    // The record returned was read earlier and still says caducado.
    if (login->caducado)
        replaceExpired(*login, password);
    return login;
}

bool LoginService::openSession(const LoginRecord& login, const QString& codAgencia, const QString& codCentroRegional,
                               const QString& baseDatos)
{
    Session session;
    session.clientId = remoting::ServiceDispatcher::currentClientId();
    session.kind = login.kind;
    session.loginId = login.id;
    session.codAgencia = codAgencia;
    session.codCentroRegional = codCentroRegional;
    // The interactive logins pass an empty name, so they open on ACTUAL.
    session.baseDatos = baseDatos.isEmpty() ? QStringLiteral("ACTUAL") : baseDatos;
    session.allPickupIncidents = m_context.logins.advancedFlag(login.id, QStringLiteral("VerTodasRecInci"));
    session.requestsManager = m_context.logins.advancedFlag(login.id, QStringLiteral("GestSolicitudAC"));
    session.routesAdmin = m_context.logins.advancedFlag(login.id, QStringLiteral("AdmRutas"));
    session.resolvesCharges = m_context.logins.advancedFlag(login.id, QStringLiteral("ResCargos"));
    session.menuRights = m_context.logins.menuRights(login.id);
    // Compared with case, so "actual" would count as another database and need opensHistory().
    // That is asked before the switch below fills in the user's codes and type, so it can go only
    // by the fields set above.
    if (session.baseDatos != u"ACTUAL" && !session.opensHistory())
        return false;
    switch (login.kind) {
    case LoginKind::User:
        session.codUsuario = login.cod;
        // The type follows the branch the session works in: a user moved out of the home branch
        // acts as Branch, whatever type is stored.
        session.tipoUsuario = Logins::actingType(login, codAgencia);
        break;
    case LoginKind::Customer:
        session.codCliente = login.cod;
        session.tipoUsuario = contract::UserType::Customer;
        break;
    case LoginKind::Department:
        // For a department, cod is the department's own code and the customer's is in codCli; for
        // a customer, cod is the customer's code itself.
        session.codCliente = login.codCli;
        session.codDepartamento = login.cod;
        session.tipoUsuario = contract::UserType::Department;
        break;
    }
    return m_context.sessions.open(session);
}

// The checks run in a fixed order and the first that fails gives the code: password, active,
// branch, regional centre, administrator, expiry, verification code, session.
bool LoginService::Login(const QString& strUsuario, const QString& strPass, const QString& strModo, bool boPassNuevo,
                         const QString&, const QString&, bool boVerificaCodigo, const QString& strCodigoVerificacion,
                         std::optional<QByteArray>& bPerfil, QString& strCod, QString& strNom, QString& strCodAge,
                         QString& strCodCR, QString& strTipo, bool& boMultiDel, QString& strVersion, QString& strURLNorvUpdater,
                         int& intNumDiasUltSinc, int& intSessionDuration, bool& boModoDemo, QString& strError)
{
    answerCommon(strVersion, strURLNorvUpdater, intNumDiasUltSinc, intSessionDuration, boModoDemo);
    const auto refuse = [&strError](LoginRefusal code) {
        strError = QString::number(int(code));
        return false;
    };
    if (const int code = m_context.faults.refusedLoginCode())
        return refuse(LoginRefusal(code));
    const std::optional<LoginRecord> login = m_context.logins.find(LoginKind::User, {}, {}, strUsuario);
    if (!login || !passwordAccepted(*login, strPass, boPassNuevo))
        return refuse(LoginRefusal::WrongPassword);
    if (!login->activo)
        return refuse(LoginRefusal::NotActive);
    // Two failures are kept apart: no value means that the user has no branch or the branch is not
    // found, while an empty text means that the branch exists without a regional centre.
    const std::optional<QString> centre = login->codAge.isEmpty() ? std::nullopt : m_context.logins.regionalCentre(login->codAge);
    if (!centre)
        return refuse(LoginRefusal::NoBranch);
    if (centre->isEmpty())
        return refuse(LoginRefusal::NoRegionalCentre);
    const bool admin = strModo.compare(adminMode, Qt::CaseInsensitive) == 0;
    if (admin && login->tipo != contract::UserType::RegionalAdmin && login->tipo != contract::UserType::Admin)
        return refuse(LoginRefusal::NotAdministrator);
    // Expiry comes before the verification code. A login with both pending is first refused with
    // PasswordExpired; the call with the new password then gets CodeNeeded, and the proof is still
    // there because only replaceExpired uses it up. The client has to send the new password again
    // along with the code.
    if (login->caducado && !boPassNuevo) {
        noteExpiredProven(*login);
        return refuse(LoginRefusal::PasswordExpired);
    }
    if (login->verifica) {
        // When the client sends no code, the refusal depends on whether the login has an address a
        // code could go to.
        if (!boVerificaCodigo)
            return refuse(login->email.isEmpty() ? LoginRefusal::NoEmail : LoginRefusal::CodeNeeded);
        if (strCodigoVerificacion != login->codVerificacion)
            return refuse(LoginRefusal::WrongCode);
    }
    // A session that cannot be opened is reported as a wrong password. This must stay before
    // replaceExpired, so that the stored password changes only for a login that succeeds.
    if (!openSession(*login, login->codAge, *centre, QString()))
        return refuse(LoginRefusal::WrongPassword);
    if (login->caducado)
        replaceExpired(*login, strPass);

    // The mode asked for chooses the name, not the type alone: an administrator who logs in
    // without the ADMIN mode gets PERFILES_AGE. The name only labels the tables in the stream; the
    // rows are the login's own in each case.
    QString rights = QStringLiteral("PERFILES_AGE");
    if (admin)
        rights = login->tipo == contract::UserType::RegionalAdmin ? QStringLiteral("PERFILES_CR") : QStringLiteral("PERFILES_ADM");
    bPerfil = m_context.logins.profileStream(login->id, rights, rights + QStringLiteral("_AV"));
    strCod = login->cod;
    strNom = login->nom;
    strCodAge = login->codAge;
    strCodCR = *centre;
    strTipo = login->tipo;
    boMultiDel = login->multiDel;
    return true;
}

bool LoginService::LoginCli(const QString& strCodAge, const QString& strCliente, const QString& strPass, bool boPassNuevo,
                            const QString&, const QString&, std::optional<QByteArray>& bPerfil, QString& strCodAgeOut,
                            QString& strCod, QString& strNom, QString& strCodCR, QString& strVersion, QString& strURLNorvUpdater,
                            int& intNumDiasUltSinc, int& intSessionDuration, bool& boModoDemo, QString& strError)
{
    answerCommon(strVersion, strURLNorvUpdater, intNumDiasUltSinc, intSessionDuration, boModoDemo);
    const std::optional<LoginRecord> login = customerLogin(LoginKind::Customer, strCodAge, {}, strCliente, strPass, boPassNuevo, strError);
    // On success customerLogin has already opened the session and replaced an expired password, so
    // what follows only fills in the reply.
    if (!login)
        return false;
    bPerfil = m_context.logins.profileStream(login->id, QStringLiteral("PERFILES_CLI"), QStringLiteral("PERFILES_CLI_AV"));
    strCodAgeOut = login->codAge;
    strCod = login->cod;
    strNom = login->nom;
    strCodCR = m_context.logins.regionalCentre(login->codAge).value_or(QString());
    return true;
}

bool LoginService::LoginDep(const QString& strCodAge, const QString& strCodCli, const QString& strDepartamento, const QString& strPass,
                            bool boPassNuevo, const QString&, const QString&, std::optional<QByteArray>& bPerfil,
                            QString& strCodAgeOut, QString& strCodCliOut, QString& strCod, QString& strNom, QString& strCodCR,
                            QString& strVersion, QString& strURLNorvUpdater, int& intNumDiasUltSinc, int& intSessionDuration,
                            bool& boModoDemo, QString& strError)
{
    answerCommon(strVersion, strURLNorvUpdater, intNumDiasUltSinc, intSessionDuration, boModoDemo);
    // A department is found by branch, customer and department code together, so the same
    // department code can exist under several customers.
    const std::optional<LoginRecord> login =
        customerLogin(LoginKind::Department, strCodAge, strCodCli, strDepartamento, strPass, boPassNuevo, strError);
    if (!login)
        return false;
    bPerfil = m_context.logins.profileStream(login->id, QStringLiteral("PERFILES_CLI_DEP"), QStringLiteral("PERFILES_CLI_DEP_AV"));
    strCodAgeOut = login->codAge;
    strCodCliOut = login->codCli;
    strCod = login->cod;
    strNom = login->nom;
    strCodCR = m_context.logins.regionalCentre(login->codAge).value_or(QString());
    return true;
}

bool LoginService::LoginSimple(const QString& strCod, const QString& strPass, const QString&, const QString& strNomBD,
                               const QString& strServer, bool, const QString& strAgeMultidel, const QString& strCenRegMultidel,
                               QString& strVersion)
{
    // Never the password.
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCod, strNomBD, strServer, strAgeMultidel, strCenRegMultidel}.join(u';'));
    // Set before the first refusal, so the client gets the version with a false answer too.
    strVersion = m_context.versionText();
    if (m_context.faults.refusedLoginCode())
        return false;
    const std::optional<LoginRecord> login = m_context.logins.find(LoginKind::User, {}, {}, strCod);
    if (!login || !login->activo || !m_context.logins.passwordMatches(login->id, strPass))
        return false;
    // A user of several branches goes on in the branch the session had moved to, a known one of
    // the centre the client names.
    const std::optional<QString> moved = strAgeMultidel.isEmpty() ? std::nullopt : m_context.logins.actingCentre(*login, strAgeMultidel);
    // A move that is not allowed does not refuse the login but falls back to the home branch. For
    // a user of branch 01 asking for 02 with centre A, the session opens in 02 if the centre of 02
    // is A, and in 01 if it is B. With no centre named, being allowed in 02 is enough.
    const bool otherBranch = moved && (strCenRegMultidel.isEmpty() || *moved == strCenRegMultidel);
    const QString branch = otherBranch ? strAgeMultidel : login->codAge;
    // otherBranch is true only when moved holds a value, so it can be read here.
    const QString centre = otherBranch ? *moved : m_context.logins.regionalCentre(branch).value_or(QString());
    return openSession(*login, branch, centre, strNomBD);
}

bool LoginService::LoginCliSimple(const QString& strCodAge, const QString& strCod, const QString& strPass, const QString& strNomBD,
                                  const QString&, QString& strVersion)
{
    strVersion = m_context.versionText();
    if (m_context.faults.refusedLoginCode())
        return false;
    const std::optional<LoginRecord> login = m_context.logins.find(LoginKind::Customer, strCodAge, {}, strCod);
    if (!login || !login->permiso || !m_context.logins.passwordMatches(login->id, strPass))
        return false;
    // strNomBD carries the database the client was working on; openSession refuses one other than
    // ACTUAL when the session may not open the history.
    return openSession(*login, login->codAge, m_context.logins.regionalCentre(login->codAge).value_or(QString()), strNomBD);
}

bool LoginService::LoginDepSimple(const QString& strCodAge, const QString& strCodCli, const QString& strCod, const QString& strPass,
                                  const QString& strNomBD, const QString&, QString& strVersion)
{
    strVersion = m_context.versionText();
    if (m_context.faults.refusedLoginCode())
        return false;
    const std::optional<LoginRecord> login = m_context.logins.find(LoginKind::Department, strCodAge, strCodCli, strCod);
    // permiso is the department's own; the customer's record is not consulted.
    if (!login || !login->permiso || !m_context.logins.passwordMatches(login->id, strPass))
        return false;
    return openSession(*login, login->codAge, m_context.logins.regionalCentre(login->codAge).value_or(QString()), strNomBD);
}

void LoginService::LogoutSincFactu()
{
    // Only the session is closed; a proof noted for an expired password is left in place.
    m_context.sessions.close(remoting::ServiceDispatcher::currentClientId());
}

} // namespace server
