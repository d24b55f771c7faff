#include "platform/widgets/TimeEdit.h"

#include "platform/widgets/DataLink.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <utility>

namespace widgets {

TimeEdit::TimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setWrapping(true);
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (m_loading)
            return;
        m_dirty = true;
        Q_EMIT changed();
    });
}

core::DateTime TimeEdit::value() const
{
    const QTime t = time();
    return core::DateTime((t.hour() * 3600 + t.minute() * 60 + t.second()) / 86400.0);
}

void TimeEdit::setValue(const core::DateTime& value)
{
    m_loading = true;
    muestraVacio(false);
    setTime(value.time());
    m_loading = false;
    m_dirty = false;
}

// Empty: the editor's lowest time shown as a blank; a time typed or spun shows its digits again.
void TimeEdit::muestraVacio(bool vacio)
{
    if (vacio == m_vacio)
        return;
    m_vacio = vacio;
    const bool cargando = std::exchange(m_loading, true);
    setSpecialValueText(vacio ? QStringLiteral(" ") : QString());
    if (vacio)
        setTime(minimumTime());
    m_loading = cargando;
}

void TimeEdit::focusInEvent(QFocusEvent* event)
{
    m_typedDigits = 0;
    QTimeEdit::focusInEvent(event);
    if (!m_selectAllOnEntry && lineEdit()->hasSelectedText()) {
        lineEdit()->deselect();
        lineEdit()->setCursorPosition(0);
    }
}

// Digits typed overwrite the section under the cursor, and its second digit moves on to the next
// section, as typing over a time's text does; inserted, a digit would make the section too long and
// be refused.
void TimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_vacio && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && !(event->modifiers() & Qt::ControlModifier)) {
        // Shown empty it has no sections to walk: Tab leaves it, as from its last section.
        event->accept();
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    const bool digit = !isReadOnly() && event->text().size() == 1 && event->text().at(0).isDigit();
    if (m_vacio && !isReadOnly() && (digit || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // The digits start from the hours; midnight typed is a time as any other.
        muestraVacio(false);
        setCurrentSectionIndex(0);
        setSelectedSection(currentSection());
        m_typedDigits = 0;
        m_dirty = digit;
    }
    if (!digit) {
        // A letter is refused where it is typed; a move or a separator starts a section afresh.
        const int before = currentSectionIndex();
        QTimeEdit::keyPressEvent(event);
        if (event->text().isEmpty() || currentSectionIndex() != before)
            m_typedDigits = 0;
        return;
    }
    if (m_typedDigits == 0 && !lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    const int section = currentSectionIndex();
    QTimeEdit::keyPressEvent(event);
    if (currentSectionIndex() != section) {
        m_typedDigits = 0;
        return;
    }
    if (++m_typedDigits == 2) {
        m_typedDigits = 0;
        if (section + 1 < sectionCount()) {
            setCurrentSectionIndex(section + 1);
            setSelectedSection(currentSection());
        }
    }
}

void TimeEdit::focusOutEvent(QFocusEvent* event)
{
    QTimeEdit::focusOutEvent(event);
    if (m_dirty && isBound()) {
        m_dirty = false;
        const core::Variant old = dataLink()->read();
        // Keeps the date part of a value that has one.
        const double date = old.kind() == core::VariantKind::DateTime ? std::floor(old.toDateTime().days()) : 0.0;
        if (commitToField(core::DateTime(date + value().days())))
            Q_EMIT valueCommitted();
    }
}

void TimeEdit::reloadFromField()
{
    if (hasFocus() && m_dirty)
        return;
    const core::Variant v = dataLink()->read();
    if (v.kind() == core::VariantKind::DateTime) {
        setValue(v.toDateTime());
    } else {
        // A null field shows nothing, not midnight; shown empty already, it is left as it is.
        muestraVacio(true);
        m_dirty = false;
    }
    setReadOnly(!dataLink()->canWrite());
}

} // namespace widgets
