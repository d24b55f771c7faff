#pragma once

#include "platform/widgets/Editor.h"

#include <QtWidgets/QCheckBox>

namespace widgets {

// A check box whose checked and unchecked states stand for two values of its field (True and
// False unless told otherwise); a click writes at once.
class CheckBox : public QCheckBox, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit CheckBox(QWidget* parent = nullptr);
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

    void setCheckValues(const core::Variant& checked, const core::Variant& unchecked);
    core::Variant value() const;
    void setValue(const core::Variant& value);

    QWidget* focusTarget() override { return this; }

Q_SIGNALS:
    void changed();
    void valueCommitted();

protected:
    void reloadFromField() override;

private:
    core::Variant m_checked = true;
    core::Variant m_unchecked = false;
    bool m_loading = false;
};

} // namespace widgets
