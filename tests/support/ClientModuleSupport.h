#pragma once

#include "data/ModuleHandlers.h"
#include "data/AbridorDialogosSesion.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "platform/core/Registry.h"
#include "platform/remoting/BinMessage.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "platform/remoting/ServiceInvoker.h"
#include "platform/remoting/SessionNotFoundError.h"
#include "service/ILoginService.h"
#include "tests/support/EchoCalls.h"
#include "tests/support/EchoServer.h"
#include "tests/support/MiniHttpServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace clienttest {

using namespace Qt::Literals::StringLiterals;
using Fault = testsupport::MiniHttpServer::Fault;

// The session dialogs as the session layer would register them: each answers with the next queued
// answer (false when none), after running its action (the short login logs in again, say).
class AbridorDialogosSesionFalso final : public AbridorDialogosSesion {
public:
    bool MuestraReconexion() override
    {
        ++reconexiones;
        if (onReconexion)
            onReconexion();
        return next(reconexionAnswers);
    }
    bool MuestraLoginSimple() override
    {
        ++loginsSimples;
        if (onLoginSimple)
            onLoginSimple();
        return next(loginAnswers);
    }

    int reconexiones = 0;
    int loginsSimples = 0;
    std::deque<bool> reconexionAnswers;
    std::deque<bool> loginAnswers;
    std::function<void()> onReconexion;
    std::function<void()> onLoginSimple;

private:
    static bool next(std::deque<bool>& answers)
    {
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// "Echo.Repeat" answers its text twice; "Echo.Lost" answers that the session is gone until
// restored; "Echo.NoDb" raises the server's database failure; "Echo.Other" another server error.
class EchoInvoker final : public remoting::ServiceInvoker {
public:
    QString serviceName() const override { return u"Echo"_s; }
    void invoke(remoting::BinMessage& msg) override
    {
        if (msg.methodName() == u"Lost" && sessionLost)
            throw remoting::SessionNotFoundError(u"Session not found"_s);
        if (msg.methodName() == u"NoDb")
            throw EgoServNoConecta(u"base de datos caída"_s);
        if (msg.methodName() == u"Other")
            throw EgoClaveDuplicada(u"Clave duplicada"_s);
        testsupport::answerRepeat(msg);
    }
    std::atomic<bool> sessionLost{true};
};

// The echo service on a loopback HTTP responder, probes apart.
class EchoServer : public testsupport::EchoServer {
public:
    EchoServer() : EchoServer(std::make_shared<EchoInvoker>()) {}

    const std::shared_ptr<EchoInvoker> echo;

private:
    explicit EchoServer(const std::shared_ptr<EchoInvoker>& invoker)
        : testsupport::EchoServer(invoker, Probes::Apart), echo(invoker)
    {
    }
};

using testsupport::deadUrl;
using testsupport::echo;
using testsupport::locator;

// Logs the module in as a demo user (the branch user unless named) through its login proxy; the
// server's version and error text when asked for.
inline bool loginDemo(TfClientDataModule& module, QString* version = nullptr, QString* error = nullptr, const QString& user = u"DEMO"_s)
{
    std::optional<QByteArray> perfil;
    QString cod, nom, age, cr, tipo, v, url, e;
    bool multi = false, demoMode = false;
    int days = 0, duration = 0;
    const bool ok = module.ServicioLogin()->Login(user, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(),
                                                  perfil, cod, nom, age, cr, tipo, multi, v, url, days, duration, demoMode, e);
    if (version)
        *version = v;
    if (error)
        *error = e;
    return ok;
}

// The module goes on under a new client id, so that another login opens a session of its own.
inline void renewClientId(TfClientDataModule& module)
{
    module.Message->setClientId(QUuid::createUuid());
}

// Puts back what the client-module tests change: the session record, the working folder and the
// process-wide exception classes the module's message raises.
class ModuleGuard {
public:
    ModuleGuard() { RegistraExcepciones(); }
    ~ModuleGuard() { setDirectorioAplicacion(QString()); }
    ModuleGuard(const ModuleGuard&) = delete;
    ModuleGuard& operator=(const ModuleGuard&) = delete;

private:
    testsupport::SesionActivaGuard m_sesion;
};

} // namespace clienttest
