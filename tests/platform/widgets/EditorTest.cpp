/*
 * Checks the data-bound editors against an in-memory table in a real, active window, because much
 * of their work hangs on the focus. A bound editor shows its field of the current row; typing
 * changes just the editor, leaving it writes the field and puts the table in edit, and posting is
 * left to the table. Going the other way, changes in the table reach an editor through its data
 * link's reload signal, which several tests count to see how often it reads, above all while the
 * controls are frozen.
 */
#include "platform/widgets/Editor.h"

#include "GridTestTable.h"
#include "platform/core/Exception.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/ImageEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtCore/QBuffer>
#include <QtCore/QScopeGuard>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace widgets;

namespace {

// A form with a field to leave each editor for.
class EditorTest : public ::testing::Test {
protected:
    // The window has to be shown and active before a test starts, since setFocus gives the
    // keyboard focus only within an active window. If the wait fails, the fatal assertion keeps
    // the test body from running.
    void SetUp() override
    {
        table = makeGridTestTable();
        form.resize(400, 300);
        layout = new QVBoxLayout(&form);
        // Gives the focus somewhere to go: moving it here is how the tests leave an editor.
        other = new QLineEdit(&form);
        layout->addWidget(other);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The form owns the new editor and deletes it unless a test does so first. The form is already
    // on screen, so a child added now stays hidden until it is shown explicitly.
    template <typename E>
    E* add()
    {
        auto* e = new E(&form);
        layout->addWidget(e);
        e->show();
        return e;
    }

    // Types into the editor's focus target and leaves it.
    void typeAndLeave(Editor* e, const QString& text)
    {
        // The widget that takes the keys may be a part of the editor, as with the line edit inside
        // a DateEdit.
        QWidget* target = e->focusTarget();
        target->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(target)) {
            // Selecting everything first makes the typed text replace the old one. A target that
            // is not a line edit just gains and loses the focus.
            line->selectAll();
            QTest::keyClicks(line, text);
        }
        other->setFocus();
    }

    // Reads the current row of the table, so the result depends on where the cursor stands.
    QString cell(const char* field) const { return table->value(QString::fromLatin1(field)).toString(); }

    // Declared first, so it is built before the table and the widgets and destroyed after them.
    // The form comes after the table for the same reason: its editors go while their table still
    // exists.
    PinnedFormats formats;
    std::unique_ptr<dataset::MemTable> table;
    QWidget form;
    QVBoxLayout* layout = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

TEST_F(EditorTest, TextEditShowsTheCurrentRowAndCommitsOnLeaving)
{
    auto* e = add<TextEdit>();
    e->bind(table.get(), QStringLiteral("V_POB"));
    EXPECT_EQ(e->text(), QStringLiteral("MADRID"));
    table->next();
    EXPECT_EQ(e->text(), QStringLiteral("SEVILLA"));

    QSignalSpy changed(e, &TextEdit::changed);
    QSignalSpy committed(e, &TextEdit::valueCommitted);
    typeAndLeave(e, QStringLiteral("CÁDIZ"));
    EXPECT_GT(changed.count(), 0);
    // The text changes several times while typing, but the value is committed once, on leaving.
    EXPECT_EQ(committed.count(), 1);
    // Leaving writes the field without posting, so the table remains in edit until post is called
    // below.
    EXPECT_EQ(table->state(), dataset::MemTable::State::Edit);
    EXPECT_EQ(cell("V_POB"), QStringLiteral("CÁDIZ"));
    table->post();
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000002"));
    EXPECT_EQ(e->text(), QStringLiteral("CÁDIZ"));

    // Read-only tables make bound editors read-only.
    table->setReadOnly(true);
    table->first();
    EXPECT_TRUE(e->isReadOnly());
}

TEST_F(EditorTest, EditMasksFollowTheSystemsNotation)
{
    // The digits swap meaning between the notations: 0, a required digit, becomes Qt's 9, and 9,
    // an optional one, becomes Qt's 0. L becomes A, the "!" and the middle section disappear, and
    // the blank character falls back to "_" when the mask names none. An escaped letter remains a
    // literal.
    EXPECT_EQ(TextEdit::qtInputMask(QStringLiteral("!00/00/00;1;_")), QStringLiteral("99/99/99;_"));
    EXPECT_EQ(TextEdit::qtInputMask(QStringLiteral(">LL-000;0; ")), QStringLiteral(">AA-999; "));
    EXPECT_EQ(TextEdit::qtInputMask(QStringLiteral("9999")), QStringLiteral("0000;_"));
    EXPECT_EQ(TextEdit::qtInputMask(QStringLiteral("\\A00")), QStringLiteral("\\A99;_"));
    EXPECT_EQ(TextEdit::qtInputMask(QString()), QString());
    auto* e = add<TextEdit>();
    e->setEditMask(QStringLiteral("!00/00/00;1;_"));
    e->setFocus();
    // Six digits are enough, as the mask steps over the slashes by itself.
    QTest::keyClicks(e, QStringLiteral("050124"));
    EXPECT_EQ(e->text(), QStringLiteral("05/01/24"));
}

TEST_F(EditorTest, RegularMasksDropTheBlanksOfTheirRepetitions)
{
    // A blank inside the braces can make a regular expression take the repetition for literal
    // text, so the blanks are removed before the pattern is used.
    EXPECT_EQ(regularMaskPattern(QStringLiteral("[0-9]{0, 6}")), QStringLiteral("[0-9]{0,6}"));
    EXPECT_EQ(regularMaskPattern(QStringLiteral("[A-Z]{ 2 }[0-9]{1 ,}")), QStringLiteral("[A-Z]{2}[0-9]{1,}"));
    auto* e = add<ButtonEdit>();
    setRegularMask(*e, QStringLiteral("[0-9]{0, 6}"));
    e->setFocus();
    // The "a" is dropped, 1 to 6 fill the six places, and the 7 finds no room.
    QTest::keyClicks(e, QStringLiteral("12a34567"));
    EXPECT_EQ(e->text(), QStringLiteral("123456")) << "letters and a seventh digit are refused";
}

TEST_F(EditorTest, ALookUpButtonWithoutAnIconOfItsOwnDrawsAGlyph)
{
    // No icon theme here: the button must still show something to press.
    auto* e = add<ButtonEdit>();
    e->addButton(QIcon(), QStringLiteral("Buscar"));
    const QList<QAction*> acciones = e->actions();
    ASSERT_EQ(acciones.size(), 1);
    const QImage glifo = acciones.first()->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(glifo.isNull());
    bool pintado = false;
    // An icon can give a pixmap and still be fully transparent, so the search goes on until one
    // pixel with some opacity turns up.
    for (int y = 0; y < glifo.height() && !pintado; ++y)
        for (int x = 0; x < glifo.width() && !pintado; ++x)
            pintado = qAlpha(glifo.pixel(x, y)) > 0;
    EXPECT_TRUE(pintado);
}

TEST_F(EditorTest, LeavingAnEditorSignalsItsExitAfterTheFieldIsWritten)
{
    auto* e = add<ButtonEdit>();
    e->bind(table.get(), QStringLiteral("V_POB"));
    QString written;
    // The field is read inside the signal, which proves that the write came before it; reading it
    // afterwards would not show the order.
    QObject::connect(e, &ButtonEdit::exited, e, [&] { written = cell("V_POB"); });
    QSignalSpy exits(e, &ButtonEdit::exited);
    typeAndLeave(e, QStringLiteral("LUGO"));
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(written, QStringLiteral("LUGO"));

    // Another window taking the focus is no exit.
    e->setFocus();
    QWidget ventana;
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // The editor did lose the focus, but to another window, and the user may come back to it, so
    // the count stays at 1.
    EXPECT_EQ(exits.count(), 1);

    for (Editor* editor : std::initializer_list<Editor*>{add<TextEdit>(), add<CurrencyEdit>()}) {
        // Editor is not a QObject itself, so the object is reached by a cross-cast, and the signal
        // is named as a string because the two classes share no typed signal here.
        QSignalSpy spy(dynamic_cast<QObject*>(editor), SIGNAL(exited()));
        // The other window is still open and active; the form must be active again before the
        // focus can move inside it.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        typeAndLeave(editor, QStringLiteral("1"));
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(EditorTest, ABoundEditorShowsWhatCodeSetsInTheRowBeingInserted)
{
    auto* e = add<TextEdit>();
    e->bind(table.get(), QStringLiteral("V_POB"));
    table->append();
    EXPECT_TRUE(e->text().isEmpty());
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("SORIA"));
    EXPECT_EQ(e->text(), QStringLiteral("SORIA"));
    {
        // The scope is the freeze: the editor keeps the old text until the guard is destroyed, and
        // the check after the block finds the new one.
        const dataset::FrozenControls frozen(*table);
        table->setValue(QStringLiteral("V_POB"), QStringLiteral("JAÉN"));
        EXPECT_EQ(e->text(), QStringLiteral("SORIA")) << "frozen controls wait";
    }
    EXPECT_EQ(e->text(), QStringLiteral("JAÉN"));
    table->cancel();
}

TEST_F(EditorTest, ARowWrittenWithTheControlsFrozenIsReadOnceByEachBoundEditorWhenTheyThaw)
{
    // A write-back: into edit, several values, posted, the change log left as it was.
    const auto escribe = [this](const QString& poblacion, double importe) {
        // One write-back makes several notifications: entering edit, two values, and the post.
        table->edit();
        table->setValue(QStringLiteral("V_POB"), poblacion);
        table->setValue(QStringLiteral("F_IMPORTE"), importe);
        table->post();
    };
    auto* texto = add<TextEdit>();
    texto->bind(table.get(), QStringLiteral("V_POB"));
    auto* memo = add<Memo>();
    memo->bind(table.get(), QStringLiteral("V_POB"));
    auto* importe = add<CurrencyEdit>();
    importe->bind(table.get(), QStringLiteral("F_IMPORTE"));
    const std::initializer_list<Editor*> editores{texto, memo, importe};
    // A signal spy cannot be copied, so the list holds shared pointers to them.
    QList<std::shared_ptr<QSignalSpy>> lecturas;
    for (Editor* e : editores)
        lecturas.append(std::make_shared<QSignalSpy>(e->dataLink(), &DataLink::reload));

    // The two rounds write different values, so the frozen one is a real change and not a repeat
    // of the live one.
    for (const bool congelados : {false, true}) {
        SCOPED_TRACE(congelados ? "frozen" : "live");
        for (const auto& l : lecturas)
            l->clear();
        {
            // The optional lets the guard exist in one round only while the enclosing block still
            // decides when it ends.
            std::optional<dataset::FrozenControls> frozen;
            if (congelados)
                frozen.emplace(*table);
            escribe(congelados ? QStringLiteral("JAÉN") : QStringLiteral("SORIA"), congelados ? 7.25 : 3.5);
            if (congelados) {
                for (const auto& l : lecturas)
                    EXPECT_EQ(l->count(), 0) << "the editors wait while frozen, the state changes too";
            }
        }
        const QString poblacion = congelados ? QStringLiteral("JAÉN") : QStringLiteral("SORIA");
        EXPECT_EQ(texto->text(), poblacion);
        EXPECT_EQ(memo->toPlainText(), poblacion);
        EXPECT_EQ(importe->value().toDouble(), congelados ? 7.25 : 3.5);
        for (const auto& l : lecturas) {
            // Thawing folds the whole write-back into one read per editor, whereas live editors
            // read several times on the way.
            if (congelados)
                EXPECT_EQ(l->count(), 1) << "one read when the controls thaw";
            else
                EXPECT_GT(l->count(), 1) << "live, each step is read";
        }
    }
}

TEST_F(EditorTest, ThawingRereadsOnlyTheEditorsWhoseValuesChangedWhileTheRowStayed)
{
    auto* poblacion = add<TextEdit>();
    poblacion->bind(table.get(), QStringLiteral("V_POB"));
    auto* importe = add<CurrencyEdit>();
    importe->bind(table.get(), QStringLiteral("F_IMPORTE"));
    table->first();
    const QString inicial = cell("V_POB");
    const double importeInicial = table->value(QStringLiteral("F_IMPORTE")).toDouble();
    // Each call is a complete write, ending in a post, so the row is back in browse when the
    // controls thaw.
    const auto pon = [this](const QString& campo, const core::Variant& valor) {
        table->edit();
        table->setValue(campo, valor);
        table->post();
    };
    struct Caso {
        const char* nombre;
        std::function<void()> escribe;
        int lecturasPoblacion;
        int lecturasImporte;
    };
    // The two numbers are the reads expected from the town and the amount. What counts is the
    // difference between freezing and thawing: 99 written and then put back costs no read. A moved
    // cursor or a row left in edit makes both read.
    const QList<Caso> casos{
        {"one value of the row", [&] { pon(QStringLiteral("V_POB"), QStringLiteral("JAÉN")); }, 1, 0},
        {"the same values", [&] { pon(QStringLiteral("V_POB"), inicial); }, 0, 0},
        {"changed and put back",
         [&] {
             pon(QStringLiteral("F_IMPORTE"), 99.0);
             pon(QStringLiteral("F_IMPORTE"), importeInicial);
         },
         0, 0},
        // Anything else than the values of the row current throughout: every editor reads again.
        {"another row", [&] { table->next(); }, 1, 1},
        {"left in edit",
         [&] {
             table->edit();
             table->setValue(QStringLiteral("V_POB"), QStringLiteral("LUGO"));
         },
         1, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        table->first();
        // The spies are made after the move to the first row, so its reads are not counted.
        QSignalSpy lecturasPoblacion(poblacion->dataLink(), &DataLink::reload);
        QSignalSpy lecturasImporte(importe->dataLink(), &DataLink::reload);
        {
            const dataset::FrozenControls frozen(*table);
            caso.escribe();
        }
        EXPECT_EQ(lecturasPoblacion.count(), caso.lecturasPoblacion);
        EXPECT_EQ(lecturasImporte.count(), caso.lecturasImporte);
        EXPECT_EQ(poblacion->text(), cell("V_POB"));
        EXPECT_DOUBLE_EQ(importe->value().toDouble(), table->value(QStringLiteral("F_IMPORTE")).toDouble());
        // Returns the table to its start for the next case: cancel drops an edit left open, first
        // undoes the move, and the last write restores the town.
        table->cancel();
        table->first();
        pon(QStringLiteral("V_POB"), inicial);
    }
}

TEST_F(EditorTest, ARowPostedWithTheControlsFrozenRereadsOnlyTheEditorsWhoseValuesItChanged)
{
    auto* poblacion = add<TextEdit>();
    poblacion->bind(table.get(), QStringLiteral("V_POB"));
    auto* importe = add<CurrencyEdit>();
    importe->bind(table.get(), QStringLiteral("F_IMPORTE"));
    // Leaving the editor puts the table in edit with the typed town, so the case starts from a row
    // changed but not posted.
    const auto tecleaPoblacion = [&] {
        table->first();
        typeAndLeave(poblacion, QStringLiteral("JAÉN"));
    };
    // Both fields of the new row are typed through their editors, so each editor already shows
    // what will be posted.
    const auto tecleaNueva = [&] {
        table->append();
        typeAndLeave(poblacion, QStringLiteral("LUGO"));
        typeAndLeave(importe, QStringLiteral("12,5"));
    };
    const auto escribeImporte = [this] {
        table->edit();
        table->setValue(QStringLiteral("F_IMPORTE"), 44.0);
        table->post();
    };
    struct Caso {
        const char* nombre;
        std::function<void()> teclea;
        std::function<void()> graba;
        int lecturasPoblacion;
        int lecturasImporte;
    };
    // An editor that already shows the value posted has nothing to read. An amount written back by
    // code, 44 here, costs its editor one read and leaves the town alone; cancelling an edit gives
    // back the old town, so that editor reads and the amount's does not.
    const QList<Caso> casos{
        {"an edit posted as typed", tecleaPoblacion, [&] { table->post(); }, 0, 0},
        {"an edit posted and an amount written back", tecleaPoblacion,
         [&] {
             table->post();
             escribeImporte();
         },
         0, 1},
        {"an edit cancelled", tecleaPoblacion, [&] { table->cancel(); }, 1, 0},
        {"an insertion posted as typed", tecleaNueva, [&] { table->post(); }, 0, 0},
        {"an insertion posted and an amount written back", tecleaNueva,
         [&] {
             table->post();
             escribeImporte();
         },
         0, 1},
        // The row shown before the insertion is current again: every editor reads it.
        {"an insertion cancelled", tecleaNueva, [&] { table->cancel(); }, 1, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case gets a fresh table. Assigning it destroys the one the editors were bound to,
        // so both are bound again at once.
        table = makeGridTestTable();
        poblacion->bind(table.get(), QStringLiteral("V_POB"));
        importe->bind(table.get(), QStringLiteral("F_IMPORTE"));
        caso.teclea();
        // The case makes sense only with a change still pending for the post or cancel that
        // follows.
        ASSERT_NE(table->state(), dataset::MemTable::State::Browse);
        QSignalSpy lecturasPoblacion(poblacion->dataLink(), &DataLink::reload);
        QSignalSpy lecturasImporte(importe->dataLink(), &DataLink::reload);
        {
            const dataset::FrozenControls frozen(*table);
            caso.graba();
        }
        EXPECT_EQ(lecturasPoblacion.count(), caso.lecturasPoblacion);
        EXPECT_EQ(lecturasImporte.count(), caso.lecturasImporte);
        EXPECT_EQ(poblacion->text(), cell("V_POB"));
        EXPECT_DOUBLE_EQ(importe->value().toDouble(), table->value(QStringLiteral("F_IMPORTE")).toDouble());
        // The thaw must also leave the editors open to typing, whether or not they read their
        // value again.
        EXPECT_FALSE(poblacion->isReadOnly());
        EXPECT_FALSE(importe->isReadOnly());
    }
}

// The table opened again with its columns in another order, or without the field: each editor
// shows its own field's value, whatever case its name was bound in.
TEST_F(EditorTest, ABoundEditorFollowsItsFieldWhenTheTableComesBackWithOtherColumns)
{
    auto* exacto = add<TextEdit>();
    exacto->bind(table.get(), QStringLiteral("V_POB"));
    auto* minusculas = add<TextEdit>();
    minusculas->bind(table.get(), QStringLiteral("v_pob"));
    EXPECT_EQ(exacto->text(), QStringLiteral("MADRID"));
    EXPECT_EQ(minusculas->text(), QStringLiteral("MADRID"));
    // The field changes position, disappears and comes back, all without binding again. While it
    // is missing the editor shows nothing, and the binding has to survive that for the last row to
    // show "LUGO".
    const struct {
        const char* campos;
        const char* mostrado;
    } casos[] = {
        {"V_NULO t5; V_COD t6; V_POB t30", "LUGO"},
        {"V_COD t6; V_NULO t5", ""},
        {"V_POB t30", "LUGO"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campos);
        table->close();
        table->setFields(dataset::FieldDefParser::parse(QString::fromUtf8(caso.campos)));
        table->open();
        table->append();
        // Every other column holds "X", so an editor that went by a remembered column position
        // would give itself away.
        for (int i = 0; i < table->fieldCount(); ++i)
            table->setValue(i, table->field(i).name() == u"V_POB" ? QStringLiteral("LUGO") : QStringLiteral("X"));
        table->post();
        EXPECT_EQ(exacto->text(), QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(minusculas->text(), QString::fromUtf8(caso.mostrado));
    }
}

TEST_F(EditorTest, CurrencyEditFormatsAndValidates)
{
    auto* e = add<CurrencyEdit>();
    e->setDisplayFormat(QStringLiteral(",0.00 €;-,0.00 €"));
    e->bind(table.get(), QStringLiteral("F_IMPORTE"));
    EXPECT_EQ(e->text(), QStringLiteral("120,50 €"));
    e->setFocus();
    // With the focus the amount drops its format: no currency, no thousands and no padding zero,
    // so "120,50 €" is edited as "120,5".
    EXPECT_EQ(e->text(), QStringLiteral("120,5"));
    int validated = 0;
    // A text that cannot be read as a number arrives as a String variant; here it becomes 0 and
    // the error is cleared. A value above 1000 is replaced in place, so what the handler leaves in
    // value is what gets written: 2500,75 ends up as 1000.
    e->setValidateHandler([&](CurrencyEdit&, core::Variant& value, bool& error) {
        ++validated;
        if (value.kind() == core::VariantKind::String) {
            value = 0;
            error = false;
        } else if (value.toDouble() > 1000) {
            value = 1000.0;
        }
    });
    typeAndLeave(e, QStringLiteral("2500,75"));
    EXPECT_EQ(validated, 1);
    EXPECT_DOUBLE_EQ(table->value(QStringLiteral("F_IMPORTE")).toDouble(), 1000.0);
    EXPECT_EQ(e->text(), QStringLiteral("1.000,00 €"));
    // Letters are refused while typing: the selected number stays.
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("dos"));
    EXPECT_EQ(e->text(), QStringLiteral("1000"));
    // The "d" is refused as it is typed and the rest goes in, leaving "12,5".
    typeAndLeave(e, QStringLiteral("12d,5"));
    EXPECT_DOUBLE_EQ(table->value(QStringLiteral("F_IMPORTE")).toDouble(), 12.5);
    // The amounts above were all written into one pending edit, so a single cancel brings back the
    // value first shown.
    table->cancel();
    EXPECT_EQ(e->text(), QStringLiteral("120,50 €"));

    // Without a handler a text that is no number is refused with a message.
    std::vector<QString> messages;
    setErrorHandler([&](const std::exception& ex) { messages.push_back(static_cast<const core::Exception&>(ex).message()); });
    e->setValidateHandler({});
    // The "e" is let in while typing, but "1e" is no number when the editor is left, so the
    // message comes at that point.
    typeAndLeave(e, QStringLiteral("1e"));
    // Removed before the assertions, because the handler refers to a local list and a failed
    // ASSERT would leave the test at once.
    setErrorHandler({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(e->text(), QStringLiteral("120,50 €"));
    // The refused text did not even open an edit.
    EXPECT_EQ(table->state(), dataset::MemTable::State::Browse);
}

// The same value shown again follows the format and the locale of the moment.
TEST_F(EditorTest, CurrencyEditShowsAValueAgainInTheFormatAndLocaleItHasThen)
{
    auto* e = add<CurrencyEdit>();
    // A default-built QLocale copies the default of that moment, which the guard below puts back
    // however the test ends.
    const QLocale spanish;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(spanish); });
    // The steps change one thing at a time: nothing, the locale, the format, then the value. This
    // catches an editor that keeps its old text because the number is the same. A format without
    // the comma does not group thousands, and an empty one shows the plain number in the locale's
    // notation.
    const struct {
        const char* format;
        const QLocale& locale;
        double value;
        const char* shown;
    } steps[] = {
        {",0.00 €", spanish, 1234.5, "1.234,50 €"},
        {",0.00 €", spanish, 1234.5, "1.234,50 €"},
        {",0.00 €", english, 1234.5, "1,234.50 €"},
        {"0.0", english, 1234.5, "1234.5"},
        {"0.0", english, 7.26, "7.3"},
        {"", spanish, 7.25, "7,25"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        QLocale::setDefault(step.locale);
        e->setDisplayFormat(QString::fromUtf8(step.format));
        e->setValue(step.value);
        EXPECT_EQ(e->text(), QString::fromUtf8(step.shown));
    }
}

TEST_F(EditorTest, DateEditKeepsOrDropsTheTimeAndEmptiesAnInvalidEntry)
{
    auto* e = add<DateEdit>();
    e->bind(table.get(), QStringLiteral("D_FECHA"));
    EXPECT_EQ(e->lineEdit()->text(), QStringLiteral("05/01/24"));
    typeAndLeave(e, QStringLiteral("31/12/23 10:30"));
    // Without the time shown, the 10:30 is read but dropped, and the field gets the bare date.
    EXPECT_EQ(table->value(QStringLiteral("D_FECHA")).toDateTime(), *core::DateTime::fromParts(2023, 12, 31));
    e->setTimeShown(true);
    typeAndLeave(e, QStringLiteral("31/12/23 10:30"));
    EXPECT_EQ(table->value(QStringLiteral("D_FECHA")).toDateTime(), *core::DateTime::fromParts(2023, 12, 31, 10, 30));
    EXPECT_EQ(e->lineEdit()->text(), QStringLiteral("31/12/23 10:30:00"));
    typeAndLeave(e, QStringLiteral("45/13/23"));
    // Day 45 of month 13 does not exist, so the field becomes null and the line is emptied instead
    // of going back to the earlier date.
    EXPECT_TRUE(table->value(QStringLiteral("D_FECHA")).isNull());
    EXPECT_EQ(e->lineEdit()->text(), QString());

    // The calendar button is the line's first action (F3 clicks it); a day chosen is the value.
    ASSERT_EQ(e->lineEdit()->actions().value(0), e->button());
    e->button()->trigger();
    QCalendarWidget* calendar = nullptr;
    // The calendar opens in a window of its own, so it is looked for among the visible top-level
    // widgets; the pointer stays null if none of them holds one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (calendar = w->findChild<QCalendarWidget*>()))
            break;
    ASSERT_NE(calendar, nullptr);
    // Emitted by hand in place of a click on a day. The field receives that day at midnight
    // although the time is shown.
    Q_EMIT calendar->activated(QDate(2024, 2, 29));
    EXPECT_EQ(table->value(QStringLiteral("D_FECHA")).toDateTime(), *core::DateTime::fromParts(2024, 2, 29));
}

TEST_F(EditorTest, DateEditRefusesLettersAndKeepsItsDate)
{
    const auto dia = [](int y, int m, int d) { return core::Variant(*core::DateTime::fromParts(y, m, d)); };
    struct Case {
        const char* typed;
        bool masked;
        const char* shown;
        int day;
        bool refused;
    };
    // A refused key spoils the whole entry: "0a1" contains the digits of a valid day, yet the old
    // date stays. "01" under the mask overwrites just the day, turning 31/12/26 into 01/12/26.
    const Case cases[] = {
        {"REP01", true, "31/12/26", 31, true},
        {"REP01", false, "31/12/26", 31, true},
        {"01", true, "01/12/26", 1, false},
        {"0a1", true, "31/12/26", 31, true},
        {"15+", true, "31/12/26", 31, true},
        {"15/11/26", false, "15/11/26", 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table->edit();
        table->setValue(QStringLiteral("D_FECHA"), dia(2026, 12, 31));
        table->post();
        auto* e = add<DateEdit>();
        // With everything selected on entry, typing would replace the whole date; the masked cases
        // need the cursor at the start to overwrite the first section.
        e->setSelectAllOnEntry(false);
        if (c.masked)
            e->setEditMask(QStringLiteral("!99/99/00;1;_"));
        e->bind(table.get(), QStringLiteral("D_FECHA"));
        QSignalSpy refused(e, &DateEdit::keyRefused);
        e->focusTarget()->setFocus();
        e->lineEdit()->setCursorPosition(0);
        // Without a mask the text is free, so the old date is selected for the typed one to
        // replace it.
        if (!c.masked)
            e->lineEdit()->selectAll();
        QTest::keyClicks(e->lineEdit(), QString::fromLatin1(c.typed));
        other->setFocus();
        EXPECT_EQ(e->lineEdit()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(table->value(QStringLiteral("D_FECHA")).toDateTime().date().day(), c.day);
        EXPECT_EQ(refused.count() > 0, c.refused);
        table->cancel();
        delete e;
    }
}

TEST_F(EditorTest, ChoosingEditorsWriteAtOnce)
{
    auto* combo = add<ComboBox>();
    combo->addItems({QStringLiteral("MADRID"), QStringLiteral("LUGO")});
    combo->bind(table.get(), QStringLiteral("V_POB"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("MADRID"));
    combo->setCurrentIndex(1);
    // QComboBox emits activated when the user chooses, not when code sets the index, so the test
    // adds it by hand.
    Q_EMIT combo->activated(1);
    EXPECT_EQ(cell("V_POB"), QStringLiteral("LUGO"));
    table->post();

    auto* images = add<ImageComboBox>();
    images->setItems({{3, QStringLiteral("Tres"), -1}, {4, QStringLiteral("Cuatro"), -1}, {7, QStringLiteral("Siete"), -1}});
    images->bind(table.get(), QStringLiteral("I_BULTOS"));
    EXPECT_EQ(images->currentText(), QStringLiteral("Tres"));
    // Here the change of index is enough: the value 7 of the chosen item goes to the field without
    // leaving the editor.
    images->setCurrentIndex(2);
    EXPECT_EQ(table->value(QStringLiteral("I_BULTOS")).toInt(), 7);
    table->post();
    table->next();
    // The next row holds a value that no item has, so nothing is selected.
    EXPECT_EQ(images->currentIndex(), -1);
    // A listener of the change that writes another field of a row being inserted keeps the choice.
    table->append();
    // The field must already hold the choice when the signal comes. Writing another field then
    // makes bound editors read again, and that read must not put the old choice back.
    const QMetaObject::Connection escribe = QObject::connect(images, &ImageComboBox::changed, images, [this, images] {
        EXPECT_EQ(table->value(QStringLiteral("I_BULTOS")), images->value());
        table->setValue(QStringLiteral("V_POB"), QStringLiteral("OURENSE"));
    });
    images->setCurrentIndex(1);
    QObject::disconnect(escribe);
    EXPECT_EQ(images->value().toInt(), 4);
    EXPECT_EQ(table->value(QStringLiteral("I_BULTOS")).toInt(), 4);
    table->cancel();

    auto* check = add<CheckBox>();
    check->bind(table.get(), QStringLiteral("B_ACTIVO"));
    EXPECT_FALSE(check->isChecked());
    QSignalSpy committed(check, &CheckBox::valueCommitted);
    check->click();
    EXPECT_EQ(committed.count(), 1);
    EXPECT_TRUE(table->value(QStringLiteral("B_ACTIVO")).toBool());
    table->post();

    auto* sn = add<CheckBox>();
    // The box can stand for two texts instead of a boolean: ticked, the field gets "S".
    sn->setCheckValues(QStringLiteral("S"), QStringLiteral("N"));
    sn->bind(table.get(), QStringLiteral("V_NULO"));
    sn->click();
    EXPECT_EQ(cell("V_NULO"), QStringLiteral("S"));
    table->cancel();
}

TEST_F(EditorTest, MemoTimeButtonAndImageEditors)
{
    auto* memo = add<Memo>();
    memo->bind(table.get(), QStringLiteral("V_POB"));
    memo->setFocus();
    memo->setPlainText(QStringLiteral("DOS\nLÍNEAS"));
    other->setFocus();
    // Line breaks are stored as CR LF, although the memo itself works with a single line feed.
    EXPECT_EQ(cell("V_POB"), QStringLiteral("DOS\r\nLÍNEAS"));
    table->cancel();
    // Committed while it keeps the focus, as a save from a toolbar does.
    memo->setFocus();
    memo->setPlainText(QStringLiteral("TRES"));
    // Writes the value with no focus change to trigger it, and the memo can go on being edited.
    Editor::commitFocused();
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(cell("V_POB"), QStringLiteral("TRES"));
    table->cancel();

    auto* time = add<TimeEdit>();
    time->bind(table.get(), QStringLiteral("D_FECHA"));
    time->setFocus();
    time->setTime(QTime(9, 45));
    other->setFocus();
    // The field holds date and time together; the editor replaces the time and keeps the date, 5
    // January 2024.
    EXPECT_EQ(table->value(QStringLiteral("D_FECHA")).toDateTime(), *core::DateTime::fromParts(2024, 1, 5, 9, 45));
    table->cancel();

    auto* button = add<ButtonEdit>();
    const int lookup = button->addButton(QIcon(), QStringLiteral("Buscar"), 3);
    QSignalSpy clicked(button, &ButtonEdit::buttonClicked);
    button->clickButton(lookup);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries 0, the index of the first button, and not the 3 passed to addButton.
    EXPECT_EQ(clicked.first().first().toInt(), 0);
    button->setButtonVisible(lookup, false);
    button->clickButton(lookup);
    // The count stays at 1: clicking a hidden button does nothing, even when code does it.
    EXPECT_EQ(clicked.count(), 1);
    button->bind(table.get(), QStringLiteral("V_COD"));
    EXPECT_EQ(button->text(), QStringLiteral("000001"));

    auto* image = add<ImageEdit>();
    auto pictures = std::make_unique<dataset::MemTable>();
    pictures->setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; IM_IMAGEN bl")));
    pictures->open();
    pictures->append();
    pictures->setValue(QStringLiteral("I_ID"), 1);
    pictures->post();
    image->bind(pictures.get(), QStringLiteral("IM_IMAGEN"));
    EXPECT_FALSE(image->hasPicture());
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    // Setting the picture writes the bound field, so the table can be posted right away and
    // returns the very bytes it was given.
    image->setPicture(png);
    pictures->post();
    EXPECT_EQ(pictures->value(QStringLiteral("IM_IMAGEN")).toBytes(), png);
    EXPECT_TRUE(image->hasPicture());
}

TEST_F(EditorTest, DigitsTypedIntoATimeWithNothingSelectedOverwriteItsSections)
{
    // Two digits complete the hours and the next ones go to the minutes. "13" leaves the minutes
    // at 00, and "1a745" reads as 1, 7, 4, 5.
    const struct {
        const char* nombre;
        QString tecleado;
        QTime hora;
    } casos[] = {
        {"four digits", QStringLiteral("0930"), QTime(9, 30)},
        {"the minutes only after the hours", QStringLiteral("13"), QTime(13, 0)},
        {"a letter among them is dropped", QStringLiteral("1a745"), QTime(17, 45)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto* time = add<TimeEdit>();
        time->setSelectAllOnEntry(false);
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        // Reached by Tab, as the forms set their times: nothing selected, the cursor at the start.
        time->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(time, c.tecleado);
        EXPECT_EQ(time->time(), c.hora);
    }
}

// A null time shows nothing, not midnight; typed into, it takes the time, midnight too; a field
// holding midnight shows it.
TEST_F(EditorTest, ANullTimeShowsEmptyUntilATimeIsTyped)
{
    const struct {
        const char* nombre;
        QString tecleado;
        QString texto;
        std::optional<QTime> hora; // what the field holds after leaving; none: still null
    } casos[] = {
        {"left untouched", QString(), QString(), std::nullopt},
        {"a time typed", QStringLiteral("0930"), QStringLiteral("09:30"), QTime(9, 30)},
        {"midnight typed", QStringLiteral("0000"), QStringLiteral("00:00"), QTime(0, 0)},
        {"a letter alone", QStringLiteral("a"), QString(), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        table->edit();
        table->setValue(QStringLiteral("D_FECHA"), core::Variant::null());
        auto* time = add<TimeEdit>();
        time->setSelectAllOnEntry(false);
        time->bind(table.get(), QStringLiteral("D_FECHA"));
        // Trimmed, because the box may show blanks instead of an empty text.
        EXPECT_EQ(time->text().trimmed(), QString());
        time->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(time, c.tecleado);
        EXPECT_EQ(time->text().trimmed(), c.texto);
        if (c.tecleado.isEmpty()) {
            // Tab leaves it shown empty, there being no sections to walk.
            QTest::keyClick(time, Qt::Key_Tab);
            EXPECT_FALSE(time->hasFocus());
        }
        other->setFocus();
        const core::Variant v = table->value(QStringLiteral("D_FECHA"));
        // Typing "0000" must store a real midnight, which is not the same as null; a letter alone
        // must leave the field null.
        if (c.hora) {
            ASSERT_EQ(v.kind(), core::VariantKind::DateTime) << "typed: " << time->text().toStdString();
            EXPECT_EQ(v.toDateTime().time(), *c.hora);
        } else {
            EXPECT_TRUE(v.isEmpty());
            EXPECT_EQ(time->text().trimmed(), QString());
        }
        // Zero as a DateTime has no time part, that is, midnight. The same editor must show it
        // now, after having shown empty for null.
        table->setValue(QStringLiteral("D_FECHA"), core::DateTime(0.0));
        EXPECT_EQ(time->text(), QStringLiteral("00:00")) << "a field holding midnight shows it";
        table->cancel();
        delete time;
    }
}

TEST_F(EditorTest, FocusedEditorTakesTheFocusColour)
{
    auto* e = add<TextEdit>();
    // Kept before the colour is set, as the reference for what must come back when the focus
    // leaves.
    const QPalette antes = e->palette();
    e->setFocusColor(QColor(255, 234, 188));
    e->setFocus();
    EXPECT_EQ(e->palette().color(QPalette::Base), QColor(255, 234, 188));
    other->setFocus();
    // Each colour group gets its own background back: disabled while browsing, the box looks
    // read-only as before it had the focus.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        SCOPED_TRACE(int(g));
        EXPECT_EQ(e->palette().color(g, QPalette::Base), antes.color(g, QPalette::Base));
    }
    auto* date = add<DateEdit>();
    date->setFocusColor(Qt::yellow);
    date->setFocus();
    // In a composite editor the colour goes to the inner line, the part the user sees as the box.
    EXPECT_EQ(date->lineEdit()->palette().color(QPalette::Base), QColor(Qt::yellow));
}

TEST_F(EditorTest, AFocusedColouredEditorCanBeDestroyed)
{
    for (const bool date : {false, true}) {
        Editor* e = date ? static_cast<Editor*>(add<DateEdit>()) : add<TextEdit>();
        e->setFocusColor(Qt::yellow);
        e->focusTarget()->setFocus();
        ASSERT_TRUE(e->focusTarget()->hasFocus());
        // A focused widget loses the focus while it is being torn down, which is when an editor
        // that reacts to focus changes could touch parts already gone. Editor is cast to the
        // widget class because that is the object to delete.
        delete dynamic_cast<QWidget*>(e);
    }
    EXPECT_TRUE(other->isVisible());
}

// An editor never takes more than its column holds: a line is refused past the size while typing,
// a text pasted into a memo is cut at it (a line break stored as CR LF counts two), and both keep
// taking typing afterwards. A text set while the editor has no focus shows from its start.
TEST_F(EditorTest, EditorsKeepToTheirColumnsSizeAndShowALongTextFromItsStart)
{
    auto* poblacion = add<TextEdit>();
    poblacion->bind(table.get(), QStringLiteral("V_POB"));
    typeAndLeave(poblacion, QString(40, QLatin1Char('a')));
    // The column takes 30 characters, so the last ten are refused one by one as they are typed.
    EXPECT_EQ(cell("V_POB"), QString(30, QLatin1Char('a')));
    poblacion->setFocus();
    QTest::keyClick(poblacion, Qt::Key_End);
    QTest::keyClick(poblacion, Qt::Key_Backspace);
    // A full box must still be editable: one character deleted makes room for exactly one.
    QTest::keyClicks(poblacion, QStringLiteral("z"));
    other->setFocus();
    EXPECT_EQ(cell("V_POB"), QString(29, QLatin1Char('a')) + QLatin1Char('z'));

    auto* codigo = add<ButtonEdit>();
    codigo->bind(table.get(), QStringLiteral("V_COD"));
    EXPECT_EQ(codigo->maxLength(), 6);

    auto* memo = add<Memo>();
    memo->bind(table.get(), QStringLiteral("V_POB"));
    memo->setFocus();
    memo->selectAll();
    memo->insertPlainText(QStringLiteral("ab\n") + QString(2000, QLatin1Char('x')));
    // "ab" and the line break count 4, since the break is stored as CR LF, which leaves 26 of the
    // 30 for the x's.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\n") + QString(26, QLatin1Char('x')));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(memo, Qt::Key_Backspace);
    // Three x's deleted leave 23, and "FIN" fills the column again: 4 + 23 + 3 = 30.
    QTest::keyClicks(memo, QStringLiteral("FIN"));
    other->setFocus();
    EXPECT_EQ(cell("V_POB"), QStringLiteral("ab\r\n") + QString(23, QLatin1Char('x')) + QStringLiteral("FIN"));
    table->cancel();

    auto* nombre = add<TextEdit>();
    // Made too narrow for the text, so the cursor position decides which end is visible.
    nombre->resize(40, nombre->height());
    nombre->setText(QStringLiteral("Agencia de demostración"));
    EXPECT_EQ(nombre->cursorPosition(), 0);
    // The same text again in a read-only box (a shipment shown again after its save) keeps it.
    nombre->setReadOnly(true);
    nombre->setText(QStringLiteral("Agencia de demostración"));
    EXPECT_EQ(nombre->cursorPosition(), 0);
    // Likewise in a disabled one (a form's panels while browsing), and in one disabled with its
    // cursor left at the end.
    nombre->setReadOnly(false);
    nombre->setEnabled(false);
    nombre->setText(QStringLiteral("Agencia de demostración"));
    EXPECT_EQ(nombre->cursorPosition(), 0);
    nombre->setEnabled(true);
    nombre->setCursorPosition(5);
    nombre->setEnabled(false);
    // Disabling the box must itself bring the start into view, as no new text is set here.
    EXPECT_EQ(nombre->cursorPosition(), 0);
}

TEST_F(EditorTest, AValueReadAgainUnchangedLeavesEachEditorAsShowingItAfreshDoes)
{
    // Another field of the row changes: every bound editor reads its own, unchanged, again.
    int bultos = 0;
    // The counter gives a different number on each call, so the row really changes and the bound
    // editors read again.
    const auto otroCampo = [this, &bultos] {
        table->edit();
        table->setValue(QStringLiteral("I_BULTOS"), ++bultos);
        table->post();
    };
    table->edit();
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("VALLADOLID"));
    table->setValue(QStringLiteral("F_IMPORTE"), 12.5);
    table->post();
    // The reads that follow the change leave a text line without the focus showing its start and
    // an amount, aligned right, its end.
    const struct {
        const char* caso;
        std::function<void(QLineEdit&)> antes;
    } casos[] = {
        {"cursor moved", [](QLineEdit& l) { l.setCursorPosition(3); }},
        {"a selection", [](QLineEdit& l) { l.setSelection(1, 3); }},
        {"a text the program set", [](QLineEdit& l) { l.setText(QStringLiteral("OTRA")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* texto = add<TextEdit>();
        texto->bind(table.get(), QStringLiteral("V_POB"));
        auto* importe = add<CurrencyEdit>();
        importe->bind(table.get(), QStringLiteral("F_IMPORTE"));
        for (QLineEdit* linea : {static_cast<QLineEdit*>(texto), static_cast<QLineEdit*>(importe)}) {
            SCOPED_TRACE(linea->metaObject()->className());
            // This first read settles the line, so the text taken next is the one a fresh showing
            // gives.
            otroCampo();
            const QString mostrado = linea->text();
            ASSERT_FALSE(mostrado.isEmpty());
            c.antes(*linea);
            otroCampo();
            EXPECT_EQ(linea->text(), mostrado);
            EXPECT_FALSE(linea->hasSelectedText());
            // Undo must not bring back a text that belongs to an earlier showing.
            EXPECT_FALSE(linea->isUndoAvailable());
            EXPECT_EQ(linea->cursorPosition(), qobject_cast<TextEdit*>(linea) ? 0 : int(mostrado.size()));
        }
        delete texto;
        delete importe;
    }

    auto* memo = add<Memo>();
    memo->bind(table.get(), QStringLiteral("V_POB"));
    QTextCursor cursor = memo->textCursor();
    // The memo follows the same rule as a text line: moved to 4 without the focus, its cursor is
    // back at 0 after the read.
    cursor.setPosition(4);
    memo->setTextCursor(cursor);
    otroCampo();
    EXPECT_EQ(memo->textCursor().position(), 0);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("X"));
    other->setFocus();
    // Confirms that the typing was committed, so the following read finds in the field the text
    // the memo already shows.
    ASSERT_EQ(cell("V_POB"), QStringLiteral("VALLADOLIDX"));
    ASSERT_TRUE(memo->document()->isUndoAvailable());
    otroCampo();
    EXPECT_FALSE(memo->document()->isUndoAvailable()) << "read again, the typing is no longer undone";
    EXPECT_EQ(memo->textCursor().position(), 0);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("VALLADOLIDX"));
}
