#pragma once

#include "platform/widgets/Editor.h"

#include <QtWidgets/QComboBox>

namespace widgets {

// A text chosen from a list, or typed when the list is not closed; the value is the text.
class ComboBox : public QComboBox, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Only the listed texts (no typing).
    bool listOnly() const { return !isEditable(); }
    void setListOnly(bool on);

    core::Variant value() const;
    void setValue(const core::Variant& value);

    QWidget* focusTarget() override { return this; }

Q_SIGNALS:
    void changed();
    void valueCommitted();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void reloadFromField() override;

private:
    void commit();

    bool m_dirty = false;
    bool m_loading = false;
};

} // namespace widgets
