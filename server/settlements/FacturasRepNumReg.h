#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

namespace server {

struct ServerContext;

// MantenimientosService.FacturasRepNumReg: what FacturasRep would compute again for the same
// choice (server/method-procedures.tsv "FacturasRepNumReg", read as the caller): the shipments
// delivered and the pickups collected on the unsettled days, those courier days (intNumRmeOut),
// and whether a chosen courier has a day of the range settled at the monitor. Staff only. Noted as
// "first day;last day".
class FacturasRepNumReg {
public:
    explicit FacturasRepNumReg(ServerContext& context) : m_context(context) {}

    void run(bool boTodosRec, const QString& strXMLRep, bool boTodosProve, const QString& strXMLProve, core::DateTime dtFechaIni,
             core::DateTime dtFechaFin, int& intNumEnvOut, int& intNumRecOut, int& intNumRmeOut, bool& boRepLiqOut);

private:
    ServerContext& m_context;
};

} // namespace server
