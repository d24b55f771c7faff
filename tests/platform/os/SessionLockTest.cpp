/*
 * Checks that a named lock has one holder at a time, between processes and within one, and that it
 * becomes free on release or when its holder dies. For a second process the test binary starts
 * itself with a filter that runs just the child test. The lock folder and name reach the child
 * through its environment, and its answer comes back as a line on standard output. The child then
 * keeps the lock until it is killed or its standard input closes.
 */
#include "platform/os/SessionLock.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Doubles as the mark of a child process: in an ordinary run it is not set, and the child test
// skips itself.
constexpr const char* ChildNameVariable = "VELDA_LOCK_CHILD_NAME";

// This test binary started again to run the child below: it takes the lock and holds it until
// its standard input closes or it is killed.
class LockHolder {
public:
    // Returns before the child has tried the lock, so answer() has to be called before anything
    // relies on its state. The filter keeps the child from running SessionLockTest and starting
    // children of its own.
    LockHolder(const QString& lockDir, const QString& name)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELDA_LOCK_DIR"), lockDir);
        env.insert(QString::fromLatin1(ChildNameVariable), name);
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SessionLockChild.*")});
    }
    // Waits for the end of the child as well, because a QProcess must not be destroyed while its
    // process runs. The tests declare the TempDir first, so the child is gone before the folder
    // is.
    ~LockHolder()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // The child's answer: "acquired" or "held" (empty when it said nothing in time).
    QString answer()
    {
        // One limit for all rounds of the loop together, not for each wait.
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            // The output is gathered over the rounds, since gtest prints lines of its own before
            // the answer. Only a line starting with "LOCK:" counts, and its first five characters
            // are cut off.
            m_output += m_process.readAllStandardOutput();
            for (const QByteArray& line : m_output.split('\n'))
                if (line.startsWith("LOCK:"))
                    return QString::fromLatin1(line.mid(5).trimmed());
            // An ended child can say no more, but what it wrote before may still be unread; then
            // another round is made.
            if (m_process.state() == QProcess::NotRunning && !m_process.bytesAvailable())
                break;
            // The time left may have dropped to 0 since the check above; the wait is then 1 ms.
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        }
        return {};
    }
    void kill()
    {
        // The child gets no chance to release the lock itself. After the wait it is gone, so the
        // caller can try the lock at once.
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

TEST(SessionLockChild, HoldsTheLockForTheParentTest)
{
    const QString name = qEnvironmentVariable(ChildNameVariable);
    if (name.isEmpty())
        GTEST_SKIP() << "runs only when started by SessionLockTest";
    os::SessionLock lock;
    const auto result = lock.acquire(name);
    const QByteArray line = result == os::SessionLock::Result::Acquired ? "LOCK:acquired\n" : "LOCK:held\n";
    // Written straight to the descriptor, because a line left in a stdio buffer would not reach
    // the parent while the child blocks below.
    ASSERT_EQ(::write(STDOUT_FILENO, line.constData(), size_t(line.size())), line.size());
    char byte;
    // read() blocks while the parent keeps the pipe open and returns 0 once it is closed. A child
    // that was refused skips the loop and ends.
    while (result == os::SessionLock::Result::Acquired && ::read(STDIN_FILENO, &byte, 1) > 0) {
    }
}

TEST(SessionLockTest, ASecondProcessIsRefusedUntilTheFirstDies)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv lockDir("VELDA_LOCK_DIR", dir.path());
    const QString name = QStringLiteral("/srv/reparto/USU:ANA");

    LockHolder first(dir.path(), name);
    ASSERT_EQ(first.answer(), QStringLiteral("acquired"));

    // The same object is refused here and succeeds further down, so a refused acquire must leave
    // it fit for another try.
    os::SessionLock mine;
    EXPECT_EQ(mine.acquire(name), os::SessionLock::Result::HeldElsewhere);
    EXPECT_FALSE(mine.isHeld());
    // Another name (the same login from another folder) is free.
    os::SessionLock other;
    EXPECT_EQ(other.acquire(QStringLiteral("/srv/copia/USU:ANA")), os::SessionLock::Result::Acquired);

    first.kill();
    EXPECT_EQ(mine.acquire(name), os::SessionLock::Result::Acquired);

    // The roles are now swapped: this process holds the name, and the new child must see that.
    LockHolder second(dir.path(), name);
    EXPECT_EQ(second.answer(), QStringLiteral("held"));
}

TEST(SessionLockTest, OneProcessHoldsANameOnceAndUnnamedLocksNeverCollide)
{
    testsupport::TempDir dir;
    testsupport::ScopedEnv lockDir("VELDA_LOCK_DIR", dir.path());
    // Two objects in one process count as two holders, just as two processes do.
    os::SessionLock a;
    os::SessionLock b;
    ASSERT_EQ(a.acquire(QStringLiteral("x")), os::SessionLock::Result::Acquired);
    EXPECT_EQ(b.acquire(QStringLiteral("x")), os::SessionLock::Result::HeldElsewhere);
    a.release();
    EXPECT_EQ(b.acquire(QStringLiteral("x")), os::SessionLock::Result::Acquired);

    os::SessionLock u1;
    os::SessionLock u2;
    // Without a name there is nothing to share, so both succeed while the other is still held.
    EXPECT_EQ(u1.acquire(QString()), os::SessionLock::Result::Acquired);
    EXPECT_EQ(u2.acquire(QString()), os::SessionLock::Result::Acquired);

    // Names that look like paths stay inside the lock folder.
    EXPECT_TRUE(os::SessionLock::lockFileOf(QStringLiteral("../../etc/x")).startsWith(dir.path() + QLatin1Char('/')));
    EXPECT_FALSE(os::SessionLock::lockFileOf(QStringLiteral("../../etc/x")).contains(QStringLiteral("..")));

    // Replaces the folder set at the top of the test. A lock that cannot be made gives Failed,
    // which a caller can tell from HeldElsewhere.
    testsupport::ScopedEnv missing("VELDA_LOCK_DIR", dir.file(QStringLiteral("no/such/folder")));
    os::SessionLock c;
    EXPECT_EQ(c.acquire(QStringLiteral("y")), os::SessionLock::Result::Failed);
}
