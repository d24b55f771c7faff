/*
 * Checks the window that edits the default template of each report, against a test server holding
 * the demo reports. The window works directly on the shared reports table, so restoring and
 * importing leave changes in its log until Aceptar applies them or Cancelar drops them.
 * DialogAnswerer supplies the replies to message boxes and file dialogs, and serverTemplate reads
 * back what was stored.
 */
#include "framework/forms/TfRepDefecto.h"

#include "framework/forms/gorbInformes.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/Printers.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/ReportFixtures.h"
#include "tests/framework/forms/ReportWindowsSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// The window on the demo's reports, shown.
struct DefaultsWindow : ReportWindows {
    explicit DefaultsWindow(const QString& right) : ReportWindows(right)
    {
        form = TfFormBase::Nuevo<TfRepDefecto>();
        form->setNomMenu(u"acInformes"_s);
        form->show();
    }
    // The form goes first, in the destructor body, because the base class with the server and its
    // tables is destroyed only after it.
    ~DefaultsWindow() { delete form; }
    MemTable& reports() { return server.m->reports.tbReports; }
    // Focusing a grid row moves the table cursor too, so the key is read from the table and the
    // cursor stays on the match. Rows with a negative table position, such as group captions, have
    // no record and are skipped.
    bool goTo(const QString& key)
    {
        for (int row = 0; row < form->grdReports->rowCount(); ++row)
            if (form->grdReports->tablePositionOfRow(row) >= 0) {
                form->grdReports->setFocusedRow(row);
                if (reports().value(u"V_COD"_s).toString() == key)
                    return true;
            }
        return false;
    }
    QByteArray serverTemplate(const QString& key)
    {
        // The table is loaded again, so the result is what the server holds and not a pending
        // edit.
        MemTable& t = reread(server.m->reports.tbReports);
        t.locate(u"V_COD"_s, key);
        return t.value(u"IM_DEF"_s).toBytes();
    }

    TfRepDefecto* form = nullptr;
};

} // namespace

TEST(TfRepDefecto, ListsTheReportsByGroupCaptionAndKeepsEditsUntilAccepted)
{
    DefaultsWindow w(u"LE"_s);
    ASSERT_TRUE(w.server.loggedIn);
    EXPECT_EQ(w.form->windowTitle(), u"Definición de informes por defecto"_s);
    EXPECT_EQ(w.form->grdReports->table(), &w.reports());
    EXPECT_EQ(w.form->grdReports->groupedColumns().size(), 1);
    EXPECT_TRUE(w.form->bAcepta->isEnabled());
    EXPECT_EQ(TablaPlantilla(), &w.reports());
    EXPECT_EQ(CampoPlantilla(), u"IM_DEF"_s);
    EXPECT_EQ(w.form->AyudaTeclado(w.form->bCancela), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
    EXPECT_FALSE(w.form->accion(u"acSeleccionMultiple"_s)->isVisible());
    EXPECT_TRUE(w.form->accion(u"acAutoajustar"_s)->isVisible());

    // Restoring asks; the base template comes back into the default one, in the change log only.
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    DialogAnswerer answers;
    // Gives the row a base template that differs from its default one, so that the restore has a
    // visible effect.
    w.reports().edit();
    w.reports().setValue(u"IM_BASE"_s, reportfixtures::labelTemplate(u"Base"_s));
    w.reports().post();
    // Answers are queued before the click, since the box opens and is answered inside pulsa.
    answers.queueButton(QMessageBox::Yes);
    w.form->pulsa(u"bbtnReestInf"_s);
    EXPECT_EQ(answers.boxTexts().value(0), u"Confirmación|¿Desea reestablecer el informe por defecto?"_s);
    EXPECT_EQ(w.reports().value(u"IM_DEF"_s).toBytes(), reportfixtures::labelTemplate(u"Base"_s));

    // Cancelling asks, and Yes discards: the server keeps its template.
    answers.queueButton(QMessageBox::No);
    w.form->bCancela->click();
    EXPECT_TRUE(w.form->isVisible()) << "No keeps the window open";
    EXPECT_EQ(answers.boxTexts().value(1), u"Confirmación|Se van a cancelar los cambios realizados. ¿Desea continuar?"_s);
    answers.queueButton(QMessageBox::Yes);
    w.form->bCancela->click();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_FALSE(w.reports().hasChanges());
    EXPECT_TRUE(w.serverTemplate(u"ConsImprEtiq"_s).contains("Etiqueta de env"));

    // Accepting sends the edits in one apply.
    w.form->show();
    ASSERT_TRUE(w.goTo(u"ConsImprEtiqDev"_s));
    testsupport::TempDir dir;
    answers.queueFile(dir.write(u"nueva.fr3"_s, reportfixtures::labelTemplate(u"Importada"_s)));
    w.form->pulsa(u"bbtnImportarInf"_s);
    ASSERT_TRUE(w.reports().hasChanges());
    w.form->bAcepta->click();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_EQ(w.serverTemplate(u"ConsImprEtiqDev"_s), reportfixtures::labelTemplate(u"Importada"_s));

    // Exporting writes the current default template.
    w.form->show();
    ASSERT_TRUE(w.goTo(u"ConsImprEtiqDev"_s));
    // The chosen name has no extension; the export adds .fr3, as the read below shows.
    answers.queueFile(dir.file(u"salida"_s));
    w.form->pulsa(u"bbtnExportarInf"_s);
    EXPECT_EQ(dir.read(u"salida.fr3"_s), reportfixtures::labelTemplate(u"Importada"_s));
}

TEST(TfRepDefecto, WithoutTheWriteRightNothingIsAcceptedNorAsked)
{
    DefaultsWindow w(u"SL"_s);
    ASSERT_TRUE(w.server.loggedIn);
    EXPECT_FALSE(w.form->bAcepta->isEnabled());
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    w.reports().edit();
    w.reports().setValue(u"B_ASIG"_s, false);
    w.reports().post();
    DialogAnswerer answers;
    // Calls done directly, because the disabled button could not be clicked. The window itself has
    // to refuse the result.
    w.form->done(QDialog::Accepted);
    EXPECT_TRUE(w.form->isVisible()) << "OK is refused while Aceptar is disabled";
    // Unlike with the write right, the pending edit is dropped without a question.
    w.form->bCancela->click();
    EXPECT_FALSE(w.form->isVisible());
    EXPECT_TRUE(answers.boxTexts().isEmpty());
    EXPECT_FALSE(w.reports().hasChanges());
}
