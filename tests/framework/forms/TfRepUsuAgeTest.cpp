/*
 * Checks the window that assigns a report variant to the logged-in user or to the branch. The grid
 * edits tbDefInfUsuAge, a table of the form's own with a row per report, and posting a row writes
 * the choice into the user or the branch table, whichever the mode selects. An I_ID_REP_DET of 0
 * stands for the default template and has no stored row. The tests choose, reset and delete
 * variants, then reread the tables to see what the server kept.
 */
#include "framework/forms/TfRepUsuAge.h"

#include "framework/forms/TfManReportsDet.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/Printers.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/framework/forms/ReportWindowsSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Prepares two variants of ConsImprEtiq and turns B_ASIG off for ConsImprEtiqDev before the form
// exists, then opens it in the requested mode.
struct AssignmentWindow : ReportWindows {
    AssignmentWindow(TModoUsuAge modo, const QString& right) : ReportWindows(right)
    {
        mine = addVariant(u"ConsImprEtiq"_s, u"Mía"_s, u"DEMO"_s);
        general = addVariant(u"ConsImprEtiq"_s, u"General"_s);
        MemTable& rep = reports().tbReports;
        rep.locate(u"V_COD"_s, u"ConsImprEtiqDev"_s);
        rep.edit();
        rep.setValue(u"B_ASIG"_s, false);
        rep.post();
        EXPECT_TRUE(GrabaTabla(rep));
        form = TfFormBase::Nuevo<TfRepUsuAge>();
        form->setNomMenu(u"acInformes"_s);
        // The mode is set before show, because the window fills its rows on opening.
        form->setModoUsuAge(modo);
        form->show();
    }
    ~AssignmentWindow() { delete form; }
    bool goTo(const QString& key)
    {
        for (int row = 0; row < form->grdDefInfUsuAge->rowCount(); ++row)
            if (form->grdDefInfUsuAge->tablePositionOfRow(row) >= 0) {
                form->grdDefInfUsuAge->setFocusedRow(row);
                if (form->tbDefInfUsuAge.value(u"V_COD"_s).toString() == key)
                    return true;
            }
        return false;
    }
    // The post is what triggers saving; the caller must have placed the cursor on the right report
    // with goTo.
    void choose(int id)
    {
        form->tbDefInfUsuAge.edit();
        form->tbDefInfUsuAge.setValue(u"I_ID_REP_DET"_s, id);
        form->tbDefInfUsuAge.post();
    }

    int mine = 0, general = 0;
    TfRepUsuAge* form = nullptr;
};

} // namespace

TEST(TfRepUsuAge, ChoosingAVariantSavesTheUsersAssignmentAndDefectoTakesItBack)
{
    AssignmentWindow w(TModoUsuAge::mouaUsuario, u"LE"_s);
    ASSERT_TRUE(w.server.loggedIn);
    EXPECT_EQ(w.form->windowTitle(), u"Definición de informes por usuario"_s);
    EXPECT_EQ(&w.form->tablaAsignacion(), &w.reports().tbReportsDetUsu);
    // One row for every report of the demo.
    EXPECT_EQ(w.form->tbDefInfUsuAge.recordCount(), w.reports().tbReports.recordCount());
    EXPECT_GE(w.form->tbDefInfUsuAge.recordCount(), 12);

    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    EXPECT_EQ(w.form->textoVariante(w.form->tbDefInfUsuAge.value(u"I_ID_REP_DET"_s)), u"Defecto"_s);
    EXPECT_TRUE(w.form->grdDefInfUsuAgeI_ID_REP_DET->isEditable());
    QStringList offered;
    for (const auto& item : w.form->grdDefInfUsuAgeI_ID_REP_DET->imageItems())
        offered.append(item.description);
    EXPECT_EQ(offered, (QStringList{u"Mía"_s, u"General"_s})) << "no item for the default template";

    // A report without an assignment gets one with the login's user.
    w.choose(w.general);
    EXPECT_EQ(w.form->textoVariante(w.general), u"General"_s);
    // The table is read again, so these checks see what was saved and not just the local rows.
    MemTable& usu = w.reread(w.reports().tbReportsDetUsu);
    ASSERT_EQ(usu.recordCount(), 1);
    EXPECT_EQ(usu.value(u"V_COD_REP"_s), core::Variant(u"ConsImprEtiq"_s));
    EXPECT_EQ(usu.value(u"V_COD_USU"_s), core::Variant(u"DEMO"_s));
    EXPECT_EQ(usu.value(u"I_ID_REP_DET"_s).toInt(), w.general);
    w.choose(w.mine);
    EXPECT_EQ(w.reread(w.reports().tbReportsDetUsu).value(u"I_ID_REP_DET"_s).toInt(), w.mine);

    DialogAnswerer answers;
    answers.queueButton(QMessageBox::Yes);
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    w.form->pulsa(u"bbtnAsociarDefecto"_s);
    EXPECT_EQ(answers.boxTexts().value(0), u"Confirmación|¿Desea asociar el informe por defecto?"_s);
    EXPECT_EQ(w.form->tbDefInfUsuAge.value(u"I_ID_REP_DET"_s).toInt(), 0);
    // Going back to the default deletes the assignment; a row with 0 is not kept.
    EXPECT_TRUE(w.reread(w.reports().tbReportsDetUsu).isEmpty());

    // A report users may not choose for keeps its cell read-only.
    ASSERT_TRUE(w.goTo(u"ConsImprEtiqDev"_s));
    EXPECT_FALSE(w.form->grdDefInfUsuAgeI_ID_REP_DET->isEditable());
    EXPECT_EQ(w.form->textoVariante(0), u"Defecto"_s);
}

TEST(TfRepUsuAge, TheBranchModeAndTheReadOnlyRight)
{
    AssignmentWindow w(TModoUsuAge::mouaAgencia, u"SL"_s);
    ASSERT_TRUE(w.server.loggedIn);
    EXPECT_EQ(w.form->windowTitle(), u"Definición de informes por agencia"_s);
    EXPECT_EQ(&w.form->tablaAsignacion(), &w.reports().tbReportsDetAge);
    EXPECT_FALSE(w.form->barmngRepUsuAge->action(u"bbtnAsociarDefecto"_s)->isEnabled());
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    EXPECT_FALSE(w.form->grdDefInfUsuAgeI_ID_REP_DET->isEditable());

    // An assignment made elsewhere shows when the window opens.
    MemTable& age = w.reports().tbReportsDetAge;
    age.append();
    age.setValue(u"V_COD_REP"_s, u"ConsImprEtiq"_s);
    age.setValue(u"I_ID_REP_DET"_s, w.general);
    age.post();
    ASSERT_TRUE(GrabaTabla(age));
    // The test sets no V_COD_AGE, yet the reread row has one: it is filled in when the row is
    // added or saved.
    EXPECT_EQ(w.reread(age).value(u"V_COD_AGE"_s), core::Variant(u"000001"_s));
    // Showing the window again makes it rebuild its rows, which is when the new assignment
    // appears.
    w.form->hide();
    w.form->show();
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    EXPECT_EQ(w.form->tbDefInfUsuAge.value(u"I_ID_REP_DET"_s).toInt(), w.general);
}

TEST(TfRepUsuAge, DeletingTheVariantInUseFromTheListPutsTheRowBackToDefecto)
{
    AssignmentWindow w(TModoUsuAge::mouaUsuario, u"LE"_s);
    ASSERT_TRUE(w.server.loggedIn);
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    w.choose(w.mine);
    ASSERT_EQ(w.reread(w.reports().tbReportsDetUsu).recordCount(), 1);

    // In the list: the variant in use is deleted (Yes to the question), then the list is closed.
    DialogAnswerer answers;
    answers.queueButton(QMessageBox::Yes);
    int listed = -1;
    // The call to pulsa blocks while the list is open as a modal window, so the steps inside it
    // are queued first and run from the list's own event loop. They must end by closing the list,
    // or pulsa would not return.
    QTimer::singleShot(0, w.form, [&] {
        auto* list = qobject_cast<TfManReportsDet*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        listed = list->tabla()->recordCount();
        // The list opens on the variant in use.
        EXPECT_EQ(list->IdInf(), w.mine);
        list->tabla()->locate(u"I_ID"_s, w.mine);
        list->BorraRegistro();
        list->reject();
    });
    w.form->pulsa(u"bbtnVerInf"_s);
    // The count taken before deleting is 2, Mía and General. Still -1 would mean that the queued
    // steps did not run.
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(w.form->tbDefInfUsuAge.value(u"I_ID_REP_DET"_s).toInt(), 0);
    // The variants table is shared, so a filter left on by the list would hide rows from whatever
    // reads it next.
    EXPECT_FALSE(w.reports().tbReportsDet.isFiltered());
    EXPECT_EQ(w.form->textoVariante(w.mine), QString::number(w.mine)) << "the deleted variant is gone from the list";
}

// Deleting the window's controls takes the focus out of its grid: the handler that posts the
// row on leaving the grid must not run then, over a table already destroyed.
TEST(TfRepUsuAge, AWindowDestroyedWhileItsGridHasTheFocusSavesNothing)
{
    AssignmentWindow w(TModoUsuAge::mouaUsuario, u"LE"_s);
    ASSERT_TRUE(w.goTo(u"ConsImprEtiq"_s));
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form));
    w.form->grdDefInfUsuAge->setFocus();
    ASSERT_TRUE(w.form->grDefInfUsuAge->isAncestorOf(QApplication::focusWidget()));
    w.form->tbDefInfUsuAge.edit();
    w.form->tbDefInfUsuAge.setValue(u"I_ID_REP_DET"_s, w.general);
    // The row is still in edit here. The pointer is cleared after the delete so that the
    // destructor of w does not delete the form again.
    delete w.form;
    w.form = nullptr;
    EXPECT_TRUE(w.reread(w.reports().tbReportsDetUsu).isEmpty());
}
