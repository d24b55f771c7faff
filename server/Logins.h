#pragma once

#include "server/Session.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace server {

class Database;

// One login the server knows: a branch user (key: cod), a customer (codAge, cod) or a
// department (codAge, codCli, cod), with the switches that decide the refusal codes.
struct LoginRecord {
    QString id;
    LoginKind kind = LoginKind::User;
    QString codAge;
    QString codCli;
    QString cod;
    QString nom;
    QString tipo;          // user type of a branch user (contract::UserType: Branch, RegionalAdmin, Admin)
    bool activo = true;    // branch user: active
    bool permiso = true;   // customer, department: allowed to use the application
    bool caducado = false; // the password has expired
    bool verifica = false; // a verification code is needed
    QString email;
    QString codVerificacion;
    bool multiDel = false;
};

// The logins of the server's database (table srv_logins) and their profiles. Passwords are
// kept as salted SHA-256 digests, never in the clear.
class Logins {
public:
    explicit Logins(Database& db);

    // Adds or replaces a login and sets its password.
    void add(const LoginRecord& login, const QString& password);
    void addRight(const QString& loginId, const QString& menu, const QString& right);
    void addAdvanced(const QString& loginId, const QString& name, const QString& value);

    std::optional<LoginRecord> find(LoginKind kind, const QString& codAge, const QString& codCli, const QString& cod);
    bool passwordMatches(const QString& loginId, const QString& password);
    // A new password; the expiry is cleared.
    void setPassword(const QString& loginId, const QString& password);

    // The regional centre of a branch of AGENCIAS: none when the branch is unknown, empty when it
    // has no centre.
    std::optional<QString> regionalCentre(const QString& codAge);
    // The regional centre of a branch the branch user's login may act for: its own, or any known
    // branch for a user of several branches (LoginRecord::multiDel); none for another or unknown branch.
    std::optional<QString> actingCentre(const LoginRecord& login, const QString& codAge);
    // The user type of a branch user's session acting for the branch: a branch user's ("1") for
    // another than its own, as the client's change of branch sets it; its own otherwise.
    static QString actingType(const LoginRecord& login, const QString& codAge);

    // The login's profile: its rights (V_NOM_MENU, V_TIPO) and advanced values (V_NOM, V_VALOR)
    // as two tables of one table stream, under the names the client gives its profile tables.
    QByteArray profileStream(const QString& loginId, const QString& rightsName, const QString& advancedName);
    // The right of each window of the login's profile by menu name (the first row of a menu).
    QHash<QString, QString> menuRights(const QString& loginId);
    // Whether the login's advanced value of that name reads as true ("1", "true", "S"); false when absent.
    bool advancedFlag(const QString& loginId, const QString& name);

private:
    Database& m_db;
};

} // namespace server
