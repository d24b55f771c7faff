/*
 * Saves one service as a unit: its header in SERVICIOS, its urban lines in SERV_URB and its bridge
 * lines in ALBARANES with ALB_AVISOS. run decodes the three streams, recognises certain calls sent
 * again, validates the header and the marked lines, and only when no code came back writes the
 * rows, has the gate judge them and commits. Escritura turns stream rows into inserts or updates;
 * Guardadas and guardada read the stored row that decides between the two. The times in the reply
 * are read back from the stored rows.
 */
#include "server/invoicing/GrabaServicio.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/Database.h"
#include "server/NewGuids.h"
#include "server/Procedures.h"
#include "server/ResentCalls.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/StreamValues.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/WriteGate.h"

#include <QtCore/QHash>

#include <cmath>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace grabaservicio {

using dataset::MemTable;
using Valores = QList<std::pair<QString, core::Variant>>;

// Kept answers are found by login, road and "branch/number". Creating a service and deleting its
// notes share that last key, so each has its own road and neither answer is taken for the other.
const QString camino = QStringLiteral("SincFactuService.GrabaServicio");
// The road under which a change of a stored service that deletes bridge lines is kept.
const QString caminoBorrado = QStringLiteral("SincFactuService.GrabaServicio:borrado");

// Missing or empty bytes leave the table untouched, which filas then counts as no rows. Of a
// stream with several tables only the first is taken.
void decodifica(const std::optional<QByteArray>& bytes, MemTable& table)
{
    if (!bytes || bytes->isEmpty())
        return;
    dataset::TableStream stream(*bytes);
    if (const QStringList names = stream.names(); !names.isEmpty())
        stream.take(table, names.first());
}

int filas(const MemTable& t)
{
    return t.isActive() ? t.recordCount() : 0;
}

bool digitos(const QString& v, qsizetype n)
{
    // Compares with the ASCII digits because QChar's own digit test also accepts those of other
    // scripts, which would make a different key.
    return v.size() == n && std::all_of(v.cbegin(), v.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A line the client marked as changed (a stream without the mark: every line).
bool marcada(const MemTable& t, int fila, const QString& campo)
{
    return t.fieldIndex(campo) < 0 || streamValue(t, fila, campo).toBool();
}

// No value: null, blanks, 0 or false.
bool vacio(const core::Variant& v)
{
    // A number 0 is no value but the text "0" is one: texts are judged by their trimmed length
    // alone. Kinds not named here, such as times, go by the variant's own isEmpty.
    switch (v.kind()) {
    case core::VariantKind::String:
        return v.toString().trimmed().isEmpty();
    case core::VariantKind::Boolean:
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
    case core::VariantKind::Double:
        return v.toDouble() == 0;
    default:
        return v.isEmpty();
    }
}

// The same value as the column holds it (a time to the second).
bool igual(const ColumnDef& c, const core::Variant& a, const core::Variant& b)
{
    // Two empty values match whatever their kinds, so a null stored and a 0 or false sent are no
    // change; an empty one against a real value is.
    if (vacio(a) || vacio(b))
        return vacio(a) && vacio(b);
    // Times are counted in days, so the difference times 86400 is in seconds: 0.4 seconds apart is
    // the same moment, 2 seconds apart is not.
    if (c.type == dataset::FieldType::DateTime)
        return std::abs(a.toDateTime().days() - b.toDateTime().days()) * 86400.0 < 1.0;
    if (c.type == dataset::FieldType::Float)
        return std::abs(a.toDouble() - b.toDouble()) < 1e-9;
    // The remaining types meet as trimmed text, so an integer 5 matches the text " 5 ".
    return a.toString().trimmed() == b.toString().trimmed();
}

// A value for the column: a text as sent (the write gate refuses one longer than its column,
// never cut), any other converted to the column's type.
core::Variant paraColumna(const ColumnDef& c, const core::Variant& v)
{
    if (v.isEmpty())
        return core::Variant::null();
    if (c.type == dataset::FieldType::String || c.type == dataset::FieldType::Memo)
        return v.kind() == core::VariantKind::String ? v : core::Variant(v.toString());
    // A field is built from the column's definition just to borrow its conversion. A value that
    // converts to nothing is bound as NULL, not left unassigned.
    const core::Variant convertido = dataset::Field(c.name, c.type, c.size).convert(v);
    return convertido.isUnassigned() ? core::Variant::null() : convertido;
}

// The text of a read of a table's rows by the named key columns.
QString seleccion(const TableDef& def, const QString& columnas, const QStringList& clave)
{
    // Parameters are numbered in the order of clave, so the caller binds its values in that same
    // order: V_COD_AGE and V_COD_SERV become ?1 and ?2. Each name must be a column of def, since
    // its index is used without a test.
    QStringList condicion;
    for (int i = 0; i < clave.size(); ++i)
        condicion.append(QStringLiteral("%1 = ?%2").arg(TableCatalog::quoted(def.columns[def.columnIndex(clave[i])].name)).arg(i + 1));
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columnas, TableCatalog::quoted(def.name), condicion.join(QStringLiteral(" AND ")));
}

// The stored rows of a table by a key of fixed columns, its statement compiled once for a call's
// rows: each row only binds.
class Guardadas {
public:
    Guardadas(Database& db, const TableDef& def, const QStringList& clave) : m_read(db.keptWrite(seleccion(def, QStringLiteral("*"), clave)))
    {
        // The names are kept in the order of the result's columns, so a position in m_nombres is
        // also the column number that value takes.
        for (int c = 0; c < m_read->columnCount(); ++c)
            m_nombres.append(m_read->columnName(c).toUpper());
    }

    // The row by the key's values in the order of the columns: column name upper case: value,
    // empty when none.
    QHash<QString, core::Variant> fila(const Valores& clave)
    {
        // A row that is found has at least its key columns, so an empty hash can only mean that
        // nothing is stored. Escritura relies on this to choose between insert and update.
        QHash<QString, core::Variant> fila;
        if (busca(clave)) {
            fila.reserve(m_nombres.size());
            for (int c = 0; c < m_nombres.size(); ++c)
                fila.insert(m_nombres[c], m_read->value(c));
        }
        // SQLite takes new bindings only on a reset statement, and a reset ends access to the row,
        // so it comes after the values are read and before the next search.
        m_read->reset();
        return fila;
    }
    // The named columns (upper case) of the row, null when there is none.
    QList<core::Variant> valores(const Valores& clave, const QList<int>& columnas)
    {
        // The list has one entry for each column asked, with null for a missing row or a column of
        // -1, so the caller may index it without testing.
        QList<core::Variant> v;
        const bool hay = busca(clave);
        for (int c : columnas)
            v.append(hay && c >= 0 ? m_read->value(c) : core::Variant::null());
        m_read->reset();
        return v;
    }
    // Gives -1 for a name the table lacks, which valores accepts. The name must come in upper
    // case.
    int columna(const QString& nombre) const { return int(m_nombres.indexOf(nombre)); }

private:
    // Binds by position: the names in clave are not looked at, so its order must be that of the
    // constructor's key. The statement is left standing on the row for the caller to read and then
    // reset.
    bool busca(const Valores& clave)
    {
        for (int i = 0; i < clave.size(); ++i)
            m_read->bind(i + 1, clave[i].second);
        return m_read->step();
    }

    Database::KeptWrite m_read;
    QStringList m_nombres;
};

// The stored row of a table by its key (column name upper case: value), empty when none.
QHash<QString, core::Variant> guardada(Database& db, const TableDef& def, const Valores& clave)
{
    // Meant for a single row, as it sets up a Guardadas for each call; the urban lines share one
    // across their loop instead.
    QStringList columnas;
    for (const auto& [nombre, v] : clave)
        columnas.append(nombre);
    return Guardadas(db, def, columnas).fila(clave);
}

// How the rows of a stream are written into a stored table: the columns they share but the
// server's, the key and the server's values given. Worked out once for the stream's fields and
// the names of the key and the server's values, which every row gives in the same order; each
// row then only binds. A server's column (rights "keeps") that the row sends with another value
// than the server's (the stored one, for a new row the server's or none) fails the call.
class Escritura {
public:
    Escritura(Database& db, const QString& tabla, const MemTable& origen, const QStringList& clave, const QStringList& servidor)
        : m_db(db), m_def(db.catalog().table(tabla)), m_origen(origen), m_claves(int(clave.size()))
    {
        // May be null, for a table with no columns kept by the server, hence the test before each
        // use.
        const QSet<QString>* guardadas = db.rights().keptColumns(m_def);
        QStringList dadas;
        // Key names go first and the server's after them, in both lists. escribe counts on this
        // order when it binds, and dadas gives each name's place in it. Each name must be a column
        // of the table.
        for (const QString& nombre : clave + servidor) {
            dadas.append(nombre.toUpper());
            m_nombres.append(TableCatalog::quoted(m_def.columns[m_def.columnIndex(nombre)].name));
        }
        for (int f = 0; f < origen.fieldCount(); ++f) {
            const dataset::Field& campo = origen.field(f);
            const int c = m_def.columnIndex(campo.name());
            // Stream fields the table does not have are passed over. That lets one bridge stream
            // feed both ALBARANES and ALB_AVISOS, each taking the columns it knows.
            if (!campo.isStored() || c < 0)
                continue;
            const ColumnDef& col = m_def.columns[c];
            const QString nombre = col.name.toUpper();
            const bool delServidor = guardadas && guardadas->contains(nombre);
            const int dada = int(dadas.indexOf(nombre));
            // The GUID and the version are bound by escribe itself. A column the caller gives a
            // value for is already in m_nombres; adding it again from the stream would name it
            // twice in the statement and let the client's value compete.
            if (nombre == TableCatalog::guidColumn || nombre == m_def.versionColumn.toUpper() || (dada >= 0 && !delServidor))
                continue;
            // Kept columns are never written from the stream. They are set aside so that escribe
            // can compare what was sent with what the server holds.
            if (delServidor) {
                m_delServidor.append({f, &col, dada, nombre});
                continue;
            }
            m_columnas.append({f, &col, -1, nombre});
            m_nombres.append(TableCatalog::quoted(col.name));
        }
    }

    // The row of the stream: inserted when nothing is stored under the key (antes empty), else
    // updated.
    void escribe(int fila, const Valores& clave, const Valores& servidor, qint64 version, const QHash<QString, core::Variant>& antes)
    {
        // The values must match the constructor's names in number and order, because only values
        // are bound here. The assertion tests the number alone, and only in builds that keep
        // assertions.
        Q_ASSERT(clave.size() == m_claves && clave.size() + servidor.size() + m_columnas.size() == m_nombres.size());
        // Reads key and server's values as one run. With a key of two, dado(1) is the second key
        // value and dado(2) the first of the server's.
        const auto dado = [&](int i) { return i < m_claves ? clave[i].second : servidor[i - m_claves].second; };
        for (const Columna& c : std::as_const(m_delServidor)) {
            const core::Variant v = m_origen.valueAt(fila, c.campo);
            // A new row leaves the server's columns empty for the server to fill.
            if (antes.isEmpty() && v.isEmpty())
                continue;
            // For a stored row the yardstick is the stored value, even where the server is about
            // to give a new one: the client must send back what it read. For a new row it is the
            // server's value, or null when none is given.
            const core::Variant debido = !antes.isEmpty() ? antes.value(c.nombre) : c.dada >= 0 ? dado(c.dada) : core::Variant::null();
            if (!igual(*c.col, v, debido))
                throw ServerError(QStringLiteral("%1 of \"%2\" is the server's").arg(c.col->name, m_def.name), noRightText);
        }
        const int dados = int(clave.size() + servidor.size());
        // Each statement is prepared at its first use, so a stream of changes alone never prepares
        // the insert.
        SqliteStatement& s = antes.isEmpty() ? insercion() : actualizacion();
        int i = 1;
        for (int k = 0; k < dados; ++k)
            s.bind(i++, dado(k));
        for (const Columna& c : std::as_const(m_columnas))
            s.bind(i++, paraColumna(*c.col, m_origen.valueAt(fila, c.campo)));
        // The tail differs by statement. With 2 key columns, 1 server's and 5 of the stream, 8
        // parameters are bound already: an insert takes the GUID as ?9 and the version as ?10, an
        // update the version as ?9 and the key again as ?10 and ?11.
        if (antes.isEmpty()) {
            s.bind(i++, newGuid());
            s.bind(i, version);
        } else {
            s.bind(i++, version);
            for (const auto& [nombre, v] : clave)
                s.bind(i++, v);
        }
        // The reset readies the statement for the next row, whose bindings SQLite would otherwise
        // refuse.
        s.step();
        s.reset();
    }

private:
    struct Columna {
        // The field's position in the stream, not the column's in the table.
        int campo;
        const ColumnDef* col;
        int dada; // its place among the key's and the server's values, -1 when none
        QString nombre; // upper case
    };

    SqliteStatement& insercion()
    {
        // The two extra marks are for the GUID and the version, which are not in m_nombres. Their
        // place at the end must agree with the binding in escribe.
        if (!m_insert) {
            QStringList marcas;
            for (int i = 1; i <= m_nombres.size() + 2; ++i)
                marcas.append(QStringLiteral("?%1").arg(i));
            m_insert = m_db.prepareWrite(QStringLiteral("INSERT INTO %1 (%2, \"U_GUID\", %3) VALUES (%4)")
                                             .arg(TableCatalog::quoted(m_def.name), m_nombres.join(u", "), TableCatalog::quoted(m_def.versionColumn),
                                                  marcas.join(u", ")));
        }
        return *m_insert->statement;
    }
    SqliteStatement& actualizacion()
    {
        // The key columns are in the SET list too, with the values the condition looks for, so
        // they do not change. No GUID is set: a row keeps the one it was inserted with.
        if (!m_update) {
            QStringList asignaciones;
            for (int i = 0; i < m_nombres.size(); ++i)
                asignaciones.append(QStringLiteral("%1 = ?%2").arg(m_nombres[i]).arg(i + 1));
            asignaciones.append(QStringLiteral("%1 = ?%2").arg(TableCatalog::quoted(m_def.versionColumn)).arg(m_nombres.size() + 1));
            QStringList condicion;
            // The first m_claves names are the key. Their second set of parameters starts after
            // the version, so at the number of names plus 2.
            for (int i = 0; i < m_claves; ++i)
                condicion.append(QStringLiteral("%1 = ?%2").arg(m_nombres[i]).arg(m_nombres.size() + 2 + i));
            m_update = m_db.prepareWrite(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                             .arg(TableCatalog::quoted(m_def.name), asignaciones.join(u", "), condicion.join(QStringLiteral(" AND "))));
        }
        return *m_update->statement;
    }

    // The database, the table's definition and the stream are held by reference, and each Columna
    // points into the definition, so they must all outlive this object.
    Database& m_db;
    const TableDef& m_def;
    const MemTable& m_origen;
    const int m_claves;
    QStringList m_nombres; // the written columns quoted: the key's, the server's, the stream's
    QList<Columna> m_columnas; // the stream's written columns
    QList<Columna> m_delServidor; // the server's columns the stream carries, checked
    std::optional<Database::WriteStatement> m_insert, m_update;
};

// One row of the stream written: see Escritura.
void escribe(Database& db, const QString& tabla, const MemTable& origen, int fila, const Valores& clave, const Valores& servidor,
             qint64 version, const QHash<QString, core::Variant>& antes)
{
    // The names are split from the values because Escritura wants them at construction. For a loop
    // over many rows one Escritura is kept instead, as for the urban lines.
    QStringList nombresClave, nombresServidor;
    for (const auto& [nombre, v] : clave)
        nombresClave.append(nombre);
    for (const auto& [nombre, v] : servidor)
        nombresServidor.append(nombre);
    Escritura(db, tabla, origen, nombresClave, nombresServidor).escribe(fila, clave, servidor, version, antes);
}

void borra(Database& db, const QString& tabla, const Valores& clave)
{
    // A key that matches nothing is no error in SQL, so this passes in silence; a caller that must
    // know tests with existe first. The names are quoted as given, without a look in the
    // catalogue.
    QStringList condicion;
    for (int i = 0; i < clave.size(); ++i)
        condicion.append(QStringLiteral("%1 = ?%2").arg(TableCatalog::quoted(clave[i].first)).arg(i + 1));
    const Database::KeptWrite s =
        db.keptWrite(QStringLiteral("DELETE FROM %1 WHERE %2").arg(TableCatalog::quoted(tabla), condicion.join(QStringLiteral(" AND "))));
    for (int i = 0; i < clave.size(); ++i)
        s->bind(i + 1, clave[i].second);
    s->step();
    s->reset();
}

bool existe(Database& db, const QString& sql, const QList<core::Variant>& valores)
{
    // The values go to ?1, ?2 and so on in list order. Only the presence of a row counts, so the
    // query's columns do not matter.
    const Database::KeptWrite s = db.keptWrite(sql);
    for (int i = 0; i < valores.size(); ++i)
        s->bind(i + 1, valores[i]);
    const bool hay = s->step();
    s->reset();
    return hay;
}

// The header's code of TextoErrorGrabaServicio, 0 for a header the server takes.
int codigoCabecera(Database& db, const QString& agencia, const QString& cliente, const MemTable& servicio)
{
    // The checks run in a fixed order and the first that fails gives the code: a customer both
    // B_BAJA and B_BLOQUEADO_DEV answers 9, not 11. The coalesce makes a null flag count as not
    // set.
    const Database::KeptWrite c = db.keptWrite(QStringLiteral(
        "SELECT coalesce(B_ACTIVO, 0), coalesce(B_BAJA, 0), coalesce(B_BLOQUEADO_DEV, 0) FROM \"CONS_CLIENTES\" WHERE V_COD_AGE = ?1 AND V_COD = ?2"));
    c->bind(1, agencia);
    c->bind(2, cliente);
    const bool hay = c->step();
    // The flags are copied before the reset ends access to the row. With no customer row all three
    // are false, so an unknown customer answers 1 like an inactive one.
    const bool activo = hay && c->value(0).toBool(), baja = hay && c->value(1).toBool(), bloqueado = hay && c->value(2).toBool();
    c->reset();
    if (!activo)
        return 1;
    if (baja)
        return 9;
    if (bloqueado)
        return 11;
    // Department, vehicle and priority are optional: a blank one passes, and only a code that is
    // given must exist under the branch. The date alone is required.
    const QString departamento = streamText(servicio, 0, QStringLiteral("V_COD_CLI_DEP"));
    if (!departamento.isEmpty()
        && !existe(db, QStringLiteral("SELECT 1 FROM \"CONS_CLI_DEP\" WHERE V_COD_AGE = ?1 AND V_COD_CLI = ?2 AND V_COD = ?3"),
                   {agencia, cliente, departamento}))
        return 2;
    if (streamValue(servicio, 0, QStringLiteral("D_FECHA")).isEmpty())
        return 4;
    const QString vehiculo = streamText(servicio, 0, QStringLiteral("V_COD_VEH"));
    if (!vehiculo.isEmpty()
        && !existe(db, QStringLiteral("SELECT 1 FROM \"FACTU_CONS_VEHICULOS\" WHERE V_COD_AGE = ?1 AND V_COD = ?2"), {agencia, vehiculo}))
        return 6;
    const QString prioridad = streamText(servicio, 0, QStringLiteral("V_COD_PRIOR"));
    if (!prioridad.isEmpty()
        && !existe(db, QStringLiteral("SELECT 1 FROM \"CONS_PRIORIDADES\" WHERE V_COD_AGE = ?1 AND V_COD = ?2"), {agencia, prioridad}))
        return 12;
    return 0;
}

core::DateTime fecha(const core::Variant& v)
{
    // An empty column becomes a default DateTime, so the reply's times need no null test.
    return v.isEmpty() ? core::DateTime() : v.toDateTime();
}

// What tells a service sent again from other rows: everything the call sends.
QByteArray huellaDe(const GrabaServicio::Request& r)
{
    // The order in which parts are added is part of the digest and must stay the same for a
    // repeated call to match. A missing list adds nothing, exactly like an empty one.
    ResentCalls::Digest d;
    d.addStream(r.bServicio).addStream(r.bServUrb).addStream(r.bServPuente).addValue(r.boInsertServ);
    for (int i = 0; r.arrBorrServUrb && i < r.arrBorrServUrb->Count(); ++i)
        d.addValue(r.arrBorrServUrb->ItemAt(i));
    for (int i = 0; r.arrBorrServPuente && i < r.arrBorrServPuente->Count(); ++i)
        d.addValue(r.arrBorrServPuente->ItemAt(i));
    return d.result();
}

// The reply as kept for a call sent again: the three times, then each urban line's ids, time and
// GUID, then each bridge line's sub-number.
QByteArray guardaRespuesta(const GrabaServicio::Reply& r)
{
    // The count in fourth place marks where the urban lines end. Two urban lines and one bridge
    // line make 4 + 2 * 4 + 1 = 13 values, the bridge line's at index 12. Error codes are not
    // kept, as only a reply without any gets this far.
    QList<core::Variant> v{r.dtFecHoraAltaOut, r.dtFecHoraAsigRepOut, r.dtFecHoraCompletoOut, r.arrServUrbOut->Count()};
    for (int i = 0; i < r.arrServUrbOut->Count(); ++i) {
        const ServUrbFactuStruct& u = *r.arrServUrbOut->ItemAt(i);
        v << u.intId << u.intIdOut << u.dtFecHoraAltaOut << u.strGuidOut;
    }
    for (int i = 0; i < r.arrServPuenteOut->Count(); ++i)
        v << r.arrServPuenteOut->ItemAt(i)->strSubAlbaran;
    return ResentCalls::answer(v);
}

GrabaServicio::Reply respuestaGuardada(const QByteArray& kept)
{
    // Reads back the layout of guardaRespuesta, so the two must change together. value gives a
    // default past the end of the list instead of failing.
    const QList<core::Variant> v = ResentCalls::values(kept);
    GrabaServicio::Reply r;
    r.arrServUrbOut.emplace();
    r.arrServPuenteOut.emplace();
    // Not among the kept values: only successful calls are noted, so a kept answer stands for
    // true.
    r.Result = true;
    r.dtFecHoraAltaOut = core::DateTime(v.value(0).toDouble());
    r.dtFecHoraAsigRepOut = core::DateTime(v.value(1).toDouble());
    r.dtFecHoraCompletoOut = core::DateTime(v.value(2).toDouble());
    const int urbanas = v.value(3).toInt();
    // Each urban line takes four values, and what is left after the last of them is bridge lines,
    // one value each.
    int i = 4;
    for (int k = 0; k < urbanas; ++k, i += 4) {
        ServUrbFactuStruct& u = r.arrServUrbOut->AddNew();
        u.intId = v.value(i).toInt();
        u.intIdOut = v.value(i + 1).toInt();
        u.dtFecHoraAltaOut = core::DateTime(v.value(i + 2).toDouble());
        u.strGuidOut = v.value(i + 3).toString();
    }
    for (; i < v.size(); ++i)
        r.arrServPuenteOut->AddNew().strSubAlbaran = v[i].toString();
    return r;
}


// A bridge line's sub-number, "001" to "999" (a ServerError otherwise).
QString subnumero(const QString& sub)
{
    // Nothing is padded or cut to fit: "7" is refused, not read as "007". The message shows at
    // most 20 characters of what was sent.
    if (!digitos(sub, 3) || sub == u"000")
        throw ServerError(QStringLiteral("A bridge line's sub-number is one of 001 to 999, not \"%1\"").arg(sub.left(20)));
    return sub;
}

// The text inputs of "PA_GRABA_ALBARAN_ERROR" and the bridge line's fields they take.
const std::pair<QString, QString> notaEntradas[] = {
    {QStringLiteral("vCodCli"), QStringLiteral("V_COD_CLI")},
    {QStringLiteral("vCodCliDep"), QStringLiteral("V_COD_CLI_DEP")},
    {QStringLiteral("vCodRep"), QStringLiteral("V_COD_REP")},
    {QStringLiteral("vCodArti"), QStringLiteral("V_COD_ARTI")},
    {QStringLiteral("vCodSalRuta"), QStringLiteral("V_COD_SAL_RUTA")},
    {QStringLiteral("vCodRuta"), QStringLiteral("V_COD_RUTA")},
    {QStringLiteral("vCodAgeOri"), QStringLiteral("V_COD_AGE_ORI")},
    {QStringLiteral("vCodAgeDes"), QStringLiteral("V_COD_AGE_DES")},
    {QStringLiteral("vCodPais"), QStringLiteral("V_COD_PAIS")},
    {QStringLiteral("vFranjaHoraria"), QStringLiteral("V_FRANJA_HORARIA")},
};

} // namespace grabaservicio

// Leaves in one of four ways: a ServerError, the kept answer of a repeated call, a reply with
// error codes, or the saved reply. Only the last reaches the commit.
GrabaServicio::Reply GrabaServicio::run(ServerContext& context, const Request& request)
{
    using namespace grabaservicio;
    const Session session = context.currentSession();
    Database& db = context.db;
    MemTable servicio, urbanas, puente;
    decodifica(request.bServicio, servicio);
    decodifica(request.bServUrb, urbanas);
    decodifica(request.bServPuente, puente);
    // A stream that is missing or holds no table counts as 0 rows and is refused here as well, so
    // the code below can read row 0 freely.
    if (filas(servicio) != 1)
        throw ServerError(QStringLiteral("A service is saved with its one header row"));
    const int borradasUrb = request.arrBorrServUrb ? request.arrBorrServUrb->Count() : 0;
    const int borradasPuente = request.arrBorrServPuente ? request.arrBorrServPuente->Count() : 0;
    // Lines sent and lines deleted count together for each kind, and lines without a change mark
    // count too.
    if (filas(urbanas) + borradasUrb > maxLines || filas(puente) + borradasPuente > maxLines)
        throw ServerError(QStringLiteral("At most %1 lines of a kind are saved with a service").arg(maxLines));
    // The branch is the session's, whatever the stream carries. It is the first part of every key
    // used below, so the call reads and writes its service under that branch alone.
    const QString agencia = session.codAgencia;
    const QString codigo = streamText(servicio, 0, QStringLiteral("V_COD"));
    if (!digitos(codigo, 7))
        throw ServerError(QStringLiteral("A service number is of seven digits, not \"%1\"").arg(codigo.left(20)));
    context.log.addDetail(session.clientId, QStringList{codigo, QString::number(filas(urbanas)), QString::number(filas(puente)),
                                                        request.boInsertServ ? QStringLiteral("1") : QStringLiteral("0")}
                                                .join(u';'));

    Reply reply;
    // The lists are optional values and must exist before AddNew or Count is called on them.
    reply.arrServUrbOut.emplace();
    reply.arrServPuenteOut.emplace();
    // Opened before the stored row is read, so the decision between new and changed and the writes
    // that follow from it belong to the same unit.
    Database::Savepoint transaccion(db);
    const TableDef& defServicios = db.catalog().table(QStringLiteral("SERVICIOS"));
    const Valores claveServicio{{QStringLiteral("V_COD_AGE"), agencia}, {QStringLiteral("V_COD_SERV"), codigo}};
    const QHash<QString, core::Variant> antes = guardada(db, defServicios, claveServicio);
    // A new service on a number in use: the same call sent again by its login gets the first
    // answer; any other is refused.
    const QString clave = agencia + u'/' + codigo;
    // Only deletions of bridge lines in a change make it a call whose answer is kept; deleting
    // urban lines alone does not.
    const bool borraNotas = !request.boInsertServ && borradasPuente > 0;
    // Worked out only for the calls whose answer is kept. Any other change leaves it empty, as it
    // is neither looked up nor noted.
    const QByteArray huella = request.boInsertServ || borraNotas ? huellaDe(request) : QByteArray();
    if (request.boInsertServ && !antes.isEmpty()) {
        if (const std::optional<ResentCalls::Kept> previo = ResentCalls::find(db, session.loginId, camino, clave);
            previo && previo->digest == huella)
            return respuestaGuardada(previo->answer);
        throw ServerError(QStringLiteral("The service number %1 is in use").arg(codigo),
                          QStringLiteral("El número de servicio %1 ya está en uso").arg(codigo));
    }
    // A change never creates: without a stored service it fails before any line is checked.
    if (!request.boInsertServ && antes.isEmpty())
        throw ServerError(QStringLiteral("No service %1 to change").arg(codigo), QStringLiteral("El servicio %1 no existe").arg(codigo));
    // A change that deletes delivery notes, sent again by its login after it was applied, gets
    // the first answer and deletes nothing more (a line may have taken a deleted sub-number since).
    if (borraNotas) {
        if (const std::optional<ResentCalls::Kept> previo = ResentCalls::find(db, session.loginId, caminoBorrado, clave);
            previo && previo->digest == huella)
            return respuestaGuardada(previo->answer);
        // Asked after the search for a kept answer, so a repeated call gets its reply without this
        // test; the flag is needed only where something is about to be deleted.
        if (!context.logins.advancedFlag(session.loginId, QStringLiteral("BorraAlbaran")))
            throw ServerError(QStringLiteral("This profile may not delete delivery notes (\"BorraAlbaran\")"),
                              QStringLiteral("No tiene permiso para borrar albaranes"));
    }

    // A login that is not a User is checked as its own customer, taken from the session. For a
    // User the customer is the one in the header sent.
    const bool cliente = session.kind != LoginKind::User;
    const QString codCliente = cliente ? session.codCliente : streamText(servicio, 0, QStringLiteral("V_COD_CLI"));
    reply.intCodErrorOut = codigoCabecera(db, agencia, codCliente, servicio);
    // The lines the call writes, each checked as the services form checks it before posting it
    // ("PA_GRABA_SERV_URB_ERROR", "PA_GRABA_ALBARAN_ERROR"): a code on any line stores nothing.
    bool lineaRechazada = false;
    // A first pass that writes nothing. A line without the mark gets its entry in the reply too,
    // so the entries stay in step with the stream's rows.
    for (int fila = 0; fila < filas(urbanas); ++fila) {
        ServUrbFactuStruct& r = reply.arrServUrbOut->AddNew();
        r.intId = r.intIdOut = streamValue(urbanas, fila, QStringLiteral("I_ID")).toInt();
        if (!marcada(urbanas, fila, QStringLiteral("B_MODIFICADO")))
            continue;
        const Procedures::Verdict v = context.procedures.validate(
            QStringLiteral("PA_GRABA_SERV_URB_ERROR"), db,
            {{QStringLiteral("vCodAge"), agencia},
             {QStringLiteral("vCodServ"), codigo},
             {QStringLiteral("vCodCliAlta"), streamText(urbanas, fila, QStringLiteral("V_COD_CLI_ALTA"))},
             {QStringLiteral("vCodRep"), streamText(urbanas, fila, QStringLiteral("V_COD_REP"))},
             {QStringLiteral("bInsertServ"), request.boInsertServ}});
        // A refusal ends the call at once with a ServerError. A code is only noted and the loop
        // goes on, so the client receives the codes of all the checked lines in one reply.
        if (!v.refusal.isEmpty())
            throw ServerError(v.refusal, noRightText);
        r.intCodErrorOut = int(v.code);
        lineaRechazada = lineaRechazada || v.code != 0;
    }
    for (int fila = 0; fila < filas(puente); ++fila) {
        ServPuenteFactuStruct& r = reply.arrServPuenteOut->AddNew();
        // The sub-number is checked even on a line that is skipped next, so a malformed one fails
        // the call before anything is written.
        r.strSubAlbaran = subnumero(streamText(puente, fila, QStringLiteral("V_SUBALBARAN")));
        // A bridge line counts when it is marked changed or marked new; the writing loop further
        // down uses the same test, so a line is written only if it was checked here.
        if (!marcada(puente, fila, QStringLiteral("B_MODIFICADO")) && !streamValue(puente, fila, QStringLiteral("B_NUEVO")).toBool())
            continue;
        QHash<QString, core::Variant> entradas{{QStringLiteral("vCodAge"), agencia},
                                               {QStringLiteral("vAlbaran"), codigo},
                                               {QStringLiteral("vSubAlbaran"), r.strSubAlbaran},
                                               {QStringLiteral("dFecha"), streamValue(puente, fila, QStringLiteral("D_FECHA"))},
                                               {QStringLiteral("sdHoraAlbIni"), streamValue(puente, fila, QStringLiteral("SD_HORA_ALB_INI"))},
                                               {QStringLiteral("sdHoraAlbFin"), streamValue(puente, fila, QStringLiteral("SD_HORA_ALB_FIN"))}};
        // A field with no value goes in as an empty text, not as null, unlike the date and the
        // hours above.
        for (const auto& [entrada, campo] : notaEntradas)
            entradas.insert(entrada, streamValue(puente, fila, campo).isEmpty() ? QString() : streamValue(puente, fila, campo).toString());
        const Procedures::Verdict v = context.procedures.validate(QStringLiteral("PA_GRABA_ALBARAN_ERROR"), db, entradas);
        if (!v.refusal.isEmpty())
            throw ServerError(v.refusal, noRightText);
        r.intCodErrorOut = int(v.code);
        lineaRechazada = lineaRechazada || v.code != 0;
    }
    // The header's code and those of the lines are answered together, and Result is not set to
    // true. Nothing has been written yet at this point.
    if (reply.intCodErrorOut != 0 || lineaRechazada)
        return reply;
    // The lists of the checking pass are replaced with empty ones, because the loops below add an
    // entry for each line again; otherwise every line would be answered twice.
    reply.arrServUrbOut.emplace();
    reply.arrServPuenteOut.emplace();

    // One version is taken for the call, and each row it inserts or updates carries it.
    const qint64 version = db.nextVersion();
    WriteGate& gate = db.gate();
    // Taken before the first write, so that the checks against it take in the header and every
    // line.
    const qsizetype marca = gate.mark();
    // The delivery notes and their notices are written by this road alone, on the rows the
    // session's rights let it write.
    const WriteGate::Grants notas{{QStringLiteral("ALBARANES"), TableRights::Insert | TableRights::Update | TableRights::Delete},
                                  {QStringLiteral("ALB_AVISOS"), TableRights::Insert | TableRights::Update | TableRights::Delete}};
    // One moment for the whole call, so the header and the lines it creates bear exactly the same
    // time.
    const core::Variant ahora(core::DateTime::now());
    const bool nuevo = antes.isEmpty();
    // The header: the number and branch the server's, a new one's creator the session.
    Valores cabecera{{QStringLiteral("V_COD"), codigo}};
    // The creator is given only for a new service; a change adds no creation values of the
    // server's.
    if (nuevo)
        cabecera << std::pair(QStringLiteral("D_FEC_HORA_ALTA"), ahora) << std::pair(QStringLiteral("V_COD_USU_ALTA"), textOrNull(session.codUsuario))
                 << std::pair(QStringLiteral("V_COD_CLI_ALTA"), textOrNull(session.codCliente))
                 << std::pair(QStringLiteral("V_COD_CLI_DEP_ALTA"), textOrNull(session.codDepartamento));
    // The completion: who and when the server's, when it is ticked; none when it is not.
    const bool completo = streamValue(servicio, 0, QStringLiteral("B_COMPLETO")).toBool();
    const bool eraCompleto = !nuevo && antes.value(QStringLiteral("B_COMPLETO")).toBool();
    // Only a change of the tick sets these columns here. A service completed earlier and saved
    // again still ticked adds nothing, so a later save does not stamp a new time or name;
    // unticking sets all four to null.
    if (completo != eraCompleto) {
        const auto quien = [&](const QString& v) { return completo ? textOrNull(v) : core::Variant::null(); };
        cabecera << std::pair(QStringLiteral("D_FEC_HORA_COMPLETO"), completo ? ahora : core::Variant::null())
                 << std::pair(QStringLiteral("V_COD_USU_COMPLETO"), quien(session.codUsuario))
                 << std::pair(QStringLiteral("V_COD_CLI_COMPLETO"), quien(session.codCliente))
                 << std::pair(QStringLiteral("V_COD_CLI_DEP_COMPLETO"), quien(session.codDepartamento));
    }
    escribe(db, defServicios.name, servicio, 0, claveServicio, cabecera, version, antes);

    // The urban lines the client changed: a new one (an id below 0) numbered by the server.
    const TableDef& defUrb = db.catalog().table(QStringLiteral("SERV_URB"));
    // The customer's own courier, against which the courier of each new line is compared below. It
    // is empty when the customer has none.
    const QString repCliente = [&] {
        const Database::KeptWrite s = db.keptWrite(QStringLiteral("SELECT V_COD_REP FROM \"CONS_CLIENTES\" WHERE V_COD_AGE = ?1 AND V_COD = ?2"));
        s->bind(1, agencia);
        s->bind(2, codCliente);
        const QString rep = s->step() ? s->value(0).toString() : QString();
        s->reset();
        return rep;
    }();
    // Ids of 0 or below are passed over: a line still under a negative id was never stored. An id
    // that no longer exists is no error, since borra accepts a key without a row.
    for (int i = 0; i < borradasUrb; ++i)
        if (const int id = request.arrBorrServUrb->ItemAt(i); id > 0)
            borra(db, defUrb.name, {{QStringLiteral("V_COD_AGE"), agencia}, {QStringLiteral("V_COD_SERV"), codigo}, {QStringLiteral("I_ID"), id}});
    const QStringList claveLinea{QStringLiteral("V_COD_AGE"), QStringLiteral("V_COD_SERV"), QStringLiteral("I_ID")};
    Guardadas lineas(db, defUrb, claveLinea);
    // The positions are looked up once for all the lines. The order here is the order of the
    // values read below: the creation time first, the GUID second.
    const QList<int> columnasRespuesta{lineas.columna(QStringLiteral("D_FEC_HORA_ALTA")), lineas.columna(TableCatalog::guidColumn)};
    // New and changed lines need separate writers because the server gives different columns: for
    // a new line the creator, the courier and the acceptance as well. The values in the loop must
    // follow this order of names.
    Escritura lineaNueva(db, defUrb.name, urbanas, claveLinea,
                         {QStringLiteral("B_MODIFICADO"), QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                          QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA"), QStringLiteral("V_COD_REP"),
                          QStringLiteral("B_ACEPTADO_REP")});
    Escritura lineaCambiada(db, defUrb.name, urbanas, claveLinea, {QStringLiteral("B_MODIFICADO")});
    // The highest id is sought over the whole table, not per service, and an empty table starts at
    // 1. It runs again for each new line and sees the one just inserted: after 41 come 42 and 43.
    const Database::KeptWrite proxId = db.keptWrite(QStringLiteral("SELECT coalesce(max(I_ID), 0) + 1 FROM \"SERV_URB\""));
    const int campoId = urbanas.fieldIndex(QStringLiteral("I_ID"));
    const int campoRep = urbanas.fieldIndex(QStringLiteral("V_COD_REP"));
    const core::Variant usuario = textOrNull(session.codUsuario), clienteAlta = textOrNull(session.codCliente),
                        departamentoAlta = textOrNull(session.codDepartamento);
    for (int fila = 0; fila < filas(urbanas); ++fila) {
        // A stream without the id field gives 0, which is not a new line, so a marked row then has
        // to match a stored one.
        const int id = campoId < 0 ? 0 : urbanas.valueAt(fila, campoId).toInt();
        int idOut = id;
        if (marcada(urbanas, fila, QStringLiteral("B_MODIFICADO"))) {
            if (id < 0) {
                proxId->step();
                idOut = proxId->value(0).toInt();
                proxId->reset();
                // A new line's courier is none or its customer's (the client's F6 copies it).
                const QString rep = campoRep < 0 ? QString() : urbanas.valueAt(fila, campoRep).toString().trimmed();
                // The empty row at the end makes this an insert. A courier other than the
                // customer's is given as null, and the acceptance starts as false whatever the
                // line says.
                lineaNueva.escribe(fila, {{claveLinea[0], agencia}, {claveLinea[1], codigo}, {claveLinea[2], idOut}},
                                   {{QStringLiteral("B_MODIFICADO"), core::Variant(false)},
                                    {QStringLiteral("D_FEC_HORA_ALTA"), ahora},
                                    {QStringLiteral("V_COD_USU_ALTA"), usuario},
                                    {QStringLiteral("V_COD_CLI_ALTA"), clienteAlta},
                                    {QStringLiteral("V_COD_CLI_DEP_ALTA"), departamentoAlta},
                                    {QStringLiteral("V_COD_REP"), textOrNull(rep == repCliente ? rep : QString())},
                                    {QStringLiteral("B_ACEPTADO_REP"), core::Variant(false)}},
                                   version, {});
            } else {
                // The stored row serves twice: its absence fails the call, and its values are what
                // the server's columns in the stream are compared with.
                const Valores clave{{claveLinea[0], agencia}, {claveLinea[1], codigo}, {claveLinea[2], id}};
                const QHash<QString, core::Variant> linea = lineas.fila(clave);
                if (linea.isEmpty())
                    throw ServerError(QStringLiteral("No urban line %1 of the service %2").arg(id).arg(codigo),
                                      QStringLiteral("La línea urbana %1 del servicio %2 no existe").arg(id).arg(codigo));
                lineaCambiada.escribe(fila, clave, {{QStringLiteral("B_MODIFICADO"), core::Variant(false)}}, version, linea);
            }
        }
        // Read back after the write because escribe makes a new line's GUID itself and does not
        // return it. An unmarked line is only read, so the client gets its stored time and GUID
        // too.
        const QList<core::Variant> guardadaLinea =
            lineas.valores({{claveLinea[0], agencia}, {claveLinea[1], codigo}, {claveLinea[2], idOut}}, columnasRespuesta);
        ServUrbFactuStruct& r = reply.arrServUrbOut->AddNew();
        r.intId = id;
        r.intIdOut = idOut;
        r.dtFecHoraAltaOut = fecha(guardadaLinea[0]);
        r.strGuidOut = guardadaLinea[1].toString();
    }

    // The bridge lines: the service's delivery notes, their notices beside them.
    const TableDef& defAlb = db.catalog().table(QStringLiteral("ALBARANES"));
    const TableDef& defAvisos = db.catalog().table(QStringLiteral("ALB_AVISOS"));
    // Notes and notices share the same three key columns, so one key serves both tables.
    const auto claveNota = [&](const QString& sub) {
        return Valores{{QStringLiteral("V_COD_AGE"), agencia}, {QStringLiteral("V_ALBARAN"), codigo}, {QStringLiteral("V_SUBALBARAN"), sub}};
    };
    // Deletions come before the lines are written, so a call may delete note 002 and send a new
    // 002: the loop below then finds nothing stored and inserts it.
    for (int i = 0; i < borradasPuente; ++i) {
        const QString sub = subnumero(request.arrBorrServPuente->ItemAt(i).trimmed());
        // borra would pass over a missing note in silence, so its presence is tested first. A
        // sub-number listed twice therefore fails the second time and with it the whole call.
        if (!existe(db, seleccion(defAlb, QStringLiteral("1"), {QStringLiteral("V_COD_AGE"), QStringLiteral("V_ALBARAN"), QStringLiteral("V_SUBALBARAN")}),
                    {agencia, codigo, sub}))
            throw ServerError(QStringLiteral("No delivery note %1/%2 to delete").arg(codigo, sub),
                              QStringLiteral("El albarán %1/%2 no existe").arg(codigo, sub));
        borra(db, defAvisos.name, claveNota(sub));
        // The notices follow their note: the gate judges their deletion while it stands.
        gate.check(marca, notas);
        borra(db, defAlb.name, claveNota(sub));
    }
    for (int fila = 0; fila < filas(puente); ++fila) {
        const QString sub = subnumero(streamText(puente, fila, QStringLiteral("V_SUBALBARAN")));
        if (marcada(puente, fila, QStringLiteral("B_MODIFICADO")) || streamValue(puente, fila, QStringLiteral("B_NUEVO")).toBool()) {
            // What is stored decides between insert and update, not the client's B_NUEVO mark.
            const QHash<QString, core::Variant> nota = guardada(db, defAlb, claveNota(sub));
            Valores servidor;
            // Creator, invoice number and manual mark are the server's for a new note only; for a
            // stored one servidor stays empty.
            if (nota.isEmpty())
                servidor << std::pair(QStringLiteral("D_FEC_HORA_ALTA"), ahora) << std::pair(QStringLiteral("V_COD_USU_ALTA"), textOrNull(session.codUsuario))
                         << std::pair(QStringLiteral("V_COD_CLI_ALTA"), textOrNull(session.codCliente))
                         << std::pair(QStringLiteral("V_COD_CLI_DEP_ALTA"), textOrNull(session.codDepartamento))
                         << std::pair(QStringLiteral("I_NUM_FACT"), core::Variant(0)) << std::pair(QStringLiteral("B_ALTA_MAN"), core::Variant(false));
            escribe(db, defAlb.name, puente, fila, claveNota(sub), servidor, version, nota);
            // The notices are looked up by themselves: a stored note that has no notices row yet
            // is updated above and gets its notices inserted here.
            escribe(db, defAvisos.name, puente, fila, claveNota(sub), {}, version, guardada(db, defAvisos, claveNota(sub)));
        }
        ServPuenteFactuStruct& r = reply.arrServPuenteOut->AddNew();
        r.strSubAlbaran = sub;
    }

    // Each row written, checked against its table's rights in its old and new state.
    gate.check(marca, notas);
    // The header is read again, so the reply shows the times as stored, including an assignment
    // time that this call did not set.
    const QHash<QString, core::Variant> despues = guardada(db, defServicios, claveServicio);
    reply.dtFecHoraAltaOut = fecha(despues.value(QStringLiteral("D_FEC_HORA_ALTA")));
    reply.dtFecHoraAsigRepOut = fecha(despues.value(QStringLiteral("D_FEC_HORA_ASIG_REP")));
    reply.dtFecHoraCompletoOut = fecha(despues.value(QStringLiteral("D_FEC_HORA_COMPLETO")));
    reply.Result = true;
    // Noted before the commit, so the rows and the kept answer are stored together; a repeat then
    // finds both or neither. A change that deletes no notes is not kept and is simply applied
    // again when it is sent again.
    if (request.boInsertServ || borraNotas)
        ResentCalls::note(db, session.loginId, borraNotas ? caminoBorrado : camino, clave, huella, guardaRespuesta(reply));
    transaccion.commit();
    return reply;
}

} // namespace server
