#pragma once

#include <QtCore/QList>
#include <QtWidgets/QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace widgets {

// A framed group of radio buttons, one a line (or in columns, filled top to bottom), of which at
// most one is chosen; the index of the chosen one is the group's value, -1 while none is. Right and
// Left choose the next and the previous item in index order, however the items are laid out (Up and
// Down are the window's, which move between fields).
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    // The chosen item, as a window profile keeps it.
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);
    explicit RadioGroup(const QString& title, QWidget* parent = nullptr);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Returns the new item's index.
    int addItem(const QString& caption);
    int itemCount() const { return int(m_buttons.size()); }
    QRadioButton* button(int index) const { return m_buttons.value(index); }

    int columns() const { return m_columns; }
    void setColumns(int columns);

    int itemIndex() const;
    // -1 (or any index out of range) clears the choice.
    void setItemIndex(int index);

Q_SIGNALS:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeItems();

    int m_tag = 0;
    int m_columns = 1;
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

} // namespace widgets
