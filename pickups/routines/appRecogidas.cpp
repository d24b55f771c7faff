/*
 * Loads pickups and decides what the session may do with them. A load first gives the mode's
 * tables their parameters through AsignaParamUsuario, which closes a table whose values change,
 * and then hands the list of tables with their masters to TraeMaestroDetalle as one request. The
 * permission tests read the current row of the pickup table and the global SesionActiva, so the
 * caller positions the row first. The print routines are separate: they turn codes into a query
 * fragment and copy the rows it selects into the print table.
 */
#include "pickups/routines/appRecogidas.h"

#include "data/BranchLookups.h"
#include "data/DataModuleHandlers.h"
#include "data/EjecutaServidor.h"
#include "data/FiltrosVisibilidad.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/appPerfiles.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Applied both when a value is stored and when it is compared. An empty code stored as " " would
// otherwise differ from "" on each call and close a table that is already right.
QString blancoSiVacio(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

// The five identity parameters and the session values they take.
QList<std::pair<QString, QString>> identidad()
{
    // The order is part of the contract: AsignaParamUsuario compares the first three entries by
    // index and writes all five. An entry moved below the third place is still sent but no longer
    // causes a reload.
    return {{u"V_TIPO_USU"_s, SesionActiva.TipoUsuario},
            {u"V_COD_AGE_USU"_s, SesionActiva.CodAgencia},
            {u"V_COD_CR_USU"_s, SesionActiva.CodCentroRegional},
            {u"V_COD_CLI"_s, SesionActiva.CodCliente},
            {u"V_COD_CLI_DEP"_s, SesionActiva.CodDepartamento}};
}

// Keeps the order of the entries; the callers use the list to suspend the controls of the tables
// about to be filled.
QList<MemTable*> tablasDe(const QList<TMaestroDetalle>& entradas)
{
    QList<MemTable*> out;
    for (const TMaestroDetalle& e : entradas)
        out.append(e.Tabla);
    return out;
}

// A closed table counts as one without rows, and the active test comes first so that isEmpty is
// asked only of an open table.
bool tieneFilas(const MemTable& tabla)
{
    return tabla.isActive() && !tabla.isEmpty();
}

// The permission of a branch login by user type: a branch user by the branch of that field, a
// regional user by the centre of any of the pickup's branches, an administrator always.
bool permitidoPorAgencia(TfcdmConsultas& consultas, const MemTable& recogidas, const QString& campoAgencia)
{
    // Reads the current row of recogidas, so the answer holds for that pickup alone.
    const auto campo = [&recogidas](const QString& nombre) { return recogidas.value(nombre).toString(); };
    if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
        return true;
    // Login kinds other than customer, department and branch are refused here, before the user
    // type is looked at.
    if (SesionActiva.TipoLogin != LoginKind::Branch)
        return false;
    const QString& tipo = SesionActiva.TipoUsuario;
    if (tipo == u"1")
        return campo(campoAgencia) == SesionActiva.CodAgencia;
    // One match is enough. With the charge branch in centre "02" and the origin branch in centre
    // "05", a regional user of "05" passes on the second field and the other two are not looked
    // up.
    if (tipo == u"2") {
        for (const QString& agencia : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_COD_AGE_SOL"_s})
            if (CodigoCentroRegional(consultas.tbConsAgencias, campo(agencia)) == SesionActiva.CodCentroRegional)
                return true;
        return false;
    }
    // A user type other than "1", "2" and "3" is refused.
    return tipo == u"3";
}

} // namespace

void AsignaParamUsuario(const QString& valor, MemTable& tabla, bool conIdentidad, const QString& nombreParam)
{
    // A parameter that was never set counts as different, so the first call for a table always
    // assigns it.
    const auto distinto = [&tabla](const QString& nombre, const QString& v) {
        const std::optional<core::Variant> actual = tabla.param(nombre);
        return !actual || actual->toString() != blancoSiVacio(v);
    };
    // With V_COD_REC already "123", a call for "123" without identity ends at the early return and
    // the loaded rows stay; a call for "124" closes the table and sets the new code.
    bool cambia = distinto(nombreParam, valor);
    const QList<std::pair<QString, QString>> id = identidad();
    if (conIdentidad)
        for (int i = 0; i < 3 && !cambia; ++i)
            cambia = distinto(id[i].first, id[i].second);
    if (!cambia)
        return;
    // The rows held were fetched for the old values, so the table is closed before the parameters
    // change. With identity all five are rewritten, even if just one of the compared values
    // differed.
    tabla.close();
    tabla.setParam(nombreParam, core::Variant(blancoSiVacio(valor)));
    if (conIdentidad)
        for (const auto& [nombre, v] : id)
            tabla.setParam(nombre, core::Variant(blancoSiVacio(v)));
}

QString TiposIncClienteRec(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos)
{
    // A profile option without a value is taken as false, so its absence leaves the restriction in
    // place.
    return TiposIncClienteEnv(OpcionPerfilAv(&cliente.tbPerfilesAv, u"VerTodasRecInci"_s).value_or(false), mantenimientos.tbCliTipoInc);
}

QList<TMaestroDetalle> EntradasCargaRecogida(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, const QString& codigo,
                                             TModoAperturaRecogidas modo)
{
    // The set of tables depends on the mode, and a table the mode lacks is null in it.
    const TablasRecogida t = TablasRecogidaModo(mantenimientos, modo);
    const QString tipos = TiposIncClienteRec(cliente, mantenimientos);
    // For the types 'A', 'B' the fragment is " and R.V_COD_TIPO_INC in ('A', 'B')". Without types
    // it must be wholly empty, since an empty "in ()" is not valid SQL.
    const QString filtroIncidencias = tipos.isEmpty() ? QString() : u" and R.V_COD_TIPO_INC in ("_s + tipos + u')';
    // Table, master (null: the pickup's, or none for the pickup itself), fragment.
    struct Entrada {
        MemTable* tabla;
        MemTable* maestro;
        QString fragmento;
    };
    // A detail of a detail stands after its own master: the incidents before their actions, the
    // interventions before their management types and resolutions. Keep that order when adding a
    // table.
    const QList<Entrada> todas{
        {t.tbRecogidas, nullptr, {}},
        {t.tbRecAvisos, nullptr, {}},
        {t.tbRecEstados, nullptr, {}},
        {t.tbCargosRec, nullptr, {}},
        {t.tbRecPod, nullptr, {}},
        {t.tbRecIncidencias, nullptr, filtroIncidencias},
        {t.tbRecIncActuaciones, t.tbRecIncidencias, {}},
        {t.tbConsSegDirRec, nullptr, {}},
        {t.tbRecDestinos, nullptr, {}},
        {t.tbMensajesRecogida, nullptr, {}},
        {t.tbRecIntervenciones, nullptr, {}},
        {t.tbRecIntervTipoGestion, t.tbRecIntervenciones, {}},
        {t.tbRecIntervResoluciones, t.tbRecIntervenciones, {}},
        {t.tbRecPlanRecogidas, nullptr, {}},
        {t.tbRecRef, nullptr, {}},
    };
    QList<TMaestroDetalle> entradas;
    for (const Entrada& e : todas) {
        if (!e.tabla)
            continue;
        // The pickup table is keyed by V_COD and its details by V_COD_REC. Identity goes only to
        // the pickup and its charges; the other tables take the code alone.
        if (e.tabla == t.tbRecogidas)
            AsignaParamUsuario(codigo, *e.tabla, true, u"V_COD"_s);
        else
            AsignaParamUsuario(codigo, *e.tabla, e.tabla == t.tbCargosRec, u"V_COD_REC"_s);
        // The pickup has no master, an entry that names one keeps it, and the rest hang from the
        // pickup: the actions get tbRecIncidencias, the notices get tbRecogidas.
        MemTable* maestro = e.tabla == t.tbRecogidas ? nullptr : (e.maestro ? e.maestro : t.tbRecogidas);
        entradas.append({e.tabla, maestro, e.fragmento});
    }
    return entradas;
}

bool CargaTablasRecogida(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, const QString& codigo,
                         TModoAperturaRecogidas modo, int idDestino)
{
    const TablasRecogida t = TablasRecogidaModo(mantenimientos, modo);
    const QList<TMaestroDetalle> entradas = EntradasCargaRecogida(cliente, mantenimientos, codigo, modo);
    // The destinations table of the data module is suspended too, even when the mode's entries do
    // not include it; the test avoids listing it twice.
    QList<MemTable*> suspender = tablasDe(entradas);
    if (!suspender.contains(&mantenimientos.tbRecDestinos))
        suspender.append(&mantenimientos.tbRecDestinos);
    // The guard is a local of the function, so it also covers the moves to the last incident and
    // to the destination below.
    ControlesSuspendidos suspendidas(suspender);
    cliente.TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService);
    if (tieneFilas(*t.tbRecIncidencias))
        t.tbRecIncidencias->last();
    // The mode is tested first because moaRecTralvo has no destinations table to dereference. A
    // destination that is not found does not alter the result, which depends on the pickup alone.
    if (modo != moaRecTralvo && idDestino != 0)
        t.tbRecDestinos->locate(u"V_COD_REC;I_ID"_s, {core::Variant(codigo), core::Variant(idDestino)});
    return tieneFilas(*t.tbRecogidas);
}

bool CargaDatosRecogida(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, const QString& codigo,
                        TModoAperturaRecogidas modo)
{
    const TablasRecogida t = TablasRecogidaModo(mantenimientos, modo);
    QList<TMaestroDetalle> entradas;
    AsignaParamUsuario(codigo, *t.tbRecogidas, true, u"V_COD"_s);
    entradas.append({t.tbRecogidas, nullptr, {}});
    // The short load: the same parameter names as the full one, four details directly under the
    // pickup, and no incident filter. Tables the mode lacks are skipped.
    for (MemTable* detalle : {t.tbRecAvisos, t.tbRecRef, t.tbRecDestinos, t.tbRecPlanRecogidas}) {
        if (!detalle)
            continue;
        AsignaParamUsuario(codigo, *detalle, false, u"V_COD_REC"_s);
        entradas.append({detalle, t.tbRecogidas, {}});
    }
    ControlesSuspendidos suspendidas(tablasDe(entradas));
    cliente.TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService);
    return tieneFilas(*t.tbRecogidas);
}

bool PuedeModificarRecogida(TfcdmConsultas& consultas, const QString& mensaje, MemTable& recogidas, MemTable& estados)
{
    // The branch test comes first, so a refused session never causes the states to be fetched or
    // the general variable to be read.
    bool permitido = permitidoPorAgencia(consultas, recogidas, u"V_COD_AGE_CARGO"_s);
    if (permitido && SesionActiva.TipoUsuario != u"3") {
        // States that are already open are used as they are; only a closed table is fetched.
        if (!estados.isActive())
            RefrescaTabla(estados);
        // Without a value for the variable nobody but the administrator may modify. Otherwise a
        // single row must carry both that state and B_ULT: a pickup that once had the state but
        // has since moved on is refused.
        const core::Variant alta = datamodule::generalVariable(consultas.tbConsVarGen, u"EstAltaRec"_s);
        permitido = !alta.isUnassigned()
                    && estados.find(u"V_COD_TIPO_EST;B_ULT"_s, {core::Variant(alta.toString()), core::Variant(true)}).has_value();
    }
    if (!permitido)
        MuestraMensaje(rsgInformacion, mensaje, MB_ICONINFORMATION, MB_OK);
    return permitido;
}

bool TienePermisoRecogida(TfcdmConsultas& consultas, const QString& mensaje, MemTable& recogidas)
{
    // An empty mensaje makes this a silent test, while PuedeModificarRecogida shows its message
    // whenever it refuses.
    const bool permitido = permitidoPorAgencia(consultas, recogidas, u"V_COD_AGE_ORI"_s);
    if (!permitido && !mensaje.isEmpty())
        MuestraMensaje(rsgInformacion, mensaje, MB_ICONINFORMATION, MB_OK);
    return permitido;
}

int GrabaEstadoRecogida(const QString& codigo, const QString& codEst, bool mostrarError, bool modDatosTralvo, int numEnvios,
                        double peso, int bultos)
{
    // Stays -1 when the output parameter is missing or null, so a caller can tell no answer from
    // the success code 0.
    int codError = -1;
    // Only the user is named as the one who saves; the courier, agency, customer and department
    // parameters are sent empty.
    const QString vacio;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCod"_s, codigo);
    AnadeParametro(entrada, u"vCodEst"_s, codEst);
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodRepGraba"_s, vacio);
    AnadeParametro(entrada, u"vCodAgeGraba"_s, vacio);
    AnadeParametro(entrada, u"vCodCliGraba"_s, vacio);
    AnadeParametro(entrada, u"vCodCliDepGraba"_s, vacio);
    AnadeParametro(entrada, u"dFechaHora"_s);
    AnadeParametro(entrada, u"bRecFija"_s, false);
    AnadeParametro(entrada, u"bModDatosTralvo"_s, modDatosTralvo);
    AnadeParametro(entrada, u"iNumEnviosMDR"_s, numEnvios);
    AnadeParametro(entrada, u"fPesoMDR"_s, peso);
    AnadeParametro(entrada, u"iBultosMDR"_s, bultos);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_ESTADO_RECOGIDA"_s, entrada);
    if (const core::Variant v = ValorParametro(salida, u"iCodError"); !v.isUnassigned() && !v.isNull())
        codError = v.toInt();
    // Everything but 0 counts as a refusal, so with mostrarError the -1 of a missing code is shown
    // as well.
    if (codError != 0 && mostrarError)
        MuestraErrorEstadoRecogida(QString::number(codError));
    return codError;
}

QString FiltroImpresionRecogidas(const QStringList& codigos)
{
    // The false condition lets each code be added with the same " or ". For A1 and A2 the result
    // is " where 1 = 2 or R.V_COD = 'A1' or R.V_COD = 'A2'"; with no codes it selects nothing.
    QString filtro = u" where 1 = 2"_s;
    for (const QString& codigo : codigos)
        filtro += u" or R.V_COD = "_s + querytext::quoted(codigo);
    return filtro;
}

void CargaImpresionRecogidas(TfcdmConsultas& consultas, const QStringList& codigos)
{
    // Returns before the print table is touched, so an empty list leaves the rows of the previous
    // print in it.
    if (codigos.isEmpty())
        return;
    CargaImpresionRecogidasConsulta(consultas, FiltroImpresionRecogidas(codigos));
}

void CargaImpresionRecogidasConsulta(TfcdmConsultas& consultas, const QString& consulta)
{
    MemTable& impresion = consultas.tbImpresionRecogidas;
    if (!impresion.isActive())
        impresion.open();
    BorraSinRegistrar(impresion);
    MemTable& extra = consultas.tbInfRecogidasExtra;
    // Closed first so that the open below runs the query again with the new fragment instead of
    // keeping the former rows.
    extra.close();
    extra.setParam(u"AddSQL"_s, core::Variant(consulta));
    extra.open();
    // Pairs of source and target index, matched by name once instead of for each row. A source
    // field 0 found at position 3 of the print table gives {0, 3}; fields the print table lacks
    // are dropped.
    QList<std::pair<int, int>> campos;
    for (int i = 0; i < extra.fieldCount(); ++i)
        if (const int d = impresion.fieldIndex(extra.field(i).name()); d >= 0)
            campos.append({i, d});
    // Each source row becomes one posted row, in the same order; print fields without a source of
    // the same name are not assigned.
    for (int fila = 0; fila < extra.recordCount(); ++fila) {
        impresion.append();
        for (const auto& [o, d] : campos)
            impresion.setValue(d, extra.valueAt(fila, o));
        impresion.post();
    }
}
