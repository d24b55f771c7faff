/*
 * Runs child processes synchronously for tests, allowing ten seconds to start and two minutes to
 * finish; one function reports trouble as -1, the other as a non-fatal GoogleTest failure.
 */
#include "tests/support/PythonRunner.h"

#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace testsupport {

int runProgram(const QString& program, const QStringList& args, QByteArray* out, QByteArray* err)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    // A program that reads stdin gets end-of-file here instead of waiting for input until the
    // timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        return -1;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    // A crash also gives -1, but with the captured output filled in; a failed start or timeout
    // leaves both arguments untouched.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QByteArray runPython(const QByteArray& script, const QStringList& args, const QByteArray& input)
{
    QString python = qEnvironmentVariable("VELDA_TEST_PYTHON");
    if (python.isEmpty())
        python = QStringLiteral("python3");
    QProcess p;
    // After -c and the script, args begin at sys.argv[1].
    p.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    if (!p.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start " << python.toStdString();
        return {};
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        ADD_FAILURE() << "python timed out";
        return {};
    }
    const QByteArray err = p.readAllStandardError();
    // ADD_FAILURE does not return, so the caller still gets whatever stdout the failed script
    // wrote.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << "python failed: " << err.toStdString();
    return p.readAllStandardOutput();
}

} // namespace testsupport
