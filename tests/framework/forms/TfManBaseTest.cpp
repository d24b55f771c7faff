/*
 * Runs a list form on a memory table that an adapter fills from a simulated server, and checks
 * what each mode allows. In the two lookup modes choosing a row ends the modal form and leaves the
 * table on it; in maintenance and consultation a double click opens the edit dialog on that row.
 * Form, grid and dialog share the fixture's table, so a test reads their effect from its current
 * row, state and filter. Modal calls block, so the steps to run inside them are queued on a zero
 * timer beforehand.
 */
#include "framework/forms/TfManBase.h"

#include "EditFormsSupport.h"
#include "data/LookupOperations.h"
#include "base/gorbStrs.h"
#include "platform/widgets/GridFilterDialog.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/TestTableAdapter.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

using TfEdAgenciaBase = TfEdAgencia<TfEdBase>;

// A list of branches as the feature lists write it: the grid's table and columns, its edit dialog
// unless it is a list without one.
class TfManAgencias : public TfManBase {
public:
    explicit TfManAgencias(MemTable* tabla, bool conEdicion = true, QWidget* parent = nullptr) : TfManBase(parent)
    {
        setObjectName(u"fManAgencias"_s);
        grdManBaseDatosVista()->setTable(tabla);
        grdManBaseDatosVista()->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
        grdManBaseDatosVista()->addColumn(u"grdManBaseDatosV_NOM"_s, u"V_NOM"_s, u"Nombre"_s);
        // Without this class the form has no dialog to open, which is how the tests get a list
        // that cannot edit.
        if (conEdicion)
            setClaseEdForm<TfEdAgenciaBase>();
    }
};

// Gives the tests a three-row server and the table that fetches from it. The table is a member, so
// its filter and current row carry over from one form to the next within a test.
class TfManBaseTest : public EditFormsTest {
protected:
    TfManBaseTest()
    {
        instalaTeclado();
        const auto fields = dataset::FieldDefParser::parse(u"V_COD t6 K; V_NOM t50"_s);
        adapter = std::make_unique<TestTableAdapter>(u"MantenimientosService"_s, u"AGENCIAS"_s, fields);
        // The codes are added out of order, 000003, 000001, 000002, so that a test can tell the
        // server's order from a sorted one.
        for (const auto& [cod, nom] : {std::pair{"000003", "Sur"}, {"000001", "Centro"}, {"000002", "Norte"}})
            adapter->addServerRow({{u"V_COD"_s, QString::fromLatin1(cod)}, {u"V_NOM"_s, QString::fromLatin1(nom)}});
        tabla.setFields(fields);
        tabla.setFetcher(adapter.get());
    }

    // Builds a list on the shared table and hands it over unshown, so a test can still change the
    // menu name, the print command or other settings before show(). The caller owns the form.
    std::unique_ptr<TfManAgencias> lista(TModo modo, bool conEdicion = true)
    {
        std::unique_ptr<TfManAgencias> form(TfFormBase::Nuevo<TfManAgencias>(&tabla, conEdicion));
        form->setNomMenu(u"mnAgencias"_s);
        form->setModo(modo);
        return form;
    }
    // Double-clicks the middle of a cell in data row fila, counted from 0. The form must be on
    // screen, since a cell that is not laid out has no valid rectangle. A failed ASSERT here
    // leaves this helper but not the calling test, which goes on.
    static void dobleClic(TfManBase& form, int fila)
    {
        widgets::GridTableView* vista = form.grdManBaseDatosVista();
        const QRect celda = vista->site()->visualRect(vista->model()->indexOfDataRow(fila, 1));
        ASSERT_TRUE(celda.isValid());
        // A double click's first press chooses the row.
        QTest::mouseClick(vista->site()->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(vista->site()->viewport(), Qt::LeftButton, {}, celda.center());
    }

    // Declared before the table, and so destroyed after it: the table keeps a plain pointer to
    // this adapter as its fetcher.
    std::unique_ptr<TestTableAdapter> adapter;
    MemTable tabla;
};

} // namespace

TEST_F(TfManBaseTest, ALookupReturnsTheDoubleClickedRow)
{
    MemTable destino;
    destino.setFields(dataset::FieldDefParser::parse(u"V_COD_AGE t6; V_NOM_AGE t50"_s));
    // The target needs no server: it opens empty, and the appended record is the one that receives
    // the chosen values.
    destino.setFetchEnabled(false);
    destino.open();
    destino.append();
    // Starts with the mode the factory gives the form, so the later moBusqMant shows that
    // SeleccionaRegistro changed it.
    TModo modo = TModo::moMant;
    const ListFormFactory fabrica = [&]() -> std::unique_ptr<ListFormInterface> {
        auto form = lista(TModo::moMant);
        // Queued before the form is handed over, it runs once the modal loop turns. The form is
        // the timer's context, so the call is dropped if the form dies first.
        QTimer::singleShot(0, form.get(), [f = form.get(), &modo] {
            modo = f->Modo();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
            EXPECT_FALSE(f->boton(u"bbtnCerrar"_s)->isVisible());
            EXPECT_TRUE(f->boton(u"bbtnOK"_s)->isVisible());
            dobleClic(*f, 1);
        });
        return form;
    };
    // The two field lists pair up by position: V_COD goes to V_COD_AGE and V_NOM to V_NOM_AGE, so
    // they must have the same length and order.
    ASSERT_TRUE(SeleccionaRegistro(fabrica, &destino, {u"V_COD"_s, u"V_NOM"_s}, {u"V_COD_AGE"_s, u"V_NOM_AGE"_s}, {}, {},
                                   u"mnAgencias"_s, u"Agencias"_s, u"V_COD"_s, QString(), false));
    EXPECT_EQ(modo, TModo::moBusqMant);
    EXPECT_EQ(destino.value(u"V_COD_AGE"_s).toString(), u"000002"_s) << "the second row in code order";
    EXPECT_EQ(destino.value(u"V_NOM_AGE"_s).toString(), u"Norte"_s);
}

TEST_F(TfManBaseTest, EnterPicksInALookupAndOkOnAnEmptyOneDoesNotClose)
{
    auto form = lista(TModo::moBusqCons);
    QTimer::singleShot(0, form.get(), [f = form.get()] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        for (const char* b : {"bbtnNuevo", "bbtnBorrar", "bbtnCopiar"})
            EXPECT_FALSE(f->boton(QLatin1String(b))->isVisible()) << b;
        // No order was asked for here, so the rows stand as the server holds them and index 2 is
        // 000002; sorted by code it would be 000003.
        f->grdManBaseDatosVista()->setFocusedRow(2);
        // The key goes to whichever widget has the focus, so the grid must take it first.
        f->grdManBaseDatosVista()->site()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(form->muestraModal());
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), u"000002"_s) << "the third row in the order the opener left";

    // No branch has this code, so the next lookup opens with no row to pick.
    tabla.setFilter(u"V_COD = 'NINGUNA'"_s);
    tabla.setFiltered(true);
    // The new form is built before the assignment destroys the old one, so for a moment both are
    // attached to the table.
    form = lista(TModo::moBusqCons);
    form->setAbreTabla(false);
    bool abierto = false;
    QTimer::singleShot(0, form.get(), [f = form.get(), &abierto] {
        // OK with no row must leave the form open. Its visibility is noted before Cancel, which is
        // needed to end the modal loop; the false result alone would not tell the two buttons
        // apart.
        f->pulsa(u"bbtnOK"_s);
        abierto = f->isVisible();
        f->pulsa(u"bbtnCancela"_s);
    });
    EXPECT_FALSE(form->muestraModal());
    EXPECT_TRUE(abierto);
}

TEST_F(TfManBaseTest, MaintenanceOpensTheEditDialogOnTheRowAndConsultationReadOnly)
{
    // Pairs the list's mode with the dialog's mode and the state the table must have while the
    // dialog is open: maintenance puts the row in Edit, consultation leaves it in Browse.
    const struct {
        TModo modo;
        TModoDatos dialogo;
        MemTable::State estado;
    } casos[] = {
        {TModo::moMant, TModoDatos::moEdicion, MemTable::State::Edit},
        {TModo::moCons, TModoDatos::moConsulta, MemTable::State::Browse},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.modo));
        auto form = lista(c.modo);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(form->boton(u"bbtnCerrar"_s)->isVisible());
        // A failed ASSERT inside the timer leaves the lambda but not the test, so this flag proves
        // that the dialog was really found.
        bool visto = false;
        QTimer::singleShot(0, form.get(), [&, f = form.get()] {
            EditDialog* ed = f->EdForm();
            ASSERT_TRUE(ed);
            visto = true;
            EXPECT_EQ(ed->Modo(), c.dialogo);
            EXPECT_EQ(ed->tabla(), &tabla);
            EXPECT_EQ(tabla.state(), c.estado);
            // Row 0 is 000001 although the server lists 000003 first, so these modes do not show
            // the server's order.
            EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), u"000001"_s);
            EXPECT_EQ(static_cast<TfEdBase*>(ed)->RejillaManBase(), f->grManBase());
            // Ends the dialog's modal loop so that dobleClic() can return. In the maintenance case
            // it must also cancel the edit, as the Browse check below expects.
            ed->reject();
        });
        dobleClic(*form, 0);
        EXPECT_TRUE(visto);
        EXPECT_FALSE(form->EdForm()) << "freed after use";
        EXPECT_EQ(tabla.state(), MemTable::State::Browse);
        form->close();
    }
}

TEST_F(TfManBaseTest, RightsAndDeletion)
{
    addRight(u"mnSoloLectura"_s, u"SL"_s);
    auto form = lista(TModo::moMant);
    // Replaces the menu name lista() gave, before the form is shown. The right stored under this
    // name blocks adding, deleting and copying but leaves editing enabled.
    form->setNomMenu(u"mnSoloLectura"_s);
    form->show();
    for (const char* b : {"bbtnNuevo", "bbtnBorrar", "bbtnCopiar"})
        EXPECT_FALSE(form->boton(QLatin1String(b))->isEnabled()) << b;
    EXPECT_TRUE(form->boton(u"bbtnEditar"_s)->isEnabled());
    EXPECT_EQ(form->AyudaTeclado(form->grManBase()), rsgTeclasManBase.text());
    form->close();

    // Answers Yes to the boxes that follow and records them; the list keeps growing, so later
    // counts include earlier boxes.
    MessageBoxRecorder boxes(QMessageBox::Yes);
    form = lista(TModo::moMant);
    form->show();
    ASSERT_TRUE(form->boton(u"bbtnBorrar"_s)->isEnabled());
    form->pulsa(u"bbtnBorrar"_s);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, u"¿Desea eliminar el registro activo?"_s);
    EXPECT_EQ(adapter->server().recordCount(), 2);
    // The deletion went to the server at once, leaving nothing pending in the table's log.
    EXPECT_FALSE(tabla.hasChanges());

    // A deletion the server refuses is taken back: the row stays, nothing waits in the log.
    const QString actual = tabla.value(u"V_COD"_s).toString();
    // Makes the next deletion fail on the server. The count then reaches three: the earlier
    // confirmation, the new one, and the error at index 2.
    adapter->failNext(dataset::ChangeType::Delete, u"The row is referenced"_s);
    EXPECT_FALSE(form->BorraRegistro());
    EXPECT_EQ(boxes.boxes().size(), 3);
    EXPECT_EQ(boxes.boxes()[2].title, u"Error"_s);
    EXPECT_EQ(tabla.recordCount(), 2);
    EXPECT_FALSE(tabla.hasChanges());
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), actual);

    // Refrescar reloads the rows and stays on the same one.
    ASSERT_TRUE(adapter->server().locate(u"V_COD"_s, actual));
    // The row is changed on the server behind the table's back, so the new name can reach the list
    // only through another fetch.
    adapter->server().edit();
    adapter->server().setValue(u"V_NOM"_s, u"Renombrada"_s);
    adapter->server().post();
    const int fetches = adapter->fetches;
    form->pulsa(u"bbtnRefrescar"_s);
    EXPECT_EQ(adapter->fetches, fetches + 1);
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), actual);
    EXPECT_EQ(tabla.value(u"V_NOM"_s).toString(), u"Renombrada"_s);
    form->close();
}

TEST_F(TfManBaseTest, AListWithoutAnEditDialogOffersNoMaintenanceInAnyMode)
{
    MessageBoxRecorder boxes(QMessageBox::Yes);
    for (TModo modo : {TModo::moMant, TModo::moCons, TModo::moBusqMant, TModo::moBusqCons}) {
        SCOPED_TRACE(int(modo));
        auto form = lista(modo, false);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The buttons are pressed although hidden, since a command could still be reached another
        // way. Row count, table state and the empty box list then show that nothing ran, not even
        // the delete question.
        for (const char* b : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar"}) {
            EXPECT_FALSE(form->boton(QLatin1String(b))->isVisible()) << b;
            form->pulsa(QLatin1String(b));
        }
        // Left out in the lookup modes, where a double click picks the row and would close the
        // form.
        if (modo == TModo::moMant || modo == TModo::moCons)
            dobleClic(*form, 0);
        EXPECT_FALSE(form->EdForm());
        EXPECT_EQ(tabla.state(), MemTable::State::Browse);
        EXPECT_EQ(tabla.recordCount(), 3);
        EXPECT_EQ(adapter->server().recordCount(), 3);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_TRUE(form->boton(u"bbtnRefrescar"_s)->isVisible());
        form->close();
    }
}

TEST_F(TfManBaseTest, TheAdvancedFilterFiltersTheListAndClearingShowsEveryRow)
{
    auto form = lista(TModo::moMant);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    widgets::GridTableView* vista = form->grdManBaseDatosVista();
    ASSERT_EQ(vista->rowCount(), 3);
    // trigger() does not return until the filter dialog closes, so its answers are queued first
    // and the dialog is found as the active modal widget.
    QTimer::singleShot(0, form.get(), [vista] {
        auto* dialogo = qobject_cast<widgets::GridFilterDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        // Any condition the dialog starts with would be combined with the new one, so the list is
        // emptied first.
        dialogo->clearConditions();
        dialogo->addCondition(vista->columnByField(u"V_NOM"_s), dataset::GridFilterCondition::Operator::Equal, u"Norte"_s);
        dialogo->accept();
    });
    form->boton(u"bbtnFiltroAv"_s)->trigger();
    ASSERT_EQ(vista->rowCount(), 1);
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), u"000002"_s);
    form->boton(u"bbtnBorraFiltros"_s)->trigger();
    EXPECT_EQ(vista->rowCount(), 3);
    form->close();
}

// "Imprimir", which the base has no command for, is disabled unless the list gives it one; the
// moves and "Eliminar filtros" follow the list's row and filter.
TEST_F(TfManBaseTest, PrintWantsTheListsCommandAndTheMovesAndClearFiltersFollowTheGrid)
{
    for (const bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "with a print command" : "without one");
        auto form = lista(TModo::moMant);
        int impresiones = 0;
        if (imprime)
            form->setImprime([&impresiones] { ++impresiones; });
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_EQ(form->boton(u"bbtnImprimir"_s)->isEnabled(), imprime);
        // Triggering a disabled action does nothing, so without a command the counter stays at 0
        // and with one it reaches 1.
        form->boton(u"bbtnImprimir"_s)->trigger();
        EXPECT_EQ(impresiones, imprime ? 1 : 0);
        widgets::GridTableView* vista = form->grdManBaseDatosVista();
        ASSERT_EQ(vista->rowCount(), 3);
        // On row 0 there is nothing before it, so first and previous go off. After the jump to the
        // last of three rows, index 2, next goes off and first comes back.
        vista->goFirst();
        EXPECT_FALSE(form->boton(u"bbtnPrimero"_s)->isEnabled());
        EXPECT_FALSE(form->boton(u"bbtnAnterior"_s)->isEnabled());
        EXPECT_TRUE(form->boton(u"bbtnUltimo"_s)->isEnabled());
        EXPECT_FALSE(form->boton(u"bbtnBorraFiltros"_s)->isEnabled());
        form->boton(u"bbtnUltimo"_s)->trigger();
        EXPECT_EQ(vista->focusedRow(), 2);
        EXPECT_FALSE(form->boton(u"bbtnSiguiente"_s)->isEnabled());
        EXPECT_TRUE(form->boton(u"bbtnPrimero"_s)->isEnabled());
        // This filter is set on the grid directly, not through the dialog, and must enable the
        // clear button just the same.
        vista->setColumnFilter(vista->columnByField(u"V_NOM"_s), dataset::GridFilterCondition::Operator::Equal, u"Norte"_s);
        EXPECT_TRUE(form->boton(u"bbtnBorraFiltros"_s)->isEnabled());
        form->boton(u"bbtnBorraFiltros"_s)->trigger();
        EXPECT_EQ(vista->rowCount(), 3);
        EXPECT_FALSE(form->boton(u"bbtnBorraFiltros"_s)->isEnabled());
        form->close();
    }
}
