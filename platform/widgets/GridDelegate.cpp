#include "platform/widgets/GridDelegate.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/ErrorReporter.h"
#include "platform/widgets/FloatFormat.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/UiTexts.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace widgets {

namespace {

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
    const QString key = QStringLiteral("velda-grid-%1-%2").arg(qHash(bytes)).arg(bytes.size());
    QPixmap pix;
    if (!QPixmapCache::find(key, &pix)) {
        pix.loadFromData(bytes);
        QPixmapCache::insert(key, pix);
    }
    return pix;
}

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
    case core::VariantKind::Integer:
    case core::VariantKind::Int64: return QString::number(v.toInt64());
    case core::VariantKind::Double: return FloatFormat::general(v.toDouble());
    case core::VariantKind::DateTime: return col->textOf(v);
    default: return v.toString();
    }
}

std::optional<GridColumn::EditProperties> editPropertiesOf(const GridTableView* view, const GridColumn* col,
                                                          const QModelIndex& index)
{
    const int row = view->model()->dataRowOf(index);
    if (!col || row < 0 || !col->editPropertiesHandler())
        return std::nullopt;
    return col->editPropertiesHandler()(row);
}

GridColumn::Kind editKindOf(const GridColumn* col, const std::optional<GridColumn::EditProperties>& props)
{
    return props ? props->kind : col->kind();
}

const QList<GridColumn::ImageItem>& imageItemsOf(const GridColumn* col, const std::optional<GridColumn::EditProperties>& props)
{
    return props ? props->imageItems : col->imageItems();
}

QLineEdit* textEditorOf(QWidget* parent, const GridColumn::EditProperties& props)
{
    auto* line = new QLineEdit(parent);
    if (props.maxLength > 0)
        line->setMaxLength(props.maxLength);
    if (!props.inputMask.isEmpty())
        line->setInputMask(props.inputMask);
    if (props.password)
        line->setEchoMode(QLineEdit::Password);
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
        QObject::connect(button, &QAction::triggered, line, [line, click = b.click] { click(*line); });
    }
    if (props.textEdited)
        QObject::connect(line, &QLineEdit::textEdited, line, props.textEdited);
    return line;
}

} // namespace

GridDelegate::GridDelegate(GridTableView* view) : QStyledItemDelegate(view), m_view(view)
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridModel* model = m_view->model();
    const int row = model->dataRowOf(index);
    const GridColumn* col = m_view->column(index.column());
    if (row < 0 || !col) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const core::Variant value = model->cellValue(index);
    if (col->customDraw()) {
        GridColumn::CellPaint cell;
        cell.painter = painter;
        cell.option = &option;
        cell.rect = option.rect;
        cell.text = col->textOf(value);
        cell.value = value;
        cell.recordIndex = row;
        cell.selected = option.state & QStyle::State_Selected;
        cell.column = col;
        painter->save();
        const bool done = col->customDraw()(cell);
        painter->restore();
        if (done)
            return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    switch (col->kind()) {
    case GridColumn::Kind::CheckBox: {
        opt.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem check = opt;
        const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opt.widget);
        check.rect = QRect(opt.rect.center().x() - size / 2, opt.rect.center().y() - size / 2, size, size);
        check.state = (opt.state & ~QStyle::State_HasFocus) | (isChecked(col, value) ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
        return;
    }
    case GridColumn::Kind::Image: {
        opt.text.clear();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        if (value.kind() == core::VariantKind::Bytes) {
            const QPixmap pix = pictureOf(value.toBytes());
            if (!pix.isNull()) {
                const QPixmap scaled = pix.scaled(opt.rect.size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                const QPoint at(opt.rect.center().x() - scaled.width() / 2, opt.rect.center().y() - scaled.height() / 2);
                painter->drawPixmap(at, scaled);
            }
        }
        return;
    }
    default: break;
    }
    if (col->tag() == ColumnTag::Color && !value.isEmpty() && value.kind() != core::VariantKind::String) {
        const QString text = opt.text;
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        const int side = opt.rect.height() - 6;
        const QRect swatch(opt.rect.left() + 3, opt.rect.top() + 3, side, side);
        painter->fillRect(swatch, colorFromBgr(value.toInt()));
        painter->setPen(opt.palette.color(QPalette::Mid));
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(opt.rect.adjusted(side + 8, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        return;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* col = m_view->column(index.column());
    if (!col || m_view->model()->dataRowOf(index) < 0)
        return nullptr;
    const std::optional<GridColumn::EditProperties> props = editPropertiesOf(m_view, col, index);
    switch (editKindOf(col, props)) {
    case GridColumn::Kind::CheckBox:
    case GridColumn::Kind::Image: return nullptr;
    case GridColumn::Kind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(col->comboItems());
        return combo;
    }
    case GridColumn::Kind::ImageCombo: {
        auto* combo = new QComboBox(parent);
        for (const GridColumn::ImageItem& item : imageItemsOf(col, props)) {
            const QIcon icon = item.imageIndex >= 0 && item.imageIndex < col->images().size() ? col->images()[item.imageIndex] : QIcon();
            combo->addItem(icon, item.description);
        }
        return combo;
    }
    default: break;
    }
    if (props)
        return textEditorOf(parent, *props);
    if (col->tag() == ColumnTag::Color) {
        auto* combo = new QComboBox(parent);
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
            for (int i = 0; i < items.size() && at < 0; ++i)
                if (items[i].value == value)
                    at = i;
            combo->setCurrentIndex(at);
        } else if (col->tag() == ColumnTag::Color && col->kind() == GridColumn::Kind::Text) {
            combo->setCurrentIndex(qMax(0, combo->findData(value.isEmpty() ? displayFormats().defaultColor : value.toInt())));
        } else {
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
    const GridColumn* col = m_view->column(index.column());
    GridModel* model = m_view->model();
    const std::optional<GridColumn::EditProperties> props = editPropertiesOf(m_view, col, index);
    guarded([&] {
        core::Variant value;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (editKindOf(col, props) == GridColumn::Kind::ImageCombo) {
                const QList<GridColumn::ImageItem>& items = imageItemsOf(col, props);
                const int i = combo->currentIndex();
                value = i >= 0 && i < items.size() ? items[i].value : core::Variant::null();
            } else if (col->tag() == ColumnTag::Color && col->kind() == GridColumn::Kind::Text) {
                value = combo->currentData().toInt();
            } else {
                value = combo->currentText().isEmpty() ? core::Variant::null() : core::Variant(combo->currentText());
            }
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            value = core::Variant(line->text());
            if (m_view->cellValidateHandler() && !tagNumberFormat(col->tag()).isEmpty())
                m_view->cellValidateHandler()(*col, value);
            if (value.kind() == core::VariantKind::String)
                value = parseFieldText(fieldOf(m_view, col), value.toString());
        } else {
            return;
        }
        model->setCellValue(index, value);
    });
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const GridColumn* col = m_view->column(index.column());
    if (!col || editKindOf(col, editPropertiesOf(m_view, col, index)) != GridColumn::Kind::CheckBox
        || !m_view->model()->isCellEditable(index))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true;
    }
    if (!toggle)
        return false;
    const core::Variant current = m_view->model()->cellValue(index);
    const core::Variant next = isChecked(col, current) ? col->valueUnchecked() : col->valueChecked();
    guarded([&] { m_view->model()->setCellValue(index, next); });
    return true;
}

} // namespace widgets
