#pragma once

#include <QtCore/QString>

#include <optional>

class EnviosErrorStructArray;
class EnviosStructArray;

namespace server {

struct ServerContext;

// The communication of shipments pending arrival and pending issue from their reports: each listed
// shipment is one step of its own, its state written through "PA_GRABA_ESTADO_ENVIO" as the
// session's user, so that the procedure's refusals and the write gate (the rows the session may
// write, the report's "LE") hold. A list longer than a report can hold is refused whole.
class ComunicacionesEnvio {
public:
    // The most shipments one call takes: the rows a report fetches at most.
    static constexpr qsizetype MaxEnvios = 60000;

    explicit ComunicacionesEnvio(ServerContext& context) : m_context(context) {}

    // The state "EstPenLlegada" on each listed shipment in transit ("EstTransito") that the session's
    // pending-arrival report offers it; the refused ones answered with their code: -1 read at a
    // point of VAR_GEN_PUNTO_LEC_AUT_TRAZ_TSPL, -2 not in transit (a shipment already communicated
    // too, so a call sent again stores nothing twice), 4 a shipment the session does not see or its
    // report does not offer, else the state procedure's code (4 too when the session may not give
    // the state). Noted as the count of shipments and of refused ones.
    void ComunicaEstPenLleg(const std::optional<EnviosStructArray>& arrEnvios, std::optional<EnviosErrorStructArray>& arrEnviosErrorOut);
    // The state "EstPenEmision" on each listed shipment that the session's pending-issue report
    // offers (in transit, of the rows its rights give it); the contract answers nothing, and any
    // other shipment is left as it is, so a call sent again stores nothing twice. Noted as the count
    // of shipments and of those stored.
    void ComunicaPenEmision(const std::optional<EnviosStructArray>& arrEnvios);

private:
    // The value of a general variable, empty without one.
    QString variable(const QString& nombre);
    // The type of the shipment's last state, empty when the session cannot see it.
    QString ultimoEstado(const QString& cargo, const QString& ori, const QString& albaran);

    ServerContext& m_context;
};

} // namespace server
