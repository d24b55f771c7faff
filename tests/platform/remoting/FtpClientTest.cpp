#include "platform/remoting/FtpClient.h"

#include "tests/support/FtpServer.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using remoting::FtpClient;
using remoting::FtpError;
using remoting::FtpSite;
using testsupport::FtpServer;

namespace {

FtpSite ftpSiteOf(const FtpServer& server, bool tls)
{
    FtpSite site;
    site.host = QStringLiteral("127.0.0.1");
    site.port = server.port();
    site.user = QStringLiteral("velda");
    site.password = QStringLiteral("s3creta");
    site.plain = !tls;
    site.caFile = server.caFile();
    return site;
}

void writeFtpTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFtpTestFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FtpClientSites : public ::testing::TestWithParam<bool> {};

} // namespace

// The commands of a pickup pass, over explicit TLS and over a plain site chosen as such.
TEST_P(FtpClientSites, WalksAFolderFetchesMovesAndDeletes)
{
    const bool tls = GetParam();
    FtpServer::Options options;
    options.tls = tls;
    FtpServer server(options);
    writeFtpTestFile(server.file(QStringLiteral("in/a.csv")), "uno\n");
    writeFtpTestFile(server.file(QStringLiteral("in/B.CSV")), "dos\n");
    writeFtpTestFile(server.file(QStringLiteral("in/c.txt")), "tres\n");
    QDir().mkpath(server.file(QStringLiteral("in/sub")));
    testsupport::TempDir local;
    writeFtpTestFile(local.file(QStringLiteral("a.csv")), "una versión anterior más larga\n");

    FtpClient ftp(ftpSiteOf(server, tls));
    ftp.connect();
    EXPECT_EQ(ftp.currentDirectory(), QStringLiteral("/"));
    ftp.changeDirectory(QStringLiteral("in"));
    EXPECT_EQ(ftp.currentDirectory(), QStringLiteral("/in/"));
    QStringList names = ftp.list(QStringLiteral("*.csv"));
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("B.CSV"), QStringLiteral("a.csv")}));
    EXPECT_EQ(ftp.list().size(), 4);

    ftp.retrieve(QStringLiteral("a.csv"), local.file(QStringLiteral("a.csv")));
    EXPECT_EQ(readFtpTestFile(local.file(QStringLiteral("a.csv"))), QByteArray("uno\n"));
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.csv")});

    ftp.makeDirectory(QStringLiteral("Backup"));
    ftp.changeDirectory(QStringLiteral("Backup"));
    ftp.makeDirectory(QStringLiteral("05-03-2026"));
    ftp.changeToParent();
    EXPECT_EQ(ftp.currentDirectory(), QStringLiteral("/in/"));
    writeFtpTestFile(server.file(QStringLiteral("in/Backup/05-03-2026/a.csv")), "vieja\n");
    ftp.remove(QStringLiteral("/in/Backup/05-03-2026/a.csv"));
    ftp.rename(QStringLiteral("a.csv"), QStringLiteral("/in/Backup/05-03-2026/a.csv"));
    EXPECT_FALSE(QFile::exists(server.file(QStringLiteral("in/a.csv"))));
    EXPECT_EQ(readFtpTestFile(server.file(QStringLiteral("in/Backup/05-03-2026/a.csv"))), QByteArray("uno\n"));
    ftp.changeToParent();
    EXPECT_EQ(ftp.currentDirectory(), QStringLiteral("/"));
    ftp.changeToParent();
    EXPECT_EQ(ftp.currentDirectory(), QStringLiteral("/"));
    ftp.disconnect();
}

INSTANTIATE_TEST_SUITE_P(TlsAndPlain, FtpClientSites, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ExplicitTls" : "PlainChosen"; });

// What must fail: each case on a fresh server; nothing reaches the local folder.
TEST(FtpClient, RefusesWhatItCannotTrustOrReach)
{
    struct Case {
        const char* name;
        bool serverTls;
        bool clientTls;
        bool trustCertificate;
        const char* password;
        const char* folder;
        const char* fetch;
    };
    const Case cases[] = {
        {"wrong password", true, true, true, "mala", nullptr, nullptr},
        {"certificate not trusted", true, true, false, "s3creta", nullptr, nullptr},
        {"TLS asked of a plain server", false, true, true, "s3creta", nullptr, nullptr},
        {"plain login where TLS is required", true, false, true, "s3creta", nullptr, nullptr},
        {"a folder that does not exist", true, true, true, "s3creta", "/no/existe/", nullptr},
        {"a file that does not exist", true, true, true, "s3creta", "/in/", "falta.csv"},
        {"a name with a separator", true, true, true, "s3creta", "/", "in/a.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtpServer::Options options;
        options.tls = c.serverTls;
        FtpServer server(options);
        writeFtpTestFile(server.file(QStringLiteral("in/a.csv")), "uno\n");
        testsupport::TempDir local;
        writeFtpTestFile(local.file(QStringLiteral("falta.csv")), "local\n");
        FtpSite site = ftpSiteOf(server, c.clientTls);
        site.password = QString::fromUtf8(c.password);
        if (!c.trustCertificate)
            site.caFile.clear();
        FtpClient ftp(site);
        EXPECT_THROW(
            {
                ftp.connect();
                if (c.folder)
                    ftp.changeDirectory(QString::fromUtf8(c.folder));
                if (c.fetch)
                    ftp.retrieve(QString::fromUtf8(c.fetch), local.file(QString::fromUtf8(c.fetch).section(QLatin1Char('/'), -1)));
            },
            FtpError);
        EXPECT_EQ(readFtpTestFile(local.file(QStringLiteral("falta.csv"))), QByteArray("local\n"));
        EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("falta.csv")});
    }
}

// A server's listing is not trusted: only base names of the listed folder come back.
TEST(FtpClient, ListsPlainBaseNamesOnly)
{
    FtpServer::Options options;
    options.extraNames = {QStringLiteral("../x.csv"), QStringLiteral("in/x.csv"), QStringLiteral("..\\x.csv"),
                          QStringLiteral("C:x.csv"), QStringLiteral(".."), QStringLiteral("/etc/passwd.csv")};
    FtpServer server(options);
    writeFtpTestFile(server.file(QStringLiteral("a.csv")), "uno\n");
    FtpClient ftp(ftpSiteOf(server, true));
    ftp.connect();
    EXPECT_EQ(ftp.list(QStringLiteral("*.csv")), QStringList{QStringLiteral("a.csv")});
}

TEST(FtpClient, TellsPlainNamesAndMasks)
{
    const struct {
        const char* name;
        bool plain;
    } names[] = {
        {"a.csv", true}, {"pedido 1.CSV", true}, {".oculto", true}, {"..x", true},
        {"", false}, {".", false}, {"..", false}, {"../a.csv", false}, {"in/a.csv", false},
        {"in\\a.csv", false}, {"C:a.csv", false}, {"c:\\a.csv", false}, {"a\r.csv", false}, {"a\n", false},
        {"a\x7f", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(FtpClient::isPlainName(QString::fromUtf8(n.name)), n.plain) << n.name;

    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } masks[] = {
        {"a.csv", "*.*", true},   {"sinextension", "*.*", true}, {"a.csv", "*.csv", true},
        {"A.CSV", "*.csv", true}, {"a.csv.bak", "*.csv", false}, {"a.txt", "*.csv", false},
        {"xa.csv", "a*.csv", false}, {"a1.csv", "a?.csv", true},
    };
    for (const auto& m : masks)
        EXPECT_EQ(FtpClient::matchesMask(QString::fromUtf8(m.name), QString::fromUtf8(m.mask)), m.matches) << m.name << " " << m.mask;
}
