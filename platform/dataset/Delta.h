#pragma once

#include "platform/dataset/ChangeLog.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldValue.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace dataset {

// One change as it travels to the server: values of Delta::fields only.
struct DeltaChange {
    qint64 id = 0;
    ChangeType type = ChangeType::Insert;
    ChangeStatus status = ChangeStatus::Pending;
    QString message;
    QList<core::Variant> oldValues; // update, delete
    QList<core::Variant> newValues; // insert, update

    bool operator==(const DeltaChange& other) const = default;
};

// The pending changes of one table, restricted to its logged fields (key fields included), as an
// adapter sends them.
struct Delta {
    QString tableName;
    QList<Field> fields;
    QList<DeltaChange> changes;

    bool isEmpty() const { return changes.isEmpty(); }
    bool operator==(const Delta& other) const = default;
};

// What the server reports for one change: resolved (with the values it assigned, such as
// generated keys or new row versions), failed (with its message) or still pending.
struct ChangeResult {
    qint64 changeId = 0;
    ChangeStatus status = ChangeStatus::Pending;
    QString message;
    FieldValues serverValues;

    bool operator==(const ChangeResult& other) const = default;
};

} // namespace dataset
