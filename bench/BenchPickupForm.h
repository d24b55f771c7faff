#pragma once

#include "bench/BenchLogin.h"
#include "bench/BenchServer.h"
#include "data/AppComCanales.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QPointer>

namespace bench {

// The demo server with its lookups, the demo branch user logged in on the data modules, and the
// pickup form as its opener prepares it for the main window's "Recogidas", shown; all ended
// together, the form first.
struct DemoPickupForm {
    DemoPickupForm()
    {
        setDirectorioAplicacion(folder.path());
        modules.client.canalHTTP->setTargetUrl(server.binUrl());
        CanalPrincipal();
        demoLogIn(modules.client);
        registrations = RegistraRecogidas();
        dataset::MemTable& profiles = modules.client.tbPerfiles;
        DataModules::openLocal(profiles);
        profiles.insertRows({{{QStringLiteral("V_NOM_MENU"), QStringLiteral("bbtnRecogidas")}, {QStringLiteral("V_TIPO"), QStringLiteral("LE")}}},
                            true);
        TfFormBase::setTablaPerfiles(&profiles);
        form = TfFormBase::Nuevo<TfRecogidas>();
        form->setNomMenu(QStringLiteral("bbtnRecogidas"));
        form->setModoApertura(moaRecRecogida);
        form->AsignaTablas();
        form->CierraTablasRecogida(true);
        form->show();
    }
    ~DemoPickupForm()
    {
        delete form.data();
        TfFormBase::setTablaPerfiles(nullptr);
    }
    DemoPickupForm(const DemoPickupForm&) = delete;
    DemoPickupForm& operator=(const DemoPickupForm&) = delete;

    testsupport::VeldaServer server{[] {
        testsupport::VeldaServer::Options options = serverOptions(true);
        options.arguments.append(QStringLiteral("--demo-lookups"));
        return options;
    }()};
    testsupport::TempDir folder;
    DataModules modules;
    core::Registrations registrations;
    QPointer<TfRecogidas> form;
};

} // namespace bench
