/*
 * Checks the address helpers: splitting a street number, finding the agency, province and distance
 * of an address, building and opening map links, and making the shared lookup grid. The resolution
 * tests run over small in-memory tables of towns, streets and countries whose rows are chosen so
 * that each path has data of its own. The results depend on those rows agreeing or differing in
 * agency, so changing one row can move several expected values. The map tests go through a table
 * of general variables to a recording browser, and the grid test moves one grid between forms of
 * different lifetimes.
 */
#include "framework/forms/appDirecciones.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fields come as a list of name and type pairs split by semicolons. The sort order is applied
// after opening, and an empty one leaves the rows as they were added.
void open(MemTable& t, const QString& fields, const QString& order)
{
    t.setFields(dataset::FieldDefParser::parse(fields));
    t.setFetchEnabled(false);
    t.setLogChanges(false);
    t.open();
    if (!order.isEmpty())
        t.setIndexFieldNames(order);
}

// cod is what a street's codPob refers to. Two rows may share postcode and name and differ only in
// cod and agency.
struct Town {
    const char* cp;
    const char* pob;
    const char* pro;
    const char* age;
    double km;
    int cod;
};

// Odd and even numbers have separate ranges, both ends included: Ruzafa goes to agency 000046 for
// 1 to 49 and 2 to 50, and to 000047 for 51 to 99 and 52 to 100.
struct Street {
    int codPob;
    const char* via;
    const char* cp;
    const char* age;
    int imparInf, imparSup, parInf, parSup;
};

// Towns and streets in the postcode order of the lookup data module's copies.
class ResuelveDireccionTest : public ::testing::Test {
protected:
    ResuelveDireccionTest()
    {
        // Towns are ordered by postcode and name and streets by postcode and street, so rows that
        // compete for one address lie together.
        open(towns, u"V_CP t5; V_POB t60; V_COD_PRO t2; V_COD_AGE t6; F_KM r; I_COD i"_s, u"V_CP;V_POB"_s);
        open(streets,
             u"I_COD_POB i; V_NOM_VIA t60; V_CP t5; V_COD_AGE t6; I_NUM_IMPAR_INF i; I_NUM_IMPAR_SUP i; "
             "I_NUM_PAR_INF i; I_NUM_PAR_SUP i; V_LET_IMPAR_INF t3; V_LET_IMPAR_SUP t3; V_LET_PAR_INF t3; V_LET_PAR_SUP t3"_s,
             u"V_CP;V_NOM_VIA"_s);
        open(countries, u"V_COD t2; V_COD_AGE_DIST t6"_s, {});
        // Each postcode stands for one situation. 22001 has two towns that agree in everything but
        // name, 44001 two with different agencies, and 46001 two rows named Valencia that only a
        // street can tell apart.
        const Town townRows[] = {
            {"50001", "Zaragoza", "50", "000050", 0, 1},
            // One postcode, two towns alike.
            {"22001", "Huesca A", "22", "000022", 5, 2},
            {"22001", "Huesca B", "22", "000022", 5, 3},
            // One postcode, two agencies.
            {"44001", "Teruel", "44", "000044", 10, 4},
            {"44001", "Villar", "44", "000045", 10, 5},
            // One postcode, one name twice with two agencies: the street decides.
            {"46001", "Burjassot", "12", "000048", 3, 8},
            {"46001", "Valencia", "46", "000046", 0, 6},
            {"46001", "Valencia", "46", "000047", 0, 7},
            // One postcode, one name twice with one agency.
            {"46002", "Alboraya", "46", "000049", 2, 9},
            {"46002", "Alboraya", "46", "000049", 2, 10},
            {"46002", "Meliana", "46", "000052", 4, 11},
            {"47001", "Laguna", "47", "000051", 0, 15},
            {"47001", "Laguna", "47", "000051", 3, 16},
            {"28901", "Getafe", "28", "000029", 12, 12},
            {"29001", "Malaga", "29", "000031", 0, 13},
        };
        for (const Town& t : townRows) {
            towns.append();
            towns.setValue(u"V_CP"_s, QString::fromUtf8(t.cp));
            towns.setValue(u"V_POB"_s, QString::fromUtf8(t.pob));
            towns.setValue(u"V_COD_PRO"_s, QString::fromUtf8(t.pro));
            towns.setValue(u"V_COD_AGE"_s, QString::fromUtf8(t.age));
            towns.setValue(u"F_KM"_s, t.km);
            towns.setValue(u"I_COD"_s, t.cod);
            towns.post();
        }
        // Codes 6 and 7 are the two rows named Valencia: both have Colon, with different agencies,
        // but only 6 has Paz. Code 14 belongs to no town, so its streets give an agency but no
        // province or distance.
        const Street streetRows[] = {
            {6, "Colon", "46001", "000046", 1, 99, 2, 98},
            {7, "Colon", "46001", "000047", 1, 99, 2, 98},
            {6, "Paz", "46001", "000046", 1, 99, 2, 98},
            // A split street, and one whose ranges overlap.
            {6, "Ruzafa", "46001", "000046", 1, 49, 2, 50},
            {6, "Ruzafa", "46001", "000047", 51, 99, 52, 100},
            {6, "Xativa", "46001", "000046", 1, 51, 2, 52},
            {6, "Xativa", "46001", "000047", 41, 99, 42, 100},
            // Postcodes that only the streets know.
            {12, "Mayor", "28999", "000030", 1, 99, 2, 98},
            {13, "Alameda", "29999", "000031", 1, 99, 2, 98},
            {13, "Larios", "29999", "000031", 1, 49, 2, 50},
            {13, "Larios", "29999", "000032", 51, 99, 52, 100},
            {14, "Gran Via", "30999", "000033", 1, 99, 2, 98},
            {14, "Traperia", "30999", "000033", 1, 99, 2, 98},
        };
        for (const Street& s : streetRows) {
            streets.append();
            streets.setValue(u"I_COD_POB"_s, s.codPob);
            streets.setValue(u"V_NOM_VIA"_s, QString::fromUtf8(s.via));
            streets.setValue(u"V_CP"_s, QString::fromUtf8(s.cp));
            streets.setValue(u"V_COD_AGE"_s, QString::fromUtf8(s.age));
            streets.setValue(u"I_NUM_IMPAR_INF"_s, s.imparInf);
            streets.setValue(u"I_NUM_IMPAR_SUP"_s, s.imparSup);
            streets.setValue(u"I_NUM_PAR_INF"_s, s.parInf);
            streets.setValue(u"I_NUM_PAR_SUP"_s, s.parSup);
            streets.post();
        }
        // The one country with an agency of its own; any other code is unknown to the resolution.
        countries.append();
        countries.setValue(u"V_COD"_s, u"PT"_s);
        countries.setValue(u"V_COD_AGE_DIST"_s, u"000099"_s);
        countries.post();
    }

    MemTable towns;
    MemTable streets;
    MemTable countries;
};

} // namespace

TEST(DivideNumeroCalle, DigitsMakeTheNumberAndTheRestTheLetters)
{
    // Digits are joined wherever they stand, so 1-3 gives 13 and leaves the dash, and the spaces
    // on both sides of the 7 in " 7 bis" stay with the letters. The text of 24 digits does not fit
    // 64 bits: it gives no number and no letters either.
    const struct {
        QString text;
        std::optional<qint64> number;
        QString letters;
    } cases[] = {
        {u"12"_s, 12, {}},
        {u"12B"_s, 12, u"B"_s},
        {u"s/n"_s, std::nullopt, u"s/n"_s},
        {u"1-3"_s, 13, u"-"_s},
        {u" 7 bis"_s, 7, u"  bis"_s},
        {QString(), std::nullopt, {}},
        {u"123456789012345678901234"_s, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const NumeroCalle n = DivideNumeroCalle(c.text);
        EXPECT_EQ(n.numero, c.number);
        EXPECT_EQ(n.letras, c.letters);
    }
}

TEST_F(ResuelveDireccionTest, EveryRoadOfTheResolution)
{
    const struct {
        const char* what;
        // 28999, 29999 and 30999 appear only among the streets, and 99999 nowhere, so that one
        // falls back to the town's name. The last row has an apostrophe in the postcode, which
        // must simply match nothing.
        const char* cp;
        // The town matters only when the postcode's rows disagree: Otra is not in 22001, yet both
        // rows there give 000022. In 44001 the agencies differ, so Villar gives 000045 and the
        // unknown Nada gives none.
        const char* pob;
        // The street settles a repeated town name. Paz exists only for town 6, which gives 000046,
        // while Colon exists for both towns with different agencies and leaves the answer open.
        const char* calle;
        // For Ruzafa, 61 is odd and lies in 51 to 99, giving 000047; 12B counts as the even 12 in
        // 2 to 50, giving 000046; s/n has no number and takes the first row. For Xativa, 45 lies
        // both in 1 to 51 and in 41 to 99, whose agencies differ, so there is no answer, whereas
        // 61 lies in one range only.
        const char* numero;
        // A country found in the table decides before the address is looked at: PT gives 000099
        // with no province, although 50001 is a known postcode. FR is not in the table, so the
        // address decides as usual.
        const char* pais;
        // Empty means undecided: where agencies conflict, no agency is given instead of a guess.
        const char* agencia;
        // Can be known without an agency: the two towns of 44001 disagree on the agency but share
        // province 44, and the result carries it.
        const char* provincia;
        // 0 also stands for not given: both Alboraya rows hold 2, yet that case expects 0. For
        // 28999 the street's town code 12 leads to Getafe and so to its 12 km.
        double km;
    } cases[] = {
        {"a country decides alone", "50001", "Zaragoza", "", "", "PT", "000099", "", 0},
        {"an unknown country changes nothing", "50001", "", "", "", "FR", "000050", "50", 0},
        {"neither postcode nor town", "", "", "Mayor", "1", "", "", "", 0},
        {"a postcode of one town", "50001", "", "", "", "", "000050", "50", 0},
        {"two towns alike decide without the town", "22001", "Otra", "", "", "", "000022", "22", 5},
        {"two agencies and an unknown town", "44001", "Nada", "", "", "", "", "44", 10},
        {"two agencies and a known town", "44001", "Villar", "", "", "", "000045", "44", 10},
        {"a name twice with one agency", "46002", "Alboraya", "", "", "", "000049", "46", 0},
        {"a name twice: the towns' streets disagree", "46001", "Valencia", "Colon", "3", "", "", "", 0},
        {"a name twice: one town has the street", "46001", "Valencia", "Paz", "3", "", "000046", "", 0},
        {"a name twice: no town has the street", "46001", "Valencia", "Nueva", "3", "", "", "", 0},
        {"a split street: the number's range", "46001", "Valencia", "Ruzafa", "61", "", "000047", "", 0},
        {"a split street: an even number with a letter", "46001", "Valencia", "Ruzafa", "12B", "", "000046", "", 0},
        {"a split street without a number: its first row", "46001", "Valencia", "Ruzafa", "s/n", "", "000046", "", 0},
        {"overlapping ranges of two agencies", "46001", "Valencia", "Xativa", "45", "", "", "", 0},
        {"overlapping ranges, a number in one", "46001", "Valencia", "Xativa", "61", "", "000047", "", 0},
        {"streets only: one row of the postcode", "28999", "", "", "", "", "000030", "28", 12},
        {"streets only: one row of the street", "29999", "", "Alameda", "", "", "000031", "29", 0},
        {"streets only: the number's row", "29999", "", "Larios", "61", "", "000032", "29", 0},
        {"streets only: no number decides", "29999", "", "Larios", "", "", "", "", 0},
        {"streets only: unknown street, two agencies", "29999", "", "Nueva", "", "", "", "", 0},
        {"streets only: unknown street, one agency", "30999", "", "Nueva", "", "", "000033", "", 0},
        {"a postcode known nowhere: the town", "99999", "Zaragoza", "", "", "", "000050", "50", 0},
        {"no postcode: a name twice with one agency", "", "Laguna", "", "", "", "000051", "47", 0},
        {"no postcode: a name twice, the street decides", "", "Valencia", "Paz", "", "", "000046", "46", 0},
        {"no postcode: an unknown town", "O'Neil", "Ninguna", "", "", "", "", "", 0},
    };
    // The cases run over the same tables, so whatever filter or position one leaves behind must
    // not change the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DireccionResuelta r = ResuelveDireccion(
            QString::fromUtf8(c.cp), QString::fromUtf8(c.pob), QString::fromUtf8(c.calle), QString::fromUtf8(c.numero),
            QString::fromUtf8(c.pais), towns, streets, &countries);
        EXPECT_EQ(r.agencia, QString::fromUtf8(c.agencia));
        EXPECT_EQ(r.provincia, QString::fromUtf8(c.provincia));
        EXPECT_DOUBLE_EQ(r.km, c.km);
        // Checked after every case, so that no path, however early it ends, leaves the tables'
        // controls disabled.
        EXPECT_FALSE(towns.controlsDisabled());
        EXPECT_FALSE(streets.controlsDisabled());
    }
}

TEST_F(ResuelveDireccionTest, FiltersOfTheTablesAreClearedAndTheCountriesMayBeAbsent)
{
    // This filter would hide 50001, so the lookup succeeds only if the resolution clears it first.
    towns.setFilter(u"V_CP = '22001'"_s);
    towns.setFiltered(true);
    // PT would give 000099 with the countries table; with a null pointer the country is ignored
    // and the postcode decides.
    DireccionResuelta r = ResuelveDireccion(u"50001"_s, {}, {}, {}, u"PT"_s, towns, streets, nullptr);
    EXPECT_EQ(r.agencia, u"000050"_s);
    EXPECT_TRUE(towns.filter().isEmpty());

    // The streets stay filtered by postcode and street until the next resolution.
    r = ResuelveDireccion(u"29999"_s, {}, u"Alameda"_s, {}, {}, towns, streets, nullptr);
    EXPECT_EQ(r.agencia, u"000031"_s);
    // Of the three streets in 29999 only Alameda matches both postcode and name.
    EXPECT_EQ(streets.recordCount(), 1);
    r = ResuelveDireccion(u"46001"_s, u"Valencia"_s, u"Ruzafa"_s, u"61"_s, {}, towns, streets, nullptr);
    EXPECT_EQ(r.agencia, u"000047"_s);
    // All 13 street rows are back: the earlier filter is gone and this path, which starts from a
    // known town, leaves none of its own.
    EXPECT_EQ(streets.recordCount(), 13);
}

namespace {

class MapasTest : public ::testing::Test {
protected:
    MapasTest()
    {
        // Opened once to define its fields and closed again, so a test can see whether the code
        // under test opens it.
        open(varGen, u"V_NOM t15; V_VALOR t500"_s, {});
        varGen.close();
    }
    // Keeps a single URLMapas row: the first call adds it and later ones edit it, so a test can
    // change the address as often as it needs.
    void setUrl(const QString& value)
    {
        if (!varGen.isActive())
            varGen.open();
        if (varGen.locate(u"V_NOM"_s, u"URLMapas"_s))
            varGen.edit();
        else
            varGen.append();
        varGen.setValue(u"V_NOM"_s, u"URLMapas"_s);
        varGen.setValue(u"V_VALOR"_s, value);
        varGen.post();
    }

    MemTable varGen;
};

} // namespace

TEST(URLMapas, TypedPartsArePercentEncoded)
{
    // Each typed part is encoded on its own and the parts are joined by a bare plus, so a typed
    // plus has to become %2B to be told apart. Non-ASCII letters are encoded as their UTF-8 bytes,
    // as in %C2%BA. An empty street before a town still leaves its plus, giving +Zaragoza, while
    // empty parts at the end add none. The address link gains a slash when the base lacks one; the
    // position link does not.
    const struct {
        QString url;
        QString expected;
    } cases[] = {
        {URLMapaDireccion(u"https://mapas.example.net/ver"_s, u"C/ Mayor 3, 1º"_s, u"Alcalá de Henares"_s, u"28801"_s),
         u"https://mapas.example.net/ver/?direccion=C%2F%20Mayor%203%2C%201%C2%BA+Alcal%C3%A1%20de%20Henares+28801"_s},
        {URLMapaDireccion(u"https://mapas.example.net/ver/"_s, u"a&b=c#d+e"_s, {}, {}),
         u"https://mapas.example.net/ver/?direccion=a%26b%3Dc%23d%2Be"_s},
        {URLMapaDireccion(u"http://h/"_s, {}, u"Zaragoza"_s, {}), u"http://h/?direccion=+Zaragoza"_s},
        {URLMapaPosicion(u"https://mapas.example.net/pos/"_s, u"41.65"_s, u"-0.88"_s, u"17/12/26 10:00"_s,
                         u"R01 & Ana"_s, u"planRecogida"_s),
         u"https://mapas.example.net/pos/?lat=41.65&lon=-0.88&fecha=17%2F12%2F26%2010%3A00&desc=R01%20%26%20Ana&tipo=planRecogida"_s},
        {URLMapaPosicion(u"https://m"_s, {}, {}, {}, {}, {}), u"https://m?lat=&lon=&fecha=&desc=&tipo="_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.url, c.expected);
}

TEST_F(MapasTest, OnlyWebPagesReachTheBrowser)
{
    testsupport::TempDir dir;
    // Points the store at a name inside the temporary folder, so the test does not depend on
    // settings kept elsewhere on the machine.
    testsupport::ScopedEnv store("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    testsupport::RecordingProgram browser(dir, u"x-www-browser"_s);
    // With only this folder in PATH, a launch by name finds the recording program and not a real
    // browser.
    testsupport::ScopedEnv path("PATH", browser.folder());
    MessageBoxRecorder boxes;

    // No row: nothing, silently; the table was opened.
    EXPECT_FALSE(AbreMapaDireccion(u"Mayor 3"_s, {}, {}, varGen));
    EXPECT_TRUE(varGen.isActive());
    // The row now exists with an empty value. This is expected to show a message, unlike the
    // missing row above, which passed in silence.
    setUrl({});
    EXPECT_FALSE(AbreMapaPosicion(u"1"_s, u"2"_s, {}, {}, u"planRecogida"_s, varGen));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(boxes.boxes()[0].text, u"No se encuentra la url de los mapas"_s);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);

    // A local file, a script and a host without a scheme: none may be launched, and the count of
    // boxes at the end shows that they are refused without a message.
    for (const QString& unsafe : {u"file:///etc"_s, u"javascript:alert(1)"_s, u"mapas.example.net"_s}) {
        setUrl(unsafe);
        EXPECT_FALSE(AbreMapaDireccion(u"Mayor 3"_s, {}, {}, varGen)) << unsafe.toStdString();
        EXPECT_FALSE(AbreMapaPosicion(u"1"_s, u"2"_s, {}, {}, {}, varGen)) << unsafe.toStdString();
    }

    setUrl(u"https://mapas.example.net/ver"_s);
    // The typed text looks like a shell command. It must arrive as part of the link, with the
    // semicolon as %3B and the spaces as %20, and never as words of their own.
    EXPECT_TRUE(AbreMapaDireccion(u"Mayor 3; rm -rf ~"_s, u"Teruel"_s, {}, varGen));
    // The browser runs as a separate process, so its arguments have to be waited for.
    EXPECT_EQ(browser.waitForArguments(), u"https://mapas.example.net/ver/?direccion=Mayor%203%3B%20rm%20-rf%20~+Teruel\n"_s);
    // Still the single box from the empty value, so the successful opening showed none.
    EXPECT_EQ(boxes.boxes().size(), 1);
}

TEST(CreaRejillaBusqueda, OneGridPerLookupMovesToEachFormWithItsColumns)
{
    MemTable pueblos;
    open(pueblos, u"V_CP t5; V_POB t60; V_COD_PRO t2; I_COD i"_s, {});
    for (const auto& [cp, pob] : {std::pair{"50001", "Zaragoza"}, std::pair{"22001", "Huesca"}}) {
        pueblos.append();
        pueblos.setValue(u"V_CP"_s, QString::fromLatin1(cp));
        pueblos.setValue(u"V_POB"_s, QString::fromLatin1(pob));
        pueblos.post();
    }
    // Holds the grid, its level and its view between calls. It outlives the forms below, which is
    // why it has to notice when the grid is destroyed with one of them.
    RejillaBusqueda busqueda;
    {
        QWidget envios;
        envios.resize(600, 400);
        // The two lists go together by position. A width of 0 takes what is left: V_POB gets 300 -
        // 32 - 60 = 208 beside the 60 of V_CP.
        CreaRejillaBusqueda(10, 40, 300, 150, &envios, &pueblos, {u"V_POB"_s, u"V_CP"_s}, {0, 60}, busqueda, u"V_POB"_s);
        ASSERT_TRUE(busqueda.rejilla && busqueda.nivel && busqueda.vista);
        widgets::GridTableView* view = busqueda.vista;
        EXPECT_EQ(busqueda.rejilla->parentWidget(), &envios);
        EXPECT_EQ(busqueda.rejilla->geometry(), QRect(10, 40, 300, 150));
        EXPECT_TRUE(busqueda.rejilla->isHidden());
        EXPECT_EQ(busqueda.nivel->view(), view);
        // Every field of the table gets a column, and those not in the list are only hidden, so
        // another form can show them later.
        ASSERT_EQ(view->columns().size(), 4);
        QStringList visible;
        for (const widgets::GridColumn* c : view->columns())
            if (c->isVisible())
                visible.append(c->fieldName());
        EXPECT_EQ(visible.size(), 2);
        // Columns follow the caller's list and not the table, where V_CP comes first.
        EXPECT_EQ(view->columnByField(u"V_POB"_s)->visualIndex(), 0);
        EXPECT_EQ(view->columnByField(u"V_CP"_s)->visualIndex(), 1);
        EXPECT_EQ(view->columnByField(u"V_POB"_s)->width(), 300 - 32 - 60);
        EXPECT_EQ(view->columnByField(u"V_CP"_s)->width(), 60);
        EXPECT_FALSE(view->columnAutoWidth());
        EXPECT_FALSE(view->filterRowVisible());
        EXPECT_FALSE(view->columnByField(u"V_POB"_s)->isFilterable());
        ASSERT_EQ(view->sortedColumns().size(), 1);
        EXPECT_EQ(view->sortedColumns().first(), view->columnByField(u"V_POB"_s));
        EXPECT_EQ(view->focusedColumn(), view->columnByField(u"V_POB"_s));
        // Huesca was added second but comes first, because the view sorts by the name column.
        EXPECT_EQ(view->cellText(0, view->columnByField(u"V_POB"_s)), u"Huesca"_s);

        // Its filter leaves out towns without a name and ignores letter case.
        const widgets::GridTableView::Options& o = view->options();
        EXPECT_TRUE(o.filterCaseInsensitive && o.filterOperatorDescriptions && o.filterSoftNull && o.filterSoftCompare
                    && o.filterIgnoreNull);
        // A town with a null name, added to see how the filter below treats missing values.
        pueblos.append();
        pueblos.setValue(u"V_CP"_s, u"44001"_s);
        pueblos.setValue(u"V_POB"_s, QString());
        pueblos.post();
        dataset::GridFilter filtro;
        // Zaragoza is left out although the pattern has a small z, and the town with the null name
        // is left out too, so one of three rows remains.
        filtro.conditions.append({u"V_POB"_s, dataset::GridFilterCondition::Operator::NotLike, {u"z%"_s}});
        view->setFilter(filtro);
        ASSERT_EQ(view->rowCount(), 1);
        EXPECT_EQ(view->cellText(0, view->columnByField(u"V_POB"_s)), u"Huesca"_s);
        view->clearFilter();
        // The table has no sort order, so the last row is the nameless town just added. Removing
        // it brings back the two original rows.
        pueblos.last();
        pueblos.deleteRecord();

        // The same grid on another form, without widths: the columns fill it.
        QWidget recogidas;
        // Remembers the grid so that the next call can be shown to move it and not make another.
        QPointer<widgets::Grid> same = busqueda.rejilla;
        CreaRejillaBusqueda(0, 0, 200, 100, &recogidas, &pueblos, {u"V_CP"_s, u"V_POB"_s, u"V_COD_PRO"_s}, {}, busqueda, {});
        EXPECT_EQ(busqueda.rejilla, same);
        EXPECT_EQ(busqueda.rejilla->parentWidget(), &recogidas);
        // An empty list of widths switches automatic width on, where the first form's explicit
        // widths had left it off.
        EXPECT_TRUE(busqueda.vista->columnAutoWidth());
        // The order follows the new list: V_CP was second on the first form and now leads.
        EXPECT_EQ(busqueda.vista->columnByField(u"V_CP"_s)->visualIndex(), 0);
        EXPECT_FALSE(busqueda.vista->columnByField(u"I_COD"_s)->isVisible());
    }
    // Its last form is gone, and the grid with it: the next use makes it again. A closed table is
    // opened; without rows its columns all stay.
    EXPECT_FALSE(busqueda.rejilla);
    MemTable calles;
    open(calles, u"V_NOM_VIA t60; V_CP t5; I_COD_POB i"_s, {});
    calles.close();
    QWidget otra;
    CreaRejillaBusqueda(0, 0, 200, 100, &otra, &calles, {u"V_NOM_VIA"_s}, {0}, busqueda, u"V_NOM_VIA"_s);
    ASSERT_TRUE(busqueda.rejilla);
    EXPECT_TRUE(calles.isActive());
    // The only listed column has width 0 and takes everything left: 200 - 32 = 168.
    EXPECT_EQ(busqueda.vista->columnByField(u"V_NOM_VIA"_s)->width(), 200 - 32);
    // Not in the list, yet still visible, in contrast to I_COD above, whose table had rows.
    EXPECT_TRUE(busqueda.vista->columnByField(u"I_COD_POB"_s)->isVisible());
    // Deleting a child takes it off its parent, so otra does not delete the grid again when it
    // ends.
    delete busqueda.rejilla.data();
}
