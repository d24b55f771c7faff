#pragma once

#include "platform/widgets/Editor.h"

#include <QtCore/QList>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>

namespace widgets {

// One of a list of values, each shown as its image and description.
class ImageComboBox : public QComboBox, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    struct Item {
        core::Variant value;
        QString description;
        int imageIndex = -1;
    };

    explicit ImageComboBox(QWidget* parent = nullptr);

    void setImages(const QList<QIcon>& images);
    void setItems(const QList<Item>& items);
    const QList<Item>& items() const { return m_items; }

    // The chosen item's value; null when none is chosen.
    core::Variant value() const;
    // A value that no item has leaves nothing chosen.
    void setValue(const core::Variant& value);

    QWidget* focusTarget() override { return this; }

Q_SIGNALS:
    void changed();
    void valueCommitted();

protected:
    void reloadFromField() override;

private:
    void fill();

    QList<QIcon> m_images;
    QList<Item> m_items;
    bool m_loading = false;
};

} // namespace widgets
