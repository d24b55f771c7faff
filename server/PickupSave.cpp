#include "server/PickupSave.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/Access.h"
#include "server/Contadores.h"
#include "server/DateRange.h"
#include "server/ServerContext.h"
#include "server/PickupSaveSql.h"
#include "server/ResentCalls.h"
#include "server/RowStamps.h"
#include "server/NewGuids.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/StreamValues.h"
#include "server/TableRights.h"
#include "server/WriteGate.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace pickupsave {

using dataset::MemTable;

const QString tablaAvisos = QStringLiteral("REC_AVISOS");
const QString tablaRef = QStringLiteral("REC_REF");
const QString tablaDestinos = QStringLiteral("REC_DESTINOS");
const QString tablaEstados = QStringLiteral("REC_ESTADOS");
// The counter that numbers the pickups.
const QString contador = QStringLiteral("RECOGIDAS");
// A new pickup on a reserved code that is not the login's to take (one it did not draw, one a
// pickup holds, one under which it stored another): "El usuario no tiene permisos para modificar
// esta recogida".
constexpr int codigoAjeno = 2;
// A date of the pickup row outside the program's: "La fecha está fuera del rango permitido".
constexpr int fechaFueraDeRango = 5;

// A client's text longer than its column is refused, never cut.
void cabe(const TableDef& tabla, const ColumnDef& columna, const core::Variant& v)
{
    if ((columna.type == dataset::FieldType::String || columna.type == dataset::FieldType::Memo) && columna.size > 0
        && v.kind() == core::VariantKind::String && v.toString().size() > columna.size)
        throw ServerError(
            QStringLiteral("The value of %1 in \"%2\" is longer than its %3 characters").arg(columna.name, tabla.name).arg(columna.size));
}

// A pickup's notices, references and destinations are written with it by whoever may write the
// pickup, a customer included, on the rows of the pickups it sees; a new pickup's creation state
// is granted where it is written.
const WriteGate::Grants concedidos{{tablaAvisos, TableRights::Insert | TableRights::Update},
                                   {tablaRef, TableRights::Insert | TableRights::Update},
                                   {tablaDestinos, TableRights::Insert | TableRights::Update | TableRights::Delete}};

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

struct Poblacion {
    QString codAge;
    QString codPro;
};

// The town map's branch and province of a postcode, the named town first.
std::optional<Poblacion> poblacion(Database& db, const QString& cp, const QString& pob)
{
    if (cp.isEmpty())
        return std::nullopt;
    const Database::KeptWrite s = db.keptWrite(pickupsql::town());
    s->bind(1, cp);
    s->bind(2, pob);
    if (!s->step())
        return std::nullopt;
    return Poblacion{s->value(0).toString(), s->value(1).toString()};
}

bool existe(Database& db, const QString& sql, const QList<core::Variant>& valores)
{
    const Database::KeptWrite s = db.keptWrite(sql);
    for (int i = 0; i < valores.size(); ++i)
        s->bind(i + 1, valores[i]);
    return s->step();
}

// The first active admission rule that a row with these marks meets: its id, or 0.
int reglaNoAdmision(Database& db, bool sabado, double valorDeclarado)
{
    const Database::KeptWrite s = db.keptWrite(pickupsql::admissionRule());
    s->bind(1, sabado);
    s->bind(2, valorDeclarado > 0);
    return s->step() ? s->value(0).toInt() : 0;
}

bool festivo(Database& db, const core::Variant& fecha)
{
    if (fecha.isEmpty())
        return false;
    const double dia = std::floor(fecha.toDateTime().days());
    return existe(db, pickupsql::holiday(), {qint64(dia)});
}

// A date within the program's, or none; a value of another kind is the conversion's to judge.
bool fechaEnRango(const core::Variant& v)
{
    switch (v.kind()) {
    case core::VariantKind::DateTime: return inDateRange(v.toDateTime().days());
    case core::VariantKind::Double:
    case core::VariantKind::Integer:
    case core::VariantKind::Int64: return inDateRange(v.toDouble());
    default: return true;
    }
}

// A pickup for today once the server's cut-off has passed.
bool pasadoElCorte(const std::optional<QTime>& corte, const core::Variant& fecha)
{
    if (!corte || fecha.isEmpty())
        return false;
    const QDateTime ahora = QDateTime::currentDateTime();
    return fecha.toDateTime().date() == ahora.date() && ahora.time() >= *corte;
}

// The concerted window is shorter than two hours.
bool ventanaCorta(const MemTable& t, int fila)
{
    const core::Variant ini = streamValue(t, fila, QStringLiteral("SD_HORA_CONC_INI"));
    const core::Variant fin = streamValue(t, fila, QStringLiteral("SD_HORA_CONC_FIN"));
    if (ini.isEmpty() || fin.isEmpty())
        return false;
    const auto hora = [](const core::Variant& v) {
        const double d = v.toDateTime().days();
        return d - std::floor(d);
    };
    return hora(fin) - hora(ini) < 2.0 / 24 - 1e-9;
}

// The rows of a stream written into their stored table by the server's own statements, kept
// compiled on the transaction writer: inserted with every column (a new U_GUID and the save's row
// version), or updated over the stored row that the key (U_GUID for a table without one, found by
// the code column) names. The columns are those the stream and the table share, less the server's;
// fijos are the server's values. Nothing is checked here: the write gate checks every row the
// save changed, in its old and new state, once before the commit.
class EscrituraFila {
public:
    EscrituraFila(Database& db, const QString& tabla, const MemTable& origen, QStringList delServidor, qint64 version)
        : m_db(db), m_def(db.catalog().table(tabla)), m_version(version), m_guid(m_def.columnIndex(TableCatalog::guidColumn)),
          m_columnaVersion(m_def.columnIndex(m_def.versionColumn))
    {
        // The server's columns of the session's kind are never the stream's: a new row has their
        // defaults unless the server gives them.
        const QSet<QString>* servidor = db.rights().keptColumns(m_def);
        for (int c = 0; servidor && c < m_def.columns.size(); ++c)
            if (servidor->contains(m_def.columns[c].name.toUpper())) {
                delServidor.append(m_def.columns[c].name);
                if (TableRights::hiddenValue(m_def.columns[c].type) == u"0")
                    m_guardadas.append(c);
            }
        const QList<dataset::Field>& campos = origen.fields();
        // The lists of fields mapped last on this thread, found again while the stream's list is
        // the same (a stream decoded again shares the list it decoded before).
        struct Mapeo {
            quint64 base = 0;
            const TableDef* def = nullptr;
            QList<dataset::Field> campos;
            QStringList delServidor;
            QList<Origen> origen;
        };
        static constexpr size_t guardados = 8;
        thread_local std::array<Mapeo, guardados> mapeos;
        thread_local size_t siguiente = 0;
        for (const Mapeo& m : mapeos)
            if (m.def == &m_def && m.base == db.serial() && m.campos == campos && m.delServidor == delServidor) {
                m_origen = m.origen;
                return;
            }
        for (int f = 0; f < campos.size(); ++f) {
            const dataset::Field& campo = campos[f];
            const int c = columna(campo.name());
            if (!campo.isStored() || c < 0 || c == m_guid || c == m_columnaVersion
                || delServidor.contains(m_def.columns[c].name, Qt::CaseInsensitive))
                continue;
            // A value of the column's own type needs no conversion.
            m_origen.append({f, c, campo.type() == m_def.columns[c].type});
        }
        mapeos[siguiente] = {db.serial(), &m_def, campos, delServidor, m_origen};
        siguiente = (siguiente + 1) % guardados;
    }

    // Fixed values of every row written from now on (column name, value), converted once; a row's
    // own fijos go over them.
    void fijaComunes(const QList<std::pair<QString, core::Variant>>& fijos)
    {
        m_comunes.clear();
        for (const auto& [nombre, v] : fijos)
            if (const int c = columna(nombre); c >= 0)
                m_comunes.push_back({c, fijo(c, v)});
    }

    // The row's values with fijos over them (column name, value); inserted when guid is empty.
    void escribe(const MemTable& origen, int fila, const QList<std::pair<QString, core::Variant>>& fijos, const core::Variant& guid)
    {
        const QList<ColumnDef>& columnas = m_def.columns;
        // The row's values, in a buffer every row of the writing reuses.
        std::vector<core::Variant>& valores = m_valores;
        valores.assign(size_t(columnas.size()), core::Variant());
        std::vector<bool> escrita(size_t(columnas.size()), false);
        for (const auto& [c, v] : m_comunes) {
            valores[size_t(c)] = v;
            escrita[size_t(c)] = true;
        }
        for (const auto& [nombre, v] : fijos)
            if (const int c = columna(nombre); c >= 0) {
                valores[size_t(c)] = fijo(c, v);
                escrita[size_t(c)] = true;
            }
        const bool cliente = Access::who() != Access::Who::Server;
        for (const auto& [f, c, mismoTipo] : std::as_const(m_origen)) {
            if (escrita[size_t(c)])
                continue;
            core::Variant v = origen.valueAt(fila, f);
            const ColumnDef& col = columnas[c];
            if (cliente)
                cabe(m_def, col, v);
            // A text that fits its column is the column's value as it is (the server's own are cut).
            const bool directo = mismoTipo && (cliente || col.type != dataset::FieldType::String);
            valores[size_t(c)] = !directo ? convertido(c, v) : v.isUnassigned() ? core::Variant::null() : std::move(v);
            escrita[size_t(c)] = true;
        }
        valores[size_t(m_columnaVersion)] = m_version;
        if (guid.isEmpty()) {
            for (const int c : std::as_const(m_guardadas))
                if (!escrita[size_t(c)])
                    valores[size_t(c)] = convertido(c, core::Variant(0));
            valores[size_t(m_guid)] = newGuid();
            for (int c = 0; c < columnas.size(); ++c) {
                if (columnas[c].type != dataset::FieldType::AutoInc || (!valores[size_t(c)].isEmpty() && valores[size_t(c)].toInt64() > 0))
                    continue;
                const Database::KeptWrite siguiente = m_db.keptWrite(
                    QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(TableCatalog::quoted(columnas[c].name), TableCatalog::quoted(m_def.name)));
                siguiente->step();
                valores[size_t(c)] = convertido(c, siguiente->value(0));
            }
            // Every row of a table the same text: compiled once on the writer, found once a writing.
            if (!m_insercion)
                m_insercion.emplace(m_db.keptWrite(m_def.insertSql));
            SqliteStatement& insercion = **m_insercion;
            insercion.reset();
            for (size_t c = 0; c < valores.size(); ++c)
                insercion.bind(int(c) + 1, valores[c]);
            insercion.step();
            return;
        }
        valores[size_t(m_guid)] = guid;
        escrita[size_t(m_guid)] = true;
        escrita[size_t(m_columnaVersion)] = true;
        // The columns written, then the key's: one text for the rows of one kind of stream.
        QStringList asignaciones;
        QList<int> orden;
        for (int c = 0; c < columnas.size(); ++c)
            if (escrita[size_t(c)]) {
                orden.append(c);
                asignaciones.append(QStringLiteral("%1 = ?%2").arg(TableCatalog::quoted(columnas[c].name)).arg(orden.size()));
            }
        QList<int> claves = m_def.keyColumns();
        if (claves.isEmpty())
            claves = {m_guid};
        QStringList condicion;
        for (const int c : std::as_const(claves)) {
            if (!escrita[size_t(c)])
                throw ServerError(QStringLiteral("The row lacks the key field \"%1\"").arg(columnas[c].name));
            orden.append(c);
            condicion.append(QStringLiteral("%1 IS ?%2").arg(TableCatalog::quoted(columnas[c].name)).arg(orden.size()));
        }
        const Database::WriteStatement actualizacion = m_db.prepareWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                                              .arg(TableCatalog::quoted(m_def.name), asignaciones.join(u", "),
                                                                                   condicion.join(QStringLiteral(" AND "))));
        for (int i = 0; i < orden.size(); ++i)
            actualizacion.statement->bind(i + 1, valores[size_t(orden[i])]);
        actualizacion.statement->step();
        if (m_db.writer().changes() == 0)
            throw ServerError(QStringLiteral("The row to update was not found in \"%1\"").arg(m_def.name));
    }

private:
    // The column of a name as the stream or the server spells it (upper case mostly), -1 when none.
    int columna(const QString& nombre) const
    {
        if (m_def.columnsByName.size() == m_def.columns.size())
            if (const auto it = m_def.columnsByName.constFind(nombre); it != m_def.columnsByName.cend())
                return *it;
        return m_def.columnIndex(nombre);
    }
    // A fixed value for a session's row: whole, as the stream's values (the kind of pickup the
    // client names among them).
    core::Variant fijo(int c, const core::Variant& v) const
    {
        if (Access::who() != Access::Who::Server)
            cabe(m_def, m_def.columns[c], v);
        return convertido(c, v);
    }
    core::Variant convertido(int c, const core::Variant& v) const
    {
        const ColumnDef& col = m_def.columns[c];
        const core::Variant convertido = dataset::Field(col.name, col.type, col.size).convert(v);
        return convertido.isUnassigned() ? core::Variant::null() : convertido;
    }

    Database& m_db;
    const TableDef& m_def;
    const qint64 m_version;
    const int m_guid;
    const int m_columnaVersion;
    struct Origen {
        int campo; // the stream's field
        int columna; // the table's
        bool mismoTipo;
    };
    QList<Origen> m_origen;
    std::vector<std::pair<int, core::Variant>> m_comunes;
    std::vector<core::Variant> m_valores;
    QList<int> m_guardadas; // the server's columns of the session's kind that a new row gives 0 (switches, counts)
    std::optional<Database::KeptWrite> m_insercion;
};

core::Variant guidPor(Database& db, const QString& tabla, const QString& condicion, const QList<core::Variant>& valores)
{
    const Database::KeptWrite s =
        db.keptWrite(QStringLiteral("SELECT U_GUID FROM \"%1\" WHERE %2 LIMIT 1").arg(tabla, condicion));
    for (int i = 0; i < valores.size(); ++i)
        s->bind(i + 1, valores[i]);
    return s->step() ? s->value(0) : core::Variant::null();
}

// The columns of the stored pickup that the reply carries.
void respuestaDeFila(Database& db, const QString& tabla, const QString& codigo, PickupSave::Reply& r)
{
    const Database::KeptWrite s = db.keptWrite(pickupsql::replyRow(tabla));
    s->bind(1, codigo);
    if (!s->step())
        throw ServerError(QStringLiteral("The pickup %1 was not stored").arg(codigo));
    SqliteStatement& q = *s;
    r.strCodOut = q.value(0).toString();
    r.dtFecHoraAltaOut = q.value(1).isEmpty() ? core::DateTime() : core::DateTime(q.value(1).toDouble());
    r.strGuidOut = q.value(2).toString();
    r.strTipoRecOut = q.value(3).toString();
    r.strCodAgeOriOut = q.value(4).toString();
    r.strCodProOriOut = q.value(5).toString();
    r.strCodAgeDesOut = q.value(6).toString();
    r.strCodProDesOut = q.value(7).toString();
    r.dPorteDebOut = q.value(8).toDouble();
    r.strCodEnvOut = q.value(9).toString();
}

// The new pickup that the login stored under the reserved code, kept so that the same save sent
// again finds it, with the digest of that call's rows; another login's is not its.
struct Reservado {
    QString codigo;
    QByteArray huella;
};
std::optional<Reservado> codigoReservado(Database& db, const QString& login, const QString& reservado)
{
    const Database::KeptWrite s = db.keptWrite(pickupsql::reservedCode());
    s->bind(1, login);
    s->bind(2, reservado);
    if (!s->step())
        return std::nullopt;
    return Reservado{s->value(0).toString(), s->value(1).toBytes()};
}

// The ids of the destinations the call removes, in its order.
QList<int> borradosDe(const PickupSave::Request& r)
{
    QList<int> ids;
    for (int i = 0; r.arrBorrRecDestinos && i < r.arrBorrRecDestinos->Count(); ++i)
        ids.append(r.arrBorrRecDestinos->ItemAt(i));
    return ids;
}

// What tells a save sent again from another pickup: everything the call sends but the reserved code.
QByteArray huellaDe(const PickupSave::Request& r)
{
    ResentCalls::Digest d;
    d.addValue(r.strLogicalNameRec).addValue(r.strTipoRecOld).addValue(r.boRegNoImp).addValue(r.boModoVal);
    d.addStream(r.bRecogida).addStream(r.bRecAvisos).addStream(r.bRecRef).addStream(r.bRecDestinos);
    for (const int id : borradosDe(r))
        d.addValue(id);
    return d.result();
}


} // namespace pickupsave

struct PickupSave::CheckMemo::Data {
    QHash<std::pair<QString, QString>, std::optional<pickupsave::Poblacion>> poblaciones;
    QHash<QString, bool> agencias;
    QHash<qint64, bool> festivos;
    QHash<std::pair<bool, bool>, int> reglas;
};

PickupSave::CheckMemo::CheckMemo() : d(std::make_unique<Data>()) {}
PickupSave::CheckMemo::~CheckMemo() = default;

namespace pickupsave {

// The value the read gives, kept in the memo's hash under the key when there is a memo.
template <typename Hash, typename Key, typename Read>
auto recordado(Hash* hash, const Key& key, Read read)
{
    if (!hash)
        return read();
    if (const auto it = hash->constFind(key); it != hash->cend())
        return *it;
    const auto leido = read();
    hash->insert(key, leido);
    return leido;
}

} // namespace pickupsave

PickupSave::RowCheck PickupSave::checkRow(ServerContext& context, const RowValue& value, CheckMemo* memo)
{
    using namespace pickupsave;
    Database& db = context.db;
    CheckMemo::Data* m = memo ? memo->d.get() : nullptr;
    const auto text = [&value](const char* columna) { return value(QString::fromLatin1(columna)).toString().trimmed(); };
    const auto townOf = [&](const QString& cp, const QString& pob) {
        return recordado(m ? &m->poblaciones : nullptr, std::pair{cp, pob}, [&] { return poblacion(db, cp, pob); });
    };
    RowCheck r;
    for (const ColumnDef& c : db.catalog().table(QStringLiteral("RECOGIDAS")).columns)
        if (c.type == dataset::FieldType::DateTime && !fechaEnRango(value(c.name))) {
            r.codError = fechaFueraDeRango;
            return r;
        }
    const QString cargo = text("V_COD_AGE_CARGO");
    const std::optional<Poblacion> origen = townOf(text("V_CP_ORI"), text("V_POB_ORI"));
    const QString cpDes = text("V_CP_DES");
    const std::optional<Poblacion> destino = townOf(cpDes, text("V_POB_DES"));
    const bool sabado = value(QStringLiteral("B_SABADO")).toBool();
    const double valorDeclarado = value(QStringLiteral("F_VALOR")).toDouble();
    const int regla = recordado(m ? &m->reglas : nullptr, std::pair{sabado, valorDeclarado > 0},
                                [&] { return reglaNoAdmision(db, sabado, valorDeclarado); });
    const core::Variant fecha = value(QStringLiteral("D_FEC_REC"));
    const auto esFestivo = [&] {
        if (fecha.isEmpty())
            return false;
        return recordado(m ? &m->festivos : nullptr, qint64(std::floor(fecha.toDateTime().days())), [&] { return festivo(db, fecha); });
    };
    if (cargo.isEmpty() || !recordado(m ? &m->agencias : nullptr, cargo, [&] { return existe(db, pickupsql::branch(), {cargo}); }))
        r.codError = 10;
    else if (!origen)
        r.codError = 16;
    else if (!cpDes.isEmpty() && !destino)
        r.codError = 17;
    else if (esFestivo())
        r.codError = 32;
    else if (pasadoElCorte(context.faults.pickupCutoff(), fecha))
        r.codError = 33;
    else if (regla != 0) {
        r.codError = 15;
        r.idNoAdm = regla;
    }
    if (origen) {
        r.codAgeOri = origen->codAge;
        r.codProOri = origen->codPro;
    }
    if (destino) {
        r.destino = true;
        r.codAgeDes = destino->codAge;
        r.codProDes = destino->codPro;
    }
    return r;
}

// Inserted by the table's own statement, one row version for them all, the last state; a session's
// text longer than its column is refused, not cut (EscrituraFila).
void PickupSave::addCreationStates(ServerContext& context, const Session& session, const QStringList& codigos)
{
    using namespace pickupsave;
    Database& db = context.db;
    if (codigos.isEmpty())
        return;
    QString tipo;
    {
        const Database::KeptWrite variable = db.keptWrite(QStringLiteral("SELECT V_VALOR FROM \"CONS_VAR_GEN\" WHERE V_NOM = 'EstAltaRec'"));
        if (!variable->step())
            return;
        tipo = variable->value(0).toString();
    }
    const bool usuario = !session.codUsuario.isEmpty();
    QList<std::pair<QString, core::Variant>> valores{
        {QStringLiteral("V_COD_REC"), core::Variant::null()},
        {QStringLiteral("I_ID"), 1},
        {QStringLiteral("V_COD_TIPO_EST"), tipo},
        {QStringLiteral("D_FEC_HORA_ALTA"), core::Variant(core::DateTime::now())},
        {QStringLiteral("V_COD_USU_ALTA"), textOrNull(session.codUsuario)},
        {QStringLiteral("V_COD_AGE_ALTA"), textOrNull(usuario ? session.codAgencia : QString())},
        {QStringLiteral("V_COD_CLI_ALTA"), textOrNull(session.codCliente)},
        {QStringLiteral("V_COD_CLI_DEP_ALTA"), textOrNull(session.codDepartamento)},
        {QStringLiteral("B_ULT"), true}};
    const qint64 version = [&db] {
        const Database::KeptWrite siguiente = db.keptWrite(nextVersionSql());
        return siguiente->step() ? siguiente->value(0).toInt64() : 0;
    }();
    const MemTable ninguna;
    WriteGate& gate = db.gate();
    const qsizetype marca = gate.mark();
    EscrituraFila escritura(db, tablaEstados, ninguna, {}, version);
    escritura.fijaComunes(valores.mid(1));
    QList<std::pair<QString, core::Variant>> codigo{valores[0]};
    for (const QString& c : codigos) {
        codigo[0].second = c;
        escritura.escribe(ninguna, 0, codigo, core::Variant::null());
    }
    gate.check(marca, {{tablaEstados, TableRights::Insert}});
}

bool PickupSave::NewCodes::reservable(ServerContext& context, const QString& reserved)
{
    using namespace pickupsave;
    const Session* session = Access::session();
    if (!session || reserved.size() != 10 || !std::all_of(reserved.cbegin(), reserved.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    return Contadores::dadoA(context.db, contador, reserved.toLongLong(), session->loginId)
           && !existe(context.db, pickupsql::codeInUse(), {reserved});
}

QString PickupSave::NewCodes::take()
{
    using namespace pickupsave;
    // A value a pickup holds (one stored before the counter numbered them) is passed over.
    for (;;) {
        const QString codigo = QStringLiteral("%1").arg(Contadores::proximo(m_context, contador), 10, 10, QLatin1Char('0'));
        if (!existe(m_context.db, pickupsql::codeInUse(), {codigo}))
            return codigo;
    }
}

namespace pickupsave {

// The answer of a new pickup sent again: the pickup stored the first time under the reserved code,
// with the ids its destinations took then.
void respuestaReenviada(Database& db, const QString& tabla, const QString& guardado, const dataset::MemTable& destinos,
                        PickupSave::Reply& reply)
{
    respuestaDeFila(db, tabla, guardado, reply);
    if (conFilas(destinos)) {
        const Database::KeptWrite s = db.keptWrite(QStringLiteral(
            "SELECT I_ID, F_PORTE_DEB, V_COD_PRO, V_COD_AGE FROM \"REC_DESTINOS\" WHERE V_COD_REC = ?1 ORDER BY I_ID"));
        s->bind(1, guardado);
        for (int fila = 0; fila < destinos.recordCount() && s->step(); ++fila) {
            RecDestinosOutStruct& d = reply.arrRecDestinosOut->AddNew();
            d.intId = streamValue(destinos, fila, QStringLiteral("I_ID")).toInt();
            d.intIdOut = s->value(0).toInt();
            d.dPorteDebOut = s->value(1).toDouble();
            d.strCodProOut = s->value(2).toString();
            d.strCodAgeOut = s->value(3).toString();
        }
    }
}

// Each destination's checks, its place in the town map in poblaciones; true when one is refused.
bool compruebaDestinos(Database& db, const dataset::MemTable& destinos, PickupSave::Reply& reply,
                       QList<std::optional<Poblacion>>& poblacionesDestinos)
{
    bool destinoRechazado = false;
    for (int fila = 0; conFilas(destinos) && fila < destinos.recordCount(); ++fila) {
        RecDestinosOutStruct& d = reply.arrRecDestinosOut->AddNew();
        d.intId = streamValue(destinos, fila, QStringLiteral("I_ID")).toInt();
        const std::optional<Poblacion> p = poblacion(db, streamText(destinos, fila, QStringLiteral("V_CP")), streamText(destinos, fila, QStringLiteral("V_POB")));
        poblacionesDestinos.append(p);
        if (!p)
            d.intCodErrorOut = 1;
        else if (const int r = reglaNoAdmision(db, streamValue(destinos, fila, QStringLiteral("B_SABADO")).toBool(),
                                               streamValue(destinos, fila, QStringLiteral("F_VALOR")).toDouble());
                 r != 0) {
            d.intCodErrorOut = 3;
            d.intIdNoAdmOut = r;
        } else if (ventanaCorta(destinos, fila))
            d.intCodErrorOut = 12;
        destinoRechazado = destinoRechazado || d.intCodErrorOut != 0;
    }
    return destinoRechazado;
}

// The columns of the pickup row the server gives: its code, kind, branches, provinces, carriage
// and validation, and a new pickup's creation by the session. A customer's new pickup waits for
// validation when the customer's row asks for it, whatever the row sent says.
QList<std::pair<QString, core::Variant>> columnasFijas(Database& db, const Session& session, const QString& codigo, const QString& tipoRec,
                                                       const Poblacion& origen, const std::optional<Poblacion>& destino, double porteDeb,
                                                       bool modoVal, bool edicion, bool tralvo)
{
    QList<std::pair<QString, core::Variant>> fijos{
        {QStringLiteral("V_COD"), codigo},
        {QStringLiteral("V_TIPO_REC"), tipoRec},
        {QStringLiteral("V_COD_AGE_ORI"), origen.codAge},
        {QStringLiteral("V_COD_PRO_ORI"), origen.codPro},
        {QStringLiteral("F_PORTE_DEB"), porteDeb},
    };
    if (destino) {
        fijos.append({QStringLiteral("V_COD_AGE_DES"), destino->codAge});
        fijos.append({QStringLiteral("V_COD_PRO_DES"), destino->codPro});
    }
    if (modoVal)
        fijos.append({QStringLiteral("B_VALIDADA"), true});
    else if (!edicion && session.kind != LoginKind::User)
        fijos.append({QStringLiteral("B_VALIDADA"),
                      tralvo || !existe(db, QStringLiteral("SELECT 1 FROM \"CLIENTES\" WHERE V_COD_AGE = ?1 AND V_COD = ?2 AND B_REC_VALIDACION = 1"),
                                        {session.codAgencia, session.codCliente})});
    if (!edicion) {
        const bool usuario = !session.codUsuario.isEmpty();
        fijos.append({QStringLiteral("D_FEC_HORA_ALTA"), core::Variant(core::DateTime::now())});
        fijos.append({QStringLiteral("V_COD_USU_ALTA"), textOrNull(session.codUsuario)});
        fijos.append({QStringLiteral("V_COD_AGE_ALTA"), textOrNull(usuario ? session.codAgencia : QString())});
        fijos.append({QStringLiteral("V_COD_CLI_ALTA"), textOrNull(session.codCliente)});
        fijos.append({QStringLiteral("V_COD_CLI_DEP_ALTA"), textOrNull(session.codDepartamento)});
    }
    return fijos;
}

// The removed destinations of the pickup go, each leaving its tombstone for the local caches.
void borraDestinos(Database& db, const QString& codigo, const QList<int>& borrados, qint64 version)
{
    const TableDef& defDestinos = db.catalog().table(tablaDestinos);
    for (const int id : borrados) {
        const core::Variant guid = guidPor(db, tablaDestinos, QStringLiteral("V_COD_REC = ?1 AND I_ID = ?2"), {codigo, id});
        if (guid.isEmpty())
            continue;
        const Database::KeptWrite borra =
            db.keptWrite(QStringLiteral("DELETE FROM \"REC_DESTINOS\" WHERE V_COD_REC = ?1 AND I_ID = ?2"));
        borra->bind(1, codigo);
        borra->bind(2, id);
        borra->step();
        const Database::KeptWrite tumba =
            db.keptWrite(QStringLiteral("INSERT INTO srv_borrados (tabla, guid, version) VALUES (?1, ?2, ?3)"));
        tumba->bind(1, defDestinos.name);
        tumba->bind(2, guid);
        tumba->bind(3, version);
        tumba->step();
    }
}

// The destinations written, the new ones numbered by the server, each with its carriage, branch
// and province in the reply.
void escribeDestinos(Database& db, const dataset::MemTable& destinos, const QString& codigo, qint64 version,
                     const QList<std::optional<Poblacion>>& poblacionesDestinos, PickupSave::Reply& reply)
{
    EscrituraFila f(db, tablaDestinos, destinos, {}, version);
    for (int fila = 0; fila < destinos.recordCount(); ++fila) {
        RecDestinosOutStruct& d = *reply.arrRecDestinosOut->ItemAt(fila);
        d.intIdOut = d.intId;
        core::Variant guid;
        if (d.intId > 0)
            guid = guidPor(db, tablaDestinos, QStringLiteral("V_COD_REC = ?1 AND I_ID = ?2"), {codigo, d.intId});
        if (guid.isEmpty()) {
            const Database::KeptWrite s = db.keptWrite(pickupsql::nextDestinationId());
            s->step();
            d.intIdOut = s->value(0).toInt();
        }
        d.dPorteDebOut = streamValue(destinos, fila, QStringLiteral("F_BASE_IMP")).toDouble() + streamValue(destinos, fila, QStringLiteral("F_IMPUESTO")).toDouble();
        d.strCodAgeOut = poblacionesDestinos[fila]->codAge;
        d.strCodProOut = poblacionesDestinos[fila]->codPro;
        f.escribe(destinos, fila,
                  {{QStringLiteral("V_COD_REC"), codigo}, {QStringLiteral("I_ID"), d.intIdOut}, {QStringLiteral("F_PORTE_DEB"), d.dPorteDebOut},
                   {QStringLiteral("V_COD_AGE"), d.strCodAgeOut}, {QStringLiteral("V_COD_PRO"), d.strCodProOut}},
                  guid);
    }
}

} // namespace pickupsave

PickupSave::Reply PickupSave::run(ServerContext& context, const Request& request)
{
    using namespace pickupsave;
    using dataset::MemTable;
    const Session session = context.currentSession();
    Database& db = context.db;
    if (request.strLogicalNameRec != u"RECOGIDAS" && request.strLogicalNameRec != u"REC_TRALVO")
        throw ServerError(QStringLiteral("No pickup table \"%1\"").arg(request.strLogicalNameRec));
    const bool tralvo = request.strLogicalNameRec == u"REC_TRALVO";
    MemTable recogida, avisos, ref, destinos;
    // Their rows' room serves the next save's streams on this thread.
    const auto devuelve = qScopeGuard([&] {
        for (MemTable* t : {&recogida, &avisos, &ref, &destinos})
            dataset::TableStream::giveBack(*t);
    });
    decodifica(request.bRecogida, recogida);
    decodifica(request.bRecAvisos, avisos);
    decodifica(request.bRecRef, ref);
    if (!tralvo)
        decodifica(request.bRecDestinos, destinos);
    if (!conFilas(recogida))
        throw ServerError(QStringLiteral("No pickup row to save"));
    QStringList borrados;
    const QList<int> idsBorrados = borradosDe(request);
    for (const int id : idsBorrados)
        borrados.append(QString::number(id));
    context.log.addDetail(session.clientId, QStringList{request.strCodReservado, request.strLogicalNameRec,
                                                        QString::number(destinos.isActive() ? destinos.recordCount() : 0),
                                                        borrados.join(u',')}.join(u';'));

    Reply reply;
    reply.arrRecDestinosOut.emplace();
    Database::Savepoint transaccion(db);
    // Validating is a road of its own: its window's right, and no customer's.
    const WindowRights::Scope validacion(request.boModoVal ? context.windows.road(QStringLiteral("MantenimientosService.GrabaRecogida:validacion")) : nullptr);
    const QString tabla = request.strLogicalNameRec;
    const QString codFila = streamText(recogida, 0, QStringLiteral("V_COD"));
    const bool edicion = !codFila.isEmpty()
                         && existe(db, QStringLiteral("SELECT 1 FROM \"%1\" WHERE V_COD = ?1").arg(tabla), {codFila});
    // An empty reserved code asks for the counter's next code and keys nothing. The same new
    // pickup sent again under its reserved code: the stored one is the answer, nothing stored;
    // another pickup on a code the login used already is refused, as is a code the login did not
    // draw from the counter or that a pickup holds.
    const QString reservado = request.strCodReservado;
    const QByteArray huella = edicion || reservado.isEmpty() ? QByteArray() : huellaDe(request);
    if (!huella.isEmpty()) {
        if (const std::optional<Reservado> previo = codigoReservado(db, session.loginId, reservado)) {
            if (previo->huella != huella) {
                reply.intCodErrorOut = codigoAjeno;
                return reply;
            }
            respuestaReenviada(db, tabla, previo->codigo, destinos, reply);
            reply.Result = true;
            return reply;
        }
        if (!NewCodes::reservable(context, reservado)) {
            reply.intCodErrorOut = codigoAjeno;
            return reply;
        }
    }

    // The checks, before anything is written.
    const RowCheck comprobada =
        checkRow(context, [&recogida](const QString& columna) { return streamValue(recogida, 0, columna); });
    reply.intCodErrorOut = comprobada.codError;
    reply.intIdNoAdmOut = comprobada.idNoAdm;
    const std::optional<Poblacion> origen =
        comprobada.codError == 0 ? std::optional<Poblacion>(Poblacion{comprobada.codAgeOri, comprobada.codProOri}) : std::nullopt;
    const std::optional<Poblacion> destino =
        comprobada.destino ? std::optional<Poblacion>(Poblacion{comprobada.codAgeDes, comprobada.codProDes}) : std::nullopt;
    QList<std::optional<Poblacion>> poblacionesDestinos;
    const bool destinoRechazado = compruebaDestinos(db, destinos, reply, poblacionesDestinos);
    if (reply.intCodErrorOut != 0 || destinoRechazado)
        return reply;

    // The pickup row, its creator the session's.
    const QString codigo = edicion ? codFila : !reservado.isEmpty() ? reservado : NewCodes(context).take();
    const double porteDeb = streamValue(recogida, 0, QStringLiteral("F_BASE_IMP")).toDouble() + streamValue(recogida, 0, QStringLiteral("F_IMPUESTO")).toDouble();
    const QString tipoRec = streamText(recogida, 0, QStringLiteral("V_TIPO_REC")).isEmpty() ? QStringLiteral("N")
                                                                                       : streamText(recogida, 0, QStringLiteral("V_TIPO_REC"));
    const QStringList creacion{QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                               QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA")};
    const QList<std::pair<QString, core::Variant>> fijos =
        columnasFijas(db, session, codigo, tipoRec, *origen, destino, porteDeb, request.boModoVal, edicion, tralvo);
    // Every row the save writes takes one row version and goes through the write gate at the end.
    const qint64 version = [&db] {
        const Database::KeptWrite siguiente = db.keptWrite(nextVersionSql());
        return siguiente->step() ? siguiente->value(0).toInt64() : 0;
    }();
    WriteGate& gate = db.gate();
    const qsizetype marca = gate.mark();
    EscrituraFila filaRecogida(db, tabla, recogida, edicion ? creacion : QStringList(), version);
    filaRecogida.escribe(recogida, 0, fijos, edicion ? guidPor(db, tabla, QStringLiteral("V_COD = ?1"), {codigo}) : core::Variant::null());
    if (!edicion) {
        if (!huella.isEmpty()) {
            const Database::KeptWrite anota = db.keptWrite(pickupsql::noteReservation());
            anota->bind(1, session.loginId);
            anota->bind(2, reservado);
            anota->bind(3, codigo);
            anota->bind(4, huella);
            anota->step();
        }
        addCreationStates(context, session, {codigo});
    }

    // The notices and references: one row each, of the pickup.
    const auto filaDeRecogida = [&](const QString& nombre, const MemTable& t) {
        if (!conFilas(t))
            return;
        EscrituraFila f(db, nombre, t, {}, version);
        const Database::KeptWrite guid = db.keptWrite(pickupsql::detailGuid(nombre));
        guid->bind(1, codigo);
        f.escribe(t, 0, {{QStringLiteral("V_COD_REC"), codigo}}, guid->step() ? guid->value(0) : core::Variant::null());
    };
    filaDeRecogida(tablaAvisos, avisos);
    filaDeRecogida(tablaRef, ref);

    // The destinations: the removed ones go, the new ones are numbered by the server.
    if (!tralvo) {
        borraDestinos(db, codigo, idsBorrados, version);
        if (conFilas(destinos))
            escribeDestinos(db, destinos, codigo, version, poblacionesDestinos, reply);
    }
    // Each row written, checked against its table's rights in its old and new state.
    gate.check(marca, concedidos);
    respuestaDeFila(db, tabla, codigo, reply);
    transaccion.commit();
    reply.Result = true;
    reply.intCodErrorEstOut = context.faults.takePickupStateError();
    return reply;
}

} // namespace server
