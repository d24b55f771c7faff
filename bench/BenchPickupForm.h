#pragma once

#include "bench/BenchLogin.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

namespace bench {

// The demo server with its lookups (its database in a file when asked), the demo branch user
// logged in on the data modules, the pickups folder's registrations, and the windows' entries named
// given the right "LE" in the user's profile; the profile table let go at the end.
struct DemoPickupSession {
    explicit DemoPickupSession(const QStringList& entries, bool databaseFile = false)
        : server([databaseFile] {
              testsupport::VeldaServer::Options options = serverOptions(true);
              options.arguments.append(QStringLiteral("--demo-lookups"));
              options.databaseFile = databaseFile;
              return options;
          }())
    {
        setDirectorioAplicacion(folder.path());
        modules.client.canalHTTP->setTargetUrl(server.binUrl());
        CanalPrincipal();
        demoLogIn(modules.client);
        registrations = RegistraRecogidas();
        dataset::MemTable& profiles = modules.client.tbPerfiles;
        DataModules::openLocal(profiles);
        for (const QString& entry : entries)
            profiles.insertRows({{{QStringLiteral("V_NOM_MENU"), entry}, {QStringLiteral("V_TIPO"), QStringLiteral("LE")}}}, true);
        TfFormBase::setTablaPerfiles(&profiles);
    }
    ~DemoPickupSession() { TfFormBase::setTablaPerfiles(nullptr); }
    DemoPickupSession(const DemoPickupSession&) = delete;
    DemoPickupSession& operator=(const DemoPickupSession&) = delete;

    testsupport::VeldaServer server;
    testsupport::TempDir folder;
    DataModules modules;
    core::Registrations registrations;
};

// The pickup form as its opener prepares it for the main window's "Recogidas", shown, on a demo
// session; ended before the session.
struct DemoPickupForm {
    DemoPickupForm()
    {
        form = TfFormBase::Nuevo<TfRecogidas>();
        form->setNomMenu(QStringLiteral("bbtnRecogidas"));
        form->setModoApertura(moaRecRecogida);
        form->AsignaTablas();
        form->CierraTablasRecogida(true);
        form->show();
    }
    ~DemoPickupForm() { delete form.data(); }
    DemoPickupForm(const DemoPickupForm&) = delete;
    DemoPickupForm& operator=(const DemoPickupForm&) = delete;

    DemoPickupSession session{{QStringLiteral("bbtnRecogidas")}};
    testsupport::VeldaServer& server = session.server;
    DataModules& modules = session.modules;
    QPointer<TfRecogidas> form;
};

} // namespace bench
