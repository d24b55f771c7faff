#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>

#include <optional>

namespace remoting {
class StringArray;
}

namespace server {

struct ServerContext;

// MantenimientosService.FiltroFactRep: the invoicing days of the session's branch in the range (as
// the session reads FACT_REP), of the chosen couriers and providers (all, or the codes of the
// arrays), by their mark at the monitor (intLiquidados 0 all, 1 settled, 2 not settled), in order
// of day and courier, as the table stream "FACT_REP" with the client's columns; B_LIQUIDADO is the
// monitor's mark (REP_LIQUIDADOS) as it is now. Staff only. Noted as "first day;last day;settled".
class FiltroFactRep {
public:
    explicit FiltroFactRep(ServerContext& context) : m_context(context) {}

    void run(core::DateTime dtFecIni, core::DateTime dtFecFin, bool boTodosRep, const std::optional<remoting::StringArray>& arrRepartidores,
             bool boTodosProve, const std::optional<remoting::StringArray>& arrProveedores, int intLiquidados,
             std::optional<QByteArray>& bFactRep);

private:
    ServerContext& m_context;
};

} // namespace server
