/*
 * Remembers editors with their field names, so that setTable() can bind them all to another table
 * and then emit tableChanged(). An editor bound before a table is set is bound to null until then.
 */
#include "platform/widgets/DataSource.h"

#include "platform/dataset/MemTable.h"
#include "platform/widgets/Editor.h"

#include <QtWidgets/QWidget>

namespace widgets {

// Out of line: QPointer needs the complete table type.
dataset::MemTable* DataSource::table() const
{
    return m_table.data();
}

DataSource::DataSource(QObject* parent) : QObject(parent)
{
}

void DataSource::setTable(dataset::MemTable* table)
{
    m_table = table;
    for (const Binding& b : std::as_const(m_bindings))
        if (b.alive)
            b.editor->bind(table, b.fieldName);
    Q_EMIT tableChanged();
}

void DataSource::bind(Editor* editor, const QString& fieldName)
{
    Q_ASSERT(editor);
    // The editor is a plain pointer, so its focus target is watched in its place; once that is
    // destroyed, the loops skip the entry.
    m_bindings.append({editor, editor->focusTarget(), fieldName});
    editor->bind(m_table.data(), fieldName);
}

QList<Editor*> DataSource::editors() const
{
    QList<Editor*> out;
    for (const Binding& b : m_bindings)
        if (b.alive)
            out.append(b.editor);
    return out;
}

} // namespace widgets
