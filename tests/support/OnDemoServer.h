#pragma once

#include "data/AppComCanales.h"
#include "base/appGlobales.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace testsupport {

using namespace Qt::Literals::StringLiterals;

// Both data modules on the demo server over the real HTTP channel, logged in as the demo's
// branch user DEMO of branch 000001 (centre of the demo), with the session record set as the
// login window sets it; moreSeed adds rows to the demo's; lookups adds the demo's lookups
// (second branch, customers of both, service types, route exits, countries...); arguments go to
// the server's command line; databaseFile keeps the database in a file a test reads or writes.
struct OnDemoServer {
    explicit OnDemoServer(const QString& moreSeed = QString(), bool lookups = false, const QStringList& arguments = {},
                          bool databaseFile = false)
    {
        VeldaServer::Options o;
        o.demo = true;
        o.databaseFile = databaseFile;
        o.seed = moreSeed;
        o.arguments = arguments;
        if (lookups)
            o.arguments.append(u"--demo-lookups"_s);
        server = std::make_unique<VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        loggedIn = clienttest::loginDemo(d->client);
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodUsuario = u"DEMO"_s;
        SesionActiva.CodAgencia = u"000001"_s;
    }
    // The multi-table fetches the server was asked for.
    QStringList fetches() const
    {
        QStringList out;
        for (const auto& e : server->callLog())
            if (e.method.startsWith(u"GetDataTablas"))
                out.append(e.method + u' ' + e.detail);
        return out;
    }

    ContractRegistration registration;
    TempDir dir;
    std::unique_ptr<VeldaServer> server;
    std::unique_ptr<DataModules> d;
    bool loggedIn = false;
};

} // namespace testsupport
