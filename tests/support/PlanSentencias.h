#pragma once

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <map>
#include <utility>

// The stand-in's own statements as the tests of their plans read them, and the plans SQLite makes.
namespace testsupport {

// The line of the table's block in server/tables.tsv that starts with the key ("answer", "query"),
// its continued lines joined.
inline QString sentenciaDe(const QString& tabla, const QString& clave)
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/server/tables.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString sentencia;
    bool dentroTabla = false, dentro = false;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
        if (linea.startsWith(QStringLiteral("table\t")))
            dentroTabla = linea == QStringLiteral("table\t") + tabla;
        if (!dentroTabla)
            continue;
        if (linea.startsWith(clave + u'\t')) {
            sentencia = linea.mid(clave.size() + 1).trimmed();
            dentro = true;
        } else if (dentro && (linea.startsWith(u'\t') || linea.startsWith(u' ')))
            sentencia += u' ' + linea.trimmed();
        else
            dentro = false;
    }
    return sentencia;
}

// The steps of the statement's plan (EXPLAIN QUERY PLAN's details, in order), or "(no plan) "
// and SQLite's message when it does not compile.
inline QStringList pasosPlan(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("(no plan) ") + QString::fromUtf8(sqlite3_errmsg(db))};
    QStringList out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))));
    sqlite3_finalize(st);
    return out;
}

// The statement's plan as its tree: each step by its id with its parent's id and its detail;
// error holds SQLite's message when the statement does not compile.
struct ArbolPlan {
    std::map<int, std::pair<int, QString>> pasos;
    QString error;

    // The steps that read a whole table (a constant list's scan is none).
    QStringList Barridos() const
    {
        QStringList out;
        for (const auto& [id, paso] : pasos)
            if (esBarrido(paso.second))
                out.append(paso.second);
        return out;
    }
    // Those inside a correlated sub-query, each "SCAN … in CORRELATED …".
    QStringList BarridosCorrelados() const
    {
        QStringList out;
        for (const auto& [id, paso] : pasos) {
            if (!esBarrido(paso.second))
                continue;
            for (auto padre = pasos.find(paso.first); padre != pasos.end(); padre = pasos.find(padre->second.first))
                if (padre->second.second.startsWith(QStringLiteral("CORRELATED"))) {
                    out.append(paso.second + QStringLiteral(" in ") + padre->second.second);
                    break;
                }
        }
        return out;
    }

private:
    static bool esBarrido(const QString& detalle)
    {
        return detalle.startsWith(QStringLiteral("SCAN ")) && !detalle.startsWith(QStringLiteral("SCAN CONSTANT"));
    }
};

inline ArbolPlan arbolPlan(sqlite3* db, const QString& sql)
{
    ArbolPlan out;
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &st, nullptr) != SQLITE_OK) {
        out.error = QString::fromUtf8(sqlite3_errmsg(db));
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        out.pasos[sqlite3_column_int(st, 0)] = {sqlite3_column_int(st, 1),
                                                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)))};
    sqlite3_finalize(st);
    return out;
}

} // namespace testsupport
