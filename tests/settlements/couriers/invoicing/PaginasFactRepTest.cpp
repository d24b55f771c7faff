// The courier invoicing's filter panel alone on the local data modules: the couriers' tab lists the
// branch's active couriers, the providers' tab the branch's providers (asked for by the session's
// branch), both ticked under "Todos"; unticking one item unticks "Todos" alone; and what the panel
// reads into the choices.
#include "settlements/couriers/invoicing/form/PaginasFactRep.h"

#include "base/appGlobales.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/ContextoPaginaSinHost.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Puts the three filter pages on tables filled in memory, with no server and no window around
// them. Tests change the widgets directly and read the outcome with Lee, as the caller of the
// panel would receive it.
struct PanelFactRep : ModulosSinHost {
    PanelFactRep()
    {
        SesionActiva.CodAgencia = u"000001"_s;
        // The rows are out of code order and one courier is inactive. The list is expected as
        // REP01, REP02: sorted by name, Dos would come before Uno, and REP09 must be missing.
        DataModules::openLocal(dm.mantenimientos.tbRepartidores,
                               {{{u"V_COD"_s, u"REP02"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Dos"_s}, {u"B_ACTIVO"_s, true}},
                                {{u"V_COD"_s, u"REP01"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Uno"_s}, {u"B_ACTIVO"_s, true}},
                                {{u"V_COD"_s, u"REP09"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Baja"_s}, {u"B_ACTIVO"_s, false}}});
        DataModules::openLocal(dm.mantenimientos.tbProveedoresRep,
                               {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"PR2"_s}, {u"V_NOM"_s, u"Vega"_s}},
                                {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD"_s, u"PR1"_s}, {u"V_NOM"_s, u"Lince"_s}}});
        // Loaded after the session's branch and both tables are in place, since the lists are
        // filled from them at this point.
        repartidores.Carga();
        proveedores.Carga();
    }
    // As a member it is built before the constructor's body changes the session's branch.
    testsupport::SesionActivaGuard sesion;
    PaginaFechasFactRep fechas;
    PaginaRepartidoresFactRep repartidores;
    PaginaProveedoresFactRep proveedores;
};

} // namespace

TEST(PaginasFactRep, TheListsHoldTheActiveCouriersAndTheProvidersTickedUnderTodos)
{
    PanelFactRep p;
    EXPECT_EQ(p.repartidores.chlbLista()->codes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    EXPECT_EQ(p.repartidores.chlbLista()->checkedCodes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    EXPECT_EQ(p.proveedores.chlbLista()->codes(), (QStringList{u"PR1"_s, u"PR2"_s}));
    EXPECT_TRUE(p.repartidores.chbTodas()->isChecked());
    EXPECT_TRUE(p.proveedores.chbTodas()->isChecked());

    // One item unticked: "Todos" goes, the other item stays ticked; the choices follow.
    p.repartidores.chlbLista()->setItemChecked(0, false);
    EXPECT_FALSE(p.repartidores.chbTodas()->isChecked());
    EXPECT_EQ(p.repartidores.chlbLista()->checkedCodes(), QStringList{u"REP02"_s});
    SeleccionFactRep seleccion;
    // Both pages write into the same object, each its own part: the couriers' choice read first is
    // still there after the providers' page has been read.
    p.repartidores.Lee(seleccion);
    p.proveedores.Lee(seleccion);
    EXPECT_FALSE(seleccion.repartidores.todos);
    EXPECT_EQ(seleccion.repartidores.codigos, QStringList{u"REP02"_s});
    EXPECT_TRUE(seleccion.proveedores.todos);
    // "Todos" ticked again ticks every item.
    p.repartidores.chbTodas()->setChecked(true);
    // In this direction the box does act on the items: REP01, unticked above, is ticked again.
    EXPECT_EQ(p.repartidores.chlbLista()->checkedCodes(), (QStringList{u"REP01"_s, u"REP02"_s}));
}

TEST(PaginasFactRep, TheDatesAndTheSettledChoiceAreRead)
{
    PanelFactRep p;
    // Ties the position in the combo box to the value read, 0 all, 1 yes, 2 no. Reordering the
    // combo's entries without the reading code would break this.
    const struct {
        int indice;
        LiquidadoFactRep liquidado;
    } casos[] = {{0, LiquidadoFactRep::Todos}, {1, LiquidadoFactRep::Si}, {2, LiquidadoFactRep::No}};
    EXPECT_EQ(p.fechas.cbbLiquidado->currentIndex(), 0);
    for (const auto& c : casos) {
        p.fechas.cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 11, 1)));
        p.fechas.cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 11, 30)));
        p.fechas.cbbLiquidado->setCurrentIndex(c.indice);
        // A fresh object on each pass, so a value left from the previous case cannot hide one that
        // was not read.
        SeleccionFactRep seleccion;
        p.fechas.Lee(seleccion);
        EXPECT_EQ(seleccion.liquidado, c.liquidado);
        EXPECT_EQ(seleccion.desde, QDate(2026, 11, 1));
        EXPECT_EQ(seleccion.hasta, QDate(2026, 11, 30));
    }
    // Today in the empty boxes at showing.
    p.fechas.cdeDesde->setDate(std::nullopt);
    p.fechas.cdeHasta->setDate(std::nullopt);
    // Called by hand, as the page is not shown in this test. It runs after both boxes are emptied
    // because it is what puts today into them.
    p.fechas.PasoMostrar();
    SeleccionFactRep seleccion;
    p.fechas.Lee(seleccion);
    EXPECT_EQ(seleccion.desde, QDate::currentDate());
    EXPECT_EQ(seleccion.hasta, QDate::currentDate());
}
