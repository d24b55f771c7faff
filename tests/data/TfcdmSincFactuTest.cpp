/*
 * Checks the invoicing data module without a server, on tables opened locally with rows given by
 * the test. Some tests compare the declared tables, fields and parameters with fixed lists; others
 * append rows and look at what the module's handlers put in them. Those handlers depend on the
 * global session, so a test that needs a login sets it before appending. ConSincFactu builds the
 * module next to the two it works with and publishes it through a global pointer.
 */
#include "data/TfcdmSincFactu.h"

#include "data/BusquedasTablas.h"
#include "base/AppCom.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace datamodulestest;

namespace {

// Keeps the order of declaration, so comparisons with this list also fail when parameters are
// merely rearranged.
QStringList paramNames(const MemTable& table)
{
    QStringList names;
    for (const MemTable::Param& p : table.params())
        names.append(p.name);
    return names;
}

// The invoicing module beside the other two, as the post-login set-up makes it.
struct ConSincFactu {
    // Application code reaches the module through this global pointer, so it is set as soon as the
    // members exist and cleared in the destructor body, which runs before the module itself is
    // destroyed.
    ConSincFactu() { fcdmSincFactu = &sincFactu; }
    ~ConSincFactu() { fcdmSincFactu = nullptr; }

    // Has to stay declared before sincFactu: the module is built on d.client, and members are
    // destroyed in reverse order, so the client outlives it.
    DataModules d;
    TfcdmSincFactu sincFactu{d.client};
};

// One kind of login with the customer and department it carries; an empty text means that the
// login has none.
struct Login {
    const char* name;
    quint8 kind;
    const char* customer;
    const char* department;
};
// Tests also pick entries by position: 0 is the branch login and 2 the department login, so new
// entries belong at the end.
const Login logins[] = {{"staff", LoginKind::Branch, "", ""},
                        {"customer", LoginKind::Customer, "CLI01", ""},
                        {"department", LoginKind::Department, "CLI01", "DEP01"}};

// Writes every session field the tests depend on, including the empty ones, so that a customer
// left by an earlier login cannot leak into the next case. Nothing restores the session
// afterwards.
void useLogin(const Login& l)
{
    SesionActiva.TipoLogin = l.kind;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.CodUsuario = l.kind == LoginKind::Branch ? u"USU01"_s : QString();
    SesionActiva.CodCliente = QString::fromLatin1(l.customer);
    SesionActiva.CodDepartamento = QString::fromLatin1(l.department);
}

} // namespace

TEST(TfcdmSincFactu, TablesAdaptersAndHandlersAsDeclared)
{
    ConSincFactu c;
    TfcdmSincFactu& s = c.sincFactu;
    const Totals t = totals(s);
    EXPECT_EQ(t.tables, 37);
    EXPECT_EQ(t.logical, 37);
    // Counts tables by the adapter they point to; the comparison is by address, so an adapter of
    // the same class but another instance would land in the third slot. The three slots 33, 2 and
    // 2 add up to the 37 tables.
    std::array<int, 3> kinds{}; // standard, extra filter, none
    for (MemTable* table : s.tables())
        kinds[table->fetcher() == &s.rdaSincFactu ? 0 : table->fetcher() == &s.rdaSincFactuAddSQL ? 1 : 2]++;
    EXPECT_EQ(kinds, (std::array<int, 3>{33, 2, 2}));
    EXPECT_EQ(s.tbConsServicios.fetcher(), &s.rdaSincFactuAddSQL);
    EXPECT_EQ(s.tbInfFacturas.fetcher(), &s.rdaSincFactuAddSQL);
    EXPECT_EQ(s.rdaSincFactuAddSQL.method(), u"TraeRegAddSQL"_s);
    EXPECT_EQ(s.rsSincFactu.serviceName(), u"SincFactuService"_s);
    EXPECT_EQ(t.beforePost, 7) << "the seven editable tables check their required fields";
    EXPECT_EQ(t.beforeOpen, 2);
    EXPECT_EQ(t.timeFields, 6);
    EXPECT_EQ(t.readOnly, 27);
    EXPECT_FALSE(s.tbInfServicios.fetchEnabled());
    EXPECT_FALSE(s.tbInfServUrb.fetchEnabled());
    for (MemTable* table : s.tables()) {
        SCOPED_TRACE(table->objectName().toStdString());
        // A data source is named after its table with the first two letters replaced: tbServicios
        // becomes dsServicios.
        EXPECT_EQ(s.dataSource(u"ds"_s + table->objectName().mid(2)), table);
    }
    // The line number alone does not identify an urban line: the key is the service code and then
    // I_ID.
    EXPECT_EQ(s.keyFields(s.tbServUrb), (QStringList{u"V_COD_SERV"_s, u"I_ID"_s}));
    EXPECT_EQ(paramNames(s.tbServicios), (QStringList{u"V_COD_SERV"_s, u"V_COD_AGE"_s, u"V_TIPO_USU"_s, u"V_COD_CLI"_s, u"V_COD_CLI_DEP"_s}));
    EXPECT_EQ(paramNames(s.tbServArtiConformeCli), (QStringList{u"V_COD_AGE"_s, u"V_COD_SERV"_s}));
    // The counter is a 64-bit field, so code reading it should use toInt64 to keep the full range.
    EXPECT_EQ(s.tbContadores.field(u"I_VALOR"_s).type(), dataset::FieldType::LargeInt);
    EXPECT_EQ(s.tbInfFactVencimientos.logicalName(), u"INF_VENCIMIENTOS"_s);
}

// Field counts as the tables list them, and the columns whose changes are never sent.
TEST(TfcdmSincFactu, FieldsAsListedWithTheirLoggedColumns)
{
    ConSincFactu c;
    TfcdmSincFactu& s = c.sincFactu;
    const std::pair<MemTable*, int> counts[] = {{&s.tbServicios, 42},   {&s.tbServUrb, 27},       {&s.tbServPuente, 108},
                                                {&s.tbServArtiConformeCli, 4}, {&s.tbConsServicios, 9}, {&s.tbContadores, 2},
                                                {&s.tbInfServicios, 23}, {&s.tbInfServUrb, 22},   {&s.tbConsClientes, 30},
                                                {&s.tbAlbAvisos, 32}};
    for (const auto& [table, n] : counts)
        EXPECT_EQ(table->declaredFields().size(), n) << table->objectName().toStdString();

    QStringList logged;
    // Of the 108 fields of the bridge table only these three are logged, so an edit to another
    // column is not recorded as a change to send.
    for (const dataset::Field& f : s.tbServPuente.declaredFields())
        if (f.isLogged())
            logged.append(f.name());
    EXPECT_EQ(logged, (QStringList{u"I_NUM_FACT"_s, u"V_SERIE_FACT"_s, u"V_TIPO_FACT"_s}));
    for (const char* name : {"V_NOM_CLI", "V_NOM_CLI_DEP", "V_DES_VEH", "V_NOM_REP"})
        EXPECT_FALSE(s.tbServicios.field(QLatin1String(name)).isLogged()) << name;
    EXPECT_FALSE(s.tbServUrb.field(u"B_MODIFICADO"_s).isLogged());
    // B_MODIFICADO is a real column that holds a value in the row, yet changing it is not logged.
    // CV_ESTADO differs from it in being calculated.
    EXPECT_TRUE(s.tbServUrb.field(u"B_MODIFICADO"_s).isStored());
    EXPECT_TRUE(s.tbServUrb.field(u"CV_ESTADO"_s).isCalculated());
    EXPECT_TRUE(s.tbServUrb.field(u"V_OBS_INCI"_s).isLogged());
}

// The time windows keep their hour and minute on 1900-01-01; clearing one leaves it null.
TEST(TfcdmSincFactu, TimeOfDayFieldsKeepTheHourAndMinute)
{
    ConSincFactu c;
    TfcdmSincFactu& s = c.sincFactu;
    useLogin(logins[0]);
    // Date, seconds and milliseconds are all different from the expected result, so each part that
    // should be dropped is seen to be dropped: 2026-12-31 08:30:45.500 becomes 1900-01-01
    // 08:30:00.
    const core::DateTime typed = *core::DateTime::fromParts(2026, 12, 31, 8, 30, 45, 500);
    const core::DateTime stored = *core::DateTime::fromParts(1900, 1, 1, 8, 30);
    const std::pair<MemTable*, const char*> fields[] = {
        {&s.tbServicios, "SD_HORA_INI_MANN"},  {&s.tbServicios, "SD_HORA_FIN_MANN"}, {&s.tbServicios, "SD_HORA_INI_TARDE"},
        {&s.tbServicios, "SD_HORA_FIN_TARDE"}, {&s.tbServPuente, "SD_HORA_ALB_INI"}, {&s.tbServPuente, "SD_HORA_ALB_FIN"},
    };
    for (const auto& [table, field] : fields) {
        SCOPED_TRACE(field);
        DataModules::openLocal(*table);
        table->append();
        table->setValue(QLatin1String(field), typed);
        // The value is normalised at the moment it is set; no post is needed first.
        EXPECT_EQ(table->value(QLatin1String(field)), core::Variant(stored));
        // Null must pass through the same handler unchanged and not turn into midnight of
        // 1900-01-01.
        table->setValue(QLatin1String(field), core::Variant::null());
        EXPECT_TRUE(table->value(QLatin1String(field)).isNull());
        table->cancel();
        // The same table comes round for several fields, so it is closed here to let the next case
        // open it afresh.
        table->close();
    }
}

TEST(TfcdmSincFactu, NewServiceTakesTheLoginsCustomerAndDepartment)
{
    ConSincFactu c;
    MemTable& t = c.sincFactu.tbServicios;
    DataModules::openLocal(t);
    for (const Login& l : logins) {
        SCOPED_TRACE(l.name);
        useLogin(l);
        t.append();
        // For the branch login the expected texts are empty; toString makes no difference between
        // a null and an empty field here.
        EXPECT_EQ(t.value(u"V_COD_CLI"_s).toString(), QString::fromLatin1(l.customer));
        EXPECT_EQ(t.value(u"V_COD_CLI_ALTA"_s).toString(), QString::fromLatin1(l.customer));
        EXPECT_EQ(t.value(u"V_COD_CLI_DEP"_s).toString(), QString::fromLatin1(l.department));
        EXPECT_EQ(t.value(u"V_COD_CLI_DEP_ALTA"_s).toString(), QString::fromLatin1(l.department));
        EXPECT_FALSE(t.value(u"B_COMPLETO"_s).toBool());
        // The values are there right after the append, so the row is never posted and each login
        // starts from an empty table.
        t.cancel();
    }
}

// New lines count down over the module's life: a second service's first line is not -1 again,
// nor is a line after the table was closed and fetched anew.
TEST(TfcdmSincFactu, NewUrbanLinesNeverRepeatAnId)
{
    ConSincFactu c;
    MemTable& lines = c.sincFactu.tbServUrb;
    useLogin(logins[2]);
    QList<int> ids;
    for (const char* service : {"0000001", "0000002"}) {
        // Reopening removes the previous line from the table. A number worked out from the rows
        // present would start at -1 again, while one kept by the module goes on to -2.
        lines.close();
        DataModules::openLocal(lines);
        lines.append();
        lines.setValue(u"V_COD_SERV"_s, QString::fromLatin1(service));
        ids.append(lines.value(u"I_ID"_s).toInt());
        EXPECT_EQ(lines.value(u"V_COD_CLI_ALTA"_s).toString(), u"CLI01"_s);
        EXPECT_EQ(lines.value(u"V_COD_CLI_DEP_ALTA"_s).toString(), u"DEP01"_s);
        EXPECT_TRUE(lines.value(u"B_MODIFICADO"_s).toBool());
        lines.post();
    }
    // This third line is appended to the table that already holds line -2, without reopening. It
    // uses up -3 although it is cancelled afterwards.
    lines.append();
    ids.append(lines.value(u"I_ID"_s).toInt());
    lines.cancel();
    EXPECT_EQ(ids, (QList<int>{-1, -2, -3}));

    // A second module exists while the first is alive, and the global pointer now leads to this
    // one. Its first line is -1 although the first module has already reached -3.
    ConSincFactu other;
    DataModules::openLocal(other.sincFactu.tbServUrb);
    other.sincFactu.tbServUrb.append();
    EXPECT_EQ(other.sincFactu.tbServUrb.value(u"I_ID"_s).toInt(), -1) << "each module counts on its own";
}

TEST(TfcdmSincFactu, UrbanLineStateByTheFirstRuleThatHolds)
{
    ConSincFactu c;
    TfcdmSincFactu& s = c.sincFactu;
    const core::Variant entregado(*core::DateTime::fromParts(2026, 12, 31, 10, 0));
    // The inputs of the state: delivery time, incident text, acceptance flag, and the courier of
    // the line and of its service.
    struct Case {
        const char* name;
        core::Variant entrega;
        const char* incidencia;
        bool aceptado;
        const char* repLinea;
        const char* repServicio;
        const char* estado;
    };
    // Cases overlap on purpose to show the order: delivery beats incident, incident beats
    // acceptance, acceptance beats courier. The first has all of them and is still "Completado".
    // An incident made of blanks counts as none, so that case falls through to acceptance.
    const Case cases[] = {
        {"delivered with an incident", entregado, "Ausente", true, "R01", "R01", "Completado"},
        {"incident", core::Variant::null(), "Ausente", true, "R01", "", "Incidencia"},
        {"blank incident", core::Variant::null(), "  ", true, "", "", "Aceptado por repartidor"},
        {"accepted", core::Variant::null(), "", true, "", "", "Aceptado por repartidor"},
        {"no courier anywhere", core::Variant::null(), "", false, "", "", "Pendiente"},
        {"the service's courier", core::Variant::null(), "", false, "", "R02", "En curso"},
        {"the line's courier", core::Variant::null(), "", false, "R01", "", "En curso"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The service row goes in first because the line's state also looks at the service's
        // courier. With R02 here and none on the line, the result is "En curso" and not
        // "Pendiente".
        DataModules::openLocal(s.tbServicios, {{{u"V_COD"_s, u"0000042"_s}, {u"V_COD_REP"_s, QString::fromLatin1(k.repServicio)}}});
        DataModules::openLocal(s.tbServUrb, {{{u"V_COD_SERV"_s, u"0000042"_s},
                                              {u"I_ID"_s, 1},
                                              {u"D_FEC_HORA_ENTR"_s, k.entrega},
                                              {u"V_OBS_INCI"_s, QString::fromLatin1(k.incidencia)},
                                              {u"B_ACEPTADO_REP"_s, k.aceptado},
                                              {u"V_COD_REP"_s, QString::fromLatin1(k.repLinea)}}});
        // Brings the calculated field up to date with both tables before it is read.
        s.tbServUrb.recalculate();
        EXPECT_EQ(s.tbServUrb.value(u"CV_ESTADO"_s).toString(), QString::fromUtf8(k.estado));
    }
}

TEST(TfcdmSincFactu, EditableTablesRefuseAnEmptyRequiredField)
{
    ConSincFactu c;
    TfcdmSincFactu& s = c.sincFactu;
    useLogin(logins[0]);
    // The second value is the name shown to the user, which need not be the field's own name: two
    // tables give a caption, the other three the column name.
    const std::pair<MemTable*, const char*> cases[] = {{&s.tbContadores, "Tabla"}, {&s.tbServicios, "V_COD"},
                                                       {&s.tbServUrb, "V_COD_SERV"}, {&s.tbServPuente, "V_ALBARAN"},
                                                       {&s.tbAlbaranes, "Albarán"}};
    for (const auto& [table, label] : cases) {
        SCOPED_TRACE(table->objectName().toStdString());
        DataModules::openLocal(*table);
        table->append();
        try {
            table->post();
            // Reached only when post does not throw. The failure is recorded without leaving the
            // loop, so the remaining tables are still checked.
            ADD_FAILURE() << "posted";
        } catch (const EgoCampoRequerido& e) {
            EXPECT_EQ(e.message(), u"El campo '%1' debe tener un valor"_s.arg(QString::fromUtf8(label)));
        }
        // A refused post leaves the row in insert state with its values, so the user can complete
        // it; here it has to be cancelled.
        EXPECT_EQ(table->state(), MemTable::State::Insert);
        table->cancel();
    }
}

// The bridge lines name their branches from the lookups module once the set-up wired them.
TEST(TfcdmSincFactu, BridgeLinesNameTheirBranches)
{
    ConSincFactu c;
    MemTable& agencias = c.d.consultas.tbConsAgencias;
    DataModules::openLocal(agencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Madrid"_s}},
                                      {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Toledo"_s}}});
    // The lookup fields have no source until this call connects them to the branches table. It
    // comes before the bridge rows are loaded, so their names can be found on opening.
    AsignaBusquedasTablas(c.d.mantenimientos, c.d.consultas, &c.sincFactu);
    MemTable& puente = c.sincFactu.tbServPuente;
    DataModules::openLocal(puente, {{{u"V_ALBARAN"_s, u"0000042"_s},
                                     {u"V_SUBALBARAN"_s, u"001"_s},
                                     {u"V_COD_AGE_ORI"_s, u"000001"_s},
                                     {u"V_COD_AGE_DES"_s, u"000002"_s}}});
    // Both lookups read the same branches table but through different key columns, so the two
    // codes must give two different names.
    EXPECT_EQ(puente.value(u"LV_NOM_AGE_ORI"_s).toString(), u"Madrid"_s);
    EXPECT_EQ(puente.value(u"LV_NOM_AGE_DES"_s).toString(), u"Toledo"_s);
}
