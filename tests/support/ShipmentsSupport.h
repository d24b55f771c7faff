#pragma once

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "platform/core/Registry.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "service/ILoginService.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ShipmentSeed.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace shipmentstest {

using namespace Qt::Literals::StringLiterals;

// Who the session is: the seed's branch user USU1, customer CLI1 or its department DEP1, or its
// administrator ADM, all of branch 000001 (centre CR0001).
enum class Login { Staff, Customer, Department, Admin };

inline const char* loginName(Login login)
{
    switch (login) {
    case Login::Customer:
        return "customer";
    case Login::Department:
        return "department";
    case Login::Admin:
        return "administrator";
    case Login::Staff:
        break;
    }
    return "staff";
}

// Logs the client data module in as that kind of login of the seed and sets the session record
// as the login window sets it; whether the server took the login.
inline bool entra(TfClientDataModule& client, Login login)
{
    std::optional<QByteArray> perfil;
    QString codAge, codCli, cod, nom, cr, tipo, version, url, error;
    bool multi = false, demo = false;
    int days = 0, duration = 0;
    ILoginService& service = *client.ServicioLogin();
    bool ok = false;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodCentroRegional = u"CR0001"_s;
    SesionActiva.CodUsuario.clear();
    SesionActiva.CodCliente.clear();
    SesionActiva.CodDepartamento.clear();
    switch (login) {
    case Login::Staff:
        ok = service.Login(u"USU1"_s, u"secreto"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(), perfil, cod,
                           nom, codAge, cr, tipo, multi, version, url, days, duration, demo, error);
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodUsuario = u"USU1"_s;
        break;
    case Login::Customer:
        ok = service.LoginCli(u"000001"_s, u"CLI1"_s, u"c"_s, false, QString(), QString(), perfil, codAge, cod, nom, cr, version, url,
                              days, duration, demo, error);
        SesionActiva.TipoLogin = LoginKind::Customer;
        SesionActiva.TipoUsuario = u"4"_s;
        SesionActiva.CodCliente = u"CLI1"_s;
        break;
    case Login::Department:
        ok = service.LoginDep(u"000001"_s, u"CLI1"_s, u"DEP1"_s, u"d"_s, false, QString(), QString(), perfil, codAge, codCli, cod,
                              nom, cr, version, url, days, duration, demo, error);
        SesionActiva.TipoLogin = LoginKind::Department;
        SesionActiva.TipoUsuario = u"5"_s;
        SesionActiva.CodCliente = u"CLI1"_s;
        SesionActiva.CodDepartamento = u"DEP1"_s;
        break;
    case Login::Admin:
        ok = service.Login(u"ADM"_s, u"x"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(), perfil, cod, nom,
                           codAge, cr, tipo, multi, version, url, days, duration, demo, error);
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"3"_s;
        SesionActiva.CodUsuario = u"ADM"_s;
        break;
    }
    return ok;
}

// Both data modules on a shipment-seeded server over the real HTTP channel, logged in as one kind
// of login with the session record set as the login window sets it; sounds go to a recorder.
// procedures declares more (or other) stored procedures for the run.
struct OnShipmentServer {
    explicit OnShipmentServer(Login login = Login::Staff, const QString& moreSeed = QString(), const QStringList& arguments = {},
                              const QString& procedures = QString())
    {
        testsupport::VeldaServer::Options o = servertest::shipmentSeeded();
        o.seed += moreSeed;
        o.arguments += arguments;
        o.procedures = procedures;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        logIn(login);
        sounds = core::registerOne(os::SoundSink{[this](const QByteArray& wav) { played.append(wav); }});
    }

    // Each login under a client id of its own.
    void logIn(Login login)
    {
        clienttest::renewClientId(d->client);
        loggedIn = entra(d->client, login);
    }

    // What the procedures received, in order: the call log's detail of each ExecuteCommandEx.
    QStringList procedureCalls() const
    {
        QStringList out;
        for (const auto& e : server->callLog())
            if (e.method == u"ExecuteCommandEx")
                out.append(e.detail);
        return out;
    }
    QStringList methods() const
    {
        QStringList out;
        for (const auto& e : server->callLog())
            out.append(e.service + u'.' + e.method);
        return out;
    }

    testsupport::ContractRegistration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    bool loggedIn = false;
    QList<QByteArray> played;
    core::Registration sounds;
};

} // namespace shipmentstest

namespace shipmentstest {

using testsupport::OnDemoServer;

// The worker channels copy the main channel's locators: the main channel gets the test server's
// as its only one.
inline void LocalizadorServidor(const testsupport::VeldaServer& server)
{
    remoting::HttpChannel& canal = *fClientDataModule->canalHTTP;
    remoting::ServerLocator locator;
    locator.host = server.binUrl();
    canal.setServerLocators({locator});
    canal.setCurrentLocatorIndex(0);
}

} // namespace shipmentstest
