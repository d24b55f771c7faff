#include "tests/support/StoredImage.h"

#include "tests/support/TempDir.h"

#include <QtCore/QProcess>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

QByteArray storedBlob(const QString& databaseFile, const QString& sql)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(databaseFile.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot open " + databaseFile.toStdString());
    sqlite3_busy_timeout(db.get(), 10000);
    sqlite3_stmt* rawStatement = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &rawStatement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(rawStatement, sqlite3_finalize);
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_DONE)
        return {};
    if (step != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db.get()));
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
    return QByteArray(data, sqlite3_column_bytes(statement.get(), 0));
}

QString identify(const QByteArray& bytes)
{
    const TempDir dir;
    const QString file = dir.write(QStringLiteral("image"), bytes);
    QProcess process;
    process.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), file});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("identify failed: " + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace testsupport
