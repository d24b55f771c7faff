/*
 * Exercises the lookup helpers: choosing a row in a list form, validating a typed code, and
 * filtering detail rows by key. The fixture loads three agencies through a test adapter into a
 * lookup table, and prepares a target row and line edits that the helpers fill or empty. For a
 * selection, the helper calls a factory to build TestListForm, which records the state it was
 * shown in, lets the test's function choose, and returns that answer. The record lives in the
 * fixture because the form is gone when the checks run. The validation tests need no form and work
 * on the lookup table directly.
 */
#include "data/LookupOperations.h"

#include "platform/dataset/FieldDefParser.h"
#include "tests/support/Printers.h"
#include "tests/data/TestGrid.h"
#include "tests/support/TableValues.h"
#include "tests/support/TestTableAdapter.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using dataset::MemTable;

namespace {

using testsupport::column;
using testsupport::text;

// Used for the lookup table and for the adapters that feed it, so that the fields on both sides
// agree.
const QString kAgencyFields = QStringLiteral("`V_COD` t6 K; `V_NOM` t40; `V_COD_CR` t6; `D_ALTA` dt; `I_ZONA` i");

// What the list form saw when it was shown.
struct Shown {
    // The defaults describe a form that was never shown, so a test that reuses the record must
    // reset it before the next selection.
    bool shown = false;
    TModo modo = TModo::moMant;
    QString nomMenu;
    QString captionMenu;
    bool filtered = false;
    QString filter;
    QString rows;
    QString currentCode;
    bool firstRowFocused = false;
    QString focusedColumn;
    bool sortedInsideUpdate = false;
    bool updateOpen = false;
    bool controlsFrozen = false;
    bool destroyed = false;
};

// The list form base as the lookups drive it: its grid shows the lookup table; the test's choice
// moves to a row and answers OK, or cancels.
class TestListForm : public QDialog, public ListFormInterface {
public:
    TestListForm(MemTable* lookup, Shown& shown, std::function<bool(MemTable&)> choose)
        : grid(lookup, this), m_shown(shown), m_choose(std::move(choose))
    {
    }
    // Marks the record instead of the form, so a test can tell after the selection that the helper
    // has destroyed the form it got from the factory.
    ~TestListForm() override { m_shown.destroyed = true; }

    dataset::GridView& grdManBaseDatos() override { return grid; }
    void setModo(TModo modo) override { m_shown.modo = modo; }
    void setNomMenu(const QString& nomMenu) override { m_shown.nomMenu = nomMenu; }
    void setCaptionMenu(const QString& captionMenu) override { m_shown.captionMenu = captionMenu; }
    bool isDirectListForm() const override { return true; }
    bool muestraModal() override
    {
        // The state is copied before the choice runs, because choosing moves the current row.
        // currentCode is therefore the row the user would find selected on opening, not the one
        // picked.
        MemTable& t = *grid.table();
        m_shown.shown = true;
        m_shown.filtered = t.isFiltered();
        m_shown.filter = t.filter();
        m_shown.rows = column(t, "V_COD");
        m_shown.currentCode = t.value("V_COD").toString();
        m_shown.firstRowFocused = grid.firstRowFocused;
        m_shown.focusedColumn = grid.focusedColumn;
        m_shown.sortedInsideUpdate = grid.sortedInsideUpdate;
        // Begun and ended updates are compared as counts: a difference means the grid would still
        // be holding back its updates while the form is on screen.
        m_shown.updateOpen = grid.updatesBegun != grid.updatesEnded;
        m_shown.controlsFrozen = t.controlsDisabled();
        return m_choose(t);
    }

    TestGrid grid;

private:
    // A reference to the fixture's record, which must outlive the form.
    Shown& m_shown;
    std::function<bool(MemTable&)> m_choose;
};

class LookupOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The codes arrive as 000003, 000001, 000002. That is neither code order nor name order,
        // so an unsorted list can be told from a sorted one. Zone 2 holds Sevilla alone, and CR1
        // holds Madrid and Barcelona.
        adapter.addServerRow({{QStringLiteral("V_COD"), text("000003")}, {QStringLiteral("V_NOM"), text("Sevilla")},
                              {QStringLiteral("V_COD_CR"), text("CR2")}, {QStringLiteral("I_ZONA"), 2}});
        adapter.addServerRow({{QStringLiteral("V_COD"), text("000001")}, {QStringLiteral("V_NOM"), text("Madrid")},
                              {QStringLiteral("V_COD_CR"), text("CR1")}, {QStringLiteral("I_ZONA"), 1},
                              {QStringLiteral("D_ALTA"), *core::DateTime::fromParts(2020, 2, 29)}});
        adapter.addServerRow({{QStringLiteral("V_COD"), text("000002")}, {QStringLiteral("V_NOM"), text("Barcelona")},
                              {QStringLiteral("V_COD_CR"), text("CR1")}, {QStringLiteral("I_ZONA"), 1}});
        lookup.setObjectName(QStringLiteral("tbConsAgencias"));
        lookup.setLogicalName(QStringLiteral("CONS_AGENCIAS"));
        lookup.setFields(dataset::FieldDefParser::parse(kAgencyFields));
        lookup.setFetcher(&adapter);
        lookup.open();

        target.setFields(dataset::FieldDefParser::parse(
            QStringLiteral("`V_COD_AGE` t6 default \"000000\"; `V_NOM_AGE` t40; `I_ZONA` i default \"9\"; `V_OTRO` t10")));
        target.open();
        // The row stays unposted so the helpers can write into it. Its values differ from the
        // field defaults, 999999 against 000000 and 5 against 9, which separates a field that was
        // left alone from one that was reset.
        target.append();
        target.setValue("V_COD_AGE", text("999999"));
        target.setValue("V_NOM_AGE", text("antes"));
        target.setValue("I_ZONA", 5);
        name.setText(QStringLiteral("antes"));
        region.setText(QStringLiteral("antes"));
        date.setText(QStringLiteral("antes"));
    }

    ListFormFactory factory(std::function<bool(MemTable&)> choose)
    {
        // The choice is captured by value, so the factory can be called after the argument is
        // gone. The lookup and the record are reached through the fixture and must still exist
        // when the form is built.
        return [this, choose] { return std::make_unique<TestListForm>(&lookup, shown, choose); };
    }

    static std::function<bool(MemTable&)> pick(const char* code)
    {
        // locate moves to the row and reports whether it was found. That result doubles as the
        // form's answer, so a code hidden by the current filter acts as a cancel.
        return [code](MemTable& t) { return t.locate(QStringLiteral("V_COD"), text(code)); };
    }

    // Declared before the lookup table that fetches through it, so the table is destroyed first.
    TestTableAdapter adapter{QStringLiteral("ConsultasService"), QStringLiteral("CONS_AGENCIAS"),
                             dataset::FieldDefParser::parse(kAgencyFields)};
    MemTable lookup;
    MemTable target;
    QLineEdit name;
    QLineEdit region;
    QLineEdit date;
    Shown shown;
};

} // namespace

// The lookup starts with a filter that hides the row to be chosen: 000002 is in zone 1. Picking it
// succeeds because the filter passed to the call replaces the old one. CR1 leaves Madrid and
// Barcelona, and sorting by V_NOM puts Barcelona, 000002, first and makes it the current row.
TEST_F(LookupOperationsTest, SeleccionaRegistroShowsTheListFilteredAndSortedAndCopiesTheChosenRow)
{
    lookup.setFilter(QStringLiteral("I_ZONA = 2"));
    lookup.setFiltered(true);

    const bool chosen = SeleccionaRegistro(
        factory(pick("000002")), &target, {QStringLiteral("V_COD"), QStringLiteral("V_NOM")},
        {QStringLiteral("V_COD_AGE"), QStringLiteral("V_NOM_AGE")}, {QStringLiteral("V_NOM"), QStringLiteral("V_COD_CR")},
        {&name, &region}, QStringLiteral("mnuAgencias"), QStringLiteral("Agencias"), QStringLiteral("V_NOM"),
        QStringLiteral("V_COD_CR = 'CR1'"), false);

    EXPECT_TRUE(chosen);
    EXPECT_TRUE(shown.shown);
    EXPECT_TRUE(shown.destroyed);
    EXPECT_EQ(shown.modo, TModo::moBusqCons);
    EXPECT_EQ(shown.nomMenu, QStringLiteral("mnuAgencias"));
    EXPECT_EQ(shown.captionMenu, QStringLiteral("Agencias"));
    EXPECT_TRUE(shown.filtered);
    EXPECT_EQ(shown.filter, QStringLiteral("V_COD_CR = 'CR1'"));
    EXPECT_EQ(shown.rows, QStringLiteral("000002,000001")) << "sorted by name";
    EXPECT_EQ(shown.currentCode, QStringLiteral("000002"));
    EXPECT_TRUE(shown.firstRowFocused);
    EXPECT_EQ(shown.focusedColumn, QStringLiteral("V_NOM"));
    EXPECT_TRUE(shown.sortedInsideUpdate);
    EXPECT_FALSE(shown.updateOpen) << "the update ends before the form shows";
    EXPECT_FALSE(shown.controlsFrozen);

    EXPECT_EQ(target.value("V_COD_AGE"), text("000002"));
    EXPECT_EQ(target.value("V_NOM_AGE"), text("Barcelona"));
    // I_ZONA is not among the target fields passed, so it keeps the value from SetUp although the
    // chosen row has a zone of its own.
    EXPECT_EQ(target.value("I_ZONA"), 5);
    EXPECT_EQ(name.text(), QStringLiteral("Barcelona"));
    EXPECT_EQ(region.text(), QStringLiteral("CR1"));
    EXPECT_EQ(lookup.filter(), QStringLiteral("V_COD_CR = 'CR1'")) << "kept without RestaurarFiltro";
}

TEST_F(LookupOperationsTest, SeleccionaRegistroPutsTheOldFilterBackOnlyWhenAsked)
{
    // The shown fields describe the lookup while the form is open, the After fields what is left
    // when the call returns. An empty filter switches filtering off but keeps the old text, which
    // is why the first case ends unfiltered with filterAfter still equal to old.
    struct Case {
        const char* name;
        QString filter;
        bool restore;
        std::function<bool(MemTable&)> choose;
        bool shownFiltered;
        QString shownRows;
        bool filteredAfter;
        QString filterAfter;
    };
    const QString old = QStringLiteral("I_ZONA = 2");
    const Case cases[] = {
        {"no filter shows every row", {}, false, pick("000001"), false, QStringLiteral("000003,000001,000002"), false, old},
        {"no filter, old one back", {}, true, pick("000001"), false, QStringLiteral("000003,000001,000002"), true, old},
        {"the same filter changes nothing", old, true, pick("000003"), true, QStringLiteral("000003"), true, old},
        {"cancelled, old one back", QStringLiteral("I_ZONA = 1"), true, [](MemTable&) { return false; }, true,
         QStringLiteral("000001,000002"), true, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end with the filter off, so it is put back to the same starting point for
        // each one.
        lookup.setFiltered(false);
        lookup.setFilter(old);
        lookup.setFiltered(true);
        shown = Shown{};
        name.setText(QStringLiteral("antes"));
        const bool chosen = SeleccionaRegistroEdits(factory(c.choose), {QStringLiteral("V_NOM")}, {&name}, QString(),
                                                    QString(), QString(), c.filter, c.restore);
        EXPECT_EQ(shown.filtered, c.shownFiltered);
        EXPECT_EQ(shown.rows, c.shownRows);
        // No sort column is passed here, and without one the helper does not move the focus to the
        // first row.
        EXPECT_FALSE(shown.firstRowFocused);
        EXPECT_EQ(lookup.isFiltered(), c.filteredAfter);
        EXPECT_EQ(lookup.filter(), c.filterAfter);
        // The edit is written exactly when a row was chosen. In the cancelled case it keeps
        // "antes" and the call returns false.
        EXPECT_EQ(chosen, name.text() != QStringLiteral("antes"));
    }
}

// The lookup keeps its own names and changes just its adapter, so the mode must come from the
// adapter: ConsultasService gives moBusqCons in the earlier test, MantenimientosService gives
// moBusqMant here. Cancelling leaves the target's code as it was.
TEST_F(LookupOperationsTest, SeleccionaRegistroOpensAMaintenanceTableInTheMaintenanceSearchMode)
{
    TestTableAdapter mantenimientos(QStringLiteral("MantenimientosService"), QStringLiteral("CLIENTES"),
                                    dataset::FieldDefParser::parse(kAgencyFields));
    // The table is closed while its fetcher is exchanged and opened again to load through the new
    // one.
    lookup.close();
    lookup.setFetcher(&mantenimientos);
    lookup.open();
    EXPECT_FALSE(SeleccionaRegistroCampos(factory([](MemTable&) { return false; }), &target, {QStringLiteral("V_COD")},
                                          {QStringLiteral("V_COD_AGE")}, QString(), QString(), QString(), QString(), false));
    EXPECT_EQ(shown.modo, TModo::moBusqMant);
    EXPECT_EQ(target.value("V_COD_AGE"), text("999999"));
}

TEST_F(LookupOperationsTest, ValidaCodigoFillsTargetsAndControlsOrEmptiesThem)
{
    const QStringList source{QStringLiteral("V_COD"), QStringLiteral("V_NOM"), QStringLiteral("I_ZONA")};
    const QStringList targets{QStringLiteral("V_COD_AGE"), QStringLiteral("V_NOM_AGE"), QStringLiteral("I_ZONA")};
    struct Case {
        const char* name;
        QList<core::Variant> code;
        bool found;
        QString codAge;
        QString nomAge;
        core::Variant zona;
        QString nameText;
        QString dateText;
    };
    // The found case runs first, so the following ones have to clear real values. A failed search
    // does not simply blank the target: fields with a default go back to it, 000000 and 9, while
    // V_NOM_AGE, which has none, and the controls end empty.
    const Case cases[] = {
        {"found", {text("000001")}, true, QStringLiteral("000001"), QStringLiteral("Madrid"), 1, QStringLiteral("Madrid"),
         QStringLiteral("29/02/20")},
        {"not found", {text("000009")}, false, QStringLiteral("000000"), QString(), 9, QString(), QString()},
        {"blank code is a code", {text(" ")}, false, QStringLiteral("000000"), QString(), 9, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidaCodigo(lookup, &target, c.code, QStringLiteral("V_COD"), QString(), false, source, targets, {&name},
                               {QStringLiteral("V_NOM")}, {&date}, {QStringLiteral("D_ALTA")}),
                  c.found);
        EXPECT_EQ(target.value("V_COD_AGE").toString(), c.codAge);
        EXPECT_EQ(target.value("V_NOM_AGE").toString(), c.nomAge);
        EXPECT_EQ(target.value("I_ZONA"), c.zona);
        EXPECT_EQ(name.text(), c.nameText);
        // The date goes into the control as day, month and two-digit year: 29 February 2020
        // becomes 29/02/20.
        EXPECT_EQ(date.text(), c.dateText);
    }
}

TEST_F(LookupOperationsTest, ValidaCodigoWithoutACodeLeavesTheLookupAlone)
{
    // A code counts as missing when all its elements are empty text, null or a default-constructed
    // variant, in whatever mix.
    const QList<QList<core::Variant>> noCodes{
        {text("")}, {core::Variant::null()}, {text(""), core::Variant::null()}, {core::Variant(), text("")}};
    // Closed on purpose: validation opens the lookup when it has to search, so a table that is
    // still closed shows that no search took place.
    lookup.close();
    for (const auto& code : noCodes) {
        SCOPED_TRACE(code.size());
        target.setValue("V_NOM_AGE", text("antes"));
        name.setText(QStringLiteral("antes"));
        EXPECT_FALSE(ValidaCodigo(lookup, &target, code, QStringLiteral("V_COD;V_COD_CR"), QStringLiteral("I_ZONA = 1"), false,
                                  {QStringLiteral("V_NOM")}, {QStringLiteral("V_NOM_AGE")}, {&name}, {QStringLiteral("V_NOM")},
                                  {}, {}));
        EXPECT_FALSE(lookup.isActive()) << "not even opened";
        EXPECT_EQ(target.value("V_NOM_AGE"), text(""));
        EXPECT_TRUE(name.text().isEmpty());
    }
}

// The code is matched against V_COD and V_COD_CR together, within the filter passed. The pair
// 000002 and CR1 exists, but is not found while the filter admits CR2 alone. The last case finds
// 000001, which is in zone 1, because an empty filter switches the old zone 2 filter off.
TEST_F(LookupOperationsTest, ValidaCodigoFiltersTheLookupAndPutsTheFilterBackOnlyWhenAsked)
{
    // The first case has to open the lookup itself; it stays open for the others.
    lookup.close();
    lookup.setFilter(QStringLiteral("I_ZONA = 2"));
    lookup.setFiltered(true);
    struct Case {
        const char* name;
        QList<core::Variant> code;
        QString filter;
        bool restore;
        bool found;
        bool filteredAfter;
        QString filterAfter;
    };
    const Case cases[] = {
        {"composite code outside the filter", {text("000002"), text("CR1")}, QStringLiteral("V_COD_CR = 'CR2'"), true, false,
         true, QStringLiteral("I_ZONA = 2")},
        {"composite code inside the filter", {text("000002"), text("CR1")}, QStringLiteral("V_COD_CR = 'CR1'"), false, true,
         true, QStringLiteral("V_COD_CR = 'CR1'")},
        {"one element empty", {text("000003"), text("")}, QString(), true, false, true, QStringLiteral("I_ZONA = 2")},
        {"no filter, kept off", {text("000001"), text("CR1")}, QString(), false, true, false, QStringLiteral("I_ZONA = 2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lookup.setFiltered(false);
        lookup.setFilter(QStringLiteral("I_ZONA = 2"));
        lookup.setFiltered(true);
        EXPECT_EQ(ValidaCodigoEdits(lookup, c.code, QStringLiteral("V_COD;V_COD_CR"), c.filter, c.restore, {&name},
                                    {QStringLiteral("V_NOM")}),
                  c.found);
        EXPECT_TRUE(lookup.isActive());
        EXPECT_EQ(lookup.isFiltered(), c.filteredAfter);
        EXPECT_EQ(lookup.filter(), c.filterAfter);
    }
}

// For a text field the filter also accepts a single blank, and for an integer field it also
// accepts negative values: those are the generic rows. Row 2 passes with a blank client, row 3
// with type -1 and row 7 with both. Row 4 fails on the client and row 5 on the type.
TEST(LookupOperations, FiltraDetalleKeepsTheRowsOfTheKeysAndTheGenericRows)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("`V_COD_CLI` t10; `I_TIPO` i; `F_PESO` r; `V_DES` t20")));
    t.open();
    const struct {
        const char* cli;
        int tipo;
        double peso;
    } rows[] = {{"C1", 1, 1.0}, {" ", 1, 2.0}, {"C1", -1, 3.0}, {"C2", 1, 4.0}, {"C1", 2, 5.0}, {"O'Neil", 1, 6.0}, {" ", -5, 7.0}};
    for (const auto& r : rows) {
        t.append();
        t.setValue("V_COD_CLI", text(r.cli));
        t.setValue("I_TIPO", r.tipo);
        t.setValue("F_PESO", r.peso);
        t.setValue("V_DES", QString::number(r.peso));
        t.post();
    }
    // F_PESO takes no part in the filter. Its value 9.0 matches none of the rows, so including it
    // would leave the result empty.
    FiltraDetalle(t, {QStringLiteral("V_COD_CLI"), QStringLiteral("I_TIPO"), QStringLiteral("F_PESO")}, QStringLiteral("="),
                  {text("C1"), 1, 9.0});
    EXPECT_TRUE(t.isFiltered());
    EXPECT_EQ(t.filter(), QStringLiteral("(V_COD_CLI = 'C1' or V_COD_CLI = ' ') and (I_TIPO = 1 or I_TIPO < 0)"));
    EXPECT_EQ(column(t, "V_DES"), QStringLiteral("1,2,3,7"));
    EXPECT_FALSE(t.controlsDisabled());

    // The second call replaces the first filter. The quote inside the value is doubled to keep it
    // within the literal.
    FiltraDetalle(t, {QStringLiteral("V_COD_CLI")}, QStringLiteral("="), {text("O'Neil")});
    EXPECT_EQ(t.filter(), QStringLiteral("(V_COD_CLI = 'O''Neil' or V_COD_CLI = ' ')"));
    EXPECT_EQ(column(t, "V_DES"), QStringLiteral("2,6,7"));

    // The value for an integer field is converted to a number before it enters the filter, so text
    // that is no number throws instead of becoming part of the expression.
    EXPECT_THROW(FiltraDetalle(t, {QStringLiteral("I_TIPO")}, QStringLiteral("="), {text("1 or 1 = 1")}), core::ConversionError);
}
