#pragma once

#include "data/TfcdmReports.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/form/AperturaRecogidas.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/OnDemoServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QWidget>

// The pickup form of the demo's branch user DEMO on the demo server with its lookups, opened
// through the opener as the main window's "Recogidas" opens it.
struct RecogidasEnDemo {
    RecogidasEnDemo()
    {
        // The reports module, which the prints read their templates from.
        fcdmReports = &informes;
        acRecogidas.setObjectName(QStringLiteral("acRecogidas"));
        acRecogidas.setCheckable(true);
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acRecogidas" ? &acRecogidas : nullptr; },
                                                       [](const QString&) { return QStringLiteral("Recogidas"); },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraRecogidas();
        dataset::MemTable& perfiles = s.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{QStringLiteral("V_NOM_MENU"), QStringLiteral("bbtnRecogidas")}, {QStringLiteral("V_TIPO"), QStringLiteral("LE")}}},
                            true);
        TfFormBase::setTablaPerfiles(&perfiles);
    }
    ~RecogidasEnDemo()
    {
        fcdmReports = nullptr;
        delete formulario();
        delete formulario(moaRecTralvo);
        TfFormBase::setTablaPerfiles(nullptr);
        registros = {};
    }
    // The instance of the opening mode (the Tralvo one in moaRecTralvo).
    static TfRecogidas* formulario(TModoAperturaRecogidas modo = moaRecRecogida) { return AperturaRecogidas::Instancia(modo); }
    // Freshly opened on the pickup, browsing it or with its editors switched on.
    TfRecogidas* abre(const QString& codigo, bool edicion, TModoAperturaRecogidas modo = moaRecRecogida)
    {
        delete formulario(modo);
        AbreRecogidas(codigo, modo, QStringLiteral("tsRecogida"), 0);
        TfRecogidas* form = formulario(modo);
        if (form && edicion)
            form->HabilitaEdicion(true);
        return form;
    }

    testsupport::OnDemoServer s{QString(), true};
    // The pickup sheet prints through the report module, as after the login.
    TfcdmReports informes{s.d->client};
    QWidget principal;
    QAction acRecogidas;
    core::Registration acceso;
    core::Registrations registros;
};
