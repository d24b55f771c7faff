/*
 * Answers whether a shipment may be changed, and carries out three changes on it: its proof image
 * stored, its proof image deleted, its parcels edited or removed. The writing methods log their
 * input, read the shipment under the session's rights and only then apply a Delta of old and new
 * values. Expected refusals come back as a code, with 0 for success, while malformed parcel lists
 * and unresolved image writes throw ServerError. No result is kept between calls, so the writing
 * methods repeat the permission checks themselves and do not rely on PermisoModificarEnvio having
 * been called.
 */
#include "server/shipments/ModificacionEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/ServiceDispatcher.h"
#include "server/Logins.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/shipments/FilasEnvio.h"
#include "service/EnvBultosModStructArray.h"
#include "service/LoginCodes.h"

#include <QtCore/QDate>

#include <algorithm>
#include <memory>
#include <optional>

namespace server {

// The checks run in order and the first that fails sets the code, so an old shipment that also has
// settlement rows answers 2, not 3. When boBorrar is false only the first check applies, and
// boCompruebaPermisoEnvioLiq has no effect beyond the log.
void ModificacionEnvio::PermisoModificarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                              bool boBorrar, bool boCompruebaPermisoEnvioLiq, int& intCodErrorOut)
{
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(),
                            QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, boBorrar ? QStringLiteral("1") : QStringLiteral("0"),
                                        boCompruebaPermisoEnvioLiq ? QStringLiteral("1") : QStringLiteral("0")}
                                .join(u';'));
    const std::unique_ptr<dataset::MemTable> envio = envios::envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, boBorrar);
    if (!envio) {
        intCodErrorOut = 1;
        return;
    }
    intCodErrorOut = 0;
    if (!boBorrar)
        return;
    // A shipment without a date is not out of the range.
    const core::Variant fecha = envio->value(QStringLiteral("D_FECHA"));
    // daysTo is positive for a past date and negative for a future one. With daysToDelete at 30, a
    // shipment dated 30 days ago passes this check and one dated 31 days ago answers 2.
    if (!fecha.isEmpty() && fecha.toDateTime().date().daysTo(QDate::currentDate()) > m_context.settings.daysToDelete) {
        intCodErrorOut = 2;
        return;
    }
    if (boCompruebaPermisoEnvioLiq && !envios::filasEnvio(m_context, QStringLiteral("LIQ_CLI"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty())
        intCodErrorOut = 3;
}

void ModificacionEnvio::GrabaImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                            const std::optional<QByteArray>& bComprobante, const QString& strCodUsuGraba,
                                            int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran, strCodUsuGraba,
                                                          QString::number(bComprobante ? bComprobante->size() : 0)}
                                                  .join(u';'));
    // The right to update is checked before the image, so a session without it gets 1 even when
    // the image is missing too.
    if (!envios::envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false)) {
        intCodErrorOut = 1;
        return;
    }
    if (!bComprobante || bComprobante->isEmpty()) {
        intCodErrorOut = 2;
        return;
    }
    const QString tabla = QStringLiteral("ENV_DIG_IMAGEN");
    const TableDef& def = m_context.db.catalog().table(tabla);
    // newValues and oldValues below carry no column names and are matched to this list by
    // position, so a column added here needs a value at the same place in both.
    const QStringList campos = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                QStringLiteral("V_COD_USU_GRABA"), QStringLiteral("D_FEC_HORA_GRABA"), QStringLiteral("IM_COMPROBANTE")};
    dataset::Delta delta;
    delta.tableName = def.name;
    delta.fields = envios::camposDelta(def, campos);
    dataset::DeltaChange change;
    change.id = 1;
    change.newValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, session.codUsuario, core::DateTime::now(), core::Variant(*bComprobante)};
    // A row already there turns the change into an update. Its oldValues then hold the three key
    // columns and leave the user, time and image null, so the previous image is not copied into
    // the delta.
    if (envios::filasEnvio(m_context, tabla, strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()) {
        change.type = dataset::ChangeType::Insert;
    } else {
        change.type = dataset::ChangeType::Update;
        change.oldValues = {strCodAgeCargo, strCodAgeOri, strAlbaran, core::Variant::null(), core::Variant::null(), core::Variant::null()};
    }
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = m_context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
    intCodErrorOut = 0;
}

namespace {

// Key columns of a parcel, in the order in which ModificaEnvBultos builds clave; the two are
// paired by index, so they must change together.
const QStringList clavesBulto{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                              QStringLiteral("V_BUL")};



} // namespace

// Works in three stages: the records are checked and logged, both deltas are built from the rows
// as stored, and only then is anything written. A refusal with code 1 or 2 leaves intDoc and
// intPaq at the zeros set first, which are not the shipment's counts.
void ModificacionEnvio::ModificaEnvBultos(const std::optional<EnvBultosModStructArray>& arrEnvBulMod, int& intCodError, int& intDoc,
                                          int& intPaq)
{
    intCodError = 0;
    intDoc = 0;
    intPaq = 0;
    if (!arrEnvBulMod || arrEnvBulMod->Count() == 0)
        throw ServerError(QStringLiteral("No parcel changes"));
    const EnvBultosModStruct& primero = *arrEnvBulMod->ItemAt(0);
    QStringList nota;
    int borrados = 0;
    // Every record is compared with the first because the shipment is read once, by the codes of
    // primero, and its date and counts serve for the whole list. A mixed list throws before the
    // log line is written.
    for (int i = 0; i < arrEnvBulMod->Count(); ++i) {
        const EnvBultosModStruct& b = *arrEnvBulMod->ItemAt(i);
        if (b.strCodAgeCargo != primero.strCodAgeCargo || b.strCodAgeOri != primero.strCodAgeOri || b.strAlbaran != primero.strAlbaran)
            throw ServerError(QStringLiteral("The parcel changes are of several shipments"));
        nota.append(QStringList{b.strBul, b.strRef, b.strObs, b.boElimBul ? QStringLiteral("1") : QStringLiteral("0")}.join(u';'));
        borrados += b.boElimBul ? 1 : 0;
    }
    m_context.log.addDetail(remoting::ServiceDispatcher::currentClientId(), nota.join(u'|'));

    // This local shares its name with the envios namespace. In envios::filasEnvio the name before
    // the colons is looked up among namespaces and types only, so the variable does not hide the
    // namespace there.
    const TableDef& envios = m_context.db.catalog().table(QStringLiteral("ENVIOS"));
    const TableDef& bultos = m_context.db.catalog().table(QStringLiteral("ENV_BULTOS"));
    const TableRights& rights = m_context.db.rights();
    const std::unique_ptr<dataset::MemTable> envio =
        envios::filasEnvio(m_context, envios.name, primero.strCodAgeCargo, primero.strCodAgeOri, primero.strAlbaran);
    // The update right on both tables is needed even when every record is a deletion, since the
    // counts on ENVIOS are rewritten too. The delete right on the parcels is asked only when at
    // least one record deletes.
    if (envio->isEmpty() || !rights.allows(envios, TableRights::Update) || !rights.allows(bultos, TableRights::Update)
        || (borrados > 0 && !rights.allows(bultos, TableRights::Delete))) {
        intCodError = 1;
        return;
    }
    const core::Variant fecha = envio->value(QStringLiteral("D_FECHA"));
    if (borrados > 0 && !fecha.isEmpty() && fecha.toDateTime().date().daysTo(QDate::currentDate()) > m_context.settings.daysToDelete) {
        intCodError = 2;
        return;
    }

    const std::unique_ptr<dataset::MemTable> actuales =
        envios::filasEnvio(m_context, bultos.name, primero.strCodAgeCargo, primero.strCodAgeOri, primero.strAlbaran);
    dataset::Delta cambios;
    cambios.tableName = bultos.name;
    for (int i = 0; i < arrEnvBulMod->Count(); ++i) {
        const EnvBultosModStruct& b = *arrEnvBulMod->ItemAt(i);
        const QList<core::Variant> clave{b.strCodAgeCargo, b.strCodAgeOri, b.strAlbaran, b.strBul};
        // locate also positions actuales on the parcel, and the old V_REF and V_OBS are read from
        // that row below. A missing parcel stops the call here, before the first write.
        if (!actuales->locate(clavesBulto.join(u';'), clave))
            throw ServerError(QStringLiteral("The parcel %1 of shipment %2 %3 %4 does not exist")
                                  .arg(b.strBul, b.strCodAgeCargo, b.strCodAgeOri, b.strAlbaran));
        QList<std::pair<QString, core::Variant>> viejos;
        for (int k = 0; k < clavesBulto.size(); ++k)
            viejos.append({clavesBulto[k], clave[k]});
        viejos.append({QStringLiteral("V_REF"), actuales->value(QStringLiteral("V_REF"))});
        viejos.append({QStringLiteral("V_OBS"), actuales->value(QStringLiteral("V_OBS"))});
        cambios.changes.append(envios::cambioFila(cambios, bultos, b.boElimBul ? dataset::ChangeType::Delete : dataset::ChangeType::Update, viejos,
                                          clave + QList<core::Variant>{b.strRef, b.strObs}));
    }

    const int doc = envio->value(QStringLiteral("I_DOC")).toInt();
    const int paq = envio->value(QStringLiteral("I_PAQ")).toInt();
    // Packages absorb the deletions first and only the excess comes off the documents, neither
    // going below zero. With 2 documents, 3 packages and 4 deletions, intPaq is max(0, 3 - 4) = 0,
    // the excess is 1 and intDoc is 2 - 1 = 1, so I_BUL becomes 1.
    intPaq = std::max(0, paq - borrados);
    intDoc = std::max(0, doc - std::max(0, borrados - paq));
    dataset::Delta cuenta;
    cuenta.tableName = envios.name;
    QList<std::pair<QString, core::Variant>> viejos;
    QList<core::Variant> nuevos;
    for (const QString& c : {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")}) {
        viejos.append({c, envio->value(c)});
        nuevos.append(envio->value(c));
    }
    for (const auto& [c, v] : {std::pair{QStringLiteral("I_DOC"), intDoc}, std::pair{QStringLiteral("I_PAQ"), intPaq},
                               std::pair{QStringLiteral("I_BUL"), intDoc + intPaq}}) {
        viejos.append({c, envio->value(c)});
        nuevos.append(v);
    }
    cuenta.changes.append(envios::cambioFila(cuenta, envios, dataset::ChangeType::Update, viejos, nuevos));

    // commit is reached only after both deltas have been applied, so an exception from either
    // leaves the savepoint uncommitted and the parcels cannot change without the counts.
    Database::Savepoint transaccion(m_context.db);
    envios::aplica(m_context, cambios);
    envios::aplica(m_context, cuenta);
    transaccion.commit();
}

void ModificacionEnvio::BorraImgComprobante(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                                            bool boPermCambiar, int& intCodErrorOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodAgeCargo, strCodAgeOri, strAlbaran,
                                                          boPermCambiar ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    const std::unique_ptr<dataset::MemTable> envio = envios::envioModificable(m_context, strCodAgeCargo, strCodAgeOri, strAlbaran, false);
    // Only a login of kind User can qualify by its branch. The test for an empty code keeps a
    // session without a branch from matching a shipment whose destination is empty as well. envio
    // is tested first because envioModificable can return null.
    const bool destino = envio && session.kind == LoginKind::User && !session.codAgencia.isEmpty() && envio->value(QStringLiteral("V_COD_AGE_DES")).toString() == session.codAgencia;
    if (!envio || !(destino || m_context.logins.advancedFlag(session.loginId, QStringLiteral("EdCompEntr")))) {
        intCodErrorOut = 2;
        return;
    }
    const QString tabla = QStringLiteral("ENV_DIG_IMAGEN");
    // Looked up after the permission, so a session that may not delete the proof gets 2 whether or
    // not there is one.
    if (envios::filasEnvio(m_context, tabla, strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()) {
        intCodErrorOut = 1;
        return;
    }
    const TableDef& def = m_context.db.catalog().table(tabla);
    dataset::Delta delta;
    delta.tableName = def.name;
    // The deletion is described by the key columns alone, so oldValues has three entries in this
    // order and newValues stays empty.
    delta.fields = envios::camposDelta(def, {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")});
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Delete;
    change.oldValues = {strCodAgeCargo, strCodAgeOri, strAlbaran};
    delta.changes = {std::move(change)};
    const dataset::ChangeResult result = m_context.tables.apply(delta).value(0);
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
    intCodErrorOut = 0;
}

} // namespace server
