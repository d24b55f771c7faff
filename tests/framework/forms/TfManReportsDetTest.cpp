/*
 * Checks the list of report variants and its edit dialog against a server session. Both work on
 * the detail table that ReportWindows supplies: the list deletes its current row and remembers
 * whether the variant in use was among those deleted, while the dialog turns a visibility choice
 * into user and branch codes. Results are read again from the server, so they show what was stored
 * and not what the table still held.
 */
#include "framework/forms/TfManReportsDet.h"

#include "framework/forms/TfEdReportsDet.h"
#include "framework/forms/appReports.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/Printers.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/framework/forms/ReportWindowsSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

TEST(TfManReportsDet, DeletingTheVariantInUseIsReportedAndOthersAreNot)
{
    ReportWindows w(u"LE"_s);
    ASSERT_TRUE(w.server.loggedIn);
    const int first = w.addVariant(u"ConsImprEtiq"_s, u"Primera"_s);
    const int second = w.addVariant(u"ConsImprEtiq"_s, u"Segunda"_s, u"DEMO"_s);
    // Belongs to another report, so it must stay out of the list and survive the deletions.
    w.addVariant(u"ConsImprEtiqDev"_s, u"De otro informe"_s);
    MemTable& det = w.reports().tbReportsDet;
    // The report has to be the current row before the filter is applied, because the variants
    // shown are those of that report.
    w.reports().tbReports.locate(u"V_COD"_s, u"ConsImprEtiq"_s);
    FiltraDetalleInforme(false);

    std::unique_ptr<TfManReportsDet> list(TfFormBase::Nuevo<TfManReportsDet>());
    list->setNomMenu(u"acInformes"_s);
    // Marks the second variant as the one in use. Deleting the first must leave InfBorrado()
    // false; deleting this one turns it true.
    list->setIdInf(second);
    list->show();
    EXPECT_EQ(list->windowTitle(), u"Mantenimiento de informes"_s);
    EXPECT_EQ(list->grdManBaseDatosVista()->rowCount(), 2) << "the variants of the report only";
    EXPECT_TRUE(list->barmngOtros->action(u"bbtnImportarInf"_s)->isVisible());
    EXPECT_TRUE(list->barmngOtros->action(u"bbtnImportarInf"_s)->isEnabled());
    EXPECT_EQ(TablaPlantilla(), &det);
    EXPECT_EQ(CampoPlantilla(), u"IM_REP"_s);

    DialogAnswerer answers;
    ASSERT_TRUE(det.locate(u"I_ID"_s, first));
    // The confirmation is modal, so its answer has to be queued before BorraRegistro() asks.
    answers.queueButton(QMessageBox::Yes);
    EXPECT_TRUE(list->BorraRegistro());
    EXPECT_FALSE(list->InfBorrado());
    ASSERT_TRUE(det.locate(u"I_ID"_s, second));
    EXPECT_EQ(det.value(u"CV_TIPO"_s), core::Variant(u"Mi usuario"_s));
    answers.queueButton(QMessageBox::Yes);
    EXPECT_TRUE(list->BorraRegistro());
    EXPECT_TRUE(list->InfBorrado());
    // The filter would hide the other report's variant. Without it the count is three added less
    // two deleted, which is 1.
    det.setFiltered(false);
    EXPECT_EQ(w.reread(det).recordCount(), 1);
}

TEST(TfEdReportsDet, VisibilityDecidesTheUserAndBranchCodes)
{
    ReportWindows w(u"LE"_s);
    ASSERT_TRUE(w.server.loggedIn);
    // The variant starts with both a user and a branch, so a choice has to clear the code it does
    // not use.
    const int id = w.addVariant(u"ConsImprEtiq"_s, u"Variante"_s, u"DEMO"_s, u"000001"_s);
    MemTable& det = w.reports().tbReportsDet;
    ASSERT_TRUE(det.locate(u"I_ID"_s, id));

    // Each case names the radio button by pointer to member, then the user, branch and type
    // expected after saving. The order matters: the general case stores both codes empty, so DEMO
    // in the last one must be filled in by the dialog and cannot be left over.
    const struct {
        QRadioButton* TfEdReportsDet::*choice;
        const char* usu;
        const char* age;
        const char* tipo;
    } cases[] = {{&TfEdReportsDet::rbAgencia, "", "000001", "Mi agencia"},
                 {&TfEdReportsDet::rbGeneral, "", "", "General"},
                 {&TfEdReportsDet::rbSoloUsuario, "DEMO", "", "Mi usuario"}};
    bool firstOpen = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        std::unique_ptr<TfEdReportsDet> form(TfFormBase::Nuevo<TfEdReportsDet>());
        form->setNomMenu(u"acInformes"_s);
        form->dsDADataSource()->setTable(&det);
        form->setModo(TModoDatos::moEdicion);
        det.edit();
        form->show();
        EXPECT_EQ(form->windowTitle(), u"Edición de informes"_s);
        EXPECT_FALSE(form->pnCodigo()->isVisible());
        // Later rounds open what the previous choice saved, so the original variant can be checked
        // in the first round only.
        if (firstOpen) {
            EXPECT_TRUE(form->rbSoloUsuario->isChecked()) << "a user's variant, also with a branch";
        }
        firstOpen = false;
        (form.get()->*c.choice)->setChecked(true);
        ASSERT_TRUE(form->GrabaRegistro());
        // The table is read again and the row located anew by its id, since the reload need not
        // leave it current.
        MemTable& saved = w.reread(det);
        ASSERT_TRUE(saved.locate(u"I_ID"_s, id));
        EXPECT_EQ(saved.value(u"V_COD_USU"_s).toString(), QString::fromLatin1(c.usu));
        EXPECT_EQ(saved.value(u"V_COD_AGE"_s).toString(), QString::fromLatin1(c.age));
        EXPECT_EQ(saved.value(u"CV_TIPO"_s).toString(), QString::fromLatin1(c.tipo));
    }
}
