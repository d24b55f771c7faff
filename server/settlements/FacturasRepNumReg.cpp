/*
 * Counts beforehand what an invoicing run over the same couriers, providers and days would cover.
 * It applies the same staff and range checks as FacturasRep, so a range refused there is refused
 * here with the same error. The counting is left to a single call of the statements, whose outputs
 * are copied into the caller's references.
 */
#include "server/settlements/FacturasRepNumReg.h"

#include "server/ServerContext.h"
#include "server/settlements/EleccionFactRep.h"

#include <QtCore/QStringList>

namespace server {

// The four outputs are written after the statements have run, so a call that throws leaves the
// caller's variables as they were. No progress is noted, and the session's database is not tested
// as FacturasRep does.
void FacturasRepNumReg::run(bool boTodosRec, const QString& strXMLRep, bool boTodosProve, const QString& strXMLProve,
                            core::DateTime dtFechaIni, core::DateTime dtFechaFin, int& intNumEnvOut, int& intNumRecOut, int& intNumRmeOut,
                            bool& boRepLiqOut)
{
    const Session session = m_context.currentSession();
    eleccionfactrep::soloPersonal(session);
    const auto [primero, ultimo] = eleccionfactrep::rango(dtFechaIni, dtFechaFin);
    m_context.log.addDetail(session.clientId, QStringList{QString::number(primero), QString::number(ultimo)}.join(u';'));
    const QHash<QString, core::Variant> salida =
        m_context.methodProcedures.run(QStringLiteral("FacturasRepNumReg"), m_context.db,
                                       {{QStringLiteral("bTodosRep"), boTodosRec},
                                        {QStringLiteral("vXMLRep"), strXMLRep},
                                        {QStringLiteral("bTodosProve"), boTodosProve},
                                        {QStringLiteral("vXMLProve"), strXMLProve},
                                        {QStringLiteral("dFecIni"), core::DateTime(primero)},
                                        {QStringLiteral("dFecFin"), core::DateTime(ultimo)}});
    intNumEnvOut = salida.value(QStringLiteral("iNumEnv")).toInt();
    intNumRecOut = salida.value(QStringLiteral("iNumRec")).toInt();
    intNumRmeOut = salida.value(QStringLiteral("iNumRme")).toInt();
    boRepLiqOut = salida.value(QStringLiteral("bRepLiq")).toBool();
}

} // namespace server
