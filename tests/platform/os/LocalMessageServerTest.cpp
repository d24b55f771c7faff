#include "platform/os/LocalMessageServer.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/SocatListener.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using os::LocalMessageServer;

namespace {

// A server on a socket in a runtime folder of the test's, recording what it receives.
struct Served {
    Served() : env("XDG_RUNTIME_DIR", dir.path())
    {
        server.setHandler([this](const QByteArray& m) { messages.append(m); });
        server.setRefusedHandler([this] { ++refused; });
        EXPECT_TRUE(server.listen(QStringLiteral("VELDA_TEST")));
    }

    // socat writes the bytes, closes its end and ends; optionally as another program (setpriv).
    void write(const QByteArray& bytes, const QStringList& prefix = {})
    {
        QProcess socat;
        QStringList arguments = prefix;
        arguments << QStringLiteral("socat") << QStringLiteral("-u") << QStringLiteral("-")
                  << QStringLiteral("UNIX-CONNECT:") + server.path();
        socat.start(arguments.takeFirst(), arguments);
        ASSERT_TRUE(socat.waitForStarted());
        socat.write(bytes);
        socat.closeWriteChannel();
        ASSERT_TRUE(socat.waitForFinished(10000));
        ASSERT_EQ(socat.exitCode(), 0) << socat.readAllStandardError().toStdString();
    }

    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    LocalMessageServer server;
    QList<QByteArray> messages;
    int refused = 0;
};

bool haveSocat()
{
    return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
}

} // namespace

TEST(LocalMessageServer, ListensOnASocketOnlyItsOwnerCanOpen)
{
    Served s;
    ASSERT_TRUE(s.server.isListening());
    EXPECT_EQ(s.server.path(), s.dir.file(QStringLiteral("VELDA_TEST")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(s.server.path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_uid, ::geteuid());

    // A second server takes over the name of a stale socket.
    LocalMessageServer again;
    EXPECT_TRUE(again.listen(QStringLiteral("VELDA_TEST")));
}

TEST(LocalMessageServer, SocketPathsStayInsideAFolderOfTheUser)
{
    testsupport::TempDir tmp;
    testsupport::ScopedEnv noRuntime("XDG_RUNTIME_DIR", QByteArray());
    testsupport::ScopedEnv tmpdir("TMPDIR", tmp.path());
    const QString folder = tmp.file(QStringLiteral("velda-%1").arg(::geteuid()));
    EXPECT_EQ(os::localSocketPath(QStringLiteral("VELDA_DELEGACION")), folder + QStringLiteral("/VELDA_DELEGACION"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    for (const char* bad : {"", ".", "..", "../x", "a/b"})
        EXPECT_TRUE(os::localSocketPath(QString::fromLatin1(bad)).isEmpty()) << bad;

    // A folder that others may enter is not used.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_TRUE(os::localSocketPath(QStringLiteral("VELDA_DELEGACION")).isEmpty());
    LocalMessageServer server;
    EXPECT_FALSE(server.listen(QStringLiteral("VELDA_DELEGACION")));
}

TEST(LocalMessageServer, ReceivesEachMessageWholeUpToItsLimit)
{
    if (!haveSocat())
        GTEST_SKIP() << "socat is not installed";
    Served s;
    const QList<qsizetype> sizes = {1, 512, 513, LocalMessageServer::MaxMessage};
    for (const qsizetype size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, 'x');
        s.messages.clear();
        s.write(bytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.messages.isEmpty(); }, 10000));
        EXPECT_EQ(s.messages, QList<QByteArray>{bytes});
    }

    s.messages.clear();
    s.write(QByteArray(LocalMessageServer::MaxMessage + 1, 'x'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.refused == 1; }, 10000));
    EXPECT_TRUE(s.messages.isEmpty());
}

TEST(LocalMessageServer, DropsPeersOfAnotherUser)
{
    EXPECT_TRUE(os::isOwnUser(::geteuid()));
    EXPECT_FALSE(os::isOwnUser(::geteuid() + 1));
    EXPECT_FALSE(os::isOwnUser(std::nullopt));

    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(os::peerUserId(pair[0]), std::optional<uid_t>(::geteuid()));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_EQ(os::peerUserId(-1), std::nullopt);

    if (::geteuid() != 0 || !haveSocat() || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "a second user needs root, setpriv and socat";
    Served s;
    // Opened to everyone here so that only the peer check stands between the other user and the link.
    ASSERT_EQ(::chmod(QFile::encodeName(s.dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(s.server.path()).constData(), 0666), 0);
    s.write("from nobody", {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                            QStringLiteral("--clear-groups")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.refused == 1; }, 10000));
    EXPECT_TRUE(s.messages.isEmpty());
}

TEST(LocalMessageServer, SendsOneMessageAndClosesTheConnection)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv env("XDG_RUNTIME_DIR", dir.path());
    EXPECT_EQ(os::sendLocalMessage(QStringLiteral("VELDA_NADIE"), "x", 1000), os::LocalSendResult::NotListening);
    if (!haveSocat())
        GTEST_SKIP() << "socat is not installed";

    testsupport::SocatListener listener(os::localSocketPath(QStringLiteral("VELDA_OTRO")), QStringLiteral("STDOUT"));
    ASSERT_TRUE(listener.ready()) << listener.errors().toStdString();
    const QByteArray message("one;two;three\xe9", 14);
    EXPECT_EQ(os::sendLocalMessage(QStringLiteral("VELDA_OTRO"), message, 5000), os::LocalSendResult::Sent);
    ASSERT_TRUE(listener.finished()) << listener.errors().toStdString();
    EXPECT_EQ(listener.output(), message);
}
