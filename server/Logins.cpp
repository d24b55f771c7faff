/*
 * Keeps the logins, their salted password hashes and their profile rows in SQLite, and answers
 * what the login checks ask about them. find turns the codes a person types into a record, whose
 * id the password, rights and flag methods then take. Statements run on db.writer(), the reading
 * ones included. Passwords are kept only as a salt and a SHA-256 digest.
 */
#include "server/Logins.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/Database.h"
#include "server/SqliteStatement.h"
#include "service/LoginCodes.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QRandomGenerator>

namespace server {

namespace {

// These letters are stored in the kind column, so changing one would leave the existing rows of
// that kind impossible to find.
QString kindCode(LoginKind kind)
{
    switch (kind) {
    case LoginKind::User:
        return QStringLiteral("U");
    case LoginKind::Customer:
        return QStringLiteral("C");
    case LoginKind::Department:
        return QStringLiteral("D");
    }
    return QString();
}

// Storing and checking both go through here, so the order of salt and password and the UTF-8
// encoding stay the same for both. A change to either would make the stored hashes stop matching.
QByteArray digest(const QByteArray& salt, const QString& password)
{
    return QCryptographicHash::hash(QByteArray(salt + password.toUtf8()), QCryptographicHash::Sha256);
}

// Each call makes a new salt, so storing the same password twice gives different hashes. An id
// with no row updates nothing and raises no error here.
void storePassword(Database& db, const QString& loginId, const QString& password, bool expired)
{
    QByteArray salt(16, '\0');
    // The salt is filled in 4-byte words: 16 bytes make 4. A size that is not a multiple of 4
    // would leave its last bytes zero, for example 2 of 18.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / int(sizeof(quint32)));
    SqliteStatement update(db.writer(), QStringLiteral("UPDATE srv_logins SET salt = ?1, pass_hash = ?2, caducado = ?3 WHERE id = ?4"));
    update.bind(1, salt);
    update.bind(2, digest(salt, password));
    update.bind(3, expired);
    update.bind(4, loginId);
    update.step();
}

// The query must take the login id as ?1 and return two columns in the order of fields, as values
// are copied by position.
std::unique_ptr<dataset::MemTable> profileTable(Database& db, const QString& name, const QString& sql, const QString& loginId,
                                                const QList<dataset::Field>& fields)
{
    auto table = std::make_unique<dataset::MemTable>();
    table->setObjectName(name);
    table->setLogicalName(name);
    table->setFields(fields);
    table->setLogChanges(false);
    table->open();
    SqliteStatement rows(db.writer(), sql);
    rows.bind(1, loginId);
    while (rows.step()) {
        table->append();
        table->setValue(0, rows.value(0));
        table->setValue(1, rows.value(1));
        table->post();
    }
    return table;
}

} // namespace

Logins::Logins(Database& db) : m_db(db)
{
}

void Logins::add(const LoginRecord& login, const QString& password)
{
    // The salt and hash are not among the columns, and replacing a row drops its old ones, so
    // storePassword has to follow before the login can be used.
    SqliteStatement insert(m_db.writer(), QStringLiteral(
        "INSERT OR REPLACE INTO srv_logins (id, kind, cod_age, cod_cli, cod, nom, tipo, activo, permiso, caducado, verifica,"
        " email, cod_verif, multidel) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)"));
    // The order must match the column list above, as the value at index i goes to parameter i + 1:
    // id at 0 to ?1, multiDel at 13 to ?14.
    const QList<core::Variant> values = {login.id, kindCode(login.kind), login.codAge, login.codCli, login.cod, login.nom,
                                         login.tipo, login.activo, login.permiso, login.caducado, login.verifica, login.email,
                                         login.codVerificacion, login.multiDel};
    for (int i = 0; i < values.size(); ++i)
        insert.bind(i + 1, values[i]);
    insert.step();
    storePassword(m_db, login.id, password, login.caducado);
}

void Logins::addRight(const QString& loginId, const QString& menu, const QString& right)
{
    // A plain insert, without replacing: for a menu added twice, menuRights takes the row found
    // first, while profileStream sends what is stored.
    SqliteStatement insert(m_db.writer(), QStringLiteral("INSERT INTO srv_perfiles (login_id, menu, tipo) VALUES (?1, ?2, ?3)"));
    insert.bind(1, loginId);
    insert.bind(2, menu);
    insert.bind(3, right);
    insert.step();
}

void Logins::addAdvanced(const QString& loginId, const QString& name, const QString& value)
{
    SqliteStatement insert(m_db.writer(), QStringLiteral("INSERT INTO srv_perfiles_av (login_id, nom, valor) VALUES (?1, ?2, ?3)"));
    insert.bind(1, loginId);
    insert.bind(2, name);
    insert.bind(3, value);
    insert.step();
}

std::optional<LoginRecord> Logins::find(LoginKind kind, const QString& codAge, const QString& codCli, const QString& cod)
{
    // A branch user is named by its code alone.
    const bool user = kind == LoginKind::User;
    // For a branch user ?3 is true, which switches off the comparison of branch and customer.
    SqliteStatement query(m_db.writer(), QStringLiteral(
        "SELECT id, cod_age, cod_cli, cod, nom, tipo, activo, permiso, caducado, verifica, email, cod_verif, multidel"
        " FROM srv_logins WHERE kind = ?1 AND cod = ?2 AND (?3 OR (cod_age = ?4 AND cod_cli = ?5))"));
    query.bind(1, kindCode(kind));
    query.bind(2, cod);
    query.bind(3, user);
    query.bind(4, codAge);
    // Only a department is looked up under a customer's code; for the other kinds the codCli
    // passed in is ignored.
    query.bind(5, kind == LoginKind::Department ? codCli : QString());
    if (!query.step())
        return std::nullopt;
    LoginRecord login;
    login.id = query.value(0).toString();
    login.kind = kind;
    login.codAge = query.value(1).toString();
    login.codCli = query.value(2).toString();
    login.cod = query.value(3).toString();
    login.nom = query.value(4).toString();
    login.tipo = query.value(5).toString();
    login.activo = query.value(6).toBool();
    login.permiso = query.value(7).toBool();
    login.caducado = query.value(8).toBool();
    login.verifica = query.value(9).toBool();
    login.email = query.value(10).toString();
    login.codVerificacion = query.value(11).toString();
    login.multiDel = query.value(12).toBool();
    return login;
}

bool Logins::passwordMatches(const QString& loginId, const QString& password)
{
    SqliteStatement query(m_db.writer(), QStringLiteral("SELECT salt, pass_hash FROM srv_logins WHERE id = ?1"));
    query.bind(1, loginId);
    if (!query.step())
        return false;
    return digest(query.value(0).toBytes(), password) == query.value(1).toBytes();
}

void Logins::setPassword(const QString& loginId, const QString& password)
{
    // Passing false also clears caducado, which is what ends the expired state.
    storePassword(m_db, loginId, password, false);
}

// Gives no value when the AGENCIAS table or the branch's row does not exist, and the stored text,
// perhaps empty, when the row does. Login builds two different refusals on this difference.
std::optional<QString> Logins::regionalCentre(const QString& codAge)
{
    // The table may not exist in this database, and preparing a query on it would then fail.
    if (!m_db.catalog().contains(QStringLiteral("AGENCIAS")))
        return std::nullopt;
    SqliteStatement query(m_db.writer(), QStringLiteral("SELECT V_COD_CR FROM AGENCIAS WHERE V_COD = ?1"));
    query.bind(1, codAge);
    if (!query.step())
        return std::nullopt;
    return query.value(0).toString();
}

std::optional<QString> Logins::actingCentre(const LoginRecord& login, const QString& codAge)
{
    // A user may always act in the home branch, and with multiDel in any branch that
    // regionalCentre finds. Customers and departments get no value.
    if (login.kind != LoginKind::User || (codAge != login.codAge && !login.multiDel))
        return std::nullopt;
    return regionalCentre(codAge);
}

QString Logins::actingType(const LoginRecord& login, const QString& codAge)
{
    // An administrator of branch 01 keeps that type in 01 but acts as Branch in 02.
    return codAge == login.codAge ? login.tipo : QString(contract::UserType::Branch);
}

QByteArray Logins::profileStream(const QString& loginId, const QString& rightsName, const QString& advancedName)
{
    using dataset::Field;
    using dataset::FieldType;
    const auto rights = profileTable(m_db, rightsName, QStringLiteral("SELECT menu, tipo FROM srv_perfiles WHERE login_id = ?1 ORDER BY rowid"),
                                     loginId, {Field(QStringLiteral("V_NOM_MENU"), FieldType::String, 50), Field(QStringLiteral("V_TIPO"), FieldType::String, 2)});
    const auto advanced = profileTable(m_db, advancedName, QStringLiteral("SELECT nom, valor FROM srv_perfiles_av WHERE login_id = ?1 ORDER BY rowid"),
                                       loginId, {Field(QStringLiteral("V_NOM"), FieldType::String, 15), Field(QStringLiteral("V_VALOR"), FieldType::String, 500)});
    // The rights table goes first and the advanced one second. A login with no profile rows still
    // gets both tables, empty.
    return dataset::TableStream::write({rights.get(), advanced.get()}, {});
}

QHash<QString, QString> Logins::menuRights(const QString& loginId)
{
    QHash<QString, QString> rights;
    SqliteStatement select(m_db.writer(), QStringLiteral("SELECT menu, tipo FROM srv_perfiles WHERE login_id = ?1 ORDER BY rowid"));
    select.bind(1, loginId);
    while (select.step()) {
        const QString menu = select.value(0).toString();
        // The first row stored for a menu wins: with rows giving it A and then B, the result is A.
        if (!rights.contains(menu))
            rights.insert(menu, select.value(1).toString());
    }
    return rights;
}

bool Logins::advancedFlag(const QString& loginId, const QString& name)
{
    SqliteStatement select(m_db.writer(), QStringLiteral("SELECT valor FROM srv_perfiles_av WHERE login_id = ?1 AND nom = ?2 ORDER BY rowid LIMIT 1"));
    select.bind(1, loginId);
    select.bind(2, name);
    if (!select.step())
        return false;
    const QString valor = select.value(0).toString().trimmed();
    // Besides "1", the words "true" and "S" count in upper or lower case, so " s " is true once
    // trimmed. Other text such as "2" is false, like a flag with no row.
    return valor == u"1" || valor.compare(u"true", Qt::CaseInsensitive) == 0 || valor.compare(u"S", Qt::CaseInsensitive) == 0;
}

} // namespace server
