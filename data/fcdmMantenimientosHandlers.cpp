// The new-row, computed-field and before-post handlers of TfcdmMantenimientos.
#include "data/TfcdmMantenimientos.h"

#include "data/TfcdmConsultas.h"
#include "data/DataModuleHandlers.h"
#include "data/RecordHandlers.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "base/gorbSistema.h"
#include "service/LoginCodes.h"

using dataset::MemTable;
using namespace datamodule;

namespace {

// The three fields that tie a detail row to its shipment. shipmentDetail copies them from a master
// row and fixedShipmentKey fills them with one constant, so a change to this list reaches every
// handler built on either helper.
const QStringList shipmentKey{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")};

// Links a new row to the current row of its master, so the master must already stand on the right
// parent when the insert starts. The values are copied once, here; nothing in this helper follows
// a later move or edit of the master.
void shipmentDetail(MemTable& table, const MemTable& master, bool tempId, const char* idTarget = nullptr)
{
    copyFields(table, master, shipmentKey);
    // A null idTarget means the row hangs directly from the shipment and the three key fields are
    // enough. When the parent is itself a detail, its I_ID goes into the named column: with
    // "I_ID_GARANTIA", a master row with I_ID 12 puts 12 in I_ID_GARANTIA.
    if (idTarget)
        copyField(table, master, "I_ID", idTarget);
    // Callers pass false for tables whose new rows get no temporary id from this handler.
    if (tempId)
        temporaryId(table);
}

// The master here is the pickup itself, which holds its code in V_COD, while its details hold that
// code in V_COD_REC. Hence the different source and target names.
void pickupDetail(MemTable& table, const MemTable& master, bool tempId)
{
    copyField(table, master, "V_COD", "V_COD_REC");
    if (tempId)
        temporaryId(table);
}

// One level below pickupDetail: the master is already a detail, so the pickup code is called
// V_COD_REC on both sides. Its I_ID must be copied as well, since several details can share one
// pickup code.
void pickupSubDetail(MemTable& table, const MemTable& master, const char* idTarget, bool tempId)
{
    copyField(table, master, "V_COD_REC", "V_COD_REC");
    copyField(table, master, "I_ID", idTarget);
    if (tempId)
        temporaryId(table);
}

// Gives all three key fields the same constant instead of a master's values. The handlers using it
// do not read tbEnvios, so their rows carry no real shipment key when they leave here.
void fixedShipmentKey(MemTable& table, const QString& value)
{
    for (const QString& field : shipmentKey)
        setIfPresent(table, field, value);
}

// The customer's login codes on a new shipment or pickup; the validation flag goes off when the
// customer's own rows need the branch's validation.
void customerCodes(MemTable& table, const MemTable& clientes, const char* validationField, const char* validatedField)
{
    // The same customer is written twice, as the customer of the record and as the one who created
    // it. The department codes below follow the same pattern.
    setIfPresent(table, "V_COD_CLI", SesionActiva.CodCliente);
    setIfPresent(table, "V_COD_CLI_ALTA", SesionActiva.CodCliente);
    setIfPresent(table, "V_COD_AGE_ALTA", SesionActiva.CodAgencia);
    // A department login adds its own code to the customer's; it does not replace it.
    if (SesionActiva.TipoLogin == LoginKind::Department) {
        setIfPresent(table, "V_COD_CLI_DEP", SesionActiva.CodDepartamento);
        setIfPresent(table, "V_COD_CLI_DEP_ALTA", SesionActiva.CodDepartamento);
    }
    // The order of the tests matters: a null validationField ends the check before the name is
    // used, and the table is known to be open before its fields are looked up. The flag can only
    // be set to false here; in all other cases it keeps the value it had.
    if (validationField && clientes.isActive() && clientes.hasField(QLatin1String(validationField)) &&
        clientes.value(QLatin1String(validationField)).toBool())
        setIfPresent(table, validatedField, false);
}

void branchDefault(MemTable& table)
{
    setIfPresent(table, "V_COD_AGE", SesionActiva.CodAgencia);
}

} // namespace

// Main records

void TfcdmMantenimientos::tbEnviosNewRecord(MemTable& table)
{
    // The session's branch is proposed on both sides of the shipment key, so two of the three
    // shipmentKey fields are already filled before the user types anything.
    setIfPresent(table, "V_COD_AGE_CARGO", SesionActiva.CodAgencia);
    setIfPresent(table, "V_COD_AGE_ORI", SesionActiva.CodAgencia);
    setIfPresent(table, "D_FECHA", core::DateTime::today());
    // The default exit route comes from the general variables held by the query module. If that
    // module does not exist, the route is left alone and the rest of the row is still filled.
    if (fcdmConsultas) {
        const core::Variant salRuta = generalVariable(fcdmConsultas->tbConsVarGen, QStringLiteral("SalRutaDefEnv"));
        // The test is for a variable without a value, so that a missing default does not overwrite
        // the field.
        if (!salRuta.isUnassigned())
            setIfPresent(table, "V_COD_SAL_RUTA", salRuta);
    }
    // Branch logins record the user and stop here. Going on would stamp customer codes and
    // B_CLIENTE on a shipment entered by the branch.
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
        return;
    }
    customerCodes(table, tbClientes, "B_ENV_VALIDACION", "B_VALIDADO");
    setIfPresent(table, "B_CLIENTE", true);
}

// Same split by login as tbEnviosNewRecord, with the session's branch proposed in three roles and
// a different pair of validation fields. B_CLIENTE is not set here.
void TfcdmMantenimientos::tbRecogidasNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_AGE_CARGO", SesionActiva.CodAgencia);
    setIfPresent(table, "V_COD_AGE_SOL", SesionActiva.CodAgencia);
    setIfPresent(table, "V_COD_AGE_DES", SesionActiva.CodAgencia);
    setIfPresent(table, "D_FEC_REC", core::DateTime::today());
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
        return;
    }
    customerCodes(table, tbClientes, "B_REC_VALIDACION", "B_VALIDADA");
}

// Like tbRecogidasNewRecord, except that V_COD_AGE_DES is not proposed and customer logins go
// through no validation check.
void TfcdmMantenimientos::tbRecTralvoNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_AGE_CARGO", SesionActiva.CodAgencia);
    setIfPresent(table, "V_COD_AGE_SOL", SesionActiva.CodAgencia);
    setIfPresent(table, "D_FEC_REC", core::DateTime::today());
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
        return;
    }
    // Passing null for both names skips the validation step. The second name is read only when the
    // first one passes, so the two nulls belong together.
    customerCodes(table, tbClientes, nullptr, nullptr);
}

// Start and end are both today, so the new row covers a single day until the user widens it. The
// user code is written for any kind of login.
void TfcdmMantenimientos::tbRecFijasNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_AGE_CARGO", SesionActiva.CodAgencia);
    setIfPresent(table, "V_COD_AGE_DES", SesionActiva.CodAgencia);
    setIfPresent(table, "D_FEC_INI", core::DateTime::today());
    setIfPresent(table, "D_FEC_FIN", core::DateTime::today());
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
}

// Same one-day period as tbRecFijasNewRecord, but without proposing V_COD_AGE_DES.
void TfcdmMantenimientos::tbTralvoFijosNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_AGE_CARGO", SesionActiva.CodAgencia);
    setIfPresent(table, "D_FEC_INI", core::DateTime::today());
    setIfPresent(table, "D_FEC_FIN", core::DateTime::today());
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
}

void TfcdmMantenimientos::tbRutasVehiculoDiariasNewRecord(MemTable& table)
{
    // The current row of tbRutasDiarias is both the permission check and the source of the route
    // code. With session branch A, a route from B to A is refused unless the user is an
    // administrator, while a route from A to A passes because A is also its origin.
    const MemTable& route = tbRutasDiarias;
    // The destination side: neither an administrator nor the origin platform.
    if (route.value(QStringLiteral("V_COD_AGE_DES")).toString() == SesionActiva.CodAgencia
        && route.value(QStringLiteral("V_COD_AGE_ORI")).toString() != SesionActiva.CodAgencia
        && SesionActiva.TipoUsuario != contract::UserType::Admin) {
        MuestraMensaje(QStringLiteral("Información"), QStringLiteral("La plataforma de destino no puede insertar doblaje"),
                       MB_ICONQUESTION, MB_OK);
        // The row is already being inserted when this handler runs, so it has to be cancelled;
        // returning alone would leave an empty row in edit. None of the defaults below are
        // applied.
        table.cancel();
        return;
    }
    copyField(table, route, "V_COD_RUTA", "V_COD_RUTA");
    setIfPresent(table, "B_DOBLAJE", 1);
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    temporaryId(table);
}

// Shipment details

void TfcdmMantenimientos::tbEnvSeguimientoNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvios, true);
    setIfPresent(table, "D_FEC_HORA_ALTA", core::DateTime::now());
    creatorByLogin(table);
}

// The proof of delivery takes the shipment key without a temporary id. The delivery time starts as
// the present moment, whereas a new shipment gets just the day.
void TfcdmMantenimientos::tbEnvPODNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvios, false);
    setIfPresent(table, "D_FEC_HORA_ENTR", core::DateTime::now());
    userCreator(table, "V_NOM_ALTA");
}

// Also the common base of the handlers for charges, coverage reports, cancellations, modifications
// and interventions below. They pass their own table, so a field added here is also set on theirs.
void TfcdmMantenimientos::tbEnvGarantiasNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvios, true);
    userCreator(table, "V_NOM_USU_ALTA");
}

void TfcdmMantenimientos::tbEnvImputacionesNewRecord(MemTable& table)
{
    tbEnvGarantiasNewRecord(table);
}

void TfcdmMantenimientos::tbEnvPartesCoberturaNewRecord(MemTable& table)
{
    tbEnvGarantiasNewRecord(table);
}

void TfcdmMantenimientos::tbEnvAnulacionesNewRecord(MemTable& table)
{
    tbEnvGarantiasNewRecord(table);
}

void TfcdmMantenimientos::tbEnvModificacionesNewRecord(MemTable& table)
{
    // The common defaults go in first and the table's own field after them, so the specific value
    // wins if the base ever writes the same field.
    tbEnvGarantiasNewRecord(table);
    setIfPresent(table, "V_CONFORME_DEP_OP", QString());
}

void TfcdmMantenimientos::tbEnvIntervencionesNewRecord(MemTable& table)
{
    tbEnvGarantiasNewRecord(table);
    setIfPresent(table, "V_OBS", QString());
    setIfPresent(table, "V_GESTIONES_OTRAS", QString());
}

// This table and the two after it take the shipment key and nothing else: no temporary id and no
// creator.
void TfcdmMantenimientos::tbEnvDatosAdicionalesNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvios, false);
}

void TfcdmMantenimientos::tbEnvPlanEntregasNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvios, false);
}

void TfcdmMantenimientos::tbEnvAlbDevNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvios, false);
}

// The master is the guarantee, not the shipment. A guarantee row already carries the shipment key,
// so key and I_ID come from the same row and cannot point at different shipments.
void TfcdmMantenimientos::tbEnvGarantiasActuNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvGarantias, true, "I_ID_GARANTIA");
    userCreator(table, "V_NOM_USU_ALTA");
}

void TfcdmMantenimientos::tbEnvGarantiasActuAdminNewRecord(MemTable& table)
{
    tbEnvGarantiasActuNewRecord(table);
}

// Documents record the user's code directly rather than through userCreator, and each new row gets
// its own call to newDocumentGuid.
void TfcdmMantenimientos::tbEnvGarantiasDocNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvGarantias, true, "I_ID_GARANTIA");
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    newDocumentGuid(table);
}

// Same parent as the guarantee's actions, but the row is created without a temporary id.
void TfcdmMantenimientos::tbEnvGarantiasNotiNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvGarantias, false, "I_ID_GARANTIA");
    userCreator(table, "V_NOM_USU_ALTA");
}

void TfcdmMantenimientos::tbEnvGarantiasNotiMedidasCorrNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvGarantias, false, "I_ID_GARANTIA");
}

// Coverage reports repeat the guarantee pattern with their own parent table and target column.
// Mixing up either one would attach the action to the wrong parent.
void TfcdmMantenimientos::tbEnvPartesCoberturaActuNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvPartesCobertura, true, "I_ID_PARTE_COBERTURA");
    userCreator(table, "V_NOM_USU_ALTA");
}

void TfcdmMantenimientos::tbEnvPartesCoberturaDocNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvPartesCobertura, true, "I_ID_PARTE_COBERTURA");
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    newDocumentGuid(table);
}

void TfcdmMantenimientos::tbEnvIncActuacionesNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvIncidencias, true, "I_ID_ENV_INC");
    creatorByLogin(table);
}

// Writes the same I_ID_ENV_INC column as tbEnvIncActuacionesNewRecord but takes it from
// tbEnvIncidenciasInf. The two incident tables have separate current rows, so the masters are not
// interchangeable.
void TfcdmMantenimientos::tbEnvIncActuacionesInfNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvIncidenciasInf, true, "I_ID_ENV_INC");
    creatorByLogin(table);
}

void TfcdmMantenimientos::tbEnvIntervTipoGestionNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvIntervenciones, false, "I_ID_ENV_INTERV");
}

void TfcdmMantenimientos::tbEnvIntervResolucionesNewRecord(MemTable& table)
{
    shipmentDetail(table, tbEnvIntervenciones, true, "I_ID_ENV_INTERV");
    userCreator(table, "V_NOM_USU_ALTA");
}

// All three key fields get "0" rather than the key of the current shipment. The same holds for the
// references and documents below.
void TfcdmMantenimientos::tbEnvAvisosNewRecord(MemTable& table)
{
    fixedShipmentKey(table, QStringLiteral("0"));
}

void TfcdmMantenimientos::tbEnvRefNewRecord(MemTable& table)
{
    fixedShipmentKey(table, QStringLiteral("0"));
}

void TfcdmMantenimientos::tbEnvDocNewRecord(MemTable& table)
{
    fixedShipmentKey(table, QStringLiteral("0"));
    temporaryId(table);
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    newDocumentGuid(table);
}

void TfcdmMantenimientos::tbEnvBultosConsolidarNewRecord(MemTable& table)
{
    // The constant here is a single space, not the "0" of the tables above, so code that looks for
    // rows without a real key has to tell the two apart.
    fixedShipmentKey(table, QStringLiteral(" "));
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
        return;
    }
    // Reached by logins other than a branch: branch and customer identify the creator, and a
    // department adds its own code.
    setIfPresent(table, "V_COD_AGE_ALTA", SesionActiva.CodAgencia);
    setIfPresent(table, "V_COD_CLI_ALTA", SesionActiva.CodCliente);
    if (SesionActiva.TipoLogin == LoginKind::Department)
        setIfPresent(table, "V_COD_CLI_DEP_ALTA", SesionActiva.CodDepartamento);
}

// No shipment key is set here, unlike most shipment details; the row leaves with just a temporary
// id and its creator.
void TfcdmMantenimientos::tbEnvIncidenciasNewRecord(MemTable& table)
{
    temporaryId(table);
    creatorByLogin(table);
}

// In these six tables a temporary id is the only default. Any link to a parent has to come from
// elsewhere.
void TfcdmMantenimientos::tbEnviosNoImpNewRecord(MemTable& table) { temporaryId(table); }
void TfcdmMantenimientos::tbEnviosNoImpCliDepNewRecord(MemTable& table) { temporaryId(table); }
void TfcdmMantenimientos::tbRecogidasNoImpNewRecord(MemTable& table) { temporaryId(table); }
void TfcdmMantenimientos::tbRecogidasNoGenNewRecord(MemTable& table) { temporaryId(table); }
void TfcdmMantenimientos::tbRecDestinosNoImpNewRecord(MemTable& table) { temporaryId(table); }
void TfcdmMantenimientos::tbRecDestinosNewRecord(MemTable& table) { temporaryId(table); }

// Pickup details

void TfcdmMantenimientos::tbRecIncidenciasNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecogidas, true);
    userCreator(table, "V_NOM_ALTA");
}

// The Tralvo handlers mirror the plain pickup ones with tbRecTralvo as master. A change to one of
// a pair usually has to be made in the other.
void TfcdmMantenimientos::tbRecIncidenciasTralvoNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecTralvo, true);
    userCreator(table, "V_NOM_ALTA");
}

// As with the shipment's proof of delivery, there is no temporary id, and the time defaults to the
// present moment.
void TfcdmMantenimientos::tbRecPodNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecogidas, false);
    setIfPresent(table, "D_FEC_HORA_REC", core::DateTime::now());
    userCreator(table, "V_NOM_ALTA");
}

void TfcdmMantenimientos::tbRecPodTralvoNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecTralvo, false);
    setIfPresent(table, "D_FEC_HORA_REC", core::DateTime::now());
    userCreator(table, "V_NOM_ALTA");
}

void TfcdmMantenimientos::tbRecRepartidorNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecogidas, true);
    userCreator(table, "V_NOM_ALTA");
}

void TfcdmMantenimientos::tbRecIntervencionesNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecogidas, true);
    userCreator(table, "V_NOM_USU_ALTA");
    setIfPresent(table, "V_OBS", QString());
    setIfPresent(table, "V_GESTIONES_OTRAS", QString());
}

void TfcdmMantenimientos::tbRecIntervencionesTralvoNewRecord(MemTable& table)
{
    pickupDetail(table, tbRecTralvo, true);
    userCreator(table, "V_NOM_USU_ALTA");
    setIfPresent(table, "V_OBS", QString());
    setIfPresent(table, "V_GESTIONES_OTRAS", QString());
}

void TfcdmMantenimientos::tbRecPlanRecogidasNewRecord(MemTable& table) { pickupDetail(table, tbRecogidas, false); }
void TfcdmMantenimientos::tbRecPlanRecogidasTralvoNewRecord(MemTable& table) { pickupDetail(table, tbRecTralvo, false); }

void TfcdmMantenimientos::tbRecSeguimientoNewRecord(MemTable& table)
{
    // This table keeps the pickup code in V_COD, not V_COD_REC, which is why pickupDetail cannot
    // be used here.
    copyField(table, tbRecogidas, "V_COD", "V_COD");
    temporaryId(table);
    setIfPresent(table, "D_FEC_HORA_ALTA", core::DateTime::now());
    creatorByLogin(table);
}

// The parent is the current incident, and its I_ID becomes I_ID_REC_INC. The Tralvo version below
// differs only in taking it from tbRecIncidenciasTralvo.
void TfcdmMantenimientos::tbRecIncActuacionesNewRecord(MemTable& table)
{
    pickupSubDetail(table, tbRecIncidencias, "I_ID_REC_INC", true);
    creatorByLogin(table);
}

void TfcdmMantenimientos::tbRecIncActuacionesTralvoNewRecord(MemTable& table)
{
    pickupSubDetail(table, tbRecIncidenciasTralvo, "I_ID_REC_INC", true);
    creatorByLogin(table);
}

void TfcdmMantenimientos::tbRecIntervResolucionesNewRecord(MemTable& table)
{
    pickupSubDetail(table, tbRecIntervenciones, "I_ID_REC_INTERV", true);
    userCreator(table, "V_NOM_USU_ALTA");
}

void TfcdmMantenimientos::tbRecIntervResolucionesTralvoNewRecord(MemTable& table)
{
    pickupSubDetail(table, tbRecIntervencionesTralvo, "I_ID_REC_INTERV", true);
    userCreator(table, "V_NOM_USU_ALTA");
}

// The row is identified by its intervention alone, so it gets neither a temporary id nor a
// creator.
void TfcdmMantenimientos::tbRecIntervTipoGestionNewRecord(MemTable& table)
{
    pickupSubDetail(table, tbRecIntervenciones, "I_ID_REC_INTERV", false);
}

void TfcdmMantenimientos::tbRecIntervTipoGestionTralvoNewRecord(MemTable& table)
{
    pickupSubDetail(table, tbRecIntervencionesTralvo, "I_ID_REC_INTERV", false);
}

// These three tables start with a single space as pickup code instead of the code of the current
// pickup.
void TfcdmMantenimientos::tbRecAvisosNewRecord(MemTable& table) { setIfPresent(table, "V_COD_REC", QStringLiteral(" ")); }
void TfcdmMantenimientos::tbRecRefNewRecord(MemTable& table) { setIfPresent(table, "V_COD_REC", QStringLiteral(" ")); }
void TfcdmMantenimientos::tbRecRefTralvoNewRecord(MemTable& table) { setIfPresent(table, "V_COD_REC", QStringLiteral(" ")); }

void TfcdmMantenimientos::tbRecDocDigNewRecord(MemTable& table)
{
    // The pickup code comes from the parameter the table itself was queried with, so the new row
    // belongs to the set being shown, whatever row tbRecogidas is on. An absent parameter falls
    // back to a default variant turned into text.
    setIfPresent(table, "V_COD_REC", table.param(QStringLiteral("V_COD_REC")).value_or(core::Variant()).toString());
}

// Other details

void TfcdmMantenimientos::tbEquivTipoServDNewRecord(MemTable& table) { copyField(table, tbEquivTipoServ, "I_ID", "I_ID_EQ"); }
void TfcdmMantenimientos::tbPlantEnviosCamposNewRecord(MemTable& table) { copyField(table, tbPlantEnvios, "I_ID", "I_ID_PLANT"); }

void TfcdmMantenimientos::tbLiqRepExtrasCliNewRecord(MemTable& table)
{
    // The parent id goes through an integer here, where most handlers copy the field as it is.
    setIfPresent(table, "I_ID_LIQ_REP_EXTRA", tbLiqRepExtras.value(QStringLiteral("I_ID")).toInt());
}

void TfcdmMantenimientos::tbLiqRepExtrasFijosCliNewRecord(MemTable& table)
{
    setIfPresent(table, "I_ID_LIQ_REP_EXTRAS_FIJOS", tbLiqRepExtrasFijos.value(QStringLiteral("I_ID")).toInt());
}

// Customer groups and addressees take the branch and customer of tbClientes, also in the other
// branch's instance.
void TfcdmMantenimientos::tbCliClientesAgrupadosNewRecord(MemTable& table)
{
    // The customer's V_COD becomes V_COD_CLI in the new row, and its branch is taken with it
    // rather than from the session. tbCliDestinatariosNewRecord relies on the same two fields.
    setIfPresent(table, "V_COD_AGE", tbClientes.value(QStringLiteral("V_COD_AGE")).toString());
    setIfPresent(table, "V_COD_CLI", tbClientes.value(QStringLiteral("V_COD")).toString());
}

void TfcdmMantenimientos::tbCliDestinatariosNewRecord(MemTable& table)
{
    tbCliClientesAgrupadosNewRecord(table);
}

void TfcdmMantenimientos::tbAccPerfilesAgeNewRecord(MemTable& table)
{
    // The branch is that of the query parameter, not the session's, so a profile added to another
    // branch's list stays in that list.
    setIfPresent(table, "V_COD_AGE", table.param(QStringLiteral("V_COD_AGE")).value_or(core::Variant()));
}

void TfcdmMantenimientos::tbAccPerfilesCliNewRecord(MemTable& table)
{
    tbAccPerfilesAgeNewRecord(table);
}

void TfcdmMantenimientos::tbPlantEnviosNewRecord(MemTable& table)
{
    setIfPresent(table, "V_AP", table.param(QStringLiteral("V_AP")).value_or(core::Variant()));
    // The login decides who owns the template. A branch user owns it personally and gets no branch
    // code here; a customer's template carries branch and customer. tbPlantEnviosCalcFields reads
    // these same columns to label the row.
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU", SesionActiva.CodUsuario);
        return;
    }
    if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department) {
        setIfPresent(table, "V_COD_AGE", SesionActiva.CodAgencia);
        setIfPresent(table, "V_COD_CLI", SesionActiva.CodCliente);
    }
    // Departments also passed through the block above, so their template has branch, customer and
    // department.
    if (SesionActiva.TipoLogin == LoginKind::Department)
        setIfPresent(table, "V_COD_CLI_DEP", SesionActiva.CodDepartamento);
}

// Session defaults

void TfcdmMantenimientos::tbRampasNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbGruposRutaDisNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbRutasDistribucionNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbProveedoresRepNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbProveedoresRepRepNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbVarGenPlanRutasInterEntrNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbVarGenPlanRutasTiempoSumarEntrTramosBultosNewRecord(MemTable& table) { branchDefault(table); }
void TfcdmMantenimientos::tbVarGenPlanRutasTiempoSumarEntrTramosPesosNewRecord(MemTable& table) { branchDefault(table); }

// Does not go through branchDefault because the branch belongs in V_COD_AGE_SOL here.
void TfcdmMantenimientos::tbServEspNewRecord(MemTable& table) { setIfPresent(table, "V_COD_AGE_SOL", SesionActiva.CodAgencia); }

void TfcdmMantenimientos::tbPlantServPreimpresosNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    setIfPresent(table, "V_COD_AGE", SesionActiva.CodAgencia);
}

// The fixed extras below reuse this handler, so both tables must go on sharing these defaults.
void TfcdmMantenimientos::tbLiqRepExtrasNewRecord(MemTable& table)
{
    temporaryId(table);
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    setIfPresent(table, "V_COD_AGE_REP", SesionActiva.CodAgencia);
}

void TfcdmMantenimientos::tbLiqRepExtrasFijosNewRecord(MemTable& table)
{
    tbLiqRepExtrasNewRecord(table);
}

void TfcdmMantenimientos::tbObjPerdidosNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    setIfPresent(table, "D_FEC_RECEPCION", core::DateTime::today());
}

void TfcdmMantenimientos::tbCargosNewRecord(MemTable& table) { creatorByLogin(table); }

// A configuration row belongs either to a user or to a customer. The early return keeps the two
// kinds of owner from being mixed in one row.
void TfcdmMantenimientos::tbConfUsuarioNewRecord(MemTable& table)
{
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU", SesionActiva.CodUsuario);
        return;
    }
    setIfPresent(table, "V_COD_CLI", SesionActiva.CodCliente);
    setIfPresent(table, "V_COD_AGE", SesionActiva.CodAgencia);
    if (SesionActiva.TipoLogin == LoginKind::Department)
        setIfPresent(table, "V_COD_CLI_DEP", SesionActiva.CodDepartamento);
}

void TfcdmMantenimientos::tbEquivTipoServNewRecord(MemTable& table)
{
    setIfPresent(table, "V_COD_AGE", SesionActiva.CodAgencia);
    // A branch login has no customer, so a single space stands in for it. The value must match the
    // parameter set in tbEquivTipoServBeforeOpen; otherwise a new row would be missing from the
    // list the next time it is opened.
    setIfPresent(table, "V_COD_CLI", SesionActiva.TipoLogin != LoginKind::Branch ? SesionActiva.CodCliente : QStringLiteral(" "));
}

// Sets the query's branch and customer before the table opens, with the same rule as
// tbEquivTipoServNewRecord. The two have to be changed together.
void TfcdmMantenimientos::tbEquivTipoServBeforeOpen(MemTable& table)
{
    table.setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
    table.setParam(QStringLiteral("V_COD_CLI"),
                   SesionActiva.TipoLogin != LoginKind::Branch ? SesionActiva.CodCliente : QStringLiteral(" "));
}

void TfcdmMantenimientos::tbRecFijasBeforePost(MemTable& table)
{
    // An empty code is replaced by a single space before the required fields are checked, since
    // the check would otherwise see it empty. Posting again changes nothing, because a space is no
    // longer empty.
    if (table.value(QStringLiteral("V_COD")).toString().isEmpty())
        table.setValue(QStringLiteral("V_COD"), QStringLiteral(" "));
    CompruebaCamposRequeridos(table);
}

// Computed fields

void TfcdmMantenimientos::tbEnvEstadosCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::Full, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbEnvIncidenciasCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::Full, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbEnvIncActuacionesCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::Full, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbRecEstadosCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::Full, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbRecIncActuacionesCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::Full, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbEnvTrazDetBulCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::Full, "V_COD_USU"); }
void TfcdmMantenimientos::tbEnvTrazRepDetBulCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::UserCourier, "V_COD_USU"); }
void TfcdmMantenimientos::tbRecIncidenciasCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::UserCourier, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbEnvPODCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::UserCourier, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbRecPodCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::UserCourier, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbRecRepartidorCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::UserCourier, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbEnvSeguimientoCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::NoCourier, "V_COD_USU_ALTA"); }
void TfcdmMantenimientos::tbRecSeguimientoCalcFields(MemTable& table) { creatorKind(table, CreatorOrder::NoCourier, "V_COD_USU_ALTA"); }

void TfcdmMantenimientos::tbCargosCalcFields(MemTable& table)
{
    creatorKind(table, CreatorOrder::NoCourier, "V_COD_USU_ALTA");
    const QString code = table.value(QStringLiteral("V_COD_ENVIO")).toString();
    // A code of nothing but blanks counts as no shipment and gives an empty short code. Trimming
    // serves the test alone; CodigoCorto receives the code as stored.
    setIfPresent(table, QStringLiteral("CV_COD_ENVIO"), code.trimmed().isEmpty() ? QString() : CodigoCorto(code));
}

void TfcdmMantenimientos::tbRecogidasCalcFields(MemTable& table) { shortCodeField(table, "V_COD_ENV", "CV_COD_ENV", false); }
void TfcdmMantenimientos::tbConsRecogidaCalcFields(MemTable& table) { shortCodeField(table, "V_COD_ENV", "CV_COD_ENV", false); }
void TfcdmMantenimientos::tbRecTralvoCalcFields(MemTable& table) { shortCodeField(table, "V_COD_ENV", "CV_COD_ENV", false); }

void TfcdmMantenimientos::tbEnviosCalcFields(MemTable& table)
{
    // Multiplies the three sides, divides by 1,000,000 and rounds through Redondea, which gives
    // cubic metres when the sides are in centimetres. For example, 50 by 40 by 30 is 60,000,
    // giving 0.06. One side at zero makes the whole volume zero.
    auto cubic = [&table](const char* alto, const char* ancho, const char* largo) {
        return Redondea(4, table.value(QLatin1String(alto)).toDouble() * table.value(QLatin1String(ancho)).toDouble() *
                               table.value(QLatin1String(largo)).toDouble() / 1000000.0);
    };
    // The two sets of measurements are computed independently, so one can be zero while the other
    // has a volume.
    setIfPresent(table, "CF_METROS_CUB_ORI", cubic("F_ALTO_ORI", "F_ANCHO_ORI", "F_LARGO_ORI"));
    setIfPresent(table, "CF_METROS_CUB_VOLPES", cubic("F_ALTO_VOLPES", "F_ANCHO_VOLPES", "F_LARGO_VOLPES"));
    shortCodeField(table, "V_ASOCIADO_RET", "CV_ASOCIADO_RET", true);
}

void TfcdmMantenimientos::tbCargosEnvioCalcFields(MemTable& table) { chargePrices(table); }
void TfcdmMantenimientos::tbCargosRecCalcFields(MemTable& table) { chargePrices(table); }

void TfcdmMantenimientos::tbAccPerfilesAgeCalcFields(MemTable& table)
{
    // The label turns on the branch code being exactly one space, which marks the administrator's
    // profiles. Any other value, an empty one included, is shown as a branch profile.
    setIfPresent(table, QStringLiteral("CV_CREADO_POR"), table.value(QStringLiteral("V_COD_AGE")).toString() != QLatin1String(" ")
                                                        ? QStringLiteral("Agencia")
                                                        : QStringLiteral("Administrador"));
}

void TfcdmMantenimientos::tbMensajesEnvioCalcFields(MemTable& table)
{
    // A message counts as sent when its sending time holds something, both as a variant and as
    // text.
    const core::Variant sent = table.value(QStringLiteral("D_FEC_HORA_ENVIADO"));
    setIfPresent(table, QStringLiteral("CB_ENVIADO"), !sent.isEmpty() && !sent.toString().isEmpty());
}

void TfcdmMantenimientos::tbEnvTrazRepResLecCalcFields(MemTable& table)
{
    // The parcel count belongs to the current row of tbEnvios, not to this table, so the result is
    // right only while that table stands on the same shipment.
    setIfPresent(table, QStringLiteral("CI_BUL_ENV"), tbEnvios.value(QStringLiteral("I_BUL")));
}

void TfcdmMantenimientos::tbEnvTrazResLecCalcFields(MemTable& table)
{
    const core::Variant parcels = tbEnvios.value(QStringLiteral("I_BUL"));
    setIfPresent(table, QStringLiteral("CI_BUL_ENV"), parcels);
    // Readings minus parcels: 8 readings for 10 parcels give -2, so a negative number means
    // parcels not read and a positive one means more readings than parcels.
    setIfPresent(table, QStringLiteral("CI_DIF"), table.value(QStringLiteral("I_LEC_PUN")).toInt() - parcels.toInt());
}

void TfcdmMantenimientos::tbPlantEnviosCalcFields(MemTable& table)
{
    // The user code is tested first, so a row that has both codes is labelled as the user's own.
    // With neither code the label is not written at all.
    if (!table.value(QStringLiteral("V_COD_USU")).toString().isEmpty())
        setIfPresent(table, QStringLiteral("CV_VIS"), QStringLiteral("Mi usuario"));
    else if (!table.value(QStringLiteral("V_COD_AGE")).toString().isEmpty())
        setIfPresent(table, QStringLiteral("CV_VIS"), QStringLiteral("Mi agencia"));
}

void TfcdmMantenimientos::DataModuleCreate()
{
    // The module's three adapters are handed over in a single call, so a new adapter has to be
    // added to this list to be attached with the others.
    attachModule(rsMantenimientos, {&rdaMantenimientos, &rdaMantenimientosPag, &rdaMantenimientosAddSQL});
}
