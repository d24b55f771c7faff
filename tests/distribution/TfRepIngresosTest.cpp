// The automatic deposit dialog on the demo: the couriers' totals, the branch's bank typed or chosen
// by F3, the confirmation, and the opening through the window registry.
#include "distribution/monitor/TfRepIngresos.h"

#include "distribution/RegistraDistribucion.h"
#include "base/appGlobales.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Copies the pairs in the order given, repeated and unknown codes included, so the caller decides
// what the dialog has to sort out. For example {REP02, 5} and {REP02, 7.25} become two entries
// with the same code, not one of 12.25.
RepReembolsosStructArray totalesIngresos(const QList<std::pair<QString, double>>& totales)
{
    RepReembolsosStructArray array;
    for (const auto& [codigo, total] : totales) {
        RepReembolsoStruct& r = array.AddNew();
        r.strCodRep = codigo;
        r.dTotal = total;
    }
    return array;
}

// The dialog on the demo for REP01 (10.5), REP02 (two totals, the last 7.25) and REP03 (none).
struct IngresosEnDemo {
    // The couriers, the totals and the destination are handed over between Crea and show, so the
    // dialog has them when it first appears. The wait is there because focus is only meaningful in
    // an active window. It is an EXPECT since the ASSERT macros return from the function and
    // cannot be used in a constructor.
    IngresosEnDemo()
    {
        form = std::make_unique<TfRepIngresos>();
        form->Crea();
        form->setRepartidores({u"REP01"_s, u"REP02"_s, u"REP03"_s});
        // The repeated REP02 checks that the later total replaces the earlier one. REP09, which is
        // not among the couriers set above, must add neither a row nor its 99 to the footer.
        form->setRepReembolsos(totalesIngresos({{u"REP02"_s, 5}, {u"REP01"_s, 10.5}, {u"REP02"_s, 7.25}, {u"REP09"_s, 99}}));
        form->setDestinoIdBancoIng(&destino);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // Types the bank's name and leaves the edit.
    void escribeBanco(const QString& nombre) const
    {
        // A message box may have taken the activation since the last call, and without an active
        // window moving the focus would not count as leaving the edit. The id in edIdBan is read
        // right after this method, so the focus goes to bAcepta for the typed name to be resolved
        // first.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->beNomBan->setFocus();
        form->beNomBan->setText(nombre);
        form->bAcepta->setFocus();
    }

    // Members are destroyed in reverse order, so the dialog goes first, then the demo server, and
    // last the guard of the session they both worked under. Keep the form below the other two.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    std::unique_ptr<TfRepIngresos> form;
    // The dialog is given this address and writes the chosen bank's id through it. The -1 tells an
    // untouched destination from a written one: it is still there after No and becomes 2 after
    // Yes.
    int destino = -1;
};

} // namespace

// The rows follow the couriers set in the dialog, not the totals array, whose first entry is
// REP02. REP03 has no entry there and must still appear, with 0.
TEST(TfRepIngresosTest, EachCourierShowsItsLastTotalOrZeroAndTheFooterSumsThem)
{
    IngresosEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    widgets::GridTableView& grid = *d.form->grdRepartidores;
    const widgets::GridColumn* repartidor = grid.columnByField(u"V_COD_REP"_s);
    const widgets::GridColumn* total = grid.columnByField(u"F_TOTAL"_s);
    ASSERT_TRUE(repartidor && total);
    EXPECT_EQ(repartidor->caption(), u"Repartidor"_s);
    EXPECT_EQ(total->caption(), u"Total"_s);
    const QList<std::pair<QString, double>> esperadas{{u"REP01"_s, 10.5}, {u"REP02"_s, 7.25}, {u"REP03"_s, 0}};
    ASSERT_EQ(grid.rowCount(), esperadas.size());
    for (int fila = 0; fila < grid.rowCount(); ++fila) {
        SCOPED_TRACE(fila);
        EXPECT_EQ(grid.cellValue(fila, repartidor).toString(), esperadas[fila].first);
        EXPECT_DOUBLE_EQ(grid.cellValue(fila, total).toDouble(), esperadas[fila].second);
    }
    // 10.5 + 7.25 + 0 = 17.75. Had the first REP02 total counted as well it would be 22.75, and
    // had REP09 been added it would pass 100.
    EXPECT_DOUBLE_EQ(grid.footerSummaryValue(total).toDouble(), 17.75);
    EXPECT_EQ(QApplication::focusWidget(), d.form->beNomBan) << "the focus on the bank";
}

TEST(TfRepIngresosTest, OnlyABankOfTheBranchIsAcceptedAndNoKeepsTheDialogWithIt)
{
    IngresosEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    // The branch's banks as the server gives them, and one of another branch the client must not take.
    DataModules::openLocal(fcdmConsultas->tbConsBancosAge, {{{u"I_ID"_s, 1}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM_BAN"_s, u"Banco de Valdemora"_s}},
                                                           {{u"I_ID"_s, 2}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM_BAN"_s, u"Caja Rural del Sur"_s}},
                                                           {{u"I_ID"_s, 3}, {u"V_COD_AGE"_s, u"000002"_s}, {u"V_NOM_BAN"_s, u"Banco del Norte"_s}}});
    const QString sinBanco = u"Debe elegir un banco para realizar correctamente el ingreso"_s;
    const QString pregunta = u"Se va a proceder a liquidar y realizar el ingreso automático ¿Desea continuar?"_s;
    const struct {
        const char* name;
        QString nombre;
        QString id;
    } refused[] = {
        {"no bank", QString(), QString()},
        {"a name no bank has", u"Banco Inexistente"_s, QString()},
        {"another branch's bank", u"Banco del Norte"_s, QString()},
    };
    // The cases share one dialog, so each also shows that a refusal leaves it usable. The recorder
    // is new in each round and is made before the name is typed, so a box raised on leaving the
    // edit would be counted too and break the single expected text.
    for (const auto& k : refused) {
        SCOPED_TRACE(k.name);
        MessageBoxRecorder cajas;
        d.escribeBanco(k.nombre);
        EXPECT_EQ(d.form->edIdBan->text(), k.id);
        d.form->bAceptaClick();
        EXPECT_EQ(cajas.texts(), QStringList{sinBanco});
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        EXPECT_TRUE(d.form->isVisible());
    }

    d.escribeBanco(u"Caja Rural del Sur"_s);
    EXPECT_EQ(d.form->edIdBan->text(), u"2"_s);
    {
        // The block ends this recorder before the one that answers Yes is made, so each box is
        // answered and counted by just one of them.
        MessageBoxRecorder cajas(QMessageBox::No);
        d.form->bAceptaClick();
        EXPECT_EQ(cajas.texts(), QStringList{pregunta});
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_TRUE(d.form->isVisible()) << "No keeps the dialog";
        EXPECT_EQ(d.form->beNomBan->text(), u"Caja Rural del Sur"_s);
        EXPECT_EQ(d.destino, -1);
    }
    MessageBoxRecorder cajas(QMessageBox::Yes);
    d.form->bAceptaClick();
    EXPECT_EQ(cajas.texts(), QStringList{pregunta});
    EXPECT_EQ(d.form->result(), QDialog::Accepted);
    // The id 2 is the I_ID of Caja Rural del Sur. It must arrive both in the dialog's own field
    // and in the caller's variable given through setDestinoIdBancoIng.
    EXPECT_EQ(d.form->IdBancoIng, 2);
    EXPECT_EQ(d.destino, 2);
}

TEST(TfRepIngresosTest, F3ChoosesAmongTheBranchsBanksUnderTheDialogsMenuEntry)
{
    IngresosEnDemo d;
    ASSERT_TRUE(d.o.loggedIn);
    d.form->setNomMenu(u"bbtnControlRepartidores"_s);
    MemTable& bancos = fcdmConsultas->tbConsBancosAge;
    ListaPrueba* abierta = nullptr;
    QString menu;
    QStringList listados;
    // The test registers its own list under the name that F3 opens. The registration is held in a
    // local so that it lasts until the key has been pressed and the results are checked.
    const core::Registration lista = RegistraFormularioLista(u"TfManConsBancosAge"_s, [&] {
        auto l = std::make_unique<ListaPrueba>(&bancos, [&](MemTable& t) {
            // abierta is null until the factory sets it below, so this step may run only once the
            // list has been made. It notes the menu entry and the visible banks before it moves
            // the record, because the walk to the end would undo an earlier locate.
            menu = abierta->NomMenu;
            for (t.first(); !t.eof(); t.next())
                listados << t.value(u"V_NOM_BAN"_s).toString();
            return t.locate(u"V_NOM_BAN"_s, core::Variant(u"Caja Rural del Sur"_s));
        });
        abierta = l.get();
        return std::unique_ptr<ListFormInterface>(std::move(l));
    });
    d.form->beNomBan->setFocus();
    QTest::keyClick(d.form->beNomBan, Qt::Key_F3);
    EXPECT_EQ(menu, u"bbtnControlRepartidores"_s);
    EXPECT_EQ(listados, (QStringList{u"Banco de Valdemora"_s, u"Caja Rural del Sur"_s})) << "the branch's banks alone, by name";
    EXPECT_EQ(d.form->beNomBan->text(), u"Caja Rural del Sur"_s);
    EXPECT_EQ(d.form->edIdBan->text(), u"2"_s);
}

TEST(TfRepIngresosTest, TheRegistryOpeningGivesTheBankAfterOkAndNoneAfterCancelOrUnregistered)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    TfFormBase dueno;
    const RepReembolsosStructArray totales = totalesIngresos({{u"REP01"_s, 10.5}});
    // The same call as in the cases below, made before RegistraDistribucion. With no form
    // registered it gives an empty optional instead of failing.
    EXPECT_FALSE(TfRepIngresos::EligeBanco(dueno, {u"REP01"_s}, totales)) << "not registered";

    const core::Registrations registro = RegistraDistribucion();
    const struct {
        const char* name;
        bool acepta;
        std::optional<int> banco;
    } cases[] = {
        {"Cancelar", false, std::nullopt},
        {"a bank, Aceptar and Yes", true, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        MessageBoxRecorder cajas(QMessageBox::Yes);
        QStringList filas;
        // The step is set up before EligeBanco, which gives its answer only when the dialog is
        // done. It also fills filas, so the check after the call fails if the dialog never
        // appeared.
        alMostrarse<TfRepIngresos>([&](TfRepIngresos& f) {
            for (int fila = 0; fila < f.grdRepartidores->rowCount(); ++fila)
                filas << f.grdRepartidores->cellText(fila, f.grdRepartidores->columnByField(u"V_COD_REP"_s));
            if (!k.acepta) {
                f.bCancela->click();
                return;
            }
            f.beNomBan->setText(u"Banco de Valdemora"_s);
            // The focus leaves the bank before the click, so the name has become an id by the time
            // the dialog is accepted. The recorder then answers Yes to the confirmation.
            f.bAcepta->setFocus();
            f.bAcepta->click();
        });
        EXPECT_EQ(TfRepIngresos::EligeBanco(dueno, {u"REP01"_s}, totales), k.banco);
        EXPECT_EQ(filas, QStringList{u"REP01"_s});
    }
}
