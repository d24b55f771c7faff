/*
 * Covers the helper that ties a form's grids to its buttons and its tables' events to hooks. A
 * family links one grid view to the names of its edit, delete and new buttons; gestures on the
 * grid reach a callback with the button's name. Hooks are chained behind the handlers a table
 * already has and stay until Restaura or the helper's destructor puts those back. The tests record
 * what happens in string lists, so both the calls and their order can be compared.
 */
#include "framework/forms/RejillasFormulario.h"

#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"

#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Fills the table with rows whose I_ID runs from 1 to filas and leaves the first one current, so a
// test can tell from I_ID which record it is on.
void rejillasFormularioAbre(MemTable& t, int filas)
{
    t.setFields(dataset::FieldDefParser::parse(u"I_ID i"_s));
    // The rows come from this function, so fetching is turned off before the table is opened.
    t.setFetchEnabled(false);
    t.open();
    QList<dataset::FieldValues> valores;
    for (int i = 1; i <= filas; ++i)
        valores.append({{u"I_ID"_s, i}});
    t.insertRows(valores, true);
    t.first();
}

// A window with two grids over tables of their own, and the names of the buttons pressed.
struct RejillasFormularioVentana {
    RejillasFormularioVentana()
    {
        // Takes the addresses of the view pointers, as the loop creates the views and has to store
        // them in the members.
        for (auto [vista, tabla, nombre] : {std::tuple{&uno, &tablaUno, u"tvUno"_s}, {&dos, &tablaDos, u"tvDos"_s}}) {
            rejillasFormularioAbre(*tabla, 2);
            auto* rejilla = new widgets::Grid(&ventana);
            *vista = new widgets::GridTableView;
            (*vista)->setObjectName(nombre);
            (*vista)->setTable(tabla);
            (*vista)->addColumn(nombre + u"Id"_s, u"I_ID"_s, u"Id"_s);
            rejilla->addLevel(*vista, nombre + u"Level1"_s);
        }
    }

    QWidget ventana;
    MemTable tablaUno, tablaDos;
    widgets::GridTableView* uno = nullptr;
    widgets::GridTableView* dos = nullptr;
    QStringList pulsados;
    // Declared last and so destroyed first, while the tables, the window and the list its callback
    // writes to still exist.
    RejillasFormulario rejillas{{[this](const QString& boton) { pulsados.append(boton); }}};
};

} // namespace

// A double click, Supr and either keyboard's + press the family's buttons (not Ctrl and +); a family
// without a button for one of them leaves it alone, and a family whose grid the form lacks is
// skipped.
TEST(RejillasFormulario, TheGridsOfAFamilyPressItsButtons)
{
    RejillasFormularioVentana v;
    // After the view come the buttons for double click, Supr and +, in that order; an empty name
    // means that the gesture does nothing.
    v.rejillas.AnadeFamilia({v.uno, u"tbtnEditarUno"_s, u"tbtnBorrarUno"_s, u"tbtnNuevoUno"_s});
    v.rejillas.AnadeFamilia({v.dos, {}, {}, u"tbtnNuevoDos"_s});
    // The view is null, as when a form lacks the grid. Adding the family must neither fail nor
    // affect the two before it.
    v.rejillas.AnadeFamilia({nullptr, u"tbtnEditarFalta"_s, u"tbtnBorrarFalta"_s, u"tbtnNuevoFalta"_s});

    const struct {
        const char* what;
        // A pointer to member, so the table of cases can name a view of the window without holding
        // the window itself.
        widgets::GridTableView* RejillasFormularioVentana::*vista;
        std::function<void(widgets::GridTableView&)> gesto;
        QStringList pulsados;
    } casos[] = {
        {"double click", &RejillasFormularioVentana::uno, [](widgets::GridTableView& w) { w.cellDoubleClick(); }, {u"tbtnEditarUno"_s}},
        {"Supr", &RejillasFormularioVentana::uno, [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Delete); },
         {u"tbtnBorrarUno"_s}},
        {"keypad +", &RejillasFormularioVentana::uno,
         [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Plus, Qt::KeypadModifier); }, {u"tbtnNuevoUno"_s}},
        {"main keyboard +", &RejillasFormularioVentana::uno, [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Plus); },
         {u"tbtnNuevoUno"_s}},
        {"shifted +", &RejillasFormularioVentana::uno,
         [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Plus, Qt::ShiftModifier); }, {u"tbtnNuevoUno"_s}},
        {"Ctrl and +", &RejillasFormularioVentana::uno,
         [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Plus, Qt::ControlModifier); }, {}},
        {"no double click in the family", &RejillasFormularioVentana::dos, [](widgets::GridTableView& w) { w.cellDoubleClick(); }, {}},
        {"no Supr in the family", &RejillasFormularioVentana::dos,
         [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Delete); }, {}},
        {"keypad + of the other family", &RejillasFormularioVentana::dos,
         [](widgets::GridTableView& w) { QTest::keyClick(w.site(), Qt::Key_Plus, Qt::KeypadModifier); }, {u"tbtnNuevoDos"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // The window is shared by the cases, so presses from the previous one are cleared first.
        v.pulsados.clear();
        c.gesto(*(v.*c.vista));
        // Compares the whole list, which also catches a button pressed twice or one from the other
        // family.
        EXPECT_EQ(v.pulsados, c.pulsados);
    }
}

// A hook runs after the table's own handler until the handlers are put back; chaining again keeps
// the first handler to put back, and the window's end puts them back too.
TEST(RejillasFormulario, HooksFollowTheTablesOwnHandlersUntilPutBack)
{
    MemTable tabla;
    rejillasFormularioAbre(tabla, 3);
    QStringList llamadas;
    // Set before the helper chains anything, since these are the handlers that it has to keep
    // calling and later put back.
    tabla.setAfterScroll([&](MemTable&) { llamadas.append(u"propio"_s); });
    tabla.setBeforeDelete([&](MemTable&) { llamadas.append(u"propio antes de borrar"_s); });
    {
        RejillasFormulario rejillas{{[](const QString&) {}}};
        EXPECT_FALSE(rejillas.Encadenados());
        rejillas.EncadenaDespuesDesplazar(tabla, [&] { llamadas.append(u"gancho"_s); });
        rejillas.EncadenaAntesBorrar(tabla, [&](MemTable& t) { llamadas.append(u"borra " + t.value(u"I_ID"_s).toString()); });
        EXPECT_TRUE(rejillas.Encadenados());
        // Moves from record 1 to record 2, which makes the table scroll once.
        tabla.next();
        EXPECT_EQ(llamadas, (QStringList{u"propio"_s, u"gancho"_s}));

        llamadas.clear();
        tabla.deleteRecord();
        // The hook still reads I_ID 2, so it runs before the record goes. Just the first two
        // entries are compared, because the deletion may also scroll the table and add more.
        EXPECT_EQ(llamadas.mid(0, 2), (QStringList{u"propio antes de borrar"_s, u"borra 2"_s}));

        // Chained a second time on the same event. What Restaura must put back is still the
        // table's own handler, not the first hook.
        rejillas.EncadenaDespuesDesplazar(tabla, [&] { llamadas.append(u"segundo"_s); });
        rejillas.Restaura();
        EXPECT_FALSE(rejillas.Encadenados());
        llamadas.clear();
        tabla.first();
        // The current record is 1 after first(), so a delete hook still in place would have
        // written "borra 1".
        tabla.deleteRecord();
        EXPECT_TRUE(llamadas.contains(u"propio"_s));
        EXPECT_FALSE(llamadas.contains(u"gancho"_s) || llamadas.contains(u"segundo"_s) || llamadas.contains(u"borra 1"_s))
            << llamadas.join(u'|').toStdString();
        EXPECT_TRUE(llamadas.contains(u"propio antes de borrar"_s));

        // Left chained on purpose: the end of the block destroys the helper, which has to undo it.
        rejillas.EncadenaDespuesDesplazar(tabla, [&] { llamadas.append(u"gancho"_s); });
    }
    llamadas.clear();
    tabla.first();
    EXPECT_EQ(llamadas, QStringList{u"propio"_s}) << "the end put the table's own handler back";

    // A table that goes before the handlers are put back is passed over.
    RejillasFormulario rejillas{{[](const QString&) {}}};
    // Held by pointer so that it can be destroyed while the helper still has a hook noted for it.
    auto efimera = std::make_unique<MemTable>();
    rejillasFormularioAbre(*efimera, 1);
    rejillas.EncadenaDespuesDesplazar(*efimera, [] {});
    efimera.reset();
    // Must pass over the table that no longer exists, and still end with nothing chained.
    rejillas.Restaura();
    EXPECT_FALSE(rejillas.Encadenados());
}
