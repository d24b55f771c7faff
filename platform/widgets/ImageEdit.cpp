/*
 * Decodes a picture from bytes and draws it in a label, keeping both bytes and pixmap. setPicture
 * and reloadFromField share display, but only setPicture signals and writes to the field.
 */
#include "platform/widgets/ImageEdit.h"

#include "platform/widgets/DataLink.h"

namespace widgets {

ImageEdit::ImageEdit(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(16, 16);
}

bool ImageEdit::hasPicture() const
{
    return !m_pixmap.isNull();
}

void ImageEdit::display(const QByteArray& bytes)
{
    m_bytes = bytes;
    m_pixmap = QPixmap();
    // Undecodable bytes leave the pixmap null and the label blank, though m_bytes still holds
    // them.
    if (!bytes.isEmpty())
        m_pixmap.loadFromData(bytes);
    refresh();
}

void ImageEdit::refresh()
{
    if (m_pixmap.isNull()) {
        clear();
        return;
    }
    // Scaling starts from the full pixmap, so repeated resizes lose no detail; 200x100 in a
    // 100x100 label becomes 100x50.
    setPixmap(m_original ? m_pixmap : m_pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ImageEdit::setPicture(const QByteArray& bytes)
{
    display(bytes);
    Q_EMIT changed();
    if (isBound() && commitToField(bytes.isEmpty() ? core::Variant::null() : core::Variant(bytes)))
        Q_EMIT valueCommitted();
}

void ImageEdit::setOriginalSize(bool on)
{
    m_original = on;
    refresh();
}

void ImageEdit::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ImageEdit::reloadFromField()
{
    const core::Variant v = dataLink()->read();
    display(v.kind() == core::VariantKind::Bytes ? v.toBytes() : QByteArray());
}

} // namespace widgets
