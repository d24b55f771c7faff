#pragma once

#include "platform/widgets/Editor.h"

#include <QtWidgets/QLineEdit>

namespace widgets {

// A one-line text editor, with an optional edit mask in the system's notation.
class TextEdit : public QLineEdit, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit TextEdit(QWidget* parent = nullptr);

    // "mask;keep literals;blank", e.g. "!00/00/00;1;_"; empty: none.
    const QString& editMask() const { return m_editMask; }
    void setEditMask(const QString& mask);
    // The same mask in Qt's input-mask notation.
    static QString qtInputMask(const QString& editMask);

    // The text, or null when it is empty.
    core::Variant value() const;
    void setValue(const core::Variant& value);

    QWidget* focusTarget() override { return this; }
    void commitTyped() override { commit(); }

Q_SIGNALS:
    // The user changed the text.
    void changed();
    // The value went into the field.
    void valueCommitted();
    // The focus left the editor for another control of its window, after the value went into the
    // field.
    void exited();

protected:
    void reloadFromField() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void commit();

    QString m_editMask;
    bool m_dirty = false;
};

} // namespace widgets
