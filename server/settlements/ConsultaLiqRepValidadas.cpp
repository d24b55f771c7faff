/*
 * Reads the validations of one branch that lie inside a range of days and answers them as a table
 * stream. The branch and the days are checked before they become part of the query's text, and the
 * rows come back through the session's own table access.
 */
#include "server/settlements/ConsultaLiqRepValidadas.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableAccess.h"

#include <QtCore/QDate>

#include <memory>

namespace server {

namespace consultaliqrep {

// Gives the day as a literal with its quotes, 5 March 2024 as '20240305', so the fragment below
// puts none around %2 and %3. The time of day is dropped.
QString dia(core::DateTime fecha)
{
    return QStringLiteral("'%1'").arg(fecha.date().toString(QStringLiteral("yyyyMMdd")));
}

} // namespace consultaliqrep

ConsultaLiqRepValidadas::Reply ConsultaLiqRepValidadas::run(ServerContext& context, const Request& request)
{
    const Session session = context.currentSession();
    if (session.kind != LoginKind::User)
        throw ServerError(QStringLiteral("Only staff read the courier settlement's validations"), noRightText);
    // The code is pasted between quotes into the fragment, so one holding a quote would end the
    // literal early; an invalid date would give an empty literal.
    if (request.strAgencia.size() > 6 || request.strAgencia.contains(u'\'') || !request.dtFechaIni.date().isValid()
        || !request.dtFechaFin.date().isValid())
        throw ServerError(QStringLiteral("A branch code or a day out of its bounds"));
    context.log.addDetail(session.clientId, QStringList{request.strAgencia, QString::number(request.dtFechaIni.days()),
                                                        QString::number(request.dtFechaFin.days())}
                                                .join(u';'));
    FetchRequest fetch;
    fetch.table = QStringLiteral("CONS_LIQ_REP_VALIDADA");
    // Both ends must lie within the range: a validation of days 1 to 10 is found when asking for 1
    // to 15, not for 5 to 15.
    fetch.fragment = QStringLiteral(" WHERE V_.V_COD_AGE = '%1' AND V_.D_FECHA_INI >= %2 AND V_.D_FECHA_FIN <= %3 ORDER BY V_.D_FECHA_INI, V_.V_COD_PROVE, V_.V_COD_REP")
                         .arg(request.strAgencia, consultaliqrep::dia(request.dtFechaIni), consultaliqrep::dia(request.dtFechaFin));
    const std::unique_ptr<dataset::MemTable> filas = context.tables.fetch(fetch);
    Reply reply;
    reply.bConsLiqRepValidadas = dataset::TableStream::write(*filas, {});
    return reply;
}

} // namespace server
