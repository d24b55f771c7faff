// Test entry point: one QApplication on the offscreen platform for every test executable, or on the
// one VELDA_TEST_PLATFORM names (scripts/screenshots.sh: xcb under Xvfb).
#include "platform/core/NumericLocale.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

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

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<QTemporaryDir> home = isolateHome();
    const QByteArray platform = qgetenv("VELDA_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    QApplication app(argc, argv);
    core::useCNumericLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
