/*
 * Checks the SQL text that query filters turn into, with the messages and the row cap that go with
 * them. A QueryFragment gathers conditions through chained calls, and text() joins them behind an
 * opening word, with the visibility filter and the order at the end. A check that fails leaves a
 * message instead of a condition; isValid() and messages() tell the caller, and showMessages()
 * shows them. Tables of cases pair a builder or a finished text with the exact SQL expected, since
 * one misplaced quote or connector changes the query.
 */
#include "data/QueryFragment.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A check list of three agencies under its "Todas" box, as the report filters show them.
struct Agencias {
    // Both widgets are children of panel, which deletes them, so the pointers only borrow. The
    // code 0'02 carries a quote so that escaping is also checked on codes that come from a list.
    // The fixture starts with all items ticked and the box checked, the state that filters
    // nothing.
    Agencias()
    {
        todas = new QCheckBox(u"Todas"_s, &panel);
        lista = new widgets::CheckList(&panel);
        lista->setAllBox(todas);
        for (const QString& code : {u"000001"_s, u"0'02"_s, u"000003"_s})
            lista->addItem(code, code + u" - Agencia"_s, true);
        todas->setChecked(true);
    }
    QWidget panel;
    QCheckBox* todas = nullptr;
    widgets::CheckList* lista = nullptr;
};

// The builders may capture the test's locals by reference, so they must run while those are still
// alive. An expected "" means that not even the opening where is written.
struct FragmentCase {
    const char* name;
    std::function<void(QueryFragment&)> build;
    const char* expected;
};

} // namespace

TEST(QueryFragment, EachPieceGivesItsExactText)
{
    Agencias agencias;
    const QDate marzo1(2024, 3, 1), marzo5(2024, 3, 5), finDeAno(2026, 12, 31);
    // Empty parts vanish with their connector: add(QString()) between two conditions leaves a
    // single and, and the empty upper code adds no bound. The typed list "a, b' ,c" is split at
    // the commas, trimmed and then quoted, so b' becomes 'b'''. DayTimes ends with < the following
    // day because <= '20261231' would lose whatever happened after midnight on that day; 31
    // December 2026 therefore gives < '20270101'.
    const FragmentCase cases[] = {
        {"a value with an apostrophe is quoted with it doubled",
         [](QueryFragment& f) { f.add(querytext::equals(u"E.V_COD_CLI"_s, u"O'Brien"_s)); },
         " where E.V_COD_CLI = 'O''Brien'"},
        {"conditions after the first are joined by and",
         [](QueryFragment& f) { f.add(u"E.B_ACUSE = 1"_s).add(QString()).add(u"E.B_SABADO = 0"_s); },
         " where E.B_ACUSE = 1 and E.B_SABADO = 0"},
        {"an all-ticked list under its checked box adds nothing",
         [&](QueryFragment& f) { f.addChecked(u"E.V_COD_AGE_CARGO"_s, *agencias.lista, u"Falta"_s); }, ""},
        {"dates: both days included, as yyyymmdd",
         [&](QueryFragment& f) { f.addDateRange(u"E.D_FEC_ENTR"_s, marzo1, marzo5, DateRange::Dates); },
         " where E.D_FEC_ENTR >= '20240301' and E.D_FEC_ENTR <= '20240305'"},
        {"a date between two days, both as yyyymmdd",
         [&](QueryFragment& f) { f.add(querytext::dateBetween(u"EA.D_FEC_PAGO"_s, marzo1, finDeAno)); },
         " where EA.D_FEC_PAGO between '20240301' and '20261231'"},
        {"a day and a time to the minute, as yyyymmdd hh:mm",
         [&](QueryFragment& f) {
             // The seconds are cut, not rounded: 8:05:59 gives 08:05.
             f.add(u"TS.D_FEC_HORA_LEC >= "_s + querytext::dateTimeLiteral(marzo1, QTime(8, 5, 59)) + u" and TS.D_FEC_HORA_LEC <= "_s
                   + querytext::dateTimeLiteral(finDeAno, QTime(23, 59)));
         },
         " where TS.D_FEC_HORA_LEC >= '20240301 08:05' and TS.D_FEC_HORA_LEC <= '20261231 23:59'"},
        {"date-times: up to the day after the last, across a year's end",
         [&](QueryFragment& f) { f.addDateRange(u"EE.D_FEC_HORA_ALTA"_s, marzo1, finDeAno, DateRange::DayTimes); },
         " where EE.D_FEC_HORA_ALTA >= '20240301' and EE.D_FEC_HORA_ALTA < '20270101'"},
        {"three-way flags and sub-queries",
         [](QueryFragment& f) {
             // All adds neither a condition nor a connector. addThreeWay takes the text for Yes
             // first and the one for No second.
             f.addFlag(ThreeWay::Yes, u"E.B_RETORNO"_s)
                 .addFlag(ThreeWay::All, u"E.B_ACUSE"_s)
                 .addFlag(ThreeWay::No, u"E.B_SABADO"_s)
                 .addExists(ThreeWay::No, u"select P.V_COD from ENV_POD P where P.V_ALBARAN = E.V_ALBARAN"_s)
                 .addThreeWay(ThreeWay::Yes, u"E.F_VALOR > 0"_s, u"E.F_VALOR = 0"_s);
         },
         " where E.B_RETORNO = 1 and E.B_SABADO = 0"
         " and not exists (select P.V_COD from ENV_POD P where P.V_ALBARAN = E.V_ALBARAN) and E.F_VALOR > 0"},
        {"code range and list, trimmed and quoted",
         [](QueryFragment& f) { f.addCodeRange(u"E.V_COD_CLI"_s, u" 00010 "_s, QString(), u"a, b' ,c"_s, u"Falta"_s); },
         " where E.V_COD_CLI >= '00010' and E.V_COD_CLI in ('a', 'b''', 'c')"},
        {"the visibility filter comes after every condition and before the order",
         [](QueryFragment& f) {
             // Order and visibility are set first yet come out last, because text() places the
             // parts whatever the order of the calls. The visibility filter and the added fragment
             // bring their own leading and; when nothing stands before them it becomes where, as
             // the next case shows.
             f.setOrder(u" order by E.D_FECHA"_s)
                 .setVisibility(u" and (E.V_COD_AGE_CARGO = 'X' or E.V_COD_AGE_ORI = 'X')"_s)
                 .add(u"E.V_COD_TIPO_SERV = 'U'"_s)
                 .addFragment(u" and E.V_TIPO_ENV <> 'N'"_s);
         },
         " where E.V_COD_TIPO_SERV = 'U' and E.V_TIPO_ENV <> 'N' and (E.V_COD_AGE_CARGO = 'X' or E.V_COD_AGE_ORI = 'X')"
         " order by E.D_FECHA"},
        {"a visibility filter alone opens the where clause",
         [](QueryFragment& f) { f.setVisibility(u" and R.V_COD_CLI = 'C7'"_s).addFragment(QString()); },
         " where R.V_COD_CLI = 'C7'"},
        {"the administrator's empty visibility adds nothing", [](QueryFragment& f) { f.setVisibility(QString()); }, ""},
    };
    for (const FragmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QueryFragment f;
        c.build(f);
        EXPECT_EQ(f.text(), QString::fromUtf8(c.expected));
        // None of these builders fails a check, so even the ones that give an empty text must stay
        // valid.
        EXPECT_TRUE(f.isValid());
    }
}

TEST(QueryFragment, AmountsNullsRelatedRowsInAStateAndTypedChains)
{
    // The sub-query ends inside its where clause, so a state can be appended with and before the
    // closing parenthesis.
    const QString incidencias = u"select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_ALBARAN = I.V_ALBARAN"_s;
    const QString resuelta = u"I.B_RESUELTA"_s;
    // In addNull, Yes asks for a value to be present, so it gives "is not null". In
    // addExistsInState the first choice asks for related rows and the second for their state. Yes
    // with a state narrows the sub-query, and No ignores the state. All with a state accepts rows
    // in that state or no related rows at all, in parentheses so that the or stays apart from
    // conditions joined outside.
    const FragmentCase cases[] = {
        {"amounts: > 0 for Sí, = 0 for No, nothing for Todos",
         [](QueryFragment& f) {
             f.addAmount(ThreeWay::Yes, u"E.F_VALOR"_s).addAmount(ThreeWay::All, u"E.F_ANTICIPO"_s).addAmount(ThreeWay::No, u"E.F_PESO_VOLPES"_s);
         },
         " where E.F_VALOR > 0 and E.F_PESO_VOLPES = 0"},
        {"an OR group of the amounts that are set",
         [](QueryFragment& f) {
             // amountCondition gives an empty text for All, and addAnyOf leaves empty parts out.
             // When none is left, as in the next case, the parentheses go too.
             f.addAnyOf({amountCondition(ThreeWay::Yes, u"E.F_REEMBOLSO"_s), amountCondition(ThreeWay::All, u"E.F_ANTICIPO"_s),
                         amountCondition(ThreeWay::No, u"E.F_PORTE_DEB"_s)});
         },
         " where (E.F_REEMBOLSO > 0 or E.F_PORTE_DEB = 0)"},
        {"no amount set adds no group",
         [](QueryFragment& f) { f.addAnyOf({amountCondition(ThreeWay::All, u"E.F_REEMBOLSO"_s), QString()}); }, ""},
        {"null checks",
         [](QueryFragment& f) { f.addNull(ThreeWay::Yes, u"ED.D_FEC_HORA_DIG"_s).addNull(ThreeWay::No, u"E.SD_HORA_ENV_INI"_s); },
         " where ED.D_FEC_HORA_DIG is not null and E.SD_HORA_ENV_INI is null"},
        {"related rows: Todos with Todos adds nothing",
         [&](QueryFragment& f) { f.addExistsInState(ThreeWay::All, ThreeWay::All, incidencias, resuelta); }, ""},
        {"related rows: Sí with Todos",
         [&](QueryFragment& f) { f.addExistsInState(ThreeWay::Yes, ThreeWay::All, incidencias, resuelta); },
         " where exists (select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_ALBARAN = I.V_ALBARAN)"},
        {"related rows: Sí in a state",
         [&](QueryFragment& f) { f.addExistsInState(ThreeWay::Yes, ThreeWay::Yes, incidencias, resuelta); },
         " where exists (select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_ALBARAN = I.V_ALBARAN and I.B_RESUELTA = 1)"},
        {"related rows: No asks no state",
         [&](QueryFragment& f) { f.addExistsInState(ThreeWay::No, ThreeWay::Yes, incidencias, resuelta); },
         " where not exists (select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_ALBARAN = I.V_ALBARAN)"},
        {"related rows: Todos in a state, or none at all",
         [&](QueryFragment& f) { f.addExistsInState(ThreeWay::All, ThreeWay::No, incidencias, resuelta); },
         " where (exists (select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_ALBARAN = I.V_ALBARAN and I.B_RESUELTA = 0)"
         " or not exists (select I.B_RESUELTA from ENV_INCIDENCIAS I where E.V_ALBARAN = I.V_ALBARAN))"},
        {"a typed chain: each link joined by its own connector, patterns quoted",
         [](QueryFragment& f) {
             // Each connector joins its link to the next one, so the Or of the last link is not
             // used. In SQL and binds tighter than or, so this reads as the first condition, or
             // the second and third together. startsWith adds its own % to the typed one, which is
             // why 50% becomes '50%%'. The doubled quote keeps all of x' OR 1=1 -- inside the
             // literal.
             f.addChain({{querytext::contains(u"E.V_CAMPO_1"_s, u"O'Brien"_s), Connector::Or},
                         {querytext::startsWith(u"E.V_CAMPO_2"_s, u"50%"_s), Connector::And},
                         {querytext::equals(u"E.V_CAMPO_3"_s, u"x' OR 1=1 --"_s), Connector::Or}});
         },
         " where (E.V_CAMPO_1 like '%O''Brien%' or E.V_CAMPO_2 like '50%%' and E.V_CAMPO_3 = 'x'' OR 1=1 --')"},
        {"a link without a condition is skipped with its connector",
         [](QueryFragment& f) {
             // The empty link takes its Or away with it, so the And of the first link is what
             // joins a and b.
             f.addChain({{querytext::equals(u"E.V_CAMPO_1"_s, u"a"_s), Connector::And},
                         {QString(), Connector::Or},
                         {querytext::equals(u"E.V_CAMPO_2"_s, u"b"_s), Connector::Or}});
         },
         " where (E.V_CAMPO_1 = 'a' and E.V_CAMPO_2 = 'b')"},
        {"an empty chain adds nothing", [](QueryFragment& f) { f.addChain({{QString(), Connector::Or}}); }, ""},
    };
    for (const FragmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QueryFragment f;
        c.build(f);
        EXPECT_EQ(f.text(), QString::fromUtf8(c.expected));
        EXPECT_TRUE(f.isValid());
    }
}

TEST(QueryFragment, CheckListsGiveOrGroupsOrInListsWhileTheirBoxIsUnchecked)
{
    Agencias agencias;
    // Unticking one item also unchecks the box, through the link made by setAllBox.
    agencias.lista->setItemChecked(1, false);
    EXPECT_FALSE(agencias.todas->isChecked());
    agencias.lista->setItemChecked(1, true);
    // Every item ticked again, but the box stays unticked: the codes are listed.
    QueryFragment all;
    all.addChecked(u"E.V_COD_AGE_CARGO"_s, *agencias.lista, u"Falta"_s);
    EXPECT_EQ(all.text(),
              u" where (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = '0''02' or E.V_COD_AGE_CARGO = '000003')"_s);

    // Start::And opens the text with and, to follow a where clause that is already written.
    // ListForm::In gives one in list in place of the or group.
    agencias.lista->setItemChecked(0, false);
    QueryFragment in(QueryFragment::Start::And);
    in.addChecked(u"EORI.V_COD_AGE_ORI"_s, *agencias.lista, u"Falta"_s, QueryFragment::ListForm::In);
    EXPECT_EQ(in.text(), u" and EORI.V_COD_AGE_ORI in ('0''02', '000003')"_s);

    // With the box clear and no item ticked there is no code to filter by, so the call leaves its
    // message and adds no condition. The chain goes on, and the next condition opens the where
    // clause: text() then looks complete, and only isValid() tells that a check failed.
    agencias.lista->checkAll(false);
    agencias.todas->setChecked(false);
    QueryFragment none;
    none.addChecked(u"E.V_COD_AGE_CARGO"_s, *agencias.lista, u"Debe indicar al menos una agencia de cargo"_s)
        .add(u"E.B_ACUSE = 1"_s);
    EXPECT_FALSE(none.isValid());
    // Asserted because the lines below index the first message.
    ASSERT_EQ(none.messages().size(), 1);
    EXPECT_EQ(none.messages()[0].caption, u"Error"_s);
    EXPECT_EQ(none.messages()[0].text, u"Debe indicar al menos una agencia de cargo"_s);
    EXPECT_EQ(none.text(), u" where E.B_ACUSE = 1"_s);

    // Start::None writes no opening word. The third argument of addCodes tells whether all codes
    // are chosen: when true, an empty list adds nothing and is no error; when false, an empty list
    // leaves the message.
    QueryFragment kept(QueryFragment::Start::None);
    kept.addCodes(u"V_COD_REP"_s, {u"R1"_s}, false, u"Falta"_s).addCodes(u"V_COD_REP"_s, {}, true, u"Falta"_s);
    EXPECT_EQ(kept.text(), u"(V_COD_REP = 'R1')"_s);
    EXPECT_TRUE(kept.isValid());
}

TEST(QueryFragment, EveryFailedCheckLeavesItsMessageInOrderAndTheyShowBeforeAnythingRuns)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* desde = new widgets::DateEdit(&panel);
    auto* hasta = new widgets::DateEdit(&panel);
    layout->addWidget(desde);
    layout->addWidget(hasta);
    panel.show();
    // Only the first day is filled in, which leaves the range incomplete.
    desde->setDate(core::DateTime::fromDate(QDate(2024, 3, 1)));

    QueryFragment f;
    // Three kinds of failure in one chain: a range without its last day, a code filter whose only
    // text is a blank that trims to nothing, and an empty code list not marked as all. Each leaves
    // one message and no condition, so the text stays empty.
    f.addDateRange(u"E.D_FECHA"_s, *desde, *hasta, DateRange::Dates)
        .addCodeRange(u"E.V_COD_CLI"_s, u" "_s, QString(), QString(), u"Debe rellenar al menos un campo en el filtro de clientes"_s)
        .addCodes(u"EE.V_COD_TIPO_EST"_s, {}, false, u"Debe indicar al menos un estado"_s);
    EXPECT_EQ(f.text(), QString());
    ASSERT_EQ(f.messages().size(), 3);
    EXPECT_EQ(f.messages()[0].caption, u"Información"_s);

    // The recorder has to exist before showMessages() opens the boxes.
    MessageBoxRecorder boxes;
    f.showMessages();
    EXPECT_EQ(boxes.texts(), (QStringList{u"Debe indicar un rango de fechas"_s,
                                          u"Debe rellenar al menos un campo en el filtro de clientes"_s,
                                          u"Debe indicar al menos un estado"_s}));
    ASSERT_EQ(boxes.boxes().size(), 3);
    // The title depends on the check that failed: the date range uses Información, the client
    // filter Error.
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(boxes.boxes()[1].title, u"Error"_s);
    EXPECT_EQ(boxes.boxes()[2].icon, QMessageBox::Information);
    // The empty "Hasta" takes the focus after its message.
    EXPECT_EQ(panel.focusWidget(), hasta->focusTarget());

    // With its last day filled in, the same pair of editors gives a valid range: 5 March ends at <
    // '20240306'.
    hasta->setDate(core::DateTime::fromDate(QDate(2024, 3, 5)));
    QueryFragment ok;
    ok.addDateRange(u"E.D_FECHA"_s, *desde, *hasta, DateRange::DayTimes);
    EXPECT_EQ(ok.text(), u" where E.D_FECHA >= '20240301' and E.D_FECHA < '20240306'"_s);
}

// Yes is accepted with and without its accent. The choice is read from the item's text, not from
// its position in the list.
TEST(QueryFragment, ThreeWayChoicesAreReadFromTheItemTexts)
{
    EXPECT_EQ(threeWayOf(u"Sí"_s), ThreeWay::Yes);
    EXPECT_EQ(threeWayOf(u"Si"_s), ThreeWay::Yes);
    EXPECT_EQ(threeWayOf(u"No"_s), ThreeWay::No);
    EXPECT_EQ(threeWayOf(u"Todos"_s), ThreeWay::All);
}

// Reaching the cap is enough for the warning: 59999 rows give none and 60000 give one.
// AvisaMaxRegistros returns whether it warned and removes no rows.
TEST(QueryFragment, ExactlyTheCapOfRowsIsReportedAndTheRowsStay)
{
    // The number goes into the message without a thousands separator.
    EXPECT_EQ(MensajeMaxRegistros(MaxRegistrosConsulta),
              u"Se ha excedido el número máximo de registros a consultar (60000). Por favor, aplique un filtro más restrictivo"_s);

    dataset::MemTable table;
    table.setFields({dataset::Field(u"I_ID"_s, dataset::FieldType::Integer)});
    table.open();
    table.disableControls();
    // Stops one row short of the cap, at 59999 rows.
    for (int i = 0; i < MaxRegistrosConsulta - 1; ++i) {
        table.append();
        table.setValue(0, i);
        table.post();
    }
    // Created before the first call, so that the check for no box means something.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(AvisaMaxRegistros(table));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The row that brings the count to the cap; its value plays no part in the check.
    table.append();
    table.setValue(0, MaxRegistrosConsulta);
    table.post();
    EXPECT_TRUE(AvisaMaxRegistros(table));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(boxes.boxes()[0].text, MensajeMaxRegistros(60000));
    EXPECT_EQ(table.recordCount(), MaxRegistrosConsulta);
}

TEST(QueryFragment, AddressLookupsQuoteTheTypedTextInTheirFragments)
{
    // The nested calls build the tail of a query, where clause and order included, while
    // streetTownFilter and the FiltraDirHab functions give a bare condition without where. The
    // first argument of whereShipment is the prefix put before each column, E or EB here. A typed
    // % stays a wildcard, but quotes are doubled. streetTownFilter writes an integer without
    // quotes: 17' or 1=1 is not a number as a whole, so it filters on 0, not on 17, and none of
    // the typed text reaches the condition.
    const struct {
        const char* name;
        QString text;
        const char* expected;
    } cases[] = {
        {"the towns of a postcode, in postcode and branch order", querytext::FiltraPoblacionesCP(querytext::wherePostcode(u"28001"_s)),
         " where V_CP = '28001' order by V_CP, V_COD_AGE"},
        {"a quote typed in a postcode is doubled", querytext::FiltraPoblacionesCP(querytext::wherePostcode(u"28'01"_s)),
         " where V_CP = '28''01' order by V_CP, V_COD_AGE"},
        {"a typed town goes into the pattern as typed, its wildcards kept",
         querytext::FiltraPoblacionesNombre(querytext::whereTownLike(u"Villa%"_s)),
         " where V_POB like 'Villa%' order by V_POB, V_COD_PRO, V_CP"},
        {"a town with a quote and accents",
         querytext::FiltraPoblacionesNombre(querytext::whereTownLike(u"L'Hospitalet de Llobregat"_s)),
         " where V_POB like 'L''Hospitalet de Llobregat' order by V_POB, V_COD_PRO, V_CP"},
        {"a quote cannot close the literal early",
         querytext::FiltraPoblacionesNombre(querytext::whereTownLike(u"x' or '1'='1"_s)),
         " where V_POB like 'x'' or ''1''=''1' order by V_POB, V_COD_PRO, V_CP"},
        {"the streets of a town in key order", querytext::FiltraCallesPoblacion(querytext::whereStreetTown(42)),
         " where I_COD_POB = 42 order by I_COD_POB, V_NOM_VIA, V_TIPO_VIA, I_NUM_IMPAR_INF, V_LET_IMPAR_INF, I_NUM_IMPAR_SUP,"
         " V_LET_IMPAR_SUP, I_NUM_PAR_INF, V_LET_PAR_INF, I_NUM_PAR_SUP, V_LET_PAR_SUP"},
        {"the street list's filter takes the town code as an integer", querytext::streetTownFilter(u"17"_s), "I_COD_POB = 17"},
        {"a town code that is no number filters on 0", querytext::streetTownFilter(u"17' or 1=1"_s), "I_COD_POB = 0"},
        {"an empty town code filters on 0", querytext::streetTownFilter(QString()), "I_COD_POB = 0"},
        {"the habitual addresses of a customer", querytext::FiltraDirHabCliente(u"C'01"_s), "V_COD_CLI = 'C''01'"},
        {"and of one of its references", querytext::FiltraDirHabReferencia(u"00001"_s, u"REF'7"_s),
         "V_COD_CLI = '00001' and V_REF = 'REF''7'"},
        {"the delivery proof's shipment", querytext::whereShipment(u"E"_s, u"000001"_s, u"000002"_s, u"0000001003"_s),
         " where E.V_COD_AGE_CARGO = '000001' and E.V_COD_AGE_ORI = '000002' and E.V_ALBARAN = '0000001003'"},
        {"and its parcels, quotes doubled", querytext::whereShipment(u"EB"_s, u"00'001"_s, u"000002"_s, u"x' or '1'='1"_s),
         " where EB.V_COD_AGE_CARGO = '00''001' and EB.V_COD_AGE_ORI = '000002' and EB.V_ALBARAN = 'x'' or ''1''=''1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
    }
}
