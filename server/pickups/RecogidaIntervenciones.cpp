/*
 * Keeps the interventions of a pickup and the management steps ticked for each, moving an
 * intervention through one-letter states: it is created in "A", a manager can take it from "L" or
 * "P" to "S", and finishing takes it from any state but "R" to "R". Each public call first works
 * out who acts and what that gives the right to do, then loads the row, checks its state, sends
 * the change as a one-row delta and reads the row again for its answers. The order matters, since
 * reads see committed data only. Refusals are exceptions, so a call that returns has done its
 * work.
 */
#include "server/pickups/RecogidaIntervenciones.h"

#include "platform/dataset/Delta.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "server/Database.h"
#include "server/Logins.h"
#include "server/ServerContext.h"
#include "server/ServerError.h"
#include "server/TableCatalog.h"

#include <memory>

namespace server {

namespace {

// Rows are identified by V_COD_REC and I_ID together; the number starts again at 1 for each
// pickup.
const QString tablaIntervenciones = QStringLiteral("REC_INTERVENCIONES");
// One row for each step ticked, tied to its intervention by V_COD_REC and I_ID_REC_INTERV, with
// the step's code as the rest of the key.
const QString tablaTiposGestion = QStringLiteral("REC_INTERV_TIPO_GESTION");

using Columnas = QList<std::pair<QString, core::Variant>>;

// The pairs narrow the rows by column value. No match gives an empty table, not an error; the
// callers decide what that means.
std::unique_ptr<dataset::MemTable> leeFilasInterv(ServerContext& context, const QString& tabla, const Columnas& parametros)
{
    FetchRequest request;
    request.table = tabla;
    request.params = parametros;
    return context.tables.fetch(request);
}

// The pickup (plain or Tralvo) as the session may read it; none when not there.
std::unique_ptr<dataset::MemTable> recogidaIntervenida(ServerContext& context, const QString& codigo)
{
    // The plain table goes first, and the second is read only when the first has no such code.
    for (const QString& tabla : {QStringLiteral("RECOGIDAS"), QStringLiteral("REC_TRALVO")}) {
        std::unique_ptr<dataset::MemTable> fila = leeFilasInterv(context, tabla, {{QStringLiteral("V_COD"), codigo}});
        if (!fila->isEmpty())
            return fila;
    }
    return nullptr;
}

// One change of a table: the columns named with their old values (update, delete) or new ones.
void aplicaIntervencion(ServerContext& context, const QString& tabla, dataset::ChangeType tipo, const Columnas& viejos,
                        const QList<core::Variant>& nuevos)
{
    // The names given are looked up in the catalog, which supplies type and size, so callers pass
    // names and values alone. Each name must be a column of that table.
    const TableDef& def = context.db.catalog().table(tabla);
    dataset::Delta delta;
    delta.tableName = def.name;
    dataset::DeltaChange change;
    change.id = 1;
    change.type = tipo;
    // The first list fixes the columns and their order for every kind of change, so the new values
    // must match it in number and position. An insert uses its names only and sends nulls as old
    // values.
    for (const auto& [nombre, valor] : viejos) {
        const ColumnDef& c = def.columns[def.columnIndex(nombre)];
        delta.fields.append(dataset::Field(c.name, c.type, c.size));
        change.oldValues.append(tipo == dataset::ChangeType::Insert ? core::Variant() : valor);
    }
    // A delete has old values only; they tell which row goes.
    if (tipo != dataset::ChangeType::Delete)
        change.newValues = nuevos;
    delta.changes = {std::move(change)};
    // The delta holds one change, so its first result is the whole answer.
    const dataset::ChangeResult result = context.tables.apply(delta).value(0);
    // Any status but resolved becomes an exception with the table's own message. Inside
    // GrabaIntervencionRecogida this leaves before the commit.
    if (result.status != dataset::ChangeStatus::Resolved)
        throw ServerError(result.message);
}

// Who acts: a branch user, whether the pickup is charged to its branch, whether it manages
// customer-service requests, and its name.
struct ActorIntervencion {
    Session session;
    // True when the pickup's V_COD_AGE_CARGO is the session's branch. Either this or being a
    // manager is enough to create or finish an intervention.
    bool cargoPropio = false;
    // Taken from the session, whatever the pickup. A change of reason and a follow-up need it; the
    // branch charged is not enough for those.
    bool gestor = false;
    QString nombre;
};

// Called first by every public method, so a session of another kind, or a pickup it cannot read,
// is refused before any intervention is looked at.
ActorIntervencion actorIntervencion(ServerContext& context, const QString& codRec)
{
    ActorIntervencion actor;
    actor.session = context.currentSession();
    if (actor.session.kind != LoginKind::User || actor.session.codUsuario.isEmpty())
        throw ServerError(QStringLiteral("Only a branch user handles the interventions of a pickup"), noRightText);
    const std::unique_ptr<dataset::MemTable> recogida = recogidaIntervenida(context, codRec);
    if (!recogida)
        throw ServerError(QStringLiteral("The pickup %1 does not exist").arg(codRec.left(10)));
    actor.cargoPropio = recogida->value(QStringLiteral("V_COD_AGE_CARGO")).toString() == actor.session.codAgencia;
    actor.gestor = actor.session.requestsManager;
    // The name is stored beside the user's code in the rows. A login not found leaves it empty and
    // does not stop the action.
    const std::optional<LoginRecord> login = context.logins.find(LoginKind::User, {}, {}, actor.session.codUsuario);
    actor.nombre = login ? login->nom : QString();
    return actor;
}

// Never returns an empty table, so callers read its fields at once. It serves both to load the row
// before a change and to read it back afterwards.
std::unique_ptr<dataset::MemTable> filaIntervencion(ServerContext& context, const QString& codRec, int id)
{
    std::unique_ptr<dataset::MemTable> fila =
        leeFilasInterv(context, tablaIntervenciones, {{QStringLiteral("V_COD_REC"), codRec}, {QStringLiteral("I_ID"), id}});
    if (fila->isEmpty())
        throw ServerError(QStringLiteral("The intervention %1 of pickup %2 does not exist").arg(id).arg(codRec.left(10)));
    return fila;
}

// Writes the changed columns of the intervention. The session's reads see only what is committed:
// the row as stored is read after the commit.
void cambiaIntervencion(ServerContext& context, const dataset::MemTable& actual, const Columnas& cambios)
{
    const QString codRec = actual.value(QStringLiteral("V_COD_REC")).toString();
    const int id = actual.value(QStringLiteral("I_ID")).toInt();
    // The key goes first in both lists, unchanged, and the changed columns follow in step.
    // Finishing intervention 2 in state "A" sends old values code, 2, "A" and new values code, 2,
    // "R", with the other columns after them.
    Columnas viejos{{QStringLiteral("V_COD_REC"), codRec}, {QStringLiteral("I_ID"), id}};
    QList<core::Variant> nuevos{codRec, id};
    for (const auto& [nombre, valor] : cambios) {
        // Old values come from the row passed in, so it must be the row as loaded, before any
        // change.
        viejos.append({nombre, actual.value(nombre)});
        nuevos.append(valor);
    }
    aplicaIntervencion(context, tablaIntervenciones, dataset::ChangeType::Update, viejos, nuevos);
}

// The description of a reason for pickups; empty when there is none.
QString desMotivoInterv(ServerContext& context, const QString& codigo)
{
    // A code can have several rows, so they are searched for the first that has type "M" and
    // applies to "R" or "A"; a code found only with other values counts as no reason.
    const std::unique_ptr<dataset::MemTable> filas =
        leeFilasInterv(context, QStringLiteral("CONS_TIPO_MOTIVOS_GESTIONES_AC"), {{QStringLiteral("V_COD"), codigo}});
    // Walks by row number and leaves the table's cursor alone.
    for (int i = 0; i < filas->recordCount(); ++i) {
        const QString tipo = filas->valueAt(i, filas->fieldIndex(QStringLiteral("V_TIPO"))).toString();
        const QString aplicable = filas->valueAt(i, filas->fieldIndex(QStringLiteral("V_APLICABLE"))).toString();
        if (tipo == u"M" && (aplicable == u"R" || aplicable == u"A"))
            return filas->valueAt(i, filas->fieldIndex(QStringLiteral("V_DES"))).toString();
    }
    return {};
}

// An absent array gives an empty list, which the caller treats as nothing ticked or nothing to
// remove.
QStringList codigosInterv(const std::optional<remoting::StringArray>& array)
{
    QStringList out;
    for (int i = 0; array && i < array->Count(); ++i)
        out.append(array->ItemAt(i));
    return out;
}

// Empty texts are stored as null, so a remark that was cleared and one never written look the same
// in the table.
core::Variant nuloSiVacioInterv(const QString& texto)
{
    return texto.isEmpty() ? core::Variant::null() : core::Variant(texto);
}

} // namespace

// An intId of zero or less creates an intervention, a positive one changes it. Everything is read
// and checked before the savepoint opens; after that only writes follow, then the commit and the
// final read.
void RecogidaIntervenciones::GrabaIntervencionRecogida(
    const QString& strCodRec, int intId, const QString& strCodTipoMotivo, const QString& strObs, const QString& strGestionesOtras,
    const std::optional<remoting::StringArray>& arrRecIntervTipoGestion,
    const std::optional<remoting::StringArray>& arrBorrRecIntervTipoGestion, int& intIdOut, QString& strDesTipoMotivoOut,
    QString& strEstadoOut, QString& strCodUsuAltaOut, QString& strNomUsuAltaOut, core::Variant& vFechaHoraAltaOut,
    core::Variant& vCodTipoMotivoOriginalOut, core::Variant& vDesTipoMotivoOriginalOut, core::Variant& vCodUsuModifMotivoOut,
    core::Variant& vNomUsuModifMotivoOut, core::Variant& vFechaHoraModifMotivoOut)
{
    const ActorIntervencion actor = actorIntervencion(m_context, strCodRec);
    const QStringList marcados = codigosInterv(arrRecIntervTipoGestion);
    const QStringList borrados = codigosInterv(arrBorrRecIntervTipoGestion);
    // Holds for changes too: the client sends the full list of ticked steps each time, not just
    // the new ones.
    if (marcados.isEmpty())
        throw ServerError(QStringLiteral("An intervention needs a previous step"));
    // The reason is looked up even when it stays the same, so an intervention whose reason no
    // longer applies cannot be saved with it. The description is copied into the row.
    const QString desNuevo = desMotivoInterv(m_context, strCodTipoMotivo);
    if (desNuevo.isEmpty())
        throw ServerError(QStringLiteral("The reason %1 does not exist").arg(strCodTipoMotivo.left(3)));

    int id = intId;
    // Stays null when creating, and that is how the writing part below tells an insert from an
    // update.
    std::unique_ptr<dataset::MemTable> fila;
    Columnas cambios;
    if (intId <= 0) {
        // Creating needs all the pickup's interventions, both to see that none is open and to find
        // the next number. Numbers 1, 2 and 5 give 6; no rows give 1.
        const std::unique_ptr<dataset::MemTable> todas = leeFilasInterv(m_context, tablaIntervenciones, {{QStringLiteral("V_COD_REC"), strCodRec}});
        int maximo = 0;
        const int estado = todas->fieldIndex(QStringLiteral("V_ESTADO"));
        const int ident = todas->fieldIndex(QStringLiteral("I_ID"));
        for (int i = 0; i < todas->recordCount(); ++i) {
            // At most one intervention of a pickup may be unfinished: any state other than "R"
            // blocks a new one.
            if (todas->valueAt(i, estado).toString() != u"R")
                throw ServerError(QStringLiteral("The pickup %1 has an intervention not finished").arg(strCodRec.left(10)));
            maximo = std::max(maximo, todas->valueAt(i, ident).toInt());
        }
        if (!actor.cargoPropio && !actor.gestor)
            throw ServerError(QStringLiteral("The session may not ask for an intervention on pickup %1").arg(strCodRec.left(10)), noRightText);
        id = maximo + 1;
    } else {
        fila = filaIntervencion(m_context, strCodRec, intId);
        const QString estado = fila->value(QStringLiteral("V_ESTADO")).toString();
        const QString motivo = fila->value(QStringLiteral("V_COD_TIPO_MOTIVO")).toString();
        // Remarks and other steps can be edited only while the state is "A", by the branch charged
        // or a manager.
        const bool datos = estado == u"A" && (actor.cargoPropio || actor.gestor);
        const bool cambiaMotivo = strCodTipoMotivo != motivo;
        // A manager can change the reason once, and not after the finish. The change fills the
        // original reason, so a second attempt finds it filled and is refused.
        if (cambiaMotivo
            && !(actor.gestor && estado != u"R" && fila->value(QStringLiteral("V_COD_TIPO_MOTIVO_ORIGINAL")).toString().isEmpty()))
            throw ServerError(QStringLiteral("The session may not change the reason of intervention %1").arg(intId), noRightText);
        // Someone with no right to the texts who sends the same reason has nothing to change, and
        // is told so instead of getting a silent success.
        if (!datos && !cambiaMotivo)
            throw ServerError(QStringLiteral("The session may not change intervention %1").arg(intId), noRightText);
        // When only the reason may change, as for a manager in state "P", the texts sent are left
        // out and the stored ones stay.
        if (datos)
            cambios += {{QStringLiteral("V_OBS"), nuloSiVacioInterv(strObs)},
                        {QStringLiteral("V_GESTIONES_OTRAS"), nuloSiVacioInterv(strGestionesOtras)}};
        // The reason in force moves to the original columns and the new one takes its place: from
        // 01 to 02, the row ends with 02 as reason and 01 as original, with who did it and when.
        if (cambiaMotivo)
            cambios += {{QStringLiteral("V_COD_TIPO_MOTIVO"), strCodTipoMotivo},
                        {QStringLiteral("V_DES_TIPO_MOTIVO"), desNuevo},
                        {QStringLiteral("V_COD_TIPO_MOTIVO_ORIGINAL"), motivo},
                        {QStringLiteral("V_DES_TIPO_MOTIVO_ORIGINAL"), fila->value(QStringLiteral("V_DES_TIPO_MOTIVO"))},
                        {QStringLiteral("V_COD_USU_MODIF_MOTIVO"), actor.session.codUsuario},
                        {QStringLiteral("V_NOM_USU_MODIF_MOTIVO"), actor.nombre},
                        {QStringLiteral("D_FEC_HORA_MODIF_MOTIVO"), core::DateTime::now()}};
    }
    // The steps stored now, for comparison with the lists sent; for a new number this normally
    // finds none.
    const std::unique_ptr<dataset::MemTable> tipos = leeFilasInterv(
        m_context, tablaTiposGestion, {{QStringLiteral("V_COD_REC"), strCodRec}, {QStringLiteral("I_ID_REC_INTERV"), id}});
    QStringList presentes;
    for (int i = 0; i < tipos->recordCount(); ++i)
        presentes.append(tipos->valueAt(i, tipos->fieldIndex(QStringLiteral("V_COD_TIPO_GESTION"))).toString());
    // The full key of a step. It serves as the old values of a delete and, through its names, as
    // the column list of an insert.
    const auto claveTipo = [&](const QString& codigo) {
        return Columnas{{QStringLiteral("V_COD_REC"), strCodRec}, {QStringLiteral("I_ID_REC_INTERV"), id},
                        {QStringLiteral("V_COD_TIPO_GESTION"), codigo}};
    };

    // The intervention and its steps change together: a refused step must not leave a new
    // intervention without the steps it needs.
    Database::Savepoint transaccion(m_context.db);
    if (!fila) {
        // Only the names count here, since an insert ignores old values. The value list below
        // follows this same order, so a column added to one needs its value at the same place in
        // the other.
        const Columnas columnas{{QStringLiteral("V_COD_REC"), {}},         {QStringLiteral("I_ID"), {}},
                                {QStringLiteral("V_COD_TIPO_MOTIVO"), {}}, {QStringLiteral("V_DES_TIPO_MOTIVO"), {}},
                                {QStringLiteral("V_OBS"), {}},             {QStringLiteral("V_GESTIONES_OTRAS"), {}},
                                {QStringLiteral("V_ESTADO"), {}},          {QStringLiteral("V_COD_USU_ALTA"), {}},
                                {QStringLiteral("V_NOM_USU_ALTA"), {}},    {QStringLiteral("D_FEC_HORA_ALTA"), {}}};
        aplicaIntervencion(m_context, tablaIntervenciones, dataset::ChangeType::Insert, columnas,
                           {strCodRec, id, strCodTipoMotivo, desNuevo, nuloSiVacioInterv(strObs), nuloSiVacioInterv(strGestionesOtras),
                            QStringLiteral("A"), actor.session.codUsuario, actor.nombre, core::DateTime::now()});
    } else if (!cambios.isEmpty()) {
        cambiaIntervencion(m_context, *fila, cambios);
    }
    // A step goes only if it is stored and not ticked as well; ticking wins. With steps 1 and 2
    // stored, 1 and 2 to remove and 2 and 3 ticked, step 1 is deleted, 2 stays and 3 is inserted.
    for (const QString& codigo : borrados)
        if (presentes.contains(codigo) && !marcados.contains(codigo))
            aplicaIntervencion(m_context, tablaTiposGestion, dataset::ChangeType::Delete, claveTipo(codigo), {});
    // Steps already stored are passed over, so sending the full list again inserts nothing.
    for (const QString& codigo : marcados)
        if (!presentes.contains(codigo))
            aplicaIntervencion(m_context, tablaTiposGestion, dataset::ChangeType::Insert, claveTipo(codigo), {strCodRec, id, codigo});
    transaccion.commit();
    // Has to follow the commit, or a new intervention would not be found and the call would fail
    // after doing its work.
    fila = filaIntervencion(m_context, strCodRec, id);

    // For a new intervention this is the number just given, which the client needs for its later
    // calls.
    intIdOut = id;
    strDesTipoMotivoOut = fila->value(QStringLiteral("V_DES_TIPO_MOTIVO")).toString();
    strEstadoOut = fila->value(QStringLiteral("V_ESTADO")).toString();
    strCodUsuAltaOut = fila->value(QStringLiteral("V_COD_USU_ALTA")).toString();
    strNomUsuAltaOut = fila->value(QStringLiteral("V_NOM_USU_ALTA")).toString();
    vFechaHoraAltaOut = fila->value(QStringLiteral("D_FEC_HORA_ALTA"));
    // The original and modification values are passed as stored and not turned into text, so an
    // intervention whose reason was never changed can answer null.
    vCodTipoMotivoOriginalOut = fila->value(QStringLiteral("V_COD_TIPO_MOTIVO_ORIGINAL"));
    vDesTipoMotivoOriginalOut = fila->value(QStringLiteral("V_DES_TIPO_MOTIVO_ORIGINAL"));
    vCodUsuModifMotivoOut = fila->value(QStringLiteral("V_COD_USU_MODIF_MOTIVO"));
    vNomUsuModifMotivoOut = fila->value(QStringLiteral("V_NOM_USU_MODIF_MOTIVO"));
    vFechaHoraModifMotivoOut = fila->value(QStringLiteral("D_FEC_HORA_MODIF_MOTIVO"));
}

// With boMarcaRealizada false it writes nothing and just answers the stored row, so the client can
// refresh its view; the same outputs are filled either way.
void RecogidaIntervenciones::MarcaRealizadaRecIntervencion(
    const QString& strCodRec, int intId, bool boMarcaRealizada, core::Variant& vFechaHoraPendiente, core::Variant& vFechaHoraRealizada,
    QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor, core::Variant& vCodUsuPendiente,
    core::Variant& vNomUsuPendiente, core::Variant& vCodUsuRealizada, core::Variant& vNomUsuRealizada, core::Variant& vCodUsuAlta,
    core::Variant& vNomUsuAlta, core::Variant& vFechaHoraAlta, core::Variant& vCodUsuLeida, core::Variant& vNomUsuLeida,
    core::Variant& vFechaHoraLeida, core::Variant& vCodUsuSeguimiento, core::Variant& vNomUsuSeguimiento,
    core::Variant& vFechaHoraSeguimiento)
{
    const ActorIntervencion actor = actorIntervencion(m_context, strCodRec);
    std::unique_ptr<dataset::MemTable> fila = filaIntervencion(m_context, strCodRec, intId);
    if (boMarcaRealizada) {
        // Finishing twice is refused, which keeps the first user and time. All other states are
        // accepted, so neither reading nor follow-up is needed first.
        if (fila->value(QStringLiteral("V_ESTADO")).toString() == u"R")
            throw ServerError(QStringLiteral("The intervention %1 of pickup %2 is already finished").arg(intId).arg(strCodRec.left(10)));
        if (!actor.cargoPropio && !actor.gestor)
            throw ServerError(QStringLiteral("The session may not finish intervention %1").arg(intId), noRightText);
        // Once this is stored, GrabaIntervencionRecogida lets the pickup have a new intervention.
        cambiaIntervencion(m_context, *fila,
                           {{QStringLiteral("V_ESTADO"), QStringLiteral("R")},
                            {QStringLiteral("D_FEC_HORA_REALIZADA"), core::DateTime::now()},
                            {QStringLiteral("V_COD_USU_REALIZADA"), actor.session.codUsuario},
                            {QStringLiteral("V_NOM_USU_REALIZADA"), actor.nombre}});
        // Replaces the row loaded before the change; otherwise the answers would show the old
        // state and no finishing user.
        fila = filaIntervencion(m_context, strCodRec, intId);
    }
    // Refers to the variable holding the row, so it reads whichever row is loaded at the time of
    // the call, here the one read again after a finish.
    const auto v = [&fila](const char* campo) { return fila->value(QString::fromLatin1(campo)); };
    vFechaHoraPendiente = v("D_FEC_HORA_PENDIENTE");
    vFechaHoraRealizada = v("D_FEC_HORA_REALIZADA");
    strEstado = v("V_ESTADO").toString();
    strCodUsuGestor = v("V_COD_USU_GESTOR").toString();
    strNomUsuGestor = v("V_NOM_USU_GESTOR").toString();
    vCodUsuPendiente = v("V_COD_USU_PENDIENTE");
    vNomUsuPendiente = v("V_NOM_USU_PENDIENTE");
    vCodUsuRealizada = v("V_COD_USU_REALIZADA");
    vNomUsuRealizada = v("V_NOM_USU_REALIZADA");
    vCodUsuAlta = v("V_COD_USU_ALTA");
    vNomUsuAlta = v("V_NOM_USU_ALTA");
    vFechaHoraAlta = v("D_FEC_HORA_ALTA");
    vCodUsuLeida = v("V_COD_USU_LEIDA");
    vNomUsuLeida = v("V_NOM_USU_LEIDA");
    vFechaHoraLeida = v("D_FEC_HORA_LEIDA");
    vCodUsuSeguimiento = v("V_COD_USU_SEGUIMIENTO");
    vNomUsuSeguimiento = v("V_NOM_USU_SEGUIMIENTO");
    vFechaHoraSeguimiento = v("D_FEC_HORA_SEGUIMIENTO");
}

// Only a manager may do this, and being the branch charged does not help. The row is loaded first,
// so an unknown intervention is reported before a missing right.
void RecogidaIntervenciones::PonerEnSeguimientoRecIntervencion(const QString& strCodRec, int intId, core::Variant& vFechaHoraSeguimiento,
                                                               QString& strEstado, QString& strCodUsuGestor, QString& strNomUsuGestor,
                                                               QString& strCodUsuSeguimiento, QString& strNomUsuSeguimiento)
{
    const ActorIntervencion actor = actorIntervencion(m_context, strCodRec);
    std::unique_ptr<dataset::MemTable> fila = filaIntervencion(m_context, strCodRec, intId);
    const QString estado = fila->value(QStringLiteral("V_ESTADO")).toString();
    if (!actor.gestor)
        throw ServerError(QStringLiteral("Only a manager puts an intervention under follow-up"), noRightText);
    // Only "L" and "P" lead to follow-up: one still in "A" is too early, one in "S" is there
    // already and one in "R" is finished.
    if (estado != u"L" && estado != u"P")
        throw ServerError(QStringLiteral("The intervention %1 of pickup %2 is neither read nor managed").arg(intId).arg(strCodRec.left(10)));
    // The acting user is stored twice, as the one who started the follow-up and as the manager in
    // charge, so a manager noted before is replaced.
    cambiaIntervencion(m_context, *fila,
                              {{QStringLiteral("V_ESTADO"), QStringLiteral("S")},
                               {QStringLiteral("D_FEC_HORA_SEGUIMIENTO"), core::DateTime::now()},
                               {QStringLiteral("V_COD_USU_SEGUIMIENTO"), actor.session.codUsuario},
                               {QStringLiteral("V_NOM_USU_SEGUIMIENTO"), actor.nombre},
                               {QStringLiteral("V_COD_USU_GESTOR"), actor.session.codUsuario},
                               {QStringLiteral("V_NOM_USU_GESTOR"), actor.nombre}});
    // The answers come from the stored row, so the time shown to the client is the one in the
    // table.
    fila = filaIntervencion(m_context, strCodRec, intId);
    vFechaHoraSeguimiento = fila->value(QStringLiteral("D_FEC_HORA_SEGUIMIENTO"));
    strEstado = fila->value(QStringLiteral("V_ESTADO")).toString();
    strCodUsuGestor = fila->value(QStringLiteral("V_COD_USU_GESTOR")).toString();
    strNomUsuGestor = fila->value(QStringLiteral("V_NOM_USU_GESTOR")).toString();
    strCodUsuSeguimiento = fila->value(QStringLiteral("V_COD_USU_SEGUIMIENTO")).toString();
    strNomUsuSeguimiento = fila->value(QStringLiteral("V_NOM_USU_SEGUIMIENTO")).toString();
}

} // namespace server
