/*
 * Shows table records as cards by pairing a list view over a table model with a delegate that
 * measures and paints each card. Both jobs take their lines from the same function, so the height
 * given to the list matches what is drawn. The current card and the table's current record follow
 * each other, with a flag that stops the echo. Model rows count from 0 and record numbers from 1,
 * so every crossing between them adds or subtracts one.
 */
#include "platform/widgets/CardView.h"

#include "platform/dataset/MemTable.h"
#include "platform/dataset/MemTableModel.h"
#include "platform/widgets/DisplayFormats.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QTextLayout>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace widgets {

namespace {

constexpr int Margin = 4;      // inside a card
constexpr int Spacing = 6;     // between cards
constexpr int ImageHeight = 96;

} // namespace

class CardView::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CardView* view) : QStyledItemDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The gap below the card is already in the last line's height. Two lines of 17 pixels give
        // 8 + 17 + 17 + 6 = 48, of which paint() uses 42 for the card.
        int height = 2 * Margin;
        for (const Line& line : lines(option, index.row()))
            height += line.height;
        return {m_view->m_cardWidth, height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int position = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        // The list may hand out a rectangle wider than the card, so the width comes from the view
        // and only the height from the option, less the gap.
        const QRect card(option.rect.topLeft(), QSize(m_view->m_cardWidth, option.rect.height() - Spacing));
        QColor background = option.palette.color(QPalette::Base);
        if (m_view->m_oddColor && position % 2 == 1)
            background = *m_view->m_oddColor;
        painter->save();
        painter->fillRect(card, background);
        painter->setPen(selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Mid));
        // A one-pixel outline is drawn one pixel past the rectangle's width and height; shrinking
        // it keeps the border inside the card.
        painter->drawRect(card.adjusted(0, 0, -1, -1));
        int y = card.top() + Margin;
        const int captionWidth = this->captionWidth(option);
        for (const Line& line : lines(option, position)) {
            const QRect area(card.left() + Margin, y, card.width() - 2 * Margin, line.height);
            painter->setPen(option.palette.color(QPalette::Text));
            if (line.row->kind == CardRow::Kind::Category) {
                painter->fillRect(area, option.palette.color(QPalette::AlternateBase));
                QFont bold = option.font;
                bold.setBold(true);
                painter->setFont(bold);
                QRect textArea = area;
                if (!line.image.isNull()) {
                    painter->drawPixmap(area.left(), area.top() + (area.height() - line.image.height()) / 2, line.image);
                    // The picture's width plus 2 is also what lines() takes off before wrapping.
                    // Change both together, or the text wraps differently from its measured
                    // height.
                    textArea.setLeft(area.left() + line.image.width() + 2);
                }
                painter->drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, line.text);
                painter->setFont(option.font);
            } else {
                QRect valueArea = area;
                if (line.row->showCaption) {
                    painter->drawText(QRect(area.left(), y, captionWidth, line.height), Qt::AlignLeft | Qt::AlignTop,
                                      line.row->caption + QLatin1Char(':'));
                    valueArea.setLeft(area.left() + captionWidth + Margin);
                }
                if (!line.image.isNull())
                    painter->drawPixmap(valueArea.topLeft(), line.image);
                else
                    painter->drawText(valueArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line.text);
            }
            y += line.height;
        }
        painter->restore();
    }

private:
    // A measured row, ready to paint. It points into the view's m_rows, so it must not outlive the
    // call that made it.
    struct Line {
        const CardRow* row = nullptr;
        QString text;
        QPixmap image;
        int height = 0;
    };

    // The widest caption among the visible field rows that show one, so that the values of a card
    // start in one column. Category rows and hidden rows do not widen it.
    int captionWidth(const QStyleOptionViewItem& option) const
    {
        int width = 0;
        for (const CardRow& row : m_view->m_rows) {
            if (row.visible && row.kind == CardRow::Kind::Field && row.showCaption)
                width = std::max(width, option.fontMetrics.horizontalAdvance(row.caption + QLatin1Char(':')));
        }
        return width;
    }

    // Lays out the visible rows of one card, top to bottom. It runs for each measuring and each
    // painting and keeps nothing, so a row's picture function is called, and a picture field
    // decoded, every time.
    QList<Line> lines(const QStyleOptionViewItem& option, int position) const
    {
        QList<Line> out;
        const int inner = m_view->m_cardWidth - 2 * Margin;
        const int captionWidth = this->captionWidth(option);
        QFont bold = option.font;
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        for (const CardRow& row : m_view->m_rows) {
            if (!row.visible)
                continue;
            Line line;
            line.row = &row;
            if (row.kind == CardRow::Kind::Category) {
                line.text = row.fieldName.isEmpty() ? row.caption : m_view->rowText(position, row);
                if (row.picture)
                    line.image = row.picture(position);
                // At least 1, for a picture as wide as the card or wider. The height of 100000 in
                // the measuring below leaves the wrapped text room to grow.
                const int textWidth = std::max(1, line.image.isNull() ? inner : inner - line.image.width() - 2);
                line.height = std::max(boldMetrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, line.text).height(),
                                       line.image.height())
                            + 2;
            } else {
                // With the default card width of 320 the inner width is 312; captions 80 wide
                // leave 312 - 80 - 4 = 228 for the value, the same area that paint() uses.
                const int width = std::max(1, row.showCaption ? inner - captionWidth - Margin : inner);
                if (row.image) {
                    QPixmap picture;
                    const int field = m_view->m_table ? m_view->m_table->fieldIndex(row.fieldName) : -1;
                    if (field >= 0)
                        picture.loadFromData(m_view->m_table->valueAt(position, field).toBytes());
                    // Fits the picture in the value's width and 96 pixels of height, enlarging
                    // small ones too. In a width of 228, a picture of 400 x 200 becomes 192 x 96.
                    if (!picture.isNull())
                        line.image = picture.scaled(width, ImageHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                    // A missing field or bytes that are no picture leave the image null; the row
                    // then stays blank, one text line high.
                    line.height = std::max(line.image.height(), option.fontMetrics.height()) + 2;
                } else {
                    line.text = m_view->rowText(position, row);
                    const int textHeight = option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, line.text).height();
                    // An empty value still takes one text line, so its caption has room.
                    line.height = std::max(textHeight, option.fontMetrics.height()) + 2;
                }
            }
            out.append(line);
        }
        // The gap between cards belongs to the last visible row. With no visible row there is
        // nothing to add it to, and last() needs a non-empty list.
        if (!out.isEmpty())
            out.last().height += Spacing;
        return out;
    }

    CardView* m_view;
};

CardView::CardView(QWidget* parent) : QListView(parent), m_delegate(new Delegate(this))
{
    setItemDelegate(m_delegate);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setUniformItemSizes(false);
    setResizeMode(Adjust);
    // By pixel, since a card can be taller than the viewport and scrolling by whole cards would
    // skip its lower part.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT cardDoubleClicked(index.row()); });
}

CardView::~CardView() = default;

void CardView::setTable(dataset::MemTable* table)
{
    // Drops the old table's link to this view, so that setting the same table again does not
    // connect followTable twice.
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    auto* old = m_model;
    m_model = table ? new dataset::MemTableModel(table, this) : nullptr;
    setModel(m_model);
    // Deleted only now that setModel has moved the view to the new model, or to none.
    delete old;
    if (table) {
        connect(table, &dataset::MemTable::currentChanged, this, &CardView::followTable);
        followTable(table->recNo() - 1);
    }
}

dataset::MemTable* CardView::table() const
{
    return m_table.data();
}

void CardView::setRows(const QList<CardRow>& rows)
{
    m_rows = rows;
    relayout();
}

// Finds a row by name, ignoring case; null if there is none. The pointer goes into m_rows, so do
// not keep it across setRows. Changes made through it do not start a new layout by themselves.
CardRow* CardView::row(const QString& name)
{
    for (CardRow& r : m_rows) {
        if (r.name.compare(name, Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

void CardView::setCardWidth(int width)
{
    m_cardWidth = std::max(1, width);
    relayout();
}

void CardView::setOddCardColor(std::optional<QColor> color)
{
    m_oddColor = color;
    // A colour does not alter any size, so repainting is enough.
    viewport()->update();
}

// Empty for no table, a position outside the records or an unknown field, so the delegate can ask
// without checking first.
QString CardView::rowText(int position, const CardRow& row) const
{
    if (!m_table || position < 0 || position >= m_table->recordCount())
        return {};
    const int field = m_table->fieldIndex(row.fieldName);
    if (field < 0)
        return {};
    return displayText(m_table->valueAt(position, field), row.tag);
}

QRect CardView::cardRect(int position) const
{
    if (!m_model)
        return {};
    const QRect item = visualRect(m_model->index(position, 0));
    return {item.topLeft(), QSize(m_cardWidth, item.height() - Spacing)};
}

void CardView::keyPressEvent(QKeyEvent* event)
{
    // Accepted and dropped: select-all reaches neither the list nor a parent widget.
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CardView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QListView::currentChanged(current, previous);
    // While followTable moves the current card the table is already there, so nothing is written
    // back. Otherwise choosing the third card, row 2, makes record 3 current.
    if (m_following || !m_table || !current.isValid() || !m_table->isActive())
        return;
    if (m_table->recNo() != current.row() + 1)
        m_table->setRecNo(current.row() + 1);
}

void CardView::followTable(int position)
{
    if (!m_model || position < 0 || position >= m_model->rowCount())
        return;
    m_following = true;
    // Calls currentChanged before it returns, which is why the flag is set just around it.
    setCurrentIndex(m_model->index(position, 0));
    m_following = false;
}

void CardView::relayout()
{
    // The delegate's sizes depend on the rows and the width: ask the view to measure again.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

} // namespace widgets
