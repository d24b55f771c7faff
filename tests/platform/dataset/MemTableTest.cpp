/*
 * Exercises the in-memory table from its cursor and states up to change logging, ordering,
 * searching, filtering, clones, master-detail links, lookups and the signals sent to views. Many
 * tests start from the same four towns, loaded with an empty change log and the cursor on the
 * first, and compare whole columns as comma-joined text. The faster paths for sorting, searching
 * and filtering are checked against a plain look at the values, with random rows from fixed seeds
 * so that a failure repeats. Record numbers count from 1, while positions given to valueAt and
 * carried by signals count from 0.
 */
#include "platform/dataset/MemTable.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/FieldDefParser.h"
#include "tests/support/TableValues.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

using dataset::ChangeResult;
using dataset::ChangeStatus;
using dataset::ChangeType;
using dataset::DatasetError;
using dataset::FieldValues;
using dataset::MemTable;
using namespace Qt::StringLiterals;

namespace {

using testsupport::text;

// Tests address these fields by index as well as by name: V_CP 0, V_POB 1, I_COD 2, F_KM 3,
// RV_VERSION 4, CV_DES 5, B_ACTIVO 6. Moving one breaks checks such as rows[1][2], which expects
// I_COD. A new row starts with I_COD 0 and B_ACTIVO true.
QList<dataset::Field> townFields()
{
    return dataset::FieldDefParser::parse(QStringLiteral(
        "`V_CP` t5 KR label \"Código postal\"; `V_POB` t60; `I_COD` i default \"0\"; `F_KM` r; `RV_VERSION` li; "
        "`CV_DES` t80 C; `B_ACTIVO` b1"));
}

// Leaves the cursor on the posted town, with F_KM and RV_VERSION null. When changes are logged,
// the call adds an insertion to the log.
void addTown(MemTable& t, const char* cp, const char* pob, int cod)
{
    t.append();
    t.setValue("V_CP", text(cp));
    t.setValue("V_POB", text(pob));
    t.setValue("I_COD", cod);
    t.post();
}

// Towns in natural order: 28001 MADRID, 08001 BARCELONA, 28002 MADRID, 41001 SEVILLA.
void openTowns(MemTable& t)
{
    t.setObjectName(QStringLiteral("tbConsPobla"));
    t.setLogicalName(QStringLiteral("CONS_POBLA"));
    t.setFields(townFields());
    t.open();
    addTown(t, "28001", "MADRID", 1);
    addTown(t, "08001", "BARCELONA", 2);
    addTown(t, "28002", "MADRID", 3);
    addTown(t, "41001", "SEVILLA", 4);
    // The four insertions become the base rows: tests start with an empty change log, and
    // cancelChanges comes back to these towns.
    t.clearChanges();
    t.first();
}

// The towns, each described by its postcode and town in the calculated CV_DES.
void openTownsDescribed(MemTable& t)
{
    // Set before the towns are added, so the calculation is in place from the first row on. The
    // second town gets "08001-BARCELONA".
    t.setCalcFields([](MemTable& table) {
        table.setValue("CV_DES", QString(table.value("V_CP").toString() + u'-' + table.value("V_POB").toString()));
    });
    openTowns(t);
}

// Gives one field's values over the shown rows, in their shown order. A null cell leaves an empty
// piece, so "9," means 9 followed by a null. The cursor's row is bookmarked and gone back to when
// it is still shown, which lets tests call this between moves. The result is a std::string so that
// googletest prints it readably.
std::string column(MemTable& t, const char* field)
{
    QStringList out;
    const MemTable::Bookmark b = t.bookmark();
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(QString::fromUtf8(field))).toString());
    if (t.bookmarkValid(b))
        t.gotoBookmark(b);
    return out.join(u',').toStdString();
}

} // namespace

// One table goes through its whole life, so each block starts from the rows and cursor the block
// before it left.
TEST(MemTableTest, StatesAndCursor)
{
    MemTable t;
    t.setFields(townFields());
    EXPECT_EQ(t.state(), MemTable::State::Inactive);
    // A closed table answers a read with an unassigned value, while a write operation on it
    // throws.
    EXPECT_TRUE(t.value("V_CP").isUnassigned());
    EXPECT_THROW(t.append(), DatasetError);
    t.open();
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    // Record number 0 stands for having no row; with rows the numbers start at 1. Here bof and eof
    // hold at once.
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_THROW(t.edit(), DatasetError);
    EXPECT_THROW(t.deleteRecord(), DatasetError);
    EXPECT_THROW(t.setValue("V_CP", text("1")), DatasetError);

    t.append();
    EXPECT_EQ(t.state(), MemTable::State::Insert);
    EXPECT_EQ(t.value("I_COD"), core::Variant(0)); // default
    EXPECT_EQ(t.value("B_ACTIVO"), core::Variant(true));
    EXPECT_TRUE(t.value("V_POB").isNull());
    t.setValue("V_CP", text("28001"));
    EXPECT_TRUE(t.isModified());
    t.cancel();
    EXPECT_TRUE(t.isEmpty());

    addTown(t, "1", "A", 1);
    addTown(t, "2", "B", 2);
    addTown(t, "3", "C", 3);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.recNo(), 3); // on the posted row

    t.first();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    EXPECT_EQ(t.value("V_CP"), text("1"));
    t.next();
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_FALSE(t.bof());
    t.next();
    // The cursor is already on row 3, the last. This step finds no further row, sets eof and
    // leaves the record number at 3.
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.recNo(), 3);
    t.last();
    EXPECT_TRUE(t.eof());
    t.prior();
    EXPECT_EQ(t.value("V_CP"), text("2"));
    // moveBy returns the rows really moved. From row 2 of 3, five steps forward give 1; from row
    // 3, ten steps back give -2. Both stop at the end they ran into and set eof or bof.
    EXPECT_EQ(t.moveBy(5), 1);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.moveBy(-10), -2);
    EXPECT_TRUE(t.bof());
    t.setRecNo(2);
    EXPECT_EQ(t.value("V_POB"), text("B"));

    // Insert goes before the current row.
    t.insert();
    t.setValue("V_CP", text("1b"));
    t.post();
    EXPECT_EQ(column(t, "V_CP"), "1,1b,2,3");
    // The inserted row took number 2 and pushed "2" to number 3.
    EXPECT_EQ(t.recNo(), 2);

    // Edit, cancel, then edit and post.
    t.edit();
    t.setValue("V_POB", text("X"));
    // Position 1 is the row being edited: reading by position shows the value typed before it is
    // posted.
    EXPECT_EQ(t.valueAt(1, t.fieldIndex(QStringLiteral("V_POB"))), text("X"));
    t.cancel();
    EXPECT_TRUE(t.value("V_POB").isNull());
    t.edit();
    t.setValue("V_POB", text("Y"));
    t.next(); // posts first
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    EXPECT_EQ(column(t, "V_POB"), "A,Y,B,C");

    // Delete moves to the next row, or the previous one at the end.
    t.setRecNo(2);
    t.deleteRecord();
    // "1b" was number 2, and the cursor falls on the row that moved up. The next delete removes
    // "3" at the end, where no row follows, so the cursor goes back to "2".
    EXPECT_EQ(t.value("V_CP"), text("2"));
    t.last();
    t.deleteRecord();
    EXPECT_EQ(t.value("V_CP"), text("2"));
    EXPECT_EQ(t.recordCount(), 2);
    // Deleting while inserting only drops the new row.
    t.append();
    t.deleteRecord();
    EXPECT_EQ(t.recordCount(), 2);

    // Closing drops the rows for good: opening again gives an empty table.
    t.close();
    EXPECT_EQ(t.recordCount(), 0);
    t.open();
    EXPECT_TRUE(t.isEmpty());
}

TEST(MemTableTest, ValuesAreConvertedToTheFieldType)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t3; I_B i; F_C r; D_D dt; B_E b; I_ID ai K; U_G g; IM bl")));
    t.open();
    t.append();
    // The field is three characters wide and the longer text is cut to fit; no error is raised.
    t.setValue("V_A", text("abcdef"));
    EXPECT_EQ(t.value("V_A"), text("abc"));
    t.setValue("I_B", text("42"));
    EXPECT_EQ(t.value("I_B"), core::Variant(42));
    // An empty text given to a number field means null, whereas a text that is no number is
    // refused.
    t.setValue("I_B", text(""));
    EXPECT_TRUE(t.value("I_B").isNull());
    EXPECT_THROW(t.setValue("I_B", text("x")), core::ConversionError);
    t.setValue("F_C", 3);
    EXPECT_EQ(t.value("F_C"), core::Variant(3.0));
    t.setValue("D_D", text("2024-05-06T07:08:09"));
    EXPECT_EQ(t.value("D_D"), core::Variant(*core::DateTime::fromParts(2024, 5, 6, 7, 8, 9)));
    t.setValue("B_E", text("True"));
    EXPECT_EQ(t.value("B_E"), core::Variant(true));
    // Unassigned is kept as written and is not turned into null.
    t.setValue("V_A", core::Variant());
    EXPECT_TRUE(t.value("V_A").isUnassigned());
    // The length is given because the first byte is zero: read as a C string the array would be
    // empty.
    t.setValue("IM", QByteArray("\x00\x01", 2));
    EXPECT_EQ(t.value("IM").toBytes().size(), 2);
    EXPECT_EQ(t.value("I_ID"), core::Variant(-1)); // temporary key until the server gives one
    t.post();
    t.append();
    // The temporary key is handed out when the row is appended, counting down from -1, so the
    // second row has -2 before it is posted.
    EXPECT_EQ(t.value("I_ID"), core::Variant(-2));
    t.cancel();
    EXPECT_THROW(t.value("NOPE"), DatasetError);
}

TEST(MemTableTest, ReadOnlyTablesAndFields)
{
    MemTable t;
    QList<dataset::Field> fields = townFields();
    // Index 1 is V_POB. The flag stops writes to this one field while the rest of the row can
    // still be set.
    fields[1].setFlag(dataset::FieldFlag::ReadOnly);
    t.setFields(fields);
    t.open();
    t.append();
    EXPECT_THROW(t.setValue("V_POB", text("X")), DatasetError);
    // A calculated field takes values from the calculation handler only; a write from outside it
    // throws.
    EXPECT_THROW(t.setValue("CV_DES", text("X")), DatasetError); // calculated
    t.setValue("V_CP", text("1"));
    t.post();
    // Read-only as a whole, the table refuses to begin an edit, an insertion or a deletion, though
    // the row posted earlier stays readable.
    t.setReadOnly(true);
    EXPECT_THROW(t.edit(), DatasetError);
    EXPECT_THROW(t.append(), DatasetError);
    EXPECT_THROW(t.deleteRecord(), DatasetError);
    EXPECT_THROW(t.setFields(townFields()), DatasetError); // open
}

TEST(MemTableTest, Bookmarks)
{
    MemTable t;
    openTowns(t);
    t.setRecNo(3);
    // The bookmark belongs to the row 28002, not to number 3: after moving away it leads back to
    // the same postcode.
    const MemTable::Bookmark third = t.bookmark();
    EXPECT_TRUE(t.bookmarkValid(third));
    t.first();
    t.gotoBookmark(third);
    EXPECT_EQ(t.value("V_CP"), text("28002"));

    // A filter that hides the row makes the bookmark invalid until the filter goes.
    t.setFilter(QStringLiteral("V_CP <> '28002'"));
    t.setFiltered(true);
    EXPECT_FALSE(t.bookmarkValid(third));
    EXPECT_THROW(t.gotoBookmark(third), DatasetError);
    // Turning the filter off shows the row again, and the same bookmark works once more. A
    // deletion, further on, ends it.
    t.setFiltered(false);
    EXPECT_TRUE(t.bookmarkValid(third));

    t.gotoBookmark(third);
    t.deleteRecord();
    EXPECT_FALSE(t.bookmarkValid(third));
    EXPECT_FALSE(t.bookmarkValid(MemTable::Bookmark()));

    // The comma operator moves to the first row before the bookmark is taken, so both fit in the
    // one const initialisation.
    const MemTable::Bookmark first = (t.first(), t.bookmark());
    t.close();
    EXPECT_FALSE(t.bookmarkValid(first));
    t.open();
    addTown(t, "1", "A", 1);
    EXPECT_FALSE(t.bookmarkValid(first)); // another generation of rows
}

// The same filter turned off and on again, around edits, a change of case option and a reopening
// on other fields, filters by the rows and fields as they are then.
TEST(MemTableTest, AFilterTurnedOnAgainFollowsTheRowsCaseAndFields)
{
    MemTable t;
    openTowns(t);
    // Lower case on purpose: while case counts, no town matches and the filtered column is empty.
    t.setFilter(QStringLiteral("V_POB = 'madrid'"));
    t.setFiltered(true);
    EXPECT_EQ(column(t, "V_CP"), "");
    t.setFiltered(false);
    // Changed while the filter is off. If the earlier outcome were simply reused on turning it on,
    // the column would stay empty; it must show both MADRID rows.
    t.setFilterCaseInsensitive(true);
    t.setFiltered(true);
    EXPECT_EQ(column(t, "V_CP"), "28001,28002");
    t.setFiltered(false);
    // Needs the filter off, as 41001 is still SEVILLA and would be hidden. Renamed "Madrid", it
    // joins the other two.
    ASSERT_TRUE(t.locate(QStringLiteral("V_CP"), text("41001")));
    t.edit();
    t.setValue("V_POB", text("Madrid"));
    t.post();
    t.setFiltered(true);
    EXPECT_EQ(column(t, "V_CP"), "28001,28002,41001");

    // Reopened with the town first: the same text reads the field where it now lies.
    t.setFiltered(false);
    t.close();
    // V_POB moves from index 1 to index 0. A filter still reading index 1 would compare the
    // postcode with the town and show nothing.
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("`V_POB` t60; `V_CP` t5 KR")));
    t.open();
    for (const auto& [cp, pob] : {std::pair{"28001", "MADRID"}, {"08001", "BARCELONA"}}) {
        t.append();
        t.setValue("V_CP", text(cp));
        t.setValue("V_POB", text(pob));
        t.post();
    }
    t.setFiltered(true);
    EXPECT_EQ(column(t, "V_CP"), "28001");
}

// Parameter names match whatever their case. Setting "v_cod_age" after "V_COD_AGE" replaces the
// value and keeps the first place and spelling, so two parameters remain and not three.
TEST(MemTableTest, ParametersKeepTheirOrder)
{
    MemTable t;
    t.setParam(QStringLiteral("V_COD_AGE"), text("000001"));
    t.setParam(QStringLiteral("AddSQL"), text(" where 1 = 1"));
    t.setParam(QStringLiteral("v_cod_age"), text("000002"));
    ASSERT_EQ(t.params().size(), 2);
    EXPECT_EQ(t.params()[0].name, QStringLiteral("V_COD_AGE"));
    EXPECT_EQ(t.params()[0].value, text("000002"));
    EXPECT_EQ(t.param(QStringLiteral("ADDSQL")), text(" where 1 = 1"));
    // A name that was not set gives a result that tests false, not an exception.
    EXPECT_FALSE(t.param(QStringLiteral("NReg")));
    t.setTag(3);
    EXPECT_EQ(t.tag(), 3);
}

// The log holds one entry per row, joined as the row changes again. Of the six rows worked on,
// three leave an entry: 28001 an update, 50001 an insertion and 41001 a deletion.
TEST(MemTableTest, ChangeLogMergesChangesPerRow)
{
    MemTable t;
    openTowns(t);
    EXPECT_FALSE(t.hasChanges());

    // Update twice: one update with the original values.
    t.locate("V_CP", text("28001"));
    t.edit();
    t.setValue("V_POB", text("MADRID CENTRO"));
    t.post();
    t.edit();
    t.setValue("V_POB", text("MADRID SUR"));
    t.post();
    // Insert then update: still one insert.
    addTown(t, "50001", "ZARAGOZA", 5);
    t.edit();
    t.setValue("I_COD", 50);
    t.post();
    // Insert then delete: nothing.
    addTown(t, "99999", "BORRAR", 9);
    // The server has not seen this row, so its insertion and deletion cancel out.
    t.deleteRecord();
    // Update then delete: a delete of the original row.
    t.locate("V_CP", text("41001"));
    t.edit();
    t.setValue("V_POB", text("SEVILLA ESTE"));
    t.post();
    // The deletion takes the place of the update and carries the base value SEVILLA, not the
    // SEVILLA ESTE posted just before.
    t.deleteRecord();
    // Editing without a real change logs nothing.
    t.locate("V_CP", text("08001"));
    t.edit();
    t.setValue("V_POB", text("BARCELONA"));
    t.post();
    // A row version alone is not logged.
    t.edit();
    // RV_VERSION is left out of the delta's fields, so a change to it alone would have nothing to
    // send.
    t.setValue("RV_VERSION", qint64(77));
    t.post();

    ASSERT_TRUE(t.hasChanges());
    // Values in a change follow the delta's own field list, where indexes 0 to 2 are V_CP, V_POB
    // and I_COD. After that the numbering differs from the table's, since RV_VERSION and CV_DES
    // are missing.
    const dataset::Delta d = t.delta();
    EXPECT_EQ(d.tableName, QStringLiteral("CONS_POBLA"));
    QStringList names;
    for (const dataset::Field& f : d.fields)
        names.append(f.name());
    EXPECT_EQ(names.join(u','), QStringLiteral("V_CP,V_POB,I_COD,F_KM,B_ACTIVO")); // no row version, no calculated field
    ASSERT_EQ(d.changes.size(), 3);
    EXPECT_EQ(d.changes[0].type, ChangeType::Update);
    EXPECT_EQ(d.changes[0].oldValues[1], text("MADRID"));
    // The two posts join: the old value stays that of the base and the new one is the last, so
    // MADRID CENTRO does not appear.
    EXPECT_EQ(d.changes[0].newValues[1], text("MADRID SUR"));
    EXPECT_EQ(d.changes[1].type, ChangeType::Insert);
    EXPECT_TRUE(d.changes[1].oldValues.isEmpty());
    EXPECT_EQ(d.changes[1].newValues[0], text("50001"));
    EXPECT_EQ(d.changes[1].newValues[2], core::Variant(50));
    EXPECT_EQ(d.changes[2].type, ChangeType::Delete);
    EXPECT_EQ(d.changes[2].oldValues[1], text("SEVILLA"));
    EXPECT_TRUE(d.changes[2].newValues.isEmpty());
    // Ids grow in the order in which the rows were first changed, and a later change to a row
    // keeps its id.
    EXPECT_TRUE(d.changes[0].id < d.changes[1].id && d.changes[1].id < d.changes[2].id);

    // Cancel puts every row back.
    t.cancelChanges();
    EXPECT_FALSE(t.hasChanges());
    // The deleted 41001 is back in its place and the inserted 50001 is gone.
    EXPECT_EQ(column(t, "V_CP"), "28001,08001,28002,41001");
    EXPECT_EQ(column(t, "V_POB"), "MADRID,BARCELONA,MADRID,SEVILLA");
}

TEST(MemTableTest, LoggingOffAndClearing)
{
    MemTable t;
    openTowns(t);
    // From here to the next switch the edit, the append and the delete are written to the rows and
    // leave no trace in the log.
    t.setLogChanges(false);
    t.edit();
    t.setValue("V_POB", text("OTRA"));
    t.post();
    addTown(t, "1", "A", 1);
    t.deleteRecord();
    EXPECT_FALSE(t.hasChanges());
    t.setLogChanges(true);
    EXPECT_TRUE(t.logChanges());

    t.first();
    t.edit();
    t.setValue("V_POB", text("MERGED"));
    t.post();
    EXPECT_TRUE(t.hasChanges());
    t.clearChanges(); // the current values become the base
    EXPECT_FALSE(t.hasChanges());
    t.cancelChanges();
    // With the log cleared there is nothing to go back to, so the cancel leaves the posted value
    // as it is.
    EXPECT_EQ(t.value("V_POB"), text("MERGED"));
    EXPECT_TRUE(t.delta().isEmpty());
}

// Closed and opened again a table is as new whatever it held: no rows, no changes, void bookmarks,
// new rows null but for their defaults and temporary ids from -1 again; a clone still holding the
// rows keeps them, and fields set meanwhile are the new table's.
TEST(MemTableTest, ATableOpenedAgainIsEmptyAsNewWhateverItHeld)
{
    struct Caso {
        const char* nombre;
        // Two rows or more also lead to a deletion of the first before the close, so the table
        // closes with changes of both kinds in its log.
        int filas;          // rows appended before the close
        bool clon;          // a clone holds the rows while the table closes
        bool camposNuevos;  // other fields are set while closed
    };
    const Caso casos[]{
        {"a few rows", 3, false, false},
        {"no row", 0, false, false},
        {"more rows than are kept", 100, false, false},
        {"a clone holds the rows", 3, true, false},
        {"other fields set while closed", 3, false, true},
    };
    // With true, gives a shorter list whose second field has a default of its own; I_ID is in
    // both, so the temporary ids can be checked in each case.
    const auto campos = [](bool otros) {
        return dataset::FieldDefParser::parse(otros ? u"`I_ID` ai; `V_OTRO` t10 default \"x\""_s
                                                    : u"`I_ID` ai; `V_NOM` t40; `I_NUM` i default \"7\"; `F_IMP` r; `U_V` u"_s);
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        MemTable t;
        t.setFields(campos(false));
        t.open();
        for (int i = 0; i < caso.filas; ++i) {
            t.append();
            // A long text with an accent, a real and raw bytes put values of several kinds in the
            // rows, so a cell that survives the reopening would show in the null checks further
            // on.
            t.setValue("V_NOM", QString(u"Fila larga número %1 ñ"_s.arg(i)));
            t.setValue("F_IMP", 1.5 * i);
            t.setValue("U_V", QByteArray("bytes"));
            t.post();
        }
        if (caso.filas > 1) {
            t.first();
            t.deleteRecord();
        }
        // Taken on the current row just before the close. In the case without rows it has no row
        // to name and must be refused as well.
        const MemTable::Bookmark antes = t.bookmark();
        MemTable clon;
        // The clone must be made before the close, while the table still has rows to share.
        if (caso.clon)
            clon.cloneCursor(t);
        t.close();
        if (caso.camposNuevos)
            t.setFields(campos(true));
        t.open();
        EXPECT_EQ(t.recordCount(), 0);
        EXPECT_FALSE(t.hasChanges());
        EXPECT_FALSE(t.bookmarkValid(antes));
        t.append();
        // Ids start from -1 again even after a hundred rows had been appended.
        EXPECT_EQ(t.value("I_ID").toInt(), -1);
        if (caso.camposNuevos) {
            EXPECT_EQ(t.fields().size(), 2);
            EXPECT_EQ(t.value("V_OTRO"), text("x"));
        } else {
            EXPECT_TRUE(t.value("V_NOM").isNull());
            EXPECT_EQ(t.value("I_NUM").toInt(), 7);
            EXPECT_TRUE(t.value("F_IMP").isNull());
            EXPECT_TRUE(t.value("U_V").isNull());
            t.setValue("V_NOM", text("nueva"));
        }
        t.post();
        t.append();
        EXPECT_EQ(t.value("I_ID").toInt(), -2);
        t.post();
        EXPECT_EQ(t.recordCount(), 2);
        // Only the two rows appended since the reopening: the log from before the close has gone
        // with its rows.
        EXPECT_EQ(t.changeLog().count(), 2);
        if (!caso.camposNuevos) {
            EXPECT_EQ(column(t, "V_NOM"), "nueva,");
            EXPECT_EQ(column(t, "I_NUM"), "7,7");
        }
        if (caso.clon) {
            // One row less than was appended, because the first was deleted before the clone was
            // made. Its first row is therefore number 1 and not number 0.
            EXPECT_EQ(clon.recordCount(), caso.filas - 1) << "the clone keeps the rows it held";
            clon.first();
            EXPECT_EQ(clon.value("V_NOM"), text("Fila larga número 1 ñ"));
        }
    }
}

TEST(MemTableTest, ServerResultsAreWrittenWithoutLogging)
{
    MemTable t;
    t.setLogicalName(QStringLiteral("ANUNCIOS"));
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_COD ai KR; V_ASUNTO t60; RV_VERSION li")));
    t.open();
    t.append();
    t.setValue("V_ASUNTO", text("uno"));
    t.post();
    t.append();
    t.setValue("V_ASUNTO", text("dos"));
    t.post();
    const dataset::Delta d = t.delta();
    ASSERT_EQ(d.changes.size(), 2);
    // Until the server answers, the change carries the temporary key, the same value the row
    // shows.
    EXPECT_EQ(d.changes[0].newValues[0], core::Variant(-1));

    // Results find their change by id. The first also brings values for its row, the second a
    // message, and the id 12345 belongs to no change and is passed over.
    t.applyChangeResults({
        {d.changes[0].id, ChangeStatus::Resolved, QString(), {{QStringLiteral("I_COD"), 501}, {QStringLiteral("RV_VERSION"), qint64(9)}}},
        {d.changes[1].id, ChangeStatus::Failed, QStringLiteral("Violation of PRIMARY KEY"), {}},
        {12345, ChangeStatus::Resolved, QString(), {}},
    });
    // The server's key 501 replaces -1 in the resolved row; the failed one keeps its temporary -2.
    EXPECT_EQ(column(t, "I_COD"), "501,-2");
    EXPECT_EQ(column(t, "RV_VERSION"), "9,");
    // A resolved change leaves the log. A failed one stays with its message, so the table still
    // has changes to send.
    ASSERT_EQ(t.changeLog().count(), 1);
    const dataset::Change& left = t.changeLog().changes()[0];
    EXPECT_EQ(left.status, ChangeStatus::Failed);
    EXPECT_EQ(left.message, QStringLiteral("Violation of PRIMARY KEY"));
    EXPECT_TRUE(t.hasChanges());

    // Changed again, the failed change is pending once more.
    t.last();
    t.edit();
    t.setValue("V_ASUNTO", text("dos bis"));
    t.post();
    EXPECT_EQ(t.changeLog().changes()[0].status, ChangeStatus::Pending);
    // Still an insertion: the server did not store the row, so an edit cannot turn it into an
    // update.
    EXPECT_EQ(t.changeLog().changes()[0].type, ChangeType::Insert);
    t.applyChangeResults({{t.changeLog().changes()[0].id, ChangeStatus::Resolved, QString(), {}}});
    EXPECT_FALSE(t.hasChanges());
}

TEST(MemTableTest, RecordIdsAreTheCreationOrderAndSurviveDeletesOrderAndEdits)
{
    MemTable t;
    openTowns(t);
    // Walks the table to its end, so the cursor is past the last row afterwards and the steps that
    // follow place it anew.
    const auto ids = [&t] {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out.append(QString::number(t.recId()));
        return out.join(u',').toStdString();
    };
    EXPECT_EQ(ids(), "1,2,3,4");
    t.setIndexFieldNames(QStringLiteral("V_CP"));
    EXPECT_EQ(ids(), "2,1,3,4") << "the number follows the row, not its place";
    t.setIndexFieldNames(QString());
    ASSERT_TRUE(t.locate(QStringLiteral("I_COD"), 3));
    t.deleteRecord();
    // The deleted row's number 3 leaves a gap, and rows added later go on from 4.
    EXPECT_EQ(ids(), "1,2,4");
    t.first();
    t.edit();
    EXPECT_EQ(t.recId(), 1) << "while edited";
    t.post();
    t.append();
    EXPECT_EQ(t.recId(), 0) << "not created yet";
    t.cancel();
    addTown(t, "50001", "ZARAGOZA", 5);
    // Numbers are given at the post. The row cancelled just before had 0, so this one gets 5 and
    // not 6.
    EXPECT_EQ(t.recId(), 5) << "a cancelled row took no number";
    t.close();
    EXPECT_EQ(t.recId(), 0);
    t.open();
    addTown(t, "50001", "ZARAGOZA", 5);
    EXPECT_EQ(t.recId(), 1) << "a reopened table counts again";
}

TEST(MemTableTest, IndexOrder)
{
    MemTable t;
    openTowns(t);
    t.setIndexFieldNames(QStringLiteral("V_POB;V_CP"));
    EXPECT_EQ(column(t, "V_CP"), "08001,28001,28002,41001");
    t.setIndexFieldNames(QStringLiteral("V_POB DESC;V_CP"));
    EXPECT_EQ(column(t, "V_CP"), "41001,28001,28002,08001");
    t.setIndexFieldNames(QStringLiteral("V_POB desc;v_cp Desc"));
    EXPECT_EQ(column(t, "V_CP"), "41001,28002,28001,08001");
    // The direction word is brought to upper case, while the field name keeps the spelling it was
    // given.
    EXPECT_EQ(t.indexFieldNames(), QStringLiteral("V_POB DESC;v_cp DESC"));
    // Equal keys keep the natural order.
    t.setIndexFieldNames(QStringLiteral("V_POB"));
    EXPECT_EQ(column(t, "V_CP"), "08001,28001,28002,41001");
    t.setIndexFieldNames(QStringLiteral("I_COD DESC"));
    EXPECT_EQ(column(t, "I_COD"), "4,3,2,1");
    EXPECT_THROW(t.setIndexFieldNames(QStringLiteral("V_NADA")), DatasetError);
    // A refused order changes nothing: the one set before stays in force.
    EXPECT_EQ(t.indexFieldNames(), QStringLiteral("I_COD DESC"));

    // New and edited rows take their place, and the cursor follows the row.
    t.setIndexFieldNames(QStringLiteral("V_CP"));
    addTown(t, "30001", "MURCIA", 5);
    EXPECT_EQ(column(t, "V_CP"), "08001,28001,28002,30001,41001");
    // 30001 falls between 28002 and 41001, so the posted row is number 4 and the cursor is there,
    // not at the end.
    EXPECT_EQ(t.recNo(), 4);
    t.first();
    t.edit();
    t.setValue("V_CP", text("99999"));
    t.post();
    EXPECT_EQ(column(t, "V_CP"), "28001,28002,30001,41001,99999");
    // The edited row was first and its new postcode is the highest, so it ends as number 5 with
    // the cursor still on it.
    EXPECT_EQ(t.recNo(), 5);
    EXPECT_EQ(t.value("V_POB"), text("BARCELONA"));

    // Null cells sort first.
    t.append();
    t.post();
    EXPECT_EQ(t.recNo(), 1);
    t.setIndexFieldNames(QString());
    // Without an order the rows return to the order they were created in. 99999 stands where 08001
    // was, and the last, empty piece is the row posted without values.
    EXPECT_EQ(column(t, "V_CP"), "28001,99999,28002,41001,30001,");
}

// Random rows with nulls, shared text prefixes longer than eight units, letters beyond Latin-1,
// extreme integers and signed zeros, in every order of one or two fields, against a plain stable
// sort of the same values.
TEST(MemTableTest, IndexOrderMatchesAPlainSortOfTheValues)
{
    // The fields to sort by, one for each kind of value compared. I_ID is left out because it
    // names the rows.
    const QStringList fieldNames = {QStringLiteral("V_A"), QStringLiteral("I_N"), QStringLiteral("L_N"), QStringLiteral("F_R"),
                                    QStringLiteral("D_F"), QStringLiteral("B_B")};
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "texts beyond Latin-1" : "Latin-1 texts");
        MemTable t;
        t.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_A t40; I_N i; L_N li; F_R r; D_F dt; B_B b")));
        t.open();
        // A fixed seed for each of the two runs, so a failing order can be reproduced.
        QRandomGenerator random(wide ? 5 : 4);
        // "CALLE MAYOR " and "CALLE MAYOR 1" agree in their first twelve units. A comparison that
        // stopped after eight would call such texts equal.
        const QString prefixes[] = {QString(), QStringLiteral("CALLE MAYOR "), QStringLiteral("CALLE MAYOR 1"), QStringLiteral("ab"),
                                    wide ? QStringLiteral("\u03a9\u00e9") : QStringLiteral("\u00e9t\u00e9"), QString::fromUcs4(U"\U0001F600", 1)};
        const char16_t tails[] = {u'a', u'b', u'0', u' ', u'\u00ff', wide ? u'\uffee' : u'z'};
        // The two extremes catch comparisons made by subtraction, which would overflow.
        const qint64 bigs[] = {std::numeric_limits<qint64>::min(), -1, 0, 1, std::numeric_limits<qint64>::max()};
        // -0.0 and 0.0 compare equal, so rows holding them must be told apart by the next field or
        // by their creation order.
        const double reals[] = {-0.0, 0.0, -1.5, 2.25, 1e300, -std::numeric_limits<double>::infinity()};
        for (int i = 0; i < 600; ++i) {
            t.append();
            t.setValue("I_ID", i);
            // In each of these fields about one row in eight is left null.
            if (random.bounded(8) != 0) {
                QString a = prefixes[random.bounded(int(std::size(prefixes)))];
                for (int k = int(random.bounded(3)); k > 0; --k)
                    a += QChar(tails[random.bounded(int(std::size(tails)))]);
                // When prefix and tail are both empty, half the cells become null and half an
                // empty text.
                t.setValue("V_A", a.isEmpty() && random.bounded(2) ? core::Variant::null() : core::Variant(a));
            }
            if (random.bounded(8) != 0)
                t.setValue("I_N", random.bounded(4) == 0 ? std::numeric_limits<int>::min() : int(random.bounded(7)) - 3);
            if (random.bounded(8) != 0)
                t.setValue("L_N", bigs[random.bounded(int(std::size(bigs)))]);
            if (random.bounded(8) != 0)
                t.setValue("F_R", reals[random.bounded(int(std::size(reals)))]);
            if (random.bounded(8) != 0)
                t.setValue("D_F", core::DateTime(double(random.bounded(5)) - 2.0));
            if (random.bounded(8) != 0)
                t.setValue("B_B", random.bounded(2) == 0);
            t.post();
        }
        // Copied before an order is set. The rows are then in creation order, so a row's index
        // here equals its I_ID.
        std::vector<QList<core::Variant>> rows;
        for (int r = 0; r < t.recordCount(); ++r) {
            QList<core::Variant> values;
            for (int f = 0; f < t.fieldCount(); ++f)
                values.append(t.valueAt(r, f));
            rows.push_back(values);
        }
        // The reference comparison: two empty cells are equal and an empty one comes before a
        // filled one. Int64 values are compared as integers because a double cannot hold all of
        // them exactly; near the largest value, neighbours would become equal.
        auto compareField = [](const core::Variant& a, const core::Variant& b) {
            if (a.isEmpty() || b.isEmpty())
                return int(!a.isEmpty()) - int(!b.isEmpty());
            if (a.kind() == core::VariantKind::String)
                return a.toString().compare(b.toString());
            const double x = a.toDouble(), y = b.toDouble();
            if (a.kind() == core::VariantKind::Int64)
                return a.toInt64() < b.toInt64() ? -1 : (b.toInt64() < a.toInt64() ? 1 : 0);
            return x < y ? -1 : (y < x ? 1 : 0);
        };
        // Six first fields, seven choices for the second (none among them) and two directions make
        // 84 orders per run. A field also meets itself as second, which must change nothing.
        for (const QString& first : fieldNames) {
            for (const QString& second : QStringList{QString()} + fieldNames) {
                for (const bool descending : {false, true}) {
                    // Only the first field can be descending, as in "V_A DESC;I_N".
                    const QString order = first + (descending ? QStringLiteral(" DESC") : QString())
                        + (second.isEmpty() ? QString() : u';' + second);
                    SCOPED_TRACE(order.toStdString());
                    std::vector<int> expected(rows.size());
                    for (size_t i = 0; i < rows.size(); ++i)
                        expected[i] = int(i);
                    const int f1 = t.fieldIndex(first), f2 = second.isEmpty() ? -1 : t.fieldIndex(second);
                    // A stable sort over indexes 0, 1, 2 and so on leaves equal rows in creation
                    // order, the rule the table must follow for ties.
                    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                        int r = compareField(rows[size_t(a)][f1], rows[size_t(b)][f1]);
                        // Turned round before the second field is looked at, so the tie-break
                        // stays ascending.
                        if (descending)
                            r = -r;
                        if (r == 0 && f2 >= 0)
                            r = compareField(rows[size_t(a)][f2], rows[size_t(b)][f2]);
                        return r < 0;
                    });
                    t.setIndexFieldNames(order);
                    // I_ID read by position gives the creation index of the row shown there, ready
                    // to compare with the expected list.
                    std::vector<int> got;
                    for (int r = 0; r < t.recordCount(); ++r)
                        got.push_back(t.valueAt(r, 0).toInt());
                    ASSERT_EQ(got, expected);
                }
            }
        }
    }
}

// Short Latin-1 codes sort by a key that holds them whole; the next field still decides ties,
// and null, empty and NUL-ended codes keep their places.
TEST(MemTableTest, ShortCodesSortWholeAndLeaveTiesToTheNextField)
{
    // Chosen for close calls: null beside an empty text, "a" beside "a" with a NUL after it,
    // "000000" beside the seven-character "0000001" that fills the field, and letters from the
    // upper half of Latin-1.
    const QList<core::Variant> codes = {core::Variant::null(), text(""), text("a"), QString(QStringLiteral("a") + QChar(0)), text("ab"),
                                        text("b"), text("ñ"), text("ÿ"), text("0000001"), text("000000")};
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_CP t7; I_N i")));
    t.open();
    QRandomGenerator random(9);
    // Ten codes with four numbers give at most 40 pairs, so among 300 rows many share both and are
    // left to the creation order.
    for (int i = 0; i < 300; ++i) {
        t.append();
        t.setValue("I_ID", i);
        t.setValue("V_CP", codes[random.bounded(int(codes.size()))]);
        t.setValue("I_N", int(random.bounded(4)));
        t.post();
    }
    // Each tuple holds V_CP, I_N and I_ID. The sort uses the first two, and the third tells which
    // row it is.
    std::vector<std::tuple<core::Variant, int, int>> rows;
    for (int r = 0; r < t.recordCount(); ++r)
        rows.emplace_back(t.valueAt(r, 1), t.valueAt(r, 2).toInt(), t.valueAt(r, 0).toInt());
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        auto expected = rows;
        std::stable_sort(expected.begin(), expected.end(), [descending](const auto& a, const auto& b) {
            const core::Variant& x = std::get<0>(a);
            const core::Variant& y = std::get<0>(b);
            // Null comes before everything, the empty text included: for a null x and a filled y
            // the result is 0 - 1 = -1.
            int r = x.isNull() || y.isNull() ? int(!x.isNull()) - int(!y.isNull()) : x.toString().compare(y.toString());
            if (descending)
                r = -r;
            if (r == 0)
                r = std::get<1>(a) - std::get<1>(b);
            return r < 0;
        });
        // DESC applies to the code alone. Rows with the same code keep I_N ascending in both runs.
        t.setIndexFieldNames(descending ? QStringLiteral("V_CP DESC;I_N") : QStringLiteral("V_CP;I_N"));
        for (int r = 0; r < t.recordCount(); ++r)
            ASSERT_EQ(t.valueAt(r, 0).toInt(), std::get<2>(expected[size_t(r)])) << "position " << r;
    }
}

TEST(MemTableTest, LocateAndLookup)
{
    MemTable t;
    openTowns(t);
    struct Case {
        const char* fields;
        QList<core::Variant> values;
        MemTable::LocateOptions options;
        int recNo; // 0: not found
    };
    // Where a case has two values they go with the two fields in order. The text "3" is converted
    // to I_COD's type and finds the same row as the number 3. F_KM is null in the four towns, so a
    // search for null stops at the first.
    const Case cases[] = {
        {"V_CP", {text("28002")}, {}, 3},
        {"V_POB", {text("madrid")}, {}, 0},
        {"V_POB", {text("madrid")}, MemTable::LocateOption::CaseInsensitive, 1},
        {"V_POB", {text("SEV")}, {}, 0},
        {"V_POB", {text("SEV")}, MemTable::LocateOption::PartialKey, 4},
        {"V_POB", {text("bar")}, MemTable::LocateOption::PartialKey | MemTable::LocateOption::CaseInsensitive, 2},
        {"V_POB;I_COD", {text("MADRID"), 3}, {}, 3},
        {"V_POB;I_COD", {text("MADRID"), text("3")}, {}, 3},
        {"V_POB;I_COD", {text("MADRID"), 4}, {}, 0},
        {"F_KM", {core::Variant::null()}, {}, 1},
        {"I_COD", {4}, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        t.first();
        EXPECT_EQ(t.find(QString::fromUtf8(c.fields), c.values, c.options).value_or(0), c.recNo);
        // find only reports the number. locate, called next with the same arguments, is the one
        // that moves the cursor.
        EXPECT_EQ(t.recNo(), 1); // find does not move
        EXPECT_EQ(t.locate(QString::fromUtf8(c.fields), c.values, c.options), c.recNo != 0);
        // A locate that fails leaves the cursor where it was, on row 1.
        EXPECT_EQ(t.recNo(), c.recNo != 0 ? c.recNo : 1);
    }
    EXPECT_EQ(t.lookup(QStringLiteral("V_CP"), {text("41001")}, QStringLiteral("V_POB")), text("SEVILLA"));
    // A lookup that finds no row gives null, whereas the malformed calls after it throw: one value
    // for two fields, an unknown field, and a text that is no number.
    EXPECT_TRUE(t.lookup(QStringLiteral("V_CP"), {text("00000")}, QStringLiteral("V_POB")).isNull());
    EXPECT_THROW(t.locate(QStringLiteral("V_CP;V_POB"), {text("1")}), DatasetError);
    EXPECT_THROW(t.locate(QStringLiteral("V_NADA"), text("1")), DatasetError);
    EXPECT_THROW(t.locate(QStringLiteral("I_COD"), text("abc")), core::ConversionError);

    // Locate follows the order and the filter.
    t.setIndexFieldNames(QStringLiteral("V_CP DESC"));
    ASSERT_TRUE(t.locate("V_POB", text("MADRID")));
    // In descending postcodes 28002 comes before 28001, so the first MADRID shown is another row
    // than in natural order.
    EXPECT_EQ(t.value("V_CP"), text("28002"));
    // Hides 28002, whose I_COD is 3, and the same search must go on to 28001.
    t.setFilter(QStringLiteral("I_COD <> 3"));
    t.setFiltered(true);
    ASSERT_TRUE(t.locate("V_POB", text("MADRID")));
    EXPECT_EQ(t.value("V_CP"), text("28001"));
}

// An edit's post writes only the fields set during the edit, each with the value set last: a cell
// that a clone wrote meanwhile keeps the clone's value; both changes are logged.
TEST(MemTableTest, AnEditsPostWritesOnlyTheFieldsItSetWithTheirLastValues)
{
    MemTable towns;
    openTowns(towns);
    MemTable clone;
    clone.cloneCursor(towns);
    // Places the clone on 28001, the row the table is about to edit.
    clone.first();
    towns.edit();
    towns.setValue("I_COD", 10);
    towns.setValue("V_POB", text("ALCALA"));
    towns.setValue("I_COD", 11);
    // The clone edits and posts the same row while the table's own edit is still open. Had the
    // table's post written back the whole row it started from, F_KM would return to null.
    clone.edit();
    clone.setValue("F_KM", 2.5);
    clone.post();
    towns.post();
    EXPECT_EQ(towns.value("V_POB"), text("ALCALA"));
    EXPECT_EQ(towns.value("I_COD"), core::Variant(11));
    EXPECT_EQ(towns.value("F_KM"), core::Variant(2.5));
    EXPECT_EQ(towns.value("V_CP"), text("28001"));
    // Both posts concern one row and join into a single change.
    ASSERT_EQ(towns.changeLog().count(), 1);
    const dataset::Change& change = towns.changeLog().changes().front();
    // The change holds the table's last I_COD and the clone's F_KM. Its old I_COD is the 1 from
    // before both posts, not the 10 set on the way.
    EXPECT_EQ(change.newValues.value(towns.fieldIndex(u"I_COD"_s)), core::Variant(11));
    EXPECT_EQ(change.newValues.value(towns.fieldIndex(u"F_KM"_s)), core::Variant(2.5));
    EXPECT_EQ(change.oldValues.value(towns.fieldIndex(u"I_COD"_s)), core::Variant(1));
}

// Searches of a text in another order than the table's (the lookups as fetched, a clone ordered
// by another field) find the row a look at each shown row finds, through every change of the rows.
TEST(MemTableTest, ATextSearchedInAnotherOrderFindsTheFirstRowShownThatMatches)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; V_A t40; I_N i")));
    t.open();
    QRandomGenerator random(11);
    // Letters with case, one that two others fold to (K, k and the Kelvin sign) and accents.
    const QString words[] = {u"Valdemoro"_s, u"VALDEPEÑAS"_s, u"valle"_s, u"Kilo"_s, u"\u212Aelvin"_s, u"kilómetro"_s,
                             u"Éfeso"_s,     u"éter"_s,       u"Santa Ana"_s, u"Santa ana"_s, u"San"_s, QString()};
    // More rows than different texts, so a search usually has several matches and has to return
    // the first one shown.
    for (int i = 0; i < 400; ++i) {
        t.append();
        t.setValue("I_ID", i);
        const QString& w = words[random.bounded(int(std::size(words)))];
        // A digit from 0 to 2 follows the word, and about half the texts are then cut back to the
        // word's own length: "Kilo" gives "Kilo" or, say, "Kilo1". Cells drawn with the empty word
        // stay null.
        if (!w.isEmpty())
            t.setValue("V_A", QString(w + QString::number(random.bounded(3))).left(random.bounded(2) ? 40 : int(w.size())));
        t.setValue("I_N", int(random.bounded(5)));
        t.post();
    }
    struct Search {
        QString typed;
        MemTable::LocateOptions options;
    };
    const auto partialNoCase = MemTable::LocateOptions(MemTable::LocateOption::CaseInsensitive) | MemTable::LocateOption::PartialKey;
    // The typed texts cover a beginning with and without regard to case, accents, a space inside
    // the text, whole texts, and one that no row holds at first.
    const Search searches[] = {{u"vald"_s, partialNoCase},
                               {u"VALD"_s, MemTable::LocateOption::PartialKey},
                               {u"kil"_s, partialNoCase},
                               {u"éf"_s, partialNoCase},
                               {u"santa a"_s, partialNoCase},
                               {u"Santa ana1"_s, {}},
                               {u"santa ana1"_s, MemTable::LocateOption::CaseInsensitive},
                               {u"zzz"_s, partialNoCase}};
    // The first shown row that matches (with I_N = n when n is given).
    const auto expected = [&t](const Search& s, std::optional<int> n = std::nullopt) {
        const Qt::CaseSensitivity cs = s.options.testFlag(MemTable::LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (int r = 0; r < t.recordCount(); ++r) {
            const core::Variant v = t.valueAt(r, 1);
            // An empty cell cannot match these searches, and a row with another I_N is passed over
            // when a number is asked for.
            if (v.isEmpty() || (n && t.valueAt(r, 2).toInt() != *n))
                continue;
            const QString a = v.toString();
            // Positions count from 0 and record numbers from 1, hence the added one; 0 is left to
            // mean not found, as value_or(0) does in the comparison.
            if (s.options.testFlag(MemTable::LocateOption::PartialKey) ? a.startsWith(s.typed, cs) : a.compare(s.typed, cs) == 0)
                return r + 1;
        }
        return 0;
    };
    const auto searchAll = [&] {
        // Each search three times: the field's own order is made on the second.
        for (int round = 0; round < 3; ++round) {
            for (const Search& s : searches) {
                SCOPED_TRACE(s.typed.toStdString());
                ASSERT_EQ(t.find(u"V_A"_s, {core::Variant(s.typed)}, s.options).value_or(0), expected(s));
                // With I_N in front the text is the last of two fields, and a partial match
                // applies to it while the number must be equal.
                ASSERT_EQ(t.find(u"I_N;V_A"_s, {core::Variant(2), core::Variant(s.typed)}, s.options).value_or(0), expected(s, 2));
            }
        }
    };
    // The table's natural order, one with many ties, and one whose last field breaks them: the
    // first match differs with the order shown.
    for (const char* order : {"", "I_N DESC", "I_N;I_ID DESC"}) {
        SCOPED_TRACE(order);
        t.setIndexFieldNames(QString::fromLatin1(order));
        searchAll();
        // With a filter the first matching row may be hidden, and the search must then return a
        // later one, numbered among the shown rows.
        t.setFilter(u"I_N <> 1"_s);
        t.setFiltered(true);
        searchAll();
        t.setFiltered(false);
    }
    // Rows that change, come and go are found as they are now.
    t.setIndexFieldNames(QString());
    ASSERT_TRUE(t.locate(u"V_A"_s, core::Variant(u"vald"_s), partialNoCase));
    t.edit();
    // "zzz" matched no row until now, so an index kept from before the edit would miss this one,
    // and would still offer the row under its old text.
    t.setValue("V_A", u"zzz"_s);
    t.post();
    searchAll();
    // The cursor is still on the row just renamed, so this removes the only "zzz".
    t.deleteRecord();
    t.last();
    t.edit();
    // Matches "zzz" again when case is ignored and only the beginning is compared.
    t.setValue("V_A", u"ZZZ first?"_s);
    t.post();
    // Goes in before the last row, so the newest row is not the last in natural order.
    t.insert();
    t.setValue("I_ID", 1000);
    t.setValue("V_A", u"Valdemoro9"_s);
    t.post();
    searchAll();
}

// A filter that needs a field to hold one value shows the rows a look at each row shows, in the
// table's order, through every change of the rows; turning it off puts the cursor on the first row.
TEST(MemTableTest, AFilterOnOneValueShowsTheRowsALookAtEachRowShows)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i; I_POB i; V_CP t5; V_NOM t20")));
    t.open();
    QRandomGenerator random(12);
    for (int i = 0; i < 800; ++i) {
        t.append();
        t.setValue("I_ID", i);
        // About one row in ten has no I_POB; such rows must not pass for a number.
        if (random.bounded(10) != 0)
            t.setValue("I_POB", int(random.bounded(100)));
        // Padded to two digits, so the codes run from 28000 to 28059 and fill the five characters.
        t.setValue("V_CP", QStringLiteral("280%1").arg(random.bounded(60), 2, 10, QLatin1Char('0')));
        t.setValue("V_NOM", QStringLiteral("Calle %1").arg(random.bounded(30)));
        t.post();
    }
    struct Filter {
        QString text;
        // Answers for the row at a position what the filter's text says, by reading the cells
        // directly.
        std::function<bool(int row)> keeps;
    };
    const auto pob = [&t](int r) { return t.valueAt(r, 1); };
    const auto cp = [&t](int r) { return t.valueAt(r, 2).toString(); };
    // Three filters fix one field to one value, the third with a further condition. The one with
    // "or" accepts two values, and 5000 lies outside the 0 to 99 given to I_POB, so it shows no
    // row.
    const Filter filters[] = {
        {u"I_POB = 7"_s, [&](int r) { return !pob(r).isEmpty() && pob(r).toInt() == 7; }},
        {u"V_CP = '28012'"_s, [&](int r) { return cp(r) == u"28012"_s; }},
        {u"I_POB = 7 and V_NOM like 'Calle 1%'"_s,
         [&](int r) { return !pob(r).isEmpty() && pob(r).toInt() == 7 && t.valueAt(r, 3).toString().startsWith(u"Calle 1"_s); }},
        {u"I_POB = 7 or I_POB = 8"_s, [&](int r) { return !pob(r).isEmpty() && (pob(r).toInt() == 7 || pob(r).toInt() == 8); }},
        {u"I_POB = 5000"_s, [](int) { return false; }},
    };
    // Keeps the I_ID of the row on which the after-scroll handler last ran, to show that the
    // handler sees the cursor in its final place.
    int scrolled = -1;
    t.setAfterScroll([&scrolled](MemTable& table) { scrolled = table.value("I_ID").toInt(); });
    const auto showsWhatALookShows = [&] {
        for (const Filter& f : filters) {
            SCOPED_TRACE(f.text.toStdString());
            // Worked out while the filter is off, since positions then cover the whole table in
            // its present order.
            std::vector<int> expected;
            for (int r = 0; r < t.recordCount(); ++r)
                if (f.keeps(r))
                    expected.push_back(t.valueAt(r, 0).toInt());
            // Three times: the store's index of the field is made on the second.
            for (int round = 0; round < 3; ++round) {
                t.setFilter(f.text);
                t.setFiltered(true);
                std::vector<int> shown;
                for (int r = 0; r < t.recordCount(); ++r)
                    shown.push_back(t.valueAt(r, 0).toInt());
                ASSERT_EQ(shown, expected);
                t.setFiltered(false);
                t.setFilter(QString());
                // Holds also after the filter that showed nothing: the cursor returns to row 1 and
                // the handler has run there.
                ASSERT_EQ(t.recNo(), 1);
                ASSERT_EQ(scrolled, t.valueAt(0, 0).toInt());
            }
        }
    };
    // The last order sorts by the very field that several filters fix, so the kept rows lie side
    // by side in it.
    for (const char* order : {"", "V_NOM;I_ID DESC", "I_POB"}) {
        SCOPED_TRACE(order);
        t.setIndexFieldNames(QString::fromLatin1(order));
        showsWhatALookShows();
    }
    ASSERT_TRUE(t.locate(u"I_POB"_s, core::Variant(7)));
    t.edit();
    t.setValue("V_NOM", u"Avenida"_s);
    // The row leaves the group with 7 and joins that with 8. Together with the deletion and the
    // new row with 7 and 28012, it changes what the filters tried before must show.
    t.setValue("I_POB", 8);
    t.post();
    t.last();
    t.deleteRecord();
    t.append();
    t.setValue("I_ID", 2000);
    t.setValue("I_POB", 7);
    t.setValue("V_CP", u"28012"_s);
    t.post();
    showsWhatALookShows();
}

// The clone shares rows and change log with its source and has its own cursor, order and filter.
// The test writes through both sides and looks at both after the writes.
TEST(MemTableTest, ClonesShareRowsWithTheirOwnCursorFilterAndOrder)
{
    MemTable towns;
    openTowns(towns);
    MemTable byCp;
    byCp.cloneCursor(towns);
    EXPECT_TRUE(byCp.isClone());
    byCp.setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
    byCp.setFilter(QStringLiteral("V_POB = 'MADRID'"));
    byCp.setFiltered(true);
    EXPECT_EQ(column(byCp, "V_CP"), "28001,28002");
    // The order and filter set on the clone leave the source as it was.
    EXPECT_EQ(column(towns, "V_CP"), "28001,08001,28002,41001");

    towns.last();
    byCp.first();
    EXPECT_EQ(towns.value("V_CP"), text("41001"));
    EXPECT_EQ(byCp.value("V_CP"), text("28001"));

    // Rows written through one cursor show in the other; the change log is shared.
    addTown(towns, "28000", "MADRID", 7);
    // The new row passes the clone's filter and takes its place in the clone's order, ahead of
    // 28001.
    EXPECT_EQ(column(byCp, "V_CP"), "28000,28001,28002");
    byCp.locate("V_CP", text("28002"));
    byCp.edit();
    byCp.setValue("V_POB", text("GETAFE"));
    byCp.post();
    // The town is no longer MADRID, so the row leaves the clone's view while the source still
    // shows it.
    EXPECT_EQ(column(byCp, "V_CP"), "28000,28001");
    EXPECT_EQ(column(towns, "V_POB"), "MADRID,BARCELONA,GETAFE,SEVILLA,MADRID");
    // One insertion (28000) and one update (28002), whichever cursor wrote them.
    EXPECT_EQ(towns.changeLog().count(), 2);
    EXPECT_EQ(byCp.changeLog().count(), 2);
    byCp.first();
    byCp.deleteRecord();
    EXPECT_EQ(towns.recordCount(), 4);
    towns.cancelChanges();
    EXPECT_EQ(column(towns, "V_POB"), "MADRID,BARCELONA,MADRID,SEVILLA");
    // Cancelling through the source undoes what the clone wrote as well, and 28002 passes the
    // clone's filter again.
    EXPECT_EQ(column(byCp, "V_CP"), "28001,28002");

    // The clone keeps its rows when the source closes.
    towns.close();
    EXPECT_EQ(byCp.recordCount(), 2);
    MemTable closed;
    // A closed table has no rows to share.
    EXPECT_THROW(byCp.cloneCursor(closed), DatasetError);
}

TEST(MemTableTest, MasterDetailFollowsTheMastersCursor)
{
    MemTable master;
    master.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_AGE t6 K; V_COD t5 K; V_NOM t60")));
    master.open();
    for (auto [age, cod] : {std::pair{"A", "1"}, {"A", "2"}, {"B", "1"}}) {
        master.append();
        master.setValue("V_COD_AGE", text(age));
        master.setValue("V_COD", text(cod));
        master.post();
    }
    MemTable detail;
    detail.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_AGE t6 K; V_COD_CLI t5 K; I_ID i K; V_OBS t20")));
    detail.open();
    int id = 0;
    for (auto [age, cli] : {std::pair{"A", "1"}, {"A", "1"}, {"A", "2"}, {"B", "1"}, {"B", "2"}}) {
        detail.append();
        detail.setValue("V_COD_AGE", text(age));
        detail.setValue("V_COD_CLI", text(cli));
        // The five rows get ids 1 to 5, by which the checks tell which of them are shown.
        detail.setValue("I_ID", ++id);
        detail.post();
    }
    int scrolls = 0;
    detail.setAfterScroll([&scrolls](MemTable&) { ++scrolls; });
    master.first();
    // The two lists pair up by position: V_COD_AGE with V_COD_AGE, and V_COD with V_COD_CLI. The
    // master is on A/1, which leaves rows 1 and 2.
    detail.setMasterLink(&master, QStringLiteral("V_COD_AGE;V_COD"), QStringLiteral("V_COD_AGE;V_COD_CLI"));
    EXPECT_EQ(detail.master(), &master);
    EXPECT_EQ(column(detail, "I_ID"), "1,2");
    master.next();
    EXPECT_EQ(column(detail, "I_ID"), "3");
    EXPECT_GE(scrolls, 1);
    master.next();
    EXPECT_EQ(column(detail, "I_ID"), "4");

    // A new detail row takes the master's key.
    detail.append();
    EXPECT_EQ(detail.value("V_COD_AGE"), text("B"));
    EXPECT_EQ(detail.value("V_COD_CLI"), text("1"));
    // The two key fields are filled in already, so the row stays visible under the present master
    // once posted.
    detail.setValue("I_ID", 9);
    detail.post();
    EXPECT_EQ(column(detail, "I_ID"), "4,9");

    // Changing the master's key moves the detail.
    master.edit();
    master.setValue("V_COD", text("2"));
    master.post();
    // The master's row went from B/1 to B/2, and the detail follows at the post without a move of
    // the cursor.
    EXPECT_EQ(column(detail, "I_ID"), "5");

    // While the master's controls are disabled, the detail waits.
    master.disableControls();
    master.first();
    EXPECT_EQ(column(detail, "I_ID"), "5");
    // The detail catches up with the master's present row, A/1, in one go.
    master.enableControls();
    EXPECT_EQ(column(detail, "I_ID"), "1,2");

    master.close();
    // A master without a current row leaves the detail with no rows to show, not with all of them.
    // The same holds after it reopens empty.
    EXPECT_TRUE(detail.isEmpty());
    master.open();
    EXPECT_TRUE(detail.isEmpty());
    detail.clearMasterLink();
    // The rows were only hidden: the five from the start and the one with id 9.
    EXPECT_EQ(detail.recordCount(), 6);
}

TEST(MemTableTest, HandlersRunAndChain)
{
    MemTable t;
    t.setFields(townFields());
    QStringList log;
    t.setBeforeOpen([&log](MemTable&) { log.append(QStringLiteral("beforeOpen")); });
    t.setAfterOpen([&log](MemTable&) { log.append(QStringLiteral("afterOpen")); });
    // Runs while the new row is being filled, so it can set starting values with setValue as a
    // user would.
    t.setNewRecord([&log](MemTable& table) {
        log.append(QStringLiteral("newRecord"));
        table.setValue("V_POB", text("NUEVA"));
    });
    t.setCalcFields([](MemTable& table) {
        table.setValue("CV_DES", QString(table.value("V_CP").toString() + u'-' + table.value("V_POB").toString()));
    });
    t.setAfterScroll([&log](MemTable&) { log.append(QStringLiteral("scroll")); });
    t.open();
    // Opening an empty table runs no after-scroll handler, as there is no row to arrive at.
    EXPECT_EQ(log.join(u','), QStringLiteral("beforeOpen,afterOpen"));
    log.clear();

    // Chain a second after-scroll handler to the first.
    const MemTable::TableHandler previous = t.afterScroll();
    // Setting a handler replaces the one there, so the new one holds a copy of the earlier and
    // calls it first. Capturing by value keeps that copy alive after the replacement.
    t.setAfterScroll([previous, &log](MemTable& table) {
        previous(table);
        log.append(QStringLiteral("chained"));
    });
    t.append();
    EXPECT_EQ(log.join(u','), QStringLiteral("newRecord,scroll,chained"));
    EXPECT_EQ(t.value("V_POB"), text("NUEVA"));
    t.setValue("V_CP", text("1"));
    EXPECT_EQ(t.value("CV_DES"), text("1-NUEVA")); // calculated while editing
    t.post();
    EXPECT_EQ(t.value("CV_DES"), text("1-NUEVA"));

    // Before-post may refuse: the row stays in insert state.
    t.setBeforePost([](MemTable& table) {
        // Throwing here stops the post before the row is written.
        if (table.value("V_CP").toString().isEmpty())
            throw DatasetError(QStringLiteral("El campo 'Código postal' debe tener un valor"));
    });
    t.append();
    EXPECT_THROW(t.post(), DatasetError);
    // The refused row is still there in insert state, so its missing value can be given and the
    // same post tried again.
    EXPECT_EQ(t.state(), MemTable::State::Insert);
    t.setValue("V_CP", text("2"));
    t.post();
    EXPECT_EQ(t.recordCount(), 2);

    // Before-delete may cancel an edit first, or refuse.
    t.setBeforeDelete([](MemTable& table) { table.cancel(); });
    t.edit();
    t.setValue("V_POB", text("X"));
    t.deleteRecord();
    // The handler's cancel ends the edit and the deletion still goes on to remove the row.
    EXPECT_EQ(t.recordCount(), 1);
    t.setBeforeDelete([](MemTable&) { throw DatasetError(QStringLiteral("no")); });
    EXPECT_THROW(t.deleteRecord(), DatasetError);
    EXPECT_EQ(t.recordCount(), 1);

    // Handlers as a whole are saved, cleared and put back.
    const MemTable::Handlers saved = t.handlers();
    // An empty set clears the before-delete handler that throws along with the others; the saved
    // copy brings them back together.
    t.setHandlers({});
    log.clear();
    t.first();
    EXPECT_TRUE(log.isEmpty());
    t.setHandlers(saved);
    t.first();
    // The table has a single row and the cursor is on it already; first still runs the
    // after-scroll handlers.
    EXPECT_EQ(log.join(u','), QStringLiteral("scroll,chained"));
}

TEST(MemTableTest, FieldChangeHandlersChainAndAreSavedAroundBulkWork)
{
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_A t10; SD_HORA dt; I_N i")));
    t.open();
    QStringList log;
    // Logs the field and the value it holds when the handler runs, which shows that the new value
    // is already in place.
    t.setFieldChangeHandler(QStringLiteral("V_A"), [&log](MemTable& table, const dataset::Field& f) {
        log.append(f.name() + u'=' + table.value(f.name()).toString());
    });
    // A handler that rewrites its own field detaches itself while it writes.
    t.setFieldChangeHandler(QStringLiteral("SD_HORA"), [](MemTable& table, const dataset::Field& f) {
        const core::Variant v = table.value(f.name());
        if (v.isNull())
            return;
        const MemTable::FieldHandler self = table.fieldChangeHandler(f.name());
        // Without this the setValue that follows would call the handler again from within itself,
        // without end.
        table.setFieldChangeHandler(f.name(), {});
        const QTime time = v.toDateTime().time();
        // Only hours and minutes are kept: 2024-03-04 17:45:59 becomes 1900-01-01 17:45.
        table.setValue(f.name(), *core::DateTime::fromParts(1900, 1, 1, time.hour(), time.minute()));
        // Puts the copy taken above back, so the next change of the field is handled again.
        table.setFieldChangeHandler(f.name(), self);
    });
    // Fetched under another case than it was set with. The copy is taken before the replacement
    // that calls it.
    const MemTable::FieldHandler first = t.fieldChangeHandler(QStringLiteral("v_a"));
    ASSERT_TRUE(first);
    t.setFieldChangeHandler(QStringLiteral("V_A"), [first, &log](MemTable& table, const dataset::Field& f) {
        first(table, f);
        log.append(QStringLiteral("second"));
    });

    t.append();
    t.setValue("V_A", text("x"));
    EXPECT_EQ(log.join(u','), QStringLiteral("V_A=x,second"));
    t.setValue("SD_HORA", *core::DateTime::fromParts(2024, 3, 4, 17, 45, 59));
    EXPECT_EQ(t.value("SD_HORA"), core::Variant(*core::DateTime::fromParts(1900, 1, 1, 17, 45)));
    EXPECT_TRUE(t.fieldChangeHandler(QStringLiteral("SD_HORA")));
    t.post();

    const QList<MemTable::FieldHandlerEntry> saved = t.fieldChangeHandlers();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[0].fieldName, QStringLiteral("V_A"));
    EXPECT_EQ(saved[1].fieldName, QStringLiteral("SD_HORA"));
    // Detaches the fields one by one, so the edit that follows logs nothing until the saved list
    // is restored.
    for (const MemTable::FieldHandlerEntry& e : saved)
        t.setFieldChangeHandler(e.fieldName, {});
    log.clear();
    t.edit();
    t.setValue("V_A", text("y"));
    t.post();
    EXPECT_TRUE(log.isEmpty());
    t.restoreFieldChangeHandlers(saved);
    t.edit();
    t.setValue("V_A", text("z"));
    t.post();
    EXPECT_EQ(log.join(u','), QStringLiteral("V_A=z,second"));

    // Taken out at once none runs; put back each runs again, beside one given meanwhile.
    MemTable::FieldHandlerSet aparte = t.takeFieldChangeHandlers();
    EXPECT_TRUE(t.fieldChangeHandlers().isEmpty());
    log.clear();
    t.edit();
    t.setValue("V_A", text("w"));
    t.setValue("SD_HORA", *core::DateTime::fromParts(2024, 3, 4, 8, 30, 15));
    EXPECT_TRUE(log.isEmpty());
    // Date and seconds are kept, which shows that the handler that would have cut them did not
    // run.
    EXPECT_EQ(t.value("SD_HORA"), core::Variant(*core::DateTime::fromParts(2024, 3, 4, 8, 30, 15)));
    t.setFieldChangeHandler(QStringLiteral("I_N"), [&log](MemTable&, const dataset::Field& f) { log.append(f.name()); });
    // Handing the set back must not remove the I_N handler given while it was out: the last check
    // sees both V_A's handlers and I_N's run.
    t.putBackFieldChangeHandlers(std::move(aparte));
    t.setValue("V_A", text("v"));
    t.setValue("I_N", 7);
    t.post();
    EXPECT_EQ(log.join(u','), QStringLiteral("V_A=v,second,I_N"));
}

TEST(MemTableTest, DisabledControlsHoldBackSignalsUntilTheLastEnable)
{
    MemTable t;
    openTowns(t);
    QSignalSpy resets(&t, &MemTable::reset);
    QSignalSpy inserted(&t, &MemTable::rowInserted);
    QSignalSpy current(&t, &MemTable::currentChanged);
    t.disableControls();
    // Disabling nests, so two calls need two enables before the signals go out.
    t.disableControls();
    addTown(t, "1", "A", 1);
    t.first();
    t.enableControls();
    EXPECT_TRUE(t.controlsDisabled());
    EXPECT_EQ(resets.count() + inserted.count() + current.count(), 0);
    t.enableControls();
    EXPECT_FALSE(t.controlsDisabled());
    // The one reset stands for the added row and the moves together; no insertion is announced for
    // that row.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    addTown(t, "2", "B", 2);
    EXPECT_EQ(inserted.count(), 1);
    // The signal carries a position from 0: four towns and the row added earlier put the new one
    // at position 5.
    EXPECT_EQ(inserted.at(0).at(0).toInt(), 5);
    // An enable too many must not let the count go below zero, or the next disable would have no
    // effect.
    t.enableControls(); // unbalanced: ignored
    EXPECT_FALSE(t.controlsDisabled());
}

// A cursor that only moves while the controls are frozen (a loop counting the rows) leaves the
// views' rows as they are: the enable tells the current row alone, and a row added still resets.
TEST(MemTableTest, ACursorMovedWhileDisabledIsToldAsTheCurrentRowAlone)
{
    const struct {
        const char* name;
        std::function<void(MemTable&)> steps;
        int resets;
        int currents;
        int recNo;
    } cases[] = {
        {"a loop back to its row",
         [](MemTable& t) {
             // The walk ends on the row it began on and still counts as a move, so one current-row
             // signal is expected for it. Without a move none is sent.
             const MemTable::Bookmark mark = t.bookmark();
             for (t.first(); !t.eof(); t.next()) {
             }
             t.gotoBookmark(mark);
         },
         0, 1, 2},
        {"a move to another row", [](MemTable& t) { t.last(); }, 0, 1, 4},
        {"nothing", [](MemTable&) {}, 0, 0, 2},
        {"a row added", [](MemTable& t) { addTown(t, "9", "Z", 9); }, 1, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t;
        openTowns(t);
        // The cases start from row 2, the number expected wherever the steps do not leave the
        // cursor elsewhere.
        t.next();
        QSignalSpy resets(&t, &MemTable::reset);
        QSignalSpy current(&t, &MemTable::currentChanged);
        t.disableControls();
        c.steps(t);
        EXPECT_EQ(resets.count() + current.count(), 0);
        t.enableControls();
        EXPECT_EQ(resets.count(), c.resets);
        EXPECT_EQ(current.count(), c.currents);
        EXPECT_EQ(t.recNo(), c.recNo);
        if (!current.isEmpty()) {
            // The signal carries the position, one less than the record number.
            EXPECT_EQ(current.last().at(0).toInt(), c.recNo - 1);
        }
    }
}

TEST(MemTableTest, ValuesOfTheCurrentRowWrittenWhileDisabledAreToldAsThatRowsChangeOfThoseFields)
{
    MemTable t;
    openTowns(t);
    t.next();
    QSignalSpy resets(&t, &MemTable::reset);
    QSignalSpy current(&t, &MemTable::currentChanged);
    QList<int> positions;
    QList<QList<bool>> concerned;
    QObject::connect(&t, &MemTable::rowChanged, &t, [&](int position) {
        // The table answers which fields a change concerns while the signal is being sent, so the
        // answers are collected inside the slot.
        positions.append(position);
        QList<bool> fields;
        for (int i = 0; i < t.fieldCount(); ++i)
            fields.append(t.rowChangeConcerns(i));
        concerned.append(fields);
    });
    t.disableControls();
    t.edit();
    t.setValue("V_POB", text("GIRONA"));
    // The row holds 08001 already. Being written is not enough for a field to be named; its value
    // must differ.
    t.setValue("V_CP", text("08001"));
    t.post();
    EXPECT_TRUE(positions.isEmpty());
    t.enableControls();
    EXPECT_EQ(resets.count() + current.count(), 0);
    // The edit, both values and the post come out as one signal for position 1, the second row.
    ASSERT_EQ(positions, QList<int>{1});
    for (int i = 0; i < t.fieldCount(); ++i)
        EXPECT_EQ(concerned[0][i], t.field(i).name() == u"V_POB") << t.field(i).name().toStdString();

    // Outside that telling, and live, a change concerns every field.
    EXPECT_TRUE(t.rowChangeConcerns(t.fieldIndex(QStringLiteral("V_CP"))));
    t.edit();
    t.setValue("I_COD", 20);
    // With the controls enabled the change is told at setValue, before a post.
    ASSERT_EQ(positions.size(), 2);
    EXPECT_FALSE(concerned[1].contains(false));
    t.cancel();
}

TEST(MemTableTest, ATextWrittenWhileDisabledConcernsItsFieldWhenItsUnitsOrItsNullnessDiffer)
{
    const core::Variant null = core::Variant::null();
    // Texts within Latin-1 and beyond it are paired in several ways, because equality must hold on
    // the characters and on being null, whatever the kind of text on either side.
    const struct {
        const char* name;
        core::Variant before;
        core::Variant after;
        bool concerned;
    } cases[] = {
        {"same Latin-1", text("MADRID"), text("MADRID"), false},
        {"another Latin-1", text("MADRID"), text("MADRIZ"), true},
        {"a longer one", text("MADRID"), text("MADRIDE"), true},
        {"an accent", text("AVILA"), QStringLiteral("ÁVILA"), true},
        {"same wide", QStringLiteral("ŁÓDŹ"), QStringLiteral("ŁÓDŹ"), false},
        {"another wide", QStringLiteral("ŁÓDŹ"), QStringLiteral("ŁÓDZ"), true},
        {"wide to Latin-1", QStringLiteral("ŁÓDŹ"), text("LODZ"), true},
        {"to null", text("MADRID"), null, true},
        {"from null", null, text("MADRID"), true},
        {"empty", text(""), text(""), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t;
        openTowns(t);
        t.next();
        t.edit();
        // The starting text is posted while the controls are enabled and before the listener is
        // connected, so only what the thaw tells is collected.
        t.setValue("V_POB", c.before);
        t.post();
        QList<bool> concerned;
        QObject::connect(&t, &MemTable::rowChanged, &t, [&] { concerned.append(t.rowChangeConcerns(t.fieldIndex(QStringLiteral("V_POB")))); });
        t.disableControls();
        t.edit();
        t.setValue("V_POB", c.after);
        // Writes the postcode the row has already, so V_POB is the only field that can differ.
        t.setValue("V_CP", text("08001"));
        t.post();
        t.enableControls();
        // When the text is the same no row signal comes at all, rather than one that names no
        // field.
        EXPECT_EQ(concerned, c.concerned ? QList<bool>{true} : QList<bool>{});
        EXPECT_EQ(t.value(QStringLiteral("V_POB")), c.after);
    }
}

// What the thaw tells after each kind of write to the frozen row: its own posts name the fields
// they changed (a calculated one among them, the edit's unset fields left as they were); anything
// else written to the row has everything read again.
TEST(MemTableTest, WhileDisabledTheRowsOwnPostsNameTheirChangesAndAnyOtherWriteRereadsAll)
{
    // One complete edit of a single field, posted at once.
    const auto pon = [](MemTable& t, const char* field, const core::Variant& value) {
        t.edit();
        t.setValue(field, value);
        t.post();
    };
    const struct {
        const char* name;
        std::function<void(MemTable& t, MemTable& clone)> write;
        // The names come in field order, since they are gathered by index. A case that puts a
        // value back names nothing: I_COD goes from 2 to 9 and back to 2, and the last value is
        // compared with the frozen one.
        QStringList concerned; // empty: no row change told
        // A post by the clone to the same row brings a reset in place of a named change, even when
        // the table has posted to the row itself as well.
        int resets;
    } cases[] = {
        {"one field", [&](MemTable& t, MemTable&) { pon(t, "V_POB", text("GIRONA")); }, {u"V_POB"_s, u"CV_DES"_s}, 0},
        {"two posts", [&](MemTable& t, MemTable&) { pon(t, "V_POB", text("GIRONA")); pon(t, "I_COD", 7); }, {u"V_POB"_s, u"I_COD"_s, u"CV_DES"_s}, 0},
        {"the same value", [&](MemTable& t, MemTable&) { pon(t, "V_POB", text("BARCELONA")); }, {}, 0},
        {"changed and put back", [&](MemTable& t, MemTable&) { pon(t, "I_COD", 9); pon(t, "I_COD", 2); }, {}, 0},
        {"cancelled", [&](MemTable& t, MemTable&) { t.edit(); t.setValue("V_POB", text("GIRONA")); t.cancel(); }, {}, 0},
        {"a clone's post to the row", [&](MemTable&, MemTable& clone) { clone.setRecNo(2); pon(clone, "F_KM", 2.5); }, {}, 1},
        {"own, then a clone's", [&](MemTable& t, MemTable& clone) { pon(t, "I_COD", 7); clone.setRecNo(2); pon(clone, "F_KM", 1.5); }, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t;
        // CV_DES is calculated from postcode and town, so a new town has to name CV_DES too,
        // though no one set it.
        openTownsDescribed(t);
        t.next();
        MemTable clone;
        clone.cloneCursor(t);
        QSignalSpy resets(&t, &MemTable::reset);
        QList<QStringList> told;
        QObject::connect(&t, &MemTable::rowChanged, &t, [&] {
            QStringList fields;
            for (int i = 0; i < t.fieldCount(); ++i)
                if (t.rowChangeConcerns(i))
                    fields.append(t.field(i).name());
            told.append(fields);
        });
        // Taken through an immediately called lambda before the freeze, to compare the fields that
        // are not named afterwards.
        const QList<core::Variant> before = [&] {
            QList<core::Variant> values;
            for (int i = 0; i < t.fieldCount(); ++i)
                values.append(t.value(i));
            return values;
        }();
        t.disableControls();
        c.write(t, clone);
        t.enableControls();
        EXPECT_EQ(resets.count(), c.resets);
        EXPECT_EQ(told, c.concerned.isEmpty() ? QList<QStringList>{} : QList<QStringList>{c.concerned});
        // Whatever was told, an edit left the fields it did not set as they were.
        for (int i = 0; i < t.fieldCount(); ++i) {
            // After a reset everything is read again, so the check on unnamed fields applies only
            // without one.
            if (c.resets == 0 && !c.concerned.contains(t.field(i).name())) {
                EXPECT_EQ(t.value(i), before[i]) << t.field(i).name().toStdString();
            }
        }
        EXPECT_EQ(t.value("CV_DES"), core::Variant(QString(t.value("V_CP").toString() + u'-' + t.value("V_POB").toString())));
    }
}

// A row frozen while being edited or inserted: the thaw after its post (or cancel) names only the
// fields whose values differ from those shown when the controls froze, in the row's change or,
// when rows were added or the cursor walked meanwhile, in the reset's current-row signal; any
// other row current at the thaw has everything read again.
TEST(MemTableTest, ARowFrozenWhileEditedOrInsertedIsToldOnlyTheFieldsItsPostOrCancelChanged)
{
    const auto pon = [](MemTable& t, const char* field, const core::Variant& value) {
        t.edit();
        t.setValue(field, value);
        t.post();
    };
    // Leaves row 2 in an open edit. The views already show GIRONA when the controls freeze, so
    // posting that value tells them nothing new.
    const auto edita = [](MemTable& t) {
        t.next();
        t.edit();
        t.setValue("V_POB", text("GIRONA"));
    };
    // Leaves a new row open with two values typed, which the views have likewise been shown.
    const auto inserta = [](MemTable& t) {
        t.append();
        t.setValue("V_CP", text("17001"));
        t.setValue("V_POB", text("GIRONA"));
    };
    // The seven field names in field order, expected where the row current at the thaw must be
    // read afresh.
    const QStringList every{u"V_CP"_s, u"V_POB"_s, u"I_COD"_s, u"F_KM"_s, u"RV_VERSION"_s, u"CV_DES"_s, u"B_ACTIVO"_s};
    const struct {
        const char* name;
        std::function<void(MemTable&)> start;
        std::function<void(MemTable&)> write;
        int resets;
        // The outer list has one entry per signal and the inner one the fields it names. {}
        // therefore means no signal, and {{}} one signal that names no field.
        QList<QStringList> rowChanges;
        QList<QStringList> currentChanges;
    } cases[] = {
        {"an edit posted as typed", edita, [](MemTable& t) { t.post(); }, 0, {}, {}},
        {"an edit posted and a value written back", edita, [&](MemTable& t) { t.post(); pon(t, "I_COD", 7); }, 0, {{u"I_COD"_s}}, {}},
        {"an edit cancelled", edita, [](MemTable& t) { t.cancel(); }, 0, {{u"V_POB"_s, u"CV_DES"_s}}, {}},
        {"an edit posted after a walk back to its row",
         edita,
         [](MemTable& t) {
             // Walking away and back after the post ends on the row that was frozen, whose values
             // are as shown, so no signal is due.
             t.post();
             t.first();
             t.next();
         },
         0, {}, {}},
        {"an insertion posted", inserta, [](MemTable& t) { t.post(); }, 1, {}, {{}}},
        {"an insertion posted and a value written back", inserta, [&](MemTable& t) { t.post(); pon(t, "F_KM", 2.5); }, 1, {}, {{u"F_KM"_s}}},
        {"an insertion into an empty table",
         [&](MemTable& t) {
             // Closing and opening again empties the table, so the row being inserted is its only
             // one.
             t.close();
             t.open();
             inserta(t);
         },
         [](MemTable& t) { t.post(); }, 1, {}, {{}}},
        {"an insertion cancelled", inserta, [](MemTable& t) { t.cancel(); }, 1, {}, {every}},
        {"an insertion posted, then another", inserta,
         [&](MemTable& t) {
             // The row current at the thaw is the second insertion, not the one the views showed
             // at the freeze, so every field is named.
             t.post();
             inserta(t);
             t.post();
         },
         1, {}, {every}},
        {"an edit posted out of the filter",
         [&](MemTable& t) {
             // Once GIRONA is posted the row no longer passes, and the cursor has to stand on
             // another row, which is read in full.
             t.setFilter(u"V_POB <> 'GIRONA'"_s);
             t.setFiltered(true);
             edita(t);
         },
         [](MemTable& t) { t.post(); }, 1, {}, {every}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemTable t;
        openTownsDescribed(t);
        c.start(t);
        // What the views hold at the freeze, with values typed and not yet posted included.
        QList<core::Variant> shown;
        for (int i = 0; i < t.fieldCount(); ++i)
            shown.append(t.value(i));
        QSignalSpy resets(&t, &MemTable::reset);
        QList<QStringList> rowChanges;
        QList<QStringList> currentChanges;
        // What each signal leaves untold must still hold what the controls showed.
        const auto heard = [&](QList<QStringList>& into) {
            QStringList fields;
            for (int i = 0; i < t.fieldCount(); ++i) {
                if (t.rowChangeConcerns(i))
                    fields.append(t.field(i).name());
                else
                    EXPECT_EQ(t.value(i), shown[i]) << t.field(i).name().toStdString();
            }
            into.append(fields);
        };
        QObject::connect(&t, &MemTable::rowChanged, &t, [&] { heard(rowChanges); });
        QObject::connect(&t, &MemTable::currentChanged, &t, [&] { heard(currentChanges); });
        t.disableControls();
        c.write(t);
        EXPECT_TRUE(rowChanges.isEmpty() && currentChanges.isEmpty() && resets.isEmpty());
        t.enableControls();
        EXPECT_EQ(resets.count(), c.resets);
        EXPECT_EQ(rowChanges, c.rowChanges);
        EXPECT_EQ(currentChanges, c.currentChanges);
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        // Field 0 is named in none of the partial cases, so a list of fields left over from the
        // thaw would show here.
        EXPECT_TRUE(t.rowChangeConcerns(0)) << "outside the thaw every field is concerned";
    }
}

TEST(MemTableTest, RowsCopiedOutAndBack)
{
    MemTable t;
    openTowns(t);
    t.setFilter(QStringLiteral("V_POB = 'MADRID'"));
    t.setFiltered(true);
    // Copies only the rows the filter shows and walks the cursor to the end in doing so.
    const QList<FieldValues> rows = t.extractRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(t.eof());
    ASSERT_EQ(rows[0].size(), 7);
    EXPECT_EQ(rows[0][0].fieldName, QStringLiteral("V_CP"));
    EXPECT_EQ(rows[0][0].value, text("28001"));
    // Field 2 is I_COD, and 28002 is the second of the two MADRID rows.
    EXPECT_EQ(rows[1][2].value, core::Variant(3));

    MemTable copy;
    copy.setFields(townFields());
    copy.open();
    addTown(copy, "X", "OLD", 0);
    // With true the rows held are dropped first. The log then has the two new insertions only,
    // without the row "X" that was added before.
    copy.insertRows(rows, true);
    EXPECT_EQ(column(copy, "V_CP"), "28001,28002");
    EXPECT_EQ(copy.changeLog().count(), 2);
    // With false the row is added behind the others. Fields it does not name get their defaults,
    // which gives I_COD 0.
    copy.insertRows({{{QStringLiteral("V_CP"), text("1")}}}, false);
    EXPECT_EQ(column(copy, "V_CP"), "28001,28002,1");
    EXPECT_EQ(column(copy, "I_COD"), "1,3,0");
    EXPECT_THROW(copy.insertRows({{{QStringLiteral("V_NADA"), text("1")}}}, false), DatasetError);
    // The unknown field is met after the row has been started, so the exception leaves the table
    // in insert state and the caller has to cancel.
    EXPECT_EQ(copy.state(), MemTable::State::Insert);
    copy.cancel();
}

// An empty table that takes another's rows whole holds what appending them one by one (with no
// handlers and no log) gives: converted values, defaults, temporary keys, the master's values.
TEST(MemTableTest, RowsTakenWholeEqualRowsAppendedOneByOne)
{
    // Source and target differ in field order, types and widths on purpose: V_NUM is a text here
    // and a number in the target, and I_NUM the other way round.
    const QString sourceFields = QStringLiteral("U_GUID g; V_NOM t20; I_NUM i; V_NUM t10; I_ID ai; M_MEMO m; V_SOLO t5");
    const QString targetFields = QStringLiteral(
        "I_ID ai; I_OTRO ai; V_NOM t4; V_NUM i; I_NUM t10; V_DEF t5 default \"def\"; U_GUID g; V_COD_MAE t5; "
        "CV_CALC t10 C default \"c\"; LV_LOOK t5 L; M_MEMO t3; I_SIN ai default \"9\"");
    // The values try the conversions: "primero largo" has to be cut to 4 characters, " 3 " and the
    // smallest 32-bit integer are read from text, and the second row brings null, unassigned and
    // empty cells.
    const QList<QList<core::Variant>> rows = {
        {text("{A}"), text("primero largo"), 1, text("10"), 5, text("memo ñ €"), text("s")},
        {core::Variant::null(), core::Variant(), core::Variant::null(), core::Variant(), core::Variant::null(), text(""), core::Variant()},
        {text("{C}"), text("ab"), -7, text(" 3 "), 6, core::Variant::null(), text("t")},
        {text("{D}"), text("ñandú"), 2147483647, text("-2147483648"), 7, text("x"), text("u")},
    };
    // The log is off, so a comparison covers the rows alone and hasChanges must stay false.
    const auto open = [](MemTable& t, const QString& fields) {
        t.setFields(dataset::FieldDefParser::parse(fields));
        t.setLogChanges(false);
        t.open();
    };
    MemTable master;
    open(master, QStringLiteral("V_COD t5"));
    master.append();
    master.setValue("V_COD", text("M1"));
    master.post();

    for (const bool filtered : {false, true}) {
        for (const bool move : {false, true}) {
            SCOPED_TRACE(testing::Message() << "filtered " << filtered << " move " << move);
            MemTable source;
            open(source, sourceFields);
            source.insertRows({}, false);
            for (const QList<core::Variant>& row : rows) {
                source.append();
                for (int i = 0; i < row.size(); ++i)
                    source.setValue(i, row[i]);
                source.post();
            }
            if (filtered) {
                source.setFilter(QStringLiteral("I_ID <> 6"));
                source.setFiltered(true);
                source.setIndexFieldNames(QStringLiteral("I_ID DESC"));
            }
            // One target is filled row by row and serves as the reference. The other takes the
            // rows in one call and must end up the same.
            MemTable expected;
            MemTable taken;
            for (MemTable* t : {&expected, &taken}) {
                open(*t, targetFields);
                t->setMasterLink(&master, QStringLiteral("V_COD"), QStringLiteral("V_COD_MAE"));
            }
            // Pairs of source and target field indexes, matched by name. V_SOLO has no counterpart
            // and is left out, while target fields without a source get their defaults, keys or
            // the master's value.
            QList<std::pair<int, int>> columns;
            for (int c = 0; c < source.fieldCount(); ++c)
                if (const int l = expected.fieldIndex(source.field(c).name()); l >= 0)
                    columns.append({c, l});
            for (int r = 0; r < source.recordCount(); ++r) {
                expected.append();
                for (const auto& [c, l] : columns)
                    expected.setValue(l, source.valueAt(r, c));
                expected.post();
            }
            ASSERT_TRUE(taken.adoptRows(source, columns, move));
            // The source is closed only when its rows were moved and it showed them without a
            // filter. In the other three combinations it stays open.
            EXPECT_EQ(source.isActive(), !(move && !filtered));
            ASSERT_EQ(taken.recordCount(), expected.recordCount());
            // The table that took the rows stands on the first, whereas appending leaves the
            // cursor on the last.
            EXPECT_EQ(taken.recNo(), 1);
            for (int r = 0; r < expected.recordCount(); ++r)
                for (int f = 0; f < expected.fieldCount(); ++f)
                    EXPECT_EQ(taken.valueAt(r, f), expected.valueAt(r, f)) << "row " << r << " field " << f;
            EXPECT_FALSE(taken.hasChanges());
            // The next new row's temporary key follows those of the rows taken.
            for (MemTable* t : {&expected, &taken}) {
                t->append();
                t->post();
            }
            // Both tables must hand out the same next temporary key, or a key already in the rows
            // taken could appear twice.
            EXPECT_EQ(taken.value("I_ID"), expected.value("I_ID"));
            EXPECT_EQ(taken.value("I_OTRO"), expected.value("I_OTRO"));
        }
    }

    // Only an empty table takes rows; a value that does not fit changes nothing.
    MemTable source;
    open(source, QStringLiteral("V_NUM t10"));
    source.insertRows({{{QStringLiteral("V_NUM"), text("1")}}, {{QStringLiteral("V_NUM"), text("uno")}}}, false);
    MemTable target;
    open(target, QStringLiteral("V_NUM i"));
    target.insertRows({{{QStringLiteral("V_NUM"), 5}}}, false);
    // Hides the row holding 5, so the target looks empty without being so; the refusal must go by
    // the rows held, not by those shown.
    target.setFilter(QStringLiteral("V_NUM = 0"));
    target.setFiltered(true);
    EXPECT_FALSE(target.adoptRows(source, {{0, 0}}, true));
    MemTable empty;
    open(empty, QStringLiteral("V_NUM i"));
    // The first row converts and the second, "uno", does not. Neither may remain in the target,
    // and the source keeps both although a move was asked for.
    EXPECT_THROW(empty.adoptRows(source, {{0, 0}}, true), core::ConversionError);
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_EQ(column(source, "V_NUM"), "1,uno");
}

TEST(MemTableTest, LookupFieldsReadAnotherTable)
{
    MemTable types;
    types.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t3 K; V_DES t30")));
    types.open();
    for (auto [cod, des] : {std::pair{"A", "Urgente"}, {"B", "Normal"}}) {
        types.append();
        types.setValue("V_COD", text(cod));
        types.setValue("V_DES", text(des));
        types.post();
    }
    MemTable t;
    t.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_TIPO_SERV t3 K; LV_DES_TIPO_SERV t30 L")));
    t.open();
    // "Z" is not among the types, so its description stays null once the source is set.
    for (const char* cod : {"B", "A", "Z"}) {
        t.append();
        t.setValue("V_COD_TIPO_SERV", text(cod));
        t.post();
    }
    EXPECT_TRUE(t.value("LV_DES_TIPO_SERV").isNull()); // no source yet
    // The arguments are the lookup field, the table to read, the key field here, the key field
    // there and the field whose value is shown.
    t.setLookupSource(QStringLiteral("LV_DES_TIPO_SERV"), &types, QStringLiteral("V_COD_TIPO_SERV"), QStringLiteral("V_COD"),
                      QStringLiteral("V_DES"));
    EXPECT_EQ(column(t, "LV_DES_TIPO_SERV"), "Normal,Urgente,");
    t.setIndexFieldNames(QStringLiteral("LV_DES_TIPO_SERV"));
    // The row without a description sorts first as null, followed by Normal and Urgente.
    EXPECT_EQ(column(t, "V_COD_TIPO_SERV"), "Z,B,A");
    t.setFilter(QStringLiteral("LV_DES_TIPO_SERV like 'N%'"));
    t.setFiltered(true);
    EXPECT_EQ(column(t, "V_COD_TIPO_SERV"), "B");
    t.setFiltered(false);
    // Searching a lookup field compares the descriptions: "urg" finds Urgente and with it code A.
    EXPECT_TRUE(t.locate(QStringLiteral("LV_DES_TIPO_SERV"), text("urg"), MemTable::LocateOption::PartialKey | MemTable::LocateOption::CaseInsensitive));
    EXPECT_EQ(t.value("V_COD_TIPO_SERV"), text("A"));
    t.edit();
    EXPECT_THROW(t.setValue("LV_DES_TIPO_SERV", text("x")), DatasetError);
    t.setValue("V_COD_TIPO_SERV", text("B"));
    // The description follows the key typed in the edit, before it is posted; the field itself
    // refuses to be written.
    EXPECT_EQ(t.value("LV_DES_TIPO_SERV"), text("Normal"));
    t.cancel();
    t.setLookupEnabled(QStringLiteral("LV_DES_TIPO_SERV"), false);
    // Disabled, the field reads null, as it did before it had a source.
    EXPECT_TRUE(t.value("LV_DES_TIPO_SERV").isNull());
}

namespace {

// States with a looked-up description, over a table of state types.
struct StateLookup {
    // Fills both tables before linking them, then orders the states by description: Admitido, En
    // reparto, Entregado, which puts the ids in the order 2, 3, 1.
    StateLookup()
    {
        types.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t4 K; V_DES t30")));
        types.open();
        for (auto [cod, des] : {std::pair{"1", "Admitido"}, {"2", "En reparto"}, {"3", "Entregado"}})
            addType(cod, des);
        states.setFields(dataset::FieldDefParser::parse(QStringLiteral("I_ID i K; V_COD_TIPO_EST t4; LV_DES_TIPO_EST t30 L")));
        states.open();
        for (auto [id, cod] : {std::pair{1, "3"}, {2, "1"}, {3, "2"}}) {
            states.append();
            states.setValue("I_ID", id);
            states.setValue("V_COD_TIPO_EST", text(cod));
            states.post();
        }
        states.setLookupSource(QStringLiteral("LV_DES_TIPO_EST"), &types, QStringLiteral("V_COD_TIPO_EST"),
                               QStringLiteral("V_COD"), QStringLiteral("V_DES"));
        states.setIndexFieldNames(QStringLiteral("LV_DES_TIPO_EST"));
    }
    void addType(const char* cod, const char* des)
    {
        types.append();
        types.setValue("V_COD", text(cod));
        types.setValue("V_DES", text(des));
        types.post();
    }
    // Moves the types' cursor to the code, so an edit or deletion can follow. False means that
    // there is no such type.
    bool locateType(const char* cod) { return types.locate(QStringLiteral("V_COD"), text(cod)); }

    // Declared before the states, whose lookup points at it, so it is destroyed after them.
    MemTable types;
    MemTable states;
};

} // namespace

TEST(MemTableTest, LookupFieldsFollowTheirSourceAndTellTheirViews)
{
    StateLookup l;
    EXPECT_EQ(column(l.states, "I_ID"), "2,3,1");
    // The lookup is found whatever the case of the field's name, and comes back with its key names
    // as lists.
    const std::optional<MemTable::LookupDefinition> d = l.states.lookupDefinition(QStringLiteral("lv_des_tipo_est"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->source, &l.types);
    EXPECT_EQ(d->keyFields, QStringList{QStringLiteral("V_COD_TIPO_EST")});
    EXPECT_EQ(d->lookupKeyFields, QStringList{QStringLiteral("V_COD")});
    EXPECT_EQ(d->resultField, QStringLiteral("V_DES"));
    EXPECT_FALSE(l.states.lookupDefinition(QStringLiteral("V_COD_TIPO_EST")));

    QSignalSpy resets(&l.states, &MemTable::reset);
    // Moving through the source changes nothing the lookups find.
    l.types.last();
    l.types.first();
    // A cursor move in the source leaves its rows as they are, so the states' views need not read
    // anything again.
    EXPECT_EQ(resets.count(), 0);

    struct Step {
        const char* what;
        std::function<void(StateLookup&)> change;
        const char* order;        // I_ID in the order of the descriptions
        const char* descriptions; // by I_ID 1, 2, 3
    };
    // The steps build on one another. Deleting type 1 leaves state 2 without a description, and
    // adding it again as Recibido moves that state to the end. Filtering out type 3 does to state
    // 1 what a deletion would, and closing the source leaves three nulls, which fall back to
    // creation order.
    const Step steps[] = {
        {"a description edited", [](StateLookup& s) {
             ASSERT_TRUE(s.locateType("2"));
             s.types.edit();
             s.types.setValue("V_DES", text("Asignado"));
             s.types.post();
         }, "2,3,1", "Entregado,Admitido,Asignado"},
        {"a type deleted", [](StateLookup& s) {
             ASSERT_TRUE(s.locateType("1"));
             s.types.deleteRecord();
         }, "2,3,1", "Entregado,,Asignado"},
        {"a type added", [](StateLookup& s) { s.addType("1", "Recibido"); }, "3,1,2", "Entregado,Recibido,Asignado"},
        {"the source filtered", [](StateLookup& s) {
             s.types.setFilter(QStringLiteral("V_COD <> '3'"));
             s.types.setFiltered(true);
         }, "1,3,2", ",Recibido,Asignado"},
        {"the source closed", [](StateLookup& s) { s.types.close(); }, "1,2,3", ",,"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const qsizetype before = resets.count();
        step.change(l);
        // How many resets a step causes is left open, since an edit or an addition may be told in
        // more than one part; at least one must come.
        EXPECT_GT(resets.count(), before);
        EXPECT_EQ(column(l.states, "I_ID"), step.order);
        std::string byId;
        for (int id = 1; id <= 3; ++id) {
            // Goes through the ids, so the descriptions are compared apart from the order, which
            // was checked just before.
            ASSERT_TRUE(l.states.locate(QStringLiteral("I_ID"), id));
            byId += (id > 1 ? "," : "") + l.states.value("LV_DES_TIPO_EST").toString().toStdString();
        }
        EXPECT_EQ(byId, step.descriptions);
    }
}

TEST(MemTableTest, LookupFieldsOfANullKeyAndOfTablesThatLookEachOtherUp)
{
    StateLookup l;
    // A source row without a code is not the description of a state without one.
    l.types.append();
    l.types.setValue("V_DES", text("Sin código"));
    l.types.post();
    l.states.append();
    l.states.setValue("I_ID", 4);
    l.states.post();
    // Both tables now have a row with a null code. The two do not match: a null key finds no row.
    EXPECT_TRUE(l.states.value("LV_DES_TIPO_EST").isNull());

    // The source's signals wait while its controls are disabled, and so does the lookup's reset.
    QSignalSpy resets(&l.states, &MemTable::reset);
    l.types.disableControls();
    ASSERT_TRUE(l.locateType("1"));
    l.types.edit();
    l.types.setValue("V_DES", text("Recibido"));
    l.types.post();
    EXPECT_EQ(resets.count(), 0);
    l.types.enableControls();
    // The edit made under disabled controls arrives as a single reset when they are enabled.
    EXPECT_EQ(resets.count(), 1);
    ASSERT_TRUE(l.states.locate(QStringLiteral("I_ID"), 2));
    EXPECT_EQ(l.states.value("LV_DES_TIPO_EST"), text("Recibido"));

    // Each table a source of the other: a change tells each once, and the tables stay usable.
    l.types.close();
    l.types.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t4 K; V_DES t30; LV_ULTIMO t10 L")));
    l.types.open();
    l.addType("1", "Admitido");
    // Now the types look up the id of the first state with their code, while the states still look
    // up the types.
    l.types.setLookupSource(QStringLiteral("LV_ULTIMO"), &l.states, QStringLiteral("V_COD"), QStringLiteral("V_COD_TIPO_EST"),
                            QStringLiteral("I_ID"));
    QSignalSpy typeResets(&l.types, &MemTable::reset);
    resets.clear();
    l.addType("2", "En reparto");
    // One reset in each table: the change travels to the other side and must not be sent back and
    // forth between the two.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(typeResets.count(), 1);
    // Type 1 is the code of state 2 and type 2 that of state 3.
    EXPECT_EQ(column(l.types, "LV_ULTIMO"), "2,3");
    // States 1 and 4 have no description, as code 3 was not added again and state 4 has no code.
    // They come first as nulls.
    EXPECT_EQ(column(l.states, "LV_DES_TIPO_EST"), ",,Admitido,En reparto");
}

TEST(MemTableTest, FieldNamesMustBeGivenAndUniqueWhateverTheirCase)
{
    struct Case {
        const char* columns;
        // The full message expected. It quotes the name as spelled the second time, and the
        // table's object name.
        const char* error; // null: accepted
    };
    const Case cases[] = {
        {"V_COD t5; V_NOM t60; I_BUL i", nullptr},
        {"V_COD t5; V_NOM t60; v_cod t5", "Field v_cod appears twice in tbPrueba"},
        {"V_COD t5; V_NOM t60; V_Nom i", "Field V_Nom appears twice in tbPrueba"},
        {"V_COD t5; V_CODIGO t60; V_CO t5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        MemTable t;
        // Set before the fields, because the error names the table by it.
        t.setObjectName(u"tbPrueba"_s);
        const QList<dataset::Field> fields = dataset::FieldDefParser::parse(QString::fromLatin1(c.columns));
        if (!c.error) {
            t.setFields(fields);
            EXPECT_EQ(t.fieldCount(), fields.size());
            continue;
        }
        try {
            t.setFields(fields);
            // Reached only when setFields accepts a list that should be refused; without it such a
            // case would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const DatasetError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(c.error));
        }
        // A refused list is dropped as a whole, without keeping the fields before the repeated
        // one. Names that merely begin alike, such as V_COD and V_CODIGO, do not clash.
        EXPECT_EQ(t.fieldCount(), 0);
    }
    MemTable t;
    // A field without a name is refused even when it is the only one.
    EXPECT_THROW(t.setFields({dataset::Field(QString(), dataset::FieldType::String, 5)}), DatasetError);
}
