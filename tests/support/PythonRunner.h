#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace testsupport {

// Runs a Python 3 script given as text (an independent reference for a test); returns its stdout.
// Fails the calling test when the interpreter exits with an error.
QByteArray runPython(const QByteArray& script, const QStringList& args = {}, const QByteArray& input = {});

// Runs a program and returns its exit code; stdout and stderr are captured into the arguments.
int runProgram(const QString& program, const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr);

} // namespace testsupport
