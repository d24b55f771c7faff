#pragma once

#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting
class IntegerArray;

namespace server {

struct ServerContext;
struct Session;

// A state and a courier given to pickups of the session's branch (GeneraEstadoRecogida): the state
// through "PA_GRABA_ESTADO_RECOGIDA", the assignment row and the pickup's courier through the
// write gate, each pickup in a transaction of its own.
class RecogidaEstados {
public:
    explicit RecogidaEstados(ServerContext& context) : m_context(context) {}

    // A pickup's new state through "PA_GRABA_ESTADO_RECOGIDA" as the session's user: its code, 0
    // for stored.
    int estadoRecogida(const Session& session, const QString& codigo, const QString& tipo);
    // The state and the courier for each pickup of the list, in its order: 0
    // both recorded, 2 the courier without the state, 1 nothing (a pickup the session cannot read or
    // of another origin branch than the session's, a courier not active in that branch, a write the
    // gate refuses). The user of record is the session's, never strUsuario. Noted as
    // "codes;state;user;courier".
    void GeneraEstadoRecogida(const std::optional<remoting::StringArray>& arrCod, const QString& strEst, const QString& strUsuario,
                              const QString& strRep, std::optional<IntegerArray>& arrErr);

private:
    ServerContext& m_context;
};

} // namespace server
