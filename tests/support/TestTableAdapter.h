#pragma once

#include "platform/dataset/DatasetError.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableAdapter.h"
#include "platform/dataset/TableStream.h"

#include <deque>
#include <utility>

// A stand-in for a remote adapter: the server's rows live in a table of its own; fetches stream
// them to the client table and updates are applied to them row by row, as a server would:
// inserting a key it holds, or updating or deleting a row it no longer has, fails that change.
// A failure with a server text of choice can be forced for the next change of a kind.
class TestTableAdapter final : public dataset::TableAdapter {
public:
    TestTableAdapter(const QString& service, const QString& logicalName, const QList<dataset::Field>& fields)
        : m_service(service)
    {
        m_server.setLogicalName(logicalName);
        m_server.setFields(fields);
        m_server.setLogChanges(false);
        m_server.open();
    }
    ~TestTableAdapter() = default;

    dataset::MemTable& server() { return m_server; }
    void addServerRow(const dataset::FieldValues& row) { m_server.insertRows({row}, false); }
    void failNext(dataset::ChangeType type, const QString& message) { m_forced.emplace_back(type, message); }

    int fetches = 0;
    QList<dataset::Delta> sent;

    QString serviceName() const override { return m_service; }

    void fetch(dataset::MemTable& table) override
    {
        ++fetches;
        dataset::TableStream(dataset::TableStream::write(m_server, {})).load(table, m_server.logicalName());
    }

protected:
    QList<dataset::ChangeResult> sendUpdates(const dataset::Delta& delta) override
    {
        sent.append(delta);
        QStringList keyNames;
        QList<int> keyColumns;
        for (int i = 0; i < delta.fields.size(); ++i) {
            if (delta.fields[i].isKey()) {
                keyNames.append(delta.fields[i].name());
                keyColumns.append(i);
            }
        }
        auto keyOf = [&](const QList<core::Variant>& values) {
            QList<core::Variant> key;
            for (int c : keyColumns)
                key.append(values.value(c));
            return key;
        };
        auto write = [&](const QList<core::Variant>& values) {
            for (int i = 0; i < delta.fields.size(); ++i)
                m_server.setValue(delta.fields[i].name(), values.value(i));
        };
        const QString keys = keyNames.join(QLatin1Char(';'));
        QList<dataset::ChangeResult> results;
        for (const dataset::DeltaChange& change : delta.changes) {
            dataset::ChangeResult result{change.id, dataset::ChangeStatus::Resolved, {}, {}};
            auto fail = [&result](const QString& message) {
                result.status = dataset::ChangeStatus::Failed;
                result.message = message;
            };
            if (!m_forced.empty() && m_forced.front().first == change.type) {
                fail(m_forced.front().second);
                m_forced.pop_front();
            } else if (change.type == dataset::ChangeType::Insert) {
                if (m_server.locate(keys, keyOf(change.newValues))) {
                    fail(QStringLiteral("Violation of PRIMARY KEY constraint"));
                } else {
                    m_server.append();
                    write(change.newValues);
                    m_server.post();
                }
            } else if (!m_server.locate(keys, keyOf(change.oldValues))) {
                fail(QStringLiteral("Record not found"));
            } else if (change.type == dataset::ChangeType::Update) {
                m_server.edit();
                write(change.newValues);
                m_server.post();
            } else {
                m_server.deleteRecord();
            }
            results.append(result);
        }
        return results;
    }

private:
    QString m_service;
    dataset::MemTable m_server;
    std::deque<std::pair<dataset::ChangeType, QString>> m_forced;
};
