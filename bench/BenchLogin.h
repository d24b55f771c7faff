#pragma once

#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "service/ILoginService.h"

#include <QtCore/QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace bench {

// Logs in as the demo branch user and sets the session record as the login window sets it, its
// password included (the workers' silent logins send it).
inline void demoLogIn(TfClientDataModule& client)
{
    using namespace Qt::Literals::StringLiterals;
    std::optional<QByteArray> perfil;
    QString cod, nom, codAge, cr, tipo, version, url, error;
    bool multi = false, demo = false;
    int days = 0, duration = 0;
    if (!client.ServicioLogin()->Login(u"DEMO"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-BENCH"_s, u"127.0.0.1"_s, false, QString(),
                                       perfil, cod, nom, codAge, cr, tipo, multi, version, url, days, duration, demo, error))
        throw std::runtime_error("the demo login was refused: " + error.toStdString());
    SesionActiva.CodCentroRegional = cr;
    SesionActiva.CodCentroRegionalLogin = cr;
    SesionActiva.TipoUsuario = tipo;
    SesionActiva.TipoUsuarioLogin = tipo;
    SesionActiva.NomUsuario = nom;
    SesionActiva.CodUsuario = cod;
    SesionActiva.ClaveUsuario = u"demo"_s;
    SesionActiva.MultiDelegacion = multi;
    SesionActiva.CodAgencia = codAge;
    SesionActiva.CodAgenciaLogin = codAge;
    SesionActiva.TipoLogin = LoginKind::Branch;
}

} // namespace bench
