/*
 * Edits a date, with or without a time, in a line with a drop-down calendar, and holds it in
 * m_value. Typing marks the entry dirty, and Return or losing the focus runs acceptText() to parse
 * it; a day picked in the calendar goes straight to take(). take() stores and shows the value
 * through setDate(), then commits it to a bound field. The event filter blocks characters no date
 * is written with, and after such a key the next acceptText() restores the last value.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/widgets/DataLink.h"
#include "platform/widgets/DisplayFormats.h"

#include <QtCore/QRegularExpression>
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/UiTexts.h"

#include <QtCore/QDate>
#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtGui/QAction>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidgetAction>

#include <cmath>

namespace widgets {

namespace {

// The line of a date editor; it may keep its text unselected when reached by Tab.
class EntryLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    bool selectAllOnEntry = true;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // The base handler selects the text on entry by Tab, so undoing that has to follow it. A
        // line with an input mask is left as it is.
        if (!selectAllOnEntry && inputMask().isEmpty() && hasSelectedText()) {
            deselect();
            setCursorPosition(0);
        }
    }
};

} // namespace

DateEdit::DateEdit(QWidget* parent) : QWidget(parent), m_line(new EntryLine(this)), m_button(nullptr)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_line, 1);
    m_button = m_line->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    m_button->setToolTip(uiText(UiText::EditSelectDate));
    // Focus given to this widget lands in the line, whose key and focus events eventFilter()
    // watches.
    setFocusProxy(m_line);
    m_line->installEventFilter(this);
    connect(m_line, &QLineEdit::textEdited, this, [this] {
        m_dirty = true;
        Q_EMIT changed();
    });
    connect(m_line, &QLineEdit::returnPressed, this, &DateEdit::acceptText);
    connect(m_button, &QAction::triggered, this, &DateEdit::dropDown);
}

void DateEdit::setSelectAllOnEntry(bool on)
{
    // The cast holds because the constructor makes m_line an EntryLine.
    static_cast<EntryLine*>(m_line)->selectAllOnEntry = on;
}

QWidget* DateEdit::focusTarget()
{
    return m_line;
}

void DateEdit::setTimeShown(bool on)
{
    m_timeShown = on;
    // Hiding the time cuts it from the value itself, so showing it again gives midnight and not
    // the former time.
    if (m_value && !on)
        m_value = m_value->datePart();
    showValue();
}

void DateEdit::setEditMask(const QString& mask)
{
    m_line->setInputMask(TextEdit::qtInputMask(mask));
}

void DateEdit::setDate(std::optional<core::DateTime> value)
{
    if (value && !m_timeShown)
        value = value->datePart();
    m_value = value;
    m_dirty = false;
    m_refused = false;
    showValue();
}

QString DateEdit::dateText() const
{
    return m_value ? m_value->date().toString(Qt::ISODate) : QString();
}

void DateEdit::setDateText(const QString& text)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    // A text that is no ISO date clears the editor.
    setDate(day.isValid() ? std::optional<core::DateTime>(core::DateTime::fromDate(day)) : std::nullopt);
}

void DateEdit::showValue()
{
    if (!m_value) {
        m_line->clear();
        return;
    }
    const DisplayFormats& f = displayFormats();
    QString format = m_timeShown ? f.dateTime : f.date;
    // A mask has fixed-width fields: the hours get two digits.
    if (!m_line->inputMask().isEmpty()) {
        // Matches an H with no other H beside it: "H:mm" becomes "HH:mm", while "HH:mm" stays as
        // it is.
        static const QRegularExpression singleHour(QStringLiteral("(?<!H)H(?!H)"));
        format.replace(singleHour, QStringLiteral("HH"));
    }
    // A wall-clock value: shown as stored, with no time zone to look up or shift it.
    showText(*m_line, m_value->toText(format), false);
}

void DateEdit::take(std::optional<core::DateTime> value)
{
    setDate(value);
    // Commits m_value and not the argument, because setDate() may have cut off the time.
    if (isBound() && commitToField(m_value ? core::Variant(*m_value) : core::Variant::null()))
        Q_EMIT valueCommitted();
}

void DateEdit::acceptText()
{
    // One refused key discards the whole entry, even its valid characters; setDate() shows the
    // last value again and clears both flags.
    if (m_refused) {
        setDate(m_value);
        return;
    }
    if (!m_dirty)
        return;
    QString t = m_line->text();
    // What a mask leaves of an empty entry ("  /  /  ") is no date.
    const bool blank = t.trimmed().remove(QLatin1Char('/')).remove(QLatin1Char(':')).trimmed().isEmpty();
    // A date typed without its time is that day at midnight.
    static const QRegularExpression blankTime(QStringLiteral("\\s[\\s:]*$"));
    // Strips a blank time left by a mask: "05/03/2024   :  " becomes "05/03/2024", while
    // "05/03/2024 10:30" is kept, as digits follow its space.
    t.remove(blankTime);
    // An emptied line is taken as no date, which commits null.
    take(blank ? std::nullopt : parseDateText(t));
}

void DateEdit::dropDown()
{
    auto* menu = new QMenu(this);
    // The menu outlives this call, as popup() does not wait; closing it frees it together with its
    // calendar, and each drop-down builds a new one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(menu);
    calendar->setGridVisible(true);
    if (m_value)
        calendar->setSelectedDate(m_value->date());
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(calendar);
    menu->addAction(action);
    connect(calendar, &QCalendarWidget::activated, this, [this, menu](const QDate& d) {
        // Keeps the time of day when another day is picked. The time is the fraction of days():
        // 45000.75 leaves 0.75, or 18:00, to add to the new day. Without a value or a shown time
        // it is midnight.
        const double time = m_value && m_timeShown ? m_value->days() - std::floor(m_value->days()) : 0.0;
        take(core::DateTime(core::DateTime::fromDate(d).days() + time));
        menu->close();
    });
    menu->popup(mapToGlobal(QPoint(0, height())));
}

void DateEdit::reloadFromField()
{
    // A reload must not overwrite a date still being typed.
    if (m_line->hasFocus() && m_dirty)
        return;
    const core::Variant v = dataLink()->read();
    // A field value of any kind other than DateTime shows as no date.
    setDate(v.kind() == core::VariantKind::DateTime ? std::optional<core::DateTime>(v.toDateTime()) : std::nullopt);
    m_line->setReadOnly(!dataLink()->canWrite());
}

namespace {

// A typed character a date or a time is written with.
bool keyOfADate(QChar c)
{
    return c.isDigit() || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(':')
           || c == QLatin1Char(' ');
}

} // namespace

bool DateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The entry is taken before the line handles the event, which is still passed on to it below.
    if (watched == m_line && event->type() == QEvent::FocusOut)
        acceptText();
    if (watched == m_line && event->type() == QEvent::KeyPress && !m_line->isReadOnly()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Shortcuts and keys without a printable character, such as Backspace, go through to the
        // line.
        if (!shortcut && !text.isEmpty() && text.at(0).isPrint() && !keyOfADate(text.at(0))) {
            m_refused = true;
            QApplication::beep();
            Q_EMIT keyRefused();
            // Returning true keeps the character from reaching the line.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace widgets
