#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace testsupport {

// One blocking HTTP exchange through libcurl, for tests against a server on loopback.
struct HttpResponse {
    int curlCode = 0;    // 0: the whole response arrived
    QString error;       // libcurl's text when curlCode is not 0
    long status = 0;     // HTTP status, 0 when none arrived
    QByteArray body;     // what arrived, also of a cut response

    bool complete() const { return curlCode == 0; }
};

struct HttpOptions {
    QString caFile;          // trusted certificate for HTTPS (the peer is verified)
    long timeoutMs = 30000;  // whole exchange
    // Sends "Expect: 100-continue" and the body only once the server lets it, so that an answer the
    // server gives to the head alone (a refused length) arrives without a body racing it.
    bool waitForContinue = false;
};

HttpResponse httpRequest(const QString& method, const QString& url, const QByteArray& body = {}, const HttpOptions& options = {});
inline HttpResponse httpGet(const QString& url, const HttpOptions& options = {})
{
    return httpRequest(QStringLiteral("GET"), url, {}, options);
}
inline HttpResponse httpPost(const QString& url, const QByteArray& body, const HttpOptions& options = {})
{
    return httpRequest(QStringLiteral("POST"), url, body, options);
}

} // namespace testsupport
