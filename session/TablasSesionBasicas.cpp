/*
 * Prepares, refreshes and switches the cached query and maintenance tables using the session's
 * global values. PreparaTablasLocales must run first, with the login already known, because it
 * finds the tables and fills their parameters; ActualizaTablasLocales then synchronises both
 * lists. CambiaAgencia later fetches only the maintenance list again for the new branch.
 * Parameters are filled by name, from whatever each table declares, rather than table by table.
 */
#include "session/TablasSesionBasicas.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "session/FinProceso.h"

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList NombresConsultas = {
    u"tbConsPobla"_s, u"tbConsCalles"_s, u"tbConsTipoInc"_s, u"tbConsTipoServ"_s, u"tbConsVarGen"_s,
    u"tbConsVarGenNoAdmisionEnvios"_s, u"tbConsVarGenNoAdmisionRecogidas"_s, u"tbConsVarGenDiasTipoUsu"_s,
    u"tbConsVarGenTipoServRet"_s, u"tbConsVarGenTipoServCliFin"_s, u"tbConsPaises"_s, u"tbConsTipoEstados"_s,
    u"tbConsTipoCar"_s, u"tbConsTipoActu"_s, u"tbConsPuntoLect"_s, u"tbConsAgencias"_s, u"tbConsSalRuta"_s,
    u"tbConsMonedas"_s, u"tbConsVarGenEstAgeDesPenEmision"_s, u"tbConsVarGenProvPagosAgeCargo"_s};

const QStringList NombresMantenimientos = {
    u"tbRepartidores"_s, u"tbRepPreAut"_s, u"tbClientes"_s, u"tbCliDep"_s, u"tbCliDirHab"_s, u"tbCliTipoInc"_s,
    u"tbCliTipoIncAvisos"_s, u"tbCliTipoServ"_s, u"tbCliClientesAgrupados"_s, u"tbCliDestinatarios"_s, u"tbPrefEnvios"_s,
    u"tbPrefRecogidas"_s, u"tbPlantEnvios"_s, u"tbPlantEnviosCampos"_s};

// Keeps the order of the names, not that of the module. A name without a table is skipped, so the
// result can be shorter than the list.
QList<MemTable*> busca(const QList<MemTable*>& tablas, const QStringList& nombres)
{
    QList<MemTable*> out;
    for (const QString& nombre : nombres)
        for (MemTable* t : tablas)
            if (t->objectName() == nombre) {
                out.append(t);
                // Stops at the first match, so a name adds at most one table.
                break;
            }
    return out;
}

QString oBlanco(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

// User type 2 gives ADMREG, for example; a value other than 1, 2 or 3 gives CLIFIN.
QString tipoDias()
{
    if (TipoUsuario == u"1")
        return u"AGE"_s;
    if (TipoUsuario == u"2")
        return u"ADMREG"_s;
    if (TipoUsuario == u"3")
        return u"ADM"_s;
    return u"CLIFIN"_s;
}

QString aplicacion()
{
    static const QString nombres[] = {u"CLIENT"_s, u"CLIFIN"_s, u"DEPFIN"_s};
    // Login kinds 0, 1 and 2 pick their own name and a higher one is held at 2, so 3 also gives
    // DEPFIN. The kind must not be negative.
    return nombres[qMin<int>(TipoLogin, 2)];
}

// The session value of a parameter by its name; none for names the session does not give.
std::optional<QString> valorSesion(const QString& parametro)
{
    if (parametro == u"V_COD_AGE")
        return CodAgencia;
    // The three codes depend on the login kind, and one that does not apply is sent as a blank.
    // For kind 1 with customer C7, V_COD_CLI is C7 while V_COD_CLI_DEP and V_COD_USU are blank.
    if (parametro == u"V_COD_CLI")
        return oBlanco(TipoLogin == 0 ? QString() : CodCliente);
    if (parametro == u"V_COD_CLI_DEP")
        return oBlanco(TipoLogin == 2 ? CodDepartamento : QString());
    if (parametro == u"V_COD_USU")
        return oBlanco(TipoLogin == 0 ? CodUsuario : QString());
    if (parametro == u"V_TIPO_USU")
        return TipoUsuario;
    if (parametro == u"V_AP")
        return aplicacion();
    if (parametro == u"V_TIPO")
        return tipoDias();
    // Without a value ponParametros leaves the parameter as it stands, which is how RV_VERSION is
    // spared.
    return std::nullopt;
}

// A new table needs no code here as long as its parameters use the names known to valorSesion.
void ponParametros(const QList<MemTable*>& tablas)
{
    for (MemTable* t : tablas)
        for (const MemTable::Param& p : t->params())
            if (const std::optional<QString> v = valorSesion(p.name))
                t->setParam(p.name, core::Variant(*v));
}

} // namespace

// A data module that does not exist gives an empty list, so the parameter step has nothing to do
// for it.
void TablasSesionBasicas::PreparaTablasLocales()
{
    TablasLocalesConsultas = fcdmConsultas ? busca(fcdmConsultas->tables(), NombresConsultas) : QList<MemTable*>();
    TablasLocalesMantenimientos = fcdmMantenimientos ? busca(fcdmMantenimientos->tables(), NombresMantenimientos) : QList<MemTable*>();
    ponParametros(TablasLocalesConsultas);
    ponParametros(TablasLocalesMantenimientos);
}

void TablasSesionBasicas::AsignaBusquedasTablas()
{
}

// Needs the client data module to exist, as it is used without a test. Both lists and the
// identifier share one date, and the identifier is renewed only after the tables and the
// postal-code indexes succeeded.
bool TablasSesionBasicas::ActualizaTablasLocales()
{
    TfClientDataModule& modulo = *fClientDataModule;
    const core::DateTime fecha = core::DateTime::now();
    try {
        modulo.SincronizaTablasLocales(TablasLocalesConsultas, ServiceKind::ConsultasService, false, true, fecha);
        modulo.SincronizaTablasLocales(TablasLocalesMantenimientos, ServiceKind::MantenimientosService, false, true, fecha);
        modulo.PreparaIndicesCP();
        modulo.RenuevaIdentificador(fecha);
        return true;
    } catch (const std::exception& e) {
        const QString texto = QString::fromUtf8(e.what()) + u'\r'
                            + u"Se produjo un error al actualizar las tablas locales. ¿Desea borrar los ficheros y volver a actualizar? "
                              "Para ello será necesario reiniciar el programa."_s;
        if (MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_YESNO) == IDYES) {
            TfClientDataModule::BorraTablasLocales(TablasLocalesConsultas + TablasLocalesMantenimientos);
            ReiniciaAplicacion();
        }
        // Reached after a No, and also after a Yes if the restart call returns, so a failed
        // refresh ends the process either way.
        FinProceso(SalidaError);
        return false;
    }
}

// Expects CodAgencia to hold the new branch already. The query tables are not touched.
void TablasSesionBasicas::CambiaAgencia()
{
    QList<TMaestroDetalle> entradas;
    for (MemTable* t : TablasLocalesMantenimientos) {
        t->close();
        t->setParam(u"V_COD_AGE"_s, core::Variant(CodAgencia));
        // Set to 0 so that the version reached for the previous branch is not sent with the new
        // request.
        t->setParam(u"RV_VERSION"_s, core::Variant(qint64(0)));
        entradas.append({t, nullptr, QString()});
    }
    if (!entradas.isEmpty())
        fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService);
}
