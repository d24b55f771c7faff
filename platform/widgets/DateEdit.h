#pragma once

#include "platform/core/DateTime.h"
#include "platform/widgets/Editor.h"

#include <QtWidgets/QWidget>

#include <optional>

class QCalendarWidget;
class QLineEdit;
class QAction;

namespace widgets {

// A date editor (with or without the time) with a calendar drop-down. An entry that is not a
// date leaves it empty. A key that no date holds (a letter) is refused with a beep, and the entry
// it was typed into is not taken: the editor keeps the date it had.
class DateEdit : public QWidget, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    // The day as "yyyy-MM-dd" (empty: none), as a window profile keeps it.
    Q_PROPERTY(QString Date READ dateText WRITE setDateText)

public:
    explicit DateEdit(QWidget* parent = nullptr);

    bool timeShown() const { return m_timeShown; }
    void setTimeShown(bool on);
    // The system's edit-mask notation; empty: none.
    void setEditMask(const QString& mask);
    // Off: reaching the editor by Tab leaves its text unselected.
    void setSelectAllOnEntry(bool on);

    std::optional<core::DateTime> date() const { return m_value; }
    void setDate(std::optional<core::DateTime> value);
    QString dateText() const;
    // A text that is not such a day leaves the editor empty.
    void setDateText(const QString& text);
    // Takes the typed text, as leaving the editor does.
    void acceptText();
    // Opens the calendar (F3).
    void dropDown();

    QLineEdit* lineEdit() const { return m_line; }
    // The drop-down button, an action inside the line (the first, so that F3 clicks it).
    QAction* button() const { return m_button; }
    QWidget* focusTarget() override;

Q_SIGNALS:
    void changed();
    void valueCommitted();
    // A key was refused; the entry will not be taken.
    void keyRefused();

protected:
    void reloadFromField() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showValue();
    void take(std::optional<core::DateTime> value);

    QLineEdit* m_line;
    QAction* m_button;
    std::optional<core::DateTime> m_value;
    bool m_timeShown = false;
    bool m_dirty = false;
    bool m_refused = false;
};

} // namespace widgets
