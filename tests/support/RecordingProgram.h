#pragma once

#include "tests/support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

namespace testsupport {

// A stand-in program in a temporary folder that records the arguments it is started with, one
// per line, in "<name>.args" beside it. Put its folder on PATH to have it found by name.
class RecordingProgram {
public:
    RecordingProgram(const TempDir& dir, const QString& name)
        : m_program(dir.file(QStringLiteral("bin/") + name)), m_record(m_program + QStringLiteral(".args"))
    {
        dir.write(QStringLiteral("bin/") + name,
                  "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && /bin/mv \"$0.args.tmp\" \"$0.args\"\n");
        QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString folder() const { return QFileInfo(m_program).absolutePath(); }
    QString program() const { return m_program; }

    // Waits until the program has run (it is started detached); empty when it has not in time.
    QString waitForArguments(int timeoutMs = 10000) const
    {
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(m_record); }, timeoutMs))
            return {};
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll());
    }

private:
    QString m_program;
    QString m_record;
};

} // namespace testsupport
