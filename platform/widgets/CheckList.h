#pragma once

#include "platform/widgets/Editor.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>


namespace widgets {

// A check list box: checkable items, each with a code kept apart from its text. A linked
// "Todos"/"Todas" box ticks every item when it is ticked and unticks every one when it is
// unticked; unticking an item unticks the box alone.
class CheckList : public QListWidget, public Editor {
    Q_OBJECT
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit CheckList(QWidget* parent = nullptr);

    int addItem(const QString& code, const QString& text, bool checked);
    void clearItems();
    int itemCount() const { return count(); }
    QString itemText(int index) const;
    QString itemCode(int index) const;
    int indexOfCode(const QString& code) const;
    bool isItemChecked(int index) const;
    void setItemChecked(int index, bool checked);
    // Every item ticked or unticked, each item's itemCheckChanged while checkingAll(), then
    // allCheckChanged once.
    void checkAll(bool checked);
    bool checkingAll() const { return m_settingAll; }
    bool allChecked() const;
    QStringList codes() const;
    QStringList checkedCodes() const;

    void setAllBox(QCheckBox* box);
    QCheckBox* allBox() const { return m_allBox.data(); }

    // The code an item's text begins with, as the window profile reads it: the text up to two
    // characters before its first "-" (the whole text when it has none).
    static QString codeOfText(const QString& itemText);

    QWidget* focusTarget() override { return this; }

Q_SIGNALS:
    void itemCheckChanged(int index, bool checked);
    void allCheckChanged(bool checked);

protected:
    void reloadFromField() override {}

private:
    void onItemChanged(QListWidgetItem* item);
    void onAllBoxToggled(bool checked);

    QPointer<QCheckBox> m_allBox;
    QMetaObject::Connection m_boxConnection;
    bool m_settingBox = false;
    bool m_settingAll = false;
};

} // namespace widgets
