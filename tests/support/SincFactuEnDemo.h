/*
 * Builds a running test environment in one constructor: a demo server, data modules whose HTTP
 * channel points at it, a login of the chosen kind and a session record filled to match. The order
 * matters, since the channel needs the server's URL and the login travels over that channel.
 * Afterwards conectado holds the login's outcome and llamadas reads the server's call log. The
 * session record and the fcdmSincFactu pointer are globals, so two instances alive at once would
 * overwrite each other's state.
 */
#pragma once

#include "base/appGlobales.h"
#include "data/AppComCanales.h"
#include "data/TfcdmSincFactu.h"
#include "service/ILoginService.h"
#include "tests/support/ContractRegistration.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace testsupport {

using namespace Qt::Literals::StringLiterals;

enum class Entrada { Cliente, Departamento, Sucursal };

// The four data modules on the demo server (started with the arguments given, "--demo-lookups"
// for the address lookups' towns), logged in as the demo customer, its department or the branch
// user; semilla adds rows to the demo's.
struct SincFactuEnDemo {
    explicit SincFactuEnDemo(Entrada entrada, const QStringList& argumentos = {}, const QString& semilla = {})
    {
        testsupport::VeldaServer::Options o;
        o.demo = true;
        o.arguments = argumentos;
        o.seed = semilla;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        sincFactu = std::make_unique<TfcdmSincFactu>(d->client);
        // The global borrows the module that sincFactu owns; it is valid only while this object
        // lives.
        fcdmSincFactu = sincFactu.get();
        std::optional<QByteArray> perfil;
        QString codAge, codCli, cod, nom, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        ILoginService& login = *d->client.ServicioLogin();
        SesionActiva.CodAgencia = u"000001"_s;
        // Each case fills the session record whether or not the server took the login, so a
        // refusal shows only in conectado.
        switch (entrada) {
        case Entrada::Cliente:
            conectado = login.LoginCli(u"000001"_s, u"00001"_s, u"demo"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, perfil, codAge, cod, nom, cr,
                                       version, url, dias, duracion, demo, error);
            SesionActiva.TipoLogin = LoginKind::Customer;
            SesionActiva.TipoUsuario = u"4"_s;
            SesionActiva.CodCliente = u"00001"_s;
            break;
        case Entrada::Departamento:
            conectado = login.LoginDep(u"000001"_s, u"00001"_s, u"DEP1"_s, u"demo"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, perfil, codAge,
                                       codCli, cod, nom, cr, version, url, dias, duracion, demo, error);
            SesionActiva.TipoLogin = LoginKind::Department;
            SesionActiva.TipoUsuario = u"5"_s;
            SesionActiva.CodCliente = u"00001"_s;
            SesionActiva.CodDepartamento = u"DEP1"_s;
            break;
        case Entrada::Sucursal:
            conectado = login.Login(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false, QString(), perfil, cod,
                                    nom, codAge, cr, tipo, multi, version, url, dias, duracion, demo, error);
            SesionActiva.TipoLogin = LoginKind::Branch;
            SesionActiva.TipoUsuario = u"1"_s;
            SesionActiva.CodUsuario = u"DEMO"_s;
            break;
        }
    }
    // This body runs before the members are destroyed, so the global is already null when the
    // module it pointed at is freed.
    ~SincFactuEnDemo() { fcdmSincFactu = nullptr; }

    // The calls after the login, as "Service.Method".
    QStringList llamadas() const
    {
        QStringList out;
        // The filter goes by service, not by time: a second login made during the test is left out
        // too.
        for (const auto& e : server->callLog())
            if (e.service != u"LoginService")
                out.append(e.service + u'.' + e.method);
        return out;
    }

    // Destruction runs in reverse order: the data modules go before the server they talk to, and
    // the folder after both.
    testsupport::ContractRegistration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    std::unique_ptr<TfcdmSincFactu> sincFactu;
    bool conectado = false;
};

} // namespace testsupport
