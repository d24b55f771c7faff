#pragma once

#include "platform/dataset/MemTable.h"
#include "tests/support/StoredImage.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

// The shipments of the day the courier scan benchmarks scan: the demo's shipment of one parcel
// received at the distribution centre and copies of it, each with its states and a delivery note
// of its own, and their labels as the assignable list gives them.
namespace bench {

// The demo's shipment of one parcel received at the distribution centre; its copies take
// delivery notes 2000000001 on.
inline const QString kScanDemoShipment = QStringLiteral("0000000913");

// The stored columns of a table, quoted, with the expressions that replace some of them.
inline QString scanColumnsOf(const QString& file, const QString& table, const QHash<QString, QString>& replaced = {})
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_busy_timeout(db, 30000);
    const QByteArray sql = "SELECT name FROM pragma_table_info('" + table.toUtf8() + "')";
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &info, nullptr);
    QStringList columns;
    while (sqlite3_step(info) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        columns.append(replaced.value(name, u'"' + name + u'"'));
    }
    sqlite3_finalize(info);
    sqlite3_close(db);
    if (columns.isEmpty())
        throw std::runtime_error("the server's database lacks " + table.toStdString());
    return columns.join(u", ");
}

// Copies first to last of the demo shipment and of its states, each row with a U_GUID of its own,
// written into the server's file beside it in one transaction (before the window lists them); taken
// from the file source when one is named (a copy of the server's file before any scan).
inline void storeScanShipmentCopies(const QString& file, int first, int last, const QString& source = {})
{
    const QString guid = QStringLiteral(
        "upper('{' || lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(2)))"
        " || '-' || lower(hex(randomblob(2))) || '-' || lower(hex(randomblob(6))) || '}')");
    const QHash<QString, QString> replaced{{QStringLiteral("V_ALBARAN"), QStringLiteral("n.note")}, {QStringLiteral("U_GUID"), guid}};
    QString sql;
    if (!source.isEmpty())
        sql = QStringLiteral("ATTACH DATABASE '%1' AS scan_source;").arg(QString(source).replace(u'\'', QStringLiteral("''")));
    sql += QStringLiteral("BEGIN IMMEDIATE;"
                          "CREATE TEMP TABLE scan_n AS WITH RECURSIVE k(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM k WHERE i < %2)"
                          " SELECT printf('2%09d', i) AS note FROM k;")
               .arg(first)
               .arg(last);
    const QString from = source.isEmpty() ? QString() : QStringLiteral("scan_source.");
    for (const QString& table : {QStringLiteral("ENVIOS"), QStringLiteral("ENV_ESTADOS")})
        sql += QStringLiteral("INSERT INTO main.\"%1\" SELECT %2 FROM %4\"%1\" AS e, scan_n AS n"
                              " WHERE e.V_COD_AGE_CARGO = '000001' AND e.V_ALBARAN = '%3';")
                   .arg(table, scanColumnsOf(file, table, replaced), kScanDemoShipment, from);
    sql += QStringLiteral("DROP TABLE scan_n; COMMIT;");
    if (!source.isEmpty())
        sql += QStringLiteral("DETACH DATABASE scan_source;");
    testsupport::storedExec(file, sql);
}

// A shipment of the assignable list: its label, charge branch and delivery note.
struct ScanLabel {
    QString label;
    QByteArray charge;
    QByteArray note;
};

// The labels of the shipments of the assignable list, in its order.
inline std::vector<ScanLabel> scanLabelsOf(dataset::MemTable& list)
{
    std::vector<ScanLabel> labels;
    for (list.first(); !list.eof(); list.next()) {
        const QString charge = list.value(QStringLiteral("V_COD_AGE_CARGO")).toString();
        const QString note = list.value(QStringLiteral("V_ALBARAN")).toString();
        labels.push_back({charge + note + QStringLiteral("001") + list.value(QStringLiteral("V_CP_DES")).toString().leftJustified(5, u'0'),
                          charge.toUtf8(), note.toUtf8()});
    }
    return labels;
}

} // namespace bench
