#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>

namespace testsupport {

// The bytes of the first column of the first row a query answers on the stand-in's SQLite file
// (the server's --database), read-only; empty when no row. A failure throws std::runtime_error.
QByteArray storedBlob(const QString& databaseFile, const QString& sql);

// Every row of every table of that file as text, table by table in name order: what a test
// compares to see that a call stored nothing. A failure throws std::runtime_error.
QString storedDump(const QString& databaseFile);

// Runs SQL on that file beside the running server, for a test that needs more rows than a seed
// writes in reasonable time; the rows get no U_GUID or row version. A failure throws
// std::runtime_error.
void storedExec(const QString& databaseFile, const QString& sql);
// "INSERT … SELECT" of count shipments of branch 000001 (charge, origin and destination),
// customer 00001, service 24, dated the day, delivery notes 8000000001 onwards.
QString manyShipmentsSql(int count, const QDate& day);
// "INSERT … SELECT" of count validated pickups of branch 000001 (charge, origin, destination and
// request), customer 00001, service 24, picked up and requested the day, codes 7000000001 onwards.
QString manyPickupsSql(int count, const QDate& day);

// ImageMagick's identify of the bytes: format and size, as "JPEG 426x320". A failure throws
// std::runtime_error.
QString identify(const QByteArray& bytes);

} // namespace testsupport
