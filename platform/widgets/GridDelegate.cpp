/*
 * Draws, measures and edits the cells of a grid table view. For drawing, the model's text, the
 * row's colour and the indent are put into a style option, then a custom draw, the kept layouts or
 * the style paints it. Layouts are kept between beginPaint() and endPaint() rounds, which must
 * enclose a paint for old ones to be dropped. For editing, createEditor(), setEditorData() and
 * writeEditor() each ask for the row's edit properties anew and must get matching answers, while
 * check boxes are toggled in editorEvent() without an editor.
 */
#include "platform/widgets/GridDelegate.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/FloatFormat.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QTextLayout>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <unordered_map>

namespace widgets {

namespace {

// Tries the surest test first: an empty value is unchecked, one equal to valueChecked is checked,
// and a Boolean then decides by itself. What is left is compared as text, so a number 1 matches a
// valueChecked of "1" even where the two kinds do not compare equal.
bool isChecked(const GridColumn* col, const core::Variant& v)
{
    if (v.isEmpty())
        return false;
    if (v == col->valueChecked())
        return true;
    if (v.kind() == core::VariantKind::Boolean)
        return v.toBool();
    return v.toString() == col->valueChecked().toString();
}

QPixmap pictureOf(const QByteArray& bytes)
{
    // The key is made from the content, so equal pictures in different rows share one decoded
    // pixmap and repainting need not decode again. Bytes that are no readable picture give a null
    // pixmap, which paint() tests before scaling.
    const QString key = QStringLiteral("velda-grid-%1-%2").arg(qHash(bytes)).arg(bytes.size());
    QPixmap pix;
    if (!QPixmapCache::find(key, &pix)) {
        pix.loadFromData(bytes);
        QPixmapCache::insert(key, pix);
    }
    return pix;
}

// Null when the view has no table, the table is not active or it lacks the field. field() is asked
// after hasField() has answered yes, and writeEditor() hands a null result on to the parser.
const dataset::Field* fieldOf(const GridTableView* view, const GridColumn* col)
{
    const dataset::MemTable* t = view->table();
    if (!t || !t->isActive() || !t->hasField(col->fieldName()))
        return nullptr;
    return &t->field(col->fieldName());
}

// The text an editor starts with: numbers without grouping, dates as shown.
QString editText(const GridColumn* col, const core::Variant& v)
{
    switch (v.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null: return QString();
    // Numbers bypass textOf(), so the column's display format stays out of the editor: 1234567
    // starts as "1234567", whatever separators the cell shows.
    case core::VariantKind::Integer:
    case core::VariantKind::Int64: return QString::number(v.toInt64());
    case core::VariantKind::Double: return FloatFormat::general(v.toDouble());
    case core::VariantKind::DateTime: return col->textOf(v);
    default: return v.toString();
    }
}

// Nothing is kept between calls: the handler runs each time an editor is created, filled or read
// and for events on a cell. Its answer for a row has to stay the same while the editor is open,
// because an image combo's index is looked up in the list returned last. No value means the
// column's own settings apply.
std::optional<GridColumn::EditProperties> editPropertiesOf(const GridTableView* view, const GridColumn* col,
                                                          const QModelIndex& index)
{
    const int row = view->model()->dataRowOf(index);
    if (!col || row < 0 || !col->editPropertiesHandler())
        return std::nullopt;
    return col->editPropertiesHandler()(row);
}

// Properties given for the row replace the column's kind altogether, even when theirs is the
// default Text. Without them col is dereferenced, so it must not be null.
GridColumn::Kind editKindOf(const GridColumn* col, const std::optional<GridColumn::EditProperties>& props)
{
    return props ? props->kind : col->kind();
}

// Returns a reference into props or into the column, without a copy. The caller must keep props
// alive as long as it uses the list, so pass a named variable and not a temporary.
const QList<GridColumn::ImageItem>& imageItemsOf(const GridColumn* col, const std::optional<GridColumn::EditProperties>& props)
{
    return props ? props->imageItems : col->imageItems();
}

// Builds the line edit for a row with its own properties. Everything attached to it is parented to
// the editor or connected with it as context, so it ends when the view destroys the editor.
QLineEdit* textEditorOf(QWidget* parent, const GridColumn::EditProperties& props)
{
    auto* line = new QLineEdit(parent);
    if (props.maxLength > 0)
        line->setMaxLength(props.maxLength);
    if (!props.inputMask.isEmpty())
        line->setInputMask(props.inputMask);
    if (props.password)
        line->setEchoMode(QLineEdit::Password);
    // The editor is passed as parent so that the validator can be owned by it; setValidator()
    // itself takes no ownership.
    if (props.validator)
        line->setValidator(props.validator(line));
    line->setReadOnly(props.readOnly);
    if (props.buttonClick) {
        QAction* button = line->addAction(QIcon(), QLineEdit::TrailingPosition);
        button->setText(props.buttonText.isEmpty() ? QStringLiteral("...") : props.buttonText);
        button->setObjectName(QStringLiteral("editorButton"));
        QObject::connect(button, &QAction::triggered, line, props.buttonClick);
    }
    for (const GridColumn::EditProperties::LineButton& b : props.lineButtons) {
        QAction* button = line->addAction(QIcon(), QLineEdit::TrailingPosition);
        button->setText(b.text);
        button->setObjectName(QStringLiteral("editorButton"));
        // The handler is copied into the lambda because props belongs to createEditor() and is
        // gone by the time the button is clicked. The line pointer stays valid for the call, as
        // the connection ends with the line edit.
        QObject::connect(button, &QAction::triggered, line, [line, click = b.click] { click(*line); });
    }
    // textEdited is emitted for the user's changes and not for setText(), so filling the editor in
    // setEditorData() does not run the handler.
    if (props.textEdited)
        QObject::connect(line, &QLineEdit::textEdited, line, props.textEdited);
    return line;
}

// Styles whose item-view cells are drawn by QCommonStyle itself, which TextLayouts repeats.
bool drawsItemsAsCommonStyle(const QStyle* style)
{
    // The class name is matched exactly, so a style with a class name of its own, such as the one
    // Qt puts in front when a style sheet is set, does not qualify and draws its cells itself.
    const char* name = style->metaObject()->className();
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0 || qstrcmp(name, "QCommonStyle") == 0;
}

// A text the style lays out as one line: no line breaks, tabs or other control characters, no
// length variants.
bool isOneLine(const QString& text)
{
    // Line feeds and tabs fall under the first test, and 0x2028 and 0x2029 are Unicode's line and
    // paragraph separators. An empty text passes, and draw() then paints just the panel.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

} // namespace

// The laid-out texts of the cells drawn in the last paints, by text and room. A cell of one line
// of text is drawn as QCommonStyle draws an item (CE_ItemViewItem): background panel, text in the
// palette's text colour, laid out in the cell less the focus-frame margins, elided to fit and
// aligned as the cell says; selected, focused and edited cells, cells with a check or decoration,
// and styles that draw items their own way are left to the style.
class GridDelegate::TextLayouts {
public:
    // Returns false before touching the painter, so the caller can still hand the whole cell to
    // the style. After true the cell is finished and must not be drawn again.
    bool draw(QPainter* painter, const QStyleOptionViewItem& opt, const QStyle* style)
    {
        if (opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing))
            return false;
        if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                            | QStyleOptionViewItem::WrapText))
            return false;
        if (!drawsItemsAsCommonStyle(style) || !isOneLine(opt.text))
            return false;
        painter->save();
        painter->setClipRect(opt.rect);
        // The panel of a cell that is not selected is its background brush, when it has one.
        if (opt.backgroundBrush.style() != Qt::NoBrush)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        if (!opt.text.isEmpty()) {
            QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            // Disabled takes precedence: the inactive colours apply just to an enabled cell whose
            // window is not active.
            if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
                group = QPalette::Inactive;
            painter->setPen(opt.palette.color(group, QPalette::Text));
            // The text is inset by the style's focus margin plus one pixel on both sides. With a
            // metric of 2 the margin is 3, so a cell 100 wide leaves 94 for the text, and that
            // width is part of the layout's key.
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
            const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
            const Entry& e = entry(opt, textRect.width());
            const QRect at = QStyle::alignedRect(Qt::LeftToRight, opt.displayAlignment, e.size, textRect);
            // Just the top comes from the aligned rectangle. The horizontal alignment is already
            // inside the layout, whose line is as wide as textRect, so taking x from there too
            // would shift the text twice.
            e.layout->draw(painter, QPointF(textRect.x(), at.top()));
        }
        painter->restore();
        return true;
    }

    // Starts a new stamp, by which endPaint() tells the layouts used in this paint from older
    // ones, and a new count of the texts drawn.
    void beginPaint()
    {
        ++m_paint;
        m_drawn = 0;
    }

    void endPaint()
    {
        // Leaves room for scrolling back before anything is dropped: after 100 drawn texts up to
        // 264 layouts stay. Beyond that, all those not used in this paint go, so a small repaint
        // after a large one can empty most of the store.
        if (m_entries.size() <= 2 * m_drawn + 64)
            return;
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.paint == m_paint ? std::next(it) : m_entries.erase(it);
    }

    int size() const { return int(m_entries.size()); }

private:
    // What the layout depends on besides the font. The font is left out because entry() empties
    // the store when it changes; anything new that affects the layout has to be added here and to
    // the hash.
    struct Key {
        QString text;
        int width;
        int alignment;
        int direction;
        int elide;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHashMulti(0, k.text, k.width, k.alignment, k.direction, k.elide);
        }
    };
    struct Entry {
        std::unique_ptr<QTextLayout> layout;
        QSize size; // of the text before eliding, which places the line
        quint32 paint = 0;
    };

    // Lays the text out in lines of the given width. Lines can be created just between
    // beginLayout() and endLayout(), and createLine() returns an invalid line once the text is
    // used up, which ends the loop.
    static std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font, const QTextOption& option, int width)
    {
        auto layout = std::make_unique<QTextLayout>(text, font);
        layout->setCacheEnabled(true); // keeps the shaped glyphs for drawing
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
            line.setLineWidth(width);
        layout->endLayout();
        return layout;
    }

    // Finds the layout for the cell's text or makes it. The reference holds until the store is
    // next cleared or trimmed; adding entries does not move the existing ones.
    const Entry& entry(const QStyleOptionViewItem& opt, int width)
    {
        if (opt.font != m_font) {
            m_entries.clear();
            m_font = opt.font;
        }
        // Counts hits and misses alike, so a text shown in ten cells counts ten times towards the
        // bound in endPaint().
        ++m_drawn;
        Key key{opt.text, width, int(opt.displayAlignment), int(opt.direction), int(opt.textElideMode)};
        auto it = m_entries.find(key);
        if (it != m_entries.end()) {
            it->second.paint = m_paint;
            return it->second;
        }
        QTextOption option;
        // With manual wrapping a line breaks just at explicit separators, so a text wider than the
        // cell stays on one line and can be elided below.
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(opt.direction);
        // Leading and trailing alignment are turned into left and right here, so a right-to-left
        // cell is mirrored once, before the layout is made.
        option.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        Entry e;
        e.layout = laidOut(opt.text, opt.font, option, width);
        // Must be measured before the layout is replaced by the elided one, as the size is defined
        // by the full text.
        e.size = e.layout->boundingRect().size().toSize();
        // Elides just when the text is too wide: in a width of 94, a text of 80 stays as it is and
        // one of 130 is laid out again, shortened. The key keeps the full text, so a later hit
        // needs no measuring.
        if (e.layout->lineCount() > 0 && e.layout->lineAt(0).naturalTextWidth() > width)
            e.layout = laidOut(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, width), opt.font, option, width);
        e.paint = m_paint;
        return m_entries.emplace(std::move(key), std::move(e)).first->second;
    }

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    QFont m_font;
    quint32 m_paint = 0;
    size_t m_drawn = 0;
};

// The sizes the style gave cells of text, by everything of the cell's option the style measures;
// forgotten when the font or the style changes, and all at once past a bound.
class GridDelegate::TextSizes {
public:
    QSize size(const QStyleOptionViewItem& opt, const QStyle* style)
    {
        // Tested before the lookup, so the call that finds 4096 sizes clears them even if its own
        // size was among them. Clearing at once needs no record of use, unlike the stamps in
        // TextLayouts.
        if (opt.font != m_font || style != m_style || m_sizes.size() >= kBound) {
            m_sizes.clear();
            m_font = opt.font;
            m_style = style;
        }
        // The colours are absent because they do not change a size. State and features are
        // included because a style may measure by them.
        Key key{opt.text,
                opt.rect.size(),
                opt.decorationSize,
                int(opt.displayAlignment),
                int(opt.direction),
                int(opt.textElideMode),
                int(opt.features),
                int(opt.decorationPosition),
                int(opt.state)};
        const auto it = m_sizes.find(key);
        if (it != m_sizes.end())
            return it->second;
        // The style is asked on a miss alone, with the option as given; the caller must have
        // completed its text and features first.
        const QSize measured = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget);
        m_sizes.emplace(std::move(key), measured);
        return measured;
    }

private:
    static constexpr size_t kBound = 4096;
    struct Key {
        QString text;
        QSize rect;
        QSize decoration;
        int alignment;
        int direction;
        int elide;
        int features;
        int decorationPosition;
        int state;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            return qHashMulti(0, k.text, k.rect.width(), k.rect.height(), k.decoration.width(), k.decoration.height(), k.alignment,
                              k.direction, k.elide, k.features, k.decorationPosition, k.state);
        }
    };

    std::unordered_map<Key, QSize, KeyHash> m_sizes;
    QFont m_font;
    const QStyle* m_style = nullptr;
};

GridDelegate::GridDelegate(GridTableView* view)
    : QStyledItemDelegate(view), m_view(view), m_layouts(std::make_unique<TextLayouts>()), m_sizes(std::make_unique<TextSizes>())
{
}

// Defined here, where TextLayouts and TextSizes are complete types, which destroying their
// unique_ptr members requires.
GridDelegate::~GridDelegate() = default;

void GridDelegate::beginPaint()
{
    m_layouts->beginPaint();
}

void GridDelegate::endPaint()
{
    m_layouts->endPaint();
}

int GridDelegate::keptLayouts() const
{
    return m_layouts->size();
}

namespace {

// A column whose cells show their text alone.
bool showsTextOnly(GridColumn::Kind kind, const GridColumn* col)
{
    // Colour columns are left out although their kind may be Text, since paint() adds a swatch to
    // their cells.
    return (kind == GridColumn::Kind::Text || kind == GridColumn::Kind::Memo || kind == GridColumn::Kind::Combo)
        && col->tag() != ColumnTag::Color;
}

} // namespace

QSize GridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Data rows of text columns are measured through the kept sizes. Group rows, other kinds and
    // cells whose text is invalid or null go to the base class, which asks the model role by role.
    const GridModel* model = m_view->model();
    const GridColumn* col = m_view->column(index.column());
    if (model->dataRowOf(index) >= 0 && col && showsTextOnly(model->columnKind(index.column()), col)) {
        // The option paint() builds for such a cell, as initStyleOption() makes it.
        if (const auto cell = model->cellText(index); cell && cell->text.isValid() && !cell->text.isNull()) {
            QStyleOptionViewItem opt = option;
            opt.index = index;
            opt.displayAlignment = cell->alignment;
            opt.features |= QStyleOptionViewItem::HasDisplay;
            opt.text = displayText(cell->text, opt.locale);
            opt.backgroundBrush = QBrush();
            opt.styleObject = nullptr;
            // A view's widget may have a style of its own; the application's style serves when the
            // option names no widget.
            return m_sizes->size(opt, opt.widget ? opt.widget->style() : QApplication::style());
        }
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const
{
    const GridModel* model = m_view->model();
    const int row = model->dataRowOf(index);
    const GridColumn* col = m_view->column(index.column());
    // Group rows are the site's to draw, across the row.
    if (row < 0 && model->groupOf(index) >= 0)
        return;
    if (row < 0 || !col) {
        QStyledItemDelegate::paint(painter, given, index);
        return;
    }
    // The row's own text colour, for the grid's drawing and the column's custom draw alike; the
    // first visible column's cell after the indent.
    QStyleOptionViewItem adjusted;
    // The handler is asked once per cell with the data row, and may return no colour. It changes
    // the Text role of the palette, so selected cells, drawn in HighlightedText, keep their usual
    // colour.
    const std::optional<QColor> rowColor = m_view->rowColorHandler() ? m_view->rowColorHandler()(row) : std::nullopt;
    const GridSite* site = m_view->site();
    const bool indented = site && m_view->firstColumnIndent() > 0 && index.column() == site->indentedColumn();
    if (rowColor || indented) {
        adjusted = given;
        if (rowColor)
            adjusted.palette.setColor(QPalette::Text, *rowColor);
        if (indented)
            adjusted.rect = site->indentedRect(given.rect);
    }
    // The option is copied just for a cell with a row colour or an indent; for others the
    // reference points at the one given, which spares a copy per cell.
    const QStyleOptionViewItem& option = rowColor || indented ? adjusted : given;
    const GridColumn::Kind kind = model->columnKind(index.column());
    if (col->customDraw()) {
        const core::Variant value = model->cellValue(index);
        // The handler gets pointers to the painter and to an option that lives on this stack
        // frame, so neither may be kept after it returns. The rectangle is already indented.
        GridColumn::CellPaint cell;
        cell.painter = painter;
        cell.option = &option;
        cell.rect = option.rect;
        cell.text = col->textOf(value);
        cell.value = value;
        cell.recordIndex = row;
        cell.selected = option.state & QStyle::State_Selected;
        cell.column = col;
        // Saved and restored around the handler so that pens, fonts or clipping it changed do not
        // carry over to the grid's drawing when it returns false.
        painter->save();
        const bool done = col->customDraw()(cell);
        painter->restore();
        if (done)
            return;
    }
    QStyleOptionViewItem opt = option;
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    if (showsTextOnly(kind, col)) {
        // What initStyleOption() makes of the model's answers for such a cell, which has no font,
        // colour, check, decoration or background of its own.
        if (const auto cell = model->cellText(index)) {
            opt.index = index;
            opt.displayAlignment = cell->alignment;
            opt.features |= QStyleOptionViewItem::HasDisplay;
            opt.text = displayText(cell->text, opt.locale);
            opt.backgroundBrush = QBrush();
            opt.styleObject = nullptr;
            // Selected, focused and edited cells and styles with their own drawing come back as
            // false, and the style then draws from the same option.
            if (!m_layouts->draw(painter, opt, style))
                style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            return;
        }
    }
    // From here on the cell needs more than its text, so the option is filled from the model's
    // roles in the usual Qt way.
    initStyleOption(&opt, index);
    switch (kind) {
    case GridColumn::Kind::CheckBox: {
        const core::Variant value = model->cellValue(index);
        // Cleared so that the value's text is not shown; the panel still gives the cell its
        // background and selection, and the box is drawn over it.
        opt.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem check = opt;
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opt.widget);
        // Centres the indicator in the cell: in a cell from 0 to 99 the centre is 49, so a box of
        // 16 starts at 41.
        check.rect = QRect(opt.rect.center().x() - size / 2, opt.rect.center().y() - size / 2, size, size);
        check.state = (opt.state & ~QStyle::State_HasFocus) | (isChecked(col, value) ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
        return;
    }
    case GridColumn::Kind::Image: {
        const core::Variant value = model->cellValue(index);
        opt.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        if (value.kind() == core::VariantKind::Bytes) {
            const QPixmap pix = pictureOf(value.toBytes());
            if (!pix.isNull()) {
                // Fits the picture into the cell less one pixel on each side, keeping its
                // proportions and enlarging small ones too. A square picture in a cell of 62 by 32
                // becomes 30 by 30.
                const QPixmap scaled = pix.scaled(opt.rect.size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                const QPoint at(opt.rect.center().x() - scaled.width() / 2, opt.rect.center().y() - scaled.height() / 2);
                painter->drawPixmap(at, scaled);
            }
        }
        return;
    }
    default: break;
    }
    if (col->tag() == ColumnTag::Color) {
        const core::Variant value = model->cellValue(index);
        // Empty values and strings have no colour number to show and are drawn as ordinary text
        // further down.
        if (!value.isEmpty() && value.kind() != core::VariantKind::String) {
            const QString text = opt.text;
            // The text is taken out so that the style draws just background, selection and focus;
            // it is drawn again below, to the right of the swatch.
            opt.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            // Leaves 3 pixels above and below. In a cell 20 high the swatch is 14 wide and ends 17
            // from the left edge, and the text starts at 22.
            const int side = opt.rect.height() - 6;
            const QRect swatch(opt.rect.left() + 3, opt.rect.top() + 3, side, side);
            painter->fillRect(swatch, colorFromBgr(value.toInt()));
            painter->setPen(opt.palette.color(QPalette::Mid));
            // An outline drawn with a one-pixel pen extends a pixel past the rectangle's right and
            // bottom, so it is reduced by one to lie on the swatch's edge.
            painter->drawRect(swatch.adjusted(0, 0, -1, -1));
            painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
            painter->drawText(opt.rect.adjusted(side + 8, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
            return;
        }
    }
    // Reached by image combos and by colour cells without a swatch, among others. A cell that has
    // a decoration is refused by draw() and goes to the style.
    if (m_layouts->draw(painter, opt, style))
        return;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* col = m_view->column(index.column());
    if (!col || m_view->model()->dataRowOf(index) < 0)
        return nullptr;
    const std::optional<GridColumn::EditProperties> props = editPropertiesOf(m_view, col, index);
    switch (editKindOf(col, props)) {
    // No editor is opened for these: editorEvent() toggles a check box in place, and a picture is
    // not edited in the cell.
    case GridColumn::Kind::CheckBox:
    case GridColumn::Kind::Image: return nullptr;
    case GridColumn::Kind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // The choices are the column's even when the row has its own properties, which carry a
        // list for image combos alone.
        combo->addItems(col->comboItems());
        return combo;
    }
    case GridColumn::Kind::ImageCombo: {
        auto* combo = new QComboBox(parent);
        for (const GridColumn::ImageItem& item : imageItemsOf(col, props)) {
            // The images are the column's, also for a row's own items. An index outside the list,
            // such as the default -1, gives an item without an icon.
            const QIcon icon = item.imageIndex >= 0 && item.imageIndex < col->images().size() ? col->images()[item.imageIndex] : QIcon();
            // Items are added in list order, so the combo's index is the index into the list;
            // setEditorData() and writeEditor() rely on this.
            combo->addItem(icon, item.description);
        }
        return combo;
    }
    default: break;
    }
    // The row's own properties win over the Tag, so such a row of a colour column gets a line edit
    // and not the colour list.
    if (props)
        return textEditorOf(parent, *props);
    if (col->tag() == ColumnTag::Color) {
        auto* combo = new QComboBox(parent);
        // Each entry carries its colour number as item data, which is what gets stored; the name
        // is just for show. The default colour comes first, at index 0.
        combo->addItem(uiText(UiText::ColorPorDefecto), displayFormats().defaultColor);
        for (const QString& name : QColor::colorNames()) {
            const QColor c(name);
            QPixmap swatch(12, 12);
            swatch.fill(c);
            combo->addItem(QIcon(swatch), name, bgrFromColor(c));
        }
        return combo;
    }
    // Every other cell is typed as text and read by its field (numbers, dates, flags): the
    // platform's spin boxes would give values setModelData does not read.
    Q_UNUSED(option);
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    return line;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const GridColumn* col = m_view->column(index.column());
    const core::Variant value = m_view->model()->cellValue(index);
    const std::optional<GridColumn::EditProperties> props = editPropertiesOf(m_view, col, index);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (editKindOf(col, props) == GridColumn::Kind::ImageCombo) {
            const QList<GridColumn::ImageItem>& items = imageItemsOf(col, props);
            int at = -1;
            // Stops at the first item with an equal value, so of duplicates the earlier one is
            // chosen. Without a match the index stays -1 and the combo shows no choice.
            for (int i = 0; i < items.size() && at < 0; ++i)
                if (items[i].value == value)
                    at = i;
            combo->setCurrentIndex(at);
        } else if (col->tag() == ColumnTag::Color && col->kind() == GridColumn::Kind::Text) {
            // findData() gives -1 for a colour that has no entry, and qMax turns that into 0, the
            // default colour's entry. An empty value looks up the default colour directly.
            combo->setCurrentIndex(qMax(0, combo->findData(value.isEmpty() ? displayFormats().defaultColor : value.toInt())));
        } else {
            // The combo is editable, so a text that is not among its items is shown as well.
            combo->setCurrentText(value.toString());
        }
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(editText(col, value));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // Qt calls this from its event handling, through which an exception must not pass, so
    // validating, parsing and storing all run inside guarded().
    guarded([&] { writeEditor(editor, index); });
}

// Turns the editor's content into a value by the same choice of branches as setEditorData(); a
// change to one of them needs the same change in the other.
void GridDelegate::writeEditor(QWidget* editor, const QModelIndex& index) const
{
    const GridColumn* col = m_view->column(index.column());
    GridModel* model = m_view->model();
    const std::optional<GridColumn::EditProperties> props = editPropertiesOf(m_view, col, index);
    core::Variant value;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (editKindOf(col, props) == GridColumn::Kind::ImageCombo) {
            const QList<GridColumn::ImageItem>& items = imageItemsOf(col, props);
            const int i = combo->currentIndex();
            // No choice, index -1, is stored as null, as is an index past the end of the list.
            value = i >= 0 && i < items.size() ? items[i].value : core::Variant::null();
        } else if (col->tag() == ColumnTag::Color && col->kind() == GridColumn::Kind::Text) {
            value = combo->currentData().toInt();
        } else {
            // An empty text becomes null and not an empty string.
            value = combo->currentText().isEmpty() ? core::Variant::null() : core::Variant(combo->currentText());
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        value = core::Variant(line->text());
        // Runs for columns whose Tag gives a number format, before the text is parsed, so the
        // handler sees what was typed.
        if (m_view->cellValidateHandler() && !tagNumberFormat(col->tag()).isEmpty())
            m_view->cellValidateHandler()(*col, value);
        // A value the handler has replaced with another kind, say a number, is stored as it is;
        // one that is still text is read by the field's type.
        if (value.kind() == core::VariantKind::String)
            value = parseFieldText(fieldOf(m_view, col), value.toString());
    } else {
        return;
    }
    model->setCellValue(index, value);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const GridColumn* col = m_view->column(index.column());
    // Uses the row's kind, so a row whose properties say CheckBox toggles even in a text column.
    // Cells that cannot be edited keep the default handling.
    if (!col || editKindOf(col, editPropertiesOf(m_view, col, index)) != GridColumn::Kind::CheckBox
        || !m_view->model()->isCellEditable(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // Toggles on release and just inside the cell, so dragging off before letting go leaves
        // the value alone.
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Taken without toggling, because the releases of a double click already toggle, and so
        // that the view does not go on to open an editor.
        return true;
    }
    if (!toggle)
        return false;
    const core::Variant current = m_view->model()->cellValue(index);
    // Whatever does not count as checked, an empty value included, becomes valueChecked, so a
    // first click on an empty cell checks it.
    const core::Variant next = isChecked(col, current) ? col->valueUnchecked() : col->valueChecked();
    guarded([&] { m_view->model()->setCellValue(index, next); });
    return true;
}

} // namespace widgets
