/*
 * Runs the grid and pivot exports with their file dialogs and message boxes answered from a queue,
 * then reads back the files written. Answers must be queued before the export that uses them, in
 * the order in which the questions appear. A recording program takes the place of xdg-open on the
 * PATH, so no real viewer starts. The fixture supplies a table of three rows and a view on it
 * under a Spanish default locale, on which the expected texts depend.
 */
#include "base/gorbRejillas.h"

#include "tests/support/DialogAnswerer.h"
#include "platform/core/Cp1252.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PivotGrid.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

using testsupport::RecordingProgram;
using testsupport::ScopedEnv;

namespace {

// The rows hold 10.5, 21 and 31.5 on the days 31, 1 and 15, so sorting by amount, by code or by
// date can be told apart. The first and third share MADRID, which gives the pivot something to add
// up.
std::unique_ptr<dataset::MemTable> shipments()
{
    auto t = std::make_unique<dataset::MemTable>();
    t->setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6; V_POB t20; D_FECHA dt; F_IMPORTE r")));
    t->open();
    const int days[] = {31, 1, 15};
    for (int i = 0; i < 3; ++i) {
        t->append();
        t->setValue(QStringLiteral("V_COD"), QStringLiteral("00000%1").arg(i + 1));
        t->setValue(QStringLiteral("V_POB"), i == 1 ? QStringLiteral("LUGO") : QStringLiteral("MADRID"));
        t->setValue(QStringLiteral("D_FECHA"), *core::DateTime::fromParts(2013, 12, days[i], 9, 5));
        t->setValue(QStringLiteral("F_IMPORTE"), 10.5 * (i + 1));
        t->post();
    }
    return t;
}

class gorbRejillasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        table = shipments();
        view.setObjectName(QStringLiteral("grdEnvios"));
        view.setTable(table.get());
        view.createColumnsFromFields();
    }

    void TearDown() override { QLocale::setDefault(m_locale); }

    // Built with the fixture, before SetUp changes the default, so it holds the locale that
    // TearDown has to restore.
    QLocale m_locale;
    testsupport::TempDir dir;
    std::unique_ptr<dataset::MemTable> table;
    // Declared after the table, the view is destroyed before it and never points to a table that
    // is gone.
    widgets::GridTableView view;
};

} // namespace

TEST_F(gorbRejillasTest, ANameWithoutExtensionTakesTheFormatsAndTheFileIsOpened)
{
    RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
    // The PATH is reduced to the recorder's folder for this scope, so looking up xdg-open finds
    // the recorder.
    ScopedEnv path("PATH", xdgOpen.folder());
    DialogAnswerer answer;
    answer.queueFile(dir.file(QStringLiteral("envios")));
    EXPECT_TRUE(ExportaRejillaHTML(view, true));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("envios.html"))));
    // The opener runs as a separate process, so the test waits for its arguments instead of
    // reading them at once.
    EXPECT_EQ(xdgOpen.waitForArguments().trimmed(), dir.file(QStringLiteral("envios.html")));
    EXPECT_TRUE(dir.read(QStringLiteral("envios.html")).contains("LUGO"));
    EXPECT_EQ(answer.fileFilters().value(0), QStringLiteral("*.html"));

    // A name with its own extension keeps it.
    answer.queueFile(dir.file(QStringLiteral("envios.dat")));
    EXPECT_TRUE(ExportaRejillaXML(view, true));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("envios.dat"))));
}

TEST_F(gorbRejillasTest, NoToTheOverwriteQuestionWritesNothing)
{
    RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
    ScopedEnv path("PATH", xdgOpen.folder());
    dir.write(QStringLiteral("envios.txt"), "antiguo");
    DialogAnswerer answer;
    answer.queueFile(dir.file(QStringLiteral("envios.txt")));
    // The box asks after the file dialog has closed, so its answer is queued second.
    answer.queueButton(QMessageBox::No);
    EXPECT_FALSE(ExportaRejillaTexto(view, true));
    EXPECT_EQ(dir.read(QStringLiteral("envios.txt")), "antiguo");
    ASSERT_EQ(answer.boxTexts().size(), 1);
    EXPECT_EQ(answer.boxTexts().first(), QStringLiteral("Confirmación|El fichero ya existe. ¿Desea sobrescribirlo?"));

    answer.queueFile(dir.file(QStringLiteral("envios.txt")));
    answer.queueButton(QMessageBox::Yes);
    EXPECT_TRUE(ExportaRejillaTexto(view, true));
    EXPECT_TRUE(dir.read(QStringLiteral("envios.txt")).contains("MADRID"));

    // Cancelling the dialog writes nothing either.
    answer.queueFile(QString());
    // An empty file name plays the part of a cancelled dialog, and the export reports false.
    EXPECT_FALSE(ExportaRejillaExcel(view, true));
}

TEST_F(gorbRejillasTest, CsvHoldsEveryColumnAndTheRowsAsShown)
{
    RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
    ScopedEnv path("PATH", xdgOpen.folder());
    // Hiding the column must not keep it out of the file: V_POB is still expected in the captions
    // and rows below.
    view.columnByField(QStringLiteral("V_POB"))->setVisible(false);
    view.setSortOrder(QStringLiteral("F_IMPORTE"), dataset::GridView::SortOrder::Descending);
    DialogAnswerer answer;
    answer.queueFile(dir.file(QStringLiteral("envios.csv")));
    EXPECT_TRUE(ExportaRejillaCSV(view));
    const QStringList lines = core::Cp1252::decode(dir.read(QStringLiteral("envios.csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("V_COD,V_POB,D_FECHA,F_IMPORTE"));
    // The descending order puts the smallest amount last, so 000001 is the third row. Its amount
    // is quoted because the Spanish decimal comma is also the character that separates the
    // columns.
    EXPECT_EQ(lines[3], QStringLiteral("000001,MADRID,31/12/2013 9:05:00,\"10,5\""));
    EXPECT_EQ(view.focusedRow(), 2);
    EXPECT_EQ(answer.fileFilters().value(0), QStringLiteral("*.csv"));

    // An empty view writes the captions alone.
    view.setColumnFilter(view.columnByField(QStringLiteral("V_COD")), dataset::GridFilterCondition::Operator::Equal, QStringLiteral("9"));
    answer.queueFile(dir.file(QStringLiteral("vacio.csv")));
    EXPECT_TRUE(ExportaRejillaCSV(view));
    // No code equals 9, so the filter leaves no rows, and the caption line still ends in a line
    // break.
    EXPECT_EQ(dir.read(QStringLiteral("vacio.csv")), "V_COD,V_POB,D_FECHA,F_IMPORTE\r\n");
}

TEST_F(gorbRejillasTest, GridsAndPivotsExportTheirActiveView)
{
    RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
    ScopedEnv path("PATH", xdgOpen.folder());
    widgets::Grid grid;
    auto* other = new widgets::GridTableView;
    grid.addLevel(other, QStringLiteral("grlVacia"), QStringLiteral("Vacía"));
    auto* shown = new widgets::GridTableView;
    shown->setTable(table.get());
    shown->createColumnsFromFields();
    grid.addLevel(shown, QStringLiteral("grlEnvios"), QStringLiteral("Envíos"));
    // The first level has no table, so the export has to go by the active level and not by the
    // order in which they were added.
    grid.setActiveLevel(grid.levelByName(QStringLiteral("grlEnvios")));
    DialogAnswerer answer;
    answer.queueFile(dir.file(QStringLiteral("grid.xlsx")));
    EXPECT_TRUE(ExportaRejillaExcel(grid, true));
    // An xlsx file is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(dir.read(QStringLiteral("grid.xlsx")).startsWith("PK"));

    widgets::PivotGrid pivot;
    pivot.setTable(table.get());
    pivot.addField(QStringLiteral("fPob"), QStringLiteral("V_POB"), QStringLiteral("Población"), widgets::PivotField::Area::Row);
    pivot.addField(QStringLiteral("fImp"), QStringLiteral("F_IMPORTE"), QStringLiteral("Importe"), widgets::PivotField::Area::Data);
    answer.queueFile(dir.file(QStringLiteral("pivot")));
    EXPECT_TRUE(ExportaPivotXML(pivot));
    const QByteArray xml = dir.read(QStringLiteral("pivot.xml"));
    EXPECT_TRUE(xml.contains("MADRID"));
    // MADRID adds up to 10.5 + 31.5 = 42, so finding this number shows that totals were exported,
    // not single rows.
    EXPECT_TRUE(xml.contains("42"));
}

TEST_F(gorbRejillasTest, VaciaColumnasRejillaEmptiesTheColumnsFromTheGivenOne)
{
    // Columns count from 0: index 2 is D_FECHA, so it and F_IMPORTE become null while V_COD and
    // V_POB lie before the start.
    VaciaColumnasRejilla(view, 2);
    for (table->first(); !table->eof(); table->next()) {
        EXPECT_FALSE(table->value(QStringLiteral("V_POB")).isNull());
        EXPECT_TRUE(table->value(QStringLiteral("D_FECHA")).isNull());
        EXPECT_TRUE(table->value(QStringLiteral("F_IMPORTE")).isNull());
    }
    // Each changed row has to be posted, the last one too; a row left in edit would show up as
    // another state here.
    EXPECT_EQ(table->state(), dataset::MemTable::State::Browse);
}
