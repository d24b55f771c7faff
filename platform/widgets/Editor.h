#pragma once

#include "platform/core/Variant.h"

#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtCore/QString>

class QLineEdit;
class QWidget;

namespace dataset {
class MemTable;
}

namespace widgets {

class DataLink;

// What the editors of this library share: the Tag property, the binding to a field (optional:
// an editor works unbound too) and the background of the focused state. A bound editor shows the
// field of the table's current row and writes its value back when it loses the focus (check boxes
// and drop-downs when chosen).
class Editor {
public:
    virtual ~Editor();

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void bind(dataset::MemTable* table, const QString& fieldName);
    void unbind();
    bool isBound() const;
    DataLink* dataLink() const { return m_link; }

    // The background while the editor has the focus; an invalid colour keeps the style's.
    QColor focusColor() const { return m_focusColor; }
    void setFocusColor(const QColor& color);

    // The widget that takes the focus (the inner line of a composite editor).
    virtual QWidget* focusTarget() = 0;
    // Writes what was typed and not yet written into the field, as leaving the editor does, so
    // that a value written into the field next is shown.
    virtual void commitTyped() {}
    // commitTyped of the editor that holds the focus (or whose inner part does), if any.
    static void commitFocused();
    // Focuses the shown and enabled editor of the window bound to the field of the table named so
    // (its objectName); false when there is none.
    static bool focusBound(QWidget* window, const QString& tableName, const QString& fieldName);
    // A read-only line that only shows a value (a description beside a code): unbound, or bound to
    // a field nobody writes (calculated, lookup or read-only). Keyboard moves pass over it.
    static bool isDisplayOnly(const QWidget* widget);
    // Whether losing the focus for this reason leaves the editor (its exit handlers run): not when
    // a pop-up opens over it or another window becomes active.
    static bool isExit(Qt::FocusReason reason)
    {
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }

protected:
    // The size of the bound text field (what it stores at most), 0 for other fields and unbound.
    int boundTextSize() const;
    // The rules of the line editors: a text longer than the bound field is refused while typing
    // (the line takes the field's size as its length limit) and a text the program sets (not one
    // typed) is shown from its start, so that a long name shows its beginning.
    void limitToField(QLineEdit& line) const;
    static void installLineRules(QLineEdit& line);
    // setText, unless the line already shows the text as setText would leave it (no focus, mask,
    // selection, modification or undo, the cursor where setText and the line rules put it), so
    // that a value read again unchanged costs no layout. lineRules: installLineRules is on it.
    static void showText(QLineEdit& line, const QString& text, bool lineRules);
    // Shows the field's value again.
    virtual void reloadFromField() = 0;
    // Writes the editor's value into the field; failures go to reportError and the field's value
    // is shown again. Returns whether it was written.
    bool commitToField(const core::Variant& value);
    // Called by focus events of the focus target.
    void focusEntered();
    void focusLeft();

private:
    friend class EditorFocusFilter;

    int m_tag = 0;
    DataLink* m_link = nullptr;
    QColor m_focusColor;
    QPalette m_palette;
    bool m_colored = false;
    QObject* m_filter = nullptr;
};

} // namespace widgets
