#pragma once

#include "platform/widgets/Editor.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QLabel>

namespace widgets {

// A picture held as bytes (JPEG, PNG) in a field, shown scaled to fit.
class ImageEdit : public QLabel, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit ImageEdit(QWidget* parent = nullptr);

    const QByteArray& picture() const { return m_bytes; }
    // Shows the bytes and, when bound, writes them into the field at once; empty bytes clear it.
    void setPicture(const QByteArray& bytes);
    // Whether the bytes held are a picture Qt can read.
    bool hasPicture() const;
    // Shown at its own size instead of scaled to fit.
    void setOriginalSize(bool on);

    QWidget* focusTarget() override { return this; }

Q_SIGNALS:
    void changed();
    void valueCommitted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reloadFromField() override;

private:
    void display(const QByteArray& bytes);
    void refresh();

    QByteArray m_bytes;
    QPixmap m_pixmap;
    bool m_original = false;
};

} // namespace widgets
