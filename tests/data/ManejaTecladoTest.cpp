/*
 * Sends key presses to real windows and checks what the keyboard handler makes of them. The
 * handler is a fixture member that the tests never call: it sees the keys because it exists while
 * they are delivered. A test builds a window, activates it with a chosen control focused, presses
 * a key, and looks at where the focus went, which actions or buttons ran, and whether the key
 * still reached the window. Window and its derived forms record those events, and the kind of form
 * decides which keys the handler acts on. Windows must be active before a key is sent, since the
 * handler's work depends on the focus.
 */
#include "data/ManejaTeclado.h"

#include "data/BaseFormInterface.h"
#include "data/ListFormInterface.h"
#include "data/ConmutadorVentanas.h"
#include "platform/core/Registry.h"
#include "platform/widgets/CheckList.h"
#include "tests/support/Printers.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SessionGuard.h"
#include "tests/data/TestGrid.h"
#include "tests/platform/widgets/GridTestTable.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridSite.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A window of the tests: its controls in tab order, the keys that reached it. Like the exempt
// forms, it keeps the keys that reach it (no Esc of QDialog's own).
class Window : public QDialog {
public:
    explicit Window(const char* name)
    {
        // The object name matters to the code under test: the exempt forms are listed by it.
        setObjectName(QString::fromUtf8(name));
        // Passing the window as parent installs the layout, which add() relies on.
        new QVBoxLayout(this);
    }

    template <class W>
    W* add(const char* name)
    {
        // Qt's default tab order is the order of creation, so the order of the add() calls in a
        // test decides where Enter and the arrows lead.
        auto* w = new W(this);
        w->setObjectName(QString::fromUtf8(name));
        layout()->addWidget(w);
        return w;
    }
    QAction* action(const char* name, bool enabled = true)
    {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromUtf8(name));
        a->setEnabled(enabled);
        // The lambda keeps the pointer, not a copy of the text, so the name must outlive the
        // action; the tests pass string literals. A test may connect further slots to the returned
        // action, and they run after this one.
        QObject::connect(a, &QAction::triggered, this, [this, name] { ran.append(QString::fromUtf8(name)); });
        return a;
    }

    // A key listed here was consumed neither by the handler nor by the focused control, so it
    // tells a handled key from one that was passed on.
    QList<int> keysReached;
    QStringList ran;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        keysReached.append(e->key());
        e->accept();
    }
};

// A form derived from the base form.
class BaseForm : public Window, public BaseFormInterface {
public:
    using Window::Window;
    // Records the control being left, with > for forward and < for backward, and then really moves
    // the focus. The log shows the separate steps, which the final focus alone would hide.
    void SeleccionaSiguiente(QWidget* current, bool forward, bool checkTabStop) override
    {
        EXPECT_TRUE(checkTabStop);
        moves.append(current->objectName() + (forward ? QStringLiteral(">") : QStringLiteral("<")));
        focusNextPrevChild(forward);
    }
    // Returning true claims the key, so the focused control does not get it. Keys outside the
    // previewed list go their usual way.
    bool TeclaPrevia(const QKeyEvent& key) override
    {
        if (!previewed.contains(key.keyCombination()))
            return false;
        previews.append(key.keyCombination());
        return true;
    }
    QStringList moves;
    QList<QKeyCombination> previewed;
    QList<QKeyCombination> previews;
};

class ListForm : public BaseForm, public ListFormInterface {
public:
    ListForm(const char* name, bool direct) : BaseForm(name), m_direct(direct) {}
    dataset::GridView& grdManBaseDatos() override { return *grid; }
    void setModo(TModo) override {}
    void setNomMenu(const QString&) override {}
    void setCaptionMenu(const QString&) override {}
    bool muestraModal() override { return false; }
    bool isDirectListForm() const override { return m_direct; }
    // Null until the test assigns it. That must happen before a key is pressed, because
    // grdManBaseDatos dereferences it.
    TestGrid* grid = nullptr;

private:
    // False stands for a form that descends from a list form without being one directly, for which
    // the grid's + key must do nothing.
    bool m_direct;
};

// Showing the switcher is counted but does not set open; the test sets that itself to play the
// state in which the switcher is already on screen.
struct ConmutadorFalso : ConmutadorVentanas {
    bool open = false;
    int shown = 0;
    bool estaAbierto() const override { return open; }
    void MuestraConmutaForm() override { ++shown; }
};

// Focus is reported for the active window alone, so activation is awaited before the focus is set
// and checked. A failed ASSERT leaves just this helper, and the calling test goes on.
void activate(QWidget& window, QWidget* focus)
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (focus) {
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to the focused widget, as it would from the keyboard, and to the active window
    // when nothing has the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(target);
    QTest::keyClick(target, key, modifiers);
}

QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

class ManejaTecladoTest : public ::testing::Test {
protected:
    // Declared before the handler, so it is set up first and torn down last.
    SessionGuard session;
    ManejaTeclado handler;
    ConmutadorFalso switcher;
};

} // namespace

// The cases share one form and run in order. The check list starts on its middle row and takes
// Down, Up, Up, going from row 1 to 2, back to 1 and then to 0, without losing the focus. A plain
// list box behaves differently: Down leaves it even though it has a second item.
TEST_F(ManejaTecladoTest, EnterAndTheArrowsMoveBetweenTheFieldsOfABaseForm)
{
    BaseForm form("fEdClientes");
    auto* code = form.add<QLineEdit>("edCodigo");
    auto* kind = form.add<QComboBox>("cbTipo");
    kind->addItems({QStringLiteral("A"), QStringLiteral("B")});
    auto* date = form.add<QDateEdit>("deAlta");
    auto* active = form.add<QCheckBox>("chkActivo");
    auto* scan = form.add<QLineEdit>("edLectura");
    // This property tells the handler to leave the editor's keys alone, so Return arrives at the
    // line edit and emits returnPressed.
    scan->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    auto* notes = form.add<QPlainTextEdit>("mmObs");
    auto* list = form.add<QListWidget>("lbLista");
    list->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
    auto* checks = form.add<widgets::CheckList>("chlbAgencias");
    checks->addItem(QStringLiteral("000001"), QStringLiteral("Central"), true);
    checks->addItem(QStringLiteral("000002"), QStringLiteral("Norte"), true);
    checks->addItem(QStringLiteral("000003"), QStringLiteral("Sur"), true);
    checks->setCurrentRow(1);
    activate(form, code);
    QSignalSpy scanReturn(scan, &QLineEdit::returnPressed);

    struct Case {
        QWidget* from;
        Qt::Key key;
        const char* to;
        QStringList moves;
    };
    // A date editor is left and entered again before the real move, which gives three entries. For
    // Up these are forward to chkActivo, back to deAlta, then back to cbTipo.
    const Case cases[] = {
        {code, Qt::Key_Return, "cbTipo", {QStringLiteral("edCodigo>")}},
        {code, Qt::Key_Enter, "cbTipo", {QStringLiteral("edCodigo>")}},
        {kind, Qt::Key_Down, "deAlta", {QStringLiteral("cbTipo>")}},
        {kind, Qt::Key_Up, "edCodigo", {QStringLiteral("cbTipo<")}},
        {date, Qt::Key_Up, "cbTipo", {QStringLiteral("deAlta>"), QStringLiteral("chkActivo<"), QStringLiteral("deAlta<")}},
        {date, Qt::Key_Return, "chkActivo",
         {QStringLiteral("deAlta>"), QStringLiteral("chkActivo<"), QStringLiteral("deAlta>")}},
        {active, Qt::Key_Down, "edLectura", {QStringLiteral("chkActivo>")}},
        {scan, Qt::Key_Return, "edLectura", {}},
        {notes, Qt::Key_Return, "mmObs", {}},
        {list, Qt::Key_Down, "chlbAgencias", {QStringLiteral("lbLista>")}},
        {checks, Qt::Key_Down, "chlbAgencias", {}},
        {checks, Qt::Key_Up, "chlbAgencias", {}},
        {checks, Qt::Key_Up, "chlbAgencias", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString() + " " + QKeySequence(c.key).toString().toStdString());
        c.from->setFocus();
        form.moves.clear();
        press(c.key);
        EXPECT_EQ(focusName(), QString::fromUtf8(c.to));
        EXPECT_EQ(form.moves, c.moves);
    }
    EXPECT_EQ(scanReturn.count(), 1) << "an editor with its own key handler gets Enter";
    // A multi-line editor keeps Return for itself and inserts a line break, so the focus stays.
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(kind->currentIndex(), 0) << "the arrows did not change the combo box";
    EXPECT_EQ(checks->currentRow(), 0) << "the arrows went through the check list's items: down, up, up";
}

// The same kind of field in a window that is no base form: Return does not move the focus but
// arrives at the edit, and Down does not move it either.
TEST_F(ManejaTecladoTest, OutsideABaseFormEnterGoesOn)
{
    Window plain("fOtra");
    auto* first = plain.add<QLineEdit>("edUno");
    plain.add<QLineEdit>("edDos");
    activate(plain, first);
    QSignalSpy returned(first, &QLineEdit::returnPressed);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    EXPECT_EQ(focusName(), QStringLiteral("edUno"));
    EXPECT_EQ(returned.count(), 1);
}

// A grid without a double-click handler lets Return pass through to the form. In both rounds the
// focus stays in the grid, so Enter never acts there as a move to the next field.
TEST_F(ManejaTecladoTest, EnterInAGridRunsItsDoubleClickHandler)
{
    for (bool withHandler : {true, false}) {
        SCOPED_TRACE(withHandler);
        BaseForm form("fManClientes");
        auto* grid = new TestGrid(nullptr, &form);
        grid->setObjectName(QStringLiteral("grManBase"));
        form.layout()->addWidget(grid);
        form.add<QLineEdit>("edBusca");
        int doubleClicks = 0;
        if (withHandler)
            grid->onCellDoubleClick = [&doubleClicks] { ++doubleClicks; };
        activate(form, grid);
        press(Qt::Key_Return);
        EXPECT_EQ(doubleClicks, withHandler ? 1 : 0);
        EXPECT_EQ(focusName(), QStringLiteral("grManBase"));
        EXPECT_TRUE(form.moves.isEmpty());
        EXPECT_EQ(form.keysReached.contains(Qt::Key_Return), !withHandler);
    }
}

// Enter in a filter-row cell applies what it holds and leaves the rows alone; on a data cell it
// runs the grid's double-click handler, filter row shown or not.
TEST_F(ManejaTecladoTest, EnterInAGridsFilterRowAppliesTheCellAndNeverActsOnARow)
{
    enum class Foco { FiltroTexto, FiltroCasilla, Celda };
    struct Case {
        const char* name;
        Foco foco;
        Qt::Key key;
        bool filterRow;
        int doubleClicks;
        // Rows left after the key, out of the table's 8. MADRID in the text cell leaves 3 and the
        // check-box choice leaves 5; a key on a data cell filters nothing.
        int rows;
    };
    const Case cases[] = {
        {"Return in a text cell", Foco::FiltroTexto, Qt::Key_Return, true, 0, 3},
        {"keypad Enter in a text cell", Foco::FiltroTexto, Qt::Key_Enter, true, 0, 3},
        {"Return in a check-box cell", Foco::FiltroCasilla, Qt::Key_Return, true, 0, 5},
        {"Return on a data cell under the filter row", Foco::Celda, Qt::Key_Return, true, 1, 8},
        {"keypad Enter on a data cell", Foco::Celda, Qt::Key_Enter, false, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the form, so the view, a child of the form, is destroyed while its table
        // still exists.
        const std::unique_ptr<dataset::MemTable> table = makeGridTestTable();
        BaseForm form("fInfEnvios");
        auto* view = new widgets::GridTableView(&form);
        const GridTestColumns columns = showGridTestTable(*view, table.get());
        view->setFilterRowVisible(c.filterRow);
        form.layout()->addWidget(view);
        form.add<QLineEdit>("edDespues");
        form.resize(700, 400);
        int doubleClicks = 0;
        view->setCellDoubleClickHandler([&doubleClicks] { ++doubleClicks; });
        // The data cells take their keys through the site widget, while the filter-row cases
        // replace it with the editor in the header.
        QWidget* focus = view->site();
        if (c.foco == Foco::FiltroTexto) {
            focus = view->header()->filterEditor(columns.pob);
        } else if (c.foco == Foco::FiltroCasilla) {
            auto* combo = view->header()->findChild<QComboBox*>();
            ASSERT_NE(combo, nullptr);
            focus = combo;
        }
        ASSERT_NE(focus, nullptr);
        activate(form, focus);
        if (c.foco == Foco::FiltroTexto) {
            QTest::keyClicks(focus, QStringLiteral("MADRID"));
        } else if (c.foco == Foco::FiltroCasilla) {
            // The first "true" chosen without applying it: Enter does.
            const QSignalBlocker quiet(focus);
            static_cast<QComboBox*>(focus)->setCurrentIndex(1);
        }
        // Guards the cases themselves: had typing or choosing already filtered the rows, the count
        // after Enter would prove nothing.
        EXPECT_EQ(view->rowCount(), 8) << "nothing applied before Enter";
        press(c.key);
        EXPECT_EQ(doubleClicks, c.doubleClicks);
        EXPECT_EQ(view->rowCount(), c.rows);
        // The filter stays empty just in the data-cell cases, where Enter counts as a double
        // click.
        EXPECT_EQ(view->filter().isEmpty(), c.foco == Foco::Celda);
        EXPECT_EQ(QApplication::focusWidget(), focus) << focusName().toStdString();
        EXPECT_TRUE(form.moves.isEmpty());
        EXPECT_FALSE(form.keysReached.contains(c.key)) << "the key stopped at the grid";
    }
}

TEST_F(ManejaTecladoTest, EscClosesOrCancelsAndF12AcceptsModalDialogsOnly)
{
    // Forms named here keep Esc and F12 for themselves. FENVIOS shows that upper and lower case do
    // not matter, and fLogin that a modal form can be exempt too.
    SesionActiva.FormulariosSinEsc = {QStringLiteral("fEnvios"), QStringLiteral("fLogin")};
    enum class Ends { Open, Hidden, Accepted, Rejected };
    struct Case {
        const char* form;
        bool modal;
        Qt::Key key;
        Ends ends;
        bool reachesForm;
    };
    // Esc rejects a modal dialog and hides a modeless window. F12 accepts a modal dialog and is
    // passed on by a modeless window, which stays open.
    const Case cases[] = {
        {"fEdCliente", true, Qt::Key_Escape, Ends::Rejected, false},
        {"fEdCliente", true, Qt::Key_F12, Ends::Accepted, false},
        {"fInfEnvios", false, Qt::Key_Escape, Ends::Hidden, false},
        {"fInfEnvios", false, Qt::Key_F12, Ends::Open, true},
        {"fEnvios", false, Qt::Key_Escape, Ends::Open, true},
        {"FENVIOS", false, Qt::Key_Escape, Ends::Open, true},
        {"fLogin", true, Qt::Key_F12, Ends::Open, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + QKeySequence(c.key).toString().toStdString());
        Window form(c.form);
        auto* edit = form.add<QLineEdit>("edNombre");
        form.setModal(c.modal);
        // -1 is neither Accepted nor Rejected, so it still being there means the dialog never
        // finished.
        int result = -1;
        QObject::connect(&form, &QDialog::finished, &form, [&result](int r) { result = r; });
        activate(form, edit);
        press(c.key);
        switch (c.ends) {
        case Ends::Open:
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(result, -1);
            break;
        // A modeless window is judged by its visibility alone; the result code it may finish with
        // is not part of the rule.
        case Ends::Hidden: EXPECT_FALSE(form.isVisible()); break;
        case Ends::Accepted: EXPECT_EQ(result, QDialog::Accepted); break;
        case Ends::Rejected: EXPECT_EQ(result, QDialog::Rejected); break;
        }
        EXPECT_EQ(form.keysReached.contains(c.key), c.reachesForm);
    }
}

// F12 in a modal dialog presses its "Aceptar" (what it does before accepting runs), shown and
// enabled; without one, or while it is hidden or disabled, the dialog is accepted as before.
TEST_F(ManejaTecladoTest, F12PressesTheDialogsAcceptButtonWhenItShowsOne)
{
    // Both button names, bAcepta and bAceptar, are recognised. When such a button can be pressed,
    // the handler clicks it and does not accept the dialog itself, so the result stays -1 here.
    enum class Boton { Ninguno, Habilitado, Deshabilitado, Oculto };
    const struct {
        Boton boton;
        const char* nombre;
        int pulsaciones;
        int resultado;
    } cases[] = {
        {Boton::Ninguno, "bAcepta", 0, QDialog::Accepted},
        {Boton::Habilitado, "bAcepta", 1, -1},
        {Boton::Habilitado, "bAceptar", 1, -1},
        {Boton::Deshabilitado, "bAcepta", 0, QDialog::Accepted},
        {Boton::Oculto, "bAcepta", 0, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.boton)) + " " + c.nombre);
        Window form("fEnviosInc");
        auto* edit = form.add<QLineEdit>("memObs");
        int pulsaciones = 0;
        if (c.boton != Boton::Ninguno) {
            // Its own command decides whether the dialog closes; this one does not close it.
            auto* acepta = form.add<QPushButton>(c.nombre);
            QObject::connect(acepta, &QPushButton::clicked, &form, [&pulsaciones] { ++pulsaciones; });
            acepta->setEnabled(c.boton != Boton::Deshabilitado);
            // A widget hidden explicitly stays hidden when its parent is shown, so hiding the
            // button before the dialog opens is enough.
            acepta->setVisible(c.boton != Boton::Oculto);
        }
        form.setModal(true);
        int result = -1;
        QObject::connect(&form, &QDialog::finished, &form, [&result](int r) { result = r; });
        activate(form, edit);
        press(Qt::Key_F12);
        EXPECT_EQ(pulsaciones, c.pulsaciones);
        EXPECT_EQ(result, c.resultado);
    }
}

// F9 runs its action on a base form but not on a plain window that has the same action. F4 depends
// on the focus: in a grid it runs one action, inside a pivot another, and in an ordinary field
// none.
TEST_F(ManejaTecladoTest, FunctionKeysRunTheFormsEnabledActions)
{
    struct Case {
        bool baseForm;
        bool inGrid;
        bool inPivot;
        Qt::Key key;
        QStringList ran;
    };
    const Case cases[] = {
        {true, false, false, Qt::Key_F9, {QStringLiteral("acIrEnvio")}},
        {true, false, false, Qt::Key_F11, {}},
        {false, false, false, Qt::Key_F9, {}},
        {true, true, false, Qt::Key_F4, {QStringLiteral("acAjustarAncAdec")}},
        {true, false, true, Qt::Key_F4, {QStringLiteral("acAjustarAncAdecPivot")}},
        {true, false, false, Qt::Key_F4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.baseForm ? "base " : "plain ") + (c.inGrid ? "grid " : "") + (c.inPivot ? "pivot " : "")
                     + QKeySequence(c.key).toString().toStdString());
        std::unique_ptr<Window> form = c.baseForm ? std::make_unique<BaseForm>("fEnvios") : std::make_unique<Window>("fOtra");
        form->action("acIrEnvio");
        // Added disabled: the F11 case expects that nothing runs.
        form->action("acIrRecogida", false);
        form->action("acAjustarAncAdec");
        form->action("acAjustarAncAdecPivot");
        QWidget* focus = form->add<QLineEdit>("edCodigo");
        if (c.inGrid) {
            auto* grid = new TestGrid(nullptr, form.get());
            form->layout()->addWidget(grid);
            focus = grid;
        }
        if (c.inPivot) {
            auto* pivot = form->add<QWidget>("pgPivot");
            // The pivot is an ordinary widget recognised by this property. The focus goes to an
            // edit inside it, so the handler has to find the mark on a parent of the focused
            // control.
            pivot->setProperty(ManejaTeclado::PivotGridProperty, true);
            focus = new QLineEdit(pivot);
        }
        activate(*form, focus);
        press(c.key);
        EXPECT_EQ(form->ran, c.ran);
    }
}

// F3 stands in for the editor's own button: it opens the calendar of a date field, triggers the
// action inside a line edit and drops down a combo box. A read-only edit and one with its own key
// handler are left alone, and there the key goes on to the form.
TEST_F(ManejaTecladoTest, F3OpensTheEditorsCalendarButtonOrList)
{
    BaseForm form("fEdEnvio");
    auto* date = form.add<QDateEdit>("deFecha");
    date->setCalendarPopup(true);
    auto* lookup = form.add<QLineEdit>("beAgencia");
    int lookups = 0;
    QObject::connect(lookup->addAction(QIcon(), QLineEdit::TrailingPosition), &QAction::triggered, &form, [&] { ++lookups; });
    auto* readOnly = form.add<QLineEdit>("beSoloLectura");
    readOnly->setReadOnly(true);
    readOnly->addAction(QIcon(), QLineEdit::TrailingPosition);
    auto* failing = form.add<QLineEdit>("beFalla");
    QObject::connect(failing->addAction(QIcon(), QLineEdit::TrailingPosition), &QAction::triggered, &form,
                     [] { throw std::runtime_error("lookup failed"); });
    auto* own = form.add<QLineEdit>("bePropia");
    own->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    // Counts into the same variable as the first lookup, so the total of 1 also proves that this
    // action did not run.
    QObject::connect(own->addAction(QIcon(), QLineEdit::TrailingPosition), &QAction::triggered, &form, [&] { ++lookups; });
    auto* combo = form.add<QComboBox>("icbTipo");
    combo->addItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
    MessageBoxRecorder boxes;
    activate(form, date);

    press(Qt::Key_F3);
    EXPECT_TRUE(date->calendarWidget()->isVisible());
    // The calendar is a popup window and would keep receiving the keys, so it is closed before the
    // next press.
    date->calendarWidget()->window()->hide();

    for (QLineEdit* edit : {lookup, readOnly, failing, own}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->setFocus();
        form.keysReached.clear();
        press(Qt::Key_F3);
        // The failing action counts as handled: it did run, and its exception is swallowed without
        // passing the key on or showing a message.
        const bool handled = edit == lookup || edit == failing;
        EXPECT_EQ(form.keysReached.contains(Qt::Key_F3), !handled);
    }
    EXPECT_EQ(lookups, 1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "a failing button says nothing here";

    combo->setFocus();
    press(Qt::Key_F3);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

// The keys work under three conditions together: the form is a list form directly, the focus is in
// its grid, and the button is visible. Each of the last three cases breaks one of them.
TEST_F(ManejaTecladoTest, PlusAndSuprClickNewAndDeleteInTheGridOfADirectListForm)
{
    struct Case {
        const char* name;
        bool direct;
        bool inGrid;
        bool deleteVisible;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList clicked;
    };
    const Case cases[] = {
        {"plus", true, true, true, Qt::Key_Plus, Qt::NoModifier, {QStringLiteral("bbtnNuevo")}},
        {"keypad plus", true, true, true, Qt::Key_Plus, Qt::KeypadModifier, {QStringLiteral("bbtnNuevo")}},
        {"supr", true, true, true, Qt::Key_Delete, Qt::NoModifier, {QStringLiteral("bbtnBorrar")}},
        {"supr on a hidden button", true, true, false, Qt::Key_Delete, Qt::NoModifier, {}},
        {"descendant of a list form", false, true, true, Qt::Key_Plus, Qt::NoModifier, {}},
        {"outside the grid", true, false, true, Qt::Key_Plus, Qt::NoModifier, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListForm form("fManClientes", c.direct);
        form.grid = new TestGrid(nullptr, &form);
        form.layout()->addWidget(form.grid);
        auto* search = form.add<QLineEdit>("edBusca");
        QStringList clicked;
        for (const char* name : {"bbtnNuevo", "bbtnBorrar"}) {
            auto* button = form.add<QPushButton>(name);
            // In a dialog push buttons are auto-default. Turning that off keeps them from being
            // pressed as the default button, so a recorded click comes from the key under test.
            button->setAutoDefault(false);
            QObject::connect(button, &QPushButton::clicked, &form, [&clicked, name] { clicked.append(QString::fromUtf8(name)); });
            // Hidden before the form is shown, and so still hidden when the key arrives.
            if (!c.deleteVisible && std::string(name) == "bbtnBorrar")
                button->hide();
        }
        activate(form, c.inGrid ? static_cast<QWidget*>(form.grid) : search);
        press(c.key, c.modifiers);
        EXPECT_EQ(clicked, c.clicked);
    }
}

TEST_F(ManejaTecladoTest, CtrlTabOpensTheSwitcherFromAModelessWindow)
{
    // The handler looks the switcher up in the registry, so it has to be registered before the
    // first press. The registration is withdrawn at the end, while the fixture's switcher still
    // exists.
    core::Registration registrado = core::registerOne<ConmutadorVentanas*>(&switcher);
    Window form("fInfEnvios");
    auto* first = form.add<QLineEdit>("edUno");
    form.add<QLineEdit>("edDos");
    activate(form, first);

    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(switcher.shown, 1);
    // With the switcher already open, Ctrl+Tab does not show it a second time.
    switcher.open = true;
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(switcher.shown, 1);
    switcher.open = false;
    press(Qt::Key_Tab);
    EXPECT_EQ(switcher.shown, 1);
    EXPECT_EQ(focusName(), QStringLiteral("edDos")) << "a plain Tab moves on as usual";

    Window dialog("fEdCliente");
    auto* edit = dialog.add<QLineEdit>("edNombre");
    // The modeless window stays open behind the dialog; what counts is that the active window is
    // modal.
    dialog.setModal(true);
    activate(dialog, edit);
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(switcher.shown, 1) << "not from a modal window";
    registrado.withdraw();
}

// An exception thrown by an action run from a key is caught and reported in one message box, with
// the exception's type on the first line and its text on the second. This differs from F3, where a
// failing button action stays silent.
TEST_F(ManejaTecladoTest, AFailureInsideAKeysWorkReachesTheExceptionHandler)
{
    BaseForm form("fEnvios");
    QObject::connect(form.action("acIrEnvio"), &QAction::triggered, &form, [] { throw std::runtime_error("sin envío"); });
    auto* edit = form.add<QLineEdit>("edCodigo");
    MessageBoxRecorder boxes;
    activate(form, edit);
    press(Qt::Key_F9);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Excepción no controlada: std::runtime_error\nsin envío"));
}

// Names compare without regard to case, so frecogidas matches the listed fRecogidas. A form
// without a name is not exempt.
TEST(PermiteTeclaCierre, IsFalseOnlyForTheExemptForms)
{
    SessionGuard session;
    SesionActiva.FormulariosSinEsc = {QStringLiteral("fEnvios"), QStringLiteral("fRecogidas")};
    EXPECT_FALSE(PermiteTeclaCierre(QStringLiteral("fEnvios")));
    EXPECT_FALSE(PermiteTeclaCierre(QStringLiteral("frecogidas")));
    EXPECT_TRUE(PermiteTeclaCierre(QStringLiteral("fCargos")));
    EXPECT_TRUE(PermiteTeclaCierre(QString()));
}

TEST_F(ManejaTecladoTest, ABaseFormSeesItsPreviewedKeysBeforeTheLineEditWithTheFocus)
{
    BaseForm form("fMainClient");
    auto* search = form.add<QLineEdit>("edBuscar");
    const QKeyCombination ctrlD(Qt::ControlModifier, Qt::Key_D);
    form.previewed = {ctrlD};
    activate(form, search);
    search->setText(QStringLiteral("ABC"));
    // setText leaves the cursor at the end, where Ctrl+D would have nothing to delete. From
    // position 0 it would turn ABC into BC, so unchanged text proves that the form took the key.
    search->setCursorPosition(0);

    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(form.previews, QList<QKeyCombination>{ctrlD});
    EXPECT_EQ(search->text(), QStringLiteral("ABC")); // a line edit deletes a character on Ctrl+D
    // X is not in the previewed list, so TeclaPrevia declines it and the edit inserts it at the
    // cursor, giving xABC.
    press(Qt::Key_X);
    EXPECT_EQ(form.previews.size(), 1);
    EXPECT_EQ(search->text(), QStringLiteral("xABC"));
}

// Esc with a combo box's list open closes the list alone, the window staying open, also as the
// window system sends it: to the window, whose focus stays on the combo box while its list shows.
TEST_F(ManejaTecladoTest, EscInAnOpenComboListClosesTheListAlone)
{
    Window form("fInfEnvios");
    auto* combo = form.add<QComboBox>("cbbEstado");
    combo->addItems({QStringLiteral("Todos"), QStringLiteral("Leída")});
    form.add<QLineEdit>("edNombre");
    activate(form, combo);
    combo->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
    // Sent to the native window instead of a widget, so Qt itself decides where the key goes, as
    // with real input. The handle exists because activate() has already shown the form.
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    // Waits for the list to disappear, since it need not be hidden the moment the key returns. The
    // second Esc must find it closed to act on the window.
    EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }));
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()) << "Esc again closes the window";
}
