/*
 * Checks the helpers that give windows a common look and behaviour: grid and card settings, styles
 * and colours, title painting, search highlighting, retranslation and window placement. The tests
 * build small real widgets, call one helper and read back properties, palettes or the pixels of a
 * rendered image. Look, colour scheme and the translation flag are global, so tests that change
 * them hold a guard that puts them back, while the focus colour and the main form are saved and
 * restored by hand. An in-memory table supplies grid rows, and a catalogue built byte by byte
 * supplies translations.
 */
#include "base/gorbvisual.h"

#include "tests/support/DialogAnswerer.h"
#include "platform/core/MoCatalog.h"
#include "platform/core/Translator.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CardView.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridNavigator.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/TempDir.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using widgets::GridNavigator;
using widgets::GridTableView;

namespace {

// Restores the look and feel and the flag a test changed.
class LookGuard {
public:
    // The current values are read at construction, so the guard has to be created before the test
    // changes anything.
    LookGuard() : m_look(lookAndFeel()), m_scheme(office11Scheme()), m_flag(Retraduciendo) {}
    ~LookGuard()
    {
        setLookAndFeel(m_look);
        setOffice11Scheme(m_scheme);
        Retraduciendo = m_flag;
    }

private:
    LookAndFeel m_look;
    Office11Scheme m_scheme;
    bool m_flag;
};

// Reads the palette role and not a drawn pixel, so it also shows colours that a child inherits
// from its parent.
QColor windowColour(const QWidget& w)
{
    return w.palette().color(QPalette::Window);
}

// A paint box that paints its title as the windows do.
class TitleBox : public QWidget {
public:
    QString caption;
    // Left null here, so the title is painted without an image.
    const QList<QPixmap>* images = nullptr;

protected:
    void paintEvent(QPaintEvent*) override { PintaTitulo(this, caption, images, 0); }
};

// Four rows whose I_N equals the row index. Row 0 holds the same word twice in different case, row
// 2 has an accented capital and row 3 an empty town; the highlight test depends on these.
std::unique_ptr<dataset::MemTable> towns()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t5; V_POB t30; I_N i")));
    t->open();
    const char* names[] = {"Madrid centro madrid", "SEVILLA", "LA CORUÑA", ""};
    for (int i = 0; i < 4; ++i) {
        t->append();
        t->setValue(QStringLiteral("V_COD"), QString::number(i));
        t->setValue(QStringLiteral("V_POB"), QString::fromUtf8(names[i]));
        t->setValue(QStringLiteral("I_N"), i);
        t->post();
    }
    return t;
}

// A gettext catalogue (UTF-8) of the pairs.
core::MoCatalog catalogOf(QList<std::pair<QString, QString>> pairs)
{
    // In a gettext catalogue the entry with the empty original is the header, and it declares the
    // character set.
    pairs.append({QString(), QStringLiteral("Content-Type: text/plain; charset=UTF-8\n")});
    // Catalogue readers may search the originals by bisection, so they must be sorted, and by
    // their UTF-8 bytes, not by locale.
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first.toUtf8() < b.first.toUtf8(); });
    const quint32 n = quint32(pairs.size());
    QByteArray head, originals, translations, strings;
    // Numbers are written in the machine's own byte order; the format lets a reader detect that
    // order from the first word.
    auto put = [](QByteArray& b, quint32 v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    // The strings follow a 28-byte header and two tables of 8 bytes per entry. With two pairs and
    // the header entry n is 3, so they start at 28 + 48 = 76.
    const quint32 stringsStart = 28 + 16 * n;
    // All originals come first and then all translations, so the partner of texts[i] is texts[n +
    // i].
    QList<QByteArray> texts;
    for (const auto& p : pairs)
        texts.append(p.first.toUtf8());
    for (const auto& p : pairs)
        texts.append(p.second.toUtf8());
    QList<quint32> offsets;
    for (const QByteArray& t : texts) {
        // Offsets count from the start of the file. The zero byte after each string takes up room
        // but is not part of the length written in the tables.
        offsets.append(stringsStart + quint32(strings.size()));
        strings += t + '\0';
    }
    for (quint32 i = 0; i < n; ++i) {
        put(originals, quint32(texts[i].size()));
        put(originals, offsets[i]);
        put(translations, quint32(texts[n + i].size()));
        put(translations, offsets[n + i]);
    }
    put(head, 0x950412de);
    put(head, 0);
    put(head, n);
    // The table of originals starts right after the header and the table of translations 8 * n
    // bytes later, at 52 when n is 3. The two zeros at the end say that there is no hash table.
    put(head, 28);
    put(head, 28 + 8 * n);
    put(head, 0);
    put(head, 0);
    return core::MoCatalog::fromBytes(head + originals + translations + strings);
}

// Runs of yellow pixels along the middle row of an image.
int yellowRuns(const QImage& img, int y)
{
    // Counts the changes from another colour to pure yellow. Letter strokes crossing the row would
    // split one mark into several runs, so callers pass a row close to the cell's lower edge.
    int runs = 0;
    bool in = false;
    for (int x = 0; x < img.width(); ++x) {
        const bool yellow = img.pixelColor(x, y) == QColor(Qt::yellow);
        if (yellow && !in)
            ++runs;
        in = yellow;
    }
    return runs;
}

} // namespace

TEST(gorbvisual, ConfiguraRejillaSetsTheStandardLook)
{
    GridTableView view;
    // With every flag on, the grid comes out as a read-only list: no editing, deleting or
    // single-cell selection, but with a filter row and a navigator.
    ConfiguraRejilla(view, true, true, true, true);
    EXPECT_EQ(view.gridLines(), GridTableView::GridLines::Vertical);
    EXPECT_EQ(view.oddRowColor(), QColor(205, 229, 253));
    EXPECT_FALSE(view.options().editing);
    EXPECT_FALSE(view.options().deleting);
    EXPECT_FALSE(view.options().cellSelect);
    EXPECT_TRUE(view.options().localeSort);
    EXPECT_TRUE(view.columnAutoWidth());
    EXPECT_TRUE(view.indicatorVisible());
    EXPECT_TRUE(view.filterRowVisible());
    EXPECT_TRUE(view.navigatorVisible());
    GridNavigator* nav = view.navigator();
    QList<GridNavigator::Button> shown;
    // Goes through all the buttons instead of asking for two, so an unexpected extra one fails the
    // test too.
    for (int b = 0; b < GridNavigator::ButtonCount; ++b)
        if (nav->isButtonVisible(GridNavigator::Button(b)))
            shown.append(GridNavigator::Button(b));
    EXPECT_EQ(shown, (QList<GridNavigator::Button>{GridNavigator::Prior, GridNavigator::Next}));

    GridTableView editable;
    ConfiguraRejilla(editable, false, false, false, true);
    EXPECT_TRUE(editable.options().editing);
    EXPECT_TRUE(editable.options().deletingConfirmation);
    EXPECT_FALSE(editable.filterRowVisible());
    // A grid that can be edited also gets the buttons that change records, while the jump to the
    // first record stays hidden.
    for (auto b : {GridNavigator::Insert, GridNavigator::Append, GridNavigator::Delete, GridNavigator::Edit, GridNavigator::Post,
                   GridNavigator::Cancel, GridNavigator::Prior, GridNavigator::Next})
        EXPECT_TRUE(editable.navigator()->isButtonVisible(b)) << b;
    EXPECT_FALSE(editable.navigator()->isButtonVisible(GridNavigator::First));

    // Without the navigator its setting stays as designed.
    GridTableView designed;
    ConfiguraRejilla(designed, true, false, true, false);
    EXPECT_FALSE(designed.navigatorVisible());
    // Configuring the navigator hides First, as seen above, so finding it visible proves that the
    // buttons were not touched.
    EXPECT_TRUE(designed.navigator()->isButtonVisible(GridNavigator::First));
}

TEST(gorbvisual, CardViewsTakeTheOddColourAndTheScreensWidth)
{
    widgets::CardView cards;
    ConfiguraVistaTarjetas(cards);
    EXPECT_EQ(cards.oddCardColor(), QColor(205, 229, 253));
    // The width depends on the screen the test runs on, so the expected value is read from the
    // same source.
    EXPECT_EQ(cards.cardWidth(), QGuiApplication::primaryScreen()->geometry().width());
}

TEST(gorbvisual, HidingTheGroupByBoxUngroupsAndShowsEveryColumn)
{
    auto t = towns();
    GridTableView view;
    view.setTable(t.get());
    view.createColumnsFromFields();
    // Hidden before any grouping takes place, to show that closing the box brings back this column
    // as well as the grouped one.
    view.column(2)->setVisible(false);
    MuestraAgrupacion(view, true);
    // Grouping by a column takes it out of the visible ones, which is why the helper has to show
    // columns again after ungrouping.
    view.groupBy(view.column(1));
    EXPECT_TRUE(view.groupByBoxVisible());
    EXPECT_FALSE(view.column(1)->isVisible());
    MuestraAgrupacion(view, false);
    EXPECT_FALSE(view.groupByBoxVisible());
    EXPECT_TRUE(view.groupedColumns().isEmpty());
    for (widgets::GridColumn* c : view.columns())
        EXPECT_TRUE(c->isVisible()) << c->fieldName().toStdString();
}

TEST(gorbvisual, StylesRecolourButtonFaceFormsAndPanels)
{
    LookGuard guard;
    // The expected form colour belongs to this scheme, so it is fixed here and not left to
    // whatever is current.
    setOffice11Scheme(Office11Scheme::Blue);
    QWidget form;
    auto* plain = new QFrame(&form);
    // This panel has a colour of its own and must keep it through every change, while the plain
    // one has to follow the form.
    auto* red = new QFrame(&form);
    QPalette p = red->palette();
    p.setColor(QPalette::Window, Qt::red);
    red->setPalette(p);
    form.show();
    QComboBox selector;
    selector.addItems({QStringLiteral("Nativo"), QStringLiteral("OfficceXP"), QStringLiteral("Estándar"), QStringLiteral("Plano"),
                       QStringLiteral("UltraPlano")});

    // The position in the list selects the style, not the item's text: 1 gives the office colours
    // and 0 the native look.
    selector.setCurrentIndex(1);
    AplicaEstiloVisual(&selector);
    // The number has blue in the highest of its three bytes: F5 is blue, BE green and 9E red,
    // which makes RGB 158, 190, 245.
    const QColor office = widgets::colorFromBgr(0x00F5BE9E);
    EXPECT_EQ(ColorFondoFormulario(), office);
    EXPECT_EQ(windowColour(form), office);
    EXPECT_EQ(windowColour(*plain), office);
    EXPECT_EQ(windowColour(*red), QColor(Qt::red));

    selector.setCurrentIndex(0);
    AplicaEstiloVisual(&selector);
    // Read after the native style has been applied, because the application's palette may change
    // along with it.
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(windowColour(form), face);
    EXPECT_EQ(windowColour(*plain), face);
    EXPECT_EQ(windowColour(*red), QColor(Qt::red));

    // While windows are being translated a choice changes nothing.
    Retraduciendo = true;
    selector.setCurrentIndex(1);
    AplicaEstiloVisual(&selector);
    // The selector now says office, yet both the colour and the look are still the native ones
    // from the step before.
    EXPECT_EQ(windowColour(form), face);
    EXPECT_TRUE(lookAndFeel().native);
}

TEST(gorbvisual, FocusedEditorsTakeTheUsersColour)
{
    // Saved and restored by hand, as the guard does not cover this value. It is changed only after
    // the ASSERT below, so leaving early there has nothing to restore.
    const int saved = ColorFocoEdicion;
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new widgets::TextEdit(&form);
    auto* other = new QLineEdit(&form);
    layout->addWidget(edit);
    layout->addWidget(other);
    form.show();
    form.activateWindow();
    // A widget gets real keyboard focus only in an active window, so without this wait the colour
    // change might not happen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ColorFocoEdicion = 0x0000FF00;
    // Has to run before the first setFocus, so that the editor is already being watched when the
    // focus arrives.
    ColoreaFocoEditores(&form);
    edit->setFocus();
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 255, 0));
    other->setFocus();
    // Losing the focus must take the colour away again, not just pass it on.
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(0, 255, 0));
    ColorFocoEdicion = saved;
}

TEST(gorbvisual, TitleBarsStartTheirCaptionAfterTheImagesBlanks)
{
    // The caption is moved right by whole blanks: none for an image gives 1, while widths of 16
    // and 17 pixels both give 6.
    EXPECT_EQ(titleText(QStringLiteral("Procesando"), 0), QStringLiteral(" Procesando"));
    EXPECT_EQ(titleText(QStringLiteral("Procesando"), 16), QStringLiteral("      Procesando"));
    EXPECT_EQ(titleText(QStringLiteral("X"), 17), QStringLiteral("      X"));

    LookGuard guard;
    setOffice11Scheme(Office11Scheme::Blue);
    TitleBox box;
    box.caption = QStringLiteral("Aviso");
    // Starts at 40 so that the height of 25 checked below cannot be the initial one; it is set in
    // the course of painting, so the image has to be grabbed first.
    box.resize(200, 40);
    const QImage img = box.grab().toImage();
    EXPECT_EQ(box.height(), 25);
    // The frame colour is again given with blue first: 91 is blue, 35 green and 00 red. The left
    // and right edges are both sampled.
    EXPECT_EQ(img.pixelColor(0, 0), widgets::colorFromBgr(0x00913500));
    EXPECT_EQ(img.pixelColor(199, 12), widgets::colorFromBgr(0x00913500));
    // The gradient runs from its start colour at the top to the frame colour at the bottom.
    const QColor top = img.pixelColor(150, 1), bottom = img.pixelColor(150, 23);
    // Rows 1 and 23 lie just inside the frame, a little way into the gradient, so the sum of the
    // three channel differences may reach 29 instead of having to be zero.
    EXPECT_LT(qAbs(top.red() - 0x75) + qAbs(top.green() - 0xA6) + qAbs(top.blue() - 0xF1), 30);
    EXPECT_LT(qAbs(bottom.red() - 0x00) + qAbs(bottom.green() - 0x35) + qAbs(bottom.blue() - 0x91), 30);
    // White caption pixels.
    bool white = false;
    // The font decides where the strokes fall, so a single pure white pixel near the start of the
    // caption is enough.
    for (int x = 2; x < 60 && !white; ++x)
        for (int y = 5; y < 20 && !white; ++y)
            white = img.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST(gorbvisual, SearchHighlightMarksEveryOccurrenceWithoutCaseOrAccents)
{
    auto t = towns();
    GridTableView view;
    view.setTable(t.get());
    widgets::GridColumn* pob = view.addColumn(QStringLiteral("colPob"), QStringLiteral("V_POB"));
    widgets::GridColumn* num = view.addColumn(QStringLiteral("colN"), QStringLiteral("I_N"));
    pob->setWidth(300);
    // Paints one cell into an image of its own, filling in the fields that a grid would supply,
    // and reports whether the helper took over the drawing.
    auto draw = [&](int row, const QString& searched, bool* handled) {
        QImage img(300, 20, QImage::Format_RGB32);
        // Grey is neither a row colour nor the highlight, so a cell that was not painted cannot
        // pass the checks.
        img.fill(Qt::gray);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.palette = QApplication::palette();
        widgets::GridColumn::CellPaint cell;
        cell.painter = &p;
        cell.option = &option;
        cell.rect = img.rect();
        cell.value = view.cellValue(row, pob);
        cell.text = view.cellText(row, pob);
        cell.recordIndex = row;
        cell.column = pob;
        *handled = ResaltaTextoBuscado(cell, searched);
        // The painter must release the image before it is returned.
        p.end();
        return img;
    };
    bool handled = false;
    QImage img = draw(0, QStringLiteral("MADRID"), &handled);
    EXPECT_TRUE(handled);
    // The capitals match both "Madrid" and "madrid" in row 0, which gives two separate marks.
    EXPECT_EQ(yellowRuns(img, 18), 2);
    // The far corner lies outside the text and shows the background: record 0 is even and takes
    // the normal base colour.
    EXPECT_EQ(img.pixelColor(299, 19), QApplication::palette().color(QPalette::Base));

    // The town is stored with a capital Ñ, so the small letter and the capital must both find it,
    // once each.
    img = draw(2, QStringLiteral("ñ"), &handled);
    EXPECT_EQ(yellowRuns(img, 18), 1);
    img = draw(2, QString::fromUtf8("Ñ"), &handled);
    EXPECT_EQ(yellowRuns(img, 18), 1);
    // Odd records take the odd-row colour; an empty search marks nothing but draws the cell.
    img = draw(1, QString(), &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(yellowRuns(img, 18), 0);
    // The same colour that the standard grid set-up uses for odd rows, so a highlighted cell does
    // not stand out from its neighbours.
    EXPECT_EQ(img.pixelColor(299, 19), QColor(205, 229, 253));
    // Empty texts and other columns are left to the grid.
    draw(3, QStringLiteral("x"), &handled);
    // The flag was true after the previous call, so false can only come from this one.
    EXPECT_FALSE(handled);
    widgets::GridColumn::CellPaint number;
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter p(&scratch);
    number.painter = &p;
    // Only the painter and a numeric value are filled in. The helper has to decline such a cell
    // although the searched text looks like its value.
    number.value = view.cellValue(1, num);
    EXPECT_FALSE(ResaltaTextoBuscado(number, QStringLiteral("1")));
}

TEST(gorbvisual, RetranslationUsesTheSpanishTextsAndKeepsTheFlagNested)
{
    // Also lowers the translation flag again, which this test leaves set at its end.
    LookGuard guard;
    const core::MoCatalog catalog = catalogOf({{QStringLiteral("Aplicar filtro"), QStringLiteral("Apply filter")},
                                               {QStringLiteral("Informe"), QStringLiteral("Report")}});
    QMainWindow form;
    form.setWindowTitle(QStringLiteral("Informe"));
    auto* button = new QToolButton(&form);
    button->setText(QStringLiteral("Aplicar filtro"));
    widgets::BarManager bars(&form, QStringLiteral("barmng"));
    widgets::BarItem bar;
    bar.name = QStringLiteral("barPrincipal");
    bar.kind = widgets::BarItem::Kind::Bar;
    bar.caption = QStringLiteral("Principal");
    // The button refers to its bar by name, and its caption is one of the catalogue's originals,
    // as is the tool button's text.
    widgets::BarItem apply;
    apply.name = QStringLiteral("bbtnAplicarFiltro");
    apply.parent = bar.name;
    apply.caption = QStringLiteral("Aplicar filtro");
    bars.build({bar, apply});
    form.show();

    // The catalogue has to be in place before the pass, which looks up the texts of the window,
    // its child widgets and its bar actions.
    core::Translator::setCatalog(catalog);
    RetraduceFormularios();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(button->text(), QStringLiteral("Apply filter"));
    EXPECT_EQ(bars.action(QStringLiteral("bbtnAplicarFiltro"))->text(), QStringLiteral("Apply filter"));
    // The outermost pass lowers the flag when it is done, or later style choices would be ignored.
    EXPECT_FALSE(Retraduciendo);

    // Back to Spanish from the texts the first pass remembered.
    core::Translator::clear();
    RetraduceFormularios();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Informe"));
    // The translated caption is no key in any catalogue, so going back works only because the
    // original text was kept.
    EXPECT_EQ(bars.action(QStringLiteral("bbtnAplicarFiltro"))->text(), QStringLiteral("Aplicar filtro"));

    // The flag is a nesting guard: an inner translation leaves it set.
    Retraduciendo = true;
    TraduceBarrasFormulario(&form, true);
    EXPECT_TRUE(Retraduciendo);
}

TEST(gorbvisual, CascadeCountAndRestoreWindows)
{
    QMainWindow main;
    auto* central = new QWidget(&main);
    main.setCentralWidget(central);
    // The menu widget takes up height above the central widget and so becomes part of the cascade
    // step measured below.
    main.setMenuWidget(new QLabel(QStringLiteral("menú"), &main));
    main.setGeometry(100, 100, 600, 400);
    main.show();
    QWidget* saved = mainForm();
    setMainForm(&main);
    QWidget a, b, hidden;
    a.resize(100, 100);
    b.resize(100, 100);
    a.show();
    b.show();
    // Minimised on purpose: the cascade has to restore this window as well as move it.
    b.setWindowState(Qt::WindowMinimized);
    // Compared with a count taken here and not with a fixed number, since other windows of the
    // process may be visible too.
    const int before = CuentaFormulariosVisibles();
    hidden.hide();
    EXPECT_EQ(CuentaFormulariosVisibles(), before);
    // The step is the height of the main window's frame without its central area. With a frame of
    // 430 and a central area of 380 it is 50, so the windows land 50 and 100 pixels in from the
    // corner.
    const int step = main.frameGeometry().height() - central->height();
    ASSERT_GT(step, 0);
    CascadaVentanas();
    // One step further for each window, in the order the application lists them.
    const QPoint first = main.frameGeometry().topLeft() + QPoint(step, step);
    const QPoint second = first + QPoint(step, step);
    // Either order is accepted, because the order in which the application lists its windows is
    // not fixed by this test.
    EXPECT_TRUE((a.pos() == first && b.pos() == second) || (a.pos() == second && b.pos() == first));
    EXPECT_FALSE(b.windowState() & Qt::WindowMinimized);
    setMainForm(saved);

    QLabel panel;
    // The width is the margin of 20 plus the two texts, measured in the panel's own font and added
    // without any gap between them.
    AjustaAnchoPanelEstado({QStringLiteral("Servidor"), QStringLiteral("BD")}, 20, &panel);
    EXPECT_EQ(panel.width(), 20 + panel.fontMetrics().horizontalAdvance(QStringLiteral("Servidor"))
                                 + panel.fontMetrics().horizontalAdvance(QStringLiteral("BD")));
}

TEST(gorbvisual, TheSaveDialogFiltersOnTheExtension)
{
    testsupport::TempDir dir;
    DialogAnswerer answer;
    // The answer has to be queued before the dialog is opened, as the call returns only when the
    // dialog is done.
    answer.queueFile(dir.file(QStringLiteral("informe")));
    // The chosen name comes back as it was given; the extension serves as a filter and is not
    // appended.
    EXPECT_EQ(EligeFicheroGuardar(QStringLiteral("xlsx")), dir.file(QStringLiteral("informe")));
    ASSERT_EQ(answer.fileFilters().size(), 1);
    EXPECT_EQ(answer.fileFilters().first(), QStringLiteral("*.xlsx"));
    // When no file is chosen the result is an empty string, which callers have to check before
    // they write.
    answer.queueFile(QString());
    EXPECT_EQ(EligeFicheroGuardar(QStringLiteral("csv")), QString());
}
