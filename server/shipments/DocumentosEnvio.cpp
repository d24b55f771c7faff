/*
 * Keeps a shipment's documents as ENV_DOC rows, each naming by its GUID a file under the files
 * root. The row comes first: GrabaEnvDoc inserts it, and TransfiereFraccionDocumento then takes
 * pieces only for a GUID whose row it can fetch. DescargaEnvDoc asks for the same row before
 * reading the file. GrabaEnvDoc and BorraEnvDocNoTransferidos share borraDocumentos, which turns
 * ids into deletions and gathers the paths of the files; both remove those files only once the
 * rows' transaction has committed.
 */
#include "server/shipments/DocumentosEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/SqliteStatement.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnvDocStructArray.h"

#include <QtCore/QSet>

#include <algorithm>
#include <memory>
#include <optional>

namespace server {

namespace {

const QString tablaDocumentos = QStringLiteral("ENV_DOC");
// The order matters: deltaDocumentos declares the delta's fields from this list, and both the old
// values of a deletion and the new values of an insertion are matched to them by position. A
// column added here needs its value at the same place in GrabaEnvDoc's insertion, and must exist
// in the catalogue's table.
const QStringList camposDocumento{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                  QStringLiteral("I_ID"),           QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("D_FEC_HORA_ALTA"),
                                  QStringLiteral("V_NOM_FIC"),      QStringLiteral("U_GUID_DOC"),     QStringLiteral("I_ID_ENV_DES")};

// A missing array and an empty one both give an empty list, so the callers need no test for null.
// The elements are copies, which GrabaEnvDoc may fill in without touching the caller's array.
QList<EnvDocStruct> documentos(const std::optional<EnvDocStructArray>& array)
{
    QList<EnvDocStruct> out;
    for (int i = 0; array && i < array->Count(); ++i)
        out.append(*array->ItemAt(i));
    return out;
}

// The row's GUID without braces.
QString guidDocumento(const dataset::MemTable& fila)
{
    return fila.value(QStringLiteral("U_GUID_DOC")).toString().remove(u'{').remove(u'}');
}

// The ENV_DOC row of the GUID that the session may read, none when there is none.
std::unique_ptr<dataset::MemTable> filaDocumento(ServerContext& context, const QString& guid)
{
    FetchRequest request;
    request.table = tablaDocumentos;
    // GrabaEnvDoc stores the GUID in upper case between braces, so the key is put in that form
    // before it is compared.
    request.params = {{QStringLiteral("U_GUID_DOC"), QStringLiteral("{%1}").arg(guid.toUpper())}};
    std::unique_ptr<dataset::MemTable> fila = context.tables.fetch(request);
    // An empty table becomes a null pointer, so callers test only the pointer.
    return fila->isEmpty() ? nullptr : std::move(fila);
}

// An ENV_DOC delta with its fields and no changes yet, to which deletions and insertions are
// appended.
dataset::Delta deltaDocumentos(const TableDef& def)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    for (const QString& nombre : camposDocumento) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    return delta;
}

// The deletions of those of the documents that the shipment holds go into the delta; answers the
// paths of their files.
QStringList borraDocumentos(ServerContext& context, dataset::Delta& delta, const QString& cargo, const QString& ori,
                            const QString& albaran, const QList<EnvDocStruct>& borrados)
{
    QStringList ficheros;
    // Only this shipment's rows are read, so an id that belongs to another shipment is not found
    // below and is skipped.
    const std::unique_ptr<dataset::MemTable> actuales = envios::filasEnvio(context, tablaDocumentos, cargo, ori, albaran);
    for (const EnvDocStruct& d : borrados) {
        // A document the server no longer holds has nothing left to remove.
        if (!actuales->locate(QStringLiteral("I_ID"), d.intId))
            continue;
        dataset::DeltaChange change;
        // Change ids count from 1 within the delta, and GrabaEnvDoc's insertions carry on from
        // there: after two deletions the first new document is change 3.
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Delete;
        // locate left the table on the document's row, so these values and the GUID below are the
        // stored ones, not those the client sent.
        for (const QString& nombre : camposDocumento)
            change.oldValues.append(actuales->value(nombre));
        delta.changes.append(std::move(change));
        // The folder comes from the request, the name from the row. Without a valid path the row
        // is still deleted and no file is listed.
        if (const std::optional<QString> fichero = context.files.path(QStringLiteral("ENVDOC"), d.strDirDocServ, guidDocumento(*actuales)))
            ficheros.append(*fichero);
    }
    return ficheros;
}

} // namespace

void DocumentosEnvio::GrabaEnvDoc(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                  const std::optional<EnvDocStructArray>& arrEnvDocBorr, std::optional<EnvDocStructArray>& arrEnvDoc,
                                  int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    const QList<EnvDocStruct> borrados = documentos(arrEnvDocBorr);
    QList<EnvDocStruct> nuevos = documentos(arrEnvDoc);
    QStringList ids, guids;
    for (const EnvDocStruct& d : borrados)
        ids.append(QString::number(d.intId));
    for (const EnvDocStruct& d : nuevos)
        guids.append(d.strGuidDoc);
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, ids.join(u','), guids.join(u',')}.join(u';'));
    // A code other than 0 is answered as it stands, before any check or write; the call has
    // already been noted.
    if (const int rechazo = m_context.faults.takeRefusedEnvDoc(); rechazo != 0) {
        intCodErrorOut = rechazo;
        return;
    }

    const TableDef& def = m_context.db.catalog().table(tablaDocumentos);
    const TableRights& rights = m_context.db.rights();
    // Each right is asked for only when it is used: a call that only adds documents does not need
    // the right to delete.
    if (!envios::envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false)
        || (!nuevos.isEmpty() && !rights.allows(def, TableRights::Insert))
        || (!borrados.isEmpty() && !rights.allows(def, TableRights::Delete))) {
        intCodErrorOut = 1;
        return;
    }
    if (std::any_of(nuevos.cbegin(), nuevos.cend(), [](const EnvDocStruct& d) { return !DocumentFiles::isGuid(d.strGuidDoc); })) {
        intCodErrorOut = 2;
        return;
    }

    // Opened before the GUIDs are looked up, so that the lookup and the insertions belong to one
    // transaction; the returns and the throw below leave it without a commit.
    Database::Savepoint transaccion(m_context.db);
    // A document's GUID names its file: one that any row holds already, of whatever shipment, is
    // refused, so a file belongs to the shipment whose row first named it (a unique index keeps it).
    QSet<QString> vistos;
    for (const EnvDocStruct& d : std::as_const(nuevos)) {
        const QString guid = QStringLiteral("{%1}").arg(d.strGuidDoc.toUpper());
        SqliteStatement existe(m_context.db.writer(), QStringLiteral("SELECT 1 FROM \"ENV_DOC\" WHERE U_GUID_DOC = ?1"));
        existe.bind(1, guid);
        // The query cannot see the other documents of this call, which are not inserted yet, so
        // vistos catches a GUID sent twice, even in different case. The deletions have not run
        // either: a GUID whose row this same call removes is still refused with 2.
        if (existe.step() || vistos.contains(guid)) {
            intCodErrorOut = 2;
            return;
        }
        vistos.insert(guid);
    }

    dataset::Delta cambios = deltaDocumentos(def);
    const QStringList ficheros = borraDocumentos(m_context, cambios, strCodAgeCargo, strCodAgeOri, strAlbaran, borrados);
    const core::DateTime ahora = core::DateTime::now();
    // altas[i] is the change id of nuevos[i], which pairs each document with its result after the
    // apply.
    QList<qint64> altas;
    for (const EnvDocStruct& d : std::as_const(nuevos)) {
        dataset::DeltaChange change;
        change.id = cambios.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        // In the order of camposDocumento. I_ID goes as null because the server numbers the row,
        // and the number comes back among the result's server values.
        change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant::null(), session.codUsuario, core::Variant(ahora), d.strNomFic,
                            QStringLiteral("{%1}").arg(d.strGuidDoc.toUpper()), d.intIdEnvDes};
        altas.append(change.id);
        cambios.changes.append(std::move(change));
    }

    const QList<dataset::ChangeResult> resultados = m_context.tables.apply(cambios);
    // One unresolved change abandons the whole call, deletions included, before the commit.
    for (const dataset::ChangeResult& r : resultados)
        if (r.status != dataset::ChangeStatus::Resolved)
            throw ServerError(r.message);
    transaccion.commit();

    EnvDocStructArray respuesta;
    for (int i = 0; i < nuevos.size(); ++i) {
        EnvDocStruct& d = nuevos[i];
        // The results cover the deletions too, so they are matched by change id and not by
        // position: with two deletions and one new document, altas holds just 3.
        for (const dataset::ChangeResult& r : resultados)
            if (r.changeId == altas[i])
                for (const dataset::FieldValue& v : r.serverValues)
                    if (v.fieldName.compare(u"I_ID", Qt::CaseInsensitive) == 0)
                        d.intIdOut = v.value.toInt();
        d.dtFecHoraAltaOut = ahora;
        respuesta.AddNew() = d;
    }
    // Replaced only on success, with an empty array if nothing was new; a refused call leaves the
    // client's array as it came.
    arrEnvDoc = std::move(respuesta);
    // A removed file cannot be rolled back, so this waits for the commit; earlier, a failed apply
    // would leave rows whose files are gone.
    for (const QString& fichero : std::as_const(ficheros))
        m_context.files.remove(fichero);
    intCodErrorOut = 0;
}

bool DocumentosEnvio::TransfiereFraccionDocumento(const QString& strNomFichero, const QString& strRutaBaseFichero,
                                                  const std::optional<QByteArray>& bFraccion, bool boPrimeraFraccion,
                                                  const QString& strDirectorioDocumento)
{
    // A null piece counts as one of zero bytes.
    const QByteArray bytes = bFraccion.value_or(QByteArray());
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strNomFichero, strRutaBaseFichero, strDirectorioDocumento,
                                        boPrimeraFraccion ? QStringLiteral("1") : QStringLiteral("0"), QString::number(bytes.size())}
                                .join(u';'));
    if (m_context.faults.takeRefusedPiece())
        return false;
    const std::optional<QString> fichero = m_context.files.path(strRutaBaseFichero, strDirectorioDocumento, strNomFichero);
    if (!fichero)
        return false;
    // Only a session that may write the documents of the row's shipment writes its file.
    const TableDef& documentos = m_context.db.catalog().table(tablaDocumentos);
    const TableRights& rights = m_context.db.rights();
    // Either right is enough here, while the row itself must already exist.
    if (!rights.allows(documentos, TableRights::Insert) && !rights.allows(documentos, TableRights::Update))
        return false;
    // The shipment judged is the one the stored row names, since the client sends only the file's
    // name, which has to be the document's GUID.
    const std::unique_ptr<dataset::MemTable> fila = filaDocumento(m_context, strNomFichero);
    if (!fila
        || !envios::envioModificable(m_context, fila->value(QStringLiteral("V_COD_AGE_CARGO")).toString(),
                             fila->value(QStringLiteral("V_COD_AGE_ORI")).toString(), fila->value(QStringLiteral("V_ALBARAN")).toString(), false))
        return false;
    return m_context.files.writePiece(*fichero, bytes, boPrimeraFraccion);
}

bool DocumentosEnvio::DescargaEnvDoc(const QString& strGuidDoc, const QString& strDirectorioDoc, std::optional<QByteArray>& bFic)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), strGuidDoc + u';' + strDirectorioDoc);
    const std::optional<QString> fichero = m_context.files.path(QStringLiteral("ENVDOC"), strDirectorioDoc, strGuidDoc);
    // A well-formed path is not enough: the session must also be able to read the document's row.
    // Until then bFic is left untouched.
    if (!fichero || !filaDocumento(m_context, strGuidDoc))
        return false;
    bFic = m_context.files.read(*fichero);
    return bFic.has_value();
}

void DocumentosEnvio::BorraEnvDocNoTransferidos(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                                const std::optional<EnvDocStructArray>& arrEnvDocBorr)
{
    const QList<EnvDocStruct> fallidos = documentos(arrEnvDocBorr);
    QStringList ids;
    for (const EnvDocStruct& d : fallidos)
        ids.append(QString::number(d.intId));
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, ids.join(u',')}.join(u';'));
    const TableDef& def = m_context.db.catalog().table(tablaDocumentos);
    // There is no output code to carry a refusal, so it is thrown, before any row is read for
    // deletion.
    if (!envios::envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false) || !m_context.db.rights().allows(def, TableRights::Delete))
        throw ServerError(QStringLiteral("No right to change the documents of shipment %1 %2 %3").arg(strCodAgeCargo, strCodAgeOri, strAlbaran),
                          noRightText);
    dataset::Delta cambios = deltaDocumentos(def);
    // Ids the shipment no longer holds are skipped, so repeating the call after a success finds
    // nothing more to delete.
    const QStringList ficheros = borraDocumentos(m_context, cambios, strCodAgeCargo, strCodAgeOri, strAlbaran, fallidos);
    Database::Savepoint transaccion(m_context.db);
    envios::aplica(m_context, cambios);
    transaccion.commit();
    for (const QString& fichero : std::as_const(ficheros))
        m_context.files.remove(fichero);
}

} // namespace server
