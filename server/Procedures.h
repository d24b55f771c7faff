#pragma once

#include "platform/core/Variant.h"
#include "platform/remoting/DataParameterArray.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

namespace server {

class Database;
struct Session;

// The stored procedures that ExecuteCommandEx runs, by name (case-insensitive): each reads its
// named inputs and answers its named outputs, with the least logic the client's step needs.
class Procedures {
public:
    struct Call {
        Database& db;
        const Session& session;
        const remoting::DataParameterArray& inputs;

        // The input of that name (case-insensitive); unassigned when the caller did not send it.
        core::Variant input(const QString& name) const;
    };
    using Procedure = std::function<remoting::DataParameterArray(const Call& call)>;

    // PA_ES_AGE_PROPIA (vCodAge -> bAgePropia: the branch is in AGENCIAS with B_PROPIA set) and
    // PA_SIS_PROGR_PROC_GET (vIdSesion, iIdProceso -> iIdMensaje -1, iProgreso 0: no process of
    // the server reports progress), PA_SIS_IDENTIFICADOR_GET (vIdOld -> vId: the old one when
    // given, else a new one of 4 characters; iContEnvAlb 0).
    static Procedures standard();

    void add(const QString& name, Procedure procedure);
    // ServerError "Unknown procedure" for a name nobody added.
    remoting::DataParameterArray run(const QString& name, const Call& call) const;

    static void addOutput(remoting::DataParameterArray& outputs, const QString& name, const core::Variant& value);

private:
    QHash<QString, Procedure> m_procedures; // upper-case name
};

} // namespace server
