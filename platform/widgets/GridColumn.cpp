/*
 * Holds a column's own settings and answers questions about it by combining them with state kept
 * in the view. Width, visibility and order live in the header, sort and group state in the view's
 * lists, so those getters look them up by this column's index or pointer. Kind and alignment take
 * an explicit setting first, then a default that depends on the field's type. changed() is the way
 * a setter tells the view, through columnChanged.
 */
#include "platform/widgets/GridColumn.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridHeader.h"
#include "platform/widgets/GridTableView.h"

namespace widgets {

GridColumn::GridColumn(GridTableView* view, const QString& name, const QString& fieldName, const QString& caption, int tag)
    : QObject(view), m_view(view), m_fieldName(fieldName), m_caption(caption), m_tag(tag)
{
    setObjectName(name);
}

int GridColumn::index() const
{
    // The logical index, used for the header's sections as well; -1 when the view's list does not
    // hold this column. The position on screen is visualIndex.
    return int(m_view->m_columns.indexOf(const_cast<GridColumn*>(this)));
}

void GridColumn::changed(bool structural)
{
    // structural is true only for a new field binding; the other setters here that report pass
    // false.
    m_view->columnChanged(this, structural);
}

void GridColumn::setFieldName(const QString& fieldName)
{
    if (m_fieldName == fieldName)
        return;
    m_fieldName = fieldName;
    changed(true);
}

QString GridColumn::caption() const
{
    if (!m_caption.isEmpty())
        return m_caption;
    const dataset::MemTable* t = m_view->table();
    if (t && t->hasField(m_fieldName))
        return t->field(m_fieldName).displayLabel();
    return m_fieldName;
}

void GridColumn::setCaption(const QString& caption)
{
    m_caption = caption;
    changed(false);
}

void GridColumn::setTag(int tag)
{
    if (m_tag == tag)
        return;
    m_tag = tag;
    changed(false);
}

std::optional<dataset::FieldType> GridColumn::fieldType() const
{
    const dataset::MemTable* t = m_view->table();
    if (!t)
        return std::nullopt;
    const int i = t->fieldIndex(m_fieldName);
    if (i < 0)
        return std::nullopt;
    return t->field(i).type();
}

GridColumn::Kind GridColumn::kind() const
{
    return m_kindSet ? m_kind : kindFor(fieldType());
}

GridColumn::Kind GridColumn::kindFor(std::optional<dataset::FieldType> type) const
{
    // Once setKind has been called, the field's type no longer matters; before that a Boolean
    // field gives a check box, and any other or unknown type keeps m_kind.
    if (m_kindSet)
        return m_kind;
    if (type == dataset::FieldType::Boolean)
        return Kind::CheckBox;
    return m_kind;
}

void GridColumn::setKind(Kind kind)
{
    m_kind = kind;
    m_kindSet = true;
    changed(false);
}

bool GridColumn::isVisible() const
{
    return !m_view->m_header->isSectionHidden(index());
}

void GridColumn::setVisible(bool visible)
{
    m_view->m_header->setSectionHidden(index(), !visible);
    changed(false);
}

int GridColumn::width() const
{
    return m_view->m_header->sectionSize(index());
}

void GridColumn::setWidth(int width)
{
    m_view->m_header->resizeSection(index(), width);
    // The width is also noted in m_designWidths; the bounds check skips a column with no entry
    // there, index -1 included.
    const int i = index();
    if (i >= 0 && i < m_view->m_designWidths.size())
        m_view->m_designWidths[i] = width;
}

int GridColumn::visualIndex() const
{
    return m_view->m_header->visualIndex(index());
}

void GridColumn::setVisualIndex(int visual)
{
    GridHeader* h = m_view->m_header;
    const int from = h->visualIndex(index());
    // Targets outside the header are ignored. moveSection shifts the sections between: moving from
    // 4 to 1 pushes 1 to 3 one place on.
    if (from >= 0 && visual >= 0 && visual < h->count() && from != visual)
        h->moveSection(from, visual);
}

void GridColumn::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    changed(false);
}

void GridColumn::setPlainNumbers(bool on)
{
    m_plainNumbers = on;
    changed(false);
}

Qt::Alignment GridColumn::alignment() const
{
    return m_alignmentSet ? m_alignment : alignmentFor(fieldType());
}

Qt::Alignment GridColumn::alignmentFor(std::optional<dataset::FieldType> type) const
{
    if (m_alignmentSet)
        return m_alignment;
    // The first rule that fits decides: centred for check boxes and images, right for a tag with a
    // number format, right for a numeric field, else left. The tag comes before the type, so a
    // column with such a tag is right-aligned even without a table.
    if (const Kind k = kindFor(type); k == Kind::CheckBox || k == Kind::Image)
        return Qt::AlignHCenter;
    if (!tagNumberFormat(m_tag).isEmpty())
        return Qt::AlignRight;
    if (type) {
        switch (*type) {
        case dataset::FieldType::Integer:
        case dataset::FieldType::LargeInt:
        case dataset::FieldType::Float:
        case dataset::FieldType::AutoInc: return Qt::AlignRight;
        default: break;
        }
    }
    return Qt::AlignLeft;
}

void GridColumn::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    m_alignmentSet = true;
    changed(false);
}

void GridColumn::setComboItems(const QStringList& items)
{
    // No changed() call: textFor does not read these items, so the cell text stays as it is.
    m_comboItems = items;
}

void GridColumn::setImageItems(const QList<ImageItem>& items)
{
    m_imageItems = items;
    changed(false);
}

void GridColumn::setImages(const QList<QIcon>& images)
{
    m_images = images;
    changed(false);
}

void GridColumn::setCheckValues(const core::Variant& checked, const core::Variant& unchecked)
{
    m_valueChecked = checked;
    m_valueUnchecked = unchecked;
    changed(false);
}

void GridColumn::setFilterable(bool on)
{
    m_filterable = on;
    changed(false);
}

void GridColumn::setCustomDraw(CustomDraw handler)
{
    m_customDraw = std::move(handler);
    changed(false);
}

void GridColumn::setDisplayTextHandler(DisplayTextHandler handler)
{
    m_displayText = std::move(handler);
    changed(false);
}

dataset::GridView::SortOrder GridColumn::sortOrder() const
{
    for (const auto& k : m_view->m_sortKeys)
        if (k.column == this)
            return k.descending ? dataset::GridView::SortOrder::Descending : dataset::GridView::SortOrder::Ascending;
    // A grouped column may have no sort key; it then reports its group's direction here while
    // sortIndex still gives -1.
    if (m_view->m_groupColumns.contains(const_cast<GridColumn*>(this)))
        return m_view->groupDescending(this) ? dataset::GridView::SortOrder::Descending : dataset::GridView::SortOrder::Ascending;
    return dataset::GridView::SortOrder::None;
}

int GridColumn::sortIndex() const
{
    int i = 0;
    for (const auto& k : m_view->m_sortKeys) {
        if (k.column == this)
            return i;
        ++i;
    }
    return -1;
}

int GridColumn::groupIndex() const
{
    return int(m_view->m_groupColumns.indexOf(const_cast<GridColumn*>(this)));
}

QString GridColumn::numberFormat() const
{
    // Plain numbers outrank both formats, and the tag's format outranks the column's own.
    if (m_plainNumbers)
        return QString();
    const QString tagged = tagNumberFormat(m_tag);
    return tagged.isEmpty() ? m_displayFormat : tagged;
}

const GridColumn::ImageItem* GridColumn::imageItemOf(const core::Variant& value) const
{
    // The first match wins. Non-empty values also match by text, so an item's number 1 can meet a
    // cell's "1"; empty ones match by equality alone. The pointer returned is into m_imageItems
    // and must not be kept across setImageItems.
    for (const ImageItem& item : m_imageItems)
        if (item.value == value || (!value.isEmpty() && !item.value.isEmpty() && item.value.toString() == value.toString()))
            return &item;
    return nullptr;
}

QString GridColumn::textOf(const core::Variant& value) const
{
    return textFor(value, kind());
}

QString GridColumn::textFor(const core::Variant& value, Kind kind) const
{
    QString text;
    switch (kind) {
    case Kind::ImageCombo: {
        const ImageItem* item = imageItemOf(value);
        text = item ? item->description : QString();
        break;
    }
    case Kind::CheckBox:
        text = value.isEmpty() ? QString() : displayText(value, 0);
        break;
    case Kind::Image: break;
    default:
        // Plain mode drops tag and format for numbers alone; other kinds of value in the same
        // column still go through them.
        if (m_plainNumbers && (value.kind() == core::VariantKind::Double || value.kind() == core::VariantKind::Integer
                               || value.kind() == core::VariantKind::Int64))
            text = displayText(value, 0);
        else
            text = displayText(value, m_tag, m_displayFormat);
        break;
    }
    // The handler comes last and gets even an empty text, so it can supply words for an image or
    // an unmatched value.
    if (m_displayText)
        return m_displayText(value, text);
    return text;
}

} // namespace widgets
