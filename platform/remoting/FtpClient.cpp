#include "platform/remoting/FtpClient.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace remoting {

namespace {

void initCurlForFtp()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t appendToBytes(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

size_t writeToFile(char* data, size_t size, size_t count, void* target)
{
    auto* file = static_cast<QFile*>(target);
    return file->write(data, qint64(size * count)) == qint64(size * count) ? size * count : 0;
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

struct FtpClient::Handle {
    CURL* curl = nullptr;
    curl_slist* commands = nullptr;
    char error[CURL_ERROR_SIZE] = {};

    ~Handle()
    {
        curl_slist_free_all(commands);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

FtpClient::FtpClient(FtpSite site) : m_site(std::move(site)) {}

FtpClient::~FtpClient() = default;

void FtpClient::connect()
{
    initCurlForFtp();
    m_handle = std::make_unique<Handle>();
    m_handle->curl = curl_easy_init();
    if (!m_handle->curl)
        throw FtpError(QStringLiteral("no se pudo iniciar libcurl"));
    CURL* curl = m_handle->curl;
    const QByteArray user = m_site.user.toUtf8();
    const QByteArray password = m_site.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_handle->error);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!m_site.plain) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_site.caFile.isEmpty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(m_site.caFile).constData());
    }
    m_folder = QStringLiteral("/");
    try {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        perform(urlOf(m_folder), "conexión");
    } catch (...) {
        m_handle.reset();
        throw;
    }
}

void FtpClient::disconnect()
{
    m_handle.reset();
}

QString FtpClient::currentDirectory() const
{
    return m_folder;
}

QString FtpClient::absolute(const QString& path) const
{
    if (hasControlCharacter(path))
        throw FtpError(QStringLiteral("ruta no válida"));
    const QString result = QDir::cleanPath(path.startsWith(QLatin1Char('/')) ? path : m_folder + path);
    // Nothing lies above the root.
    return result.startsWith(QLatin1String("/..")) ? QStringLiteral("/") : result;
}

QByteArray FtpClient::urlOf(const QString& absoluteFolder, const QString& name) const
{
    // One CWD to the absolute folder: the first segment is "%2F" followed by the folder's path.
    QByteArray url = "ftp://" + QUrl::toAce(m_site.host);
    if (url == "ftp://")
        url += QUrl::toPercentEncoding(m_site.host);
    url += ':' + QByteArray::number(m_site.port > 0 ? m_site.port : 21) + "/%2F";
    const QStringList segments = absoluteFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& segment : segments)
        url += QUrl::toPercentEncoding(segment) + '/';
    if (!name.isEmpty())
        url += QUrl::toPercentEncoding(name);
    return url;
}

void FtpClient::perform(const QByteArray& url, const char* what)
{
    if (!m_handle)
        throw FtpError(QStringLiteral("sin conexión FTP"));
    m_handle->error[0] = 0;
    curl_easy_setopt(m_handle->curl, CURLOPT_URL, url.constData());
    const CURLcode code = curl_easy_perform(m_handle->curl);
    // The options of one command are not carried into the next.
    CURL* curl = m_handle->curl;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, nullptr);
    curl_slist_free_all(m_handle->commands);
    m_handle->commands = nullptr;
    if (code != CURLE_OK) {
        const QString detail = m_handle->error[0] ? QString::fromUtf8(m_handle->error) : QString::fromUtf8(curl_easy_strerror(code));
        throw FtpError(QStringLiteral("FTP %1: %2").arg(QString::fromUtf8(what), detail));
    }
}

void FtpClient::command(const QByteArrayList& commands)
{
    if (!m_handle)
        throw FtpError(QStringLiteral("sin conexión FTP"));
    for (const QByteArray& c : commands)
        m_handle->commands = curl_slist_append(m_handle->commands, c.constData());
    curl_easy_setopt(m_handle->curl, CURLOPT_QUOTE, m_handle->commands);
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    perform(urlOf(m_folder), commands.value(0).left(4).constData());
}

void FtpClient::changeDirectory(const QString& folder)
{
    if (!m_handle)
        throw FtpError(QStringLiteral("sin conexión FTP"));
    const QString target = absolute(folder);
    curl_easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    perform(urlOf(target), "CWD");
    m_folder = target.endsWith(QLatin1Char('/')) ? target : target + QLatin1Char('/');
}

void FtpClient::changeToParent()
{
    changeDirectory(QStringLiteral(".."));
}

QStringList FtpClient::list(const QString& mask)
{
    if (!m_handle)
        throw FtpError(QStringLiteral("sin conexión FTP"));
    QByteArray bytes;
    curl_easy_setopt(m_handle->curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEFUNCTION, appendToBytes);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEDATA, &bytes);
    perform(urlOf(m_folder), "NLST");
    QStringList names;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString name = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
        if (isPlainName(name) && (mask.isEmpty() || matchesMask(name, mask)))
            names.append(name);
    }
    return names;
}

void FtpClient::retrieve(const QString& name, const QString& localPath)
{
    if (!m_handle)
        throw FtpError(QStringLiteral("sin conexión FTP"));
    if (!isPlainName(name))
        throw FtpError(QStringLiteral("nombre no válido: ") + name);
    // Hidden, so that a folder listing of the target's folder never sees it.
    QTemporaryFile part(QFileInfo(localPath).absoluteDir().filePath(QStringLiteral(".descarga-XXXXXX")));
    if (!part.open())
        throw FtpError(QStringLiteral("no se puede escribir en ") + QFileInfo(localPath).absolutePath());
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(m_handle->curl, CURLOPT_WRITEDATA, static_cast<QFile*>(&part));
    perform(urlOf(m_folder, name), "RETR");
    if (!part.flush())
        throw FtpError(QStringLiteral("no se puede escribir ") + localPath);
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(localPath).constData()) != 0)
        throw FtpError(QStringLiteral("no se puede escribir ") + localPath);
    part.setAutoRemove(false);
}

void FtpClient::remove(const QString& path)
{
    command({"DELE " + absolute(path).toUtf8()});
}

void FtpClient::rename(const QString& from, const QString& to)
{
    command({"RNFR " + absolute(from).toUtf8(), "RNTO " + absolute(to).toUtf8()});
}

void FtpClient::makeDirectory(const QString& path)
{
    command({"MKD " + absolute(path).toUtf8()});
}

bool FtpClient::isPlainName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || hasControlCharacter(name))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // A drive prefix ("C:").
    return !(name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter());
}

bool FtpClient::matchesMask(const QString& name, const QString& mask)
{
    // The workstation's masks: "*.*" matches every name, with or without a dot.
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask, QRegularExpression::UnanchoredWildcardConversion),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(name);
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == name.size();
}

} // namespace remoting
