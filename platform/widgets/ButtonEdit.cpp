/*
 * A line editor whose text travels to and from a bound field, with clickable icons at its right
 * end. Typing only marks the text as changed; the end of editing parses it and writes it to the
 * field, and a reload or setValue replaces the text and clears the mark. Losing the focus commits
 * first and reports the exit afterwards.
 */
#include "platform/widgets/ButtonEdit.h"

#include "platform/widgets/DataLink.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/ErrorReporter.h"

#include <QtGui/QFocusEvent>

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace widgets {

namespace {

// A magnifying glass, the look-up button's glyph where the icon theme has none.
QIcon lookupIcon()
{
    // Drawn once, on the first call, and then shared; the theme is asked on each call.
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(60, 60, 60), 1.6));
        p.setBrush(QColor(220, 235, 250));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(QColor(60, 60, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
        return QIcon(pm);
    }();
    return QIcon::fromTheme(QStringLiteral("edit-find"), icon);
}

} // namespace

ButtonEdit::ButtonEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_dirty = true;
        Q_EMIT changed();
    });
    connect(this, &QLineEdit::editingFinished, this, &ButtonEdit::commit);
    installLineRules(*this);
}

int ButtonEdit::addButton(const QIcon& icon, const QString& hint, int tag)
{
    QAction* a = addAction(icon.isNull() ? lookupIcon() : icon, QLineEdit::TrailingPosition);
    a->setToolTip(hint);
    // The index is caught by the click handler, so it must stay the button's place in m_buttons:
    // entries are only appended.
    const int index = int(m_buttons.size());
    connect(a, &QAction::triggered, this, [this, index] { Q_EMIT buttonClicked(index); });
    m_buttons.append({a, tag});
    return index;
}

void ButtonEdit::setButtonIcon(int index, const QIcon& icon)
{
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index].action->setIcon(icon);
}

void ButtonEdit::setButtonVisible(int index, bool visible)
{
    if (index >= 0 && index < m_buttons.size())
        m_buttons[index].action->setVisible(visible);
}

void ButtonEdit::clickButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    QAction* a = m_buttons[index].action;
    // trigger() looks at the action alone, so the editor's own enabled state is tested here. A
    // read-only editor still clicks.
    if (a->isVisible() && a->isEnabled() && isEnabled())
        a->trigger();
}

core::Variant ButtonEdit::value() const
{
    return text().isEmpty() ? core::Variant::null() : core::Variant(text());
}

void ButtonEdit::setValue(const core::Variant& value)
{
    // Qualified because QLineEdit has a displayText() of its own, which would hide the function.
    showText(*this, value.isEmpty() ? QString() : (value.kind() == core::VariantKind::String ? value.toString() : widgets::displayText(value, 0)),
             true);
    m_dirty = false;
}

void ButtonEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (isExit(event->reason()))
        Q_EMIT exited();
}

void ButtonEdit::reloadFromField()
{
    if (hasFocus() && m_dirty)
        return;
    limitToField(*this);
    setValue(dataLink()->read());
    setReadOnly(!dataLink()->canWrite());
}

void ButtonEdit::commit()
{
    if (!isBound() || !m_dirty)
        return;
    // Cleared before parsing: reloadFromField keeps changed text while the editor has the focus,
    // so a rejected text would otherwise stay. It also makes Enter followed by a focus change
    // write once.
    m_dirty = false;
    core::Variant v;
    if (!guarded([&] { v = parseFieldText(dataLink()->field(), text()); })) {
        reloadFromField();
        return;
    }
    if (commitToField(v))
        Q_EMIT valueCommitted();
}

} // namespace widgets
