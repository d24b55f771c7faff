/*
 * Computes the invoicing days of a branch's couriers again, in three passes over the couriers,
 * while noting how far it has got. Rights, range and database are checked before any progress is
 * noted, so a refused call leaves none behind. The work is cut into transactions by the Steps
 * object, and the progress is ended whether the passes finish or throw.
 */
#include "server/settlements/FacturasRep.h"

#include "platform/dataset/MemTable.h"
#include "server/ProgresoProceso.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/settlements/EleccionFactRep.h"

#include <QtCore/QStringList>

#include <array>
#include <chrono>
#include <thread>
#include <memory>

namespace server {

void FacturasRep::run(const QString& strIdSesion, bool boTodosRep, const QString& strXMLRep, bool boTodosProve,
                      const QString& strXMLProve, core::DateTime dtFechaIni, core::DateTime dtFechaFin)
{
    const Session session = m_context.currentSession();
    eleccionfactrep::soloPersonal(session);
    const auto [primero, ultimo] = eleccionfactrep::rango(dtFechaIni, dtFechaFin);
    // The identifier sent by the caller is used for this note alone, cut to 36 characters; the
    // progress goes by the session's own.
    m_context.log.addDetail(session.clientId, QStringList{strIdSesion.left(36), QString::number(primero), QString::number(ultimo),
                                                          boTodosRep ? QStringLiteral("1") : QStringLiteral("0"),
                                                          boTodosProve ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    // A historical database keeps what was invoiced then.
    if (session.baseDatos != u"ACTUAL")
        throw ServerError(QStringLiteral("The couriers are invoiced on the current database only"), noRightText);

    // Every courier of the branch is listed, whatever the call chose. The choice travels with each
    // call as flags and XML, and the percentage counts the couriers not chosen too. The block
    // frees the table before the long computation starts.
    QStringList repartidores;
    {
        const std::unique_ptr<dataset::MemTable> filas =
            m_context.tables.fetchWhere(QStringLiteral("REPARTIDORES"), QStringLiteral("V_COD_AGE"), session.codAgencia);
        for (filas->first(); !filas->eof(); filas->next())
            repartidores.append(filas->value(QStringLiteral("V_COD")).toString());
    }
    // A fixed order, so the passes go through the couriers in the same sequence whatever order the
    // table gives.
    repartidores.sort();

    // The progress is the caller's own, whatever identifier the call names.
    const QString sesion = SesionProgreso(session.clientId);
    // Pairs of the step given to the statements and the message shown meanwhile. A pass ends for
    // all couriers before the next step starts.
    constexpr std::array<std::pair<int, int>, 3> pasos{{{1, 69}, {2, 67}, {3, 70}}};
    // Noted ahead of the loop, so the caller sees the first message at 0 percent before the first
    // courier is done, and also when the branch has no couriers.
    AnotaProgreso(m_context, sesion, ProcesoFactRep, pasos[0].second, 0);
    try {
        // Declared inside the try, so it is destroyed before the handler below notes the end of
        // the progress.
        Database::Steps tramos(m_context.db);
        for (const auto& [paso, mensaje] : pasos) {
            for (qsizetype i = 0; i < repartidores.size(); ++i) {
                tramos.next();
                m_context.methodProcedures.run(QStringLiteral("FacturasRep"), m_context.db,
                                               {{QStringLiteral("vCodRep"), repartidores[i]},
                                                {QStringLiteral("dFecIni"), core::DateTime(primero)},
                                                {QStringLiteral("dFecFin"), core::DateTime(ultimo)},
                                                {QStringLiteral("bTodosRep"), boTodosRep},
                                                {QStringLiteral("vXMLRep"), strXMLRep},
                                                {QStringLiteral("bTodosProve"), boTodosProve},
                                                {QStringLiteral("vXMLProve"), strXMLProve},
                                                {QStringLiteral("iPaso"), paso}});
                // Integer division: with three couriers the pass shows 33, 66 and 100, and the
                // next one starts again at 33. The divisor is not 0 here, since an empty list
                // never enters the loop.
                AnotaProgreso(m_context, sesion, ProcesoFactRep, mensaje, int((i + 1) * 100 / repartidores.size()));
                if (m_context.faults.takeRefusedFactRep()) {
                    // What was computed so far is committed before the refusal is thrown, so the
                    // couriers already done stay stored.
                    tramos.commit();
                    throw ServerError(QStringLiteral("FacturasRep was refused by the faults"));
                }
                if (const int pausa = m_context.faults.factRepPause(); pausa > 0) {
                    // Committed before sleeping, so the pause does not hold the writer's turn
                    // against other sessions.
                    tramos.commit();
                    std::this_thread::sleep_for(std::chrono::milliseconds(pausa));
                }
            }
        }
        // Stores the last stretch, which no later next() would commit.
        tramos.commit();
    } catch (const std::exception&) {
        TerminaProgreso(m_context, sesion, ProcesoFactRep);
        throw;
    }
    TerminaProgreso(m_context, sesion, ProcesoFactRep);
}

} // namespace server
