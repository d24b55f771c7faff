// Test entry point: one QApplication on the offscreen platform for every test executable, or on the
// one VELDA_TEST_PLATFORM names (scripts/screenshots.sh: xcb under Xvfb).
#include "platform/core/NumericLocale.h"
#include "platform/os/Opener.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// A home folder of the test process's own, so that nothing an earlier run left under the user's
// home (settings, working folders, caches) is read, and nothing is left there. Child processes
// the tests start inherit it.
std::unique_ptr<QTemporaryDir> isolateHome()
{
    if (qEnvironmentVariableIsSet("VELDA_TEST_HOME"))
        return nullptr;
    auto home = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("velda-test-home-XXXXXX")));
    if (!home->isValid())
        return nullptr;
    const QByteArray path = QFile::encodeName(home->path());
    qputenv("VELDA_TEST_HOME", path);
    qputenv("HOME", path);
    for (const char* sub : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QByteArray folder = path + '/' + QByteArray(sub).mid(4).toLower();
        QDir().mkpath(QFile::decodeName(folder));
        qputenv(sub, folder);
    }
    const QByteArray runtime = path + "/runtime";
    QDir().mkpath(QFile::decodeName(runtime));
    QFile::setPermissions(QFile::decodeName(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("VELDA_LOCK_DIR", runtime);
    return home;
}

// Each case's time and outcome, a line each, into a file of the process's own in the folder
// VELDA_TEST_REPORT_DIR names (scripts/suite-report.py reads them); and at the end, for each case
// that failed, the command that runs it alone.
class CaseReport : public ::testing::EmptyTestEventListener {
public:
    // A child run of a case of the process's own (tests/support/ChildTest.h) writes no times.
    CaseReport(const char* program, bool child) : m_program(QFileInfo(QFile::decodeName(program)).absoluteFilePath()), m_folder(QDir::currentPath())
    {
        const QString folder = qEnvironmentVariable("VELDA_TEST_REPORT_DIR");
        if (child || folder.isEmpty() || !QDir().mkpath(folder))
            return;
        m_file.setFileName(QDir(folder).filePath(QStringLiteral("%1-%2.tsv").arg(QFileInfo(m_program).fileName()).arg(QCoreApplication::applicationPid())));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            m_file.setFileName(QString());
    }

    // The program restarting itself (an exception the session answers so) ends the process at
    // once: it then ends with code 1 naming the case, so the run cannot pass with the rest unrun.
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        os::Opener::setRestartExit(1, QStringLiteral("The program restarted itself during %1.%2: the cases after it did not run")
                                          .arg(QString::fromUtf8(info.test_suite_name()), QString::fromUtf8(info.name())));
    }

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        const ::testing::TestResult& result = *info.result();
        const QString name = QStringLiteral("%1.%2").arg(QString::fromUtf8(info.test_suite_name()), QString::fromUtf8(info.name()));
        const char* outcome = result.Failed() ? "failed" : result.Skipped() ? "skipped" : "passed";
        if (result.Failed())
            m_failed.append(name);
        if (m_file.isOpen()) {
            m_file.write(QStringLiteral("%1\t%2\t%3\t%4\n").arg(QFileInfo(m_program).fileName(), name).arg(result.elapsed_time()).arg(QLatin1StringView(outcome)).toUtf8());
            m_file.flush();
        }
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        for (const QString& name : std::as_const(m_failed))
            std::printf("Run alone: (cd %s && %s --gtest_filter='%s')\n", qPrintable(m_folder), qPrintable(m_program), qPrintable(name));
    }

private:
    QString m_program;
    QString m_folder;
    QFile m_file;
    QStringList m_failed;
};

} // namespace

int main(int argc, char** argv)
{
    const bool child = qEnvironmentVariableIsSet("VELDA_TEST_HOME");
    const std::unique_ptr<QTemporaryDir> home = isolateHome();
    const QByteArray platform = qgetenv("VELDA_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    core::useCNumericLocale();
    // A restart the program asks for would start this test executable again, every case of it,
    // each of which may restart again: it starts a program that does nothing instead.
    os::Opener::setRestartProgram(QStandardPaths::findExecutable(QStringLiteral("true")));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseReport(argv[0], child));
    return RUN_ALL_TESTS();
}
