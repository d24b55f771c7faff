#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <chrono>
#include <utility>

namespace server {

// Who logged in: a branch user, a customer or a customer department.
enum class LoginKind { User, Customer, Department };

// A client's session, keyed by the client id of its requests.
struct Session {
    QString clientId;
    LoginKind kind = LoginKind::User;
    QString loginId;
    QString codUsuario;
    QString codAgencia;
    QString codCentroRegional;
    QString codCliente;
    QString codDepartamento;
    QString tipoUsuario;
    QString baseDatos;
    // The advanced profile shows a customer or department every type of a pickup's incidents
    // ("VerTodasRecInci").
    bool allPickupIncidents = false;
    // The user manages customer-service requests (advanced profile "GestSolicitudAC").
    bool requestsManager = false;
    // The user keeps the billing codes and costs of the daily routes' vehicles (advanced profile
    // "AdmRutas").
    bool routesAdmin = false;
    // The user resolves charges (advanced profile "ResCargos").
    bool resolvesCharges = false;
    // The right ("LE", "SL" ...) of each window of the login's profile, by menu name.
    QHash<QString, QString> menuRights;
    // The selections of rows a listing answered with a token for the client to send back
    // (InfDevolucionServicios): each token with the keys of the rows listed, the latest last.
    QList<std::pair<QString, QSet<QString>>> selections;
    std::chrono::steady_clock::time_point lastUse;

    // The session may work on a historical database: its profile gives the window "Acceso a
    // histórico" of its kind's menu (a branch user's or a customer's, also a department's) a
    // right other than "SA", as the main window's menu enables it.
    bool opensHistory() const
    {
        const QString right = menuRights.value(kind == LoginKind::User ? QStringLiteral("bbtnAccHistoricoAge") : QStringLiteral("bbtnAccHistoricoCli"));
        return !right.isEmpty() && right != u"SA";
    }
};

} // namespace server
