/*
 * Checks that writing a whole file either completes or leaves the old one as it was, and that
 * writing identical bytes does not replace the file. A lowered size limit on the process makes
 * writes fail on demand, and inode numbers show whether a file was replaced. Both tests also list
 * the folder, so a temporary file left behind would be noticed.
 */
#include "platform/core/FileIo.h"

#include "platform/core/Exception.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Files of this process cannot grow past limit bytes while it lives: the kernel refuses the
// write as a full disk does, with an errno of its own.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Passing the limit raises SIGXFSZ, whose default action ends the process. Once it is
        // ignored, the write fails with EFBIG instead, so this comes before the limit drops.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        // Only the soft limit changes: an unprivileged process may raise it again up to the hard
        // limit, but could not raise a lowered hard limit.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
};

} // namespace

TEST(FileIoTest, AWriteCutShortKeepsTheOldFileAndSaysWhy)
{
    testsupport::TempDir dir;
    const QString name = dir.write(QStringLiteral("t.dmt"), "old");
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    // Below and above the size that Qt buffers.
    for (const qsizetype size : {qsizetype(6000), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        const QByteArray bytes(size, 'x');
        try {
            // Declared inside the try block, so unwinding lifts the limit before the catch body
            // and the checks after it run.
            const FileSizeLimit limit(4096);
            core::FileIo::writeAtomic(name, bytes);
            ADD_FAILURE() << "no error";
        } catch (const core::IoError& e) {
            EXPECT_TRUE(e.message().contains(reason)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(QStringLiteral("Unknown error"))) << e.message().toStdString();
        }
        EXPECT_EQ(dir.read(QStringLiteral("t.dmt")), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.dmt")});
    }
    core::FileIo::writeAtomic(name, QByteArray(200000, 'y'));
    EXPECT_EQ(dir.read(QStringLiteral("t.dmt")), QByteArray(200000, 'y'));
}

TEST(FileIoTest, AFileIsReplacedOnlyWhenItsBytesChange)
{
    // Gives 0 when there is no such file.
    const auto inode = [](const QString& name) {
        struct stat st {};
        return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    struct Case {
        const char* name;
        QByteArray before; // empty: no file
        QByteArray written;
        bool replaced;
    };
    // The second row changes one digit and keeps the length, so comparing sizes alone would miss
    // it.
    const Case cases[] = {
        {"the same bytes", "[General]\r\nUltSinc=31/12/26 06:50\r\n", "[General]\r\nUltSinc=31/12/26 06:50\r\n", false},
        {"other bytes of the same size", "[General]\r\nUltSinc=31/12/26 06:50\r\n", "[General]\r\nUltSinc=31/12/26 06:51\r\n", true},
        {"a longer text", "abc", "abcd", true},
        {"a shorter text", "abcd", "abc", true},
        {"no file yet", "", "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const QString name = dir.path() + QStringLiteral("/ini/t.ini");
        // An empty before leaves both the file and its ini folder uncreated, so the second write
        // has to make them.
        if (!c.before.isEmpty())
            core::FileIo::writeAtomic(name, c.before);
        const ino_t antes = inode(name);
        core::FileIo::writeAtomic(name, c.written);
        EXPECT_EQ(dir.read(QStringLiteral("ini/t.ini")), c.written);
        EXPECT_EQ(inode(name) != antes, c.replaced);
        EXPECT_EQ(QDir(dir.path() + QStringLiteral("/ini")).entryList(QDir::Files), QStringList{QStringLiteral("t.ini")});
    }
}
