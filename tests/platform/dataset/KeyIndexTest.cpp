#include "platform/dataset/KeyIndex.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"

#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <optional>

using dataset::MemTable;

namespace {

const QString kKeyIndexFields = QStringLiteral("I_B;V_A");

// The first shown row of a table whose I_B and V_A hold b and a (null: an empty cell), looked for
// row by row in a cursor of its own.
std::optional<int> firstOfKey(MemTable& table, const core::Variant& b, const core::Variant& a)
{
    MemTable rows;
    rows.cloneCursor(table);
    rows.setIndexFieldNames(table.indexFieldNames());
    rows.setFilter(table.filter());
    rows.setFiltered(table.isFiltered());
    const auto same = [](const core::Variant& cell, const core::Variant& value) {
        return value.isEmpty() ? cell.isEmpty() : !cell.isEmpty() && cell.toString() == value.toString();
    };
    for (rows.first(); !rows.eof(); rows.next())
        if (same(rows.value(QStringLiteral("I_B")), b) && same(rows.value(QStringLiteral("V_A")), a))
            return rows.recNo();
    return std::nullopt;
}

// A few hundred rows whose keys mostly differ, some shared by two or three rows and one by many,
// texts beyond Latin-1 among them; changed through the table and a clone of it in every way a
// table changes (appends, inserts, edits, deletes, cancelled edits and deletes, an order, a filter,
// a reload), each exact search of the key answered as a look at every row answers it.
TEST(KeyIndexTest, FindsTheFirstRowOfAKeyAsALookAtEveryRowThroughRandomChanges)
{
    QRandomGenerator rnd(8807);
    const QString texts[] = {QStringLiteral("A"), QStringLiteral("\u00C1RBOL"), QStringLiteral("K\u212AK"), QStringLiteral("0001"),
                             QString()};
    const auto randomKey = [&](core::Variant& b, core::Variant& a) {
        const int kind = int(rnd.bounded(10));
        b = kind == 0 ? core::Variant::null() : core::Variant(int(rnd.bounded(kind < 3 ? 2 : 400)));
        a = kind == 1 ? core::Variant::null() : core::Variant(texts[rnd.bounded(int(std::size(texts)))] + QString::number(rnd.bounded(kind < 3 ? 1 : 90)));
    };
    MemTable table;
    table.setLogicalName(QStringLiteral("IDX"));
    table.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; I_B i; V_A t20")));
    table.open();
    MemTable clone;
    int lastId = 0;
    const auto write = [&](MemTable& t) {
        core::Variant b, a;
        randomKey(b, a);
        t.setValue(QStringLiteral("I_B"), b);
        t.setValue(QStringLiteral("V_A"), a);
    };
    for (int i = 0; i < 300; ++i) {
        table.append();
        table.setValue(QStringLiteral("I_ID"), ++lastId);
        write(table);
        table.post();
    }
    clone.cloneCursor(table);
    for (int step = 0; step < 600; ++step) {
        MemTable& t = rnd.bounded(3) == 0 ? clone : table;
        const int action = int(rnd.bounded(100));
        if (!t.isEmpty())
            t.setRecNo(1 + int(rnd.bounded(t.recordCount())));
        if (action < 30 && !t.isEmpty()) {
            t.edit();
            write(t);
            action < 27 ? t.post() : t.cancel();
        } else if (action < 45) {
            action < 38 ? t.append() : t.insert();
            t.setValue(QStringLiteral("I_ID"), ++lastId);
            write(t);
            t.post();
        } else if (action < 55 && !t.isEmpty()) {
            t.deleteRecord();
        } else if (action < 58) {
            t.cancelChanges();
        } else if (action < 61) {
            t.setIndexFieldNames(t.indexFieldNames().isEmpty() ? QStringLiteral("V_A;I_ID") : QString());
        } else if (action < 64) {
            t.setFilter(QStringLiteral("I_ID > %1").arg(rnd.bounded(lastId)));
            t.setFiltered(!t.isFiltered());
        } else if (action < 65) {
            dataset::TableStream(dataset::TableStream::write(table, {})).take(table, QStringLiteral("IDX"));
            clone.cloneCursor(table);
        }
        for (int k = 0; k < 4; ++k) {
            core::Variant b, a;
            if (k < 3 && !t.isEmpty()) {
                t.setRecNo(1 + int(rnd.bounded(t.recordCount())));
                b = t.value(QStringLiteral("I_B"));
                a = t.value(QStringLiteral("V_A"));
            } else {
                randomKey(b, a);
            }
            SCOPED_TRACE(QStringLiteral("step %1: %2, \"%3\"").arg(step).arg(b.toString(), a.toString()).toStdString());
            ASSERT_EQ(t.find(kKeyIndexFields, {b, a}), firstOfKey(t, b, a));
        }
    }
}

} // namespace
