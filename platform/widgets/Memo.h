#pragma once

#include "platform/widgets/Editor.h"

#include <QtWidgets/QPlainTextEdit>

namespace widgets {

// A text of several lines (line breaks kept as CR LF in the field).
class Memo : public QPlainTextEdit, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit Memo(QWidget* parent = nullptr);

    core::Variant value() const;
    void setValue(const core::Variant& value);

    QWidget* focusTarget() override { return this; }
    void commitTyped() override;

Q_SIGNALS:
    void changed();
    void valueCommitted();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void reloadFromField() override;

private:
    // What is typed or pasted past the size of the bound text field is cut off.
    void cutToField();

    bool m_dirty = false;
    bool m_loading = false;
};

} // namespace widgets
