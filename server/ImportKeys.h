#pragma once

#include <QtCore/QString>

#include <optional>

namespace dataset {
class TableStream;
}

namespace server {

class Database;

// The answers a login's imports were given, by the key its stream carries (CLAVE_IMPORTACION,
// service/ClaveImportacion.h), kept in srv_importaciones as the pickup save keeps a reserved
// code's pickup: noted inside the transaction that stores the rows, so that the same file sent
// again after a lost reply or a dead client finds the first answer, for the whole call (row -1)
// or row by row, and stores nothing again. Another login's keys are not its own. Without a key
// nothing is noted or found. Each call reads and notes on the transaction writer.
class ImportKeys {
public:
    // The stream's key; empty when it carries none. A ServerError when it is longer than its
    // column.
    static QString keyOf(const dataset::TableStream& stream);

    ImportKeys(Database& db, QString login, QString key);

    bool hasKey() const { return !m_key.isEmpty(); }
    static constexpr int wholeCall = -1;
    // What the row (or the whole call) was answered; none when the key never reached it.
    std::optional<QString> answer(int row) const;
    void note(int row, const QString& answer);

private:
    Database& m_db;
    QString m_login;
    QString m_key;
};

} // namespace server
