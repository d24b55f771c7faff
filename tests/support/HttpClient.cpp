#include "tests/support/HttpClient.h"

#include <curl/curl.h>

#include <memory>

namespace testsupport {

namespace {

size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

HttpResponse httpRequest(const QString& method, const QString& url, const QByteArray& body, const HttpOptions& options)
{
    HttpResponse response;
    const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.curlCode = CURLE_FAILED_INIT;
        response.error = QStringLiteral("curl_easy_init failed");
        return response;
    }
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray caBytes = options.caFile.toLocal8Bit();
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/cbor");
    headers = curl_slist_append(headers, options.waitForContinue ? "Expect: 100-continue" : "Expect:");
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    if (options.waitForContinue)
        curl_easy_setopt(c, CURLOPT_EXPECT_100_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    if (!caBytes.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caBytes.constData());
    if (method == u"POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    } else if (method != u"GET") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.toLatin1().constData());
    }
    response.curlCode = int(curl_easy_perform(c));
    curl_slist_free_all(headers);
    if (response.curlCode != CURLE_OK)
        response.error = QString::fromUtf8(error[0] ? error : curl_easy_strerror(CURLcode(response.curlCode)));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

} // namespace testsupport
