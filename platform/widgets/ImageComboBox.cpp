/*
 * Shows a list of values as icons with descriptions and ties the chosen one to a bound field. An
 * index change writes the item's value to the field, while setValue and fill raise m_loading so
 * that their own index changes are neither written nor signalled.
 */
#include "platform/widgets/ImageComboBox.h"

#include "platform/widgets/DataLink.h"

namespace widgets {

namespace {

bool sameValue(const core::Variant& a, const core::Variant& b)
{
    // An empty value matches only another empty one, never an item by its text.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    // Equal texts also match, so a value stored as another kind can still find its item.
    return a == b || a.toString() == b.toString();
}

} // namespace

ImageComboBox::ImageComboBox(QWidget* parent) : QComboBox(parent)
{
    // The field takes the choice first: a listener that writes other fields of the row would
    // otherwise read this one back from the field's old value.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        const bool committed = isBound() && commitToField(value());
        Q_EMIT changed();
        if (committed)
            Q_EMIT valueCommitted();
    });
}

void ImageComboBox::setImages(const QList<QIcon>& images)
{
    m_images = images;
    fill();
}

void ImageComboBox::setItems(const QList<Item>& items)
{
    m_items = items;
    fill();
}

void ImageComboBox::fill()
{
    const core::Variant current = value();
    // clear() and the first addItem() both move the current index, which would otherwise commit to
    // the field.
    m_loading = true;
    clear();
    // An imageIndex outside m_images, such as the default -1, gives an empty icon.
    for (const Item& item : m_items)
        addItem(item.imageIndex >= 0 && item.imageIndex < m_images.size() ? m_images[item.imageIndex] : QIcon(), item.description);
    m_loading = false;
    setValue(current);
}

core::Variant ImageComboBox::value() const
{
    const int i = currentIndex();
    return i >= 0 && i < m_items.size() ? m_items[i].value : core::Variant::null();
}

void ImageComboBox::setValue(const core::Variant& value)
{
    int found = -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (sameValue(m_items[i].value, value)) {
            found = i;
            break;
        }
    m_loading = true;
    setCurrentIndex(found);
    m_loading = false;
}

void ImageComboBox::reloadFromField()
{
    setValue(dataLink()->read());
}

} // namespace widgets
