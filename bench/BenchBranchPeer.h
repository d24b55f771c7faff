#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace bench {

// What a SQLite peer of a branch user's read or write needs to see the rows that user's session
// sees: the stand-in's rights of the branch (server/rights.tsv) written out as common tables
// under the tables' own names, each over its stored table in main; and the stand-in's bounded
// steps of a long list.

// The branch's views of the tables named, as "WITH …" before a statement: a shipment of the
// branch as charge, origin or destination, a request by its shipment, a user of the branch, a
// cancelled shipment and its requests likewise.
inline QString branchViews(const QStringList& tables, const QString& branch = QStringLiteral("000001"))
{
    const QString b = u'\'' + branch + u'\'';
    const auto ofBranch = [&b](const QString& alias) {
        return QStringLiteral("(%1.V_COD_AGE_CARGO = %2 OR %1.V_COD_AGE_ORI = %2 OR %1.V_COD_AGE_DES = %2)").arg(alias, b);
    };
    const auto byMaster = [&](const QString& table, const QString& master) {
        return QStringLiteral("%1 AS NOT MATERIALIZED (SELECT * FROM main.%1 AS r_ WHERE EXISTS (SELECT 1 FROM main.%2 AS m_ WHERE "
                              "m_.V_COD_AGE_CARGO = r_.V_COD_AGE_CARGO AND m_.V_COD_AGE_ORI = r_.V_COD_AGE_ORI AND "
                              "m_.V_ALBARAN = r_.V_ALBARAN AND %3))")
            .arg(table, master, ofBranch(QStringLiteral("m_")));
    };
    QStringList views;
    for (const QString& table : tables) {
        if (table == u"ENVIOS" || table == u"CONS_ENVIO_ANUL")
            views.append(QStringLiteral("%1 AS NOT MATERIALIZED (SELECT * FROM main.%1 AS r_ WHERE %2)").arg(table, ofBranch(QStringLiteral("r_"))));
        else if (table == u"ENV_MODIFICACIONES" || table == u"ENV_ANULACIONES")
            views.append(byMaster(table, QStringLiteral("ENVIOS")));
        else if (table == u"CONS_ENV_ANULACIONES_ANUL")
            views.append(byMaster(table, QStringLiteral("CONS_ENVIO_ANUL")));
        else if (table == u"USUARIOS")
            views.append(QStringLiteral("USUARIOS AS NOT MATERIALIZED (SELECT * FROM main.USUARIOS WHERE V_COD_AGE = %1)").arg(b));
        else
            throw std::runtime_error("no branch view of " + table.toStdString());
    }
    return QStringLiteral("WITH ") + views.join(QStringLiteral(", ")) + u' ';
}

// The stand-in's steps of a long list on a peer's connection: each a transaction of its own,
// committed once it has held the database for the stand-in's 50 ms.
class TimedSteps {
public:
    explicit TimedSteps(sqlite3* db) : m_db(db) {}
    ~TimedSteps()
    {
        if (m_open)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    TimedSteps(const TimedSteps&) = delete;
    TimedSteps& operator=(const TimedSteps&) = delete;

    // Before each piece of the list; true when a step began.
    bool next()
    {
        if (m_open && std::chrono::steady_clock::now() - m_since >= hold)
            commit();
        if (m_open)
            return false;
        run("BEGIN IMMEDIATE");
        m_open = true;
        m_since = std::chrono::steady_clock::now();
        return true;
    }
    void commit()
    {
        if (!m_open)
            return;
        run("COMMIT");
        m_open = false;
    }

    static constexpr std::chrono::milliseconds hold{50};

private:
    void run(const char* sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string text = error ? error : "sqlite failed";
            sqlite3_free(error);
            throw std::runtime_error(text);
        }
    }

    sqlite3* m_db;
    bool m_open = false;
    std::chrono::steady_clock::time_point m_since;
};

} // namespace bench
