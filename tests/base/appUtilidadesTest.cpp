/*
 * Covers small helpers: range and number list checks, message texts, column rounding, required
 * editors, appending records and freeing objects. Each test stands by itself, and the simple
 * checks run from tables of cases. The tests that change a table also look at what is left behind,
 * such as the cursor and the edit state. The editor test needs an active window because it reads
 * the keyboard focus.
 */
#include "base/appUtilidades.h"

#include "base/gorbFormatos.h"
#include "platform/core/Exception.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(appUtilidades, RangoBultosValido)
{
    struct Case {
        int first, last, total;
        bool valid;
    };
    // Valid means 1 <= first <= last <= total. A range of one, 2..2 of 5, passes; 0..3 starts too
    // low, 2..1 runs backwards and 1..6 ends past 5.
    for (const Case c : {Case{1, 3, 3, true}, Case{2, 2, 5, true}, Case{0, 3, 3, false}, Case{2, 1, 5, false}, Case{1, 6, 5, false},
                         Case{-1, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " of " << c.total);
        EXPECT_EQ(RangoBultosValido(c.first, c.last, c.total), c.valid);
    }
}

// The entries are numbers of exactly nine digits with semicolons between them. One semicolon
// before or after the whole list is tolerated; an empty entry inside it, two semicolons at the
// start, a lone semicolon and an empty text fail.
TEST(appUtilidades, ValidaEmailsWantsNineDigitsPerNumber)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"600111222;699888777", true},
        {";600111222;699888777;", true},
        {"600111222", true},
        {"60011122", false},
        {"6001112223", false},
        {"600 111 22", false},
        {"600111222;;699888777", false},
        {";;600111222", false},
        {"60011122a", false},
        {"600111222;69988877", false},
        {";", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValidaEmails(QString::fromUtf8(c.text)), c.valid);
    }
    // Digits of other scripts are no digits 0 to 9.
    EXPECT_FALSE(ValidaEmails(QString(9, QChar(0x0663))));
}

TEST(appUtilidades, TextoErrorMensaje)
{
    EXPECT_EQ(TextoErrorMensaje(1), u"El mensaje que desea editar no existe"_s);
    EXPECT_EQ(TextoErrorMensaje(5), u"El envío no existe, no se pudieron actualizar los datos sorter del envío"_s);
    EXPECT_EQ(TextoErrorMensaje(8), u"Los números de móviles no son válidos"_s);
    for (int code = 2; code <= 7; ++code)
        EXPECT_FALSE(TextoErrorMensaje(code).isEmpty()) << code;
    // Codes on either side of 1 to 8 give an empty text and no error.
    for (int code : {0, 9, -1})
        EXPECT_EQ(TextoErrorMensaje(code), QString()) << code;
}

TEST(appUtilidades, RedondeaColumnaRoundsHalvesAwayFromZeroAndNullsToZero)
{
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(u"V_COD t5 K; F_IMPORTE r; F_OTRO r"_s));
    table.open();
    // The negative row tells rounding away from zero from rounding upwards: -2.345 has to give
    // -2.35, not -2.34. The null row has to end as a real 0 and not stay null.
    const struct {
        const char* code;
        core::Variant amount;
    } rows[] = {{"A", 2.345}, {"B", -2.345}, {"C", core::Variant::null()}, {"D", 1.0}};
    for (const auto& r : rows) {
        table.append();
        table.setValue(u"V_COD"_s, QString::fromLatin1(r.code));
        table.setValue(u"F_IMPORTE"_s, r.amount);
        table.setValue(u"F_OTRO"_s, 2.345);
        table.post();
    }
    table.setRecNo(2);
    // Whatever the filling logged is cleared here, so hasChanges() at the end speaks only of the
    // rounding. Read-only is set last, once the rows are in.
    table.clearChanges();
    table.setLogChanges(true);
    table.setReadOnly(true);
    widgets::GridTableView view;
    view.setTable(&table);
    widgets::GridColumn* column = view.addColumn(u"colImporte"_s, u"F_IMPORTE"_s);
    // The function gets only the column and reaches the table from there. It has to write in spite
    // of the read-only flag, and leave that flag and the logging of changes on afterwards.
    RedondeaColumna(*column, 2);
    const double expected[] = {2.35, -2.35, 0.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(table.valueAt(i, table.fieldIndex(u"F_IMPORTE"_s)).isNull());
        EXPECT_NEAR(table.valueAt(i, table.fieldIndex(u"F_IMPORTE"_s)).toDouble(), expected[i], 1e-9);
        EXPECT_NEAR(table.valueAt(i, table.fieldIndex(u"F_OTRO"_s)).toDouble(), 2.345, 1e-9) << "other columns stay";
    }
    EXPECT_EQ(table.recNo(), 2) << "the cursor goes back where it was";
    EXPECT_EQ(table.state(), dataset::MemTable::State::Browse);
    EXPECT_FALSE(table.hasChanges()) << "nothing for the server";
    EXPECT_TRUE(table.logChanges());
    EXPECT_TRUE(table.isReadOnly());
}

TEST(appUtilidades, CompruebaValorTellsAndFocusesAnEmptyEditor)
{
    QWidget form;
    auto* filled = new widgets::TextEdit(&form);
    filled->setValue(u"000001"_s);
    auto* empty = new widgets::TextEdit(&form);
    auto* date = new widgets::DateEdit(&form);
    auto* plain = new QLineEdit(&form);
    form.show();
    form.activateWindow();
    // QApplication::focusWidget() reports a widget only while a window of the program is active,
    // so the test stops here if the form does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    filled->setFocus();

    MessageBoxRecorder boxes;
    EXPECT_TRUE(CompruebaValor(filled, u"Falta"_s, true));
    EXPECT_TRUE(boxes.boxes().isEmpty());

    EXPECT_FALSE(CompruebaValor(empty, u"Debe indicar un rango de fechas"_s, false));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "no message when not asked";
    EXPECT_EQ(QApplication::focusWidget(), empty);

    EXPECT_FALSE(CompruebaValor(date, u"Debe indicar una fecha correcta"_s, true));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
    EXPECT_EQ(boxes.boxes()[0].text, u"Debe indicar una fecha correcta"_s);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);
    // The box took the activation: the form's own focus is what returns with it.
    EXPECT_TRUE(date->isAncestorOf(form.focusWidget()) || form.focusWidget() == date);

    date->setDate(core::DateTime(45000.0));
    EXPECT_TRUE(CompruebaValor(date, QString(), true));
    EXPECT_FALSE(CompruebaValor(plain, QString(), false));
    plain->setText(u"x"_s);
    EXPECT_TRUE(CompruebaValor(plain, QString(), false));

    // A disabled editor does not take the focus.
    filled->setFocus();
    // The result is still false, but the focus stays on filled, which took it just before.
    empty->setEnabled(false);
    EXPECT_FALSE(CompruebaValor(empty, QString(), false));
    EXPECT_EQ(form.focusWidget(), filled);
}

TEST(appUtilidades, AnadeRegistroAppendsTheNamedFieldsItHas)
{
    dataset::MemTable table;
    table.setFields(dataset::FieldDefParser::parse(u"V_COD t6; I_BUL i; V_DES t20"_s));
    // Names and values pair up by position: the unknown NO_EXISTE is skipped together with "x", so
    // "3" still lands in I_BUL. The fourth value has no name and is ignored, and V_DES, which is
    // not named, stays null. The table was not open, so the call has to open it.
    AnadeRegistro(table, {u"V_COD"_s, u"NO_EXISTE"_s, u"I_BUL"_s}, {u"000001"_s, u"x"_s, u"3"_s, u"sobra"_s}, true);
    ASSERT_TRUE(table.isActive());
    EXPECT_EQ(table.recordCount(), 1);
    EXPECT_EQ(table.state(), dataset::MemTable::State::Browse);
    EXPECT_EQ(table.value(u"V_COD"_s).toString(), u"000001"_s);
    EXPECT_EQ(table.value(u"I_BUL"_s).toInt(), 3);
    EXPECT_TRUE(table.value(u"V_DES"_s).isNull());
    AnadeRegistro(table, {u"V_DES"_s}, {u"Segunda"_s}, false);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_EQ(table.value(u"V_DES"_s).toString(), u"Segunda"_s);

    // A date-time as the program writes one, or in ISO 8601; a real with either separator.
    dataset::MemTable fechas;
    fechas.setFields(dataset::FieldDefParser::parse(u"D_FECHA dt; D_ISO dt; F_PESO r"_s));
    const core::DateTime valor = *core::DateTime::fromParts(2024, 3, 5, 9, 12, 30);
    AnadeRegistro(fechas, {u"D_FECHA"_s, u"D_ISO"_s, u"F_PESO"_s}, {shortDateTimeText(valor), u"2024-03-05T09:12:30"_s, u"0,25"_s}, true);
    // Equality includes the 30 seconds, so the text from shortDateTimeText must carry them.
    EXPECT_EQ(fechas.value(u"D_FECHA"_s), core::Variant(valor));
    EXPECT_EQ(fechas.value(u"D_ISO"_s), core::Variant(valor));
    EXPECT_EQ(fechas.value(u"F_PESO"_s), core::Variant(0.25));
    // Day 32 of month 13 is no date, and the failure reaches the caller as an exception.
    EXPECT_THROW(AnadeRegistro(fechas, {u"D_FECHA"_s}, {u"32/13/24"_s}, true), core::ConversionError);
}

TEST(appUtilidades, LiberaObjetosFreesTheLastFirst)
{
    QStringList freed;
    struct Tracked {
        QStringList* log;
        QString name;
        ~Tracked() { log->append(name); }
    };
    auto a = std::make_unique<Tracked>(Tracked{&freed, QStringLiteral("primero")});
    auto b = std::make_unique<Tracked>(Tracked{&freed, QStringLiteral("segundo")});
    std::unique_ptr<Tracked> c;
    freed.clear(); // the temporaries above
    // b is freed before a, the reverse of the arguments. c is empty, so it is accepted and adds
    // nothing to the log.
    LiberaObjetos(a, b, c);
    EXPECT_EQ(freed, (QStringList{QStringLiteral("segundo"), QStringLiteral("primero")}));
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}
