/*
 * Keeps the session's cached tables filled and in step with the active login, database and branch.
 * PreparaTablasLocales comes first, once SesionActiva is filled, because it builds the lists and
 * sets the query parameters that the other operations rely on. ActualizaTablasLocales then
 * synchronises those lists with the server and deals with the offline shipments. A change of
 * database or branch closes the windows, closes the tables outside a list of names and fills the
 * needed ones again. The main window's part is reached through optional functions, tested before
 * they are called.
 */
#include "session/TablasSesion.h"

#include "data/AppComCanales.h"
#include "data/IndicadorProgreso.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/AppCom.h"
#include "base/DirectorioUsuario.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/dataset/FrozenControls.h"
#include "service/IMantenimientosService.h"
#include "service/LoginCodes.h"
#include "session/DialogosStrs.h"
#include "session/TfMultidelegacion.h"

#include <QtCore/QScopeGuard>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList consultasLocales{u"tbConsPobla"_s,
                                   u"tbConsCalles"_s,
                                   u"tbConsTipoInc"_s,
                                   u"tbConsTipoServ"_s,
                                   u"tbConsVarGen"_s,
                                   u"tbConsVarGenNoAdmisionEnvios"_s,
                                   u"tbConsVarGenNoAdmisionRecogidas"_s,
                                   u"tbConsVarGenDiasTipoUsu"_s,
                                   u"tbConsVarGenTipoServRet"_s,
                                   u"tbConsVarGenTipoServCliFin"_s,
                                   u"tbConsPaises"_s,
                                   u"tbConsTipoEstados"_s,
                                   u"tbConsTipoCar"_s,
                                   u"tbConsTipoActu"_s,
                                   u"tbConsPuntoLect"_s,
                                   u"tbConsAgencias"_s,
                                   u"tbConsSalRuta"_s,
                                   u"tbConsMonedas"_s,
                                   u"tbConsVarGenEstAgeDesPenEmision"_s,
                                   u"tbConsVarGenProvPagosAgeCargo"_s};

// Also the order of the change of branch's fetch.
const QStringList mantenimientosAgencia{u"tbRepartidores"_s, u"tbRepPreAut"_s,          u"tbClientes"_s,          u"tbCliDep"_s,
                                        u"tbCliDirHab"_s,    u"tbCliTipoInc"_s,         u"tbCliTipoIncAvisos"_s,  u"tbPrefEnvios"_s,
                                        u"tbPrefRecogidas"_s, u"tbPlantEnvios"_s,       u"tbPlantEnviosCampos"_s, u"tbCliTipoServ"_s,
                                        u"tbCliClientesAgrupados"_s, u"tbCliDestinatarios"_s};

// Holds the same names as mantenimientosAgencia in another order. A table added only here would be
// closed by a change of branch and not fetched again.
const QStringList mantenimientosLocales{u"tbRepartidores"_s,      u"tbRepPreAut"_s,     u"tbClientes"_s,          u"tbCliDep"_s,
                                        u"tbCliDirHab"_s,         u"tbCliTipoInc"_s,    u"tbCliTipoIncAvisos"_s,  u"tbCliTipoServ"_s,
                                        u"tbCliClientesAgrupados"_s, u"tbCliDestinatarios"_s, u"tbPrefEnvios"_s, u"tbPrefRecogidas"_s,
                                        u"tbPlantEnvios"_s,       u"tbPlantEnviosCampos"_s};

// tbReportsDetLoc and tbReportsDetAgeLoc are asked for by branch, so CambiaAgencia fetches these
// two again; the other three take no branch parameter.
const QStringList reportsLocales{u"tbReportsLoc"_s, u"tbReportsDetLoc"_s, u"tbReportsDetAgeLoc"_s, u"tbReportsDetUsuLoc"_s,
                                 u"tbReportsTablasLoc"_s};

// Kept open whatever the change: their contents do not depend on the database.
const QStringList siempreAbiertas{u"tbConsPobla"_s,           u"tbConsCalles"_s,
                                  u"tbConsPoblaCP"_s,         u"tbConsCallesCP"_s,
                                  u"tbConsVarGenAgeDesDoc"_s, u"tbConsVarGenTipoInciAusente"_s,
                                  u"tbConsVarGenAgeRepIngresos"_s};

// Left open by a change of branch in addition to m_comunes. tbConsVarGenDiasTipoUsu has to be
// named here because m_comunes leaves it out.
const QStringList abiertasCambioAgencia{u"tbConsPoblaCP"_s,        u"tbConsCallesCP"_s,          u"tbConsVarGenDiasTipoUsu"_s,
                                        u"tbReportsLoc"_s,         u"tbReportsDetUsuLoc"_s,      u"tbReportsTablasLoc"_s,
                                        u"tbConsUsuarios"_s,       u"tbConfUsuario"_s,           u"tbConsVarGenAgeDesDoc"_s,
                                        u"tbConsVarGenTipoInciAusente"_s, u"tbConsVarGenAgeRepIngresos"_s};

// A value of the session, a single blank when empty.
QString blanco(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

// Gives the V_TIPO parameter of tbConsVarGenDiasTipoUsu. A user type outside the three tested ones
// counts as CLIFIN.
QString tipoDiasUsuario(const QString& tipoUsuario)
{
    if (tipoUsuario == contract::UserType::Branch)
        return u"AGE"_s;
    if (tipoUsuario == contract::UserType::RegionalAdmin)
        return u"ADMREG"_s;
    if (tipoUsuario == contract::UserType::Admin)
        return u"ADM"_s;
    return u"CLIFIN"_s;
}

// A template because the two data modules are separate types that both offer findTable. The result
// follows the order of the names, and a name without a table is skipped, so it can be shorter than
// the list.
template <class Module>
QList<MemTable*> porNombre(Module& modulo, const QStringList& nombres)
{
    QList<MemTable*> out;
    for (const QString& nombre : nombres)
        if (MemTable* tabla = modulo.findTable(nombre))
            out.append(tabla);
    return out;
}

// The program's own exceptions carry a QString, which is taken as it is; the text of others is
// bytes, decoded with the system's local encoding. The cast works on a pointer, so a foreign
// exception gives null instead of throwing again.
QString mensajeDe(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const core::Exception*>(&e))
        return ours->message();
    return QString::fromLocal8Bit(e.what());
}

QList<TMaestroDetalle> entradas(const QList<MemTable*>& tablas)
{
    QList<TMaestroDetalle> out;
    for (MemTable* tabla : tablas)
        out.append({tabla, nullptr, QString()});
    return out;
}

} // namespace

// The three modules are held by reference and must outlive this object. The restart is a
// replaceable function, so ActualizaTablasLocales can be run without really restarting.
TablasSesion::TablasSesion(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas)
    : m_cliente(cliente), m_mantenimientos(mantenimientos), m_consultas(consultas), m_reinicia([] { ReiniciaAplicacion(); })
{
}

void TablasSesion::setEnviosLocales(std::function<void()> graba, std::function<void()> borra)
{
    m_grabaEnvios = std::move(graba);
    m_borraEnvios = std::move(borra);
}

QList<MemTable*> TablasSesion::tablasReports() const
{
    return m_cliente.TablasModulo(ServiceKind::ReportsService);
}

// Null when the client module lists no table of that name, which the callers below allow for. The
// search is repeated on each call, so no pointer is kept here.
MemTable* TablasSesion::tablaReports(const QString& nombre) const
{
    for (MemTable* tabla : tablasReports())
        if (tabla->objectName() == nombre)
            return tabla;
    return nullptr;
}

// Works from SesionActiva as it stands at the call, so a later change of the session does not
// reach the parameters by itself. The lists are replaced or cleared first, and a second call
// therefore leaves no duplicates.
void TablasSesion::PreparaTablasLocales()
{
    TablasLocalesConsultas = porNombre(m_consultas, consultasLocales);
    TablasLocalesMantenimientos = porNombre(m_mantenimientos, mantenimientosLocales);
    TablasLocalesReports.clear();
    for (const QString& nombre : reportsLocales)
        if (MemTable* tabla = tablaReports(nombre))
            TablasLocalesReports.append(tabla);

    // The tables whose rows serve every branch. tbConsVarGenDiasTipoUsu is left out because it is
    // asked for by user type.
    m_comunes.clear();
    for (MemTable* tabla : std::as_const(TablasLocalesConsultas))
        if (tabla->objectName() != u"tbConsVarGenDiasTipoUsu")
            m_comunes.append(tabla);
    m_comunes.append(porNombre(m_consultas, {u"tbConsTipoCarExcAge"_s, u"tbConsVarGenGrupoCargaPtoLec"_s}));
    for (const QString& nombre : {u"tbReportsLoc"_s, u"tbReportsTablasLoc"_s})
        if (MemTable* tabla = tablaReports(nombre))
            m_comunes.append(tabla);

    // Ignores a null table, so the result of a lookup can be passed straight in without a test at
    // each call.
    const auto param = [](MemTable* tabla, const QString& nombre, const QString& valor) {
        if (tabla)
            tabla->setParam(nombre, valor);
    };
    param(m_consultas.findTable(u"tbConsVarGenDiasTipoUsu"_s), u"V_TIPO"_s, tipoDiasUsuario(SesionActiva.TipoUsuario));
    for (const QString& nombre : {u"tbRepartidores"_s, u"tbRepPreAut"_s})
        param(m_mantenimientos.findTable(nombre), u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    // These tables are limited by branch, user type and customer. A session without a customer
    // sends a single blank as the code, not an empty text, and tbCliDep alone also takes the
    // department.
    for (const QString& nombre : {u"tbClientes"_s, u"tbCliDirHab"_s, u"tbCliTipoInc"_s, u"tbCliTipoIncAvisos"_s, u"tbCliTipoServ"_s,
                                  u"tbCliClientesAgrupados"_s, u"tbCliDestinatarios"_s, u"tbCliDep"_s}) {
        MemTable* tabla = m_mantenimientos.findTable(nombre);
        param(tabla, u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        param(tabla, u"V_TIPO_USU"_s, SesionActiva.TipoUsuario);
        param(tabla, u"V_COD_CLI"_s, blanco(SesionActiva.CodCliente));
        if (nombre == u"tbCliDep")
            param(tabla, u"V_COD_CLI_DEP"_s, blanco(SesionActiva.CodDepartamento));
    }
    for (const QString& nombre : {u"tbPrefEnvios"_s, u"tbPrefRecogidas"_s}) {
        MemTable* tabla = m_mantenimientos.findTable(nombre);
        param(tabla, u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        param(tabla, u"V_COD_CLI"_s, blanco(SesionActiva.CodCliente));
        param(tabla, u"V_COD_CLI_DEP"_s, blanco(SesionActiva.CodDepartamento));
    }
    for (const QString& nombre : {u"tbPlantEnvios"_s, u"tbPlantEnviosCampos"_s}) {
        MemTable* tabla = m_mantenimientos.findTable(nombre);
        param(tabla, u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        // The kind of login decides whose templates are asked for: the user's, the customer's or
        // the department's. Only the codes that identify that owner are set here; the loop after
        // the switch completes the rest.
        switch (SesionActiva.TipoLogin) {
        case LoginKind::Branch:
            param(tabla, u"V_AP"_s, u"CLIENT"_s);
            param(tabla, u"V_COD_USU"_s, SesionActiva.CodUsuario);
            break;
        case LoginKind::Customer:
            param(tabla, u"V_AP"_s, u"CLIFIN"_s);
            param(tabla, u"V_COD_CLI"_s, SesionActiva.CodCliente);
            break;
        case LoginKind::Department:
            param(tabla, u"V_AP"_s, u"DEPFIN"_s);
            param(tabla, u"V_COD_CLI"_s, SesionActiva.CodCliente);
            param(tabla, u"V_COD_CLI_DEP"_s, SesionActiva.CodDepartamento);
            break;
        default:
            break;
        }
        // Reads the three codes back and turns a missing or empty one into a blank, keeping those
        // already filled. For a branch login with user U1, where the others held nothing,
        // V_COD_USU stays U1 while V_COD_CLI and V_COD_CLI_DEP become a blank.
        for (const QString& campo : {u"V_COD_USU"_s, u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s}) {
            const std::optional<core::Variant> valor = tabla ? tabla->param(campo) : std::nullopt;
            param(tabla, campo, blanco(valor ? valor->toString() : QString()));
        }
    }
    for (const QString& nombre : {u"tbReportsLoc"_s, u"tbReportsTablasLoc"_s})
        param(tablaReports(nombre), u"V_AP"_s, u"CLIENT"_s);
    // The detail tables differ in their scope: user and branch here, then branch alone, then user
    // alone. V_AP is CLIENT for all of them whatever the login, unlike in the templates above.
    MemTable* detalle = tablaReports(u"tbReportsDetLoc"_s);
    param(detalle, u"V_COD_USU"_s, blanco(SesionActiva.CodUsuario));
    param(detalle, u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    param(detalle, u"V_AP"_s, u"CLIENT"_s);
    MemTable* detalleAgencia = tablaReports(u"tbReportsDetAgeLoc"_s);
    param(detalleAgencia, u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    param(detalleAgencia, u"V_AP"_s, u"CLIENT"_s);
    MemTable* detalleUsuario = tablaReports(u"tbReportsDetUsuLoc"_s);
    param(detalleUsuario, u"V_COD_USU"_s, blanco(SesionActiva.CodUsuario));
    param(detalleUsuario, u"V_AP"_s, u"CLIENT"_s);
}

// One date serves the three synchronisations and the identifier, so they agree on the moment of
// the refresh. An exception in a step skips all that follow, and the identifier is renewed only
// when everything before it succeeded. The postal-code indexes come after the query tables have
// been refreshed.
void TablasSesion::actualiza(core::DateTime Fecha)
{
    m_cliente.SincronizaTablasLocales(TablasLocalesConsultas, ServiceKind::ConsultasService, false, true, Fecha);
    m_cliente.SincronizaTablasLocales(TablasLocalesMantenimientos, ServiceKind::MantenimientosService, false, true, Fecha);
    m_cliente.SincronizaTablasLocales(TablasLocalesReports, ServiceKind::ReportsService, false, true, Fecha);
    m_consultas.PreparaIndicesCP();
    // The date read is the one the refresh above has just written, so the file survives unless
    // the allowed days are negative.
    const core::DateTime ultima = TfClientDataModule::FechaUltimaSincronizacion(DirectorioUsuario(u"data"_s));
    // The deletion stands before the upload, so an expired file is not sent. With both dates on
    // day 45000, 0 allowed days compares 45000 < 45000 and keeps the file, while -1 compares 44999
    // < 45000 and deletes it.
    if (m_borraEnvios && ultima.days() + SesionActiva.NumDiasUltSinc < Fecha.days())
        m_borraEnvios();
    if (m_grabaEnvios)
        m_grabaEnvios();
    m_cliente.RenuevaIdentificador(Fecha);
}

// Returns true only when the whole refresh went through. An EgoCambioVersion passes to the caller
// without a question, so callers must be ready for it.
bool TablasSesion::ActualizaTablasLocales()
{
    const core::DateTime Fecha = core::DateTime::now();
    QString mensaje;
    // Only the refresh is inside the try. The text is copied out because the exception is gone
    // once its handler ends, and the question is asked after that.
    try {
        actualiza(Fecha);
        return true;
    } catch (const EgoCambioVersion&) {
        // Not a failure of the refresh: the caller restarts for the new version.
        throw;
    } catch (const std::exception& e) {
        mensaje = mensajeDe(e);
    }
    // The progress display, if there is one, is closed before the question appears.
    if (IndicadorProgreso* progreso = m_cliente.Progreso())
        progreso->CierraProcesando();
    const int respuesta =
        MuestraMensaje(rsgInformacion, mensaje + u'\n' + rsErrorActualizarTablasLocales.text(), MB_ICONINFORMATION, MB_YESNO);
    // The restart does not depend on the result of the deletion, which has already shown its own
    // message if it failed.
    if (respuesta == IDYES) {
        BorraFicherosTablasLocales();
        m_reinicia();
    } else {
        m_cliente.FinProceso(0);
    }
    return false;
}

// The lists are deleted in turn and the first exception ends the work, so false can mean that some
// files are already gone.
bool TablasSesion::BorraFicherosTablasLocales()
{
    try {
        TfClientDataModule::BorraTablasLocales(TablasLocalesConsultas);
        TfClientDataModule::BorraTablasLocales(TablasLocalesMantenimientos);
        TfClientDataModule::BorraTablasLocales(TablasLocalesReports);
        return true;
    } catch (const std::exception&) {
        MuestraMensaje(rsgError, rsErrorBorrarTablasLocales.text(), MB_ICONINFORMATION, MB_OK);
        return false;
    }
}

// With the current database the users are reopened and the cached lists go through the normal
// refresh, including its question on failure. With another database the lists are fetched
// directly, and neither the offline shipments nor the login identifier is touched.
void TablasSesion::RecargaTablasSesion()
{
    MemTable& usuarios = m_consultas.tbConsUsuarios;
    if (SesionActiva.BaseDatosActiva == u"ACTUAL") {
        usuarios.close();
        usuarios.open();
        ActualizaTablasLocales();
        return;
    }
    // Sets the version back to 0 so that the one reached with the previous database is not sent
    // with the requests to this one.
    for (const QList<MemTable*>* lista : {&TablasLocalesConsultas, &TablasLocalesMantenimientos, &TablasLocalesReports})
        for (MemTable* tabla : *lista)
            tabla->setParam(u"RV_VERSION"_s, 0);
    // Towns and streets stay as cached.
    QList<MemTable*> consultas{&usuarios};
    // CambiaBaseDatos leaves these two open through siempreAbiertas, so they still have their rows
    // here.
    for (MemTable* tabla : std::as_const(TablasLocalesConsultas))
        if (tabla != &m_consultas.tbConsPobla && tabla != &m_consultas.tbConsCalles)
            consultas.append(tabla);
    m_cliente.TraeMaestroDetalle(entradas(consultas), ServiceKind::ConsultasService);
    m_cliente.TraeMaestroDetalle(entradas(TablasLocalesMantenimientos), ServiceKind::MantenimientosService);
    if (!TablasLocalesReports.isEmpty())
        m_cliente.TraeMaestroDetalle(entradas(TablasLocalesReports), ServiceKind::ReportsService);
}

// Compares component names, so a renamed table silently drops out of the list of exceptions.
void TablasSesion::cierraTablas(const QStringList& salvo)
{
    // This is a list of its own, so appending the other modules' tables leaves the module's list
    // unchanged. The import-export tables join only when their function has been set.
    QList<MemTable*> tablas = m_mantenimientos.tables();
    tablas.append(m_consultas.tables());
    if (m_tablasImpExp)
        tablas.append(m_tablasImpExp());
    tablas.append(tablasReports());
    for (MemTable* tabla : std::as_const(tablas)) {
        if (salvo.contains(tabla->objectName()))
            continue;
        // Unsent changes of these tables are lost.
        const dataset::FrozenControls congelada(*tabla);
        // Pending changes are dropped before the table closes, and only an active table is asked
        // about them.
        if (tabla->isActive() && tabla->hasChanges())
            tabla->clearChanges();
        tabla->close();
    }
}

// Expects BaseDatosActiva to hold the new mode already. The windows go first so that none still
// shows a table being closed, and the user's configuration is loaded last, after the tables are
// filled again.
void TablasSesion::CambiaBaseDatos()
{
    const bool actual = SesionActiva.BaseDatosActiva == u"ACTUAL";
    if (m_ventana.cierraFormularios)
        m_ventana.cierraFormularios();
    cierraTablas(siempreAbiertas);
    // The bulletin board belongs to branch logins on the current database. In the other cases its
    // table stays closed after cierraTablas and the board is hidden.
    const bool conTablon = actual && SesionActiva.TipoLogin == LoginKind::Branch;
    if (conTablon)
        m_consultas.tbTablonAnun.open();
    if (m_ventana.muestraTablon)
        m_ventana.muestraTablon(conTablon);
    RecargaTablasSesion();
    if (m_ventana.activaTemporizadores)
        m_ventana.activaTemporizadores(actual);
    if (m_ventana.cargaConfUsuario)
        m_ventana.cargaConfUsuario();
}

void TablasSesion::CambiaAgencia()
{
    // The window writes the chosen branch straight into SesionActiva, so the old values have to be
    // copied before it opens.
    const QString agencia = SesionActiva.CodAgencia;
    const QString centro = SesionActiva.CodCentroRegional;
    const QString tipo = SesionActiva.TipoUsuario;
    if (!AbreMultidelegacion(m_consultas.tbConsAgencias, m_consultas.tbConsUsuCambioMultidelegacion))
        return;
    {
        // Until the server's session acts for the new branch, this one stays on the old.
        auto restaura = qScopeGuard([&] {
            SesionActiva.CodAgencia = agencia;
            SesionActiva.CodCentroRegional = centro;
            SesionActiva.TipoUsuario = tipo;
        });
        // If either call throws, the guard puts the three old values back and the exception goes
        // on to the caller, with windows and tables still untouched.
        m_cliente.CreaServicioMantenimientos(false, CanalPrincipal());
        m_cliente.ServicioMantenimientos()->CambiaAgenciaMultidel(SesionActiva.CodAgencia, SesionActiva.CodCentroRegional);
        // From here the server works for the new branch, so a later failure must not bring the old
        // values back.
        restaura.dismiss();
    }

    MemTable& agencias = m_consultas.tbConsAgencias;
    // For code 28 with name Norte the panel reads "[28] Norte". The text stays as it was when the
    // branch list is closed or lacks the code.
    if (m_ventana.panelAgencia && agencias.isActive() && agencias.locate(u"V_COD"_s, SesionActiva.CodAgencia))
        m_ventana.panelAgencia(u"["_s + SesionActiva.CodAgencia + u"] "_s + agencias.value(u"V_NOM"_s).toString());
    if (m_ventana.cierraFormularios)
        m_ventana.cierraFormularios();

    // Starts from a copy of the fixed names. Some names, such as tbReportsLoc, come in twice,
    // which does no harm because the list is only searched.
    QStringList salvo = abiertasCambioAgencia;
    for (const MemTable* tabla : std::as_const(m_comunes))
        salvo.append(tabla->objectName());
    cierraTablas(salvo);

    if (SesionActiva.BaseDatosActiva == u"ACTUAL" && SesionActiva.TipoLogin == LoginKind::Branch) {
        m_consultas.tbTablonAnun.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        m_consultas.tbTablonAnun.open();
    }
    // Sets the new branch and version 0 before the fetch reads them, and returns the entries for
    // it. The other parameters, such as customer and user, keep the values from
    // PreparaTablasLocales.
    const auto deAgencia = [](const QList<MemTable*>& tablas) {
        for (MemTable* tabla : tablas) {
            tabla->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
            tabla->setParam(u"RV_VERSION"_s, 0);
        }
        return entradas(tablas);
    };
    m_cliente.TraeMaestroDetalle(deAgencia(porNombre(m_mantenimientos, mantenimientosAgencia)), ServiceKind::MantenimientosService);
    QList<MemTable*> reports;
    // Only the report tables asked for by branch; cierraTablas has closed them, while those kept
    // open need no new fetch.
    for (const QString& nombre : {u"tbReportsDetLoc"_s, u"tbReportsDetAgeLoc"_s})
        if (MemTable* tabla = tablaReports(nombre))
            reports.append(tabla);
    if (!reports.isEmpty())
        m_cliente.TraeMaestroDetalle(deAgencia(reports), ServiceKind::ReportsService);
}
