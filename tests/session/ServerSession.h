/*
 * Starts a demo server, points the client data module's HTTP channel at it and logs in, so that a
 * test has a live session as soon as the object is built. Calls then go through the remote command
 * and its service over that same channel, and the server's log shows what arrived. The derived
 * struct adds the two data modules and publishes them through global pointers for its own
 * lifetime. Construction follows member declaration order, so reordering members can break it.
 */
#pragma once

#include "data/AppComCanales.h"
#include "data/ModuleHandlers.h"
#include "data/RemoteCommand.h"
#include "data/RemoteService.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/HttpChannel.h"
#include "service/ILoginService.h"
#include "session/DialogosSesion.h"
#include "tests/session/SessionTestSupport.h"
#include "tests/support/VeldaServer.h"

#include <gtest/gtest.h>

namespace sessiontest {

using namespace Qt::Literals::StringLiterals;

// The client data module logged in on the stand-in server as the demo's branch user (or another
// user of the seed), after the post-login set-up (renewal allowed), with the session dialogs registered and the end of the
// process recorded instead of done.
struct ServerSession {
    explicit ServerSession(const QString& seed = {}, const QString& catalogue = {}, const QString& usuario = u"DEMO"_s,
                           const QString& clave = u"demo"_s, const QString& rights = {})
        : server([&seed, &catalogue, &rights] {
              // Options are filled in a lambda because the server is a member and must be built
              // before the constructor body runs.
              testsupport::VeldaServer::Options options;
              options.demo = true;
              options.seed = seed;
              options.catalogue = catalogue;
              options.rights = rights;
              return options;
          }())
    {
        // Registered before the login, so an end of process requested from here on lands in
        // exitCodes.
        handlers += core::registerOne(ProcessEnd{[this](int code) { exitCodes.append(code); }});
        module.setEsperaReintento(std::chrono::milliseconds(1));
        remoting::HttpChannel& canal = *module.canalHTTP;
        // The address comes from the running server. It is the only locator, hence index 0.
        remoting::ServerLocator locator;
        locator.host = server.binUrl();
        locator.disableOnFailure = true;
        canal.setServerLocators({locator});
        canal.setCurrentLocatorIndex(0);
        canal.setDispatchOptions(remoting::HttpChannel::DispatchOption::FaultTolerant);
        module.CreaServicioLogin(false, CanalPrincipal());
        SesionActiva.TipoLogin = 0;
        SesionActiva.CodUsuario = usuario;
        SesionActiva.CodAgencia = SesionActiva.CodAgenciaLogin = u"000001"_s;
        SesionActiva.TipoUsuario = SesionActiva.TipoUsuarioLogin = u"1"_s;
        QString version;
        // EXPECT, not ASSERT, since a constructor cannot return a value: a refused login marks the
        // test failed, yet the steps below still run.
        EXPECT_TRUE(module.ServicioLogin()->LoginSimple(usuario, clave, u"CLIENT"_s, u"ACTUAL"_s, u"ACTUAL"_s, false, QString(),
                                                        QString(), version));
        handlers += RegistraDialogosSesion();
        module.setSesionIniciada(true);
        module.setRenovacionPermitida(true);
    }

    // A call of the user interface: PA_ES_AGE_PROPIA on the main channel.
    bool agePropia()
    {
        remoting::DataParameterArray in;
        remoting::DataParameter& p = in.AddNew();
        p.Name = u"vCodAge"_s;
        p.Value = u"000001"_s;
        const remoting::DataParameterArray out = rcRemoteCommand.ExecuteCommandEx(u"PA_ES_AGE_PROPIA"_s, in);
        // The count is checked first, so an empty answer gives false without reading item 0.
        return out.Count() == 1 && out.ItemAt(0)->Value.toBool();
    }
    QStringList methods() const
    {
        QStringList out;
        for (const auto& e : server.callLog())
            out.append(e.method);
        return out;
    }

    SessionValues values;
    Registration registration;
    testsupport::VeldaServer server;
    TfClientDataModule module;
    QList<int> exitCodes;
    // Its initializer reads module, so it must stay declared after it.
    RemoteService rsMantenimientos{u"MantenimientosService"_s, module.Message, module.canalHTTP};
    RemoteCommand rcRemoteCommand{rsMantenimientos};
    // Declared last and so destroyed first, while the exitCodes its handler writes to still
    // exists.
    core::Registrations handlers;
};

// The session with both data modules made on the client data module, as the post-login set-up
// makes them.
struct ServerModules : ServerSession {
    explicit ServerModules(const QString& seed = {}, const QString& catalogue = {}, const QString& rights = {})
        : ServerSession(seed, catalogue, u"DEMO"_s, u"demo"_s, rights)
    {
        fcdmMantenimientos = &mantenimientos;
        fcdmConsultas = &consultas;
    }
    ~ServerModules()
    {
        // This body runs before the members are destroyed, so the globals never point at a dead
        // module.
        fcdmMantenimientos = nullptr;
        fcdmConsultas = nullptr;
    }

    TfcdmMantenimientos mantenimientos{module};
    // Takes mantenimientos by name, so it must stay declared second.
    TfcdmConsultas consultas{module, mantenimientos};
};

} // namespace sessiontest
