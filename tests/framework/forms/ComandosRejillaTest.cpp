/*
 * Checks the entries of a grid's drop-down menu, which are told apart by their button name. Three
 * functions share the names: mueve handles the row moves, ejecutaEnVista the filter and grouping
 * entries, and accionBase gives the name of the action that the remaining ones run. The first two
 * return false for a name that is not theirs, and accionBase returns empty text. sigueVista then
 * keeps the filter and move entries enabled according to the view's current row and filter. The
 * fixture gives each test a fresh view over a table of four rows.
 */
#include "framework/forms/ComandosRejilla.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QHash>
#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using widgets::GridTableView;

namespace {

class ComandosRejillaTest : public ::testing::Test {
protected:
    ComandosRejillaTest()
    {
        table.setFields(dataset::FieldDefParser::parse(u"V_COD t6 K; V_POB t20"_s));
        table.open();
        // The towns are chosen for the filters: MADRID leaves two rows, LEON one and BURGOS none.
        for (const auto& [cod, pob] : {std::pair{"000001", "MADRID"}, {"000002", "SEVILLA"}, {"000003", "MADRID"}, {"000004", "LEON"}}) {
            table.append();
            table.setValue(u"V_COD"_s, QString::fromLatin1(cod));
            table.setValue(u"V_POB"_s, QString::fromLatin1(pob));
            table.post();
        }
        // Filling the table moves its cursor, and the tests count on starting at 000001.
        table.first();
        view.setTable(&table);
        view.addColumn(u"grdV_COD"_s, u"V_COD"_s);
        pob = view.addColumn(u"grdV_POB"_s, u"V_POB"_s);
    }

    // Read from the table and not from the view, so a move made through the view must also have
    // moved the table's cursor.
    QString current() const { return table.value(u"V_COD"_s).toString(); }

    dataset::MemTable table;
    GridTableView view;
    widgets::GridColumn* pob = nullptr;
};

TEST_F(ComandosRejillaTest, RowMoveEntriesMoveTheViewAndOthersAreNotMoves)
{
    const struct {
        const char* boton;
        const char* cod;
    } cases[] = {{"bbtnUltimo", "000004"}, {"bbtnAnterior", "000003"}, {"bbtnPrimero", "000001"}, {"bbtnSiguiente", "000002"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boton);
        EXPECT_TRUE(ComandosRejilla::mueve(QString::fromLatin1(c.boton), view));
        EXPECT_EQ(current(), QString::fromLatin1(c.cod));
    }
    for (const QString& other : {u"bbtnColapsar"_s, u"bbtnCerrar"_s, QString()}) {
        SCOPED_TRACE(other.toStdString());
        EXPECT_FALSE(ComandosRejilla::mueve(other, view));
        // Still the row where the walk above ended.
        EXPECT_EQ(current(), u"000002"_s);
    }
}

TEST_F(ComandosRejillaTest, ViewEntriesClearTheFilterAndShowOrDropTheGrouping)
{
    view.setColumnFilter(pob, dataset::GridFilterCondition::Operator::Equal, u"MADRID"_s);
    ASSERT_EQ(view.rowCount(), 2);
    EXPECT_TRUE(ComandosRejilla::ejecutaEnVista(u"bbtnBorraFiltros"_s, view, false, nullptr));
    EXPECT_EQ(view.rowCount(), 4);

    // For bbtnAgrupar the flag says whether the grouping box is shown or dropped.
    EXPECT_TRUE(ComandosRejilla::ejecutaEnVista(u"bbtnAgrupar"_s, view, true, nullptr));
    EXPECT_TRUE(view.groupByBoxVisible());
    // Groups by a real column, so that collapsing, expanding and later dropping the grouping have
    // something to act on.
    view.groupBy(pob);
    EXPECT_TRUE(ComandosRejilla::ejecutaEnVista(u"bbtnColapsar"_s, view, true, nullptr));
    EXPECT_TRUE(ComandosRejilla::ejecutaEnVista(u"bbtnExpandir"_s, view, true, nullptr));
    EXPECT_TRUE(ComandosRejilla::ejecutaEnVista(u"bbtnAgrupar"_s, view, false, nullptr));
    EXPECT_FALSE(view.groupByBoxVisible());
    // Dropping the grouping does more than hide the box: the grouped column is visible and the
    // model has no groups left.
    EXPECT_TRUE(pob->isVisible());
    EXPECT_FALSE(view.model()->isGrouped());

    // False tells the caller to look elsewhere: bbtnPrimero belongs to mueve and bbtnExpExcel to
    // accionBase.
    for (const QString& other : {u"bbtnPrimero"_s, u"bbtnExpExcel"_s, QString()})
        EXPECT_FALSE(ComandosRejilla::ejecutaEnVista(other, view, true, nullptr)) << other.toStdString();
}

TEST(ComandosRejilla, EachDropDownEntryRunsItsBaseAction)
{
    // The action's name cannot be built by swapping the prefix: bbtnExpHtml runs acExpHTML and
    // bbtnSelMultiple runs acSeleccionMultiple. bbtnAgrupar gives empty text because
    // ejecutaEnVista handles it.
    const std::pair<const char*, const char*> cases[] = {
        {"bbtnExpExcel", "acExpExcel"},           {"bbtnExpHtml", "acExpHTML"},     {"bbtnExpTexto", "acExpTexto"},
        {"bbtnExpXML", "acExpXML"},               {"bbtnSelMultiple", "acSeleccionMultiple"},
        {"bbtnAutoajustar", "acAutoajustar"},     {"bbtnAjustarAncAdec", "acAjustarAncAdec"},
        {"bbtnAgrupar", ""},                      {"", ""},
    };
    for (const auto& [boton, accion] : cases)
        EXPECT_EQ(ComandosRejilla::accionBase(QString::fromLatin1(boton)), QString::fromLatin1(accion)) << boton;
}

} // namespace

// Clear-filters and the moves are enabled only while they can act on the view, and follow it.
TEST_F(ComandosRejillaTest, TheClearFilterAndMoveEntriesActOnlyWhileTheyCan)
{
    QHash<QString, QAction*> acciones;
    QObject contexto;
    for (const QString& n : {u"bbtnBorraFiltros"_s, u"bbtnPrimero"_s, u"bbtnAnterior"_s, u"bbtnSiguiente"_s, u"bbtnUltimo"_s}) {
        acciones.insert(n, new QAction(&contexto));
        // All start enabled, so an entry found disabled right after sigueVista was disabled by
        // that call and not by a later move.
        acciones[n]->setEnabled(true);
    }
    ComandosRejilla::sigueVista(&contexto, view, [&acciones](const QString& n) { return acciones.value(n); });
    const auto habilitadas = [&acciones] {
        QStringList out;
        // The fixed list of names gives the result a known order, which the keys of a QHash do not
        // have.
        for (const QString& n : {u"bbtnBorraFiltros"_s, u"bbtnPrimero"_s, u"bbtnAnterior"_s, u"bbtnSiguiente"_s, u"bbtnUltimo"_s})
            if (acciones[n]->isEnabled())
                out.append(n);
        return out;
    };
    EXPECT_EQ(habilitadas(), (QStringList{u"bbtnSiguiente"_s, u"bbtnUltimo"_s})) << "on the first row, unfiltered";
    view.goNext();
    // The second row of four has rows on both sides, so all the moves are possible.
    EXPECT_EQ(habilitadas(), (QStringList{u"bbtnPrimero"_s, u"bbtnAnterior"_s, u"bbtnSiguiente"_s, u"bbtnUltimo"_s}));
    view.goLast();
    EXPECT_EQ(habilitadas(), (QStringList{u"bbtnPrimero"_s, u"bbtnAnterior"_s}));
    view.setColumnFilter(pob, dataset::GridFilterCondition::Operator::Equal, u"LEON"_s);
    ASSERT_EQ(view.rowCount(), 1);
    // A single row is both the first and the last, so no move can act, while the filter can still
    // be cleared.
    EXPECT_EQ(habilitadas(), QStringList{u"bbtnBorraFiltros"_s}) << "one row shown, filtered";
    view.setColumnFilter(pob, dataset::GridFilterCondition::Operator::Equal, u"BURGOS"_s);
    EXPECT_EQ(habilitadas(), QStringList{u"bbtnBorraFiltros"_s}) << "no row shown";
    view.clearFilter();
    EXPECT_FALSE(acciones[u"bbtnBorraFiltros"_s]->isEnabled());
    EXPECT_EQ(view.rowCount(), 4);
}
