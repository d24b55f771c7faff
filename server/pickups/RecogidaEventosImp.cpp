/*
 * Turns a client's serialized table of pickup events into one save per row, and answers with the
 * number stored, the number refused and the code of each refusal. The three entry points share one
 * path: filasImportadas reads the stream into a MemTable and takes the file's key, and
 * recorreFilas walks that table and calls the lambda it was given. The lambdas read their fields
 * from the cursor of the same MemTable, so they only make sense while the walk stands on a row.
 * Remarks go out as a Delta, states through a procedure and incidents through RecogidaIncidencias,
 * with zero meaning stored in each case.
 */
#include "server/pickups/RecogidaEventosImp.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/remoting/DataParameterArray.h"
#include "server/Database.h"
#include "server/ImportKeys.h"
#include "server/Procedures.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/pickups/RecogidaIncidencias.h"
#include "service/RecEstadosNoImpStructArray.h"
#include "service/RecIncidenciasNoImpStructArray.h"
#include "service/RecogidasNoImpStructArray.h"

#include <QtCore/QScopeGuard>

#include <memory>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace eventosimp {

// Rows beyond this are refused as a whole, so that a request cannot grow the server's memory.
constexpr int MaxFilas = 100000;

// The client's rows, and the key of the file they were read from when the stream has one.
std::unique_ptr<dataset::MemTable> filasImportadas(const std::optional<QByteArray>& stream, QString& clave)
{
    // An absent or empty stream, or one that names no table, gives an empty MemTable instead of
    // null. Callers dereference the result at once, and recorreFilas turns the emptiness into the
    // -1 refusal.
    auto tabla = std::make_unique<dataset::MemTable>();
    if (!stream || stream->isEmpty())
        return tabla;
    const dataset::TableStream ts(*stream);
    clave = ImportKeys::keyOf(ts);
    const QStringList nombres = ts.names();
    if (nombres.isEmpty())
        return tabla;
    // Only the first table named in the stream is loaded; others are ignored.
    ts.load(*tabla, nombres.first());
    // Counted after the load but before a row is saved: 100000 rows pass, 100001 throw and nothing
    // of the file is stored.
    if (tabla->recordCount() > MaxFilas)
        throw ServerError(QStringLiteral("An import holds at most %1 rows").arg(MaxFilas));
    return tabla;
}

// A column the client did not send reads as an empty string, so a missing T_OBS and a blank one
// end in the same refusal.
QString texto(const dataset::MemTable& t, const QString& campo)
{
    return t.hasField(campo) ? t.value(campo).toString() : QString();
}

// Keeps the type of the value, and gives null for a column that was not sent; the creation time of
// a remark relies on that to fall back to the present.
core::Variant valor(const dataset::MemTable& t, const QString& campo)
{
    return t.hasField(campo) ? t.value(campo) : core::Variant::null();
}

// The pickup row the session may read, plain or Tralvo; null when it reads neither.
std::unique_ptr<dataset::MemTable> recogida(ServerContext& context, const QString& codigo)
{
    // RECOGIDAS is asked first, so a code held by both tables is answered with its plain row.
    for (const QString& tabla : {QStringLiteral("RECOGIDAS"), QStringLiteral("REC_TRALVO")}) {
        std::unique_ptr<dataset::MemTable> fila = context.tables.fetchWhere(tabla, QStringLiteral("V_COD"), codigo);
        if (!fila->isEmpty())
            return fila;
    }
    return nullptr;
}

// A login that is not a user is outside whatever the branch; a user is inside only when the
// pickup's V_COD_AGE_DES equals the session's branch. It reads the current row of rec, so recogida
// must have found one before.
bool fueraDeDestino(const Session& session, const dataset::MemTable& rec)
{
    return session.kind != LoginKind::User || rec.value(QStringLiteral("V_COD_AGE_DES")).toString() != session.codAgencia;
}

core::Variant nulo(const QString& s)
{
    return s.isEmpty() ? core::Variant::null() : core::Variant(s);
}

// One tracking remark: 0 stored, 1 a pickup the session cannot read, 2 no remark, 3 a write the
// gate refused.
int grabaSeguimiento(ServerContext& context, const Session& session, const dataset::MemTable& fila)
{
    // Trimming serves only the blank test: the code is looked up and stored as it was sent.
    const QString codigo = texto(fila, QStringLiteral("V_COD"));
    if (codigo.trimmed().isEmpty() || !recogida(context, codigo))
        return 1;
    if (texto(fila, QStringLiteral("T_OBS")).trimmed().isEmpty())
        return 2;
    int id = 0;
    const std::unique_ptr<dataset::MemTable> previos =
        context.tables.fetchWhere(QStringLiteral("REC_SEGUIMIENTO"), QStringLiteral("V_COD"), codigo);
    // The new I_ID is one above the highest the pickup has, so gaps are not filled: remarks 1, 2
    // and 5 give 6, and none gives 1.
    for (int i = 0; i < previos->recordCount(); ++i)
        id = std::max(id, previos->valueAt(i, previos->fieldIndex(QStringLiteral("I_ID"))).toInt());
    const core::Variant alta = valor(fila, QStringLiteral("D_FEC_HORA_ALTA"));
    const bool usuario = session.kind == LoginKind::User;
    // A user login fills V_COD_USU_ALTA and leaves both client columns null; any other login does
    // the reverse. The branch is written for both kinds.
    const QList<std::pair<QString, core::Variant>> columnas{
        {QStringLiteral("V_COD"), codigo},
        {QStringLiteral("I_ID"), id + 1},
        {QStringLiteral("T_OBS"), texto(fila, QStringLiteral("T_OBS"))},
        {QStringLiteral("B_GRAVE"), valor(fila, QStringLiteral("B_GRAVE")).toBool()},
        {QStringLiteral("D_FEC_HORA_ALTA"), alta.isEmpty() ? core::Variant(core::DateTime::now()) : alta},
        {QStringLiteral("V_COD_USU_ALTA"), usuario ? nulo(session.codUsuario) : core::Variant::null()},
        {QStringLiteral("V_COD_AGE_ALTA"), nulo(session.codAgencia)},
        {QStringLiteral("V_COD_CLI_ALTA"), usuario ? core::Variant::null() : nulo(session.codCliente)},
        {QStringLiteral("V_COD_CLI_DEP_ALTA"), usuario ? core::Variant::null() : nulo(session.codDepartamento)},
    };
    const TableDef& def = context.db.catalog().table(QStringLiteral("REC_SEGUIMIENTO"));
    dataset::Delta delta;
    delta.tableName = def.name;
    dataset::DeltaChange cambio;
    cambio.id = 1;
    cambio.type = dataset::ChangeType::Insert;
    // Fields and newValues grow in the same pass because they are matched by position. Each name
    // in columnas has to exist in the catalog's definition, as its index is used directly.
    for (const auto& [nombre, v] : columnas) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
        cambio.newValues.append(v);
    }
    delta.changes = {std::move(cambio)};
    Database::Savepoint transaccion(context.db);
    // One result other than Resolved returns before the commit, so the remark is not kept and the
    // row is refused with 3.
    for (const dataset::ChangeResult& r : context.tables.apply(delta))
        if (r.status != dataset::ChangeStatus::Resolved)
            return 3;
    transaccion.commit();
    return 0;
}

// One state through the single save's procedure, at the row's time: its code (0 stored).
int grabaEstado(ServerContext& context, const Session& session, const dataset::MemTable& fila)
{
    // The pickup is checked before the procedure runs: 4 when the session reads no such pickup, -2
    // when its destination is another branch. Later codes are the procedure's own, or 5.
    const QString codigo = texto(fila, QStringLiteral("V_COD_REC"));
    const std::unique_ptr<dataset::MemTable> rec = recogida(context, codigo);
    if (!rec)
        return 4;
    if (fueraDeDestino(session, *rec))
        return -2;
    remoting::DataParameterArray entradas;
    const QList<std::pair<QString, core::Variant>> valores{
        {QStringLiteral("vCod"), codigo},
        {QStringLiteral("vCodEst"), texto(fila, QStringLiteral("V_COD_TIPO_EST"))},
        {QStringLiteral("vCodUsuGraba"), session.codUsuario},
        {QStringLiteral("vCodRepGraba"), QString()},
        {QStringLiteral("vCodAgeGraba"), QString()},
        {QStringLiteral("vCodCliGraba"), QString()},
        {QStringLiteral("vCodCliDepGraba"), QString()},
        {QStringLiteral("dFechaHora"), valor(fila, QStringLiteral("D_FEC_HORA_ALTA"))},
        {QStringLiteral("bRecFija"), false},
        {QStringLiteral("bModDatosTralvo"), false},
        {QStringLiteral("iNumEnviosMDR"), core::Variant::null()},
        {QStringLiteral("fPesoMDR"), core::Variant::null()},
        {QStringLiteral("iBultosMDR"), core::Variant::null()},
    };
    for (const auto& [nombre, v] : valores) {
        remoting::DataParameter& p = entradas.AddNew();
        p.Name = nombre;
        p.Value = v.isEmpty() ? core::Variant::null() : v;
    }
    const remoting::DataParameterArray salidas =
        context.procedures.run(QStringLiteral("PA_GRABA_ESTADO_RECOGIDA"), Procedures::Call{context.db, entradas});
    // The outcome is found by name, whatever its position. A missing or empty iCodError gives 5,
    // so a run that does not tell its result is not counted as stored.
    for (int i = 0; i < salidas.Count(); ++i)
        if (const remoting::DataParameter* p = salidas.ItemAt(i); p && p->Name == u"iCodError")
            return p->Value.isEmpty() ? 5 : p->Value.toInt();
    return 5;
}

// Each imported row saved by graba (0 when saved, else its refusal code); the refused ones listed
// with their pickup codes, and an empty file refused as a whole (-1). With the key of its file each
// row's code is noted in the row's own transaction: a row the key already reached is answered with
// its code and not saved again.
template <class Refusals, class Save>
void recorreFilas(ServerContext& context, const QString& clave, dataset::MemTable& filas, const QString& campoCodigo, int& intRegImp,
                  int& intRegNoImp, std::optional<Refusals>& rechazadas, Save graba)
{
    intRegImp = 0;
    intRegNoImp = 0;
    // Emplaced even when no row is refused, so the caller gets an empty list and not an absent
    // one.
    rechazadas.emplace();
    // List and counter change together only here, which keeps intRegNoImp equal to the number of
    // listed refusals; a file without rows therefore counts as one.
    const auto rechaza = [&](const QString& codigo, int error) {
        auto& r = rechazadas->AddNew();
        r.strCodRec = codigo;
        r.intError = error;
        ++intRegNoImp;
    };
    if (filas.isEmpty()) {
        rechaza(QString(), -1);
        return;
    }
    ImportKeys claves(context.db, context.currentSession().loginId, clave);
    // The position identifies the row among the noted answers, so it has to advance on each row,
    // refused ones included, and a file sent again must keep its order.
    int indice = 0;
    for (filas.first(); !filas.eof(); filas.next(), ++indice) {
        const QString codigo = texto(filas, campoCodigo);
        int error = 0;
        if (claves.hasKey()) {
            Database::Savepoint transaccion(context.db);
            // If five rows are sent and the call breaks after the third, sending them again
            // answers rows 0 to 2 from their notes and saves 3 and 4. Refusals are noted too: a
            // row refused with 4 is answered 4 again without a new try.
            if (const std::optional<QString> previo = claves.answer(indice)) {
                error = previo->toInt();
            } else {
                // The save and its note share this savepoint, so an exception in either leaves
                // neither committed. A refusal code does not stop the commit, because its note
                // must last.
                error = graba(codigo);
                claves.note(indice, QString::number(error));
            }
            transaccion.commit();
        } else {
            error = graba(codigo);
        }
        if (error == 0)
            ++intRegImp;
        else
            rechaza(codigo, error);
    }
}

} // namespace eventosimp

void RecogidaEventosImp::GrabaRecSeguimientoImp(const std::optional<QByteArray>& bRecogidas, int& intRegImp, int& intRegNoImp,
                                                std::optional<RecogidasNoImpStructArray>& arrRecogidasNoImp)
{
    const Session session = m_context.currentSession();
    QString clave;
    const std::unique_ptr<dataset::MemTable> filas = eventosimp::filasImportadas(bRecogidas, clave);
    m_context.log.addDetail(session.clientId, QString::number(filas->recordCount()));
    eventosimp::recorreFilas(m_context, clave, *filas, QStringLiteral("V_COD"), intRegImp, intRegNoImp, arrRecogidasNoImp,
                             [&](const QString&) { return eventosimp::grabaSeguimiento(m_context, session, *filas); });
}

void RecogidaEventosImp::GrabaRecIncidenciasImp(const std::optional<QByteArray>& bRecIncidencias, const QString& strCodUsuImp,
                                                const QString& strCodAgeImp, const QString& strTipoUsuario, int& intRegImp,
                                                int& intRegNoImp, std::optional<RecIncidenciasNoImpStructArray>& arrRecIncidenciasNoImp)
{
    const Session session = m_context.currentSession();
    QString clave;
    const std::unique_ptr<dataset::MemTable> filas = eventosimp::filasImportadas(bRecIncidencias, clave);
    // Noted last: the single save of each row notes its own inputs first.
    const auto nota = qScopeGuard([&] {
        // Runs when the method is left, also by an exception. It captures by reference, so filas
        // has to stay declared before the guard.
        m_context.log.addDetail(session.clientId,
                                QStringList{QString::number(filas->recordCount()), strCodUsuImp, strCodAgeImp, strTipoUsuario}.join(u';'));
    });
    eventosimp::recorreFilas(m_context, clave, *filas, QStringLiteral("V_COD_REC"), intRegImp, intRegNoImp, arrRecIncidenciasNoImp, [&](const QString& codigo) {
        const std::unique_ptr<dataset::MemTable> rec = eventosimp::recogida(m_context, codigo);
        if (!rec)
            return 1;
        // The single save does not compare the destination branch, so this import has to do it
        // before calling.
        if (eventosimp::fueraDeDestino(session, *rec))
            return -2;
        // The single save, whose checks and writes are the session's.
        int error = 1;
        // The signature demands these outputs, but the import reads only error.
        core::Variant id, tipo, desTipo, alta, idActu, tipoActu, desTipoActu, ageAct, nomAgeAct, resAbiertas;
        bool resuelta = false, actualizaPod = false;
        int errorPod = 0, errorEstPod = 0;
        // The file brings no remark, hour, name or identity number, so a type that requires one is
        // refused by the single save with 8, 5 or 4. The acting branch is the session's, earlier
        // open incidents stay open, and the empty DateTime means no agreed date.
        RecogidaIncidencias(m_context).GrabaIncidenciaRecogida(codigo, eventosimp::texto(*filas, QStringLiteral("V_COD_TIPO_INC")),
                                                               QString(), core::Variant::null(), QString(), QString(),
                                                               session.codAgencia, false, core::DateTime(), error, id, tipo, desTipo,
                                                               alta, resuelta, idActu, tipoActu, desTipoActu, ageAct, nomAgeAct,
                                                               errorPod, actualizaPod, errorEstPod, resAbiertas);
        return error;
    });
}

void RecogidaEventosImp::GrabaRecEstadosImp(const std::optional<QByteArray>& bRecEstados, const QString& strCodUsuImp,
                                            const QString& strCodAgeImp, const QString& strTipoUsuario, int& intRegImp, int& intRegNoImp,
                                            std::optional<RecEstadosNoImpStructArray>& arrRecEstadosNoImp)
{
    const Session session = m_context.currentSession();
    QString clave;
    const std::unique_ptr<dataset::MemTable> filas = eventosimp::filasImportadas(bRecEstados, clave);
    m_context.log.addDetail(session.clientId, QStringList{QString::number(filas->recordCount()), strCodUsuImp, strCodAgeImp, strTipoUsuario}.join(u';'));
    eventosimp::recorreFilas(m_context, clave, *filas, QStringLiteral("V_COD_REC"), intRegImp, intRegNoImp, arrRecEstadosNoImp,
                             [&](const QString&) { return eventosimp::grabaEstado(m_context, session, *filas); });
}

} // namespace server
