#pragma once

#include "platform/remoting/TransportChannel.h"
#include "tests/support/HttpClient.h"

namespace testsupport {

// A transport channel for tests: each request is one POST to the target URL through libcurl. A
// transport failure or a status other than 200 is a core::IoError. Keeps the last response.
class HttpTestChannel final : public remoting::TransportChannel {
public:
    explicit HttpTestChannel(const QString& url, HttpOptions options = {});

    QString name() const override { return QStringLiteral("HttpTest"); }
    const HttpResponse& lastResponse() const { return m_last; }

protected:
    QByteArray transmit(const QByteArray& request) override;

private:
    HttpOptions m_options;
    HttpResponse m_last;
};

} // namespace testsupport
