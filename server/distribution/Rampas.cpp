/*
 * Saves a loading ramp with its ranges and routes, and lists the ranges stored for an operation.
 * GrabaRampas runs one stored statement per row through codigo, with the same key in front of each
 * row's own values. The code of the last statement run is both the caller's answer and the flag
 * that stops the remaining ones, and only a final 0 commits. ExpRampas writes nothing: it fetches
 * with the session's branch, sorts, and copies the rows out.
 */
#include "server/distribution/Rampas.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableAccess.h"
#include "service/ExpRampasStructArray.h"
#include "service/RampasAgenciasStructArray.h"

#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace rampas {

using Entradas = QList<std::pair<QString, core::Variant>>;

// Reduces a procedure's outputs to its error code. An empty iCodErrorOut counts as 0, which the
// callers take as success.
int codigo(ServerContext& context, const QString& procedimiento, const Entradas& entradas)
{
    const core::Variant v = context.methodProcedures.run(procedimiento, context.db, entradas).value(QStringLiteral("iCodErrorOut"));
    return v.isEmpty() ? 0 : v.toInt();
}

// Text for the log: a range from 001 to 010 becomes "001-010". An absent list gives an empty one,
// as the loop tests the optional before it asks for the count.
QStringList lista(const std::optional<RampasAgenciasStructArray>& rangos)
{
    QStringList out;
    for (int i = 0; rangos && i < rangos->Count(); ++i)
        out.append(rangos->ItemAt(i)->strAgenciaIni + u'-' + rangos->ItemAt(i)->strAgenciaFin);
    return out;
}

QStringList lista(const std::optional<remoting::StringArray>& codigos)
{
    QStringList out;
    for (int i = 0; codigos && i < codigos->Count(); ++i)
        out.append(codigos->ItemAt(i));
    return out;
}

} // namespace rampas

void Rampas::GrabaRampas(const QString& strAgencia, const QString& strCod, const QString& strOperativa,
                         const QString& strDes, const std::optional<RampasAgenciasStructArray>& arrRA,
                         const std::optional<RampasAgenciasStructArray>& arrRABorr,
                         const std::optional<remoting::StringArray>& arrRRD,
                         const std::optional<remoting::StringArray>& arrRRDBorr, bool boInsert, int& intCodErrorOut)
{
    using namespace rampas;
    const Session session = m_context.currentSession();
    // The text is cut after joining, so very long lists push the last inputs, boInsert among them,
    // out of the detail.
    m_context.log.addDetail(session.clientId,
                            QStringList{strAgencia, strCod, strOperativa, lista(arrRA).join(u','), lista(arrRABorr).join(u','),
                                        lista(arrRRD).join(u','), lista(arrRRDBorr).join(u','), boInsert ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(u';')
                                .left(2000));
    const Entradas clave{{QStringLiteral("vAgencia"), strAgencia}, {QStringLiteral("vCod"), strCod}, {QStringLiteral("vOperativa"), strOperativa}};
    // Without a commit the savepoint rolls back: a refused row leaves nothing of the ramp written.
    Database::Savepoint transaccion(m_context.db);
    // The ramp's own row goes first: unless it answers 0, neither of the loops below runs a
    // statement.
    intCodErrorOut = codigo(m_context, QStringLiteral("GrabaRampas"),
                            clave + Entradas{{QStringLiteral("vDes"), strDes}, {QStringLiteral("bInsert"), boInsert}});
    // The code is tested before each row. If the second of three ranges answers 2, the third is
    // not sent, the later lists are skipped and the caller receives 2.
    const auto rangos = [&](const std::optional<RampasAgenciasStructArray>& filas, bool borra) {
        for (int i = 0; intCodErrorOut == 0 && filas && i < filas->Count(); ++i)
            intCodErrorOut = codigo(m_context, QStringLiteral("GrabaRampasAgencia"),
                                    clave + Entradas{{QStringLiteral("vIni"), filas->ItemAt(i)->strAgenciaIni},
                                                     {QStringLiteral("vFin"), filas->ItemAt(i)->strAgenciaFin},
                                                     {QStringLiteral("bBorra"), borra}});
    };
    const auto rutas = [&](const std::optional<remoting::StringArray>& codigos, bool borra) {
        for (int i = 0; intCodErrorOut == 0 && codigos && i < codigos->Count(); ++i)
            intCodErrorOut = codigo(m_context, QStringLiteral("GrabaRampasRuta"),
                                    clave + Entradas{{QStringLiteral("vRuta"), codigos->ItemAt(i)}, {QStringLiteral("bBorra"), borra}});
    };
    // Removals run before additions, so the new ranges and routes are written once the old ones
    // have been dealt with.
    rangos(arrRABorr, true);
    rutas(arrRRDBorr, true);
    rangos(arrRA, false);
    rutas(arrRRD, false);
    if (intCodErrorOut == 0)
        transaccion.commit();
}

void Rampas::ExpRampas(const QString& strOperativa, std::optional<ExpRampasStructArray>& arrRampas)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, strOperativa.left(3));
    // Refused before the fetch; the log line above has already kept the first three characters.
    if (strOperativa.size() > 3)
        throw ServerError(QStringLiteral("An input is longer than its column"));
    FetchRequest request;
    request.table = QStringLiteral("RAMPAS_AGENCIAS");
    // The branch comes from the session and not from an argument, so a caller cannot ask for
    // another branch's ramps.
    request.params = {{QStringLiteral("V_COD_AGE"), session.codAgencia}, {QStringLiteral("V_OPERATIVA"), strOperativa}};
    const std::unique_ptr<dataset::MemTable> filas = m_context.tables.fetch(request);
    filas->setIndexFieldNames(QStringLiteral("V_COD_RAMPA;V_COD_AGE_DIS_INI;V_COD_AGE_DIS_FIN"));
    // Set even when no row was found: the caller then gets an empty array, not an absent one.
    arrRampas.emplace();
    for (filas->first(); !filas->eof(); filas->next()) {
        ExpRampasStruct& r = arrRampas->AddNew();
        r.strRangoIni = filas->value(QStringLiteral("V_COD_AGE_DIS_INI")).toString();
        r.strRangoFin = filas->value(QStringLiteral("V_COD_AGE_DIS_FIN")).toString();
        r.strRampa = filas->value(QStringLiteral("V_COD_RAMPA")).toString();
    }
}

} // namespace server
