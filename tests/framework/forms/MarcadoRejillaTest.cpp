#include "framework/forms/MarcadoRejilla.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Six rows, the odd ones of serie "A", under a grid of their code, serie and mark.
struct RejillaMarcado {
    RejillaMarcado()
    {
        tabla.setObjectName(u"tbMarcado"_s);
        tabla.addField(dataset::Field(u"I_NUM"_s, dataset::FieldType::Integer));
        tabla.addField(dataset::Field(u"V_SERIE"_s, dataset::FieldType::String, 1));
        tabla.addField(dataset::Field(u"CB_MARCAR"_s, dataset::FieldType::Boolean));
        QList<dataset::FieldValues> filas;
        for (int i = 1; i <= 6; ++i)
            filas.append({{u"I_NUM"_s, i}, {u"V_SERIE"_s, i % 2 ? u"A"_s : u"B"_s}, {u"CB_MARCAR"_s, false}});
        DataModules::openLocal(tabla, filas);
        vista.setTable(&tabla);
        for (const QString& campo : {u"I_NUM"_s, u"V_SERIE"_s, u"CB_MARCAR"_s})
            vista.addColumn(u"grd"_s + campo, campo, campo);
    }
    QList<int> marcadas()
    {
        QList<int> out;
        for (tabla.first(); !tabla.eof(); tabla.next())
            if (tabla.value(u"CB_MARCAR"_s).toBool())
                out.append(tabla.value(u"I_NUM"_s).toInt());
        return out;
    }

    dataset::MemTable tabla;
    widgets::GridTableView vista;
    QAction boton{u"Marcar todos"_s};
    bool todos = false;
    MarcadoRejilla marcado{vista, boton, u"CB_MARCAR"_s, todos};
};

} // namespace

// Each press marks or unmarks every row the filter row lets through, turns the caption and flips
// the flag; the table's own filter and its current row come back.
TEST(MarcadoRejilla, EachPressGivesThePassingRowsTheMarkNotAllMarked)
{
    RejillaMarcado r;
    r.vista.setColumnFilter(r.vista.columnByField(u"V_SERIE"_s), dataset::GridFilterCondition::Operator::Equal, u"A"_s);
    struct Paso {
        QList<int> marcadas;
        QString texto;
        bool todos;
    };
    const Paso pasos[] = {{{1, 3, 5}, u"Desmarcar todos"_s, true}, {{}, u"Marcar todos"_s, false}, {{1, 3, 5}, u"Desmarcar todos"_s, true}};
    for (const Paso& paso : pasos) {
        r.tabla.locate(u"I_NUM"_s, {core::Variant(5)});
        EXPECT_TRUE(r.marcado.Marca());
        EXPECT_EQ(r.boton.text(), paso.texto);
        EXPECT_EQ(r.boton.toolTip(), paso.texto);
        EXPECT_EQ(r.todos, paso.todos);
        EXPECT_FALSE(r.tabla.isFiltered());
        EXPECT_EQ(r.tabla.value(u"I_NUM"_s).toInt(), 5);
        EXPECT_EQ(r.marcado.Marcadas(), paso.marcadas.size());
        EXPECT_EQ(r.marcadas(), paso.marcadas);
    }
}

// After a query every row is unmarked and the button reads
// "Marcar todos"; a row's mark inverts alone.
TEST(MarcadoRejilla, AfterAQueryEveryRowStartsUnmarked)
{
    RejillaMarcado r;
    EXPECT_TRUE(r.marcado.Marca());
    ASSERT_EQ(r.marcadas().size(), 6);
    r.marcado.Reinicia();
    EXPECT_TRUE(r.marcadas().isEmpty());
    EXPECT_EQ(r.boton.text(), u"Marcar todos"_s);
    EXPECT_FALSE(r.todos);
    r.tabla.locate(u"I_NUM"_s, {core::Variant(2)});
    r.marcado.Invierte();
    EXPECT_EQ(r.marcadas(), QList<int>{2});
    r.tabla.locate(u"I_NUM"_s, {core::Variant(2)});
    r.marcado.Invierte();
    EXPECT_TRUE(r.marcadas().isEmpty());
}

// An empty or closed table marks nothing and keeps the caption and the flag.
TEST(MarcadoRejilla, NoRowMarksNothingAndKeepsTheCaption)
{
    RejillaMarcado r;
    r.vista.setColumnFilter(r.vista.columnByField(u"V_SERIE"_s), dataset::GridFilterCondition::Operator::Equal, u"Z"_s);
    EXPECT_FALSE(r.marcado.Marca());
    EXPECT_EQ(r.boton.text(), u"Marcar todos"_s);
    EXPECT_FALSE(r.todos);
    r.tabla.close();
    EXPECT_FALSE(r.marcado.Marca());
    r.marcado.Invierte();
    EXPECT_EQ(r.marcado.Marcadas(), 0);
}

// Rows marked and then hidden by the filter row are not among the rows an operation takes; the
// table's filter and current row come back.
TEST(MarcadoRejilla, OperationsTakeOnlyTheVisibleMarkedRows)
{
    RejillaMarcado r;
    EXPECT_TRUE(r.marcado.Marca());
    r.tabla.locate(u"I_NUM"_s, {core::Variant(3)});
    r.marcado.Invierte();
    r.vista.setColumnFilter(r.vista.columnByField(u"V_SERIE"_s), dataset::GridFilterCondition::Operator::Equal, u"A"_s);
    r.tabla.locate(u"I_NUM"_s, {core::Variant(5)});
    QList<int> vistas;
    EXPECT_TRUE(r.marcado.RecorreMarcadasVisibles([&vistas](const dataset::MemTable& t) { vistas.append(t.value(u"I_NUM"_s).toInt()); }));
    EXPECT_EQ(vistas, (QList<int>{1, 5})) << "2, 4 and 6 are hidden, 3 unmarked";
    EXPECT_FALSE(r.tabla.isFiltered());
    EXPECT_EQ(r.tabla.value(u"I_NUM"_s).toInt(), 5);
    r.tabla.close();
    EXPECT_FALSE(r.marcado.RecorreMarcadasVisibles([](const dataset::MemTable&) {}));
}

// A click on a cell of the marking column inverts that row's mark; a click on another column
// leaves the marks alone. A second hook-up adds no second inversion.
TEST(MarcadoRejilla, AClickOnTheMarkingColumnInvertsThatRowOnly)
{
    RejillaMarcado r;
    // A report's grid: its cells are not edited in place.
    widgets::GridTableView::Options opciones = r.vista.options();
    opciones.editing = false;
    r.vista.setOptions(opciones);
    r.marcado.InvierteAlPulsar();
    r.marcado.InvierteAlPulsar();
    r.vista.resize(500, 300);
    r.vista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r.vista));
    const auto pulsa = [&r](int fila, int columna) {
        const QRect celda = r.vista.site()->visualRect(r.vista.model()->indexOfDataRow(fila, columna));
        ASSERT_TRUE(celda.isValid());
        QTest::mouseClick(r.vista.site()->viewport(), Qt::LeftButton, {}, celda.center());
    };
    struct Pulsacion {
        int fila;
        int columna;
        QList<int> marcadas;
    };
    const Pulsacion pulsaciones[] = {{1, 2, {2}}, {3, 0, {2}}, {3, 2, {2, 4}}, {1, 2, {4}}, {4, 1, {4}}};
    for (const Pulsacion& p : pulsaciones) {
        pulsa(p.fila, p.columna);
        EXPECT_EQ(r.marcadas(), p.marcadas) << "row " << p.fila << ", column " << p.columna;
    }
}
