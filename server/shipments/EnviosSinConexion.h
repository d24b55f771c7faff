#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace server {

struct ServerContext;

// The shipments saved offline, sent as one table stream (GrabaEnviosSC) and stored with the
// shipment save's checks, its progress kept for the login.
class EnviosSinConexion {
public:
    explicit EnviosSinConexion(ServerContext& context) : m_context(context) {}

    // Stores the shipments of a table stream (a client's offline shipments) into ENVIOS, each as
    // an insert under the session's rights: a shipment the rights refuse, or whose key is stored
    // already, is left out, so a stream sent again stores nothing twice. While it runs, process 3
    // of the caller's session reports message 0 and the percentage of rows done
    // (PA_SIS_PROGR_PROC_GET). Noted as "strId;rows;stored".
    void GrabaEnviosSC(const std::optional<QByteArray>& bEnvios, const QString& strId);

private:
    ServerContext& m_context;
};

} // namespace server
