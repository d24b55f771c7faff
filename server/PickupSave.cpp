#include "server/PickupSave.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/ServerContext.h"
#include "server/PickupSaveSql.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableRights.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <cmath>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace pickupsave {

using dataset::MemTable;

const QString tablaAvisos = QStringLiteral("REC_AVISOS");
const QString tablaRef = QStringLiteral("REC_REF");
const QString tablaDestinos = QStringLiteral("REC_DESTINOS");
const QString tablaEstados = QStringLiteral("REC_ESTADOS");

// A pickup's notices, references and destinations are written with it by whoever may write the
// pickup, a customer included, on the rows of the pickups it sees; a new pickup also gets its
// creation state.
const WriteGate::Grants concedidos{{tablaAvisos, TableRights::Insert | TableRights::Update},
                                   {tablaRef, TableRights::Insert | TableRights::Update},
                                   {tablaDestinos, TableRights::Insert | TableRights::Update | TableRights::Delete},
                                   {tablaEstados, TableRights::Insert}};

// The first table of a stream into table; none leaves it closed.
void decodifica(const std::optional<QByteArray>& bytes, MemTable& table)
{
    if (!bytes || bytes->isEmpty())
        return;
    dataset::TableStream stream(*bytes);
    // Its rows moved into the table rather than copied: the stream is not read again.
    if (const QStringList names = stream.names(); !names.isEmpty())
        stream.take(table, names.first());
}

bool conFilas(const MemTable& t)
{
    return t.isActive() && t.recordCount() > 0;
}

core::Variant valor(const MemTable& t, int fila, const QString& campo)
{
    const int f = t.fieldIndex(campo);
    return f < 0 ? core::Variant::null() : t.valueAt(fila, f);
}

QString texto(const MemTable& t, int fila, const QString& campo)
{
    return valor(t, fila, campo).toString().trimmed();
}

core::Variant textoONulo(const QString& v)
{
    return v.isEmpty() ? core::Variant::null() : core::Variant(v);
}

struct Poblacion {
    QString codAge;
    QString codPro;
};

// The town map's branch and province of a postcode, the named town first.
std::optional<Poblacion> poblacion(Database& db, const QString& cp, const QString& pob)
{
    if (cp.isEmpty())
        return std::nullopt;
    const Database::WriteStatement s = db.prepareWrite(pickupsql::town());
    s.statement->bind(1, cp);
    s.statement->bind(2, pob);
    if (!s.statement->step())
        return std::nullopt;
    return Poblacion{s.statement->value(0).toString(), s.statement->value(1).toString()};
}

bool existe(Database& db, const QString& sql, const QList<core::Variant>& valores)
{
    const Database::WriteStatement s = db.prepareWrite(sql);
    for (int i = 0; i < valores.size(); ++i)
        s.statement->bind(i + 1, valores[i]);
    return s.statement->step();
}

// The first active admission rule that a row with these marks meets: its id, or 0.
int reglaNoAdmision(Database& db, bool sabado, double valorDeclarado)
{
    const Database::WriteStatement s = db.prepareWrite(pickupsql::admissionRule());
    s.statement->bind(1, sabado);
    s.statement->bind(2, valorDeclarado > 0);
    return s.statement->step() ? s.statement->value(0).toInt() : 0;
}

bool festivo(Database& db, const core::Variant& fecha)
{
    if (fecha.isEmpty())
        return false;
    const double dia = std::floor(fecha.toDateTime().days());
    return existe(db, pickupsql::holiday(), {qint64(dia)});
}

// A pickup for today once the server's cut-off has passed.
bool pasadoElCorte(const std::optional<QTime>& corte, const core::Variant& fecha)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    return corte && !fecha.isEmpty() && fecha.toDateTime().date() == ahora.date() && ahora.time() >= *corte;
}

// The concerted window is shorter than two hours.
bool ventanaCorta(const MemTable& t, int fila)
{
    const core::Variant ini = valor(t, fila, QStringLiteral("SD_HORA_CONC_INI"));
    const core::Variant fin = valor(t, fila, QStringLiteral("SD_HORA_CONC_FIN"));
    if (ini.isEmpty() || fin.isEmpty())
        return false;
    const auto hora = [](const core::Variant& v) {
        const double d = v.toDateTime().days();
        return d - std::floor(d);
    };
    return hora(fin) - hora(ini) < 2.0 / 24 - 1e-9;
}

// One row of the stream written into its stored table: inserted, or updated over the stored row
// that the key (or the U_GUID found by the code column) names. The columns are those the stream
// and the table share, less the server's; fijos are the server's values.
class EscrituraFila {
public:
    EscrituraFila(ServerContext& context, const QString& tabla, const MemTable& origen, const QStringList& delServidor)
        : m_context(context), m_def(context.db.catalog().table(tabla))
    {
        for (const dataset::Field& f : origen.fields()) {
            const int c = m_def.columnIndex(f.name());
            if (!f.isStored() || c < 0 || delServidor.contains(m_def.columns[c].name, Qt::CaseInsensitive)
                || m_def.columns[c].name.compare(m_def.versionColumn, Qt::CaseInsensitive) == 0
                || m_def.columns[c].name.compare(u"U_GUID", Qt::CaseInsensitive) == 0)
                continue;
            m_origen.append({origen.fieldIndex(f.name()), c});
        }
    }

    // The row's values with fijos over them (column name, value); inserted when guid is empty.
    void escribe(const MemTable& origen, int fila, const QList<std::pair<QString, core::Variant>>& fijos, const core::Variant& guid)
    {
        dataset::Delta delta;
        delta.tableName = m_def.name;
        dataset::DeltaChange change;
        change.id = 1;
        change.type = guid.isEmpty() ? dataset::ChangeType::Insert : dataset::ChangeType::Update;
        const auto campo = [&](int c, const core::Variant& v) {
            const ColumnDef& col = m_def.columns[c];
            delta.fields.append(dataset::Field(col.name, col.type, col.size));
            change.newValues.append(v);
        };
        QSet<QString> puestos;
        for (const auto& [nombre, v] : fijos)
            puestos.insert(nombre.toUpper());
        for (const auto& [f, c] : std::as_const(m_origen))
            if (!puestos.contains(m_def.columns[c].name.toUpper()))
                campo(c, origen.valueAt(fila, f));
        for (const auto& [nombre, v] : fijos)
            if (const int c = m_def.columnIndex(nombre); c >= 0)
                campo(c, v);
        if (!guid.isEmpty())
            campo(m_def.columnIndex(QStringLiteral("U_GUID")), guid);
        if (change.type == dataset::ChangeType::Update)
            change.oldValues = change.newValues;
        delta.changes.append(std::move(change));
        for (const dataset::ChangeResult& r : m_context.tables.apply(delta, TableAccess::Refusal::TakesTheDelta, concedidos))
            if (r.status != dataset::ChangeStatus::Resolved)
                throw ServerError(r.message);
    }

    const TableDef& def() const { return m_def; }

private:
    ServerContext& m_context;
    const TableDef& m_def;
    QList<std::pair<int, int>> m_origen; // the stream's field and the table's column
};

core::Variant guidPor(Database& db, const QString& tabla, const QString& condicion, const QList<core::Variant>& valores)
{
    const Database::WriteStatement s =
        db.prepareWrite(QStringLiteral("SELECT U_GUID FROM \"%1\" WHERE %2 LIMIT 1").arg(tabla, condicion));
    for (int i = 0; i < valores.size(); ++i)
        s.statement->bind(i + 1, valores[i]);
    return s.statement->step() ? s.statement->value(0) : core::Variant::null();
}

// The columns of the stored pickup that the reply carries.
void respuestaDeFila(Database& db, const QString& tabla, const QString& codigo, PickupSave::Reply& r)
{
    const Database::WriteStatement s = db.prepareWrite(pickupsql::replyRow(tabla));
    s.statement->bind(1, codigo);
    if (!s.statement->step())
        throw ServerError(QStringLiteral("The pickup %1 was not stored").arg(codigo));
    SqliteStatement& q = *s.statement;
    r.cod = q.value(0).toString();
    r.fecHoraAlta = q.value(1).isEmpty() ? core::DateTime() : core::DateTime(q.value(1).toDouble());
    r.guid = q.value(2).toString();
    r.tipoRec = q.value(3).toString();
    r.codAgeOri = q.value(4).toString();
    r.codProOri = q.value(5).toString();
    r.codAgeDes = q.value(6).toString();
    r.codProDes = q.value(7).toString();
    r.porteDeb = q.value(8).toDouble();
    r.codEnv = q.value(9).toString();
}

// The code of the new pickup that the login stored under the reserved code, kept so that the same
// save sent again finds it; another login's is not its.
QString codigoReservado(Database& db, const QString& login, const QString& reservado)
{
    const Database::WriteStatement s = db.prepareWrite(pickupsql::reservedCode());
    s.statement->bind(1, login);
    s.statement->bind(2, reservado);
    return s.statement->step() ? s.statement->value(0).toString() : QString();
}

// A new pickup's code: the reserved one when it is ten digits that no pickup holds, else the
// next after the highest numeric code.
QString codigoNuevo(Database& db, const QString& reservado)
{
    static const QRegularExpression diezDigitos(QStringLiteral("^[0-9]{10}$"));
    if (diezDigitos.match(reservado).hasMatch() && !existe(db, pickupsql::codeInUse(), {reservado}))
        return reservado;
    const Database::WriteStatement s = db.prepareWrite(QStringLiteral(
        "SELECT max(n) FROM (SELECT max(CAST(V_COD AS INTEGER)) AS n FROM \"RECOGIDAS\" WHERE V_COD GLOB '[0-9]*'"
        " UNION ALL SELECT max(CAST(V_COD AS INTEGER)) FROM \"REC_TRALVO\" WHERE V_COD GLOB '[0-9]*'"
        " UNION ALL SELECT max(CAST(cod AS INTEGER)) FROM srv_recogidas_reservadas)"));
    s.statement->step();
    return QStringLiteral("%1").arg(s.statement->value(0).toInt64() + 1, 10, 10, QLatin1Char('0'));
}

// A new pickup's first state, the general variable "EstAltaRec" (none without it), the last one,
// recorded by the session.
void estadoDeAlta(ServerContext& context, const Session& session, const QString& codigo)
{
    const Database::WriteStatement variable =
        context.db.prepareWrite(QStringLiteral("SELECT V_VALOR FROM \"CONS_VAR_GEN\" WHERE V_NOM = 'EstAltaRec'"));
    if (!variable.statement->step())
        return;
    const QString tipo = variable.statement->value(0).toString();
    const bool usuario = !session.codUsuario.isEmpty();
    const TableDef& def = context.db.catalog().table(tablaEstados);
    dataset::Delta delta;
    delta.tableName = def.name;
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Insert;
    const QList<std::pair<QString, core::Variant>> valores{
        {QStringLiteral("V_COD_REC"), codigo},
        {QStringLiteral("I_ID"), 1},
        {QStringLiteral("V_COD_TIPO_EST"), tipo},
        {QStringLiteral("D_FEC_HORA_ALTA"), core::Variant(core::DateTime::now())},
        {QStringLiteral("V_COD_USU_ALTA"), textoONulo(session.codUsuario)},
        {QStringLiteral("V_COD_AGE_ALTA"), textoONulo(usuario ? session.codAgencia : QString())},
        {QStringLiteral("V_COD_CLI_ALTA"), textoONulo(session.codCliente)},
        {QStringLiteral("V_COD_CLI_DEP_ALTA"), textoONulo(session.codDepartamento)},
        {QStringLiteral("B_ULT"), true}};
    for (const auto& [nombre, v] : valores) {
        const int c = def.columnIndex(nombre);
        if (c < 0)
            continue;
        const ColumnDef& col = def.columns[c];
        delta.fields.append(dataset::Field(col.name, col.type, col.size));
        change.newValues.append(v);
    }
    delta.changes.append(change);
    for (const dataset::ChangeResult& r : context.tables.apply(delta, TableAccess::Refusal::TakesTheDelta, concedidos))
        if (r.status != dataset::ChangeStatus::Resolved)
            throw ServerError(r.message);
}

} // namespace pickupsave

PickupSave::Reply PickupSave::run(ServerContext& context, const Request& request)
{
    using namespace pickupsave;
    using dataset::MemTable;
    const Session session = context.currentSession();
    Database& db = context.db;
    if (request.logicalName != u"RECOGIDAS" && request.logicalName != u"REC_TRALVO")
        throw ServerError(QStringLiteral("No pickup table \"%1\"").arg(request.logicalName));
    const bool tralvo = request.logicalName == u"REC_TRALVO";
    MemTable recogida, avisos, ref, destinos;
    decodifica(request.recogida, recogida);
    decodifica(request.avisos, avisos);
    decodifica(request.ref, ref);
    if (!tralvo)
        decodifica(request.destinos, destinos);
    if (!conFilas(recogida))
        throw ServerError(QStringLiteral("No pickup row to save"));
    QStringList borrados;
    for (const int id : request.borrados)
        borrados.append(QString::number(id));
    context.log.addDetail(session.clientId, QStringList{request.codReservado, request.logicalName,
                                                        QString::number(destinos.isActive() ? destinos.recordCount() : 0),
                                                        borrados.join(u',')}.join(u';'));

    Reply reply;
    Database::Savepoint transaccion(db);
    const QString tabla = request.logicalName;
    const QString codFila = texto(recogida, 0, QStringLiteral("V_COD"));
    const bool edicion = !codFila.isEmpty()
                         && existe(db, QStringLiteral("SELECT 1 FROM \"%1\" WHERE V_COD = ?1").arg(tabla), {codFila});
    // The same new pickup sent again: the stored one is the answer.
    if (!edicion) {
        if (const QString guardado = codigoReservado(db, session.loginId, request.codReservado); !guardado.isEmpty()) {
            respuestaDeFila(db, tabla, guardado, reply);
            if (conFilas(destinos)) {
                const Database::WriteStatement s = db.prepareWrite(QStringLiteral(
                    "SELECT I_ID, F_PORTE_DEB, V_COD_PRO, V_COD_AGE FROM \"REC_DESTINOS\" WHERE V_COD_REC = ?1 ORDER BY I_ID"));
                s.statement->bind(1, guardado);
                for (int fila = 0; fila < destinos.recordCount() && s.statement->step(); ++fila)
                    reply.destinations.append({valor(destinos, fila, QStringLiteral("I_ID")).toInt(), s.statement->value(0).toInt(),
                                               s.statement->value(1).toDouble(), s.statement->value(2).toString(),
                                               s.statement->value(3).toString(), 0, 0});
            }
            reply.saved = true;
            return reply;
        }
    }

    // The checks, before anything is written.
    const QString cargo = texto(recogida, 0, QStringLiteral("V_COD_AGE_CARGO"));
    const std::optional<Poblacion> origen =
        poblacion(db, texto(recogida, 0, QStringLiteral("V_CP_ORI")), texto(recogida, 0, QStringLiteral("V_POB_ORI")));
    const QString cpDes = texto(recogida, 0, QStringLiteral("V_CP_DES"));
    const std::optional<Poblacion> destino = poblacion(db, cpDes, texto(recogida, 0, QStringLiteral("V_POB_DES")));
    const int regla = reglaNoAdmision(db, valor(recogida, 0, QStringLiteral("B_SABADO")).toBool(),
                                      valor(recogida, 0, QStringLiteral("F_VALOR")).toDouble());
    if (cargo.isEmpty() || !existe(db, pickupsql::branch(), {cargo}))
        reply.codError = 10;
    else if (!origen)
        reply.codError = 16;
    else if (!cpDes.isEmpty() && !destino)
        reply.codError = 17;
    else if (festivo(db, valor(recogida, 0, QStringLiteral("D_FEC_REC"))))
        reply.codError = 32;
    else if (pasadoElCorte(context.faults.pickupCutoff(), valor(recogida, 0, QStringLiteral("D_FEC_REC"))))
        reply.codError = 33;
    else if (regla != 0) {
        reply.codError = 15;
        reply.idNoAdm = regla;
    }
    QList<std::optional<Poblacion>> poblacionesDestinos;
    bool destinoRechazado = false;
    for (int fila = 0; conFilas(destinos) && fila < destinos.recordCount(); ++fila) {
        Destination d;
        d.id = valor(destinos, fila, QStringLiteral("I_ID")).toInt();
        const std::optional<Poblacion> p = poblacion(db, texto(destinos, fila, QStringLiteral("V_CP")), texto(destinos, fila, QStringLiteral("V_POB")));
        poblacionesDestinos.append(p);
        if (!p)
            d.codError = 1;
        else if (const int r = reglaNoAdmision(db, valor(destinos, fila, QStringLiteral("B_SABADO")).toBool(),
                                               valor(destinos, fila, QStringLiteral("F_VALOR")).toDouble());
                 r != 0) {
            d.codError = 3;
            d.idNoAdm = r;
        } else if (ventanaCorta(destinos, fila))
            d.codError = 12;
        destinoRechazado = destinoRechazado || d.codError != 0;
        reply.destinations.append(d);
    }
    if (reply.codError != 0 || destinoRechazado)
        return reply;

    // The pickup row, its creator the session's.
    const QString codigo = edicion ? codFila : codigoNuevo(db, request.codReservado);
    const double porteDeb = valor(recogida, 0, QStringLiteral("F_BASE_IMP")).toDouble() + valor(recogida, 0, QStringLiteral("F_IMPUESTO")).toDouble();
    const QString tipoRec = texto(recogida, 0, QStringLiteral("V_TIPO_REC")).isEmpty() ? QStringLiteral("N")
                                                                                       : texto(recogida, 0, QStringLiteral("V_TIPO_REC"));
    const QStringList creacion{QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                               QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA")};
    QList<std::pair<QString, core::Variant>> fijos{
        {QStringLiteral("V_COD"), codigo},
        {QStringLiteral("V_TIPO_REC"), tipoRec},
        {QStringLiteral("V_COD_AGE_ORI"), origen->codAge},
        {QStringLiteral("V_COD_PRO_ORI"), origen->codPro},
        {QStringLiteral("F_PORTE_DEB"), porteDeb},
    };
    if (destino) {
        fijos.append({QStringLiteral("V_COD_AGE_DES"), destino->codAge});
        fijos.append({QStringLiteral("V_COD_PRO_DES"), destino->codPro});
    }
    if (request.modoVal)
        fijos.append({QStringLiteral("B_VALIDADA"), true});
    if (!edicion) {
        const bool usuario = !session.codUsuario.isEmpty();
        fijos.append({QStringLiteral("D_FEC_HORA_ALTA"), core::Variant(core::DateTime::now())});
        fijos.append({QStringLiteral("V_COD_USU_ALTA"), textoONulo(session.codUsuario)});
        fijos.append({QStringLiteral("V_COD_AGE_ALTA"), textoONulo(usuario ? session.codAgencia : QString())});
        fijos.append({QStringLiteral("V_COD_CLI_ALTA"), textoONulo(session.codCliente)});
        fijos.append({QStringLiteral("V_COD_CLI_DEP_ALTA"), textoONulo(session.codDepartamento)});
    }
    EscrituraFila filaRecogida(context, tabla, recogida, edicion ? creacion : QStringList());
    filaRecogida.escribe(recogida, 0, fijos, edicion ? guidPor(db, tabla, QStringLiteral("V_COD = ?1"), {codigo}) : core::Variant::null());
    if (!edicion) {
        const Database::WriteStatement anota = db.prepareWrite(pickupsql::noteReservation());
        anota.statement->bind(1, session.loginId);
        anota.statement->bind(2, request.codReservado);
        anota.statement->bind(3, codigo);
        anota.statement->step();
        estadoDeAlta(context, session, codigo);
    }

    // The notices and references: one row each, of the pickup.
    const auto filaDeRecogida = [&](const QString& nombre, const MemTable& t) {
        if (!conFilas(t))
            return;
        EscrituraFila f(context, nombre, t, {});
        const Database::WriteStatement guid = db.prepareWrite(pickupsql::detailGuid(nombre));
        guid.statement->bind(1, codigo);
        f.escribe(t, 0, {{QStringLiteral("V_COD_REC"), codigo}}, guid.statement->step() ? guid.statement->value(0) : core::Variant::null());
    };
    filaDeRecogida(tablaAvisos, avisos);
    filaDeRecogida(tablaRef, ref);

    // The destinations: the removed ones go, the new ones are numbered by the server.
    if (!tralvo) {
        const TableDef& defDestinos = db.catalog().table(tablaDestinos);
        for (const int id : request.borrados) {
            if (!existe(db, QStringLiteral("SELECT 1 FROM \"REC_DESTINOS\" WHERE V_COD_REC = ?1 AND I_ID = ?2"), {codigo, id}))
                continue;
            dataset::Delta delta;
            delta.tableName = defDestinos.name;
            delta.fields = {dataset::Field(QStringLiteral("V_COD_REC"), dataset::FieldType::String, 10),
                            dataset::Field(QStringLiteral("I_ID"), dataset::FieldType::Integer, 0)};
            dataset::DeltaChange change;
            change.id = 1;
            change.type = dataset::ChangeType::Delete;
            change.oldValues = {codigo, id};
            delta.changes.append(change);
            for (const dataset::ChangeResult& r : context.tables.apply(delta, TableAccess::Refusal::TakesTheDelta, concedidos))
                if (r.status != dataset::ChangeStatus::Resolved)
                    throw ServerError(r.message);
        }
        if (conFilas(destinos)) {
            EscrituraFila f(context, tablaDestinos, destinos, {});
            for (int fila = 0; fila < destinos.recordCount(); ++fila) {
                Destination& d = reply.destinations[fila];
                d.idOut = d.id;
                core::Variant guid;
                if (d.id > 0)
                    guid = guidPor(db, tablaDestinos, QStringLiteral("V_COD_REC = ?1 AND I_ID = ?2"), {codigo, d.id});
                if (guid.isEmpty()) {
                    const Database::WriteStatement s = db.prepareWrite(pickupsql::nextDestinationId());
                    s.statement->step();
                    d.idOut = s.statement->value(0).toInt();
                }
                d.porteDeb = valor(destinos, fila, QStringLiteral("F_BASE_IMP")).toDouble() + valor(destinos, fila, QStringLiteral("F_IMPUESTO")).toDouble();
                d.codAge = poblacionesDestinos[fila]->codAge;
                d.codPro = poblacionesDestinos[fila]->codPro;
                f.escribe(destinos, fila,
                          {{QStringLiteral("V_COD_REC"), codigo}, {QStringLiteral("I_ID"), d.idOut}, {QStringLiteral("F_PORTE_DEB"), d.porteDeb},
                           {QStringLiteral("V_COD_AGE"), d.codAge}, {QStringLiteral("V_COD_PRO"), d.codPro}},
                          guid);
            }
        }
    }
    respuestaDeFila(db, tabla, codigo, reply);
    transaccion.commit();
    reply.saved = true;
    reply.codErrorEst = context.faults.takePickupStateError();
    return reply;
}

} // namespace server
