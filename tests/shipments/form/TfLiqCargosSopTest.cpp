/*
 * Tests the read-only list of settlement charges and the rules by which the test server hands out
 * the rows behind it. One table of descriptors drives both the seed and the queries, so the three
 * charge tables get the same three rows and the same checks. The first test loads one table and
 * inspects the dialog from a timer while exec blocks; the second needs no dialog and counts the
 * rows that each login and shipment receives.
 */
#include "shipments/form/TfLiqCargosSop.h"

#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Settlement charges of the seed's first shipment (branch 000001) and of its third (branch
// 000002, which the branch user of 000001 cannot see), each table with a row of another branch
// of the first shipment that its parameters leave out.
QString tfLiqCargosSopFila(const char* tabla, const char* agencia, const char* precio, const char* valor, const char* envio,
                           const char* tipo)
{
    // envio is the full 22-digit key: 6 digits of charging branch, 6 of origin, 10 of delivery
    // note. V_COD_ENVIO is the short code without the origin, so 0000010000010000000001 gives
    // 0000010000000001. The amounts agree with each other: 2 units at 6 make the total of 12.
    const QString codigo = QString::fromLatin1(envio);
    return u"row\t"_s + QLatin1StringView(tabla) + u"\tV_COD_ENVIO="_s + codigo.left(6) + codigo.right(10) + u'\t'
           + QLatin1StringView(agencia) + u'=' + QLatin1StringView(valor) + u"\tV_COD_AGE_CARGO="_s + codigo.left(6)
           + u"\tV_COD_AGE_ORI="_s + codigo.mid(6, 6) + u"\tV_ALBARAN="_s + codigo.right(10) + u"\tV_COD_TIPO_CAR="_s
           + QLatin1StringView(tipo) + u"\tV_DES=Cargo "_s + QLatin1StringView(tipo)
           + u"\tF_UNIDADES=2\t"_s + QLatin1StringView(precio) + u"=6\tF_TOTAL=12\tI_NUM=1\n"_s;
}

// What differs between the three tables: the name of the branch field, the name of the price field
// and the member that holds the table. A pointer to member needs no module to exist when this
// array is initialised.
const struct TfLiqCargosSopTabla {
    const char* tabla;
    const char* agencia;
    const char* precio;
    MemTable TfcdmConsultas::*miembro;
} tfLiqCargosSopTablas[] = {
    {"CONS_LIQ_CARGOS_SOP", "V_COD_AGE_SOP", "F_PRECIO_SOP", &TfcdmConsultas::tbConsLiqCargosSop},
    {"CONS_LIQ_CARGOS_REP_D", "V_COD_AGE_CARGA", "F_PRECIO_REP", &TfcdmConsultas::tbConsLiqCargosRepD},
    {"CONS_LIQ_CARGOS_REP_R", "V_COD_AGE_CARGA", "F_PRECIO_REP", &TfcdmConsultas::tbConsLiqCargosRepR},
};

// Gives nine rows, three for each table. For the first shipment, REX belongs to branch 000001 and
// SEG to 000002; KM is the row of the other shipment.
QString tfLiqCargosSopSeed()
{
    QString seed;
    for (const TfLiqCargosSopTabla& t : tfLiqCargosSopTablas) {
        seed += tfLiqCargosSopFila(t.tabla, t.agencia, t.precio, "000001", "0000010000010000000001", "REX");
        seed += tfLiqCargosSopFila(t.tabla, t.agencia, t.precio, "000002", "0000010000010000000001", "SEG");
        seed += tfLiqCargosSopFila(t.tabla, t.agencia, t.precio, "000001", "0000020000020000000002", "KM");
    }
    return seed;
}

// The table fetched from the stand-in for a short code and a branch, as the shipment form loads it.
void tfLiqCargosSopCarga(MemTable& tabla, const char* agencia, const QString& envio, const QString& codAge)
{
    // Closing and clearing first keeps a parameter of an earlier query out of this one; both
    // parameters must be set before open, which sends them.
    tabla.close();
    tabla.clearParams();
    tabla.setParam(u"V_COD_ENVIO"_s, envio);
    tabla.setParam(QLatin1StringView(agencia), codAge);
    tabla.open();
}

} // namespace

TEST(TfLiqCargosSopTest, ListsTheSupportingBranchsChargesReadOnlyAndCerrarCancels)
{
    OnShipmentServer o(Login::Staff, tfLiqCargosSopSeed());
    ASSERT_TRUE(o.loggedIn);
    tfLiqCargosSopCarga(fcdmConsultas->tbConsLiqCargosSop, "V_COD_AGE_SOP", u"0000010000000001"_s, u"000001"_s);

    const std::unique_ptr<TfLiqCargosSop> w(TfFormBase::Nuevo<TfLiqCargosSop>());
    // Shows that the timer's checks got past the wait for the window; the result of exec alone
    // would not tell.
    bool visto = false;
    QTimer::singleShot(0, w.get(), [&visto, v = w.get()] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        visto = true;
        widgets::GridTableView& t = *v->tvLiqCargos;
        EXPECT_EQ(v->windowTitle(), u"Listado de cargos de la liquidación"_s);
        EXPECT_EQ(t.table(), &fcdmConsultas->tbConsLiqCargosSop);
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_EQ(t.cellValue(0, t.columnByField(u"V_COD_TIPO_CAR"_s)).toString(), u"REX"_s);
        EXPECT_EQ(t.cellValue(0, t.columnByField(u"V_DES"_s)).toString(), u"Cargo REX"_s);
        for (const char* campo : {"F_UNIDADES", "F_PRECIO_SOP", "F_TOTAL", "I_NUM"})
            EXPECT_TRUE(t.columnByField(QLatin1StringView(campo))->isVisible()) << campo;
        EXPECT_DOUBLE_EQ(t.cellValue(0, t.columnByField(u"F_TOTAL"_s)).toDouble(), 12);
        EXPECT_TRUE(t.filterRowVisible());
        EXPECT_TRUE(t.columnAutoWidth());
        EXPECT_FALSE(t.options().editing || t.options().inserting || t.options().deleting);
        EXPECT_EQ(v->AyudaTeclado(v->grLiqCargos), u"[Esc] Cerrar"_s);
        EXPECT_EQ(v->AyudaTeclado(v->bCerrar), u"[Intro, Esc] Cerrar"_s);
        v->bCerrar->click();
    });
    EXPECT_EQ(w->exec(), QDialog::Rejected);
    EXPECT_TRUE(visto);
}

TEST(TfLiqCargosSopTest, TheStandInGivesEachTablesRowsByItsParametersToTheStaffWhoSeeTheShipment)
{
    // Both zero counts come from who is asking, not from a lack of rows. The KM row matches the
    // second case's shipment and branch 000001, and the REX row matches the customer's query, yet
    // neither may be delivered. In the first case the branch parameter leaves out SEG, so 1 row
    // remains.
    const struct {
        Login login;
        const char* envio;
        int filas;
    } casos[] = {
        {Login::Staff, "0000010000000001", 1},
        {Login::Staff, "0000020000000002", 0}, // another branch's shipment
        {Login::Customer, "0000010000000001", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(loginName(c.login)) + ' ' + c.envio);
        OnShipmentServer o(c.login, tfLiqCargosSopSeed());
        ASSERT_TRUE(o.loggedIn);
        for (const TfLiqCargosSopTabla& t : tfLiqCargosSopTablas) {
            SCOPED_TRACE(t.tabla);
            // The member pointer is applied to the module in use for this case, after its server
            // has been set up.
            MemTable& tabla = (*fcdmConsultas).*t.miembro;
            tfLiqCargosSopCarga(tabla, t.agencia, QString::fromLatin1(c.envio), u"000001"_s);
            ASSERT_EQ(tabla.recordCount(), c.filas);
            if (c.filas > 0) {
                EXPECT_EQ(tabla.value(u"V_COD_TIPO_CAR"_s).toString(), u"REX"_s) << "the row of the branch asked for";
            }
        }
    }
}
