/*
 * Runs the pickup validation window against the demo server, from pressing the filter to
 * validating or printing the rows it brings. Both tests log in on the same seed, show the window
 * and let pending events run before they apply the filter, because the two actions work on the
 * fetched rows. The window reaches some of its data through global pointers; a test that sets one
 * also adds a scope guard that puts it back to null, even when an ASSERT ends the test early.
 */
#include "pickups/reports/TfInfRecCli.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/reporting/Report.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Three pickups of the demo's branch to validate today, two by "Norte", and one validated already.
const QString infRecCliSeed = [] {
    QString seed;
    const struct {
        const char* cod;
        const char* remitente;
        int validada;
    } filas[] = {{"8000000001", "Norte", 0}, {"8000000002", "Sur", 0}, {"8000000003", "Norte", 0}, {"8000000004", "Norte", 1}};
    // The rows share date, branch and customer, so B_VALIDADA is what keeps the fourth out of the
    // list, and the sender is what the grid filter later separates.
    for (const auto& f : filas)
        seed += u"row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001"
                "\tV_COD_AGE_DES=000001\tD_FEC_REC=today\tV_COD_CLI=00001\tV_NOM_ORI=%2\tV_NOM_DES=Validar\tB_VALIDADA=%3\n"_s
                    .arg(QString::fromLatin1(f.cod), QString::fromLatin1(f.remitente), QString::number(f.validada));
    return seed;
}();

// The codes of the seeded rows the table holds.
QStringList sembradas(MemTable& t)
{
    // The table may hold other pickups of the demo, so only codes with the seed's prefix are kept.
    // The walk leaves the table's cursor at the end.
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        if (t.value(u"V_COD"_s).toString().startsWith(u"8000000"))
            out.append(t.value(u"V_COD"_s).toString());
    return out;
}

} // namespace

TEST(TfInfRecCliServer, ValidarTodosAsksWithTheCountOfTheRowsShownValidatesThemAndTheyLeave)
{
    testsupport::OnDemoServer s(infRecCliSeed, true);
    ASSERT_TRUE(s.loggedIn);
    // The row's menu name must equal the one given to setNomMenu below; that match is what grants
    // the writing right and enables "bbtnValTodos".
    DataModules::openLocal(s.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnValRec"_s}, {u"V_TIPO"_s, u"LE"_s}}});
    TfFormBase::setTablaPerfiles(&s.d->client.tbPerfiles);
    // The table belongs to s, which is declared earlier and so destroyed later: the pointer is
    // null again before the table goes.
    const auto sinPerfiles = qScopeGuard([] { TfFormBase::setTablaPerfiles(nullptr); });
    std::unique_ptr<TfInfRecCli> ventana(TfFormBase::Nuevo<TfInfRecCli>());
    ventana->setNomMenu(u"bbtnValRec"_s);
    ventana->show();
    QCoreApplication::processEvents();
    MemTable& tabla = s.d->consultas.tbInfValRec;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    ventana->bbtnAplicarFiltroClick();
    ASSERT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(sembradas(tabla), (QStringList{u"8000000001"_s, u"8000000002"_s, u"8000000003"_s})) << "not the validated one";

    widgets::GridTableView& vista = *ventana->grdInfBase();
    // Hides "Sur" in the grid while the table still holds it, so the validation can be seen to
    // follow the rows shown and not the rows loaded.
    vista.setColumnFilter(vista.columnByField(u"V_NOM_ORI"_s), dataset::GridFilterCondition::Operator::Equal, u"Norte"_s);
    QAction* validar = ventana->barmngOtros()->action(u"bbtnValTodos"_s);
    ASSERT_TRUE(validar->isEnabled()) << "the menu entry's writing right";
    // Taken before the action, since validated rows leave the grid, and the result message must
    // repeat the number asked about. It is not fixed at two because the demo's own rows could
    // match as well.
    const int filas = vista.rowCount();
    ASSERT_GE(filas, 2);
    validar->trigger();
    ASSERT_EQ(cajas.texts().size(), 2) << cajas.texts().join(u'\n').toStdString();
    EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(cajas.texts()[0], u"Se van a validar %1 recogidas. ¿Desea continuar?"_s.arg(filas));
    EXPECT_EQ(cajas.texts()[1], u"Se han validado %1 recogidas."_s.arg(filas));
    // With the filter gone "Sur" is shown again, which gives the "No" step below a row to ask
    // about.
    vista.clearFilter();
    EXPECT_EQ(sembradas(tabla), QStringList{u"8000000002"_s}) << "the validated rows leave the list";

    // "No" validates nothing.
    cajas.clear();
    // The queued answer comes before the recorder's standing Yes. A single text then means that
    // the question was shown and no result followed.
    cajas.queue(QMessageBox::No);
    validar->trigger();
    EXPECT_EQ(cajas.texts().size(), 1);
    EXPECT_EQ(sembradas(tabla), QStringList{u"8000000002"_s});
}

// "Imprimir": the report "InfRecCli" over the listed rows with the filter's dates, exported to PDF
// and read back.
TEST(TfInfRecCliServer, ThePrintListsThePickupsUnderTheFiltersDates)
{
    testsupport::OnDemoServer s(infRecCliSeed, true);
    ASSERT_TRUE(s.loggedIn);
    TfcdmReports informes{s.d->client};
    fcdmReports = &informes;
    for (MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after informes, so it runs first and the global never points to a destroyed module.
    // The report engine is shared as well, so its data sets, template and pages are cleared for
    // the next test.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    std::unique_ptr<TfInfRecCli> ventana(TfFormBase::Nuevo<TfInfRecCli>());
    ventana->show();
    QCoreApplication::processEvents();
    MessageBoxRecorder cajas;
    ventana->bbtnAplicarFiltroClick();
    const std::optional<QString> texto = testsupport::textoImpreso(
        s.dir.file(u"valrec.pdf"_s), [&] { ventana->barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    // Checked before the skip, so an unexpected message still counts where pdftotext is missing.
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // No value means that the text could not be read back; an empty one means that no preview came
    // up, which is a failure.
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
    for (const char* codigo : {"8000000001", "8000000002", "8000000003"})
        EXPECT_TRUE(texto->contains(QString::fromLatin1(codigo))) << codigo;
    EXPECT_FALSE(texto->contains(u"8000000004"_s)) << "the validated one is not listed";
    EXPECT_TRUE(texto->contains(QDate::currentDate().toString(u"dd/MM/yyyy"_s))) << texto->toStdString();
}
