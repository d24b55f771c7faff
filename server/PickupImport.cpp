/*
 * Turns an uploaded table of pickup rows into stored pickups and refused rows, and answers with
 * the two counts. run decodes both streams, works out which columns a row gives and where each
 * value comes from, then passes every row through PickupSave::checkRow. The row ends in one of two
 * in-memory deltas, applied only after the loop: the new pickups first, because those the rights
 * refuse still have to join the refusals. Checked and stored values come from the same lookup, so
 * a default or forced value is checked as it will be written. Positions tie the column lists to
 * the value lists, so both must change together.
 */
#include "server/PickupImport.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "server/Database.h"
#include "server/ImportKeys.h"
#include "server/PickupSave.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableAccess.h"
#include "server/TableCatalog.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QSet>

namespace server {

// Named, not anonymous: the unity build joins this file with others.
namespace pickupimport {

const QString tablaRecogidas = QStringLiteral("RECOGIDAS");
const QString tablaNoImp = QStringLiteral("RECOGIDAS_NO_IMP");
// These codes share I_COD_ERROR with those of PickupSave::checkRow (5, 10, 15, 16, 17, 32 and 33),
// so a new one has to differ from them too.
constexpr int errorFecha = 4;
constexpr int errorPermisos = 3;

// The stream's first table into table; the key of the file it was read from, when it has one.
QString decodifica(const std::optional<QByteArray>& bytes, dataset::MemTable& table)
{
    // Nothing sent leaves the table unopened and the key empty, which is why the callers ask
    // isActive before they read rows or fields.
    if (!bytes || bytes->isEmpty())
        return {};
    dataset::TableStream stream(*bytes);
    const QString clave = ImportKeys::keyOf(stream);
    if (const QStringList names = stream.names(); !names.isEmpty())
        stream.take(table, names.first());
    return clave;
}

bool vacio(const core::Variant& v, dataset::FieldType tipo)
{
    if (v.isEmpty())
        return true;
    // A text is judged as text whatever the column's type: blanks are empty, but "0" in a numeric
    // column counts as given, since the zero rule below is not reached.
    if (v.kind() == core::VariantKind::String)
        return v.toString().trimmed().isEmpty();
    // A number the file left at 0 is filled too ("Bultos", "Peso").
    return (tipo == dataset::FieldType::Integer || tipo == dataset::FieldType::Float) && v.toDouble() == 0;
}

// A code the session lacks is stored as null rather than as an empty text.
core::Variant textoONulo(const QString& v)
{
    return v.isEmpty() ? core::Variant::null() : core::Variant(v);
}

struct Defectos {
    // Keyed by the column name in upper case, the form in which run looks it up.
    QHash<QString, core::Variant> valores;
    // Set by one unreadable date and never cleared; run then refuses every row of the call.
    bool fechaNoValida = false;
};

// The defaults the window may send, each read from its value column.
Defectos leeDefectos(dataset::MemTable& tabla)
{
    // Other names are passed over, so a default can reach these seven columns only.
    static const QSet<QString> nombres{QStringLiteral("D_FEC_REC"), QStringLiteral("V_COD_TIPO_SERV"), QStringLiteral("V_NOM_DES"),
                                       QStringLiteral("I_BUL"), QStringLiteral("F_PESO"), QStringLiteral("V_OBS_DES"),
                                       QStringLiteral("V_COD_CLI_DEP")};
    Defectos d;
    if (!tabla.isActive() || tabla.fieldIndex(QStringLiteral("V_NOM")) < 0)
        return d;
    // A name sent twice keeps its last value, though a bad date stays flagged even when a later
    // row brings a good one.
    for (tabla.first(); !tabla.eof(); tabla.next()) {
        const QString nombre = tabla.value(QStringLiteral("V_NOM")).toString().trimmed().toUpper();
        if (!nombres.contains(nombre))
            continue;
        // Without a V_VALOR column the text is empty, which gives 0 for I_BUL and an invalid date
        // for D_FEC_REC.
        const QString texto = tabla.fieldIndex(QStringLiteral("V_VALOR")) >= 0 ? tabla.value(QStringLiteral("V_VALOR")).toString() : QString();
        if (nombre == u"F_PESO") {
            d.valores.insert(nombre, tabla.fieldIndex(QStringLiteral("F_VALOR")) >= 0 ? tabla.value(QStringLiteral("F_VALOR")).toDouble() : 0.0);
        } else if (nombre == u"I_BUL") {
            // toInt gives 0 for a text that is not a whole number: "12" becomes 12, "2,5" becomes
            // 0.
            d.valores.insert(nombre, texto.trimmed().toInt());
        } else if (nombre == u"D_FEC_REC") {
            // A blank text or a day-first date does not parse as ISO, so it sets the flag instead
            // of being ignored.
            const QDate dia = QDate::fromString(texto.trimmed(), Qt::ISODate);
            if (dia.isValid())
                d.valores.insert(nombre, core::Variant(core::DateTime::fromDate(dia)));
            else
                d.fechaNoValida = true;
        } else {
            // Kept as typed, blanks included; even an empty text is a default, so its column joins
            // those written.
            d.valores.insert(nombre, texto);
        }
    }
    return d;
}

// The delta's fields: the columns of the table named, in order.
dataset::Delta deltaDe(const TableDef& def, const QStringList& columnas)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    for (const QString& nombre : columnas) {
        // Each name must be a column of def, as a negative index is not handled here. The given
        // columns were looked up beforehand; the fixed lists in run have to match the catalogue.
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    return delta;
}

// A customer's or department's pickups are its own, charged to its branch: the values forced on its rows.
QHash<QString, core::Variant> forzadosDe(const Session& session)
{
    QHash<QString, core::Variant> forzados;
    if (session.codUsuario.isEmpty()) {
        forzados.insert(QStringLiteral("V_COD_AGE_CARGO"), textoONulo(session.codAgencia));
        forzados.insert(QStringLiteral("V_COD_CLI"), textoONulo(session.codCliente));
        // Null is forced as well: a customer's login without a department stores no V_COD_CLI_DEP,
        // whatever the file or the defaults say.
        forzados.insert(QStringLiteral("V_COD_CLI_DEP"), textoONulo(session.codDepartamento));
    }
    return forzados;
}

// The columns a row gives: the file's, the defaults' and the forced ones, each once, as the
// stored table names them, the server's left out; campoDe gives each file's column its field.
QStringList columnasDadas(const TableDef& recogidas, const dataset::MemTable& filas, const Defectos& defectos,
                          const QHash<QString, core::Variant>& forzados, const QStringList& servidor, QHash<QString, int>& campoDe)
{
    QStringList dados;
    const auto anade = [&](const QString& nombre) {
        const int c = recogidas.columnIndex(nombre);
        if (c < 0)
            return;
        const QString columna = recogidas.columns[c].name;
        // Compared without case, so a file's "v_cp_ori" and the fixed "V_CP_ORI" below make one
        // column.
        if (!dados.contains(columna, Qt::CaseInsensitive) && !servidor.contains(columna, Qt::CaseInsensitive))
            dados.append(columna);
    };
    for (int f = 0; filas.isActive() && f < filas.fields().size(); ++f) {
        if (!filas.field(f).isStored())
            continue;
        anade(filas.field(f).name());
        // Noted even when anade left the column out. run relies on this to read the file's
        // V_COD_AGE_DES, which is a server column and so never among the given ones.
        campoDe.insert(filas.field(f).name().toUpper(), f);
    }
    // A QHash has no fixed order, so the order of the result may differ between calls; values must
    // be appended by walking this same list, not an assumed order.
    for (auto it = defectos.valores.cbegin(); it != defectos.valores.cend(); ++it)
        anade(it.key());
    for (auto it = forzados.cbegin(); it != forzados.cend(); ++it)
        anade(it.key());
    // Present even when the file lacks them: without V_COD_AGE_CARGO here, a branch user's own
    // branch would be worked out for the check but not written.
    for (const char* nombre : {"V_COD_AGE_CARGO", "V_CP_ORI", "V_POB_ORI", "V_CP_DES", "V_POB_DES", "F_BASE_IMP", "F_IMPUESTO"})
        anade(QString::fromLatin1(nombre));
    return dados;
}

// The columns of a refused row: those of the given ones the refusals' table has, then the importer's.
QStringList columnasNoImportadas(const TableDef& noImp, const QStringList& dados, const QStringList& importador)
{
    QStringList columnasNoImp;
    for (const QString& c : dados)
        if (noImp.columnIndex(c) >= 0)
            columnasNoImp.append(noImp.columns[noImp.columnIndex(c)].name);
    // The importer's columns go last because rechaza takes the row's values up to them and then
    // appends its own five.
    return columnasNoImp + importador;
}

} // namespace pickupimport

PickupImport::Reply PickupImport::run(ServerContext& context, const Request& request)
{
    using namespace pickupimport;
    dataset::MemTable filas, tablaDefectos;
    const QString clave = decodifica(request.bRecogidas, filas);
    // The key of this stream is dropped: a call is recognised by the key of its rows alone.
    decodifica(request.bValoresDef, tablaDefectos);
    const Defectos defectos = leeDefectos(tablaDefectos);
    const Session session = context.currentSession();
    const bool usuario = !session.codUsuario.isEmpty();
    Database& db = context.db;
    const TableDef& recogidas = db.catalog().table(tablaRecogidas);
    const TableDef& noImp = db.catalog().table(tablaNoImp);

    const QHash<QString, core::Variant> forzados = forzadosDe(session);
    // The order is that of the thirteen values appended to each new pickup below, and V_COD must
    // stay first, as its position is used to read the codes back.
    const QStringList servidor{QStringLiteral("V_COD"), QStringLiteral("V_TIPO_REC"), QStringLiteral("V_COD_AGE_ORI"),
                               QStringLiteral("V_COD_PRO_ORI"), QStringLiteral("V_COD_AGE_DES"), QStringLiteral("V_COD_PRO_DES"),
                               QStringLiteral("F_PORTE_DEB"), QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                               QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("V_COD_CLI_ALTA"), QStringLiteral("V_COD_CLI_DEP_ALTA"),
                               QStringLiteral("B_VALIDADA")};
    const QStringList importador{QStringLiteral("I_COD_ERROR"), QStringLiteral("V_COD_USU_IMP"), QStringLiteral("V_COD_AGE_IMP"),
                                 QStringLiteral("V_COD_CLI_IMP"), QStringLiteral("V_COD_CLI_DEP_IMP")};

    QHash<QString, int> campoDe; // column -> the file's field
    const QStringList dados = columnasDadas(recogidas, filas, defectos, forzados, servidor, campoDe);

    // Where a column's value comes from, found once a column name: forced, the file's field, the
    // default over an empty value, the branch user's own charge branch.
    struct Fuente {
        // Points into forzados, as defecto points into defectos.valores; both hashes stay const
        // through run, since an insertion could move their values.
        const core::Variant* forzado = nullptr;
        int campo = -1;
        const core::Variant* defecto = nullptr;
        // Decides whether a 0 counts as empty; a name the stored table lacks stays String, where 0
        // is a value.
        dataset::FieldType tipo = dataset::FieldType::String;
        bool cargo = false;
    };
    const auto fuenteDe = [&](const QString& columna) {
        const QString clave = columna.toUpper();
        Fuente f;
        if (const auto it = forzados.constFind(clave); it != forzados.cend())
            f.forzado = &*it;
        if (const auto c = campoDe.constFind(clave); c != campoDe.cend())
            f.campo = *c;
        if (const auto d = defectos.valores.constFind(clave); d != defectos.valores.cend())
            f.defecto = &*d;
        if (const int col = recogidas.columnIndex(clave); col >= 0)
            f.tipo = recogidas.columns[col].type;
        f.cargo = clave == u"V_COD_AGE_CARGO" && usuario;
        return f;
    };
    const core::Variant agenciaPropia = textoONulo(session.codAgencia);
    const auto valorDeFuente = [&](int fila, const Fuente& f) -> core::Variant {
        // A forced value wins even when it is null, so the file and the defaults are not
        // consulted.
        if (f.forzado)
            return *f.forzado;
        core::Variant v = f.campo >= 0 ? filas.valueAt(fila, f.campo) : core::Variant::null();
        // With a default of 2.5 for a Float column, a row holding 0 takes 2.5 and a row holding 3
        // keeps 3.
        if (f.defecto && vacio(v, f.tipo))
            v = *f.defecto;
        // A branch user's pickup without a charge branch is charged to its own.
        if (f.cargo && vacio(v, dataset::FieldType::String))
            v = agenciaPropia;
        return v.isUnassigned() ? core::Variant::null() : v;
    };
    QHash<QString, Fuente> fuentes; // by the name asked
    const auto valorDe = [&](int fila, const QString& columna) -> core::Variant {
        // The source depends on the column and not on the row, so it is resolved at the first row
        // that asks and reused for the rest.
        auto it = fuentes.constFind(columna);
        if (it == fuentes.cend())
            it = fuentes.insert(columna, fuenteDe(columna));
        return valorDeFuente(fila, *it);
    };

    const QStringList columnasNoImp = columnasNoImportadas(noImp, dados, importador);
    dataset::Delta rechazadas = deltaDe(noImp, columnasNoImp);
    const auto rechaza = [&](int fila, int codigo) {
        dataset::DeltaChange change;
        change.id = rechazadas.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        // With 20 columns in the list, the first 15 come from the row and the importer's 5 are
        // appended after the loop, in the order of importador.
        for (int k = 0; k < columnasNoImp.size() - importador.size(); ++k)
            change.newValues.append(valorDe(fila, columnasNoImp[k]));
        change.newValues << codigo << textoONulo(session.codUsuario) << textoONulo(session.codAgencia) << textoONulo(session.codCliente)
                         << textoONulo(session.codDepartamento);
        rechazadas.changes.append(std::move(change));
    };

    Reply reply;
    const int total = filas.isActive() ? filas.recordCount() : 0;
    // Opened before the key is looked up, so that the lookup, the rows and the noted answer share
    // one transaction; both ways out commit it.
    Database::Savepoint transaccion(db);
    // The same file sent again: its first answer, nothing stored.
    ImportKeys claves(db, session.loginId, clave);
    if (const std::optional<QString> previa = claves.answer(ImportKeys::wholeCall)) {
        // The answer is the text noted at the end of the first call: "7;2" gives 7 stored and 2
        // refused.
        reply.intRegImp = previa->section(u';', 0, 0).toInt();
        reply.intRegNoImp = previa->section(u';', 1, 1).toInt();
        transaccion.commit();
        context.log.addDetail(session.clientId, QStringLiteral("%1;%2;%3;resent").arg(total).arg(reply.intRegImp).arg(reply.intRegNoImp));
        return reply;
    }
    dataset::Delta nuevas = deltaDe(recogidas, dados + servidor);
    // Runs parallel to nuevas.changes. If row 1 of rows 0 to 3 fails its check, this holds 0, 2,
    // 3, and a refusal of change 1 by the rights is recorded for file row 2.
    QList<int> filaDe; // the file's row of each new pickup
    PickupSave::NewCodes codigos(context);
    // Towns, branches, holidays and admission rules read for one row serve the following ones; it
    // lasts for this call only, so the next call reads them afresh.
    PickupSave::CheckMemo memo;
    const core::DateTime ahora = core::DateTime::now();
    // In the order of dados, which is the order of the delta's first fields.
    QList<Fuente> fuentesDados;
    for (const QString& c : std::as_const(dados))
        fuentesDados.append(fuenteDe(c));
    const Fuente fuenteBase = fuenteDe(QStringLiteral("F_BASE_IMP"));
    const Fuente fuenteImpuesto = fuenteDe(QStringLiteral("F_IMPUESTO"));
    const Fuente fuenteAgeDes = fuenteDe(QStringLiteral("V_COD_AGE_DES"));
    for (int fila = 0; fila < total; ++fila) {
        // Refuses even the rows that bring a D_FEC_REC of their own, before any other check.
        if (defectos.fechaNoValida) {
            rechaza(fila, errorFecha);
            continue;
        }
        const PickupSave::RowCheck comprobada = PickupSave::checkRow(context, [&](const QString& c) { return valorDe(fila, c); }, &memo);
        if (comprobada.codError != 0) {
            rechaza(fila, comprobada.codError);
            continue;
        }
        dataset::DeltaChange change;
        change.id = nuevas.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        change.newValues.reserve(dados.size() + servidor.size());
        for (const Fuente& f : std::as_const(fuentesDados))
            change.newValues.append(valorDeFuente(fila, f));
        // The sum replaces any F_PORTE_DEB of the file, which is a server column: 10 and 2.5 store
        // 12.5.
        const double porteDeb = valorDeFuente(fila, fuenteBase).toDouble() + valorDeFuente(fila, fuenteImpuesto).toDouble();
        // Past the check, no destination town means that V_CP_DES is empty; the branch the file
        // names, if any, is then kept, while the province is stored as null.
        const core::Variant ageDes = comprobada.destino ? core::Variant(comprobada.codAgeDes) : valorDeFuente(fila, fuenteAgeDes);
        // The code is drawn only now, so a row that failed its check uses none; one the rights
        // refuse later has already drawn its own.
        change.newValues << codigos.take() << QStringLiteral("N") << comprobada.codAgeOri
                         << comprobada.codProOri << ageDes << textoONulo(comprobada.codProDes) << porteDeb << ahora
                         << textoONulo(session.codUsuario) << textoONulo(usuario ? session.codAgencia : QString())
                         << textoONulo(session.codCliente) << textoONulo(session.codDepartamento) << false;
        nuevas.changes.append(std::move(change));
        filaDe.append(fila);
    }
    // One delta a table: its insert prepared once; a row the rights refuse fails alone.
    const QList<dataset::ChangeResult> resultados = context.tables.apply(nuevas, TableAccess::Refusal::EachAlone);
    // A stored pickup is one as the pickup save stores it: with its creation state.
    const int columnaCodigo = int(dados.size());
    QStringList guardadas;
    // Results are matched to changes by position, and through filaDe to the file's rows.
    for (int k = 0; k < resultados.size(); ++k) {
        if (resultados[k].status == dataset::ChangeStatus::Resolved)
            guardadas.append(nuevas.changes[k].newValues[columnaCodigo].toString());
        else
            rechaza(filaDe[k], errorPermisos);
    }
    reply.intRegImp = int(guardadas.size());
    PickupSave::addCreationStates(context, session, guardadas);
    // Counted only after the loop above, which may still add refusals by the rights.
    reply.intRegNoImp = int(rechazadas.changes.size());
    if (!rechazadas.changes.isEmpty())
        context.tables.apply(rechazadas, TableAccess::Refusal::EachAlone);
    // Noted before the commit, so the answer is kept together with the rows it counts; the format
    // is the one read back when the file is sent again.
    claves.note(ImportKeys::wholeCall, QStringLiteral("%1;%2").arg(reply.intRegImp).arg(reply.intRegNoImp));
    transaccion.commit();
    context.log.addDetail(session.clientId, QStringLiteral("%1;%2;%3").arg(total).arg(reply.intRegImp).arg(reply.intRegNoImp));
    return reply;
}

} // namespace server
