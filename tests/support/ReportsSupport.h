#pragma once

#include "data/AppComCanales.h"
#include "data/TfcdmReports.h"
#include "service/RegistraClasesServicio.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <memory>

namespace reportstest {

// The data modules with the report module made on them, as the post-login set-up makes them;
// fcdmReports is put back afterwards.
struct ReportModules : DataModules {
    ReportModules() { fcdmReports = &reports; }
    ~ReportModules() { fcdmReports = nullptr; }

    // Every report table opened empty on its declared fields, without the server.
    void openAllLocal()
    {
        for (dataset::MemTable* table : reports.tables())
            DataModules::openLocal(*table);
    }

    TfcdmReports reports{client};
};

// The report modules on the demo server (plus the seed and the tables given, and with lookups the
// demo's lookup tables), logged in as its branch user DEMO of branch 000001.
struct ReportsOnDemoServer {
    explicit ReportsOnDemoServer(const QString& seed = {}, const QString& catalogue = {}, bool lookups = false)
    {
        RegistraClasesServicio();
        testsupport::VeldaServer::Options o;
        o.demo = true;
        o.seed = seed;
        o.catalogue = catalogue;
        if (lookups)
            o.arguments.append(QStringLiteral("--demo-lookups"));
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        m = std::make_unique<ReportModules>();
        m->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        loggedIn = clienttest::loginDemo(m->client);
        SesionActiva.TipoLogin = 0;
        SesionActiva.CodUsuario = QStringLiteral("DEMO");
        SesionActiva.CodAgencia = QStringLiteral("000001");
    }
    ~ReportsOnDemoServer()
    {
        m.reset();
        DesregistraClasesServicio();
    }
    int calls(const QString& serviceMethod) const
    {
        int n = 0;
        for (const auto& e : server->callLog())
            n += e.service + QLatin1Char('.') + e.method == serviceMethod;
        return n;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<ReportModules> m;
    bool loggedIn = false;
};

} // namespace reportstest
