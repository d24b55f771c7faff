/*
 * Saves a table's pending changes through an adapter whose server side is a scripted function, and
 * checks what accepted and refused changes do to the table and its log. The fixture fills the
 * table with three appended records; applyUpdates hands their delta to sendUpdates, which records
 * it and returns the script's results. Those results decide which changes leave the log, which
 * values the records take and whether an exception reaches the caller.
 */
#include "platform/dataset/TableAdapter.h"

#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "tests/support/TableValues.h"

#include <gtest/gtest.h>

#include <functional>

using dataset::ChangeResult;
using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::MemTable;

namespace {

using testsupport::text;

// Answers each delta with what the test scripts for it.
class ScriptedAdapter : public dataset::TableAdapter {
public:
    // Has to be set before a delta arrives: calling an empty std::function throws
    // std::bad_function_call.
    std::function<QList<ChangeResult>(const dataset::Delta&)> answer;
    QList<dataset::Delta> sent;

    QString serviceName() const override { return QStringLiteral("MantenimientosService"); }
    void fetch(MemTable&) override {}

protected:
    QList<ChangeResult> sendUpdates(const dataset::Delta& delta) override
    {
        sent.append(delta);
        return answer(delta);
    }
};

class TableAdapterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.setObjectName(QStringLiteral("tbNotas"));
        table.setLogicalName(QStringLiteral("NOTAS"));
        table.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID ai K; V_TXT t20; RV_VERSION li")));
        table.setFetcher(&adapter);
        table.open();
        for (const char* note : {"uno", "dos", "tres"}) {
            table.append();
            // Keeps the ids below zero, so they can't be mistaken for the ids from 100 up that a
            // script hands out.
            table.setValue("I_ID", -int(table.recordCount()) - 1);
            table.setValue("V_TXT", text(note));
            table.post();
        }
    }

    // Declared before the table, so it is destroyed after it and the fetcher pointer the table
    // holds stays valid for the table's whole life.
    ScriptedAdapter adapter;
    MemTable table;
};

} // namespace

TEST_F(TableAdapterTest, ResolvedChangesTakeTheServersValuesAndLeaveTheLog)
{
    adapter.answer = [](const dataset::Delta& delta) {
        QList<ChangeResult> out;
        // Counts up in delta order: the first appended record gets 100, the next 101, the last
        // 102.
        int id = 100;
        for (const auto& c : delta.changes)
            out.append({c.id, ChangeStatus::Resolved, {}, {{QStringLiteral("I_ID"), id++}, {QStringLiteral("RV_VERSION"), qint64(7)}}});
        return out;
    };
    adapter.applyUpdates(table);
    ASSERT_EQ(adapter.sent.size(), 1);
    EXPECT_EQ(adapter.sent[0].tableName, QStringLiteral("NOTAS"));
    EXPECT_EQ(adapter.sent[0].changes.size(), 3);
    EXPECT_FALSE(table.hasChanges());
    table.first();
    EXPECT_EQ(table.value("I_ID"), 100);
    EXPECT_EQ(table.value("RV_VERSION"), qint64(7));

    adapter.applyUpdates(table);
    EXPECT_EQ(adapter.sent.size(), 1) << "an empty log sends nothing";
    EXPECT_EQ(dataset::TableAdapter::of(table), &adapter);
    EXPECT_EQ(dataset::TableAdapter::of(MemTable()), nullptr);
}

TEST_F(TableAdapterTest, TheRecordErrorHandlerSeesEachRefusalAndAnUnhandledOneIsAnError)
{
    adapter.answer = [](const dataset::Delta& delta) {
        // One acceptance and two refusals in the same answer, to show where the processing of
        // results stops.
        return QList<ChangeResult>{{delta.changes[0].id, ChangeStatus::Resolved, {}, {}},
                                   {delta.changes[1].id, ChangeStatus::Failed, QStringLiteral("clave repetida"), {}},
                                   {delta.changes[2].id, ChangeStatus::Failed, QStringLiteral("otra"), {}}};
    };
    QStringList seen;
    adapter.setRecordErrorHandler([&seen](dataset::TableAdapter&, const dataset::Change& change, const QString& message, MemTable& t) {
        seen.append(QStringLiteral("%1 %2 %3 %4").arg(t.objectName()).arg(int(change.type)).arg(int(change.status)).arg(message));
    });
    try {
        adapter.applyUpdates(table);
        ADD_FAILURE() << "a refusal passed as a success";
    } catch (const dataset::DatasetError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("clave repetida")));
    }
    // A handler that returns has not settled the refusal: applyUpdates raises its own error after
    // the first one, so "otra" is never reported. The 0 and 2 are the change's type and status
    // cast to int and depend on the order of those enums.
    EXPECT_EQ(seen, QStringList{QStringLiteral("tbNotas 0 2 clave repetida")});
    EXPECT_EQ(table.changeLog().count(), 2) << "the refused changes stay";

    adapter.setRecordErrorHandler([](dataset::TableAdapter&, const dataset::Change&, const QString& message, MemTable&) {
        // What the handler throws has to reach the caller of applyUpdates as it is, with its own
        // message.
        throw core::Exception(QStringLiteral("mapped: ") + message);
    });
    adapter.answer = [](const dataset::Delta& delta) {
        // The accepted change has left the log, so index 0 is now the change refused before as
        // "clave repetida".
        return QList<ChangeResult>{{delta.changes[0].id, ChangeStatus::Failed, QStringLiteral("de nuevo"), {}}};
    };
    try {
        adapter.applyUpdates(table);
        ADD_FAILURE() << "nothing raised";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("mapped: de nuevo"));
    }
    EXPECT_EQ(table.changeLog().count(), 2);
    // The newer refusal replaces the message kept with the change, even though the handler threw.
    EXPECT_EQ(table.changeLog().changes()[0].message, QStringLiteral("de nuevo"));
}
