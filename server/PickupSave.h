#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "service/GrabaRecogidaLlamada.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace server {

class Database;
struct ServerContext;
struct Session;

// MantenimientosService.GrabaRecogida of the stand-in: a pickup, its notices, references and
// destinations, sent whole as four table streams, stored in one transaction under the session's
// rights (every row through the write gate). The creator is the session's; the server computes
// the code of a new pickup, its origin and destination branches and provinces from the town map
// (CONS_POBLA), the carriage forward (base + tax) and the ids of new destinations. A save sent
// again by its login with the same reserved code and the same rows stores nothing twice: it
// answers the pickup stored the first time (server/ResentCalls.h); an empty reserved code keys
// nothing.
class PickupSave {
public:
    // The call's request and reply, as the contract's generator writes them.
    using Request = contract::GrabaRecogidaPeticion;
    using Reply = contract::GrabaRecogidaRespuesta;

    // Pickup codes: 2 a reserved code not the login's to take (below), 5 a date of the row outside
    // the years 1 to 9999, 10 charge branch unknown, 16 origin postcode not in the town map, 17 the
    // recipient's, 32 a pickup date that is a holiday (DIAS_FESTIVOS), 33 a pickup for today once
    // the server's cut-off has passed (Faults::pickupCutoff), 15 an active admission rule
    // (CONS_VAR_GEN_NO_ADMISION_RECOGIDAS) with "S" in V_SABADO met by a Saturday pickup or in
    // V_VALOR by a declared value. Destination codes: 1 a postcode not in the town map, 3 a rule as
    // above, 12 a concerted window under two hours. A refusal stores nothing; a row the session's
    // rights refuse, or a value its column cannot hold, fails the call with the write gate's
    // error (a text longer than its column, one the server writes as the kind of pickup included,
    // is refused, never cut). The state error the faults inject is answered after a save. A new
    // pickup saved again under its reserved code by the same login with the same rows answers the
    // pickup stored the first time; other rows under a reserved code the login stored a pickup
    // with are refused with 2 ("El usuario no tiene permisos para modificar esta recogida"), as is
    // a reserved code the login did not draw (NewCodes), one a pickup holds, or one of anything
    // but ten digits.
    static Reply run(ServerContext& context, const Request& request);

    // The checks of one pickup row's values before anything is written, the codes above (5, 10,
    // 16, 17, 32, 33, 15 with the rule's id), with the branches and provinces the town map gives its
    // postcodes; value answers a column's value (null when the row has none).
    struct RowCheck {
        int codError = 0;
        int idNoAdm = 0;
        QString codAgeOri, codProOri;
        bool destino = false; // the recipient's postcode is in the town map
        QString codAgeDes, codProDes;
    };
    using RowValue = std::function<core::Variant(const QString& column)>;
    // What the checks of the rows of one transaction read, kept for it: its rows share the town
    // map, the branches, the holidays and the admission rules, which the rows' inserts never write.
    class CheckMemo {
    public:
        CheckMemo();
        ~CheckMemo();
        CheckMemo(const CheckMemo&) = delete;
        CheckMemo& operator=(const CheckMemo&) = delete;

    private:
        friend class PickupSave;
        struct Data;
        std::unique_ptr<Data> d;
    };
    // With a memo, each distinct value is read once for all the rows checked with it.
    static RowCheck checkRow(ServerContext& context, const RowValue& value, CheckMemo* memo = nullptr);

    // The codes of new pickups: a reserved code is one the login drew from the counter
    // "RECOGIDAS" (ProxContador, server/Contadores.h), exactly ten digits, that no pickup holds;
    // without one a pickup takes the counter's next value that no pickup holds, drawn by the
    // session.
    class NewCodes {
    public:
        explicit NewCodes(ServerContext& context) : m_context(context) {}
        // Whether the session may give a new pickup that reserved code.
        static bool reservable(ServerContext& context, const QString& reserved);
        QString take();

    private:
        ServerContext& m_context;
    };

    // New pickups' first states, the general variable "EstAltaRec" (none without it), recorded by
    // the session and checked by the write gate with the insert the save grants on REC_ESTADOS.
    static void addCreationStates(ServerContext& context, const Session& session, const QStringList& codes);
};

} // namespace server
