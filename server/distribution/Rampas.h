#pragma once

#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting
class ExpRampasStructArray;
class RampasAgenciasStructArray;

namespace server {

struct ServerContext;

// The loading ramps of a branch: their saving with the changes of their ranges and routes
// (GrabaRampas: the statements of server/method-procedures.tsv, one call a row in one
// transaction, through the write gate) and the export of an operation's ranges (ExpRampas, read
// as the session).
class Rampas {
public:
    explicit Rampas(ServerContext& context) : m_context(context) {}

    // A ramp of the session's branch with its added and removed distribution-branch ranges and
    // routes (the statements and codes in server/method-procedures.tsv).
    void GrabaRampas(const QString& strAgencia, const QString& strCod, const QString& strOperativa, const QString& strDes,
                     const std::optional<RampasAgenciasStructArray>& arrRA, const std::optional<RampasAgenciasStructArray>& arrRABorr,
                     const std::optional<remoting::StringArray>& arrRRD, const std::optional<remoting::StringArray>& arrRRDBorr,
                     bool boInsert, int& intCodErrorOut);
    // The ranges of the session's branch's ramps of the operation, by ramp and range start.
    void ExpRampas(const QString& strOperativa, std::optional<ExpRampasStructArray>& arrRampas);

private:
    ServerContext& m_context;
};

} // namespace server
