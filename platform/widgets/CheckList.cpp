/*
 * Holds checkable items, each with its code in an item data role, and ties their ticks to an
 * optional linked box. A changed item reaches onItemChanged(), which emits itemCheckChanged and
 * may untick the box; a toggled box goes the other way, into checkAll(). The flags m_settingBox
 * and m_settingAll keep these two paths from setting each other off.
 */
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QCheckBox>

namespace widgets {

namespace {

constexpr int CodeRole = Qt::UserRole + 1;

} // namespace

CheckList::CheckList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemChanged, this, &CheckList::onItemChanged);
}

int CheckList::addItem(const QString& code, const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(CodeRole, code);
    // Adding an item must not be told as a tick. The earlier blocking state is put back
    // afterwards, so a caller that had already blocked the signals keeps them blocked.
    const bool blocked = blockSignals(true);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    QListWidget::addItem(item);
    blockSignals(blocked);
    return count() - 1;
}

void CheckList::clearItems()
{
    clear();
}

QString CheckList::itemText(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->text() : QString();
}

QString CheckList::itemCode(int index) const
{
    const QListWidgetItem* i = item(index);
    return i ? i->data(CodeRole).toString() : QString();
}

int CheckList::indexOfCode(const QString& code) const
{
    // With duplicate codes the first item wins.
    for (int i = 0; i < count(); ++i)
        if (itemCode(i) == code)
            return i;
    return -1;
}

bool CheckList::isItemChecked(int index) const
{
    const QListWidgetItem* i = item(index);
    return i && i->checkState() == Qt::Checked;
}

void CheckList::setItemChecked(int index, bool checked)
{
    if (QListWidgetItem* i = item(index))
        i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckList::checkAll(bool checked)
{
    m_settingAll = true;
    for (int i = 0; i < count(); ++i)
        setItemChecked(i, checked);
    m_settingAll = false;
    Q_EMIT allCheckChanged(checked);
}

bool CheckList::allChecked() const
{
    // An empty list counts as all checked.
    for (int i = 0; i < count(); ++i)
        if (!isItemChecked(i))
            return false;
    return true;
}

QStringList CheckList::codes() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out.append(itemCode(i));
    return out;
}

QStringList CheckList::checkedCodes() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (isItemChecked(i))
            out.append(itemCode(i));
    return out;
}

void CheckList::setAllBox(QCheckBox* box)
{
    // The former box is let go first, so that it no longer drives this list.
    if (m_boxConnection)
        disconnect(m_boxConnection);
    m_allBox = box;
    if (box)
        m_boxConnection = connect(box, &QCheckBox::toggled, this, &CheckList::onAllBoxToggled);
}

void CheckList::onAllBoxToggled(bool checked)
{
    // onItemChanged() is unticking the box for one item; going on would untick all the others too.
    if (m_settingBox)
        return;
    checkAll(checked);
}

void CheckList::onItemChanged(QListWidgetItem* changed)
{
    const int index = row(changed);
    const bool checked = changed->checkState() == Qt::Checked;
    if (!checked && !m_settingAll && m_allBox && m_allBox->isChecked()) {
        m_settingBox = true;
        m_allBox->setChecked(false);
        m_settingBox = false;
    }
    Q_EMIT itemCheckChanged(index, checked);
}

QString CheckList::codeOfText(const QString& itemText)
{
    const qsizetype dash = itemText.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return itemText;
    // In "12 - Norte" the dash is at 3, so the first 2 characters, "12", are the code. A dash at 0
    // or 1 gives an empty code.
    return itemText.left(qMax<qsizetype>(0, dash - 1));
}

} // namespace widgets
