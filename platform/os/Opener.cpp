#include "platform/os/Opener.h"

#include "platform/core/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <cstdio>

#include <unistd.h>

namespace os {

namespace {

void startXdgOpen(const QString& argument)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty())
        throw core::IoError(QStringLiteral("xdg-open was not found on PATH"));
    if (!QProcess::startDetached(program, {argument}))
        throw core::IoError(QStringLiteral("xdg-open could not be started"));
}

} // namespace

bool Opener::hasHandler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

bool Opener::isWebUrl(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        && !url.host().isEmpty();
}

void Opener::openFile(const QString& fileName)
{
    startXdgOpen(fileName);
}

bool Opener::openUrl(const QString& url)
{
    if (!isWebUrl(url))
        return false;
    startXdgOpen(QUrl(url, QUrl::StrictMode).toString(QUrl::FullyEncoded));
    return true;
}

bool Opener::startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

namespace {

QString& restartProgramSlot()
{
    static QString program;
    return program;
}

struct RestartExit {
    int code = 0;
    QByteArray line;
};

RestartExit& restartExitSlot()
{
    static RestartExit exit;
    return exit;
}

} // namespace

void Opener::setRestartProgram(const QString& program)
{
    restartProgramSlot() = program;
}

QString Opener::restartProgram()
{
    return restartProgramSlot();
}

bool Opener::startAgain(const QStringList& arguments)
{
    const QString program = restartProgramSlot().isEmpty() ? QCoreApplication::applicationFilePath() : restartProgramSlot();
    return QProcess::startDetached(program, arguments);
}

void Opener::setRestartExit(int code, const QString& line)
{
    restartExitSlot() = {code, line.toLocal8Bit()};
}

void Opener::restartApplication(const QStringList& arguments)
{
    startAgain(arguments);
    const RestartExit& exit = restartExitSlot();
    if (!exit.line.isEmpty()) {
        std::fputs(exit.line.constData(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    ::_exit(exit.code);
}

} // namespace os
