#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace widgets {

class TableLinks;

// Binds an editor to a field of a memory table: reads the current row's value, writes into the
// current row (putting the table into edit when it browses) and says when the editor must read
// again (the cursor moved, the row changed, the table reopened or changed state).
class DataLink : public QObject {
    Q_OBJECT

public:
    explicit DataLink(QObject* parent = nullptr);
    ~DataLink() override;

    void bind(dataset::MemTable* table, const QString& fieldName);
    void unbind();
    bool isBound() const { return m_table && !m_fieldName.isEmpty(); }
    dataset::MemTable* table() const { return m_table.data(); }
    const QString& fieldName() const { return m_fieldName; }
    // None while the table is closed or lacks the field.
    const dataset::Field* field() const;

    // Unassigned while unbound, closed or without a current row.
    core::Variant read() const;
    // The table is open and writable, the field stored and not read-only, the editor not read-only
    // of its own, and a row is current (or being inserted).
    bool canWrite() const;
    // An editor that only shows its field, whatever the table allows.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // DatasetError, ConversionError from the table.
    void write(const core::Variant& value);

Q_SIGNALS:
    void reload();
    // The cursor moved to another row.
    void rowMoved();

private:
    friend class TableLinks;

    // The field's column in the open table; -1 while closed or without it.
    int fieldIndex() const;
    // What the table told, through its links.
    void currentChanged();
    void rowChanged();
    void insertedRowChanged();
    void stateChanged();
    void readAgain();

    QPointer<dataset::MemTable> m_table;
    QString m_fieldName;
    mutable int m_index = -1;
    // The name of the column found last, as the table holds it.
    mutable QString m_foundName;
    QPointer<TableLinks> m_links;
    QMetaObject::Connection m_destroyed;
    bool m_writing = false;
    bool m_readOnly = false;
};

} // namespace widgets
