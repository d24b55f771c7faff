#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

namespace server {

struct ServerContext;

// MantenimientosService.FacturasRep: the invoicing days of the branch's chosen couriers over a
// range of days computed again (server/method-procedures.tsv "FacturasRep"), courier by courier in
// three steps (deliveries, pickups, extras and totals), each a transaction of the writer that
// commits once it has held the turn for Database::stepHold, so that logins, polls and other
// sessions' saves go on meanwhile. The range's unsettled days are replaced, so a call sent again
// stores each courier day once; a day settled at the monitor keeps its row. Progress is noted
// under process ProcesoFactRep of the caller's session: message 69, 67 and then 70 with the
// percentage of the couriers done. Staff only, on the current database; writes only with "LE" on
// the window (server/windows.tsv). Noted as "id;first day;last day;all couriers;all providers".
class FacturasRep {
public:
    static constexpr int ProcesoFactRep = 49;

    explicit FacturasRep(ServerContext& context) : m_context(context) {}

    void run(const QString& strIdSesion, bool boTodosRep, const QString& strXMLRep, bool boTodosProve, const QString& strXMLProve,
             core::DateTime dtFechaIni, core::DateTime dtFechaFin);

private:
    ServerContext& m_context;
};

} // namespace server
