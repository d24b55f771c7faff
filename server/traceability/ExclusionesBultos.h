#pragma once

#include <QtCore/QString>

#include <optional>

class EnviosStructArray;

namespace server {

struct ServerContext;

// Marking shipments excluded from (or included again in) the surplus and the missing parcel
// reports: the shipment's own B_EXCLUIR_SOBRA and B_EXCLUIR_FALTA, server columns that no client
// delta sets. Only the staff whose profile gives the report's window "LE" may; each listed
// shipment the session may write (a branch: its own, and those it receives) is one step of its
// own, the others left as they are; a shipment
// already in the wanted state is not written again, so a call sent again stores nothing twice. A
// list longer than a report can hold is refused whole. Noted as the count of shipments and of those
// written. The contract answers nothing.
class ExclusionesBultos {
public:
    // The most shipments one call takes: the rows a report fetches at most.
    static constexpr qsizetype MaxEnvios = 60000;

    explicit ExclusionesBultos(ServerContext& context) : m_context(context) {}

    void ExcluyeSobrasEnvios(const std::optional<EnviosStructArray>& arrSobrasEnv, bool boExcluirSobras);
    void ExcluyeFaltasEnvios(const std::optional<EnviosStructArray>& arrFaltasEnv, bool boExcluirFaltas);

private:
    void marca(const std::optional<EnviosStructArray>& envios, const QString& columna, const QString& ventana, bool excluir);

    ServerContext& m_context;
};

} // namespace server
