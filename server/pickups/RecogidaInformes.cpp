/*
 * Four calls of one session run here: pickups are marked validated, a day's open pickups of chosen
 * couriers get the closing state, and two reports and a standing-pickup list go out as table
 * streams. Input follows one path: the optional code lists become plain lists, codes are checked
 * against the size of their catalog column, and dates are parsed before the rows are fetched. The
 * writing calls do all their reading and refusing first and then write in bounded steps, so a
 * refused input changes nothing, while a failure during the writes keeps the steps already done.
 * The reports fetch by branch and date and drop the rows not chosen in memory.
 */
#include "server/pickups/RecogidaInformes.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/StringArray.h"
#include "server/LecturasRecogida.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"
#include "server/pickups/RecogidaEstados.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace recogidainformes {

// The closing's codes (the client's texts of CierreRecogidasManual).
constexpr int ErrorConfiguracion = 1;
// Raised before any write, when no courier of the list has an open pickup that day; an absent list
// ends here too.
constexpr int SinRecogidas = 2;
// Also answers a date that is not valid, so an unset day never reaches the search for pickups.
constexpr int FechaAnterior = 3;

// An absent list and an empty one both give an empty result, because the loop tests the optional
// before each use; callers need no check of their own.
QStringList codigos(const std::optional<remoting::StringArray>& lista)
{
    QStringList out;
    for (int i = 0; lista && i < lista->Count(); ++i)
        out.append(lista->ItemAt(i));
    return out;
}

// The codes, each no longer than the column that holds them; a ServerError otherwise.
QStringList acotados(const QStringList& codes, ServerContext& context, const QString& tabla, const QString& columna)
{
    // The table and column have to be in the catalog, since the index found is used directly. The
    // limit comes from there, so a column made wider needs no change here.
    const TableDef& def = context.db.catalog().table(tabla);
    const int size = def.columns[def.columnIndex(columna)].size;
    // One bad code refuses the whole list; nothing is cut short or skipped. An empty list passes,
    // and what it means is left to the caller. Some callers drop the returned list and call this
    // just for its exception.
    for (const QString& code : codes)
        if (code.isEmpty() || code.size() > size)
            throw ServerError(QStringLiteral("A code of %1.%2 is empty or longer than its %3 characters").arg(tabla, columna).arg(size));
    return codes;
}

// The parameters are column and value pairs, and some names are report parameters such as X_FECHA
// rather than columns. The caller owns the table returned and may delete rows from it without
// touching the database.
std::unique_ptr<dataset::MemTable> filas(ServerContext& context, const QString& tabla,
                                         const QList<std::pair<QString, core::Variant>>& parametros)
{
    FetchRequest request;
    request.table = tabla;
    request.params = parametros;
    return context.tables.fetch(request);
}

// A day as the client's date editors write it ("dd/mm/yy" or "dd/mm/yyyy"; a two-digit year within
// the fifty years before today and the forty-nine after); a ServerError naming what when it is none.
QDate dia(const QString& text, const QString& what)
{
    // Four-digit years are tried first. "yyyy" does not accept two digits, so a text like "5/3/24"
    // falls through to the short form below.
    for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("d/M/yyyy")})
        if (const QDate d = QDate::fromString(text.trimmed(), format); d.isValid())
            return d;
    // Built once and kept for later calls. The anchors make it match the whole trimmed text, so a
    // date followed by other characters is refused.
    static const QRegularExpression corta(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2})$"));
    if (const QRegularExpressionMatch m = corta.match(text.trimmed()); m.hasMatch()) {
        const int inicio = QDate::currentDate().year() - 50;
        // Puts the two digits into the century of the window's first year, then moves a year
        // before the window up by a hundred. With a current year of 2030 the window opens in 1980:
        // "80" gives 1980, while "79" gives 1979, which is too early and becomes 2079.
        int anno = inicio / 100 * 100 + m.captured(3).toInt();
        if (anno < inicio)
            anno += 100;
        // The pattern checks digits only; the calendar is checked here, so "31/02/24" matches and
        // still ends in the error below.
        if (const QDate d(anno, m.captured(2).toInt(), m.captured(1).toInt()); d.isValid())
            return d;
    }
    throw ServerError(QStringLiteral("%1 holds no date").arg(what));
}

// Turns a calendar day into the type the report parameters take. An inclusive last day is passed
// as the day after it, as InfRecRealizadas does.
core::DateTime inicioDe(const QDate& d)
{
    return core::DateTime::fromDate(d);
}

} // namespace recogidainformes

// Works in two passes: the first reads every pickup and collects those not validated yet, the
// second writes them. An unknown pickup is thus found before the first write, even when it is the
// last of the list.
void RecogidaInformes::ValidaRecogidas(const std::optional<remoting::StringArray>& arrRecogidas)
{
    using namespace recogidainformes;
    // The codes are noted before any check, so a refused call has its input in the log as well.
    const Session session = m_context.currentSession();
    const QStringList lista = codigos(arrRecogidas);
    m_context.log.addDetail(session.clientId, lista.join(u','));
    // No more than the validation window lists (its report's cap).
    const int tope = m_context.db.catalog().table(QStringLiteral("INF_VAL_REC")).cap;
    // A cap of zero or less means no limit. The count is of the codes as sent, repeats included.
    if (tope > 0 && lista.size() > tope)
        throw ServerError(QStringLiteral("At most %1 pickups are validated in one call, not %2").arg(tope).arg(lista.size()));
    acotados(lista, m_context, QStringLiteral("RECOGIDAS"), QStringLiteral("V_COD"));
    const TableDef& def = m_context.db.catalog().table(QStringLiteral("RECOGIDAS"));
    const ColumnDef& cod = def.columns[def.columnIndex(QStringLiteral("V_COD"))];
    const ColumnDef& validada = def.columns[def.columnIndex(QStringLiteral("B_VALIDADA"))];
    // A pickup the session does not see validates none: all are read, as the session reads them,
    // before anything is written.
    QStringList pendientes;
    // Holds the codes already queued, so that a repeated one is written once: "A", "B", "A", all
    // not validated, queue "A" and "B".
    QSet<QString> vistos;
    constexpr qsizetype lecturasPorConsulta = 4096; // each read has its budget
    for (qsizetype inicio = 0; inicio < lista.size(); inicio += lecturasPorConsulta) {
        // A new statement for each block of reads: 10000 codes take three, for 4096, 4096 and 1808
        // of them. The identifiers come from the catalog, and the code is bound, never joined into
        // the text.
        const std::unique_ptr<SqliteStatement> lee = m_context.db.prepareRead(
            QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = ?1").arg(TableCatalog::quoted(validada.name), def.name, TableCatalog::quoted(cod.name)));
        for (qsizetype i = inicio; i < std::min(lista.size(), inicio + lecturasPorConsulta); ++i) {
            const QString& codigo = lista[i];
            lee->bind(1, codigo);
            if (!lee->step())
                throw ServerError(QStringLiteral("The pickup %1 is none the session sees").arg(codigo));
            // Pickups validated before are passed over, so a repeated call does not give them a
            // new version.
            if (lee->value(0).toInt64() == 0 && !vistos.contains(codigo)) {
                vistos.insert(codigo);
                pendientes.append(codigo);
            }
            // SQLite refuses new bindings on a statement that has been stepped and not reset, so
            // this has to come before the next code.
            lee->reset();
        }
    }
    // Written in bounded steps, so that the other sessions' writes take their turns between them;
    // the write gate checks each step's rows before it commits, and a row it refuses leaves the
    // steps before it validated.
    const QString marca = QStringLiteral("UPDATE \"%1\" SET %2 = 1, %3 = ?2 WHERE %4 = ?1")
                              .arg(def.name, TableCatalog::quoted(validada.name), TableCatalog::quoted(def.versionColumn),
                                   TableCatalog::quoted(cod.name));
    Database::Steps pasos(m_context.db);
    constexpr qsizetype porVersion = 64;
    // With 150 pending pickups the steps hold 64, 64 and 22 rows. When none is pending the loop
    // does not run.
    for (qsizetype inicio = 0; inicio < pendientes.size(); inicio += porVersion) {
        pasos.next();
        // One version for all rows of a step, taken after next() so that it belongs to the step
        // whose rows carry it.
        const qint64 version = m_context.db.nextVersion();
        const Database::WriteStatement valida = m_context.db.prepareWrite(marca);
        for (qsizetype i = inicio; i < std::min(pendientes.size(), inicio + porVersion); ++i) {
            valida.statement->bind(1, pendientes[i]);
            valida.statement->bind(2, version);
            valida.statement->execute();
        }
    }
    // Ends the last step; without it the rows written since the last next() would not be
    // confirmed.
    pasos.commit();
}

// The refusals have an order: first the session's right, then the codes, the day, the configured
// state and last the lack of open pickups. The first that applies is the one the client gets, and
// all of them come before the first write.
void RecogidaInformes::CierreRecogidasManual(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha)
{
    using namespace recogidainformes;
    const Session session = m_context.currentSession();
    const QStringList repartidores = codigos(arrRepartidores);
    const QDate fecha = dtFecha.date();
    m_context.log.addDetail(session.clientId, QStringList{repartidores.join(u','), fecha.toString(Qt::ISODate)}.join(u';'));
    if (session.kind != LoginKind::User || session.codAgencia.isEmpty())
        throw ServerError(QStringLiteral("Only a branch's staff close its couriers' pickups"), noRightText);
    acotados(repartidores, m_context, QStringLiteral("REPARTIDORES"), QStringLiteral("V_COD"));
    // Today itself is accepted; only earlier days are refused.
    if (!fecha.isValid() || fecha < QDate::currentDate())
        throw CodedServerError(FechaAnterior);
    const QString cerrada = VariableGeneralRecogidas(m_context, QStringLiteral("EstFinalizada")).trimmed();
    // The setting must name a state that exists. The test for empty comes first, so that no lookup
    // is made with an empty code.
    if (cerrada.isEmpty() || filas(m_context, QStringLiteral("CONS_TIPO_ESTADOS"), {{QStringLiteral("V_COD"), cerrada}})->isEmpty())
        throw CodedServerError(ErrorConfiguracion);

    // The pickups of the day that the couriers took from the session's branch, not yet in a final state.
    QHash<QString, bool> finales;
    // Remembers the answer for each state code, so 200 pickups in 3 states cost 3 lookups. A code
    // without a row counts as not final, and its pickup stays among those to close.
    const auto esFinal = [&](const QString& tipo) {
        if (!finales.contains(tipo)) {
            const auto t = filas(m_context, QStringLiteral("CONS_TIPO_ESTADOS"), {{QStringLiteral("V_COD"), tipo}});
            finales.insert(tipo, !t->isEmpty() && t->value(QStringLiteral("B_FINAL")).toBool());
        }
        return finales.value(tipo);
    };
    QStringList abiertas;
    // The set removes repeated couriers; otherwise the pickups of one named twice would be queued
    // twice and get the state twice.
    for (const QString& repartidor : QSet<QString>(repartidores.cbegin(), repartidores.cend())) {
        const std::unique_ptr<dataset::MemTable> recogidas =
            filas(m_context, QStringLiteral("INF_RECOGIDAS"),
                  {{QStringLiteral("V_COD_AGE_ORI"), session.codAgencia}, {QStringLiteral("V_COD_REP"), repartidor},
                   {QStringLiteral("D_FEC_REC"), inicioDe(fecha)}});
        for (recogidas->first(); !recogidas->eof(); recogidas->next()) {
            const QString tipo = recogidas->value(QStringLiteral("V_COD_TIPO_EST")).toString();
            // A pickup with no state yet is open as well, and is not looked up.
            if (tipo.isEmpty() || !esFinal(tipo))
                abiertas.append(recogidas->value(QStringLiteral("V_COD")).toString());
        }
    }
    if (abiertas.isEmpty())
        throw CodedServerError(SinRecogidas);
    // The set gives the couriers in no fixed order. Sorting makes the order of closing the same
    // from call to call, so where an error stops the loop depends on the codes alone.
    abiertas.sort();
    // In bounded steps, so that the other sessions' writes take their turns between them; a pickup
    // the state procedure refuses takes back its step, the steps before it stay closed.
    Database::Steps pasos(m_context.db);
    for (const QString& codigo : std::as_const(abiertas)) {
        // One pickup a step here, against 64 in ValidaRecogidas: a refusal undoes that pickup
        // alone.
        pasos.next();
        if (const int error = RecogidaEstados(m_context).estadoRecogida(session, codigo, cerrada); error != 0)
            throw ServerError(QStringLiteral("The pickup %1 was not closed (%2)").arg(codigo).arg(error));
    }
    pasos.commit();
}

// The table is asked for by branch, date kind and range; the couriers are applied afterwards, on
// the rows fetched.
void RecogidaInformes::InfRecRealizadas(const QString& strJSONFiltros, std::optional<QByteArray>& bInfRecRealizadasOut)
{
    using namespace recogidainformes;
    const Session session = m_context.currentSession();
    // The note keeps the first 2000 characters; the parsing below uses the whole text.
    m_context.log.addDetail(session.clientId, strJSONFiltros.left(2000));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(strJSONFiltros.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw ServerError(QStringLiteral("The filters are no JSON object"));
    const QJsonObject filtros = document.object();
    // A missing key or one that is not text reads as an empty string, which is no date, so the
    // error names the filter at fault.
    const QDate desde = dia(filtros.value(QLatin1String("cdeDesde")).toString(), QStringLiteral("cdeDesde"));
    const QDate hasta = dia(filtros.value(QLatin1String("cdeHasta")).toString(), QStringLiteral("cdeHasta"));
    const QJsonValue tipo = filtros.value(QLatin1String("cbbFechas"));
    // The kind may come as a number or as text, 1 or "1". When missing it becomes -1 and is
    // refused below, instead of passing for kind 0.
    const int tipoFecha = tipo.isString() ? tipo.toString().toInt() : tipo.toInt(-1);
    if (tipoFecha < 0 || tipoFecha > 2)
        throw ServerError(QStringLiteral("The filter cbbFechas is no date kind"));
    QStringList marcados;
    for (const QJsonValue& v : filtros.value(QLatin1String("chlbCodRep_marcados")).toArray())
        marcados.append(v.toString().trimmed());
    // Codes are trimmed before this check, so one made of blanks is refused as empty.
    const QStringList repartidores = acotados(marcados, m_context, QStringLiteral("REPARTIDORES"), QStringLiteral("V_COD"));
    const QSet<QString> elegidos(repartidores.cbegin(), repartidores.cend());

    // The upper bound is the day after the last one: a range to 31/03 sends 01/04, so that pickups
    // at any hour of the 31st are covered.
    std::unique_ptr<dataset::MemTable> realizadas =
        filas(m_context, QStringLiteral("INF_REC_REALIZADAS"),
              {{QStringLiteral("V_COD_AGE_ORI"), session.codAgencia}, {QStringLiteral("X_FECHA"), tipoFecha},
               {QStringLiteral("X_DESDE"), inicioDe(desde)}, {QStringLiteral("X_HASTA"), inicioDe(hasta.addDays(1))}});
    // The loop header does not advance, because deleting a row already brings the following one
    // under the cursor; a next() after it would skip that row unchecked. With no courier chosen
    // every row goes and an empty table is sent.
    for (realizadas->first(); !realizadas->eof();) {
        if (elegidos.contains(realizadas->value(QStringLiteral("V_COD_REP")).toString()))
            realizadas->next();
        else
            realizadas->deleteRecord();
    }
    realizadas->first();
    bInfRecRealizadasOut = dataset::TableStream::write(*realizadas, {});
}

void RecogidaInformes::TablaPreasignaRepRecogidas(const QString& strLogicalName, const QString& strWhere, const QString&,
                                                  std::optional<QByteArray>& bConsulta)
{
    // The name is compared without regard to case, but the request below uses the fixed spelling,
    // so the client's text never chooses the table.
    if (strLogicalName.compare(u"INF_ASIG_REP_REC_FIJAS", Qt::CaseInsensitive) != 0)
        throw ServerError(QStringLiteral("TablaPreasignaRepRecogidas reads no table \"%1\"").arg(strLogicalName.left(100)));
    FetchRequest request;
    request.table = QStringLiteral("INF_ASIG_REP_REC_FIJAS");
    request.fragment = strWhere;
    const std::unique_ptr<dataset::MemTable> fijas = m_context.tables.fetch(request);
    fijas->first();
    bConsulta = dataset::TableStream::write(*fijas, {});
}

// Lists and flags work in pairs: a flag set to true makes its list irrelevant to the selection,
// and a row has to pass groups, routes and couriers together.
void RecogidaInformes::ConsultaImpresionEtiquetasAsociadas(bool boTodosGruposRutaDistribucion,
                                                           const std::optional<remoting::StringArray>& arrGruposRutaDistribucion,
                                                           bool boTodasRutasDistribucion,
                                                           const std::optional<remoting::StringArray>& arrRutasDistribucion,
                                                           bool boTodosRepartidores, const std::optional<remoting::StringArray>& arrRepartidores,
                                                           bool boImprimeTodasEtiquetas, const QString& strFecha,
                                                           std::optional<QByteArray>& bConsImpresionEtiquetasAsociadasOut)
{
    using namespace recogidainformes;
    const Session session = m_context.currentSession();
    const QStringList grupos = codigos(arrGruposRutaDistribucion);
    const QStringList rutas = codigos(arrRutasDistribucion);
    const QStringList repartidores = codigos(arrRepartidores);
    m_context.log.addDetail(session.clientId, QStringList{boTodosGruposRutaDistribucion ? QStringLiteral("*") : grupos.join(u','),
                                                          boTodasRutasDistribucion ? QStringLiteral("*") : rutas.join(u','),
                                                          boTodosRepartidores ? QStringLiteral("*") : repartidores.join(u','),
                                                          boImprimeTodasEtiquetas ? QStringLiteral("1") : QStringLiteral("0"), strFecha}
                                                  .join(u';'));
    const QString table = QStringLiteral("CONS_IMPRESION_ETIQUETAS_ASOCIADAS");
    const QSet<QString> enGrupos(grupos.cbegin(), grupos.cend());
    const QSet<QString> enRutas(rutas.cbegin(), rutas.cend());
    const QSet<QString> deRepartidores(repartidores.cbegin(), repartidores.cend());
    // The lists are checked even when their flag says all, so a code too long is refused although
    // it would select nothing.
    acotados(grupos, m_context, QStringLiteral("GRUPOS_RUTA_DIS"), QStringLiteral("V_COD"));
    acotados(rutas, m_context, QStringLiteral("RUTAS_DISTRIBUCION"), QStringLiteral("V_COD"));
    acotados(repartidores, m_context, QStringLiteral("REPARTIDORES"), QStringLiteral("V_COD"));
    const QDate fecha = dia(strFecha, QStringLiteral("strFecha"));

    // The stand-in keeps no record of printed labels: every label is one not printed yet.
    std::unique_ptr<dataset::MemTable> etiquetas =
        filas(m_context, table, {{QStringLiteral("X_AGENCIA"), session.codAgencia}, {QStringLiteral("X_FECHA"), inicioDe(fecha)}});
    // With the flag off and an empty list nothing passes, so an empty choice is not read as all.
    // It reads the row under the cursor, which the loop below moves.
    const auto elegida = [&](const char* columna, bool todas, const QSet<QString>& codigos) {
        return todas || codigos.contains(etiquetas->value(QLatin1String(columna)).toString());
    };
    // As in InfRecRealizadas, only a kept row needs next(); deleting moves on by itself.
    for (etiquetas->first(); !etiquetas->eof();) {
        if (elegida("V_COD_GRUPO_RUTA_DIS", boTodosGruposRutaDistribucion, enGrupos)
            && elegida("V_COD_RUTA_DIS", boTodasRutasDistribucion, enRutas) && elegida("V_COD_REP", boTodosRepartidores, deRepartidores))
            etiquetas->next();
        else
            etiquetas->deleteRecord();
    }
    etiquetas->first();
    bConsImpresionEtiquetasAsociadasOut = dataset::TableStream::write(*etiquetas, {});
}

} // namespace server
