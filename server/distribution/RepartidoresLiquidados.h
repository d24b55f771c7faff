#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting
class RepReembolsosStructArray;

namespace server {

struct ServerContext;

// The couriers' settlement of a day at the monitor: what each has to pay in (CalculaRepIngresos)
// and the settled marks (MarcaRepartidorLiquidado), written by the statements of
// server/method-procedures.tsv through the write gate.
class RepartidoresLiquidados {
public:
    explicit RepartidoresLiquidados(ServerContext& context) : m_context(context) {}

    // The cash on delivery each chosen courier of the session's branch has to pay in for the day:
    // the couriers with an amount, in the order asked; none for another
    // branch.
    void CalculaRepIngresos(const QString& strCodAge, core::DateTime dFecha, const std::optional<remoting::StringArray>& arrRep,
                            std::optional<RepReembolsosStructArray>& arrRepImportes);
    // Marks or unmarks the couriers settled for the day (server/method-procedures.tsv gives its codes).
    // Marking with a bank also deposits in it, through PA_INGRESA_ENV_AUX, the couriers' cash on
    // delivery of the day not yet deposited, in the same transaction (1 when it is refused).
    void MarcaRepartidorLiquidado(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha, bool boLiquida,
                                  const QString& strCodUsuIng, int intIdBancoIng, int& intCodErrorOut);

private:
    // The deposit of the chosen couriers' cash of the day: 0, or 1 when the procedure refused it.
    int ingresaReembolsos(const QStringList& elegidos, core::DateTime dtFecha, int intIdBancoIng);
    ServerContext& m_context;
};

} // namespace server
