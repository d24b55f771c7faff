/*
 * Records actions on pickups, either one with its side changes or the same one over a list, and
 * marks an action as read. The single path runs its checks first, then settles the incident the
 * action hangs from, writes the action with any new hours or origin address in one savepoint, and
 * adds a second address last in another. The helpers at the top turn column names and values into
 * one-change deltas and throw ServerError when a change isn't resolved; the public methods turn
 * that into a code or a count around their action writes. Row numbers come from the highest one
 * already read, so the rows of a pickup are fetched before anything is inserted.
 */
#include "server/pickups/RecogidaActuaciones.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "server/DataAbstractOperations.h"
#include "server/EntradasActuacion.h"
#include "server/LecturasRecogida.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"
#include "server/WorkingDays.h"

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace server {

namespace {

const QString tablaIncidencias = QStringLiteral("REC_INCIDENCIAS");
const QString tablaActuaciones = QStringLiteral("REC_INC_ACTUACIONES");
const QString tablaSegDir = QStringLiteral("CONS_SEG_DIR_REC");

// The cursor is left on the first row, so a caller may read values straight away once it has
// checked that the result isn't empty. Lookups of a single row pass a limit of 1.
std::unique_ptr<dataset::MemTable> filasRec(ServerContext& context, const QString& tabla, const QList<std::pair<QString, core::Variant>>& params,
                                            qint64 limite = -1)
{
    FetchRequest request;
    request.table = tabla;
    request.params = params;
    request.limit = limite;
    std::unique_ptr<dataset::MemTable> filas = context.tables.fetch(request);
    filas->first();
    return filas;
}

// The pickup the session may read, plain or Tralvo, with its table's name; none when not there.
std::pair<std::unique_ptr<dataset::MemTable>, QString> recogidaVisible(ServerContext& context, const QString& codigo)
{
    // A blank code gives a null row and an empty table name, so callers must test the pointer
    // before using either.
    if (codigo.trimmed().isEmpty())
        return {};
    for (const QString& tabla : {QStringLiteral("RECOGIDAS"), QStringLiteral("REC_TRALVO")}) {
        std::unique_ptr<dataset::MemTable> fila = filasRec(context, tabla, {{QStringLiteral("V_COD"), codigo}}, 1);
        if (!fila->isEmpty())
            return {std::move(fila), tabla};
    }
    return {};
}

// Callers add 1 to get the next number: ids 1, 2 and 5 give 5, so the next is 6, and an empty
// table gives 0, so the first is 1. The walk leaves the cursor at the end, so a caller that needs
// a row afterwards must position it again.
int mayorId(dataset::MemTable& filas, const QString& columna)
{
    int out = 0;
    for (filas.first(); !filas.eof(); filas.next())
        out = std::max(out, filas.value(columna).toInt());
    return out;
}

// One change of the named columns: an insert (no old values) or an update (old values given).
void aplicaCambio(ServerContext& context, const QString& tabla, const QStringList& campos, const QList<core::Variant>& viejos,
                  const QList<core::Variant>& nuevos, const WriteGate::Grants& permisos = {})
{
    const TableDef& def = context.db.catalog().table(tabla);
    dataset::Delta delta;
    delta.tableName = def.name;
    for (const QString& nombre : campos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
    }
    dataset::DeltaChange change;
    change.id = 1;
    // An empty viejos is what makes this an insert, so an update has to pass at least its key
    // columns as old values. Both value lists run parallel to campos.
    change.type = viejos.isEmpty() ? dataset::ChangeType::Insert : dataset::ChangeType::Update;
    change.oldValues = viejos;
    change.newValues = nuevos;
    delta.changes = {std::move(change)};
    // The throw leaves the caller's block before its commit(), which is how one refused change
    // stops the whole group of writes.
    for (const dataset::ChangeResult& r : context.tables.apply(delta, TableAccess::Refusal::TakesTheDelta, permisos))
        if (r.status != dataset::ChangeStatus::Resolved)
            throw ServerError(r.message);
}

// The update of the row's named columns, its key columns kept.
void actualiza(ServerContext& context, const QString& tabla, const dataset::MemTable& fila, const QStringList& claves,
               const QList<std::pair<QString, core::Variant>>& cambios, const WriteGate::Grants& permisos = {})
{
    // The cursor of fila must stand on the row to update, as old values are read from it. For the
    // key V_COD and the change B_HORARIO_MOD = true, campos is {V_COD, B_HORARIO_MOD}, viejos is
    // {code, old flag} and nuevos is {code, true}.
    QStringList campos = claves;
    QList<core::Variant> viejos, nuevos;
    for (const QString& c : claves) {
        viejos.append(fila.value(c));
        nuevos.append(fila.value(c));
    }
    for (const auto& [c, v] : cambios) {
        campos.append(c);
        viejos.append(fila.value(c));
        nuevos.append(v);
    }
    aplicaCambio(context, tabla, campos, viejos, nuevos, permisos);
}

// Only a text of no characters becomes null; one made of spaces is stored as it is.
core::Variant textoONulo(const QString& texto)
{
    return texto.isEmpty() ? core::Variant::null() : core::Variant(texto);
}

// Day 0 at 00:00 stands for an hour that wasn't given. Both parts must be zero, so midnight on
// another day is kept as a real hour.
core::Variant horaONula(core::DateTime hora)
{
    return hora.days() == 0 && hora.toQDateTime().time() == QTime(0, 0) ? core::Variant::null() : core::Variant(hora);
}

// May the session's role use an action type of that V_PERM_MET_ACTU on the pickup: an
// administrator or the charge branch any, the destination branch "A" or "O", the origin branch
// "A" or "D" (and, for an action that opens its incident, only a type allowed to them); a session
// of none of the three, none.
bool rolPermiteTipo(const Session& session, const dataset::MemTable& recogida, const dataset::MemTable& tipo, bool sinIncidencia)
{
    if (session.kind == LoginKind::User && session.tipoUsuario == u"3")
        return true;
    const QString& agencia = session.codAgencia;
    // An empty branch must leave here, or it would equal an empty branch column of the pickup in
    // the comparisons below.
    if (session.kind != LoginKind::User || agencia.isEmpty())
        return false;
    const auto es = [&](const char* campo) { return recogida.value(QString::fromLatin1(campo)).toString() == agencia; };
    const QString permiso = tipo.value(QStringLiteral("V_PERM_MET_ACTU")).toString();
    // The first role that matches decides, in the order charge, destination, origin. A branch that
    // is both destination and origin is therefore judged as destination: "A" and "O" pass and "D"
    // doesn't.
    if (es("V_COD_AGE_CARGO"))
        return true;
    if (es("V_COD_AGE_DES"))
        return permiso == u"A" || permiso == u"O";
    if (es("V_COD_AGE_ORI"))
        return (permiso == u"A" || permiso == u"D") && (!sinIncidencia || tipo.value(QStringLiteral("B_PERMITIDO_AGE_DES_ORI")).toBool());
    return false;
}

// A given hour of the window outside the pickups' range of hours, from the general variables
// "HoraMinHoraIni" to "HoraMaxHoraFin" ("hh:mm"); no range while either is missing.
bool fueraDeRangoActuacionRecogida(ServerContext& context, const QList<core::Variant>& horas)
{
    const auto hora = [&context](const char* variable) {
        const QString texto = VariableGeneralRecogidas(context, QString::fromLatin1(variable)).trimmed();
        const QTime t = QTime::fromString(texto, QStringLiteral("hh:mm"));
        // A text that doesn't fit "hh:mm" is tried with a single-digit hour, as in "8:30". If
        // neither form fits, the time is invalid and the range isn't applied.
        return t.isValid() ? t : QTime::fromString(texto, QStringLiteral("h:mm"));
    };
    const QTime minima = hora("HoraMinHoraIni"), maxima = hora("HoraMaxHoraFin");
    if (!minima.isValid() || !maxima.isValid())
        return false;
    // Both limits belong to the range: with 08:00 to 20:00, an hour of 20:00 passes and 20:01
    // doesn't. Hours left empty are skipped.
    for (const core::Variant& h : horas)
        if (!h.isEmpty()) {
            const QTime t = h.toDateTime().toQDateTime().time();
            if (t < minima || t > maxima)
                return true;
        }
    return false;
}

// A rescue (an action of a type that gives the pickup a new agreed date) its customer allows no
// more: the pickup has had as many (I_NUM_RESC_REC), or the incident was recorded more than
// I_NUM_DIAS_RESC_REC days ago. No limit where the session reads no row of the customer or the
// customer leaves it empty.
bool rescateAgotadoActuacionRecogida(ServerContext& context, const dataset::MemTable& recogida, dataset::MemTable& hechas,
                                     const core::Variant& altaIncidencia)
{
    // The customer is looked up by the pickup's charge branch together with its customer code.
    const std::unique_ptr<dataset::MemTable> cliente =
        filasRec(context, QStringLiteral("CLIENTES"),
                 {{QStringLiteral("V_COD_AGE"), recogida.value(QStringLiteral("V_COD_AGE_CARGO"))},
                  {QStringLiteral("V_COD"), recogida.value(QStringLiteral("V_COD_CLI"))}},
                 1);
    if (cliente->isEmpty() || recogida.value(QStringLiteral("V_COD_CLI")).toString().trimmed().isEmpty())
        return false;
    const core::Variant maximo = cliente->value(QStringLiteral("I_NUM_RESC_REC"));
    // The count covers the actions of the whole pickup that carry an agreed date, whatever their
    // incident. With a maximum of 2, two such actions refuse the third, and a maximum of 0 refuses
    // the first.
    if (!maximo.isEmpty()) {
        int rescates = 0;
        for (hechas.first(); !hechas.eof(); hechas.next())
            if (!hechas.value(QStringLiteral("D_FEC_HORA_CONCERTADA")).isEmpty())
                ++rescates;
        if (rescates >= maximo.toInt())
            return true;
    }
    const core::Variant dias = cliente->value(QStringLiteral("I_NUM_DIAS_RESC_REC"));
    // The limit day itself is still allowed: with 5 days, an incident recorded 5 days ago passes
    // and one of 6 days ago doesn't. A null altaIncidencia, as for an incident not yet stored,
    // skips this limit.
    return !dias.isEmpty() && !altaIncidencia.isEmpty()
           && altaIncidencia.toDateTime().date().daysTo(QDate::currentDate()) > dias.toInt();
}

} // namespace

// Validates, settles the incident, writes the action and then adds the second address. The first
// check that fails decides the code and ends the call: 1 no incident, 2 type not usable, 3 branch
// not usable, 4 no pickup, insert right or role, 5 no incident can be opened, 6 the action's
// writes were refused, 7 observations missing, 8 to 10 hours, 11 and 14 final state, 12 rescues
// used up, 13 agreed date. A second address that fails has its own code and doesn't change this
// one.
void RecogidaActuaciones::GrabaActuacionRecogida(
    const QString& strCodRec, const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge, const QString& strCodTipoActu,
    const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail, bool boGenActSinInci, bool boAddSegDir,
    const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir, const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir,
    const core::Variant& vCPSegDir, core::DateTime sdHoraRecIni, core::DateTime sdHoraRecFin, core::DateTime sdHoraRecIniTarde,
    core::DateTime sdHoraRecFinTarde, bool boNuevaDireccionOrigen, const QString& strCPOri, const QString& strPobOri,
    const QString& strDirOri, const QString& strTipoViaOri, const QString& strNumOri, const QString& strPisoOri, const QString& strNomOri,
    const QString& strTelefonoOri, core::DateTime dtFecHoraConcert, int& intCodErrorOut, core::Variant& vIdOut,
    core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut, core::Variant& vNomAgeActOut,
    core::Variant& vFecHoraAltaOut, core::Variant& vIdIncOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
    bool& boActualizaPODOut, int& iCodErrorPODOut, int& iCodErrorEstPODOut, int& intCodErrorSegDirOut, core::Variant& vIdSegDirOut,
    core::Variant& vHoraRecIniOut, core::Variant& vHoraRecFinOut, core::Variant& vHoraRecIniTardeOut, core::Variant& vHoraRecFinTardeOut,
    bool& boModHorarioOut, bool& boModHorarioOriOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(
        session.clientId,
        DataAbstractOperations::callText(
            QStringLiteral("GrabaActuacionRecogida"),
            DataAbstractOperations::Parameters{{QStringLiteral("strCodRec"), strCodRec}}
                + EntradasActuacion(vIdIncidencia, boAddInci, strCodAge, strCodTipoActu, strDesTipoActu, strObs, boIncluirEmail,
                                    boGenActSinInci, boAddSegDir, vDirSegDir, vTipoViaSegDir, vNumSegDir, vPisoSegDir, vCPSegDir)
                + DataAbstractOperations::Parameters{{QStringLiteral("sdHoraRecIni"), sdHoraRecIni},
             {QStringLiteral("sdHoraRecFin"), sdHoraRecFin}, {QStringLiteral("sdHoraRecIniTarde"), sdHoraRecIniTarde},
             {QStringLiteral("sdHoraRecFinTarde"), sdHoraRecFinTarde}, {QStringLiteral("boNuevaDireccionOrigen"), boNuevaDireccionOrigen},
             {QStringLiteral("strCPOri"), strCPOri}, {QStringLiteral("strPobOri"), strPobOri}, {QStringLiteral("strDirOri"), strDirOri},
             {QStringLiteral("strTipoViaOri"), strTipoViaOri}, {QStringLiteral("strNumOri"), strNumOri},
             {QStringLiteral("strPisoOri"), strPisoOri}, {QStringLiteral("strNomOri"), strNomOri},
             {QStringLiteral("strTelefonoOri"), strTelefonoOri}, {QStringLiteral("dtFecHoraConcert"), dtFecHoraConcert}}));
    // The outputs are cleared before the first return, so a call refused by the checks hands back
    // nulls, false and 0 instead of whatever the caller had in them.
    vIdOut = vCodTipoActuOut = vDesTipoActuOut = vCodAgeActOut = vNomAgeActOut = vFecHoraAltaOut = core::Variant::null();
    vIdIncOut = vCodTipoIncOut = vDesTipoIncOut = vIdSegDirOut = core::Variant::null();
    vHoraRecIniOut = vHoraRecFinOut = vHoraRecIniTardeOut = vHoraRecFinTardeOut = core::Variant::null();
    boActualizaPODOut = boModHorarioOut = boModHorarioOriOut = false;
    iCodErrorPODOut = iCodErrorEstPODOut = intCodErrorSegDirOut = 0;

    // The table name is kept with the row because the hours and the origin address are later
    // updated in the table the pickup came from.
    auto [recogida, tablaRecogida] = recogidaVisible(m_context, strCodRec);
    const TableDef& actuaciones = m_context.db.catalog().table(tablaActuaciones);
    if (!recogida || !m_context.db.rights().allows(actuaciones, TableRights::Insert)) {
        intCodErrorOut = 4;
        return;
    }
    const std::unique_ptr<dataset::MemTable> tipo = filasRec(m_context, QStringLiteral("CONS_TIPO_ACTU"), {{QStringLiteral("V_COD"), strCodTipoActu}}, 1);
    // The type may be missing, so its column is read only when there is a row; the empty text then
    // fails the test for "A" or "R" below.
    const QString aplicable = tipo->isEmpty() ? QString() : tipo->value(QStringLiteral("V_APLICABLE")).toString();
    if (strCodTipoActu.trimmed().isEmpty() || tipo->isEmpty() || !tipo->value(QStringLiteral("B_ACTIVA")).toBool()
        || (aplicable != u"A" && aplicable != u"R")) {
        intCodErrorOut = 2;
        return;
    }
    // The role is the session's: a type the client offered outside it is refused.
    if (!rolPermiteTipo(session, *recogida, *tipo, boGenActSinInci)) {
        intCodErrorOut = 4;
        return;
    }
    const std::unique_ptr<dataset::MemTable> agencia = filasRec(m_context, QStringLiteral("CONS_AGENCIAS"), {{QStringLiteral("V_COD"), strCodAge}}, 1);
    QStringList agenciasRecogida;
    for (const char* campo : {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_COD_AGE_DES", "V_COD_AGE_SOL"})
        agenciasRecogida.append(recogida->value(QString::fromLatin1(campo)).toString());
    // The branch must be active and be one of the pickup's four. The test for a blank code comes
    // first because an unfilled branch column also puts an empty text in the list.
    if (strCodAge.trimmed().isEmpty() || agencia->isEmpty() || !agencia->value(QStringLiteral("B_ACTIVA")).toBool()
        || !agenciasRecogida.contains(strCodAge)) {
        intCodErrorOut = 3;
        return;
    }
    // The state is judged before the hours and the date, so a pickup in a final state with bad
    // hours too answers 11 or 14 and not 8.
    if (const int error = compruebaEstadoYObservaciones(strCodRec, *tipo, strObs); error != 0) {
        intCodErrorOut = error;
        return;
    }
    const core::Variant ini = horaONula(sdHoraRecIni), fin = horaONula(sdHoraRecFin);
    const core::Variant iniTarde = horaONula(sdHoraRecIniTarde), finTarde = horaONula(sdHoraRecFinTarde);
    const bool horario = tipo->value(QStringLiteral("B_REQ_HORA_REC")).toBool();
    // Hours are checked only for a type that requires them. For other types, hours sent along are
    // still stored in the action's row, but the pickup's own window isn't touched.
    if (const int error = horario ? compruebaHorario({ini, fin, iniTarde, finTarde}) : 0; error != 0) {
        intCodErrorOut = error;
        return;
    }
    const bool pideFecha = tipo->value(QStringLiteral("V_DATOS_REQ_ENV")).toString() == u"F";
    // An agreed date has to be later than today, so today's date gives 13. The test applies when
    // the type asks for a date ("F") and also when one is sent without being asked for.
    if ((pideFecha || dtFecHoraConcert.days() != 0) && dtFecHoraConcert.date() <= QDate::currentDate()) {
        intCodErrorOut = 13;
        return;
    }

    // These two sets are read once and shared: they serve to find the incident, to count the
    // rescues and to number the new rows.
    const std::unique_ptr<dataset::MemTable> previas = filasRec(m_context, tablaIncidencias, {{QStringLiteral("V_COD_REC"), strCodRec}});
    const std::unique_ptr<dataset::MemTable> hechas = filasRec(m_context, tablaActuaciones, {{QStringLiteral("V_COD_REC"), strCodRec}});
    int incidencia = 0;
    QString tipoIncidencia;
    // On success either incidencia holds the number of an existing incident or tipoIncidencia
    // holds the type of one still to be created.
    if (const int error = incidenciaActuacion(vIdIncidencia, boAddInci, boGenActSinInci, strCodTipoActu, pideFecha, *recogida,
                                              *previas, *hechas, incidencia, tipoIncidencia);
        error != 0) {
        intCodErrorOut = error;
        return;
    }

    const core::Variant ahora = core::DateTime::now();
    // The three values follow the order V_COD_USU_ALTA, V_COD_AGE_ALTA, D_FEC_HORA_ALTA, which
    // closes the column lists of both the incident and the action. Sharing ahora gives the
    // incident, the action and the second address the same time.
    const QList<core::Variant> alta = {session.codUsuario.isEmpty() ? core::Variant::null() : core::Variant(session.codUsuario),
                                       textoONulo(session.codAgencia), ahora};
    // The new incident is written in a savepoint of its own, ahead of the action. Its number goes
    // to vIdIncOut before the action is tried, so a caller that gets 6 still knows which incident
    // was opened.
    if (!tipoIncidencia.isEmpty()) {
        if (const int error = grabaIncidenciaNueva(strCodRec, *previas, tipoIncidencia, alta, incidencia, vDesTipoIncOut); error != 0) {
            intCodErrorOut = error;
            return;
        }
        vCodTipoIncOut = tipoIncidencia;
    }
    vIdIncOut = incidencia;
    vFecHoraAltaOut = ahora;

    // Actions are numbered over the whole pickup and not per incident: if incident 1 has actions 1
    // and 2, the first action of incident 2 is number 3.
    const int id = mayorId(*hechas, QStringLiteral("I_ID")) + 1;
    const bool nuevoHorario = horario && (!ini.isEmpty() || !iniTarde.isEmpty());
    try {
        // The action, the new hours and the new origin address share this savepoint, and a refusal
        // of one of them skips the commit for all three.
        Database::Savepoint transaccion(m_context.db);
        // The list names 18 columns: 15 are filled by the values written here and the last three
        // by alta. A column added in the middle needs its value at the same position. The agreed
        // date is stored without its time of day.
        aplicaCambio(m_context, tablaActuaciones,
                     {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID_REC_INC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_ACTU"),
                      QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("T_OBS"), QStringLiteral("V_COD_AGE"),
                      QStringLiteral("B_INCL_EMAIL_CLI"), QStringLiteral("B_LEIDA"), QStringLiteral("V_TIPO"),
                      QStringLiteral("SD_HORA_REC_INI"), QStringLiteral("SD_HORA_REC_FIN"), QStringLiteral("SD_HORA_REC_INI_TARDE"),
                      QStringLiteral("SD_HORA_REC_FIN_TARDE"), QStringLiteral("D_FEC_HORA_CONCERTADA"), QStringLiteral("V_COD_USU_ALTA"),
                      QStringLiteral("V_COD_AGE_ALTA"), QStringLiteral("D_FEC_HORA_ALTA")},
                     {},
                     QList<core::Variant>{strCodRec, incidencia, id, strCodTipoActu, strDesTipoActu, strObs, strCodAge, boIncluirEmail,
                                          false, QStringLiteral("INT"), ini, fin, iniTarde, finTarde,
                                          dtFecHoraConcert.days() != 0 ? core::Variant(core::DateTime::fromDate(dtFecHoraConcert.date()))
                                                                       : core::Variant::null()}
                         + alta);
        if (nuevoHorario) {
            boModHorarioOriOut = cambiaHorario(tablaRecogida, *recogida, {ini, fin, iniTarde, finTarde});
            boModHorarioOut = true;
            vHoraRecIniOut = ini;
            vHoraRecFinOut = fin;
            vHoraRecIniTardeOut = iniTarde;
            vHoraRecFinTardeOut = finTarde;
        }
        // The order of this list is what cambiaOrigen reads by index, with the telephone before
        // the name.
        if (boNuevaDireccionOrigen)
            cambiaOrigen(tablaRecogida, *recogida,
                         {strCPOri, strPobOri, strDirOri, strTipoViaOri, strNumOri, strPisoOri, strTelefonoOri, strNomOri});
        transaccion.commit();
    } catch (const ServerError&) {
        intCodErrorOut = 6;
        return;
    }

    // This runs after the commit, so a failure here is told only through intCodErrorSegDirOut, and
    // the action stays recorded with intCodErrorOut at 0.
    if (boAddSegDir)
        intCodErrorSegDirOut =
            grabaSegundaDireccion(strCodRec, {vDirSegDir, vTipoViaSegDir, vNumSegDir, vPisoSegDir, vCPSegDir}, ahora, vIdSegDirOut);
    intCodErrorOut = 0;
    vIdOut = id;
    vCodTipoActuOut = strCodTipoActu;
    vDesTipoActuOut = strDesTipoActu;
    vCodAgeActOut = strCodAge;
    vNomAgeActOut = agencia->value(QStringLiteral("V_NOM"));
}

// Marks one action as read, with the session's user and the time. An action already read is
// written again with the new user and time. An unknown action, a missing update right and a
// refused write all answer 1.
void RecogidaActuaciones::LeeActuacionRecogida(const QString& strCodRec, int intIdIncidencia, int intId, int& intCodErrorOut,
                                               core::Variant& vFecHoraLeidaOut)
{
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{strCodRec, QString::number(intIdIncidencia), QString::number(intId)}.join(u';'));
    vFecHoraLeidaOut = core::Variant::null();
    // The code starts as a failure and turns to 0 only after the commit, so the early returns need
    // not set it.
    intCodErrorOut = 1;
    const TableDef& actuaciones = m_context.db.catalog().table(tablaActuaciones);
    const std::unique_ptr<dataset::MemTable> acts = filasRec(m_context, tablaActuaciones, {{QStringLiteral("V_COD_REC"), strCodRec}});
    const auto es = [&] {
        return acts->value(QStringLiteral("I_ID_REC_INC")).toInt() == intIdIncidencia && acts->value(QStringLiteral("I_ID")).toInt() == intId;
    };
    // The walk stops with the cursor on the wanted action, and actualiza depends on that, since it
    // takes the key and the old values from the current row.
    acts->first();
    while (!acts->eof() && !es())
        acts->next();
    if (acts->eof() || !m_context.db.rights().allows(actuaciones, TableRights::Update))
        return;
    const core::Variant ahora = core::DateTime::now();
    try {
        Database::Savepoint transaccion(m_context.db);
        actualiza(m_context, tablaActuaciones, *acts, {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID_REC_INC"), QStringLiteral("I_ID")},
                  {{QStringLiteral("B_LEIDA"), true},
                   {QStringLiteral("V_COD_USU_LEIDA"), textoONulo(session.codUsuario)},
                   {QStringLiteral("D_FEC_HORA_LEIDA"), ahora}});
        transaccion.commit();
    } catch (const ServerError&) {
        return;
    }
    intCodErrorOut = 0;
    vFecHoraLeidaOut = ahora;
}

// Adds the same action to the latest incident of each listed pickup; it never opens an incident.
// Each entry ends in one of the two counts, so together they give the length of the list. A code
// listed twice is handled twice and gets two actions.
void RecogidaActuaciones::GrabaActuacionRecogidaMasiva(const QString& xmlRecogidas, const QString& strCodTipoActu,
                                                       const QString& strDesTipoActu, const QString& strObs,
                                                       core::DateTime dtFecHoraConcertada, bool boDiaSiguiente, int& iRecNoAfectados,
                                                       int& iRecAfectados)
{
    iRecNoAfectados = 0;
    iRecAfectados = 0;
    // The list: "Recogidas", one "Recogida" with its V_COD each.
    QStringList codigos;
    QXmlStreamReader r(xmlRecogidas);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Recogida") {
            QString codigo;
            while (r.readNextStartElement()) {
                const bool esCodigo = r.name() == u"V_COD";
                // The text is read for every child, not just V_COD, because reading it moves the
                // parser past the child's end tag. Without it the loop would stop at that end tag
                // and miss the children that follow.
                const QString valor = r.readElementText();
                if (esCodigo)
                    codigo = valor;
            }
            // An entry without a V_COD is added as an empty code; recogidaVisible finds nothing
            // for it, so it counts as not affected.
            codigos.append(codigo);
        }
    }
    // The whole list is parsed before the first write, so a malformed one records nothing, even if
    // its first entries were read correctly.
    if (r.hasError())
        throw ServerError(QStringLiteral("The pickup list is not well-formed XML: %1").arg(r.errorString()));
    const Session session = m_context.currentSession();
    m_context.log.addDetail(session.clientId, QStringList{QString::number(codigos.size()), strCodTipoActu, strObs,
                                                          boDiaSiguiente ? QStringLiteral("1") : QStringLiteral("0")}
                                                  .join(u';'));
    const std::unique_ptr<dataset::MemTable> tipo = filasRec(m_context, QStringLiteral("CONS_TIPO_ACTU"), {{QStringLiteral("V_COD"), strCodTipoActu}}, 1);
    const QString datos = tipo->isEmpty() ? QString() : tipo->value(QStringLiteral("V_DATOS_REQ_ENV")).toString();
    // A type whose V_DATOS_REQ_ENV is other than "N", "F" or empty isn't accepted for a list, and
    // then all of its pickups count as not affected.
    const bool tipoValido = !strCodTipoActu.trimmed().isEmpty() && !tipo->isEmpty() && tipo->value(QStringLiteral("B_ACTIVA")).toBool()
                            && (datos == u"N" || datos == u"F" || datos.isEmpty());
    if (!tipoValido || !m_context.db.rights().allows(m_context.db.catalog().table(tablaActuaciones), TableRights::Insert)) {
        iRecNoAfectados = int(codigos.size());
        return;
    }
    core::Variant concertada = core::Variant::null();
    // The next working day takes precedence over a date sent by the caller. With neither, the
    // actions are stored with a null date.
    if (boDiaSiguiente)
        concertada = core::DateTime::fromDate(SiguienteDiaLaborable(QDate::currentDate()));
    else if (dtFecHoraConcertada.days() != 0)
        concertada = core::DateTime::fromDate(dtFecHoraConcertada.date());
    const core::Variant ahora = core::DateTime::now();
    // Each pickup in a transaction of its own: one refused leaves the others affected.
    for (const QString& codigo : std::as_const(codigos)) {
        auto [recogida, tablaRecogida] = recogidaVisible(m_context, codigo);
        const std::unique_ptr<dataset::MemTable> incidencias =
            recogida ? filasRec(m_context, tablaIncidencias, {{QStringLiteral("V_COD_REC"), codigo}}) : nullptr;
        // The order matters: incidencias is null when there is no pickup, and the first test keeps
        // it from being used. The last argument is false because the action joins an existing
        // incident, so B_PERMITIDO_AGE_DES_ORI isn't asked for.
        if (!recogida || incidencias->isEmpty() || !rolPermiteTipo(session, *recogida, *tipo, false)) {
            ++iRecNoAfectados;
            continue;
        }
        const std::unique_ptr<dataset::MemTable> hechas = filasRec(m_context, tablaActuaciones, {{QStringLiteral("V_COD_REC"), codigo}});
        try {
            Database::Savepoint una(m_context.db);
            // The highest incident number is taken as the latest, and the action gets the next
            // number within the pickup. With incidents 1 and 2 and actions 1 to 4, the new action
            // is 5 under incident 2. Its branch is the pickup's charge branch, as the caller sends
            // none.
            aplicaCambio(m_context, tablaActuaciones,
                         {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID_REC_INC"), QStringLiteral("I_ID"),
                          QStringLiteral("V_COD_TIPO_ACTU"), QStringLiteral("V_DES_TIPO_ACTU"), QStringLiteral("T_OBS"),
                          QStringLiteral("V_COD_AGE"), QStringLiteral("B_INCL_EMAIL_CLI"), QStringLiteral("B_LEIDA"), QStringLiteral("V_TIPO"),
                          QStringLiteral("D_FEC_HORA_CONCERTADA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                          QStringLiteral("D_FEC_HORA_ALTA")},
                         {},
                         {codigo, mayorId(*incidencias, QStringLiteral("I_ID")), mayorId(*hechas, QStringLiteral("I_ID")) + 1,
                          strCodTipoActu, strDesTipoActu, strObs, recogida->value(QStringLiteral("V_COD_AGE_CARGO")), false, false,
                          QStringLiteral("INT"), concertada, textoONulo(session.codUsuario), textoONulo(session.codAgencia), ahora});
            una.commit();
            // Counting after the commit keeps a pickup out of both counts at once if the commit
            // itself throws ServerError.
            ++iRecAfectados;
        } catch (const ServerError&) {
            ++iRecNoAfectados;
        }
    }
}

// Answers 0 when the action may go on, 11 for a final state other than the one in "EstRealizado",
// 14 when that state is reached but the type isn't allowed on it, and 7 for missing observations.
// A pickup with no last state counts as not final.
int RecogidaActuaciones::compruebaEstadoYObservaciones(const QString& strCodRec, const dataset::MemTable& tipo, const QString& strObs)
{
    // A pickup in a final state takes no action, but for a done one a type allowed on it.
    if (const std::optional<UltimoEstadoRecogida> ultimo = UltimoEstado(m_context, strCodRec); ultimo && ultimo->final) {
        if (ultimo->tipo != VariableGeneralRecogidas(m_context, QStringLiteral("EstRealizado")))
            return 11;
        if (!tipo.value(QStringLiteral("B_PERM_EST_ENTR")).toBool())
            return 14;
    }
    // Observations made only of spaces count as missing.
    if (tipo.value(QStringLiteral("B_REQ_OBS")).toBool() && strObs.trimmed().isEmpty())
        return 7;
    return 0;
}

// Expects four values in the order start, end, afternoon start, afternoon end, each null when not
// given. They are tested for completeness (8), then for order (10), then against the allowed range
// (9), and the first failure is returned.
int RecogidaActuaciones::compruebaHorario(const QList<core::Variant>& horario) const
{
    const core::Variant &ini = horario[0], &fin = horario[1], &iniTarde = horario[2], &finTarde = horario[3];
    // One complete pair is enough: 09:00 to 13:00 with no afternoon passes, while a lone 09:00
    // gives 8.
    if ((ini.isEmpty() || fin.isEmpty()) && (iniTarde.isEmpty() || finTarde.isEmpty()))
        return 8;
    const auto antes = [](const core::Variant& a, const core::Variant& b) {
        // Only the time of day is compared, not the date. A pair with a missing half passes, as
        // there is nothing to compare, and equal hours don't: 10:00 to 10:00 gives 10.
        return a.isEmpty() || b.isEmpty() || a.toDateTime().toQDateTime().time() < b.toDateTime().toQDateTime().time();
    };
    if (!antes(ini, fin) || !antes(iniTarde, finTarde))
        return 10;
    if (fueraDeRangoActuacionRecogida(m_context, horario))
        return 9;
    return 0;
}

// Chooses the incident and writes nothing. Both flags together ask for a new one, boGenActSinInci
// alone for the latest, and otherwise vIdIncidencia names it. The caller must pass incidencia as 0
// and tipoIncidencia empty, since the final test reads them as "nothing chosen".
int RecogidaActuaciones::incidenciaActuacion(const core::Variant& vIdIncidencia, bool boAddInci,
                                             bool boGenActSinInci, const QString& strCodTipoActu, bool pideFecha,
                                             const dataset::MemTable& recogida, dataset::MemTable& previas, dataset::MemTable& hechas,
                                             int& incidencia, QString& tipoIncidencia)
{
    if (boGenActSinInci && boAddInci) {
        const std::unique_ptr<dataset::MemTable> relacion = filasRec(
            m_context, QStringLiteral("CONS_VAR_GEN_TIPO_ACTU_TIPO_INCI"), {{QStringLiteral("V_COD_TIPO_ACTU"), strCodTipoActu}}, 1);
        // The type of the new incident is derived from the action type; when no relation gives
        // one, the answer is 5.
        tipoIncidencia = relacion->isEmpty() ? QString() : relacion->value(QStringLiteral("V_COD_TIPO_INC")).toString();
        if (tipoIncidencia.isEmpty())
            return 5;
    } else if (boGenActSinInci) {
        // A retry after the incident was stored: the pickup's latest incident.
        incidencia = mayorId(previas, QStringLiteral("I_ID"));
    } else if (!vIdIncidencia.isEmpty()) {
        // The number is accepted only if it is among the pickup's own incidents, so one that
        // belongs to another pickup leaves incidencia at 0 and ends in code 1. The loop stops at
        // the first match.
        for (previas.first(); !previas.eof() && incidencia == 0; previas.next())
            if (previas.value(QStringLiteral("I_ID")).toInt() == vIdIncidencia.toInt())
                incidencia = vIdIncidencia.toInt();
    }
    // A retry on a pickup without incidents ends here too, because mayorId gives 0 for an empty
    // set.
    if (tipoIncidencia.isEmpty() && incidencia == 0)
        return 1;
    // Only types that ask for a date count against the customer's rescue limits. For an incident
    // still to be created the date stays null, so just the number of rescues is checked.
    if (pideFecha) {
        core::Variant altaIncidencia = core::Variant::null();
        // The searches above have moved the cursor of previas, so the row is located again before
        // its date is read.
        if (incidencia != 0 && previas.locate(QStringLiteral("I_ID"), incidencia))
            altaIncidencia = previas.value(QStringLiteral("D_FEC_HORA_ALTA"));
        if (rescateAgotadoActuacionRecogida(m_context, recogida, hechas, altaIncidencia))
            return 12;
    }
    return 0;
}

// Stores the incident and hands back its number and its type's description. It commits by itself,
// before the action that will refer to it is written.
int RecogidaActuaciones::grabaIncidenciaNueva(const QString& strCodRec, dataset::MemTable& previas, const QString& tipoIncidencia,
                                              const QList<core::Variant>& alta, int& incidencia, core::Variant& vDesTipoIncOut)
{
    const TableDef& incidencias = m_context.db.catalog().table(tablaIncidencias);
    // A missing insert right gives the same 5 as an action type with no related incident type, and
    // it is tested before incidencia is changed.
    if (!m_context.db.rights().allows(incidencias, TableRights::Insert))
        return 5;
    incidencia = mayorId(previas, QStringLiteral("I_ID")) + 1;
    Database::Savepoint nueva(m_context.db);
    // Five values plus the three of alta fill the eight columns, in this order.
    aplicaCambio(m_context, tablaIncidencias,
                 {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID"), QStringLiteral("V_COD_TIPO_INC"), QStringLiteral("B_RESUELTA"),
                  QStringLiteral("B_LLAMADA_VERIFICADA"), QStringLiteral("V_COD_USU_ALTA"), QStringLiteral("V_COD_AGE_ALTA"),
                  QStringLiteral("D_FEC_HORA_ALTA")},
                 {}, QList<core::Variant>{strCodRec, incidencia, tipoIncidencia, false, false} + alta);
    nueva.commit();
    const std::unique_ptr<dataset::MemTable> tipoInc =
        filasRec(m_context, QStringLiteral("CONS_TIPO_INC"), {{QStringLiteral("V_COD"), tipoIncidencia}}, 1);
    // The description is only for the caller: when the type has no row it stays null and the
    // incident still stands.
    vDesTipoIncOut = tipoInc->isEmpty() ? core::Variant::null() : tipoInc->value(QStringLiteral("V_DES"));
    return 0;
}

// Writes the new window into the pickup and returns true when this is its first change of hours,
// which the caller passes on in boModHorarioOriOut.
bool RecogidaActuaciones::cambiaHorario(const QString& tabla, const dataset::MemTable& recogida, const QList<core::Variant>& horario)
{
    const bool primera = !recogida.value(QStringLiteral("B_HORARIO_MOD")).toBool();
    // The four hours are always written, nulls included, so a window with only a morning pair
    // clears the afternoon hours the pickup had.
    QList<std::pair<QString, core::Variant>> cambios = {{QStringLiteral("SD_HORA_REC_INI"), horario[0]},
                                                        {QStringLiteral("SD_HORA_REC_FIN"), horario[1]},
                                                        {QStringLiteral("SD_HORA_REC_INI_TARDE"), horario[2]},
                                                        {QStringLiteral("SD_HORA_REC_FIN_TARDE"), horario[3]},
                                                        {QStringLiteral("B_HORARIO_MOD"), true}};
    // The hours are copied to the _ORI columns on the first change only. If the start goes from
    // 09:00 to 10:00 and later to 11:00, SD_HORA_REC_INI_ORI still holds 09:00, because
    // B_HORARIO_MOD was already true the second time.
    if (primera)
        for (const char* c : {"SD_HORA_REC_INI", "SD_HORA_REC_FIN", "SD_HORA_REC_INI_TARDE", "SD_HORA_REC_FIN_TARDE"})
            cambios.append({QString::fromLatin1(c) + u"_ORI", recogida.value(QString::fromLatin1(c))});
    actualiza(m_context, tabla, recogida, {QStringLiteral("V_COD")}, cambios);
    return primera;
}

void RecogidaActuaciones::cambiaOrigen(const QString& tabla, const dataset::MemTable& recogida, const QStringList& origen)
{
    QList<std::pair<QString, core::Variant>> cambios;
    // The previous address is taken from the row as it was read, so V_CP_ORI goes to
    // V_CP_ORI_ORIGINAL before being replaced in the same update. Telephone and name are replaced
    // without a copy.
    for (const char* c : {"V_CP_ORI", "V_POB_ORI", "V_DIR_ORI", "V_TIPO_VIA_ORI", "V_NUM_ORI", "V_PISO_ORI"})
        cambios.append({QString::fromLatin1(c) + u"_ORIGINAL", recogida.value(QString::fromLatin1(c))});
    // Postcode, town and street are stored as they come, even when empty; the other five become
    // null when empty.
    cambios += {{QStringLiteral("V_CP_ORI"), origen[0]},        {QStringLiteral("V_POB_ORI"), origen[1]},
                {QStringLiteral("V_DIR_ORI"), origen[2]},      {QStringLiteral("V_TIPO_VIA_ORI"), textoONulo(origen[3])},
                {QStringLiteral("V_NUM_ORI"), textoONulo(origen[4])}, {QStringLiteral("V_PISO_ORI"), textoONulo(origen[5])},
                {QStringLiteral("V_TLF_ORI"), textoONulo(origen[6])}, {QStringLiteral("V_NOM_ORI"), textoONulo(origen[7])}};
    actualiza(m_context, tabla, recogida, {QStringLiteral("V_COD")}, cambios);
}

// Returns 0 when the address is stored and 1 when one of its writes is refused. vIdSegDirOut is
// set only after the commit, so on a refusal it keeps the null given by the caller.
int RecogidaActuaciones::grabaSegundaDireccion(const QString& strCodRec, const QList<core::Variant>& direccion, const core::Variant& ahora,
                                               core::Variant& vIdSegDirOut)
{
    // The second addresses are the server's list: the method grants their writing.
    const WriteGate::Grants permisos = {{tablaSegDir.toUpper(), TableRights::Insert | TableRights::Update}};
    const std::unique_ptr<dataset::MemTable> direcciones = filasRec(m_context, tablaSegDir, {{QStringLiteral("V_COD_REC"), strCodRec}});
    const int idSegDir = mayorId(*direcciones, QStringLiteral("I_ID")) + 1;
    try {
        Database::Savepoint segunda(m_context.db);
        // B_ULT marks the latest address, so it is cleared on the rows that have it before the new
        // one is inserted with true. Both steps share the savepoint, so a refused insert doesn't
        // commit the cleared marks. The walk starts with first() because mayorId left the cursor
        // at the end.
        for (direcciones->first(); !direcciones->eof(); direcciones->next())
            if (direcciones->value(QStringLiteral("B_ULT")).toBool())
                actualiza(m_context, tablaSegDir, *direcciones, {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID")},
                          {{QStringLiteral("B_ULT"), false}}, permisos);
        // The code and number, the five values of direccion and the closing pair fill nine
        // columns. The caller's list must therefore keep the order street, street type, number,
        // floor, postcode.
        aplicaCambio(m_context, tablaSegDir,
                     {QStringLiteral("V_COD_REC"), QStringLiteral("I_ID"), QStringLiteral("V_DIR"), QStringLiteral("V_TIPO_VIA"),
                      QStringLiteral("V_NUM"), QStringLiteral("V_PISO"), QStringLiteral("V_CP"), QStringLiteral("B_ULT"),
                      QStringLiteral("D_FEC_HORA_ALTA")},
                     {}, QList<core::Variant>{strCodRec, idSegDir} + direccion + QList<core::Variant>{true, ahora}, permisos);
        segunda.commit();
        vIdSegDirOut = idSegDir;
        return 0;
    } catch (const ServerError&) {
        return 1;
    }
}

} // namespace server
