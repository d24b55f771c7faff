#pragma once

#include "platform/widgets/Editor.h"

#include <QtCore/QList>
#include <QtWidgets/QLineEdit>

class QAction;

namespace widgets {

// A text editor with buttons inside its right edge (look-ups: F3 clicks the first). A button's
// Tag chooses its glyph from the window's images.
class ButtonEdit : public QLineEdit, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    struct Button {
        QAction* action = nullptr;
        int tag = 0;
    };

    explicit ButtonEdit(QWidget* parent = nullptr);

    int addButton(const QIcon& icon, const QString& hint = {}, int tag = 0);
    const QList<Button>& buttons() const { return m_buttons; }
    void setButtonIcon(int index, const QIcon& icon);
    void setButtonVisible(int index, bool visible);
    // Clicks a visible, enabled button as the mouse does.
    void clickButton(int index = 0);

    core::Variant value() const;
    void setValue(const core::Variant& value);

    QWidget* focusTarget() override { return this; }
    void commitTyped() override { commit(); }

Q_SIGNALS:
    void buttonClicked(int index);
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

    QList<Button> m_buttons;
    bool m_dirty = false;
};

} // namespace widgets
