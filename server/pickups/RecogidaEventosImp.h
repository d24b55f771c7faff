#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class RecEstadosNoImpStructArray;
class RecIncidenciasNoImpStructArray;
class RecogidasNoImpStructArray;

namespace server {

struct ServerContext;

// The imports of pickup events from a file (tracking remarks, incidents, states): the client's
// table read from its stream, each row checked as the single save of its event checks it and
// written as the session, through the write gate; a refused row is listed with its code.
// Refusals of every import: -1 a stream without rows; of incidents and states: -2 a pickup whose
// destination branch is not the session's. The importing user and branch are the session's,
// whatever the client sends. A stream with the key of its file sent again by the same login
// answers the rows the key reached with their first codes and saves only those it did not reach.
class RecogidaEventosImp {
public:
    explicit RecogidaEventosImp(ServerContext& context) : m_context(context) {}

    // The imports of pickup tracking, incidents and states from a file:
    // every row checked and written as its single save does, as the session (the user and branch
    // parameters are noted, never used); a refused row listed with its code, -1 alone for a file
    // without rows, -2 for an incident or state of a pickup whose destination is not the
    // session's branch. Tracking codes: 1 a pickup the session cannot read, 2 no remark, 3 a
    // write the gate refused. Noted as the row count (and the parameters, ";" between).
    void GrabaRecSeguimientoImp(const std::optional<QByteArray>& bRecogidas, int& intRegImp, int& intRegNoImp,
                                std::optional<RecogidasNoImpStructArray>& arrRecogidasNoImp);
    void GrabaRecIncidenciasImp(const std::optional<QByteArray>& bRecIncidencias, const QString& strCodUsuImp, const QString& strCodAgeImp,
                                const QString& strTipoUsuario, int& intRegImp, int& intRegNoImp,
                                std::optional<RecIncidenciasNoImpStructArray>& arrRecIncidenciasNoImp);
    void GrabaRecEstadosImp(const std::optional<QByteArray>& bRecEstados, const QString& strCodUsuImp, const QString& strCodAgeImp,
                            const QString& strTipoUsuario, int& intRegImp, int& intRegNoImp,
                            std::optional<RecEstadosNoImpStructArray>& arrRecEstadosNoImp);

private:
    ServerContext& m_context;
};

} // namespace server
