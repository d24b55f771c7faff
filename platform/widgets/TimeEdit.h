#pragma once

#include "platform/core/DateTime.h"
#include "platform/widgets/Editor.h"

#include <QtWidgets/QTimeEdit>

namespace widgets {

// Hours and minutes, spinning round; the value is a time of day (a date-time on 30/12/1899). Bound
// to a null field it shows nothing until a time is typed.
class TimeEdit : public QTimeEdit, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit TimeEdit(QWidget* parent = nullptr);

    core::DateTime value() const;
    void setValue(const core::DateTime& value);

    QWidget* focusTarget() override { return this; }
    // Off: reaching the editor by Tab leaves its text unselected.
    void setSelectAllOnEntry(bool on) { m_selectAllOnEntry = on; }

Q_SIGNALS:
    void changed();
    void valueCommitted();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reloadFromField() override;

private:
    void muestraVacio(bool vacio);

    bool m_dirty = false;
    bool m_loading = false;
    bool m_selectAllOnEntry = true;
    // The field is null: nothing shown.
    bool m_vacio = false;
    // The digits typed into the current section.
    int m_typedDigits = 0;
};

} // namespace widgets
