#include "platform/widgets/Editor.h"

#include "platform/dataset/Field.h"
#include "platform/widgets/DataLink.h"
#include "platform/widgets/ErrorReporter.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace widgets {

// Paints the focused editor's background.
class EditorFocusFilter : public QObject {
public:
    EditorFocusFilter(Editor* editor, QObject* parent) : QObject(parent), m_editor(editor) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_editor->focusEntered();
        else if (event->type() == QEvent::FocusOut)
            m_editor->focusLeft();
        return false;
    }

private:
    Editor* m_editor;
};

// A line that becomes disabled without the focus shows its text from the start, wherever its
// cursor was left.
class DisabledLineFilter : public QObject {
public:
    explicit DisabledLineFilter(QLineEdit& line) : QObject(&line), m_line(line) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange && !m_line.isEnabled() && !m_line.hasFocus() && m_line.cursorPosition() != 0)
            m_line.setCursorPosition(0);
        return false;
    }

private:
    QLineEdit& m_line;
};

Editor::~Editor()
{
    // The widget part outlives this one and may still lose the focus: the filter that calls back
    // into the editor goes first.
    delete m_filter;
}

void Editor::bind(dataset::MemTable* table, const QString& fieldName)
{
    if (!m_link) {
        m_link = new DataLink(focusTarget());
        QObject::connect(m_link, &DataLink::reload, m_link, [this] { reloadFromField(); });
    }
    m_link->bind(table, fieldName);
}

void Editor::unbind()
{
    if (m_link)
        m_link->unbind();
}

bool Editor::isBound() const
{
    return m_link && m_link->isBound();
}

bool Editor::commitToField(const core::Variant& value)
{
    if (!isBound() || !m_link->canWrite())
        return false;
    const bool ok = guarded([&] { m_link->write(value); });
    if (!ok)
        reloadFromField();
    return ok;
}

void Editor::commitFocused()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* editor = dynamic_cast<Editor*>(w)) {
            editor->commitTyped();
            return;
        }
}

bool Editor::focusBound(QWidget* window, const QString& tableName, const QString& fieldName)
{
    if (!window || tableName.isEmpty() || fieldName.isEmpty())
        return false;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* editor = dynamic_cast<Editor*>(w);
        if (!editor || !editor->isBound() || editor->dataLink()->fieldName() != fieldName
            || editor->dataLink()->table()->objectName() != tableName)
            continue;
        QWidget* target = editor->focusTarget();
        if (target && target->isVisibleTo(window) && target->isEnabled() && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

int Editor::boundTextSize() const
{
    const dataset::Field* field = m_link ? m_link->field() : nullptr;
    return field && field->type() == dataset::FieldType::String ? field->size() : 0;
}

void Editor::limitToField(QLineEdit& line) const
{
    if (const int size = boundTextSize(); size > 0 && size < line.maxLength())
        line.setMaxLength(size);
}

void Editor::installLineRules(QLineEdit& line)
{
    // setText clears the modified flag; typing sets it.
    QObject::connect(&line, &QLineEdit::textChanged, &line, [&line] {
        if (!line.isModified())
            line.setCursorPosition(0);
    });
    // The same text set again changes nothing but puts the cursor at its end, and the line then
    // scrolls to show that end: a read-only or disabled line without the focus keeps its start in
    // view.
    QObject::connect(&line, &QLineEdit::cursorPositionChanged, &line, [&line](int, int now) {
        if (now != 0 && (line.isReadOnly() || !line.isEnabled()) && !line.hasFocus())
            line.setCursorPosition(0);
    });
    line.installEventFilter(new DisabledLineFilter(line));
}

void Editor::showText(QLineEdit& line, const QString& text, bool lineRules)
{
    const int cursor = line.cursorPosition();
    const bool asLeft = cursor == int(text.size()) || (lineRules && cursor == 0);
    if (!asLeft || line.hasFocus() || line.hasSelectedText() || line.isModified() || line.isUndoAvailable()
        || line.isRedoAvailable() || line.text() != text) {
        line.setText(text);
        // A value shown in a line without the focus shows its start.
        if (lineRules && !line.hasFocus())
            line.setCursorPosition(0);
    }
}

bool Editor::isDisplayOnly(const QWidget* widget)
{
    const auto* line = qobject_cast<const QLineEdit*>(widget);
    if (!line || !line->isReadOnly())
        return false;
    const auto* editor = dynamic_cast<const Editor*>(widget);
    const DataLink* link = editor ? editor->dataLink() : nullptr;
    if (!link || !link->isBound())
        return true;
    const dataset::Field* field = link->field();
    return field && (!field->isStored() || field->isReadOnly());
}

void Editor::setFocusColor(const QColor& color)
{
    m_focusColor = color;
    QWidget* target = focusTarget();
    if (!m_filter && target) {
        m_filter = new EditorFocusFilter(this, target);
        target->installEventFilter(m_filter);
    }
    if (target && target->hasFocus())
        focusEntered();
}

void Editor::focusEntered()
{
    QWidget* target = focusTarget();
    if (!target || !m_focusColor.isValid())
        return;
    if (!m_colored)
        m_palette = target->palette();
    QPalette p = m_palette;
    p.setColor(QPalette::Base, m_focusColor);
    target->setPalette(p);
    m_colored = true;
}

void Editor::focusLeft()
{
    QWidget* target = focusTarget();
    if (target && m_colored) {
        // Only the background goes back, in each colour group (a disabled box keeps its
        // disabled background): colours set while the editor had the focus stay.
        QPalette p = target->palette();
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(g, QPalette::Base, m_palette.color(g, QPalette::Base));
        target->setPalette(p);
        m_colored = false;
    }
}

} // namespace widgets
