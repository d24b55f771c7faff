/*
 * Checks which template a report load picks, which tables it binds to the shared report engine,
 * and what printing from a grid puts on the pages. A test fills the report tables in memory or
 * logs in to a demo server, runs the load and then inspects the engine: the title in Memo25 tells
 * templates apart, and dataSets() shows the bound tables. The engine outlives a test, so the label
 * fixture empties it when it goes. Templates can come from the server tables, from their local
 * copies or from the separate invoicing set, and printing follows a load done before it.
 */
#include "framework/forms/appReports.h"

#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "base/appGlobales.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportTemplate.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using reportfixtures::addRow;
using reportfixtures::listTemplate;

namespace {

// The report "ConsImprEtiq" on the label data source, its default template and three variants
// (and one of another report), in memory tables of the report module.
struct LabelReport : reportstest::ReportModules {
    // Otro is a second report with a binding and a variant of its own. Its rows must not turn up
    // when ConsImprEtiq is loaded, so a load that forgets to filter by report code fails the
    // tests.
    LabelReport()
    {
        openAllLocal();
        DataModules::openLocal(consultas.tbConsImprEtiq);
        TfcdmReports& r = reports;
        // IM_DEF holds a report's default template and IM_REP, further down, that of a variant.
        // Their titles differ, which is how loadedTitle() recognises them.
        addRow(r.tbReports, {{u"V_COD"_s, u"ConsImprEtiq"_s}, {u"V_GRUPO"_s, u"rsCons"_s}, {u"IM_DEF"_s, listTemplate(u"Defecto"_s)}});
        addRow(r.tbReports, {{u"V_COD"_s, u"Otro"_s}, {u"IM_DEF"_s, listTemplate(u"Otro"_s)}});
        addRow(r.tbReportsTablas, {{u"V_COD_REP"_s, u"ConsImprEtiq"_s}, {u"V_DAT_MOD"_s, u"fcdmConsultas"_s}, {u"V_NOM"_s, u"dsConsImprEtiq"_s}});
        addRow(r.tbReportsTablas, {{u"V_COD_REP"_s, u"Otro"_s}, {u"V_DAT_MOD"_s, u"fcdmMantenimientos"_s}, {u"V_NOM"_s, u"dsEnvios"_s}});
        const struct {
            int id;
            const char* report;
            const char* title;
        } variants[] = {{1, "ConsImprEtiq", "Pedida"}, {2, "ConsImprEtiq", "Usuario"}, {3, "ConsImprEtiq", "Agencia"}, {4, "Otro", "Ajena"}};
        for (const auto& v : variants)
            addRow(r.tbReportsDet, {{u"I_ID"_s, v.id}, {u"V_COD_REP"_s, QString::fromLatin1(v.report)},
                                    {u"IM_REP"_s, listTemplate(QString::fromLatin1(v.title))}});
    }
    // The engine holds pointers to this fixture's tables. A destructor's body runs before members
    // and bases are destroyed, so the data sets are released while the tables still exist.
    ~LabelReport()
    {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        PreparaDialogosInforme(nullptr, QString());
    }

    // Leaves the choice table with one row at most: existing rows go first, and id 0 adds none,
    // which means no choice. codeField is the code column of the table passed, V_COD_USU for users
    // or V_COD_AGE for branches.
    void assign(MemTable& table, const QString& codeField, int id)
    {
        while (!table.isEmpty())
            table.deleteRecord();
        if (id != 0)
            addRow(table, {{u"V_COD_REP"_s, u"ConsImprEtiq"_s}, {codeField, u"X"_s}, {u"I_ID_REP_DET"_s, id}});
    }

    // An empty result means that no memo was found, as happens when no template is loaded.
    static QString loadedTitle()
    {
        reporting::TemplateNode* memo = MotorInformes().findObject(u"Memo25"_s);
        return memo ? reporting::ReportTemplate::memoText(*memo) : QString();
    }
};

} // namespace

TEST(appReports, CargaInformeTakesTheAskedUserBranchAndDefaultTemplatesInThatOrder)
{
    LabelReport d;
    // A case holds the asked id, the user's variant, the branch's variant and the expected title.
    // Both 0 and -1 ask for nothing: {-1, 2, 0} falls through to the user's variant 2, and {0, 0,
    // 0} leaves the default.
    const struct {
        int id, user, branch;
        const char* expected;
    } cases[] = {
        {1, 2, 3, "Pedida"},   {0, 2, 3, "Usuario"}, {0, 0, 3, "Agencia"}, {0, 0, 0, "Defecto"},
        {-1, 2, 0, "Usuario"}, {2, 0, 0, "Usuario"},
        // A variant that no longer exists, or belongs to another report, passes to the next choice.
        {99, 2, 3, "Usuario"}, {0, 98, 3, "Agencia"}, {0, 98, 97, "Defecto"}, {4, 0, 0, "Defecto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << ", user " << c.user << ", branch " << c.branch);
        d.assign(d.reports.tbReportsDetUsu, u"V_COD_USU"_s, c.user);
        d.assign(d.reports.tbReportsDetAge, u"V_COD_AGE"_s, c.branch);
        d.reports.tbReports.first(); // another report current before the load
        d.reports.tbReports.next();
        CargaInforme(u"ConsImprEtiq"_s, c.id, false);
        EXPECT_EQ(LabelReport::loadedTitle(), QString::fromUtf8(c.expected));
        // There is one set although Otro has a binding row too. The source name dsConsImprEtiq
        // gains the prefix frx, and the module and source names together lead to the table.
        ASSERT_EQ(MotorInformes().dataSets().size(), 1);
        EXPECT_EQ(MotorInformes().dataSets().first().name, u"frxdsConsImprEtiq"_s);
        EXPECT_EQ(MotorInformes().dataSets().first().table, &d.consultas.tbConsImprEtiq);
    }
    // The last case, {4, 0, 0}, ended on the default template, so the current template is the
    // field IM_DEF of tbReports.
    EXPECT_EQ(CampoPlantilla(), u"IM_DEF"_s);
    EXPECT_EQ(TablaPlantilla(), &d.reports.tbReports);

    // The rounding of the templates' scripts is the framework's; the number shows as the user's
    // locale writes it.
    addRow(d.consultas.tbConsImprEtiq, {{u"V_ALBARAN"_s, u"A1"_s}});
    MotorInformes().prepare();
    // A page starts with two heading texts, the title and the rounded number, and then has one
    // text for each data row. The print test relies on that offset of 2.
    EXPECT_EQ(MotorInformes().preparedPages().pageTexts(0).mid(0, 3), (QStringList{u"Defecto"_s, QLocale().toString(1.3), u"A1"_s}));

    // A key without report binds nothing and loads no template.
    MessageBoxRecorder boxes;
    // The engine still holds the previous load at this point, so the empty results show that an
    // unknown key also clears what was there.
    CargaInforme(u"NoExiste"_s, 0, false);
    EXPECT_TRUE(MotorInformes().dataSets().isEmpty());
    EXPECT_EQ(LabelReport::loadedTitle(), QString());
    // Having no data set bound counts as empty tables, and asking is what shows the message.
    EXPECT_TRUE(TablasInformeVacias());
    EXPECT_EQ(boxes.texts(), QStringList{u"Las tablas de este informe están vacías"_s});
}

TEST(appReports, CargaInformeReadsTheLocalCopiesWhenAsked)
{
    LabelReport d;
    TfcdmReports& r = d.reports;
    // The copies are unlocked to be filled and locked again before the load, which therefore has
    // to work on read-only tables.
    for (MemTable* copy : r.tablasLocales())
        copy->setReadOnly(false);
    addRow(r.tbReportsLoc, {{u"V_COD"_s, u"ConsImprEtiq"_s}, {u"IM_DEF"_s, listTemplate(u"Copia"_s)}});
    addRow(r.tbReportsTablasLoc, {{u"V_COD_REP"_s, u"ConsImprEtiq"_s}, {u"V_DAT_MOD"_s, u"fcdmConsultas"_s}, {u"V_NOM"_s, u"dsConsImprEtiq"_s}});
    addRow(r.tbReportsDetLoc, {{u"I_ID"_s, 5}, {u"V_COD_REP"_s, u"ConsImprEtiq"_s}, {u"IM_REP"_s, listTemplate(u"Copia 5"_s)}});
    // The user's choice points at variant 5, which wins over the default of the copies: the title
    // is "Copia 5", not "Copia".
    addRow(r.tbReportsDetUsuLoc, {{u"V_COD_REP"_s, u"ConsImprEtiq"_s}, {u"V_COD_USU"_s, u"X"_s}, {u"I_ID_REP_DET"_s, 5}});
    for (MemTable* copy : r.tablasLocales())
        copy->setReadOnly(true);
    CargaInforme(u"ConsImprEtiq"_s, 0, true);
    EXPECT_EQ(LabelReport::loadedTitle(), u"Copia 5"_s);
    EXPECT_EQ(TablaPlantilla(), &r.tbReportsDetLoc);
    // The variant table stays filtered to the loaded report, which keeps variants of other reports
    // out of the search.
    EXPECT_EQ(r.tbReportsDetLoc.filter(), u"V_COD_REP = 'ConsImprEtiq'"_s);
    // With the flag off, the same key reads the first set of tables again. No user or branch
    // choice was made there, so its default is taken.
    CargaInforme(u"ConsImprEtiq"_s, 0, false);
    EXPECT_EQ(LabelReport::loadedTitle(), u"Defecto"_s);
}

TEST(appReports, TheInvoicingReportSetTakesTheAskedVariantElseTheDefaultAndBindsItsModulesSources)
{
    LabelReport d;
    TfcdmSincFactu sincFactu(d.client);
    fcdmSincFactu = &sincFactu;
    // The global points at a local module. The guard is declared after the module and so clears
    // the pointer before the module is destroyed, also when an ASSERT ends the test early.
    const auto quita = qScopeGuard([] { fcdmSincFactu = nullptr; });
    for (MemTable* table : {&sincFactu.tbReports, &sincFactu.tbReportsDet, &sincFactu.tbReportsTablas, &sincFactu.tbServicios,
                            &sincFactu.tbServUrb}) {
        DataModules::openLocal(*table);
        table->setReadOnly(false);
    }
    // Otro is added first, so first() in the loop makes the wrong report current and the load has
    // to look up Servicios.
    addRow(sincFactu.tbReports, {{u"V_COD"_s, u"Otro"_s}, {u"IM_DEF"_s, listTemplate(u"Otro"_s)}});
    addRow(sincFactu.tbReports, {{u"V_COD"_s, u"Servicios"_s}, {u"IM_DEF"_s, listTemplate(u"Facturación"_s)}});
    // One report with two sources: both must be bound, in the order of these rows, while
    // dsConsServicios of Otro stays out.
    for (const char* fuente : {"dsServicios", "dsServUrb"})
        addRow(sincFactu.tbReportsTablas,
               {{u"V_COD_REP"_s, u"Servicios"_s}, {u"V_DAT_MOD"_s, u"fcdmSincFactu"_s}, {u"V_NOM"_s, QString::fromLatin1(fuente)}});
    addRow(sincFactu.tbReportsTablas, {{u"V_COD_REP"_s, u"Otro"_s}, {u"V_DAT_MOD"_s, u"fcdmSincFactu"_s}, {u"V_NOM"_s, u"dsConsServicios"_s}});
    addRow(sincFactu.tbReportsDet, {{u"I_ID"_s, 7}, {u"V_COD_REP"_s, u"Servicios"_s}, {u"IM_REP"_s, listTemplate(u"Variante"_s)}});
    addRow(sincFactu.tbReportsDet, {{u"I_ID"_s, 8}, {u"V_COD_REP"_s, u"Otro"_s}, {u"IM_REP"_s, listTemplate(u"Ajena"_s)}});
    // The report module's user and branch choices are not the invoicing set's.
    d.assign(d.reports.tbReportsDetUsu, u"V_COD_USU"_s, 2);

    // The choice has two steps here: the asked variant if it exists and belongs to Servicios (7),
    // else the default. Id 8 is Otro's, 99 does not exist, and for id 0 the user's choice of 2
    // made above changes nothing.
    const struct {
        int id;
        const char* expected;
    } cases[] = {{7, "Variante"}, {0, "Facturación"}, {8, "Facturación"}, {99, "Facturación"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        sincFactu.tbReports.first(); // another report current before the load
        CargaInformeSincFactu(u"Servicios"_s, c.id);
        EXPECT_EQ(LabelReport::loadedTitle(), QString::fromUtf8(c.expected));
        const QList<reporting::Report::DataSet> fuentes = MotorInformes().dataSets();
        ASSERT_EQ(fuentes.size(), 2);
        EXPECT_EQ(fuentes.at(0).name, u"frxdsServicios"_s);
        EXPECT_EQ(fuentes.at(0).table, &sincFactu.tbServicios);
        EXPECT_EQ(fuentes.at(1).name, u"frxdsServUrb"_s);
        EXPECT_EQ(fuentes.at(1).table, &sincFactu.tbServUrb);
    }
    EXPECT_EQ(TablaPlantilla(), &sincFactu.tbReports);
}

TEST(appReports, ImprimeInformePrintsTheGridsVisibleRowsInItsOrderAndRestoresTheFilter)
{
    LabelReport d;
    MemTable& rows = d.consultas.tbConsImprEtiq;
    // Two filters add up: the table's own drops E and the grid's column filter drops A. B 3, C 2,
    // D 5 and F 3 remain; by parcel descending, with the tie between B and F settled by V_ALBARAN
    // ascending, they print as D, B, F, C.
    const struct {
        const char* albaran;
        const char* bulto;
    } data[] = {{"A", "1"}, {"B", "3"}, {"C", "2"}, {"D", "5"}, {"E", "4"}, {"F", "3"}};
    for (const auto& r : data)
        addRow(rows, {{u"V_ALBARAN"_s, QString::fromLatin1(r.albaran)}, {u"V_COD_BUL"_s, QString::fromLatin1(r.bulto)}});
    rows.setFilter(u"V_ALBARAN <> 'E'"_s);
    rows.setFiltered(true);

    widgets::GridTableView grid;
    grid.setTable(&rows);
    widgets::GridColumn* albaran = grid.addColumn(u"colAlbaran"_s, u"V_ALBARAN"_s);
    widgets::GridColumn* bulto = grid.addColumn(u"colBulto"_s, u"V_COD_BUL"_s);
    grid.setColumnFilter(albaran, dataset::GridFilterCondition::Operator::NotEqual, u"A"_s);
    // The order of these two calls sets the priority: the column sorted first becomes the leading
    // key.
    grid.setSortOrder(bulto, dataset::GridView::SortOrder::Descending);
    grid.setSortOrder(albaran, dataset::GridView::SortOrder::Ascending);
    // With the flags passed below, a selected row does not narrow the print: all four visible rows
    // are expected.
    grid.selectRows({0});

    MessageBoxRecorder boxes;
    CargaInforme(u"ConsImprEtiq"_s, 0, false);
    MotorInformes().setShowPrintDialog(false);
    // A printer that does not exist makes the print step fail once the pages are prepared, so the
    // pages and the error message can both be checked.
    MotorInformes().setPrinterName(u"ImpresoraQueNoExiste"_s);
    ImprimeInforme(u"ConsImprEtiq"_s, &grid, 0, false, false, true, true);
    ASSERT_GE(MotorInformes().preparedPages().pageCount(), 1);
    EXPECT_EQ(MotorInformes().preparedPages().pageTexts(0).mid(2), (QStringList{u"D"_s, u"B"_s, u"F"_s, u"C"_s}));
    // The grid's order stays on the table after printing, with true marking the descending key,
    // whereas the filter goes back to the table's own.
    EXPECT_EQ(rows.sortKeys(), (QList<MemTable::SortKey>{{u"V_COD_BUL"_s, true}, {u"V_ALBARAN"_s, false}}));
    EXPECT_EQ(rows.filter(), u"V_ALBARAN <> 'E'"_s);
    EXPECT_TRUE(rows.isFiltered());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().title, u"Información"_s);
    EXPECT_TRUE(boxes.boxes().first().text.startsWith(u"Error al imprimir el informe\n"_s)) << boxes.boxes().first().text.toStdString();

    // An empty filter row prints every row of the table's own filter; a table without a filter
    // keeps none.
    grid.clearFilter();
    rows.setFiltered(false);
    rows.setFilter(QString());
    ImprimeInforme(u"ConsImprEtiq"_s, &grid, 0, false, false, true, false);
    // Two heading texts plus six rows: A and E are back because both filters are gone.
    EXPECT_EQ(MotorInformes().preparedPages().pageTexts(0).size(), 2 + 6);
    EXPECT_FALSE(rows.isFiltered());
    EXPECT_EQ(rows.filter(), QString());

    // A filter the table cannot evaluate prints nothing and leaves the filter as it was.
    boxes.clear();
    grid.setColumnFilter(bulto, dataset::GridFilterCondition::Operator::NotLike, u"%3%"_s);
    // Pages left from the previous print would otherwise be counted below.
    MotorInformes().clearPreparedPages();
    ImprimeInforme(u"ConsImprEtiq"_s, &grid, 0, false, false, true, false);
    EXPECT_EQ(MotorInformes().preparedPages().pageCount(), 0);
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_FALSE(rows.isFiltered());
}

TEST(appReports, DemoLabelTemplatesAndTheVariantComboComeFromTheServer)
{
    reportstest::ReportsOnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder boxes;
    TfcdmConsultas& q = o.m->consultas;
    // The data row is built locally, so the label's contents are known whatever shipments the
    // server holds; the report definitions are the server's.
    for (MemTable* t : {&q.tbConsImprEtiq, &q.tbConsImprEtiqDev}) {
        DataModules::openLocal(*t);
        addRow(*t, {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000123"_s},
                    {u"V_COD_BUL"_s, u"001"_s}, {u"I_BUL"_s, 2}, {u"V_NOM_DES"_s, u"Destinatario"_s}});
    }
    // The shipment label shows the parcel of the parcels.
    for (const auto& [key, parcel] : {std::pair{"ConsImprEtiq", "Bultos 1/2"}, std::pair{"ConsImprEtiqRec", "Bulto 001"},
                                      std::pair{"ConsImprEtiqInt", "Bulto 001"}, std::pair{"ConsImprEtiqDev", "Bulto 001"}}) {
        // With V_COD_BUL 001 and I_BUL 2 the first label prints "Bultos 1/2", number and total;
        // the other three print the parcel code unchanged, "Bulto 001".
        SCOPED_TRACE(key);
        CargaInforme(QString::fromLatin1(key), 0, false);
        ASSERT_EQ(MotorInformes().dataSets().size(), 1);
        MotorInformes().prepare();
        ASSERT_EQ(MotorInformes().preparedPages().pageCount(), 1);
        const QStringList texts = MotorInformes().preparedPages().pageTexts(0);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(parcel))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(u"Destinatario"_s));
    }

    // The variants the login may use: its own and the general one, after the default template.
    TfcdmReports& r = o.m->reports;
    // The variants appended below set no report code themselves, and B_ASIG is later edited on the
    // current row, so tbReports has to stand on the label report.
    r.tbReports.locate(u"V_COD"_s, u"ConsImprEtiq"_s);
    r.tbReportsDet.open();
    for (const auto& [des, usu] : {std::pair{"Mía", "DEMO"}, std::pair{"De otro", "OTRO"}, std::pair{"General", ""}}) {
        r.tbReportsDet.append();
        r.tbReportsDet.setValue(u"V_DES"_s, QString::fromUtf8(des));
        r.tbReportsDet.setValue(u"V_COD_USU"_s, QString::fromLatin1(usu));
        r.tbReportsDet.post();
    }
    // The combo gets its list from a query of its own, so the variants must be saved before it is
    // filled.
    ASSERT_TRUE(GrabaTabla(r.tbReportsDet)) << boxes.texts().join(u'|').toStdString();
    widgets::ImageComboBox combo;
    CargaComboInformes(u"ConsImprEtiq"_s, combo, false);
    QStringList items;
    for (const auto& item : combo.items())
        items.append(item.description);
    EXPECT_EQ(items, (QStringList{u"Informe por defecto"_s, u"Mía"_s, u"General"_s}));
    // Value 0 is the default template, the same id that CargaInforme takes as no variant asked
    // for.
    EXPECT_EQ(combo.value(), core::Variant(0));
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_EQ(q.tbConsListaReportsDet.param(u"V_COD_USU"_s), core::Variant(u"DEMO"_s));

    // The same from the local copies, for a report users may not choose for.
    r.tbReports.edit();
    // B_ASIG false locks the combo without emptying it: the default and the two variants are still
    // listed.
    r.tbReports.setValue(u"B_ASIG"_s, false);
    r.tbReports.post();
    ASSERT_TRUE(GrabaTabla(r.tbReports));
    // The copies are opened after both saves; opened earlier, they could lack the new variants and
    // the changed flag.
    r.tbReportsLoc.open();
    r.tbReportsDetLoc.open();
    CargaComboInformes(u"ConsImprEtiq"_s, combo, true);
    EXPECT_EQ(combo.items().size(), 3);
    EXPECT_FALSE(combo.isEnabled());
    // Item 0 is the default template, so the variants start at item 1, and the value of an entry
    // is the I_ID that a load needs.
    EXPECT_EQ(combo.items().value(1).value, r.tbReportsDetLoc.value(u"I_ID"_s));

    // A variant chosen in the combo is what the load takes.
    CargaInforme(u"ConsImprEtiq"_s, combo.items().value(2).value.toInt(), true);
    EXPECT_EQ(TablaPlantilla(), &r.tbReportsDetLoc);
    EXPECT_EQ(TablaPlantilla()->value(u"V_DES"_s), core::Variant(u"General"_s));
}

TEST(appReports, AReportsTableTheServerCannotStreamIsFetchedAloneThroughTheMultiTableCall)
{
    reportstest::ReportsOnDemoServer o;
    ASSERT_TRUE(o.loggedIn);
    // The failure has to be set up before the load, because the load is what fetches the table.
    o.server->control(u"stream-error REPORTS"_s);
    CargaInforme(u"ConsImprEtiq"_s, 0, false);
    EXPECT_TRUE(o.m->reports.tbReports.isActive());
    // A single fallback call is enough to open the table; the binding and the template then come
    // out as in a normal load.
    EXPECT_EQ(o.calls(u"ReportsService.GetDataTablas"_s), 1);
    EXPECT_EQ(MotorInformes().dataSets().size(), 1);
    EXPECT_TRUE(MotorInformes().findObject(u"Memo25"_s));
}
