#pragma once

#include "platform/widgets/Editor.h"

#include <QtCore/QLocale>
#include <QtWidgets/QLineEdit>

#include <functional>

namespace widgets {

// A number editor: shows its value in its display format (float notation) and, while focused,
// as a plain number with the locale's decimal separator.
class CurrencyEdit : public QLineEdit, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    // Runs when a typed value is taken: may change the value; an error left set refuses it.
    // The value is the number typed, null for an empty text, or the text itself when it is no
    // number.
    using ValidateHandler = std::function<void(CurrencyEdit& editor, core::Variant& value, bool& error)>;

    explicit CurrencyEdit(QWidget* parent = nullptr);

    const QString& displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format);
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    bool isNullable() const { return m_nullable; }
    void setNullable(bool on) { m_nullable = on; }
    void setValidateHandler(ValidateHandler handler) { m_validate = std::move(handler); }

    // A double, or null when empty and nullable.
    core::Variant value() const { return m_value; }
    void setValue(const core::Variant& value);
    // Takes the typed text as the value (validation included), as leaving the editor does.
    // Returns whether it was accepted.
    bool acceptText();

    QWidget* focusTarget() override { return this; }

Q_SIGNALS:
    void changed();
    void valueCommitted();
    // The focus left the editor for another control of its window, after the value went into the
    // field.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void reloadFromField() override;

private:
    void showValue();

    QString m_format;
    int m_decimals = 2;
    bool m_nullable = true;
    core::Variant m_value = core::Variant::null();
    ValidateHandler m_validate;
    bool m_dirty = false;
    // The text last shown without the focus and what it was formatted from, so that the same
    // value shown again is not formatted again.
    struct Formatted {
        quint64 bits = 0;
        QString format;
        QLocale locale;
        QString text;
        bool valid = false;
    };
    Formatted m_formatted;
};

} // namespace widgets
