#pragma once

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/LoopbackChannel.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"
#include "tests/service/ContractTestSupport.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborValue>
#include <QtCore/QList>

#include <functional>
#include <memory>

// A client message and channel wired to a dispatcher in this process, with CBOR views of what
// travelled. A test serves the services it needs, or answers with reply bytes of its own.
class LoopbackTest : public ContractTest {
protected:
    // The wire kinds of BinSerializer.
    enum Kind { Ansi = 1, Utf8, Wide, Integer, Int64, Double, DateTime, Boolean, Variant, Binary, Record, Array };

    void serve(std::shared_ptr<remoting::ServiceInvoker> invoker) { dispatcher.registerService(std::move(invoker)); }

    // The reply [1, "ok", values...] whatever the request.
    void answerWith(const QCborArray& values)
    {
        QCborArray reply{1, QStringLiteral("ok")};
        for (const QCborValue& v : values)
            reply.append(v);
        const QByteArray bytes = reply.toCborValue().toCbor();
        answer = [bytes](const QByteArray&) { return bytes; };
    }

    static QCborArray decode(const QByteArray& bytes) { return QCborValue::fromCbor(bytes).toArray(); }
    static QCborArray slice(const QCborArray& a, qsizetype from, qsizetype count = -1)
    {
        QCborArray out;
        for (qsizetype i = from; i < a.size() && (count < 0 || i < from + count); ++i)
            out.append(a.at(i));
        return out;
    }
    static QCborValue value(int kind, const QCborValue& payload) { return QCborArray{kind, payload}; }
    static QList<qint64> kinds(const QCborArray& values)
    {
        QList<qint64> out;
        for (const QCborValue& v : values)
            out.append(v.toArray().at(0).toInteger());
        return out;
    }

    // [library, service, method] of the last request, and the values it carried.
    QCborArray requestHeader() const { return slice(decode(channel->lastRequest()), 2, 3); }
    QCborArray requestValues() const { return slice(decode(channel->lastRequest()), 5); }
    QCborArray replyValues() const { return slice(decode(channel->lastReply()), 2); }

    remoting::ServerExceptionRegistry exceptions;
    remoting::ServiceDispatcher dispatcher;
    std::function<QByteArray(const QByteArray&)> answer;
    // Made with the fixture, so that members may hold proxies on them.
    std::shared_ptr<remoting::BinMessage> message =
        std::make_shared<remoting::BinMessage>(remoting::ClassRegistry::instance(), exceptions);
    std::shared_ptr<remoting::LoopbackChannel> channel = std::make_shared<remoting::LoopbackChannel>(
        [this](const QByteArray& request) { return answer ? answer(request) : dispatcher.dispatch(request); });
};
