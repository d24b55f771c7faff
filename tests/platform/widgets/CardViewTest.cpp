/*
 * Checks a view that paints one card per record of a table. A fixture joins a small in-memory
 * table to a view with a fixed list of rows, and the tests then measure card rectangles, move the
 * cursor from either side, or grab the viewport and count coloured pixels. A change to the rows is
 * handed over with setRows and followed by doItemsLayout, so that the geometry is current before
 * it is read.
 */
#include "platform/widgets/CardView.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using widgets::CardRow;
using widgets::CardView;

namespace {

// Three records that differ mainly in length: the second repeats its sentence twelve times, which
// makes its card visibly taller. The picture field is left unset, and the cursor ends on the first
// record.
std::unique_ptr<dataset::MemTable> announcements()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(
        QStringLiteral("V_ASUNTO t60; V_USU t10; V_ANUNCIO m; I_DIAS_FIJO i; IM_FOTO bl")));
    t->open();
    const QString longText = QStringLiteral("Cierre de la plataforma por inventario el próximo sábado. ").repeated(12);
    const QList<QPair<QString, QString>> rows = {{QStringLiteral("Aviso"), QStringLiteral("Breve")},
                                                 {QStringLiteral("Inventario"), longText},
                                                 {QStringLiteral("Festivo"), QStringLiteral("Breve")}};
    for (const auto& [subject, text] : rows) {
        t->append();
        t->setValue(QStringLiteral("V_ASUNTO"), subject);
        t->setValue(QStringLiteral("V_USU"), QStringLiteral("ADMIN"));
        t->setValue(QStringLiteral("V_ANUNCIO"), text);
        t->setValue(QStringLiteral("I_DIAS_FIJO"), 3);
        t->post();
    }
    t->first();
    return t;
}

// Covers the variants of a row: a category titled by a field, one with a fixed caption and no
// field, a text without its caption, and a row that starts hidden.
QList<CardRow> announcementRows()
{
    QList<CardRow> rows;
    rows.append({QStringLiteral("rowAsunto"), QStringLiteral("V_ASUNTO"), {}, CardRow::Kind::Category});
    rows.append({QStringLiteral("rowUsuario"), QStringLiteral("V_USU"), QStringLiteral("Usuario")});
    rows.append({QStringLiteral("rowCatTexto"), {}, QStringLiteral("Texto Anuncio"), CardRow::Kind::Category});
    CardRow text{QStringLiteral("rowAnuncio"), QStringLiteral("V_ANUNCIO"), {}};
    text.showCaption = false;
    rows.append(text);
    CardRow dias{QStringLiteral("rowDias"), QStringLiteral("I_DIAS_FIJO"), QStringLiteral("Dias Fijo")};
    dias.visible = false;
    rows.append(dias);
    return rows;
}

// The table is declared before the view, so it is built first and destroyed last; the view does
// not outlive the data it shows.
struct CardFixture {
    std::unique_ptr<dataset::MemTable> table = announcements();
    CardView view;

    CardFixture()
    {
        view.resize(500, 900);
        // Two cards of 400 do not fit side by side in a view 500 wide, so the cards stack in one
        // column.
        view.setCardWidth(400);
        view.setTable(table.get());
        view.setRows(announcementRows());
        view.show();
        QCoreApplication::processEvents();
        // Forces the layout now instead of leaving it to a later event, so cardRect can be used as
        // soon as the fixture is built.
        view.doItemsLayout();
    }
};

} // namespace

TEST(CardView, OneCardPerRecordGrowingWithItsTextAndHidingHiddenRows)
{
    CardFixture f;
    ASSERT_EQ(f.view.model()->rowCount(), 3);
    const QRect shortCard = f.view.cardRect(0);
    const QRect longCard = f.view.cardRect(1);
    EXPECT_EQ(shortCard.width(), 400);
    EXPECT_GT(longCard.height(), 2 * shortCard.height());
    EXPECT_GE(longCard.top(), shortCard.bottom());

    EXPECT_EQ(f.view.rowText(1, *f.view.row(QStringLiteral("rowAsunto"))), QStringLiteral("Inventario"));
    const int before = f.view.cardRect(0).height();
    // The pointer reaches the view's own row, so the flag is changed in place; passing the same
    // rows back is what makes the view take it into account.
    f.view.row(QStringLiteral("rowDias"))->visible = true;
    f.view.setRows(f.view.rows());
    f.view.doItemsLayout();
    EXPECT_GT(f.view.cardRect(0).height(), before);
}

TEST(CardView, TheCurrentCardIsTheTablesCurrentRowBothWays)
{
    CardFixture f;
    f.table->setRecNo(3);
    // Record numbers count from 1 and model rows from 0: record 3 is row 2, and row 1 selects
    // record 2.
    EXPECT_EQ(f.view.currentIndex().row(), 2);
    f.view.setCurrentIndex(f.view.model()->index(1, 0));
    EXPECT_EQ(f.table->recNo(), 2);

    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(&f.view, &selectAll);
    EXPECT_TRUE(selectAll.isAccepted());
    // Ctrl+A is consumed by the view but leaves one card selected, since the selected card and the
    // table's current record must stay the same thing.
    EXPECT_EQ(f.view.selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(f.table->recNo(), 2);
}

TEST(CardView, EverySecondCardTakesTheOddColourAndPicturesShow)
{
    CardFixture f;
    const QColor odd(205, 229, 253);
    f.view.setOddCardColor(odd);
    // The current and selected card may be painted differently, so both are cleared to let the
    // plain card colour show.
    f.view.setCurrentIndex({});
    f.view.clearSelection();

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    f.table->setRecNo(1);
    f.table->edit();
    f.table->setValue(QStringLiteral("IM_FOTO"), png);
    f.table->post();
    QList<CardRow> rows = f.view.rows();
    CardRow photo{QStringLiteral("rowFoto"), QStringLiteral("IM_FOTO"), QStringLiteral("Foto")};
    photo.image = true;
    rows.append(photo);
    f.view.setRows(rows);
    f.view.doItemsLayout();
    f.view.clearSelection();

    const QImage shot = f.view.viewport()->grab().toImage();
    // The sample points lie 6 pixels in from the right edge and 30 down, at x offset 394 on a card
    // 400 wide. Cards are counted from 0, so the second one, index 1, is the odd one.
    const QPoint inFirst = f.view.cardRect(0).topLeft() + QPoint(f.view.cardRect(0).width() - 6, 30);
    const QPoint inSecond = f.view.cardRect(1).topLeft() + QPoint(f.view.cardRect(1).width() - 6, 30);
    EXPECT_NE(QColor(shot.pixel(inFirst)), odd);
    EXPECT_EQ(QColor(shot.pixel(inSecond)), odd);

    int red = 0;
    const QRect first = f.view.cardRect(0);
    for (int y = first.top(); y < first.bottom(); ++y)
        for (int x = first.left(); x < first.right(); ++x)
            red += QColor(shot.pixel(x, y)) == QColor(Qt::red);
    // Drawn at its own size the picture covers 40 × 30 = 1200 pixels; asking for more than 500
    // also accepts a somewhat reduced one.
    EXPECT_GT(red, 500);
}

TEST(CardView, ACategoryRowDrawsItsPictureBeforeItsText)
{
    CardFixture f;
    f.view.clearSelection();
    QPixmap pin(12, 12);
    pin.fill(Qt::blue);
    QList<CardRow> rows = f.view.rows();
    // The callback receives the card's position counted from 0 and gives a null pixmap for the
    // cards that get no picture.
    rows[0].picture = [&](int position) { return position == 1 ? pin : QPixmap(); };
    f.view.setRows(rows);
    f.view.doItemsLayout();
    f.view.setCurrentIndex({});
    f.view.clearSelection();

    const QImage shot = f.view.viewport()->grab().toImage();
    // Looks only at the 30 × 30 square in the card's top left corner, where a picture drawn before
    // the text has to be.
    const auto blues = [&](int card) {
        int n = 0;
        const QRect r = f.view.cardRect(card);
        for (int y = r.top(); y < r.top() + 30; ++y)
            for (int x = r.left(); x < r.left() + 30; ++x)
                n += QColor(shot.pixel(x, y)) == QColor(Qt::blue);
        return n;
    };
    EXPECT_EQ(blues(0), 0);
    // 12 × 12 = 144, so the picture is there whole and unscaled.
    EXPECT_EQ(blues(1), 144);
}
