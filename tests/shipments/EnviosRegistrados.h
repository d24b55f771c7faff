#pragma once

#include "data/TfClientDataModule.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "reports/RegistraInformes.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/DataModulesSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QWidget>

namespace shipmentstest {

using namespace Qt::Literals::StringLiterals;

// The shipments folder registered (with the incident dialogs of the reports folder), a main window
// with its "Envíos" action to check, and the "LE" right on the branch's shipment menu entry; the
// shipment form is freed with it.
struct EnviosRegistrados {
    explicit EnviosRegistrados(TfClientDataModule& cliente)
    {
        acEnvios.setObjectName(u"acEnvios"_s);
        acEnvios.setCheckable(true);
        acceso = core::registerOne(AccesoMenuPrincipal{[this](const QString& n) { return n == u"acEnvios" ? &acEnvios : nullptr; },
                                                       [](const QString&) { return u"Envíos"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraEnvios();
        informes = RegistraInformes();
        dataset::MemTable& p = cliente.tbPerfiles;
        DataModules::openLocal(p);
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
    }
    ~EnviosRegistrados()
    {
        delete formulario();
        informes = {};
        registros = {};
    }
    EnviosRegistrados(const EnviosRegistrados&) = delete;
    EnviosRegistrados& operator=(const EnviosRegistrados&) = delete;

    static TfEnvios* formulario() { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); }
    // The form shown on a shipment of branch 000001, at its shipment tab.
    static TfEnvios& abre(const QString& albaran)
    {
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios* f = formulario();
        Q_ASSERT(f);
        return *f;
    }

    QWidget principal;
    QAction acEnvios;
    core::Registration acceso;
    core::Registrations registros;
    core::Registrations informes;
};

} // namespace shipmentstest
