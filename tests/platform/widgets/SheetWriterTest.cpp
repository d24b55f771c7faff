/*
 * Exports one grid to the spreadsheet, HTML, XML, CSV and text formats, and reads the files back
 * mostly with outside programs, so that the writer is not checked against itself. The fixture
 * builds a table of eight records and a grouped view with a footer; a test may change either, then
 * takes an ExportSheet from the view, has SheetWriter write it into a temporary directory and
 * compares what Python or xmllint finds there. Tests that need openpyxl, xmllint or the Spanish
 * locale skip themselves where it is absent. The locale test runs SpanishChild in a second process
 * and reads its printed answers and its workbook.
 */
#include "platform/widgets/SheetWriter.h"

#include "GridTestTable.h"
#include "platform/core/Cp1252.h"
#include "platform/widgets/ExportSheet.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ChildTest.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <clocale>
#include <iostream>

namespace ColumnTag = widgets::ColumnTag;
using widgets::ExportSheet;
using widgets::GridColumn;
using widgets::GridTableView;
using widgets::SheetWriter;

namespace {

// A Python 3 that can import the module, or nothing.
QString pythonWith(const QString& module)
{
    // Tried in order, so the interpreter named by the environment wins. An unset variable gives an
    // empty entry, which the loop passes over. The import itself is the check: a missing module or
    // a missing program does not give exit code 0.
    QStringList candidates{qEnvironmentVariable("VELDA_TEST_PYTHON"), QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")};
    for (const QString& p : candidates) {
        if (p.isEmpty())
            continue;
        if (testsupport::runProgram(p, {QStringLiteral("-c"), QStringLiteral("import ") + module}) == 0)
            return p;
    }
    return {};
}

// Returns what the program printed. A failing exit code is recorded with the program's error
// output, but the caller still goes on, since GoogleTest's fatal ASSERT macros cannot be used in a
// function that returns a value.
QByteArray run(const QString& program, const QStringList& args)
{
    QByteArray out, err;
    const int rc = testsupport::runProgram(program, args, &out, &err);
    EXPECT_EQ(rc, 0) << err.toStdString();
    return out;
}

// GoogleTest makes a new fixture for every test, so edits to the table or the view do not reach
// the next one. Members are destroyed in reverse order: the view goes before the table it shows,
// and formats goes last. The column pointers come from the view's set-up and are not owned here.
class SheetWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = makeGridTestTable();
        view = std::make_unique<GridTableView>();
        const GridTestColumns c = showGridTestTable(*view, table.get());
        cod = c.cod;
        pob = c.pob;
        importe = c.importe;
        activo = c.activo;
        // Grouping by town takes that column out of the exported cells, which leaves five: code at
        // 0, amount at 2, date at 3 and check box at 4.
        view->groupBy(pob);
        view->setFooterVisible(true);
        view->setFooterSummary(importe, widgets::SummaryKind::Sum);
    }

    PinnedFormats formats;
    testsupport::TempDir dir;
    std::unique_ptr<dataset::MemTable> table;
    std::unique_ptr<GridTableView> view;
    GridColumn* cod = nullptr;
    GridColumn* pob = nullptr;
    GridColumn* importe = nullptr;
    GridColumn* activo = nullptr;
};

} // namespace

TEST_F(SheetWriterTest, SpreadsheetHoldsEveryRowWithNumbersAndFormats)
{
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    if (python.isEmpty())
        GTEST_SKIP() << "no Python with openpyxl";
    const ExportSheet sheet = ExportSheet::fromGridView(*view, true);
    EXPECT_EQ(sheet.dataRowCount(), 8);
    const QString file = dir.file(QStringLiteral("envios.xlsx"));
    SheetWriter::writeXlsx(sheet, file);
    // With -c, Python puts the file name in sys.argv[1]. Values are turned into text for JSON
    // while empty cells stay null, so the number 1234.56 arrives as "1234.56", with no currency
    // sign or thousands separator. Those belong to the cell's number format, which is sent
    // separately.
    const QByteArray out = run(python, {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = [[c.value for c in r] for r in ws.iter_rows()]
formats = [[c.number_format for c in r] for r in ws.iter_rows()]
dates = [str(r[3]) for r in rows[1:] if r[0] is not None and str(r[0]).startswith('0')]
print(json.dumps({"title": ws.title, "rows": [[str(v) if v is not None else None for v in r] for r in rows], "formats": formats, "dates": dates}))
)"), file});
    const QJsonObject doc = QJsonDocument::fromJson(out).object();
    EXPECT_EQ(doc.value(QStringLiteral("title")).toString(), QStringLiteral("grdEnvios"));
    const QJsonArray rows = doc.value(QStringLiteral("rows")).toArray();
    const QJsonArray fmts = doc.value(QStringLiteral("formats")).toArray();
    ASSERT_EQ(rows.size(), 1 + 4 + 8 + 1); // captions, groups, rows, footer
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("Código"));
    EXPECT_EQ(rows[1].toArray()[0].toString(), QStringLiteral("Población : BARCELONA"));
    QStringList codes;
    // Row 0 holds the captions. Values and formats were read in the same row order, so one index
    // serves both lists. Group and footer lines are left out of codes because their first cell
    // does not begin with "00".
    for (int i = 1; i < rows.size(); ++i) {
        const QJsonArray r = rows[i].toArray();
        const QString first = r[0].toString();
        if (first.startsWith(QLatin1String("00")))
            codes.append(first);
        if (first == QStringLiteral("000006")) {
            EXPECT_EQ(r[2].toString(), QStringLiteral("1234.56"));
            EXPECT_EQ(fmts[i].toArray()[2].toString(), QStringLiteral("#,##0.00\" €\";\"-\"#,##0.00\" €\""));
            EXPECT_EQ(r[1].toString(), QStringLiteral("4"));
            EXPECT_EQ(r[3].toString(), QStringLiteral("2024-03-09 00:00:00"));
            EXPECT_EQ(fmts[i].toArray()[3].toString(), QStringLiteral("dd/mm/yy"));
            EXPECT_EQ(r[4].toString(), QStringLiteral("True"));
        }
    }
    // The rows come in the order of their groups. Sorting leaves just the question of whether each
    // code is there once: a missing or repeated one would change the list.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"000001", "000002", "000003", "000004", "000005", "000006", "000007", "000008"}));
    // Unlike the amounts above it, the footer's sum is text, formatted as the grid shows it.
    EXPECT_EQ(rows[rows.size() - 1].toArray()[2].toString(), QStringLiteral("2.414,85 €"));
}

// The users run Spanish locales: a workbook written by a program started under one holds its
// numbers and dates as numbers (a second process, started as the program is).
TEST_F(SheetWriterTest, SpreadsheetWrittenUnderASpanishLocaleHoldsNumbers)
{
    const QString python = pythonWith(QStringLiteral("openpyxl"));
    if (python.isEmpty())
        GTEST_SKIP() << "no Python with openpyxl";
    const QString file = dir.file(QStringLiteral("envios.xlsx"));
    // The file lies in this process's temporary directory and its name goes over in the
    // environment, so the workbook is still there when the child has ended.
    testsupport::ChildTest child(QStringLiteral("SheetWriterTest.SpanishChild"),
                                 {{QStringLiteral("VELDA_SHEET_CHILD"), file},
                                  {QStringLiteral("LC_ALL"), QStringLiteral("es_ES.UTF-8")},
                                  {QStringLiteral("LANG"), QStringLiteral("es_ES.UTF-8")}});
    // Where the locale is not installed, the child reports another name, and the test is skipped
    // before anything is asked of the workbook.
    const QString locale = child.answer("LOCALE: ");
    if (!locale.startsWith(QLatin1String("es_ES")))
        GTEST_SKIP() << "the es_ES.UTF-8 locale is not installed (scripts/setup.sh generates it)";
    // The C library keeps the decimal point while Qt uses the comma. This is the mix under which
    // the workbook has to come out right.
    EXPECT_EQ(child.answer("NUMERIC: "), QStringLiteral("C ,"));
    ASSERT_EQ(child.exitCode(), 0);
    const QByteArray out = run(python, {QStringLiteral("-c"), QStringLiteral(R"(
import datetime, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for r in ws.iter_rows(values_only=True):
    if r[0] == '000006':
        print(type(r[2]).__name__, r[2], isinstance(r[3], datetime.datetime), ws.page_margins.left)
)"), file});
    // The type name tells a real number from text that looks like one, and the date has to load as
    // a datetime. The page margin is one more fraction that the file has to hold in readable form.
    EXPECT_EQ(out.trimmed(), QByteArray("float 1234.56 True 0.7"));
}

TEST_F(SheetWriterTest, SpanishChild)
{
    // The variable is set by the parent test alone, so an ordinary run stops here.
    const QString file = qEnvironmentVariable("VELDA_SHEET_CHILD");
    if (file.isEmpty())
        GTEST_SKIP() << "started by SpreadsheetWrittenUnderASpanishLocaleHoldsNumbers";
    // With a null second argument setlocale reports the current locale and changes nothing. The
    // parent looks for these two prefixes, so the wording has to match on both sides.
    std::cout << "LOCALE: " << std::setlocale(LC_CTYPE, nullptr) << std::endl;
    std::cout << "NUMERIC: " << std::setlocale(LC_NUMERIC, nullptr) << ' ' << QLocale().decimalPoint().toStdString() << std::endl;
    SheetWriter::writeXlsx(ExportSheet::fromGridView(*view, true), file);
}

TEST_F(SheetWriterTest, HtmlAndXmlParseAndHoldEveryRow)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "no xmllint";
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000003"));
    table->edit();
    // The new town holds characters that are markup in HTML and XML. It also takes 000003 out of a
    // group that keeps other records, so the four groups become five.
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("MADRID <CENTRO> & \"SUR\""));
    table->post();
    const ExportSheet sheet = ExportSheet::fromGridView(*view, true);

    const QString html = dir.file(QStringLiteral("envios.html"));
    SheetWriter::writeHtml(sheet, html);
    run(xmllint, {QStringLiteral("--html"), QStringLiteral("--noout"), html});
    EXPECT_EQ(run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"), QStringLiteral("count(//tbody/tr[not(@class)])"), html}).trimmed(), "8");
    EXPECT_EQ(run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"), QStringLiteral("count(//tr[@class='group'])"), html}).trimmed(), "5");
    // XPath's string() returns the text with its entities resolved, so it has to equal the town as
    // it was entered. XPath counts from 1; this is the third group.
    EXPECT_EQ(run(xmllint, {QStringLiteral("--html"), QStringLiteral("--xpath"), QStringLiteral("string(//tr[@class='group'][3]/td)"), html}).trimmed(),
              QStringLiteral("Población : MADRID <CENTRO> & \"SUR\"").toUtf8());

    const QString xml = dir.file(QStringLiteral("envios.xml"));
    SheetWriter::writeXml(sheet, xml);
    // xmllint ends with an error code when the file is not well formed, and run reports it.
    run(xmllint, {QStringLiteral("--noout"), xml});
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(/Grid/Rows/Row[not(@Kind)])"), xml}).trimmed(), "8");
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(/Grid/Columns/Column)"), xml}).trimmed(), "5");
    // The Column attribute counts from 0, so '2' is the amount. The row is found by any of its
    // cells being equal to the code.
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("string(/Grid/Rows/Row[Cell='000006']/Cell[@Column='2'])"), xml}).trimmed(),
              QStringLiteral("1.234,56 €").toUtf8());
    // The check box column as XML's own Boolean, not as the grid shows it.
    const QString activo = QStringLiteral("string(/Grid/Rows/Row[Cell='%1']/Cell[@Column='4'])");
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), activo.arg(QStringLiteral("000006")), xml}).trimmed(),
              table->lookup(QStringLiteral("V_COD"), {QStringLiteral("000006")}, QStringLiteral("B_ACTIVO")).toBool() ? "true" : "false");
    // Counts the data rows whose check box cell is neither of the two words; there must be none.
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(/Grid/Rows/Row[not(@Kind)]/Cell[@Column='4'][.!='true' and .!='false'])"), xml}).trimmed(),
              "0");
}

TEST_F(SheetWriterTest, OnlyTheSelectedRowsUnderMultipleSelection)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        GTEST_SKIP() << "no xmllint";
    view->setMultiSelect(true);
    view->selectRows({0, 5}); // 000004 (Barcelona) and 000007 (O'Donnell)
    // With false the sheet takes the selected rows, where the other tests pass true for the whole
    // grid. Just the two groups that hold a selected row come along.
    const ExportSheet sheet = ExportSheet::fromGridView(*view, false);
    EXPECT_EQ(sheet.dataRowCount(), 2);
    const QString xml = dir.file(QStringLiteral("sel.xml"));
    SheetWriter::writeXml(sheet, xml);
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(/Grid/Rows/Row[not(@Kind)])"), xml}).trimmed(), "2");
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("count(/Grid/Rows/Row[@Kind='Group'])"), xml}).trimmed(), "2");
    EXPECT_EQ(run(xmllint, {QStringLiteral("--xpath"), QStringLiteral("string(/Grid/Rows/Row[not(@Kind)][2]/Cell[1])"), xml}).trimmed(), "000007");
}

TEST_F(SheetWriterTest, CsvAndTextHoldTheRowsAsShown)
{
    // Undoes the fixture's grouping, so that the rows follow the amount from the highest down and
    // can be found by position.
    view->clearGrouping();
    view->setSortOrder(importe, dataset::GridView::SortOrder::Descending);
    table->locate(QStringLiteral("V_COD"), QStringLiteral("000001"));
    table->edit();
    table->setValue(QStringLiteral("D_FECHA"), *core::DateTime::fromParts(2013, 12, 31, 9, 5));
    table->setValue(QStringLiteral("V_POB"), QStringLiteral("MADRID, \"CENTRO\""));
    table->post();
    pob->setVisible(false);

    const QString csv = dir.file(QStringLiteral("envios.csv"));
    // The hidden town column is still exported here, so the amount is cell 3 and not cell 2 as in
    // the grouped sheets. The size of 9 is the captions and eight records, with no footer.
    SheetWriter::writeCsv(ExportSheet::allColumnsOf(*view), csv);
    // The script needs just Python's own modules, so no interpreter is searched for. csv.reader
    // undoes the quoting, and the town with a comma and quotes has to come back as one cell.
    const QByteArray out = testsupport::runPython(R"(
import csv, json, sys
with open(sys.argv[1], encoding='cp1252', newline='') as f:
    print(json.dumps(list(csv.reader(f))))
)", {csv});
    const QJsonArray rows = QJsonDocument::fromJson(out).array();
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0].toArray()[1].toString(), QStringLiteral("Población"));
    const QJsonArray third = rows[3].toArray(); // 120,50: the third by amount
    EXPECT_EQ(third[0].toString(), QStringLiteral("000001"));
    EXPECT_EQ(third[1].toString(), QStringLiteral("MADRID, \"CENTRO\""));
    // The amount keeps its decimal comma but not the two fixed decimals and the currency sign of
    // the grid.
    EXPECT_EQ(third[3].toString(), QStringLiteral("120,5"));
    EXPECT_EQ(third[4].toString(), QStringLiteral("31/12/2013 9:05:00"));
    EXPECT_EQ(third[5].toString(), QStringLiteral("True"));

    const QString txt = dir.file(QStringLiteral("envios.txt"));
    SheetWriter::writeText(ExportSheet::fromGridView(*view, true), txt);
    const QStringList lines = core::Cp1252::decode(dir.read(QStringLiteral("envios.txt"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10); // captions, rows, footer
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("000006 ")));
    // The columns are aligned, so a value starts at the same offset as its caption. "1.234,56 €"
    // is exactly 10 characters long.
    const qsizetype column = lines[0].indexOf(QStringLiteral("Importe"));
    EXPECT_EQ(lines[1].mid(column, 10), QStringLiteral("1.234,56 €"));
}
