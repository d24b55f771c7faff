/*
 * Runs the report template helpers against a one-row table and the shared engine that
 * MotorInformes() returns. Each test builds a TemplateRow first, so PreparaDialogosInforme has
 * been told which table and field hold the template, and the export, import and load calls then
 * need no arguments. DialogAnswerer plays the user: a file answer is queued before the call that
 * asks for it, and message box texts pile up in order, so the later checks count on the boxes
 * raised earlier in the same test.
 */
#include "framework/forms/gorbInformes.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportTemplate.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// A table of templates with one row in edit, remembered as the template field.
struct TemplateRow {
    TemplateRow()
    {
        table.setFields(dataset::FieldDefParser::parse(u"V_COD t15 K; IM_DEF bl"_s));
        table.open();
        reportfixtures::addRow(table, {{u"V_COD"_s, u"R1"_s}, {u"IM_DEF"_s, reportfixtures::listTemplate(u"Uno"_s)}});
        PreparaDialogosInforme(&table, u"IM_DEF"_s);
    }
    // The engine is shared by the tests, so its data sets, template and pages are cleared here.
    // This body runs before the member table is destroyed, so the remembered field is withdrawn
    // while its table still exists.
    ~TemplateRow()
    {
        PreparaDialogosInforme(nullptr, QString());
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
    }
    MemTable table;
};

} // namespace

TEST(gorbInformes, ExportAddsTheSuffixOnlyWhenMissingAndImportReadsTheFileBack)
{
    TemplateRow row;
    testsupport::TempDir dir;
    DialogAnswerer answers;
    // The third case shows that the suffix is compared without regard to case: MAYUS.FR3 keeps its
    // name and does not become MAYUS.FR3.fr3.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"plantilla", "plantilla.fr3"}, {"otra.fr3", "otra.fr3"}, {"MAYUS.FR3", "MAYUS.FR3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        answers.queueFile(dir.file(QString::fromLatin1(c.typed)));
        EXPECT_TRUE(ExportaPlantilla());
        EXPECT_EQ(dir.read(QString::fromLatin1(c.written)), row.table.value(u"IM_DEF"_s).toBytes());
    }
    // Three exports must leave exactly three files, so a second copy under another name would show
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(answers.fileFilters().first(), u"Informe (*.fr3)"_s);
    // An empty file name is the answer of a user who picks nothing, and the call reports it with
    // false.
    answers.queueFile(QString());
    EXPECT_FALSE(ExportaPlantilla());

    const QByteArray other = reportfixtures::listTemplate(u"Dos"_s);
    answers.queueFile(dir.write(u"importada.fr3"_s, other));
    // The row is put in edit before the import and posted by the caller afterwards.
    row.table.edit();
    EXPECT_TRUE(ImportaPlantilla());
    row.table.post();
    EXPECT_EQ(row.table.value(u"IM_DEF"_s).toBytes(), other);
    answers.queueFile(QString());
    EXPECT_FALSE(ImportaPlantilla());
}

TEST(gorbInformes, NamedObjectsEmptyTablesAndFormats)
{
    TemplateRow row;
    MemTable labels;
    labels.setObjectName(u"tbConsImprEtiq"_s);
    labels.setFields(dataset::FieldDefParser::parse(u"V_ALBARAN t10"_s));
    CreaMotorInformes({{u"dsConsImprEtiq"_s, &labels}});
    CargaPlantillaInforme();
    ASSERT_TRUE(MotorInformes().findObject(u"Memo25"_s));

    DialogAnswerer answers;
    AsignaTextoInforme(u"Memo25"_s, u"Desde el 1 de enero"_s);
    // A name the template lacks is passed over without a message box, unlike an object of the
    // wrong kind below.
    AsignaTextoInforme(u"NoExiste"_s, u"nada"_s);
    EXPECT_TRUE(answers.boxTexts().isEmpty());
    EXPECT_EQ(reporting::ReportTemplate::memoText(*MotorInformes().findObject(u"Memo25"_s)), u"Desde el 1 de enero"_s);
    // Text for something that is not a memo and a group condition on a memo raise one box each,
    // hence two.
    AsignaTextoInforme(u"MasterData1"_s, u"no es un memo"_s);
    AsignaCondicionGrupo(u"Memo25"_s, u"x"_s, true);
    EXPECT_EQ(answers.boxTexts().size(), 2);
    EXPECT_TRUE(answers.boxTexts().value(0).endsWith(u"|Error"_s)) << answers.boxTexts().value(0).toStdString();

    // A closed table, then an empty one, then one with rows.
    EXPECT_TRUE(TablasInformeVacias());
    labels.open();
    EXPECT_TRUE(TablasInformeVacias());
    reportfixtures::addRow(labels, {{u"V_ALBARAN"_s, u"A"_s}});
    EXPECT_FALSE(TablasInformeVacias());
    // The two boxes from above plus one for the closed table and one for the empty table make
    // four; the call that found a row added none. Index 2 is therefore the closed table's box.
    EXPECT_EQ(answers.boxTexts().size(), 4);
    EXPECT_TRUE(answers.boxTexts().value(2).endsWith(u"|Las tablas de este informe están vacías"_s));

    // One closed table among others with rows still stops the report.
    MemTable closed;
    closed.setFields(dataset::FieldDefParser::parse(u"V_X t1"_s));
    CreaMotorInformes({{u"dsConsImprEtiq"_s, &labels}, {u"dsOtra"_s, &closed}});
    EXPECT_TRUE(TablasInformeVacias());
    CreaMotorInformes({});
    EXPECT_TRUE(TablasInformeVacias());

    // A null template field loads nothing.
    row.table.edit();
    row.table.setValue(u"IM_DEF"_s, core::Variant::null());
    row.table.post();
    // An earlier template is loaded first, so the missing Memo25 at the end proves that it is gone
    // and not just that nothing new arrived.
    MotorInformes().loadTemplate(reportfixtures::listTemplate(u"Anterior"_s));
    CreaMotorInformes({});
    CargaPlantillaInforme();
    EXPECT_EQ(MotorInformes().findObject(u"Memo25"_s), nullptr);
}
