#pragma once

#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"
#include "tests/support/MiniHttpServer.h"

#include <QtCore/QString>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

namespace testsupport {

// A service (the tests' echo service) behind a loopback HTTP responder: faults are queued for the
// next requests, or every request is cut while failAlways; a status other than 200 answers "no".
// With Probes::Apart a request other than a POST is a probe: answered 405 (cut while failAlways),
// taking no queued fault and not counted among the service's requests.
class EchoServer {
public:
    using Fault = MiniHttpServer::Fault;
    enum class Probes { AsRequests, Apart };

    EchoServer(std::shared_ptr<remoting::ServiceInvoker> invoker, Probes probes)
        : m_probesApart(probes == Probes::Apart), m_http([this](const MiniHttpServer::Request& r) { return answer(r); })
    {
        m_dispatcher.registerService(std::move(invoker));
    }

    void queue(Fault fault, int times = 1)
    {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < times; ++i)
            m_faults.push_back(fault);
    }
    void setStatus(int status)
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
    }
    // Every request loses its connection before the reply.
    void failAlways(bool on)
    {
        std::lock_guard lock(m_mutex);
        m_failAlways = on;
        m_faults.clear();
    }
    // Requests of the service (probes left out).
    int requests() const { return m_serviceRequests; }
    int probes() const { return m_http.requestCount() - m_serviceRequests; }
    MiniHttpServer& http() { return m_http; }
    QString url() const { return m_http.url(); }
    // The locator host: the address without "/bin".
    QString host() const { return m_http.url(QString()); }
    void stop() { m_http.stop(); }

private:
    MiniHttpServer::Response answer(const MiniHttpServer::Request& request)
    {
        MiniHttpServer::Response response;
        if (m_probesApart && request.method != "POST") {
            // A probe: the server is there unless it answers nothing at all.
            std::lock_guard lock(m_mutex);
            response.status = 405;
            response.fault = m_failAlways ? Fault::CloseBeforeReply : Fault::None;
            return response;
        }
        ++m_serviceRequests;
        {
            std::lock_guard lock(m_mutex);
            if (!m_faults.empty()) {
                response.fault = m_faults.front();
                m_faults.pop_front();
            } else if (m_failAlways) {
                response.fault = Fault::CloseBeforeReply;
            }
            response.status = m_status;
        }
        response.body = response.status == 200 ? m_dispatcher.dispatch(request.body) : QByteArray("no");
        return response;
    }

    const bool m_probesApart;
    remoting::ServiceDispatcher m_dispatcher;
    std::mutex m_mutex;
    std::deque<Fault> m_faults;
    int m_status = 200;
    bool m_failAlways = false;
    std::atomic<int> m_serviceRequests{0};
    MiniHttpServer m_http;
};

} // namespace testsupport
