/*
 * Works out what couriers have to pay in for a day, and marks them settled, depositing their cash
 * when a bank is given. Both public methods first require a branch's staff and reduce the courier
 * list to distinct, well-formed codes. The calculation only reads. The marking runs its procedure
 * and then ingresaReembolsos inside one savepoint, which is committed only if both answer 0.
 */
#include "server/distribution/RepartidoresLiquidados.h"

#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "server/CierreReparto.h"
#include "server/Database.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "service/RepReembolsoStruct.h"
#include "service/RepReembolsosStructArray.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <cmath>
#include <memory>

namespace server {

namespace repartidoresliquidados {

// Compared with QString::size, so it counts UTF-16 units.
constexpr qsizetype longitudCodRep = 5;

// Called before the courier codes are looked at, so a session without the right gets this refusal
// whatever it sent.
void soloPersonal(const Session& session)
{
    // A user whose session has no branch is refused too, since the queries below are limited by
    // that branch.
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff settle its couriers"), noRightText);
}

// The distinct codes of the list, each a courier's code (a ServerError otherwise).
QStringList codigos(const std::optional<remoting::StringArray>& lista)
{
    QStringList out;
    // An absent list is no error: it means no courier chosen.
    if (!lista)
        return out;
    for (int i = 0; i < lista->Count(); ++i) {
        const QString codigo = lista->ItemAt(i);
        // A semicolon is refused because MarcaRepartidorLiquidado joins the codes with it, and a
        // code holding one would read as two.
        if (codigo.isEmpty() || codigo.size() > longitudCodRep || codigo.contains(u';') || codigo.contains(QChar(0)))
            throw ServerError(QStringLiteral("A courier's code is empty or longer than its column"));
        // Keeps the first appearance and the order: 12, 7, 12 gives 12, 7. A repeated code would
        // otherwise repeat its amounts in CalculaRepIngresos and raise the count passed as
        // iNumReps.
        if (!out.contains(codigo))
            out.append(codigo);
    }
    return out;
}

} // namespace repartidoresliquidados

void RepartidoresLiquidados::CalculaRepIngresos(const QString& strCodAge, core::DateTime dFecha,
                                                const std::optional<remoting::StringArray>& arrRep,
                                                std::optional<RepReembolsosStructArray>& arrRepImportes)
{
    using namespace repartidoresliquidados;
    const Session session = m_context.currentSession();
    soloPersonal(session);
    const QStringList elegidos = codigos(arrRep);
    m_context.log.addDetail(session.clientId, QStringList{strCodAge, QString::number(dFecha.days()), elegidos.join(u',')}.join(u';'));
    // Set before the early return, so the caller receives an empty array there and not an absent
    // one.
    arrRepImportes = RepReembolsosStructArray();
    // Another branch's couriers have nothing to pay in here.
    if (strCodAge != session.codAgencia || elegidos.isEmpty())
        return;
    // Drops the time of day: 45000.6 becomes 45000, and the query receives 45000 and 45001 as its
    // limits.
    const double dia = std::floor(dFecha.days());
    const std::unique_ptr<dataset::MemTable> filas =
        cierrereparto::filas(m_context, QStringLiteral("CALC_REP_INGRESOS"),
                             {{QStringLiteral("X_AGENCIA"), session.codAgencia}, {QStringLiteral("X_DESDE"), dia}, {QStringLiteral("X_HASTA"), dia + 1}});
    // The column positions are looked up once, as the loops below read the rows again for each
    // courier.
    const int rep = filas->fieldIndex(QStringLiteral("V_COD_REP"));
    const int total = filas->fieldIndex(QStringLiteral("F_TOTAL"));
    // The chosen codes drive the outer loop, which gives the result their order and not the
    // query's. A courier without rows adds nothing, and one with several rows gets an entry for
    // each.
    for (const QString& codigo : elegidos) {
        for (int i = 0; i < filas->recordCount(); ++i) {
            if (filas->valueAt(i, rep).toString() != codigo)
                continue;
            RepReembolsoStruct& fila = arrRepImportes->AddNew();
            fila.strCodRep = codigo;
            fila.dTotal = filas->valueAt(i, total).toDouble();
        }
    }
}

void RepartidoresLiquidados::MarcaRepartidorLiquidado(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha,
                                                      bool boLiquida, const QString& strCodUsuIng, int intIdBancoIng, int& intCodErrorOut)
{
    using namespace repartidoresliquidados;
    const Session session = m_context.currentSession();
    soloPersonal(session);
    const QStringList elegidos = codigos(arrRepartidores);
    m_context.log.addDetail(session.clientId, QStringList{elegidos.join(u','), QString::number(dtFecha.days()), boLiquida ? QStringLiteral("1") : QStringLiteral("0"),
                                                          strCodUsuIng, QString::number(intIdBancoIng)}
                                                  .join(u';'));
    // Separators at both ends let a code be matched whole: 12 and 7 give ";12;7;", where ";7;" is
    // found but ";2;" is not. With no courier the text is empty, not a pair of separators.
    const QString lista = elegidos.isEmpty() ? QString() : u';' + elegidos.join(u';') + u';';
    // The mark and the deposit of the couriers' cash are stored together or not at all.
    Database::Savepoint transaccion(m_context.db);
    const QHash<QString, core::Variant> salida =
        m_context.methodProcedures.run(QStringLiteral("MarcaRepartidorLiquidado"), m_context.db,
                                       {{QStringLiteral("vReps"), lista},
                                        {QStringLiteral("iNumReps"), int(elegidos.size())},
                                        {QStringLiteral("dFecha"), dtFecha},
                                        {QStringLiteral("bLiquida"), boLiquida},
                                        {QStringLiteral("vCodUsuIng"), strCodUsuIng},
                                        {QStringLiteral("iIdBancoIng"), intIdBancoIng}});
    const core::Variant codigo = salida.value(QStringLiteral("iCodErrorOut"));
    // An empty code counts as 0 and lets the deposit and the commit go on.
    intCodErrorOut = codigo.isEmpty() ? 0 : codigo.toInt();
    // Unmarking, or marking with bank 0, deposits nothing. The deposit's result replaces the code,
    // so a refused deposit also keeps the marks from being committed.
    if (intCodErrorOut == 0 && boLiquida && intIdBancoIng != 0)
        intCodErrorOut = ingresaReembolsos(elegidos, dtFecha, intIdBancoIng);
    if (intCodErrorOut == 0)
        transaccion.commit();
}

// Opens no savepoint of its own: it relies on the caller's, which undoes the deposit together with
// the marks.
int RepartidoresLiquidados::ingresaReembolsos(const QStringList& elegidos, core::DateTime dtFecha, int intIdBancoIng)
{
    using namespace repartidoresliquidados;
    const Session session = m_context.currentSession();
    const double dia = std::floor(dtFecha.days());
    const std::unique_ptr<dataset::MemTable> filas =
        cierrereparto::filas(m_context, QStringLiteral("CALC_REP_INGRESOS_ENVIOS"),
                             {{QStringLiteral("X_AGENCIA"), session.codAgencia}, {QStringLiteral("X_DESDE"), dia}, {QStringLiteral("X_HASTA"), dia + 1}});
    // The query is limited by branch and day, not by courier, so the chosen ones are picked out
    // here.
    const QSet<QString> deLaLista(elegidos.cbegin(), elegidos.cend());
    QString envios;
    // Each item is the two branch codes and the note number run together: 001, 002 and 123 give
    // the value 001002123. The three texts go into one arg call, so a percent sign in one of them
    // is not taken for a placeholder.
    for (filas->first(); !filas->eof(); filas->next())
        if (deLaLista.contains(filas->value(QStringLiteral("V_COD_REP")).toString()))
            envios += QStringLiteral(" <Item Valor = '%1%2%3'/>")
                          .arg(filas->value(QStringLiteral("V_COD_AGE_CARGO")).toString(), filas->value(QStringLiteral("V_COD_AGE_ORI")).toString(),
                               filas->value(QStringLiteral("V_ALBARAN")).toString());
    // Nothing to deposit is a success: the procedure is not called and the marks can be committed.
    if (envios.isEmpty())
        return 0;
    // The collections' own deposit, as the window's "Ingresar" runs it; a refused one is the
    // courier's that the branch may not settle.
    const QHash<QString, core::Variant> ingreso =
        m_context.procedures.run(QStringLiteral("PA_INGRESA_ENV_AUX"), m_context.db,
                                 {{QStringLiteral("arrEnvAux"), QString(QStringLiteral("<Root>") + envios + QStringLiteral(" </Root>"))},
                                  {QStringLiteral("vTipo"), QStringLiteral("R")},
                                  {QStringLiteral("dFecIng"), core::Variant(core::DateTime(dia))},
                                  {QStringLiteral("vObsIng"), core::Variant::null()},
                                  {QStringLiteral("iIdBanIng"), intIdBancoIng}});
    // The procedure's own codes are reduced to 1, so the caller learns that the deposit was
    // refused but not why.
    return ingreso.value(QStringLiteral("iCodError")).toInt() == 0 ? 0 : 1;
}

} // namespace server
