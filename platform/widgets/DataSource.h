#pragma once

#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace widgets {

class Editor;

// The table of a window's data-bound editors, set once for all of them: an editor bound through
// the source follows it when it is pointed at another table. The objectName is the component name.
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(QObject* parent = nullptr);

    dataset::MemTable* table() const;
    void setTable(dataset::MemTable* table);
    // Binds the editor to the field of the source's table, now and whenever the table changes.
    void bind(Editor* editor, const QString& fieldName);
    QList<Editor*> editors() const;

Q_SIGNALS:
    void tableChanged();

private:
    struct Binding {
        Editor* editor;
        QPointer<QObject> alive;
        QString fieldName;
    };
    QPointer<dataset::MemTable> m_table;
    QList<Binding> m_bindings;
};

} // namespace widgets
