/*
 * Builds in-memory tables, writes them as checksummed CBOR streams and checks that reading gives
 * back the same fields, rows and pending changes, or an error for cut, altered or lying bytes.
 * openAllTypes supplies the richest table, and describe turns a table into text, so that two
 * tables, or one table before and after a failed load, compare in one step. Hand-made streams go
 * through tableElement, cborArrayOfOne and envelope, whose correct checksum lets the decoder get
 * as far as the contents. Later tests hold the row writer and the reading of files in pieces to
 * the results of the in-memory path. Several tests work in rounds, because what is kept from
 * earlier streams must not change a result.
 */
#include "platform/dataset/TableStream.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/TableValues.h"
#include "tests/support/TempDir.h"

#include <QtCore/QCborStreamWriter>
#include <QtCore/QCborValue>
#include <QtCore/QFile>
#include <QtCore/QFloat16>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::DatasetError;
using dataset::MemTable;
using dataset::TableStream;

namespace {

using testsupport::text;
using namespace Qt::StringLiterals;

// The twelve stored fields come first and the calculated (C) and looked-up (L) ones last, so a
// position in the rows of openAllTypes is also a field index. A field inserted in the middle would
// shift the values of those rows.
const char kAllTypes[] = "V_COD t10 KR label \"Código\"; I_NUM i default \"7\"; L_BIG li; F_REAL r; D_FECHA dt; "
                         "B_FLAG b1 R; M_MEMO m; IM_BLOB bl; U_GUID g; I_ID ai K; X_ANY u; RV_VERSION li; "
                         "CV_CALC t40 C; LV_LOOK t10 L";

// Derives the calculated field from V_COD, so "uno" gives "uno!". A stream does not carry CV_CALC,
// so tests that compare whole tables set this function on the reading table too, before loading.
void calc(MemTable& t)
{
    t.setValue("CV_CALC", QString(t.value("V_COD").toString() + QStringLiteral("!")));
}

// Rows with a value, null and unassigned in every type, and pending changes of every kind.
void openAllTypes(MemTable& t, bool withChanges)
{
    t.setObjectName(QStringLiteral("tbTodo"));
    t.setLogicalName(QStringLiteral("TODO"));
    t.setFields(dataset::FieldDefParser::parse(QString::fromUtf8(kAllTypes)));
    t.setCalcFields(calc);
    t.open();
    // Twelve values a row, in field order. The fourth row holds extremes: the lowest 32-bit
    // integer, written as -2147483647 - 1 because 2147483648 does not fit an int, the highest
    // 64-bit one, a negative zero, a date below zero, and empty text and bytes, which must stay
    // apart from null.
    const QList<QList<core::Variant>> rows = {
        {text("uno"), 1, qint64(-9000000000LL), 1.5, *core::DateTime::fromParts(2024, 2, 29, 23, 59, 58, 125), true,
         text("línea 1\nlínea 2 ñ €"), QByteArray("\x00\xff\x10", 3), text("{6F9619FF-8B86-D011-B42D-00CF4FC964FF}"), 5,
         core::Variant(qint64(42)), qint64(77)},
        {text("dos"), core::Variant::null(), core::Variant::null(), core::Variant::null(), core::Variant::null(),
         core::Variant::null(), core::Variant::null(), core::Variant::null(), core::Variant::null(), core::Variant::null(),
         core::Variant::null(), core::Variant::null()},
        {core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant(),
         core::Variant(), core::Variant(), core::Variant(), core::Variant(), core::Variant()},
        {text("cuatro"), -2147483647 - 1, qint64(9223372036854775807LL), -0.0, core::DateTime(-1.25), false, text(""),
         QByteArray(), text(""), 2147483647, core::Variant(text("texto")), qint64(0)},
        {text("cinco"), 0, qint64(0), 1e300, core::DateTime(0.0), true, text("x"), QByteArray("b"), text("g"), -3,
         core::Variant(*core::DateTime::fromParts(2000, 1, 1)), qint64(1)},
        {text("seis"), 6, qint64(6), 6.0, core::DateTime(6.0), false, text("m"), QByteArray("c"), text("h"), 6,
         core::Variant(QByteArray("raw")), qint64(6)},
    };
    for (const QList<core::Variant>& row : rows) {
        t.append();
        for (int i = 0; i < row.size(); ++i)
            t.setValue(i, row[i]);
        t.post();
    }
    t.first();
    // The first row's X_ANY turns from the 64-bit 42 into a boolean, so over the six rows the
    // variant field holds a boolean, a null, an unassigned cell, a text, a date and bytes.
    t.edit();
    t.setValue("X_ANY", true);
    t.post();
    if (!withChanges) {
        t.clearChanges();
        return;
    }
    // Clearing the log first makes the six rows count as original data. What is pending afterwards
    // is exactly four changes: cinco edited, seis deleted, nuevo inserted and dos renamed. One row
    // goes and one comes, so there are six rows before and after.
    t.clearChanges();
    // A failed ASSERT_TRUE leaves this helper but not the test that called it, so tests that
    // depend on the pending changes check their number themselves.
    ASSERT_TRUE(t.locate("V_COD", text("cinco")));
    t.edit();
    t.setValue("M_MEMO", text("cambiado"));
    t.setValue("X_ANY", 3.25);
    t.post();
    ASSERT_TRUE(t.locate("V_COD", text("seis")));
    t.deleteRecord();
    t.append();
    t.setValue("V_COD", text("nuevo"));
    t.post();
    ASSERT_TRUE(t.locate("V_COD", text("dos")));
    t.edit();
    t.setValue("V_COD", text("dos bis"));
    t.post();
    t.changeLog(); // three updates and inserts, one delete
}

// Everything a reader can see of a table: fields, rows, change log.
std::string describe(const MemTable& t)
{
    // Lists the state, then fields, rows and changes, one line each. Two tables count as alike
    // when these texts are equal, so a property left out here is one the comparisons cannot see;
    // the table's names are not included.
    QStringList out;
    out.append(QStringLiteral("state %1").arg(int(t.state())));
    for (const dataset::Field& f : t.fields())
        out.append(QStringLiteral("field %1 %2 %3 %4 [%5] %6")
                       .arg(f.name())
                       .arg(int(f.type()))
                       .arg(f.size())
                       .arg(f.flags().toInt())
                       .arg(f.defaultValue().isUnassigned() ? QStringLiteral("-") : f.defaultValue().toString(), f.label()));
    // Marks keep apart values that would print alike: unassigned is <u> and null <n>, a date gets
    // "dt:" so that DateTime(6.0) differs from the real 6, and the kinds handled last carry their
    // kind's name, so the integer 6 and the text "6" differ.
    auto cell = [](const core::Variant& v) -> QString {
        if (v.isUnassigned())
            return QStringLiteral("<u>");
        if (v.isNull())
            return QStringLiteral("<n>");
        if (v.kind() == core::VariantKind::Bytes)
            return QString::fromLatin1(v.toBytes().toHex());
        // 17 significant digits tell two different finite doubles apart, so a real that lost its
        // last bit on the way shows up.
        if (v.kind() == core::VariantKind::Double)
            return QString::number(v.toDouble(), 'g', 17);
        if (v.kind() == core::VariantKind::DateTime)
            return QStringLiteral("dt:") + QString::number(v.toDouble(), 'g', 17);
        return core::kindName(v.kind()) + u':' + v.toString();
    };
    for (int r = 0; r < t.recordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < t.fieldCount(); ++f)
            cells.append(cell(t.valueAt(r, f)));
        out.append(cells.join(u'|'));
    }
    // Id, type, status and message go in beside the old and new values, so a change log that reads
    // back with the right values but another id or status still fails the comparison.
    for (const dataset::DeltaChange& c : t.delta().changes) {
        QStringList values;
        for (const core::Variant& v : c.oldValues)
            values.append(cell(v));
        values.append(QStringLiteral("->"));
        for (const core::Variant& v : c.newValues)
            values.append(cell(v));
        out.append(QStringLiteral("change %1 %2 %3 %4 %5").arg(c.id).arg(int(c.type)).arg(int(c.status)).arg(c.message, values.join(u'|')));
    }
    return out.join(u'\n').toStdString();
}

QByteArray cborArrayOfOne(const QByteArray& payloadElement)
{
    // 0x81 is the CBOR head of an array with one item. A stream's payload is an array of tables,
    // and this makes one out of a single table element.
    return QByteArray("\x81") + payloadElement;
}

quint32 crc32(const QByteArray& bytes)
{
    // The checksum comes from Python's zlib rather than from the code under test, so a mistake in
    // the latter cannot be repeated here and go unnoticed.
    return testsupport::runPython("import sys, zlib\nprint(zlib.crc32(sys.stdin.buffer.read()))", {}, bytes).trimmed().toUInt();
}

QByteArray envelope(const QByteArray& payload)
{
    QByteArray out;
    // QCborStreamWriter gives the payload the shortest byte string head that fits, while
    // TableStream::write uses a fixed nine-byte one, so these envelopes also require the reader to
    // accept shorter heads. The magic text and version have to be the right ones, or the reader
    // would stop before it decodes the payload.
    QCborStreamWriter w(&out);
    w.startArray(4);
    w.append(QLatin1String("VeldaTables"));
    w.append(quint64(1));
    w.append(payload);
    w.append(quint64(crc32(payload)));
    w.endArray();
    return out;
}

// The bytes of what write writes.
QByteArray cborItem(const std::function<void(QCborStreamWriter&)>& write)
{
    QByteArray e;
    {
        // The inner scope destroys the writer before the bytes are returned, so nothing is still
        // attached to them.
        QCborStreamWriter w(&e);
        write(w);
    }
    return e;
}

// A field of the stream's schema: name, type code, no size, flags, default or label.
void writeField(QCborStreamWriter& w, const char* name, quint64 type)
{
    // Six items in this order make one field. The count in the array head must match the items
    // that follow, or the rest of the table element would be read out of step.
    w.startArray(6);
    w.append(QLatin1String(name));
    w.append(type);
    w.append(quint64(0));
    w.append(quint64(0));
    w.appendNull();
    w.append(QLatin1String(""));
    w.endArray();
}

// A cell of a column as written: an integer, or a text's bytes as they stand (UTF-8 or not).
using Cell = std::variant<qint64, QByteArray>;

// A table element as the writer lays it out, with whatever lies it is given: the name "T", the
// fields (name, type code), the row count, one column of cells a field, and the changes (null
// without a writer of them).
QByteArray tableElement(const QList<std::pair<const char*, quint64>>& fields, quint64 rows, const QList<QList<Cell>>& columns,
                        const std::function<void(QCborStreamWriter&)>& changes = {})
{
    // Cells are laid out column by column, not row by row. The row count and the column lengths
    // are written as given, without comparing them, which is what lets a case claim 2 rows over a
    // column of one cell.
    return cborItem([&](QCborStreamWriter& w) {
        w.startArray(5);
        w.append(QLatin1String("T"));
        w.startArray(quint64(fields.size()));
        for (const auto& [name, type] : fields)
            writeField(w, name, type);
        w.endArray();
        w.append(rows);
        w.startArray(quint64(columns.size()));
        for (const QList<Cell>& column : columns) {
            w.startArray(quint64(column.size()));
            for (const Cell& cell : column) {
                // appendTextString puts the bytes after a text head without checking them, so a
                // cell can hold invalid UTF-8. Going through QString would replace the bad bytes
                // before they reached the stream.
                if (const qint64* number = std::get_if<qint64>(&cell))
                    w.append(*number);
                else
                    w.appendTextString(std::get<QByteArray>(cell).constData(), std::get<QByteArray>(cell).size());
            }
            w.endArray();
        }
        w.endArray();
        if (changes)
            changes(w);
        else
            w.appendNull();
        w.endArray();
    });
}

} // namespace

TEST(TableStreamTest, RoundTripsEveryTypeNullUnassignedAndPendingChanges)
{
    MemTable source;
    openAllTypes(source, true);
    ASSERT_EQ(source.delta().changes.size(), 4);
    const QByteArray bytes = TableStream::write(source, {.withChanges = true});

    const TableStream stream(bytes);
    EXPECT_EQ(stream.names(), QStringList{QStringLiteral("TODO")});

    // Into a table with the same declared fields.
    MemTable same;
    same.setLogicalName(QStringLiteral("TODO"));
    same.setFields(dataset::FieldDefParser::parse(QString::fromUtf8(kAllTypes)));
    same.setCalcFields(calc);
    stream.load(same, QStringLiteral("TODO"));
    EXPECT_EQ(describe(same), describe(source));
    EXPECT_EQ(same.valueAt(0, same.fieldIndex(QStringLiteral("CV_CALC"))), text("uno!")); // calculated again
    // Writing the loaded table again must give identical bytes, which also covers what describe
    // leaves out, such as the table's name.
    EXPECT_EQ(TableStream::write(same, {.withChanges = true}), bytes);

    // Into a table without fields: it takes the stream's (stored fields only).
    MemTable bare;
    stream.load(bare, QStringLiteral("todo"));
    // Fourteen declared fields less the calculated and the looked-up one.
    EXPECT_EQ(bare.fieldCount(), 12);
    EXPECT_FALSE(bare.hasField(QStringLiteral("CV_CALC")));
    // bare declared nothing, so this label, the default and the NotLogged flag can have come only
    // from the stream's field list.
    EXPECT_EQ(bare.field(QStringLiteral("V_COD")).displayLabel(), QString::fromUtf8("Código"));
    EXPECT_EQ(bare.field(QStringLiteral("I_NUM")).defaultValue(), core::Variant(7));
    EXPECT_TRUE(bare.field(QStringLiteral("RV_VERSION")).has(dataset::FieldFlag::NotLogged));
    EXPECT_EQ(bare.delta().changes.size(), 4);

    // The loaded change log cancels like the original one.
    same.cancelChanges();
    source.cancelChanges();
    // Cancelling works from the old values that travelled in the change log: seis comes back,
    // nuevo goes, and the edits of cinco and dos are undone, which makes six rows again.
    EXPECT_EQ(describe(same), describe(source));
    EXPECT_EQ(same.recordCount(), 6);

    // Taking moves the rows out of the stream.
    TableStream once(bytes);
    MemTable taken;
    taken.setFields(dataset::FieldDefParser::parse(QString::fromUtf8(kAllTypes)));
    // take removes the table from the stream, so a second take of the same name fails with
    // DatasetError, the error for a name that is not there, and not with the FormatError used for
    // bad bytes.
    once.take(taken, QStringLiteral("TODO"));
    EXPECT_EQ(taken.recordCount(), 6);
    EXPECT_FALSE(once.contains(QStringLiteral("TODO")));
    EXPECT_THROW(once.take(taken, QStringLiteral("TODO")), DatasetError);

    // Without changes the rows travel as they are and nothing is pending.
    const TableStream plain(TableStream::write(source, {}));
    MemTable noLog;
    plain.load(noLog, QStringLiteral("TODO"));
    EXPECT_FALSE(noLog.hasChanges());
    EXPECT_EQ(noLog.recordCount(), 6);
}

TEST(TableStreamTest, LoadingDoesNotLogNorRunHandlers)
{
    MemTable source;
    openAllTypes(source, false);
    const TableStream stream(TableStream::write(source, {}));
    MemTable t;
    t.setLogicalName(QStringLiteral("TODO"));
    t.setFields(dataset::FieldDefParser::parse(QString::fromUtf8(kAllTypes)));
    int events = 0;
    // The handlers are in place before the load, so a load that went through the ordinary open,
    // scroll or field change path would raise the count. loadOrOpenEmpty differs: it is expected
    // to run the open handlers when the stream lacks the table.
    t.setBeforeOpen([&events](MemTable&) { ++events; });
    t.setAfterScroll([&events](MemTable&) { ++events; });
    t.setFieldChangeHandler(QStringLiteral("V_COD"), [&events](MemTable&, const dataset::Field&) { ++events; });
    stream.load(t, QStringLiteral("TODO"));
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(t.hasChanges());
    EXPECT_EQ(t.recNo(), 1);
    // Loading into an open table replaces its rows, also for its clones.
    MemTable clone;
    clone.cloneCursor(t);
    // Deleting a row leaves the table one short with a change pending, so six rows and no changes
    // afterwards show that the load replaced both. The clone shares the rows of t and must see the
    // new ones without a load of its own.
    t.first();
    t.deleteRecord();
    stream.load(t, QStringLiteral("TODO"));
    EXPECT_EQ(clone.recordCount(), 6);
    EXPECT_FALSE(t.hasChanges());
}

TEST(TableStreamTest, SeveralTablesAndMissingNames)
{
    MemTable a;
    openAllTypes(a, false);
    MemTable b;
    // This table has no logical name, so the stream carries it under the object name, and the
    // lookups below use that.
    b.setObjectName(QStringLiteral("tbVersion"));
    b.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_NOM_TABLA t50; RV_VERSION li; I_VER_TABLA i default \"0\"")));
    b.open();
    b.append();
    b.setValue("V_NOM_TABLA", text("tbConsPobla"));
    // More than 32 bits can hold, so a value cut to an int on the way would show.
    b.setValue("RV_VERSION", qint64(123456789012LL));
    b.post();
    MemTable closed;
    closed.setLogicalName(QStringLiteral("CERRADA"));
    // This table is written without having been opened. It travels with its field list and no
    // rows, and loading it below gives an empty table with one field.
    closed.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_X t5")));

    const TableStream stream(TableStream::write(QList<const MemTable*>{&a, &b, &closed}, {}));
    EXPECT_EQ(stream.names(), (QStringList{QStringLiteral("TODO"), QStringLiteral("tbVersion"), QStringLiteral("CERRADA")}));
    EXPECT_TRUE(stream.contains(QStringLiteral("tbversion")));
    EXPECT_FALSE(stream.contains(QStringLiteral("OTRA")));

    MemTable version;
    version.setObjectName(QStringLiteral("tbVersion"));
    // loadOrOpenEmpty takes the name to look for from the table itself, while load is told it.
    // version declares no fields and gets them from the stream.
    stream.loadOrOpenEmpty(version);
    EXPECT_EQ(version.value("RV_VERSION"), core::Variant(qint64(123456789012LL)));
    MemTable empty;
    stream.load(empty, QStringLiteral("CERRADA"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.fieldCount(), 1);

    // A name the stream lacks: opened empty with the declared fields, open handlers run.
    MemTable other;
    other.setLogicalName(QStringLiteral("OTRA"));
    other.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t5; I_B i")));
    QStringList log;
    other.setBeforeOpen([&log](MemTable&) { log.append(QStringLiteral("before")); });
    other.setAfterOpen([&log](MemTable&) { log.append(QStringLiteral("after")); });
    stream.loadOrOpenEmpty(other);
    EXPECT_TRUE(other.isActive());
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(other.fieldCount(), 2);
    EXPECT_EQ(log.join(u','), QStringLiteral("before,after"));
    // The same missing name is an error for load. A caller that accepts an absent table has to use
    // loadOrOpenEmpty.
    EXPECT_THROW(stream.load(other, QStringLiteral("OTRA")), DatasetError);
}

// A table written again and again tells its fields as they are at each write: the same fields give
// the same bytes, fields left out are out, and fields set anew (one label, size or default
// changed, a field more) are read back as set, also after more tables than are remembered.
TEST(TableStreamTest, EachWriteTellsTheFieldsAsTheyAreThen)
{
    // Builds the definitions from what the cases vary. For i = 0 there are three fields; a
    // positive i adds a fourth named after it, so i = 3 adds V_X3 and makes a field list unlike
    // the others.
    const auto definicion = [](int i, const QString& etiqueta, int tam, const char* defecto) -> QString {
        return u"`V_A` t%1 label \"%2\"; `I_B` i default \"%3\"; `F_C` r"_s.arg(tam).arg(etiqueta).arg(QLatin1StringView(defecto)) +
               (i > 0 ? u"; `V_X%1` t3"_s.arg(i) : QString());
    };
    MemTable t;
    t.setObjectName(u"tbPrueba"_s);
    // Sets the fields anew on the one table and writes a single row in which just V_A is given, so
    // I_B keeps its default. Equality with primera depends on close dropping the row of the
    // previous call, since a second row would change the bytes.
    const auto escribe = [&t](const QString& campos, const QStringList& omitidos) {
        t.close();
        t.setFields(dataset::FieldDefParser::parse(campos));
        t.open();
        t.append();
        t.setValue("V_A", text("uno"));
        t.post();
        dataset::StreamWriteOptions opciones;
        opciones.omitFields = omitidos;
        return TableStream::write(t, opciones);
    };
    const QString base = definicion(0, u"Nombre"_s, 10, "0");
    const QByteArray primera = escribe(base, {});
    EXPECT_EQ(escribe(base, {}), primera);
    struct Caso {
        const char* nombre;
        QString campos;
        QStringList omitidos;
        QStringList nombres;
        QString etiqueta;
        int tam;
        int defecto;
    };
    // A case departs from base in one respect at most, so a field list remembered from another
    // case and wrongly used again shows as a wrong name, label, size or default. The omitted field
    // is given as i_b and must still leave out I_B.
    const Caso casos[]{
        {"the same fields", base, {}, {u"V_A"_s, u"I_B"_s, u"F_C"_s}, u"Nombre"_s, 10, 0},
        {"one left out", base, {u"i_b"_s}, {u"V_A"_s, u"F_C"_s}, u"Nombre"_s, 10, 0},
        {"another label", definicion(0, u"Razón social"_s, 10, "0"), {}, {u"V_A"_s, u"I_B"_s, u"F_C"_s}, u"Razón social"_s, 10, 0},
        {"another size", definicion(0, u"Nombre"_s, 20, "0"), {}, {u"V_A"_s, u"I_B"_s, u"F_C"_s}, u"Nombre"_s, 20, 0},
        {"another default", definicion(0, u"Nombre"_s, 10, "5"), {}, {u"V_A"_s, u"I_B"_s, u"F_C"_s}, u"Nombre"_s, 10, 5},
        {"a field more", definicion(1, u"Nombre"_s, 10, "0"), {}, {u"V_A"_s, u"I_B"_s, u"F_C"_s, u"V_X1"_s}, u"Nombre"_s, 10, 0},
    };
    // The second round meets the same six cases after the 18 further field lists written at the
    // end of the first (i from 2 to 19, as 0 and 1 belong to the cases). The results must be the
    // same whether or not a list is still remembered.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.nombre);
            SCOPED_TRACE(vuelta);
            MemTable leida;
            // leida declares no fields, so what it tells about them is what the stream said.
            TableStream(escribe(caso.campos, caso.omitidos)).load(leida, u"tbPrueba"_s);
            QStringList nombres;
            for (const dataset::Field& f : leida.fields())
                nombres.append(f.name());
            EXPECT_EQ(nombres, caso.nombres);
            EXPECT_EQ(leida.field(u"V_A"_s).label(), caso.etiqueta);
            EXPECT_EQ(leida.field(u"V_A"_s).size(), caso.tam);
            EXPECT_EQ(leida.value("V_A"), text("uno"));
            // In the case that omits I_B there is no such field to ask for. Elsewhere its value is
            // the default that was in force when the row was appended, so "another default" reads
            // 5.
            if (caso.nombres.contains(u"I_B"_s)) {
                EXPECT_EQ(leida.value("I_B").toInt(), caso.defecto);
            }
        }
        // More field lists than a thread remembers, before the cases come again.
        for (int i = 2; i < 20; ++i)
            escribe(definicion(i, u"Nombre"_s, 10, "0"), {});
    }
    EXPECT_EQ(escribe(base, {}), primera);
}

TEST(TableStreamTest, DeclaredFieldsTakeTheStreamsColumnsByName)
{
    MemTable source;
    source.setLogicalName(QStringLiteral("T"));
    source.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_COD i; V_NOM t60; V_EXTRA t5; F_X r")));
    source.open();
    source.append();
    source.setValue("I_COD", 12);
    source.setValue("V_NOM", text("abcdef"));
    source.setValue("V_EXTRA", text("e"));
    source.setValue("F_X", 2.5);
    source.post();
    const TableStream stream(TableStream::write(source, {}));

    MemTable target;
    // Columns are matched by name, not by position. V_EXTRA is dropped, V_COD_NUEVO finds no
    // column and reads null, and the rest convert to the declared type: "abcdef" is cut to "abc",
    // 12 becomes the text "12" and 2.5 becomes 3, where rounding to even would give 2.
    target.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_NOM t3; V_COD_NUEVO t5; I_COD t10; F_X i")));
    stream.load(target, QStringLiteral("T"));
    EXPECT_EQ(target.fieldCount(), 4);
    EXPECT_EQ(target.value("V_NOM"), text("abc"));
    EXPECT_TRUE(target.value("V_COD_NUEVO").isNull());
    EXPECT_EQ(target.value("I_COD"), text("12"));
    EXPECT_EQ(target.value("F_X"), core::Variant(3)); // rounded half away from zero

    MemTable refuses;
    refuses.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_NOM bl")));
    // Text does not convert to a blob field. The refused load must also leave the table closed,
    // not open with part of the data.
    EXPECT_THROW(stream.load(refuses, QStringLiteral("T")), core::FormatError);
    EXPECT_FALSE(refuses.isActive());
}

// The same stream decoded again and again (its field list known by then) into tables that declare
// their fields differently, and into one table whose declared fields change between loads: each
// load takes the columns by the names declared at that time, converting as they say.
TEST(TableStreamTest, RepeatedLoadsFollowTheFieldsDeclaredAtEachLoad)
{
    MemTable source;
    source.setLogicalName(QStringLiteral("T"));
    source.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_COD i; V_NOM t60; F_X r")));
    source.open();
    source.append();
    source.setValue("I_COD", 12);
    source.setValue("V_NOM", text("abcdef"));
    source.setValue("F_X", 2.5);
    source.post();
    const QByteArray bytes = TableStream::write(source, {});
    // In the second entry F_X i turns 2.5 into 3 and V_NOM t3 cuts the text, which gives "3|abc".
    // In the third the stream has no V_OTRO, so nothing stands before the bar in "|12".
    const struct {
        const char* fields;
        const char* described; // the first row's values in declared order
    } declarations[] = {
        {"I_COD i; V_NOM t60; F_X r", "12|abcdef|2.5"},
        {"F_X i; V_NOM t3", "3|abc"},
        {"V_OTRO t5; I_COD t10", "|12"},
        {"V_NOM t60; I_COD i", "abcdef|12"},
    };
    // Reads the current record, so it counts on load leaving the table on its first row. toString
    // shows a null as empty text, which is how V_OTRO appears.
    auto firstRow = [](const MemTable& t) {
        QStringList values;
        for (int i = 0; i < t.fieldCount(); ++i)
            values << t.value(i).toString();
        return values.join(u'|');
    };
    MemTable changing;
    changing.setLogicalName(QStringLiteral("T"));
    for (int round = 0; round < 2; ++round)
        for (const auto& d : declarations) {
            SCOPED_TRACE(std::string(d.fields) + ", round " + std::to_string(round));
            MemTable fresh;
            fresh.setFields(dataset::FieldDefParser::parse(QString::fromLatin1(d.fields)));
            // fresh is a new table each time, while changing is a single table declared anew. A
            // column match wrongly kept with the stream's field list would show in the first, and
            // one kept with the table in the second.
            TableStream(bytes).load(fresh, QStringLiteral("T"));
            EXPECT_EQ(firstRow(fresh), QString::fromLatin1(d.described));
            changing.close();
            changing.setFields(dataset::FieldDefParser::parse(QString::fromLatin1(d.fields)));
            TableStream(bytes).load(changing, QStringLiteral("T"));
            EXPECT_EQ(firstRow(changing), QString::fromLatin1(d.described));
        }
}

// Texts of every head length and of one, two, three and four UTF-8 bytes a character, read back
// as they were and into declared text fields as Field::convert gives them.
TEST(TableStreamTest, TextsOfEveryLengthReadBackAndCutToDeclaredSizes)
{
    // The last piece is one character of two QChars, so a text may end one QChar beyond the length
    // asked for, and a cut to a declared size may fall inside the pair.
    const QString pieces[] = {QStringLiteral("a"), QStringLiteral("ñ"), QStringLiteral("€"), QString::fromUcs4(U"\U0001F600", 1)};
    QList<core::Variant> values = {core::Variant::null(), core::Variant(), text("")};
    // The fixed seed gives the same texts in each run, so a failing row can be found again.
    QRandomGenerator random(11);
    // CBOR keeps a length up to 23 in the head byte itself, then needs one more byte up to 255,
    // two up to 65535 and four beyond, and the lengths lie on both sides of these limits. The head
    // counts UTF-8 bytes: 23 characters with one ñ among them make 24 bytes and need the longer
    // head.
    for (const int length : {1, 5, 23, 24, 25, 255, 256, 257, 70000}) {
        for (const QString& piece : pieces) {
            QString t;
            while (t.size() < length)
                t += random.bounded(3) == 0 ? piece : QStringLiteral("x");
            values.append(t);
        }
    }
    MemTable source;
    source.setLogicalName(QStringLiteral("T"));
    // 100000 is above the longest text made here, so the source cuts nothing and what it holds can
    // be compared with values directly.
    source.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t100000; M_B m; V_C t100000")));
    source.open();
    for (const core::Variant& v : values) {
        source.append();
        source.setValue("V_A", v);
        source.setValue("M_B", v);
        source.setValue("V_C", v);
        source.post();
    }
    const TableStream stream(TableStream::write(source, {}));

    MemTable same;
    stream.load(same, QStringLiteral("T"));
    MemTable declared;
    declared.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t24; M_B t3; V_C m")));
    stream.load(declared, QStringLiteral("T"));
    ASSERT_EQ(same.recordCount(), values.size());
    ASSERT_EQ(declared.recordCount(), values.size());
    for (int r = 0; r < values.size(); ++r) {
        SCOPED_TRACE(r);
        for (int f = 0; f < 3; ++f) {
            EXPECT_EQ(same.valueAt(r, f), values[r]);
            // The expected cell is the original value put through Field::convert, so the decoder
            // must agree with it on nulls, unassigned values and cuts inside a surrogate pair as
            // well as on plain text.
            EXPECT_EQ(declared.valueAt(r, f), declared.field(f).convert(values[r]));
        }
    }
}

// Short texts read after long ones, nulls and texts beyond Latin-1 among the same rows.
TEST(TableStreamTest, ShortTextsAfterLongOnesAndOthersReadBack)
{
    QList<core::Variant> values;
    QRandomGenerator random(12);
    for (int i = 0; i < 400; ++i) {
        // About one row in twelve gets 20000 to 69999 characters and about as many a null. "ñ%1€"
        // goes beyond Latin-1, "año %1" stays within it but outside ASCII, and the remaining two
        // thirds are short ASCII. The mixed order puts short texts right after long ones, where
        // leftovers of the long one would show.
        switch (random.bounded(12)) {
        case 0: values.append(QString(int(random.bounded(20000, 70000)), QChar(u'x'))); break;
        case 1: values.append(core::Variant::null()); break;
        case 2: values.append(QStringLiteral("ñ%1€").arg(i)); break;
        case 3: values.append(QStringLiteral("año %1").arg(i)); break;
        default: values.append(QStringLiteral("corto %1").arg(i)); break;
        }
    }
    MemTable source;
    source.setLogicalName(QStringLiteral("T"));
    source.setFields(dataset::FieldDefParser::parse(QStringLiteral("M_T m")));
    source.open();
    for (const core::Variant& v : values) {
        source.append();
        source.setValue("M_T", v);
        source.post();
    }
    MemTable target;
    TableStream(TableStream::write(source, {})).load(target, QStringLiteral("T"));
    ASSERT_EQ(target.recordCount(), values.size());
    for (int r = 0; r < values.size(); ++r)
        ASSERT_EQ(target.valueAt(r, 0), values[r]) << "row " << r;
}

TEST(TableStreamTest, TruncationAndCorruptionFailCleanlyAndLeaveTheTableAsItWas)
{
    MemTable source;
    openAllTypes(source, true);
    const QByteArray bytes = TableStream::write(source, {.withChanges = true});
    // The loop below decodes every proper prefix of the stream, so its cost grows with the square
    // of the size, and this bound keeps it small.
    ASSERT_LT(bytes.size(), 4000);

    MemTable target;
    target.setLogicalName(QStringLiteral("TODO"));
    target.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t10; I_NUM i")));
    target.open();
    target.append();
    target.setValue("V_COD", text("mío"));
    target.post();
    // The snapshot covers the target's fields, its one row and its change log, so a failed load
    // that had replaced only part of them would be noticed.
    const std::string before = describe(target);

    // True when the bytes are refused with FormatError. A load that succeeds gives false, and an
    // exception of another type escapes the lambda and fails the test.
    auto attempt = [&](const QByteArray& damaged) {
        try {
            const TableStream stream(damaged);
            stream.load(target, QStringLiteral("TODO"));
            return false;
        } catch (const core::FormatError&) {
            return true;
        }
    };
    // Starts at 0, so the empty array is tried too, and stops one byte short of the whole stream,
    // which would load and replace the target.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(attempt(bytes.left(n)));
        ASSERT_EQ(describe(target), before);
    }
    QRandomGenerator random(20240229);
    for (int i = 0; i < 600; ++i) {
        QByteArray damaged = bytes;
        const int flips = 1 + int(random.bounded(4));
        for (int k = 0; k < flips; ++k) {
            const qsizetype at = qsizetype(random.bounded(quint32(damaged.size())));
            // XOR with a number from 1 to 255 is bound to alter the byte, whereas storing a random
            // one could leave it as it was.
            damaged[at] = char(damaged[at] ^ char(1 + random.bounded(255)));
        }
        SCOPED_TRACE(i);
        ASSERT_TRUE(attempt(damaged));
        ASSERT_EQ(describe(target), before);
    }
    // A byte after a complete and unaltered stream is an error too: the stream has to end where
    // its checksum ends.
    QByteArray longer = bytes;
    longer.append('\0');
    EXPECT_TRUE(attempt(longer));
    EXPECT_TRUE(attempt(QByteArray("not cbor at all")));
    EXPECT_EQ(describe(target), before);
}

TEST(TableStreamTest, ChecksumMatchesZlibsCrc32)
{
    MemTable source;
    openAllTypes(source, false);
    const QByteArray bytes = TableStream::write(source, {});
    // The last five bytes are the checksum as a 32-bit CBOR integer (0x1a + big-endian).
    ASSERT_EQ(uchar(bytes[bytes.size() - 5]), 0x1a);
    // Puts the four bytes together with the highest first, as CBOR orders them. The checksum
    // covers the payload and not the envelope around it, so the script below has to work out where
    // the payload starts and how long it is.
    const quint32 written = quint32(uchar(bytes[bytes.size() - 4])) << 24 | quint32(uchar(bytes[bytes.size() - 3])) << 16
        | quint32(uchar(bytes[bytes.size() - 2])) << 8 | quint32(uchar(bytes[bytes.size() - 1]));
    // The payload starts after the array head, the magic text, the version and the byte string head.
    const QByteArray script =
        "import sys, zlib\n"
        "b = sys.stdin.buffer.read()\n"
        "i = 1 + 12 + 1\n"
        "ai = b[i] & 0x1f\n"
        "n = {24: 1, 25: 2, 26: 4, 27: 8}.get(ai, 0)\n"
        "length = ai if n == 0 else int.from_bytes(b[i + 1:i + 1 + n], 'big')\n"
        "start = i + 1 + n\n"
        "print(zlib.crc32(b[start:start + length]))\n";
    // In the script i = 14 is the head of the byte string, after one byte of array head, twelve of
    // magic text with its own head and one of version. Its low five bits tell how many length
    // bytes follow; 27 means eight, so the payload then starts at 14 + 1 + 8 = 23.
    EXPECT_EQ(testsupport::runPython(script, {}, bytes).trimmed().toUInt(), written);
}

TEST(TableStreamTest, SoundEnvelopesWithLyingContentsAreRefused)
{
    struct Case {
        const char* what;
        QByteArray table;
        const char* error;
    };
    const std::pair<const char*, quint64> integer{"A", 2};
    // The row counts of 2^40 and 2^30 take only a few bytes to claim, so they must be compared
    // with the bytes left before room is made for them. Type code 2 is a 32-bit integer field,
    // which is why 2^33 is out of range. The raw byte cases pass their length, because a literal
    // would otherwise end at its first zero byte.
    const Case cases[] = {
        {"row count beyond the bytes", tableElement({integer}, quint64(1) << 40, {{}}), "rows cannot fit"},
        {"rows of a table without fields", tableElement({}, quint64(1) << 30, {}), "rows cannot fit"},
        {"column shorter than the rows", tableElement({integer}, 2, {{qint64(1)}}), "column of the wrong length"},
        {"text in an integer column", tableElement({integer}, 1, {{QByteArray("x")}}), "expected an integer"},
        {"integer out of 32 bits", tableElement({integer}, 1, {{qint64(1) << 33}}), "out of range"},
        {"unknown field type", tableElement({{"A", 99}}, 0, {{}}), "unknown type"},
        {"field count beyond the bytes", cborItem([](QCborStreamWriter& w) {
             w.startArray(5);
             w.append(QLatin1String("T"));
             // Announces 2^31 fields and writes none. The element ends right after this head, so
             // the count is larger than the bytes that remain could hold.
             w.startArray(quint64(1) << 31);
             w.endArray();
         }),
         "longer than the bytes left"},
        {"change of a row that does not exist", tableElement({integer}, 1, {{qint64(1)}}, [](QCborStreamWriter& w) {
             w.startArray(1);
             w.startArray(7);
             w.append(quint64(1));
             w.append(quint64(0));
             w.append(quint64(0));
             w.append(QLatin1String(""));
             // The table has a single row and this item makes the change speak of row 5. The error
             // has to name that number.
             w.append(qint64(5));
             w.appendNull();
             w.startArray(1);
             w.append(qint64(1));
             w.endArray();
             w.endArray();
             w.endArray();
         }),
         "malformed change of row 5"},
        {"indefinite array", QByteArray("\x85\x61T\x9f\xff\x00\x80\xf6", 8), "unknown length"},
        {"text cell that is not UTF-8", tableElement({{"A", 1}}, 1, {{QByteArray("ok\xed\xa0\x80", 5)}}), "damaged text"},
        {"field name that is not UTF-8", QByteArray("\x85\x61T\x81\x86\x62\xc3\x28\0\0\0\0\0\0\0\0", 16), "damaged text"},
        {"reserved head", QByteArray("\x85\x61T\x81\x86\x7c\0\0\0\0\0\0\0\0", 14), "malformed"},
    };
    MemTable target;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // envelope works out a true checksum over the lying table, so the refusal has to come
            // from the check of the contents. Construction and load both stand inside the try, so
            // it does not matter which of them throws.
            const TableStream stream(envelope(cborArrayOfOne(c.table)));
            stream.load(target, QStringLiteral("T"));
            ADD_FAILURE() << "no error";
        } catch (const core::FormatError& e) {
            // FormatError alone would say too little, since a different check might refuse the
            // table first. The piece of message ties a case to the rule it is about.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.error))) << e.message().toStdString();
        }
        // The cases share this table, so it must still be closed after each of them; a failed load
        // that opened it would also disturb the next case.
        EXPECT_FALSE(target.isActive());
    }
}

// Other writers may pick shorter floats and longer integer heads than ours: the values are the same.
TEST(TableStreamTest, ReadsEveryWidthOfNumbers)
{
    // Heads are written here as single bytes: 0x85 opens the five items of the table, and 0x82 an
    // array of two, first for the fields and further down for the columns. The row count of 5
    // stands between them.
    QByteArray table = "\x85" + cborItem([](QCborStreamWriter& w) { w.append(QLatin1String("T")); }) + "\x82";
    table += cborItem([](QCborStreamWriter& w) { writeField(w, "F_X", 4); });
    table += cborItem([](QCborStreamWriter& w) { writeField(w, "L_X", 3); });
    table += cborItem([](QCborStreamWriter& w) { w.append(quint64(5)); }) + "\x82";
    // One column mixes half, single and double precision, and the reader has to widen each to the
    // same double. 1.5 and -0.25 are exact in the short forms, so they can be compared for
    // equality.
    table += cborItem([](QCborStreamWriter& w) {
        w.startArray(5);
        w.append(qfloat16(1.5f));
        w.append(-0.25f);
        w.append(qfloat16(5.9604645e-08f)); // the smallest subnormal half
        w.append(-std::numeric_limits<qfloat16>::infinity());
        w.append(1e300);
        w.endArray();
    });
    // A 64-bit head for a small value, and the extremes; then no pending changes.
    table += QByteArray("\x85\x1b\x00\x00\x00\x00\x00\x00\x00\x05\x3b\x7f\xff\xff\xff\xff\xff\xff\xff", 19);
    // The L_X column starts with 5 in eight bytes. A 0x3b head stands for -1 - n, so n = 2^63 - 1
    // gives the lowest 64-bit integer; then come the highest, -1 in one byte and 256 in two. The
    // closing 0xf6 is the null in the place of the changes.
    table += QByteArray("\x1b\x7f\xff\xff\xff\xff\xff\xff\xff\x38\x00\x19\x01\x00\xf6", 15);
    MemTable target;
    const TableStream stream(envelope(cborArrayOfOne(table)));
    stream.load(target, QStringLiteral("T"));
    ASSERT_EQ(target.recordCount(), 5);
    // 2^-24 is the smallest half above zero, written above as 5.9604645e-08f; ldexp gives it
    // exactly, without relying on a rounded decimal.
    const double reals[] = {1.5, -0.25, std::ldexp(1.0, -24), -std::numeric_limits<double>::infinity(), 1e300};
    const qint64 larges[] = {5, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), -1, 256};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(target.valueAt(r, 0), core::Variant(reals[r]));
        EXPECT_EQ(target.valueAt(r, 1), core::Variant(larges[r]));
    }

    QByteArray tooSmall = table;
    // With 0x80 in place of 0x7f, n exceeds 2^63 - 1 and -1 - n has no 64-bit form. It must be
    // refused, not wrapped round to a positive number. The envelope is built after this change, so
    // the checksum is correct and does not cause the refusal.
    tooSmall[tooSmall.indexOf(QByteArray("\x3b\x7f", 2)) + 1] = char(0x80); // below the 64-bit range
    EXPECT_THROW(TableStream(envelope(cborArrayOfOne(tooSmall))).load(target, QStringLiteral("T")), core::FormatError);
}

TEST(TableStreamTest, DmtFilesThroughAFolder)
{
    testsupport::TempDir dir;
    MemTable source;
    openAllTypes(source, false);
    // Without a logical name the table is saved under its object name, tbTodo, which is also the
    // name that the loading table goes by.
    source.setLogicalName(QString());
    const QString file = dir.file(QStringLiteral("data/AGE000001/USU00001/tbTodo.dmt"));
    TableStream::saveFile(source, file);
    // The file holds the stream's bytes exactly, with nothing before or after them.
    EXPECT_EQ(dir.read(QStringLiteral("data/AGE000001/USU00001/tbTodo.dmt")), TableStream::write(source, {}));

    MemTable loaded;
    loaded.setObjectName(QStringLiteral("tbTodo"));
    loaded.setFields(dataset::FieldDefParser::parse(QString::fromUtf8(kAllTypes)));
    loaded.setCalcFields(calc);
    TableStream::loadFile(loaded, file);
    EXPECT_EQ(describe(loaded), describe(source));

    MemTable wrongName;
    wrongName.setObjectName(QStringLiteral("tbOtra"));
    // A file without the wanted table gives FormatError here, where load on a stream gives
    // DatasetError for a missing name. A file that is not there gives IoError, and one cut at 100
    // bytes gives FormatError.
    EXPECT_THROW(TableStream::loadFile(wrongName, file), core::FormatError);
    EXPECT_THROW(TableStream::loadFile(loaded, dir.file(QStringLiteral("nada.dmt"))), core::IoError);
    dir.write(QStringLiteral("roto.dmt"), TableStream::write(source, {}).left(100));
    EXPECT_THROW(TableStream::loadFile(loaded, dir.file(QStringLiteral("roto.dmt"))), core::FormatError);
    // loaded was open during the last two failures and must still hold what it had before them.
    EXPECT_EQ(describe(loaded), describe(source));
}

TEST(TableStreamTest, DeltasAndResultsRoundTrip)
{
    MemTable source;
    openAllTypes(source, true);
    const dataset::Delta delta = source.delta();
    ASSERT_EQ(delta.changes.size(), 4);
    const QByteArray bytes = TableStream::writeDelta(delta);
    EXPECT_EQ(TableStream::readDelta(bytes), delta);
    EXPECT_THROW(TableStream::readDelta(TableStream::write(source, {})), core::FormatError); // another kind of stream
    // Cuts at 0, 7, 14 and so on sample the lengths of a delta stream, where the table stream test
    // tries each one.
    for (qsizetype n = 0; n < bytes.size(); n += 7)
        EXPECT_THROW(TableStream::readDelta(bytes.left(n)), core::FormatError);

    // Results refer to changes by id, so they can answer for some of them, here two of four. The
    // resolved one brings field values, RV_VERSION 8 and I_ID 90, and the failed one a message.
    const QList<dataset::ChangeResult> results = {
        {delta.changes[0].id, ChangeStatus::Resolved, QString(), {{QStringLiteral("RV_VERSION"), qint64(8)}, {QStringLiteral("I_ID"), 90}}},
        {delta.changes[1].id, ChangeStatus::Failed, QString::fromUtf8("ERCT-9 clave duplicada"), {}},
    };
    const QByteArray answer = TableStream::writeResults(results);
    EXPECT_EQ(TableStream::readResults(answer), results);
    QByteArray damaged = answer;
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x40);
    EXPECT_THROW(TableStream::readResults(damaged), core::FormatError);

    source.applyChangeResults(TableStream::readResults(answer));
    // The resolved change leaves the log, so four become three. The failed one stays under its id
    // with the new status, and so do the two that got no result.
    EXPECT_EQ(source.changeLog().count(), 3);
    EXPECT_EQ(source.changeLog().findById(delta.changes[1].id)->status, ChangeStatus::Failed);
}


// Every stream is its fixed head (array of four, magic, version, a payload byte string with a
// nine-byte head), a payload in the shortest CBOR form, as Qt's own encoder writes what it reads,
// and a five-byte checksum: the same rows are the same bytes whichever writer wrote them.
TEST(TableStreamTest, StreamsAreShortestFormCborInAFixedEnvelope)
{
    // The magic is kept with the bytes because tables, deltas and results have different ones, of
    // 11, 10 and 12 letters, and the start of the payload moves with that length.
    QList<QPair<QByteArray, QByteArray>> streams; // magic, bytes
    for (const bool changes : {false, true}) {
        MemTable source;
        openAllTypes(source, changes);
        streams.append({"VeldaTables", TableStream::write(source, {changes})});
        streams.append({"VeldaTables", TableStream::write(source, {changes, {QStringLiteral("I_NUM")}})});
        if (changes) {
            const dataset::Delta delta = source.delta();
            streams.append({"VeldaDelta", TableStream::writeDelta(delta)});
            streams.append({"VeldaResults",
                            TableStream::writeResults({{delta.changes[0].id, ChangeStatus::Resolved, QString(), {{QStringLiteral("RV_VERSION"), qint64(8)}}},
                                                       {delta.changes[1].id, ChangeStatus::Failed, QString::fromUtf8("clave duplicada ñ"), {}}})});
        }
    }
    // Texts of every head width, in and beyond Latin-1, beside numbers of every width, from a
    // memory table and from the row writer.
    QList<QString> texts;
    // The piece takes the place of the character in the middle, away from both ends of the text.
    // Length 0 has nothing to replace and inserts the piece, which gives a text of one character.
    // With € the 65535 characters make 65537 bytes, so the head has to follow the bytes and not
    // the characters.
    for (const int length : {0, 1, 7, 8, 9, 17, 23, 24, 255, 256, 65535, 65536})
        for (const QString& piece : {QStringLiteral("a"), QStringLiteral("ñ"), QStringLiteral("€")})
            texts.append(QString(length, QChar(u'x')).replace(length / 2, length > 0 ? 1 : 0, piece));
    MemTable source;
    source.setLogicalName(QStringLiteral("T"));
    source.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t70000; M_B m; L_N li; F_F r")));
    source.open();
    // The row writer is told the number of tables at the start. It then takes the table's name and
    // fields, one cell per stored field in field order, endRow after each row and endTable after
    // the last, and finish gives the bytes. It is fed here in step with source.
    TableStream::RowWriter rows(1);
    rows.beginTable(QStringLiteral("T"), source.fields());
    for (int i = 0; i < texts.size(); ++i) {
        // Powers of two with alternating sign: 1, -2, 4, -8 and so on to -2^35 for the last of the
        // 36 texts, which reaches each width of integer head from the head byte alone to eight
        // bytes more. The remainder by 63 keeps the shift within a qint64.
        const qint64 number = (i % 2 ? -1 : 1) * (qint64(1) << (i % 63));
        source.append();
        source.setValue("V_A", texts[i]);
        source.setValue("M_B", i % 5 ? core::Variant(texts[i]) : core::Variant::null());
        source.setValue("L_N", number);
        source.setValue("F_F", i * 0.25);
        source.post();
        rows.appendText(texts[i].toUtf8());
        // This condition has to make the same cells null as the one for M_B in source, or the two
        // streams would hold different rows.
        if (i % 5)
            rows.appendText(texts[i].toUtf8());
        else
            rows.appendNull();
        rows.appendInteger(number);
        rows.appendReal(i * 0.25);
        rows.endRow();
    }
    rows.endTable();
    const QByteArray fromTable = TableStream::write(source, {});
    const QByteArray fromRows = rows.finish();
    EXPECT_EQ(fromRows, fromTable);
    streams.append({"VeldaTables", fromTable});

    for (const auto& [magic, bytes] : streams) {
        SCOPED_TRACE(magic.toStdString() + " of " + std::to_string(bytes.size()) + " bytes");
        // 0x84 opens the array of four, 0x60 plus the length is a text head, valid for magics
        // shorter than 24 bytes, 0x01 is the version, and 0x5B a byte string whose length follows
        // in eight bytes.
        const QByteArray head = "\x84" + QByteArray(1, char(0x60 + magic.size())) + magic + "\x01\x5B";
        ASSERT_TRUE(bytes.startsWith(head));
        quint64 length = 0;
        for (int i = 0; i < 8; ++i)
            length = length << 8 | uchar(bytes[head.size() + i]);
        const qsizetype start = head.size() + 8;
        // Start, payload and five checksum bytes must account for the whole stream. For a table
        // stream the start is 15 + 8 = 23, so a payload of 1000 bytes makes 1028.
        ASSERT_EQ(quint64(bytes.size()), start + length + 5);
        EXPECT_EQ(uchar(bytes[bytes.size() - 5]), 0x1A);
        const QByteArray payload = bytes.mid(start, qsizetype(length));
        QCborParserError error;
        // Qt encodes what it decoded with the shortest heads, so equal bytes mean that the
        // writer's heads were the shortest too. toCbor without options leaves reals as 64-bit
        // doubles, so the shortening does not extend to them.
        const QCborValue decoded = QCborValue::fromCbor(payload, &error);
        ASSERT_EQ(error.error, QCborError::NoError);
        EXPECT_TRUE(decoded.toCbor() == payload);
    }
}

// Tables whose columns span many of the row writer's buffers, cells longer than one among them,
// come out of the row writer as the memory tables' writer writes them, also when the writer's
// buffers are reused by the next stream.
TEST(TableStreamTest, RowWriterStreamsOfManyRowsAndSeveralTablesAreTheTablesBytes)
{
    struct Shape {
        const char* name;
        int rows;
        int longEvery; // every so many rows a text longer than a buffer; 0 for none
    };
    // Many rows, long texts in a small table, no rows, and long texts far apart in a bigger table.
    // With 2999 the long texts of D fall on rows 1, 3000, 5999 and 8998.
    const Shape shapes[] = {{"A", 40000, 0}, {"B", 7, 3}, {"C", 0, 0}, {"D", 9000, 2999}};
    std::vector<std::unique_ptr<MemTable>> tables;
    QList<const MemTable*> sources;
    for (const Shape& shape : shapes) {
        // The tables live behind unique_ptr, so the plain pointers collected in sources stay valid
        // while the vector grows.
        auto t = std::make_unique<MemTable>();
        t->setLogicalName(QString::fromLatin1(shape.name));
        t->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t200000; I_N i; F_F r; B_B b; IM_X bl; L_N li")));
        t->open();
        for (int r = 0; r < shape.rows; ++r) {
            t->append();
            // The test for 0 comes first, so shapes without long texts do not take a remainder by
            // zero.
            const bool longText = shape.longEvery > 0 && r % shape.longEvery == 1;
            t->setValue("V_A", r % 11 == 5 ? core::Variant::null()
                                            : core::Variant(longText ? QString(150000, QChar(u'a' + r % 26)) : QStringLiteral("fila %1 ñ").arg(r)));
            t->setValue("I_N", r * 37 - 5000);
            t->setValue("F_F", r * 0.5);
            t->setValue("B_B", r % 3 == 0);
            // Row 0 gets an empty blob, while rows not divisible by 7 get null. The two must stay
            // apart in the stream.
            t->setValue("IM_X", r % 7 == 0 ? core::Variant(QByteArray(r % 300, char(r))) : core::Variant::null());
            t->setValue("L_N", qint64(r) << (r % 40));
            t->post();
        }
        sources.append(t.get());
        tables.push_back(std::move(t));
    }
    const QByteArray expected = TableStream::write(sources, {});
    // Makes sure that there is enough data for columns to span many buffers; with less, the
    // comparison could pass without reaching that case.
    ASSERT_GT(expected.size(), 3 * 1024 * 1024);
    // The second run starts after the first writer is gone, so bytes left in reused buffers would
    // show as a difference.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TableStream::RowWriter rows(int(sources.size()));
        for (const MemTable* t : std::as_const(sources)) {
            rows.beginTable(t->logicalName(), t->fields());
            for (int r = 0; r < t->recordCount(); ++r) {
                for (int f = 0; f < t->fields().size(); ++f) {
                    const core::Variant v = t->valueAt(r, f);
                    // These fields are all stored, so each gives a cell. Null is asked first, and
                    // after that the kind of the value decides which append takes it; texts are
                    // handed over as UTF-8 bytes.
                    if (v.isNull())
                        rows.appendNull();
                    else if (v.kind() == core::VariantKind::String)
                        rows.appendText(v.toString().toUtf8());
                    else if (v.kind() == core::VariantKind::Bytes)
                        rows.appendBytes(v.toBytes());
                    else
                        rows.appendValue(v);
                }
                rows.endRow();
            }
            rows.endTable();
        }
        EXPECT_TRUE(rows.finish() == expected);
    }
}

// Tables of few rows, of as many as the row writer keeps row after row and of more, and of rows
// whose long cells outgrow its row buffer, in every field type with nulls and unassigned cells and
// fields that do not travel between the stored ones: the row writer writes them as the memory
// tables' writer does, cell for cell, also when its buffers are reused.
TEST(TableStreamTest, RowWriterTablesOfFewRowsAreTheTablesBytes)
{
    struct Shape {
        const char* name;
        int rows;
        int longText; // characters of the memo cells, 0 for short ones
    };
    // 31, 32 and 33 rows stand on both sides of 32, so being off by one row at a limit there would
    // show. LARGA and LARGA1 have few rows but memo cells of 40000 and 200000 characters.
    const Shape shapes[] = {{"CERO", 0, 0},   {"UNA", 1, 0},     {"DOS", 2, 0},     {"T31", 31, 0}, {"T32", 32, 0},
                            {"T33", 33, 0},   {"T200", 200, 0},  {"LARGA", 5, 40000}, {"LARGA1", 1, 200000}};
    // Unlike in kAllTypes, the calculated and looked-up fields stand second and eighth, between
    // stored ones. A writer that counted cells by field index would put later cells in the wrong
    // column.
    const QList<dataset::Field> fields = dataset::FieldDefParser::parse(QStringLiteral(
        "V_COD t10; CV_CALC t40 C; I_NUM i; L_BIG li; F_REAL r; D_FECHA dt; B_FLAG b; LV_LOOK t10 L; M_MEMO m; IM_BLOB bl; "
        "U_GUID g; I_ID ai; X_ANY u"));
    std::vector<std::unique_ptr<MemTable>> tables;
    QList<const MemTable*> sources;
    for (const Shape& shape : shapes) {
        auto t = std::make_unique<MemTable>();
        t->setLogicalName(QString::fromLatin1(shape.name));
        t->setFields(fields);
        t->open();
        for (int r = 0; r < shape.rows; ++r) {
            t->append();
            // Rows 3, 10, 17 and so on are null, rows 5, 12, 19 and so on set nothing and stay
            // unassigned, and the others take the value. A null row needs at least four rows and
            // an unassigned one six, so the tables of one and two rows hold values alone.
            const auto set = [&](const char* name, const core::Variant& v) {
                if (r % 7 == 3)
                    t->setValue(name, core::Variant::null());
                else if (r % 7 != 5) // unassigned on those rows
                    t->setValue(name, v);
            };
            set("V_COD", r % 4 == 1 ? QString::fromUtf8("código más largo que diez %1").arg(r) : QStringLiteral("c%1").arg(r));
            set("I_NUM", r * 1013 - 70000);
            set("L_BIG", qint64(-r) << (r % 50));
            set("F_REAL", r * -0.125);
            set("D_FECHA", core::DateTime(40000.5 + r));
            set("B_FLAG", r % 2 == 0);
            set("M_MEMO", shape.longText ? QString(shape.longText, QChar(u'a' + r % 26)) : QString::fromUtf8("línea %1 €").arg(r));
            set("IM_BLOB", QByteArray(r % 40, char(r)));
            set("U_GUID", QStringLiteral("{%1}").arg(r, 36, 10, QChar(u'0')));
            set("I_ID", r + 1);
            set("X_ANY", r % 3 == 0 ? core::Variant(text("ñ")) : r % 3 == 1 ? core::Variant(qint64(r)) : core::Variant(r * 1.5));
            t->post();
        }
        sources.append(t.get());
        tables.push_back(std::move(t));
    }
    // Each table alone and all of them in one stream.
    QList<QList<const MemTable*>> streams;
    // Makes ten streams, nine of a single table and one of all nine, so that tables of few and of
    // many rows also follow one another in the same stream.
    for (const MemTable* t : std::as_const(sources))
        streams.append({t});
    streams.append(sources);
    for (int run = 0; run < 2; ++run) {
        for (const QList<const MemTable*>& stream : std::as_const(streams)) {
            SCOPED_TRACE("run " + std::to_string(run) + ", " + stream.front()->logicalName().toStdString() + " and " +
                         std::to_string(stream.size() - 1) + " more");
            TableStream::RowWriter rows(int(stream.size()));
            for (const MemTable* t : stream) {
                rows.beginTable(t->logicalName(), t->fields());
                for (int r = 0; r < t->recordCount(); ++r) {
                    for (int f = 0; f < t->fields().size(); ++f) {
                        const dataset::Field& field = t->fields()[f];
                        // beginTable gets the full field list, but the row holds cells for stored
                        // fields alone. A cell for CV_CALC would push the rest of the row one
                        // column on.
                        if (!field.isStored())
                            continue;
                        const core::Variant v = t->valueAt(r, f);
                        const dataset::FieldType type = field.type();
                        // The order of the questions matters. Null comes first, then Variant
                        // fields and unassigned cells go whole to appendValue, and after that kind
                        // and type choose the call. Without the second step a text in X_ANY would
                        // go to appendText as if the column were one of text.
                        if (v.isNull())
                            rows.appendNull();
                        else if (type == dataset::FieldType::Variant || v.isUnassigned())
                            rows.appendValue(v);
                        else if (v.kind() == core::VariantKind::String)
                            rows.appendText(v.toString().toUtf8());
                        else if (v.kind() == core::VariantKind::Bytes)
                            rows.appendBytes(v.toBytes());
                        else if (type == dataset::FieldType::Integer || type == dataset::FieldType::LargeInt)
                            rows.appendInteger(v.toInt64());
                        else if (type == dataset::FieldType::Float)
                            rows.appendReal(v.toDouble());
                        else if (type == dataset::FieldType::Boolean)
                            rows.appendBoolean(v.toBool());
                        else
                            rows.appendValue(v);
                    }
                    rows.endRow();
                }
                rows.endTable();
            }
            EXPECT_TRUE(rows.finish() == TableStream::write(stream, {}));
        }
    }
}

namespace {

// What decoding bytes gives: every table of the stream as a reader sees it, or the error.
std::string tableStreamDecoded(const std::function<TableStream()>& decode)
{
    // Turns either outcome, tables or message, into one string, so that two ways of decoding
    // compare with a single EXPECT_EQ, errors included. Exceptions other than FormatError are not
    // caught and fail the test.
    try {
        TableStream stream = decode();
        std::string out;
        for (const QString& name : stream.names()) {
            // A new table without fields takes them from the stream, so the field list is compared
            // as well as the rows.
            MemTable t;
            stream.load(t, name);
            out += name.toStdString() + "\n" + describe(t) + "\n";
        }
        return out;
    } catch (const core::FormatError& e) {
        return "error: " + e.message().toStdString();
    }
}

// The same bytes decoded in memory and from a file read in pieces of each size.
void expectTableStreamFileDecodesAsBytes(const testsupport::TempDir& dir, const QByteArray& bytes, std::initializer_list<qint64> pieces)
{
    const std::string expected = tableStreamDecoded([&] { return TableStream(bytes); });
    const QString fileName = dir.write(QStringLiteral("stream.dmt"), bytes);
    for (const qint64 piece : pieces) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        // The file is opened anew for each size, so reading starts at its first byte. It lives
        // outside the lambda, so it is still open while the returned stream is being loaded.
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(tableStreamDecoded([&] { return TableStream(file, piece); }), expected);
    }
}

} // namespace

// A stream read from a file in pieces decodes to what the bytes in memory decode to, items
// crossing pieces and items longer than a piece included; a damaged or cut file fails with the
// same error.
TEST(TableStreamTest, FilesReadInPiecesDecodeAsTheirBytes)
{
    testsupport::TempDir dir;
    MemTable allTypes;
    openAllTypes(allTypes, true);
    MemTable empty;
    empty.setLogicalName(QStringLiteral("VACIA"));
    empty.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t10; I_B i")));
    empty.open();
    MemTable closed;
    // Neither given fields nor opened, so this table puts a name with no fields and no rows into
    // the stream.
    closed.setLogicalName(QStringLiteral("CERRADA"));
    MemTable longer;
    longer.setLogicalName(QStringLiteral("LARGA"));
    longer.setFields(dataset::FieldDefParser::parse(QStringLiteral("M_T m; IM_B bl; F_R r; L_N li; V_C t20")));
    longer.open();
    QRandomGenerator random(24);
    for (int r = 0; r < 300; ++r) {
        longer.append();
        // Rows 7, 57, 107 and so on get 5000 characters and the others up to 39, so with pieces of
        // 4096 bytes one text is longer than a piece while many others share one.
        const int length = r % 50 == 7 ? 5000 : int(random.bounded(40));
        longer.setValue("M_T", r % 9 == 3 ? core::Variant::null() : core::Variant(QString(length, QChar(r % 4 == 1 ? u'ñ' : u'a' + r % 26))));
        longer.setValue("IM_B", QByteArray(r % 60 == 11 ? 3000 : r % 7, char(r)));
        longer.setValue("F_R", r * 1.5);
        longer.setValue("L_N", (qint64(1) << (r % 63)) * (r % 2 ? -1 : 1));
        longer.setValue("V_C", r % 5 ? core::Variant(QStringLiteral("código %1 €").arg(r)) : core::Variant());
        longer.post();
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } streams[] = {
        {"empty table", TableStream::write(empty, {})},
        {"closed table and empty table", TableStream::write({&closed, &empty}, {})},
        {"every type with changes", TableStream::write(allTypes, {.withChanges = true})},
        {"long texts and blobs beside short cells", TableStream::write({&longer, &allTypes}, {})},
    };
    for (const auto& s : streams) {
        SCOPED_TRACE(s.name);
        // Pieces of one byte cut through the heads of several bytes, 16 and 17 fall differently
        // against the items, and the stream's own size takes it in at one go.
        expectTableStreamFileDecodesAsBytes(dir, s.bytes, {1, 16, 17, 100, 1000, 4096, s.bytes.size(), TableStream::kPieceBytes});
    }

    const QByteArray bytes = TableStream::write(allTypes, {.withChanges = true});
    // A cut file must give the same message as the cut bytes, not just some error, so both ways of
    // reading have to notice the missing end at the same check.
    for (qsizetype n = 0; n < bytes.size(); n += 3) {
        SCOPED_TRACE("cut at " + std::to_string(n));
        expectTableStreamFileDecodesAsBytes(dir, bytes.left(n), {16, 4096});
    }
    QRandomGenerator flips(2024);
    for (int i = 0; i < 200; ++i) {
        QByteArray damaged = bytes;
        const auto at = qsizetype(flips.bounded(quint32(damaged.size())));
        damaged[at] = char(damaged[at] ^ char(1 + flips.bounded(255)));
        SCOPED_TRACE("damaged at " + std::to_string(at));
        expectTableStreamFileDecodesAsBytes(dir, damaged, {16});
    }
    // Sound envelopes around damaged payloads: the error the decoder finds, at the same byte.
    const qsizetype payloadAt = 1 + 12 + 1 + 9;
    // The envelope takes 1 + 12 + 1 + 9 = 23 bytes before the payload and 5 after it, so this
    // leaves the payload alone. envelope then wraps the altered copy with a new checksum and a
    // shorter head, which reading in pieces has to accept too.
    const QByteArray payload = bytes.mid(payloadAt, bytes.size() - payloadAt - 5);
    int refused = 0;
    for (const qsizetype at : {qsizetype(3), payload.size() / 3, payload.size() / 2, payload.size() - 2}) {
        QByteArray lying = payload;
        // 0xFF is no valid start of an item where a value is expected, nor valid in UTF-8 text,
        // but inside a real or a blob it is plain data. So one of the four places may still
        // decode, and three refusals are enough below.
        lying[at] = char(0xFF);
        SCOPED_TRACE("lying at " + std::to_string(at));
        const QByteArray wrapped = envelope(lying);
        refused += tableStreamDecoded([&] { return TableStream(wrapped); }).starts_with("error: ") ? 1 : 0;
        expectTableStreamFileDecodesAsBytes(dir, wrapped, {16, 4096});
    }
    EXPECT_GE(refused, 3);
    // A single extra byte may still fit in the last piece, while a hundred need further pieces of
    // 16. The outcome has to be that of the bytes in memory both times.
    expectTableStreamFileDecodesAsBytes(dir, bytes + QByteArray(1, '\0'), {16});
    expectTableStreamFileDecodesAsBytes(dir, bytes + QByteArray(100, '\0'), {16});
}

namespace {

// The table's rows as a stream of its own, under the name given.
QByteArray tableStreamRewritten(MemTable& t, const QString& name, bool withChanges)
{
    // Changes the table's logical name, which is why t is not const. A table loaded without a name
    // of its own would otherwise be written under another one, and its bytes could not equal those
    // of the original stream.
    t.setLogicalName(name);
    return TableStream::write(t, {.withChanges = withChanges});
}

} // namespace

// A thread keeps the field lists it decoded last and the rows' room of tables given back: streams
// decoded again and again, of the same fields or of fields that differ in one size, with other
// rows, longer texts, blobs, nulls and pending changes, read back as they were written, whatever
// the thread kept from the streams before; rows that a clone still shows are not reused.
TEST(TableStreamTest, StreamsDecodedAgainOnAThreadReadBackAsWrittenWhateverItKept)
{
    const QString longText = QString(300, u'é') + u"fin"_s;
    struct Case {
        const char* name;
        QString fields;
        bool withChanges;
        bool longRow;
    };
    // The first three cases share one field list and differ in rows and changes. The fourth has
    // V_COD t12 in place of t10, so a field list remembered from the others must not be taken for
    // it.
    const Case cases[] = {
        {"every type with changes", QString::fromUtf8(kAllTypes), true, false},
        {"every type, no changes", QString::fromUtf8(kAllTypes), false, false},
        {"a long row more", QString::fromUtf8(kAllTypes), false, true},
        {"one size differs", QString::fromUtf8(kAllTypes).replace(u"V_COD t10"_s, u"V_COD t12"_s), true, true},
    };
    std::vector<std::unique_ptr<MemTable>> sources;
    std::vector<QByteArray> streams;
    for (const Case& c : cases) {
        auto t = std::make_unique<MemTable>();
        openAllTypes(*t, c.withChanges);
        // openAllTypes declares V_COD t10. For other fields its table is written and loaded into
        // one declared with them, changes included, and that table becomes the source.
        if (c.fields != QString::fromUtf8(kAllTypes)) {
            auto other = std::make_unique<MemTable>();
            other->setLogicalName(u"TODO"_s);
            other->setFields(dataset::FieldDefParser::parse(c.fields));
            other->setCalcFields(calc);
            TableStream(TableStream::write(*t, {.withChanges = c.withChanges})).load(*other, u"TODO"_s);
            t = std::move(other);
        }
        if (c.longRow) {
            t->append();
            t->setValue("V_COD", text("largo"));
            t->setValue("M_MEMO", longText);
            t->setValue("IM_BLOB", QByteArray(5000, '\x7f'));
            t->post();
            // Without changes the long row has to count as original data. The fourth case leaves
            // its insert pending, which makes five changes in that stream.
            if (!c.withChanges)
                t->clearChanges();
        }
        streams.push_back(TableStream::write(*t, {.withChanges = c.withChanges}));
        sources.push_back(std::move(t));
    }
    // The sources and streams stay as they are through the rounds, so the later decodes, made
    // after tables were given back, are held to the same results as the first. The middle round
    // adds a clone.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].name) + ", round " + std::to_string(round));
            MemTable declared;
            declared.setLogicalName(u"TODO"_s);
            declared.setFields(dataset::FieldDefParser::parse(cases[i].fields));
            declared.setCalcFields(calc);
            MemTable bare;
            TableStream(streams[i]).load(declared, u"TODO"_s);
            TableStream(streams[i]).load(bare, u"TODO"_s);
            EXPECT_EQ(describe(declared), describe(*sources[i]));
            // bare lacks the calculated and looked-up fields, so its description would differ from
            // that of the source. Writing it again and comparing the bytes is the check that fits.
            EXPECT_EQ(tableStreamRewritten(bare, u"TODO"_s, cases[i].withChanges), streams[i]);
            if (cases[i].longRow) {
                EXPECT_EQ(bare.valueAt(bare.recordCount() - 1, bare.fieldIndex(u"M_MEMO"_s)), core::Variant(longText));
            }
            MemTable clone;
            if (round == 1)
                clone.cloneCursor(bare);
            // giveBack closes the table and lets the thread keep the room of its rows for a later
            // decode. In the middle round the clone made just before still shows those rows, so
            // next must get other room, and afterwards the clone must still write the original
            // stream.
            TableStream::giveBack(bare);
            TableStream::giveBack(declared);
            EXPECT_FALSE(bare.isActive());
            if (round == 1) {
                // The next decode of the same fields takes other room.
                MemTable next;
                TableStream(streams[i]).load(next, u"TODO"_s);
                EXPECT_EQ(tableStreamRewritten(clone, u"TODO"_s, cases[i].withChanges), streams[i]);
                TableStream::giveBack(next);
            }
        }
}
