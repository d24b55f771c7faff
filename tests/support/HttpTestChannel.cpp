#include "tests/support/HttpTestChannel.h"

#include "platform/core/Exception.h"

namespace testsupport {

HttpTestChannel::HttpTestChannel(const QString& url, HttpOptions options) : m_options(std::move(options))
{
    setTargetUrl(url);
}

QByteArray HttpTestChannel::transmit(const QByteArray& request)
{
    m_last = httpPost(targetUrl(), request, m_options);
    if (!m_last.complete())
        throw core::IoError(QStringLiteral("Transport failure: %1").arg(m_last.error));
    if (m_last.status != 200)
        throw core::IoError(QStringLiteral("HTTP status %1: %2").arg(m_last.status).arg(QString::fromUtf8(m_last.body)));
    return m_last.body;
}

} // namespace testsupport
