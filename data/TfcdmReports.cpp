/*
 * Builds ten report tables from one declarative list, five that are edited against the server and
 * five read-only local copies of them. The lists are tied by position: an entry names its handlers
 * by index, and a server table finds its copy a fixed distance further on. Before an open the
 * handlers set the application and login codes as parameters; new rows take their codes back from
 * those parameters or from the current report. An apply runs in two steps that share
 * m_copiaPendiente: the before step picks the copy affected, the after step synchronises it
 * through the client data module.
 */
#include "data/TfcdmReports.h"

#include "data/DataModuleBuilder.h"
#include "data/DataModuleHandlers.h"
#include "data/ModuleHandlers.h"
#include "data/RecordHandlers.h"
#include "data/TfClientDataModule.h"
#include "base/appCatalogoInformes.h"
#include "base/appGlobales.h"

using dataset::MemTable;
using Module = TfcdmReports;
using namespace datamodule;

namespace {

// The numbers in the slots of each entry index this array, and 0 means no handler. For tbReports,
// {1, 0, 5, 0, 6, 10} gives OntbRepBeforeOpen, the required-field check before a post,
// tbReportsNewRecord and tbReportsCalcFields. Add new handlers at the end: one put in the middle
// shifts the numbers after it and silently rewires the tables.
const Handler<Module> handlers[] = {
    nullptr,
    [](Module& m, MemTable& t) { m.OntbRepBeforeOpen(t); },         // 1
    [](Module& m, MemTable& t) { m.tbReportsDetBeforeOpen(t); },    // 2
    [](Module& m, MemTable& t) { m.tbReportsDetAgeBeforeOpen(t); }, // 3
    [](Module& m, MemTable& t) { m.tbReportsDetUsuBeforeOpen(t); }, // 4
    [](Module&, MemTable& t) { CompruebaCamposRequeridos(t); },     // 5
    [](Module& m, MemTable& t) { m.tbReportsNewRecord(t); },        // 6
    [](Module& m, MemTable& t) { m.tbReportsDetNewRecord(t); },     // 7
    [](Module& m, MemTable& t) { m.tbReportsDetAgeNewRecord(t); },  // 8
    [](Module& m, MemTable& t) { m.tbReportsDetUsuNewRecord(t); },  // 9
    [](Module& m, MemTable& t) { m.tbReportsCalcFields(t); },       // 10
    [](Module& m, MemTable& t) { m.tbReportsDetCalcFields(t); },    // 11
};

// Slots: before-open, after-scroll, before-post, before-delete, new-record, calc-fields.
const TableEntry<Module> entries[] = {
    {&Module::tbReports, "tbReports", "REPORTS", Adapter::Standard, 0, "V_AP", "V_COD", "dsReports", {1, 0, 5, 0, 6, 10}, "",
     "V_COD t15 KR label \"C\303\263digo\"; V_AP t6 R label \"Aplicaci\303\263n\"; V_GRUPO t15 label \"Grupo\"; IM_BASE bl; "
     "IM_DEF bl; B_ASIG b1 R label \"Asignable por usuario\"; B_ES_TABLA_LOCAL b0 R label \"Es tabla local\"; "
     "CV_COD t100 C label \"Informe\"; CV_GRUPO t60 C label \"Grupo\""},
    {&Module::tbReportsDet, "tbReportsDet", "REPORTS_DET", Adapter::Standard, 0, "V_COD_USU;V_COD_AGE;V_AP", "I_ID",
     "dsReportsDet", {2, 0, 5, 0, 7, 11}, "",
     "I_ID ai KR label \"Id\"; V_COD_REP t15 R; V_DES t60 label \"Descripci\303\263n\"; V_COD_USU t5; V_COD_AGE t6; IM_REP bl; "
     "B_ES_TABLA_LOCAL b; CV_TIPO t20 C label \"Tipo\""},
    {&Module::tbReportsDetAge, "tbReportsDetAge", "REPORTS_DET_AGE", Adapter::Standard, 0, "V_COD_AGE;V_AP", "V_COD_REP;V_COD_AGE",
     "dsReportsDetAge", {3, 0, 5, 0, 8, 0}, "", "V_COD_REP t15 KR; V_COD_AGE t6 KR; I_ID_REP_DET i R; B_ES_TABLA_LOCAL b"},
    {&Module::tbReportsDetUsu, "tbReportsDetUsu", "REPORTS_DET_USU", Adapter::Standard, 0, "V_COD_USU;V_AP", "V_COD_REP;V_COD_USU",
     "dsReportsDetUsu", {4, 0, 5, 0, 9, 0}, "", "V_COD_REP t15 KR; V_COD_USU t5 KR; I_ID_REP_DET i R; B_ES_TABLA_LOCAL b"},
    {&Module::tbReportsTablas, "tbReportsTablas", "REPORTS_TABLAS", Adapter::Standard, 0, "V_AP", "V_COD_REP;V_DAT_MOD;V_NOM",
     "dsReportsTablas", {1, 0, 5, 0, 0, 0}, "", "V_COD_REP t15 KR; V_DAT_MOD t25 KR; V_NOM t50 KR; B_ES_TABLA_LOCAL b"},
    {&Module::tbReportsLoc, "tbReportsLoc", "REPORTS_LOC", Adapter::Standard, F_ReadOnly, "V_AP;RV_VERSION", "V_COD", "dsReportsLoc",
     {0, 0, 0, 0, 0, 0}, "",
     "V_COD t15 KR; V_AP t6 R; V_GRUPO t15; IM_BASE bl; IM_DEF bl; B_ASIG b1 R; B_ES_TABLA_LOCAL b0 R; U_GUID g; RV_VERSION li"},
    {&Module::tbReportsDetLoc, "tbReportsDetLoc", "REPORTS_DET_LOC", Adapter::Standard, F_ReadOnly, "V_COD_USU;V_COD_AGE;V_AP;RV_VERSION",
     "I_ID", "dsReportsDetLoc", {0, 0, 0, 0, 0, 0}, "",
     "I_ID i K; V_COD_REP t15; V_DES t60; V_COD_USU t5; V_COD_AGE t6; IM_REP bl; U_GUID g; RV_VERSION li"},
    {&Module::tbReportsDetAgeLoc, "tbReportsDetAgeLoc", "REPORTS_DET_AGE_LOC", Adapter::Standard, F_ReadOnly,
     "V_COD_AGE;V_AP;RV_VERSION", "V_COD_REP;V_COD_AGE", "dsReportsDetAgeLoc", {0, 0, 0, 0, 0, 0}, "",
     "V_COD_REP t15 K; V_COD_AGE t6 K; I_ID_REP_DET i; U_GUID g; RV_VERSION li"},
    {&Module::tbReportsDetUsuLoc, "tbReportsDetUsuLoc", "REPORTS_DET_USU_LOC", Adapter::Standard, F_ReadOnly,
     "V_COD_USU;V_AP;RV_VERSION", "V_COD_REP;V_COD_USU", "dsReportsDetUsuLoc", {0, 0, 0, 0, 0, 0}, "",
     "V_COD_REP t15 K; V_COD_USU t5 K; I_ID_REP_DET i; U_GUID g; RV_VERSION li"},
    {&Module::tbReportsTablasLoc, "tbReportsTablasLoc", "REPORTS_TABLAS_LOC", Adapter::Standard, F_ReadOnly, "V_AP;RV_VERSION",
     "V_COD_REP;V_DAT_MOD;V_NOM", "dsReportsTablasLoc", {0, 0, 0, 0, 0, 0}, "",
     "V_COD_REP t15 K; V_DAT_MOD t25 K; V_NOM t50 K; U_GUID g; RV_VERSION li"},
};

// The server tables come first in entries and their copies follow in the same order. A sixth
// server table needs its entry before tbReportsLoc, its copy in the matching place and this count
// raised, or copiaLocal pairs the wrong tables.
constexpr int kServerTables = 5;
const QString kAplicacion = QStringLiteral("CLIENT");

const char* const noUnbound[] = {nullptr};

} // namespace

// The adapter is built on rsReports, which works because the header declares the service before
// it; members are initialised in declaration order, not in the order written here.
TfcdmReports::TfcdmReports(TfClientDataModule& client)
    : rsReports(QStringLiteral("ReportsService"), client.Message, client.canalHTTP), rdaReports(rsReports), m_client(client)
{
    const Adapters adapters{&rdaReports, &rdaReports, &rdaReports};
    // The tables are built before DataModuleCreate, which already sets parameters on the copies.
    for (const TableEntry<Module>& entry : entries)
        buildTable(*this, entry, adapters, handlers);
    DataModuleCreate();
}

// m_tablas is the last member declared, so it is destroyed first: the registration, whose function
// captures this, ends before the tables it would return.
TfcdmReports::~TfcdmReports() = default;

void TfcdmReports::DataModuleCreate()
{
    attachModule(rsReports, {&rdaReports});
    rdaReports.setBeforeUpdates([this](const dataset::Delta& delta) { tbReportsBeforeApplyUpdates(delta); });
    rdaReports.setAfterUpdates([this](const dataset::Delta& delta) { tbReportsAfterApplyUpdates(delta); });
    // The registered function runs when the tables are asked for, so it holds only the module's
    // address; the module cannot be copied, which keeps that address right.
    m_tablas = core::Registry<ModuleTables>::global().add(moduleTablesKey(ServiceKind::ReportsService), {[this] { return tables(); }});
    ParametrosCopiasLocales();
}

void TfcdmReports::ParametrosCopiasLocales()
{
    for (MemTable* copia : tablasLocales()) {
        copia->setParam(QStringLiteral("V_AP"), kAplicacion);
        // V_AP is a parameter of each copy, the login codes only of some, hence the tests.
        // tbReportsDetLoc gets all three, tbReportsTablasLoc only V_AP. RV_VERSION is left
        // untouched here.
        if (copia->param(QStringLiteral("V_COD_USU")))
            copia->setParam(QStringLiteral("V_COD_USU"), SesionActiva.CodUsuario);
        if (copia->param(QStringLiteral("V_COD_AGE")))
            copia->setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
    }
}

QList<MemTable*> TfcdmReports::tables()
{
    QList<MemTable*> all;
    for (const TableEntry<Module>& entry : entries)
        all.append(&(this->*entry.member));
    return all;
}

QList<MemTable*> TfcdmReports::tablasServidor()
{
    return tables().mid(0, kServerTables);
}

QList<MemTable*> TfcdmReports::tablasLocales()
{
    // Without a length, mid runs to the end of the list, so an entry added after the copies would
    // count as a copy too.
    return tables().mid(kServerTables);
}

MemTable* TfcdmReports::findTable(const QString& name)
{
    // The name must match in upper and lower case; the apply step below compares logical table
    // names without regard to case.
    for (const TableEntry<Module>& entry : entries)
        if (name == QLatin1String(entry.name))
            return &(this->*entry.member);
    return nullptr;
}

QStringList TfcdmReports::dataSourceNames() const
{
    return datamodule::dataSourceNames(entries, noUnbound);
}

MemTable* TfcdmReports::dataSource(const QString& name)
{
    for (const TableEntry<Module>& entry : entries)
        if (name == QLatin1String(entry.dataSource))
            return &(this->*entry.member);
    return nullptr;
}

MemTable* TfcdmReports::copiaLocal(const MemTable& table)
{
    const QList<MemTable*> all = tables();
    // indexOf needs a non-const pointer, and the cast serves only to compare addresses.
    // tbReportsDet is at 1, so its copy is at 1 + 5 = 6, tbReportsDetLoc. A table of another
    // module gives -1 and a copy gives 5 or more; both return null.
    const int index = int(all.indexOf(const_cast<MemTable*>(&table)));
    return index >= 0 && index < kServerTables ? all[index + kServerTables] : nullptr;
}

// Shared by tbReports and tbReportsTablas, whose rows depend on the application but not on the
// login.
void TfcdmReports::OntbRepBeforeOpen(MemTable& table)
{
    table.setParam(QStringLiteral("V_AP"), kAplicacion);
}

void TfcdmReports::tbReportsDetBeforeOpen(MemTable& table)
{
    // The codes are read from the session at each open, so a table reopened after a change of
    // login asks for the new user's and branch's rows.
    table.setParam(QStringLiteral("V_AP"), kAplicacion);
    table.setParam(QStringLiteral("V_COD_USU"), SesionActiva.CodUsuario);
    table.setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
}

void TfcdmReports::tbReportsDetAgeBeforeOpen(MemTable& table)
{
    table.setParam(QStringLiteral("V_AP"), kAplicacion);
    table.setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
}

void TfcdmReports::tbReportsDetUsuBeforeOpen(MemTable& table)
{
    table.setParam(QStringLiteral("V_AP"), kAplicacion);
    table.setParam(QStringLiteral("V_COD_USU"), SesionActiva.CodUsuario);
}

void TfcdmReports::tbReportsNewRecord(MemTable& table)
{
    // The value comes from the parameter the table was opened with, so the new row belongs to the
    // set on view; without the parameter the field is set to null.
    table.setValue(QStringLiteral("V_AP"), table.param(QStringLiteral("V_AP")).value_or(core::Variant::null()));
}

void TfcdmReports::tbReportsDetNewRecord(MemTable& table)
{
    // With no current report there is nothing to inherit, and the three fields below stay as they
    // are.
    if (!tbReports.isActive() || tbReports.isEmpty())
        return;
    table.setValue(QStringLiteral("V_COD_REP"), tbReports.value(QStringLiteral("V_COD")));
    table.setValue(QStringLiteral("IM_REP"), tbReports.value(QStringLiteral("IM_DEF")));
    // The flag has to come along with the code: tbReportsBeforeApplyUpdates reads it in the
    // variant's own delta, not in the report's, to decide whether the variants' copy is
    // synchronised.
    table.setValue(QStringLiteral("B_ES_TABLA_LOCAL"), tbReports.value(QStringLiteral("B_ES_TABLA_LOCAL")));
}

void TfcdmReports::tbReportsDetAgeNewRecord(MemTable& table)
{
    // The branch is the one the table was opened for, even if the session has changed since. The
    // report code and I_ID_REP_DET are not filled here.
    table.setValue(QStringLiteral("V_COD_AGE"), table.param(QStringLiteral("V_COD_AGE")).value_or(core::Variant::null()));
}

void TfcdmReports::tbReportsDetUsuNewRecord(MemTable& table)
{
    table.setValue(QStringLiteral("V_COD_USU"), table.param(QStringLiteral("V_COD_USU")).value_or(core::Variant::null()));
}

void TfcdmReports::tbReportsCalcFields(MemTable& table)
{
    // A code the catalogue gives no caption for leaves the calculated column unset; the code
    // itself is not shown in its place.
    if (const auto caption = CaptionInforme(table.value(QStringLiteral("V_COD")).toString()))
        table.setValue(QStringLiteral("CV_COD"), *caption);
    if (const auto caption = CaptionCategoriaInforme(table.value(QStringLiteral("V_GRUPO")).toString()))
        table.setValue(QStringLiteral("CV_GRUPO"), *caption);
}

void TfcdmReports::tbReportsDetCalcFields(MemTable& table)
{
    // The user code wins over the branch code: a row with both is "Mi usuario", one with only a
    // branch is "Mi agencia", and one with neither stays "General".
    QString tipo = QStringLiteral("General");
    if (!table.value(QStringLiteral("V_COD_USU")).toString().isEmpty())
        tipo = QStringLiteral("Mi usuario");
    else if (!table.value(QStringLiteral("V_COD_AGE")).toString().isEmpty())
        tipo = QStringLiteral("Mi agencia");
    table.setValue(QStringLiteral("CV_TIPO"), tipo);
}

void TfcdmReports::tbReportsBeforeApplyUpdates(const dataset::Delta& delta)
{
    // A copy noted by an earlier apply that never reached its after step must not be synchronised
    // by this one.
    m_copiaPendiente = nullptr;
    int flag = -1;
    for (int i = 0; i < delta.fields.size(); ++i)
        if (delta.fields[i].name().compare(QLatin1String("B_ES_TABLA_LOCAL"), Qt::CaseInsensitive) == 0)
            flag = i;
    // The position found here indexes the old and the new values alike. A delta without the column
    // cannot tell which rows are kept locally, so no copy is noted.
    if (flag < 0)
        return;
    MemTable* server = nullptr;
    for (MemTable* table : tablasServidor())
        if (table->logicalName().compare(delta.tableName, Qt::CaseInsensitive) == 0)
            server = table;
    if (!server)
        return;
    for (const dataset::DeltaChange& change : delta.changes) {
        const bool before = change.oldValues.value(flag).toBool();
        const bool after = change.newValues.value(flag).toBool();
        // Both sides count: a row whose flag goes from true to false has to leave the copy, and
        // one going from false to true has to enter it. One such change is enough, as the copy is
        // synchronised as a whole.
        if (before || after) {
            m_copiaPendiente = copiaLocal(*server);
            return;
        }
    }
}

void TfcdmReports::tbReportsAfterApplyUpdates(const dataset::Delta&)
{
    MemTable* copia = m_copiaPendiente;
    // Cleared before the synchronisation, so that a failure there does not leave the copy pending
    // for the next apply.
    m_copiaPendiente = nullptr;
    if (!copia)
        return;
    // The copies got their parameters when the module was created, possibly under another login,
    // so they are renewed before use.
    ParametrosCopiasLocales();
    m_client.SincronizaTablasLocales({copia}, ServiceKind::ReportsService, true, false, core::DateTime::now());
}
