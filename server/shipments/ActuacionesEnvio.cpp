/*
 * Records actions on the incidents of shipments, either one for each shipment of an XML list or a
 * single one whose incident may be created first. The bulk path parses the list, reads what is
 * stored for each shipment, collects the inserts in one delta and only then writes them in pieces.
 * The single path runs its checks in a fixed order, each failure setting a code and returning, and
 * writes the incident before the action that points to it. Both take new ids from the highest one
 * stored for the shipment, so reading must come before writing.
 */
#include "server/shipments/ActuacionesEnvio.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/DataAbstractOperations.h"
#include "server/EntradasActuacion.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/TableRights.h"
#include "server/shipments/FilasEnvio.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace server {

namespace {

// One "Envio" of the list. A field whose element is absent stays an empty string, and the entry
// still counts as a listed shipment.
struct EnvioListado {
    QString cargo, ori, albaran;
};

// The shipments of the XML list, in order.
QList<EnvioListado> enviosXml(const QString& xml)
{
    QList<EnvioListado> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // An "Envio" is taken at whatever depth it stands, and the name of the root element is not
        // checked.
        if (r.isStartElement() && r.name() == u"Envio") {
            EnvioListado e;
            // Stops at the end tag of the "Envio". That works because the body consumes each child
            // through its own end tag, which brings the reader back to the same level.
            while (r.readNextStartElement()) {
                const QString campo = r.name().toString();
                // Read before the name is compared, so that an unknown field is consumed and
                // skipped too. A field with an element nested in it puts the reader in error,
                // which the check after the loop reports.
                const QString valor = r.readElementText();
                if (campo == u"V_COD_AGE_CARGO")
                    e.cargo = valor;
                else if (campo == u"V_COD_AGE_ORI")
                    e.ori = valor;
                else if (campo == u"V_ALBARAN")
                    e.albaran = valor;
            }
            out.append(e);
        }
    }
    // The reader also counts as being at its end after an error, so without this check a truncated
    // list would pass for a shorter, complete one.
    if (r.hasError())
        throw ServerError(QStringLiteral("The shipment list is not well-formed XML: %1").arg(r.errorString()));
    return out;
}


} // namespace

// On a normal return the two counts add up to the number of listed shipments, repeated ones
// included. A type or right that fails declines the whole list at once; after that each shipment
// is judged on its own, and one that does not qualify does not stop the rest.
void ActuacionesEnvio::GrabaActuacionEnvioMasiva(const QString& xmlEnvios, const QString& strCodTipoActu,
                                                 const QString& strDesTipoActu, const QString& strObs,
                                                 core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iEnvNoAfectados,
                                                 int& iEnvAfectados)
{
    iEnvNoAfectados = 0;
    iEnvAfectados = 0;
    const QList<EnvioListado> envios = enviosXml(xmlEnvios);
    const Session session = m_context.currentSession();
    // Noted before the type and the rights are checked, so a declined call leaves its detail too;
    // a malformed list throws earlier and leaves none. Three shipments with type "A", remarks "x"
    // and the next-day flag give "3;A;x;1".
    m_context.log.addDetail(session.clientId, QStringList{QString::number(envios.size()), strCodTipoActu, strObs,
                                                          boDiaSiguiente ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    FetchRequest tipo;
    tipo.table = QStringLiteral("CONS_TIPO_ACTU");
    tipo.params = {{QStringLiteral("V_COD"), strCodTipoActu}};
    // A blank code is settled by the first condition, without reading the table of types.
    const bool tipoConocido = !strCodTipoActu.trimmed().isEmpty() && !m_context.tables.fetch(tipo)->isEmpty();
    if (!tipoConocido || !m_context.db.rights().allows(actuaciones, TableRights::Insert)) {
        iEnvNoAfectados = int(envios.size());
        return;
    }
    core::Variant concertada = core::Variant::null();
    // The next-day flag wins over a given date. A date-time whose day count is zero means that no
    // date was agreed, and the column is then written as null.
    if (boDiaSiguiente)
        concertada = core::DateTime::today().days() + 1;
    else if (dtFecHoraConcertada.days() != 0)
        concertada = dtFecHoraConcertada;
    // Taken once, so that all the actions of the call carry the same creation time.
    const core::Variant ahora = core::DateTime::now();
    // The values of each change below are matched to these twelve names by position, so a column
    // added or moved here must be added or moved there as well.
    const QStringList campos = {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_ACTU"),
                                QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("T_OBS"), QStringLiteral("D_FEC_HORA_CONCERTADA"),
                                QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("D_FEC_HORA_ALTA")};
    dataset::Delta delta;
    delta.tableName = actuaciones.name;
    delta.fields = envios::camposDelta(actuaciones, campos);
    // The next action id of each shipment listed before in the list.
    QHash<QString, int> siguientes;
    // This loop only reads and queues. Nothing is written until it ends, so a shipment listed
    // twice finds the same stored rows both times.
    for (const EnvioListado& e : envios) {
        const std::unique_ptr<dataset::MemTable> incidencias =
            envios::filasEnvio(m_context, QStringLiteral("ENV_INCIDENCIAS"), e.cargo, e.ori, e.albaran);
        // A shipment with no row to read and one without an incident are both counted as not
        // affected, and the loop goes on.
        if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), e.cargo, e.ori, e.albaran)->isEmpty() || incidencias->isEmpty()) {
            ++iEnvNoAfectados;
            continue;
        }
        const int incidencia = envios::mayorEntero(*incidencias, QStringLiteral("I_ID"));
        const std::unique_ptr<dataset::MemTable> previas = envios::filasEnvio(m_context, actuaciones.name, e.cargo, e.ori, e.albaran);
        // The zero character keeps the parts apart: "1" with "23" and "12" with "3" would
        // otherwise join into the same key.
        const QString clave = QStringList{e.cargo, e.ori, e.albaran}.join(QChar(0));
        // The stored rows do not yet show the actions queued above, so the larger of both sources
        // is taken. With a highest stored id of 4, the first listing gets max(5, 0) = 5 and leaves
        // 6 behind; a second listing of that shipment gets max(5, 6) = 6.
        const int siguiente = std::max(envios::mayorEntero(*previas, QStringLiteral("I_ID")) + 1, siguientes.value(clave));
        siguientes.insert(clave, siguiente + 1);
        dataset::DeltaChange change;
        // Numbered from 1 across the whole list. The pieces keep these numbers, so the second
        // piece starts at 65.
        change.id = delta.changes.size() + 1;
        change.type = dataset::ChangeType::Insert;
        change.newValues = {e.cargo, e.ori, e.albaran, incidencia, siguiente, strCodTipoActu, strDesTipoActu, strObs, concertada,
                            session.codUsuario, session.codAgencia, ahora};
        delta.changes.append(change);
        ++iEnvAfectados;
    }
    // Written in bounded steps, so that the other sessions' writes take their turns between them.
    Database::Steps pasos(m_context.db);
    // 150 changes go out as pieces of 64, 64 and 22.
    constexpr qsizetype porDelta = 64;
    for (qsizetype inicio = 0; inicio < delta.changes.size(); inicio += porDelta) {
        pasos.next();
        dataset::Delta pieza;
        pieza.tableName = delta.tableName;
        pieza.fields = delta.fields;
        // Copies at most 64 changes; for the last piece mid() stops at the end of the list.
        pieza.changes = delta.changes.mid(inicio, porDelta);
        envios::aplica(m_context, pieza);
    }
    pasos.commit();
}

namespace {

// The first row of the table whose column holds the value, when the session may read one.
std::unique_ptr<dataset::MemTable> filaPorCodigo(ServerContext& context, const QString& tabla, const QString& columna,
                                                 const QString& valor)
{
    return context.tables.fetchWhere(tabla, columna, valor, 1);
}

// An insert of a single row, used for both the incident and the action of GrabaActuacionEnvio.
// Names and values are paired by position, so both lists need the same length and order.
dataset::Delta deltaAlta(const TableDef& def, const QStringList& campos, const QList<core::Variant>& valores)
{
    dataset::Delta delta;
    delta.tableName = def.name;
    delta.fields = envios::camposDelta(def, campos);
    dataset::DeltaChange change;
    change.id = 1;
    change.type = dataset::ChangeType::Insert;
    change.newValues = valores;
    delta.changes = {std::move(change)};
    return delta;
}

} // namespace

// The first check that fails decides the code, in the order 6, 2, 3, 8, 13, then 11, 4 or 1: an
// unknown type together with an unknown branch answers 2. No row is written before all of these
// have passed; code 5 alone can follow a write.
void ActuacionesEnvio::GrabaActuacionEnvio(
    const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, const core::Variant& vIdIncidencia,
    bool boAddInci, const QString& strCodAge, const QString& strCodTipoActu, const QString& strDesTipoActu, const QString& strObs,
    bool boIncluirEmail, bool boGenActSinInci, bool boAddSegDir, const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir,
    const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir, const core::Variant& vCPSegDir, bool boNuevaDireccionDestino,
    bool boNuevoHorarioConcertado, const QString& strCPDes, const QString& strPobDes, const QString& strDirDes,
    const QString& strTipoViaDes, const QString& strNumDes, const QString& strPisoDes, const QString& strNomDes,
    const QString& strTelefonoDes, const QString& strPersonaContactoDes, const core::Variant& vHoraIni, const core::Variant& vHoraFin,
    core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut, core::Variant& vCodTipoActuOut,
    core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut, core::Variant& vFecHoraAltaOut,
    core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut, bool& boResueltaOut,
    int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(
        session.clientId,
        DataAbstractOperations::callText(
            QStringLiteral("GrabaActuacionEnvio"),
            DataAbstractOperations::Parameters{{QStringLiteral("strCodAgeCargo"), strCodAgeCargo},
                                               {QStringLiteral("strCodAgeOri"), strCodAgeOri},
                                               {QStringLiteral("strAlbaran"), strAlbaran}}
                + EntradasActuacion(vIdIncidencia, boAddInci, strCodAge, strCodTipoActu, strDesTipoActu, strObs, boIncluirEmail,
                                    boGenActSinInci, boAddSegDir, vDirSegDir, vTipoViaSegDir, vNumSegDir, vPisoSegDir, vCPSegDir)
                + DataAbstractOperations::Parameters{
             {QStringLiteral("boNuevaDireccionDestino"), boNuevaDireccionDestino},
             {QStringLiteral("boNuevoHorarioConcertado"), boNuevoHorarioConcertado}, {QStringLiteral("strCPDes"), strCPDes},
             {QStringLiteral("strPobDes"), strPobDes}, {QStringLiteral("strDirDes"), strDirDes},
             {QStringLiteral("strTipoViaDes"), strTipoViaDes}, {QStringLiteral("strNumDes"), strNumDes},
             {QStringLiteral("strPisoDes"), strPisoDes}, {QStringLiteral("strNomDes"), strNomDes},
             {QStringLiteral("strTelefonoDes"), strTelefonoDes}, {QStringLiteral("strPersonaContactoDes"), strPersonaContactoDes},
             {QStringLiteral("vHoraIni"), vHoraIni}, {QStringLiteral("vHoraFin"), vHoraFin},
             {QStringLiteral("dtFecHoraConcert"), dtFecHoraConcert}}));
    // Cleared before the first return, so that a declined call does not hand back values the
    // caller had in these variables.
    vIdOut = vCodTipoActuOut = vDesTipoActuOut = vCodAgeActOut = vNomAgeActOut = vFecHoraAltaOut = core::Variant::null();
    vIdIncOut = vCodTipoIncOut = vDesTipoIncOut = vIdSegDirOut = core::Variant::null();
    boResueltaOut = false;
    intCodErrorSegDirOut = 0;
    const TableDef& incidencias = m_context.db.catalog().table(QStringLiteral("ENV_INCIDENCIAS"));
    const TableDef& actuaciones = m_context.db.catalog().table(QStringLiteral("ENV_INC_ACTUACIONES"));
    // The right to insert incidents is asked for only when the call wants a new one; an action on
    // an existing incident needs just the right to insert actions.
    if (envios::filasEnvio(m_context, QStringLiteral("ENVIOS"), strCodAgeCargo, strCodAgeOri, strAlbaran)->isEmpty()
        || !m_context.db.rights().allows(actuaciones, TableRights::Insert)
        || (boAddInci && !m_context.db.rights().allows(incidencias, TableRights::Insert))) {
        intCodErrorOut = 6;
        return;
    }
    const std::unique_ptr<dataset::MemTable> tipo =
        filaPorCodigo(m_context, QStringLiteral("CONS_TIPO_ACTU"), QStringLiteral("V_COD"), strCodTipoActu);
    // The order matters: the active flag is read only once the row is known to exist.
    if (strCodTipoActu.trimmed().isEmpty() || tipo->isEmpty() || !tipo->value(QStringLiteral("B_ACTIVA")).toBool()) {
        intCodErrorOut = 2;
        return;
    }
    const std::unique_ptr<dataset::MemTable> agencia =
        filaPorCodigo(m_context, QStringLiteral("CONS_AGENCIAS"), QStringLiteral("V_COD"), strCodAge);
    if (strCodAge.trimmed().isEmpty() || agencia->isEmpty() || !agencia->value(QStringLiteral("B_ACTIVA")).toBool()) {
        intCodErrorOut = 3;
        return;
    }
    // Remarks made only of blanks count as missing.
    if (tipo->value(QStringLiteral("B_REQ_OBS")).toBool() && strObs.trimmed().isEmpty()) {
        intCodErrorOut = 8;
        return;
    }
    // Either column of the type can make the date compulsory.
    const bool pideFecha = tipo->value(QStringLiteral("V_DATOS_REQ_ENV")).toString() == u"F"
                           || tipo->value(QStringLiteral("B_REQ_FECHA_DIA_SIGUIENTE")).toBool();
    // A date given without being required is held to the same rule. Only the day is compared, so a
    // later hour of today is still refused with 13.
    if ((pideFecha || dtFecHoraConcert.days() != 0) && dtFecHoraConcert.date() <= QDate::currentDate()) {
        intCodErrorOut = 13;
        return;
    }
    // Read once and used for the search for unresolved incidents, for the choice of an existing
    // one and for the id of a new one.
    const std::unique_ptr<dataset::MemTable> previas = envios::filasEnvio(m_context, incidencias.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    int incidencia = 0;
    QString tipoIncidencia;
    // Three cases follow. A new incident leaves its type in tipoIncidencia and the id at 0; the
    // other two leave the type empty and look for an existing id. The check after them relies on
    // exactly this split.
    if (boGenActSinInci && boAddInci) {
        // One unresolved incident is enough to refuse a new one, whatever its type.
        for (previas->first(); !previas->eof(); previas->next())
            if (!previas->value(QStringLiteral("B_RESUELTA")).toBool()) {
                intCodErrorOut = 11;
                return;
            }
        const std::unique_ptr<dataset::MemTable> relacion = filaPorCodigo(
            m_context, QStringLiteral("CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI"), QStringLiteral("V_COD_TIPO_ACTU"), strCodTipoActu);
        tipoIncidencia = relacion->isEmpty() ? QString() : relacion->value(QStringLiteral("V_COD_TIPO_INC")).toString();
        if (tipoIncidencia.isEmpty()) {
            intCodErrorOut = 4;
            return;
        }
    } else if (boGenActSinInci) {
        // A retry after the incident was created: the shipment's latest incident.
        incidencia = envios::mayorEntero(*previas, QStringLiteral("I_ID"));
    } else {
        // The id must be among this shipment's own incidents, so one that belongs to another
        // shipment is not found and ends in code 1, as does an empty id.
        for (previas->first(); !previas->eof() && incidencia == 0; previas->next())
            if (!vIdIncidencia.isEmpty() && previas->value(QStringLiteral("I_ID")).toInt() == vIdIncidencia.toInt())
                incidencia = vIdIncidencia.toInt();
    }
    if (tipoIncidencia.isEmpty() && incidencia == 0) {
        intCodErrorOut = 1;
        return;
    }
    // Shared by the incident, the action and the time handed back, so that the three agree.
    const core::Variant ahora = core::DateTime::now();
    if (!tipoIncidencia.isEmpty()) {
        // Incidents are numbered within their shipment: after 1 and 2 comes 3.
        incidencia = envios::mayorEntero(*previas, QStringLiteral("I_ID")) + 1;
        // Applied apart from the action and outside the try below, so a failure here reaches the
        // caller as the error itself and not as code 5.
        envios::aplica(m_context, deltaAlta(incidencias,
                                    {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                                     QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("B_RESUELTA"),
                                     QStringLiteral("D_FEC_HORA_ALTA"), QStringLiteral("V_COD_USU_ALTA"),
                                     QStringLiteral("V_COD_AGE_ALTA")},
                                    {strCodAgeCargo, strCodAgeOri, strAlbaran, incidencia, tipoIncidencia, false, ahora,
                                     session.codUsuario, session.codAgencia}));
        vCodTipoIncOut = tipoIncidencia;
    }
    // Set before the action is tried. After code 5 the caller therefore still learns the
    // incident's id, and can repeat the call with boGenActSinInci but without boAddInci to use
    // that incident instead of creating another.
    vIdIncOut = incidencia;
    vFecHoraAltaOut = ahora;
    const std::unique_ptr<dataset::MemTable> hechas = envios::filasEnvio(m_context, actuaciones.name, strCodAgeCargo, strCodAgeOri, strAlbaran);
    // Counted over all the actions of the shipment, not per incident: with actions 1 and 2 on the
    // first incident, the first action on the second incident gets 3.
    const int id = envios::mayorEntero(*hechas, QStringLiteral("I_ID")) + 1;
    try {
        // Fourteen names and fourteen values, paired by position. The agreed date is stored
        // without its time of day, or as null when none was given.
        envios::aplica(m_context,
               deltaAlta(actuaciones,
                         {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"),
                          QStringLiteral("I_ID_ENV_INC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_ACTU"),
                          QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("T_OBS"), QStringLiteral("V_COD_AGE"),
                          QStringLiteral("B_INCL_EMAIL_CLI"), QStringLiteral("D_FEC_HORA_CONCERTADA"), QStringLiteral("V_COD_USU_ALTA"),
                          QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("D_FEC_HORA_ALTA")},
                         {strCodAgeCargo, strCodAgeOri, strAlbaran, incidencia, id, strCodTipoActu, strDesTipoActu, strObs, strCodAge,
                          boIncluirEmail,
                          dtFecHoraConcert.days() != 0 ? core::Variant(core::DateTime::fromDate(dtFecHoraConcert.date()))
                                                       : core::Variant::null(),
                          session.codUsuario, session.codAgencia, ahora}));
    } catch (const ServerError&) {
        // Only a ServerError becomes this code; other exceptions pass through.
        intCodErrorOut = 5;
        return;
    }
    // Filled only once the action is written, so a non-null id means that the row was accepted.
    vIdOut = id;
    vCodTipoActuOut = strCodTipoActu;
    vDesTipoActuOut = strDesTipoActu;
    vCodAgeActOut = strCodAge;
    vNomAgeActOut = agencia->value(QStringLiteral("V_NOM"));
    intCodErrorOut = 0;
}

} // namespace server
