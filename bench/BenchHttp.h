#pragma once

#include "platform/dataset/TableStream.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/TransportChannel.h"
#include "tests/support/HttpClient.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <curl/curl.h>

#include <optional>
#include <stdexcept>

// The benchmarks' peers of the HTTP channel: a channel that keeps the bytes of the calls made
// through it, and a reused libcurl easy handle posting fixed request bytes as the channel does.
namespace bench {

// Keeps the request and reply bytes of each call, posted to url by the test fixture's HTTP client.
class CapturingChannel final : public remoting::TransportChannel {
public:
    explicit CapturingChannel(const QString& url) : m_url(url) {}
    QString name() const override { return QStringLiteral("captura"); }

    // The last call's, and every call's in order.
    QByteArray request;
    QByteArray reply;
    QList<QByteArray> requests;
    QList<QByteArray> replies;

protected:
    QByteArray transmit(const QByteArray& bytes) override
    {
        request = bytes;
        requests.append(bytes);
        const testsupport::HttpResponse response = testsupport::httpPost(m_url, bytes);
        if (!response.complete() || response.status != 200)
            throw std::runtime_error("the server did not answer the captured request");
        reply = response.body;
        replies.append(reply);
        return reply;
    }

private:
    QString m_url;
};

// One easy handle for every post of body to url (its connection reused), with the headers the
// channel sends, so that the server receives the same request. body must outlive the handle.
class CurlPost {
public:
    CurlPost(const QString& url, const QByteArray& body) : m_url(url.toUtf8()), m_curl(curl_easy_init())
    {
        m_headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
        m_headers = curl_slist_append(m_headers, "Expect:");
        m_headers = curl_slist_append(m_headers, "User-Agent: RemObjects SDK");
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_TCP_NODELAY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CurlPost::collect);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_reply);
    }
    ~CurlPost()
    {
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_curl);
    }
    CurlPost(const CurlPost&) = delete;
    CurlPost& operator=(const CurlPost&) = delete;

    // Posts another body from now on, on the same connection; body must outlive the handle.
    void setBody(const QByteArray& body)
    {
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    }

    // Posts the body; false when the transfer failed.
    bool perform()
    {
        m_reply.clear();
        return curl_easy_perform(m_curl) == CURLE_OK;
    }
    const QByteArray& reply() const { return m_reply; }

private:
    static size_t collect(char* data, size_t size, size_t count, void* user)
    {
        static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
        return size * count;
    }

    QByteArray m_url;
    CURL* m_curl;
    curl_slist* m_headers = nullptr;
    QByteArray m_reply;
};

// The table stream of a reply's "Result", read as the client reads it; message is reused between
// replies and its body released.
inline dataset::TableStream resultStream(remoting::BinMessage& message, const QByteArray& reply)
{
    message.readReply(reply);
    std::optional<QByteArray> stream;
    message.readBinary(QLatin1StringView("Result"), stream);
    message.finishReading();
    message.releaseBody();
    return dataset::TableStream(stream.value_or(QByteArray()));
}

} // namespace bench
