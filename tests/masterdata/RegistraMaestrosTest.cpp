/*
 * Opens the master-data list windows through the factories registered under their class names and
 * checks what reaches their grids from the demo server. The fixture logs in and registers the
 * lists; a test then closes and parameterises the table behind a list, makes the form and shows
 * it, and showing it opens the table. The tests share the tables of the global data modules, so
 * parameters must be set before a table opens. The last test goes one step further: it runs a
 * whole lookup, where a timer plays the user inside the open list and the chosen row must land in
 * a separate target table.
 */
#include "masterdata/RegistraMaestros.h"

#include "data/AppComCanales.h"
#include "data/LookupOperations.h"
#include "base/appGlobales.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/TfManBase.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/OnDemoServer.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The countries and route departures, which the demo lacks.
const QString maestrosSeed = u"row\tCONS_PAISES\tV_COD=ES\tV_NOM=España\n"
                             "row\tCONS_PAISES\tV_COD=PT\tV_NOM=Portugal\n"
                             "row\tCONS_SAL_RUTA\tV_COD=M\tV_DES=Salida de mañana\n"
                             "row\tCONS_SAL_RUTA\tV_COD=T\tV_DES=Salida de tarde\n"_s;

// Both data modules on the demo server with its session data over the real HTTP channel, logged
// in as the demo's branch user DEMO of branch 000001, and the folder's lists registered.
class MaestrosTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
    // tables that have no session behind them.
    void SetUp() override { ASSERT_TRUE(s.loggedIn); }

    // The lookup table with the parameters its caller gives it, closed so that the list opens it.
    static MemTable& preparada(MemTable& tabla, const QList<MemTable::Param>& params)
    {
        tabla.close();
        // Only the parameters named here are set. One that an earlier call gave the same table is
        // not removed, so a case has to name each parameter it depends on.
        for (const MemTable::Param& p : params)
            tabla.setParam(p.name, p.value);
        return tabla;
    }
    // Reads one field through the view and not through the table, so the texts come in the rows
    // and order the grid has. Two calls on an unchanged view give lists whose positions match,
    // which the tests use to pair codes with names.
    static QStringList columna(const widgets::GridTableView& vista, const QString& campo)
    {
        QStringList out;
        for (int row = 0; row < vista.rowCount(); ++row)
            out.append(vista.cellText(row, vista.columnByField(campo)));
        return out;
    }

    // Members are built in this order and destroyed in reverse: the lists are registered once the
    // session exists and are released before it ends.
    testsupport::OnDemoServer s{maestrosSeed, true};
    core::Registrations listas = RegistraMaestros();
};

using Tabla = MemTable& (*)();

} // namespace

// Runs the same checks over a table of cases. A case names the class, the table it should show,
// the parameters a caller would give and some of the rows expected; rows that are not named do not
// fail the test.
TEST_F(MaestrosTest, EachRegisteredListShowsItsTablesRowsUnderItsCaptionAndColumns)
{
    // The two department lists check each other. With customer 00011 of branch 000002 the first
    // must show LOG and ADM but not DEP1 or DEP2; with customer 00001 of branch 000001 the second
    // must show the reverse. A parameter lost on the way to the server would therefore show up as
    // a missing row or a foreign one.
    const struct {
        const char* clase;
        const char* titulo;
        // A function and not a reference, so the global module pointer is read when the loop
        // reaches the case.
        Tabla tabla;
        QList<MemTable::Param> params;
        const char* campoNombre;
        const char* tituloNombre;
        QList<std::pair<QString, QString>> filas; // code and name of rows it shows
        QStringList ajenos;                       // codes of rows another parameter gives
    } casos[] = {
        {"TfManConsAgencias", "Consulta de agencias", []() -> MemTable& { return fcdmConsultas->tbConsAgencias; }, {}, "V_NOM", "Nombre",
         {{u"000001"_s, u"Agencia de demostración"_s}, {u"000002"_s, u"Agencia Norte"_s}}, {}},
        {"TfManConsClientes", "Consulta de clientes", []() -> MemTable& { return fcdmConsultas->tbConsClientes; },
         {{u"V_COD_AGE"_s, u"000001"_s}}, "V_NOM", "Nombre",
         {{u"00001"_s, u"Cliente de demostración"_s}, {u"00002"_s, u"Papelería Valdemora S.L."_s}, {u"00003"_s, u"Talleres Hermanos Gil"_s}},
         {u"00011"_s, u"00012"_s}},
        {"TfManClientes", "Mantenimiento de clientes", []() -> MemTable& { return fcdmMantenimientos->tbClientes; },
         {{u"V_COD_AGE"_s, u"000001"_s}}, "V_NOM", "Nombre",
         {{u"00001"_s, u"Cliente de demostración"_s}, {u"00003"_s, u"Talleres Hermanos Gil"_s}}, {u"00011"_s, u"00012"_s}},
        {"TfManConsCliDep", "Consulta de departamentos", []() -> MemTable& { return fcdmConsultas->tbConsCliDep; },
         {{u"V_COD_CLI"_s, u"00011"_s}, {u"V_COD_AGE"_s, u"000002"_s}}, "V_NOM", "Nombre",
         {{u"LOG"_s, u"Logística"_s}, {u"ADM"_s, u"Administración"_s}}, {u"DEP1"_s, u"DEP2"_s}},
        {"TfManCliDep", "Mantenimiento de departamentos", []() -> MemTable& { return fcdmMantenimientos->tbCliDep; },
         {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}}, "V_NOM", "Nombre",
         {{u"DEP1"_s, u"Departamento de demostración"_s}, {u"DEP2"_s, u"Almacén"_s}}, {u"LOG"_s, u"ADM"_s}},
        {"TfManConsTipoServ", "Consulta de tipos de servicios", []() -> MemTable& { return fcdmConsultas->tbConsTipoServ; }, {}, "V_DES",
         "Descripción", {{u"24"_s, u"Entrega en 24 horas"_s}, {u"48"_s, u"Entrega en 48 horas"_s}}, {}},
        {"TfManConsSalRuta", "Consulta de salidas de ruta", []() -> MemTable& { return fcdmConsultas->tbConsSalRuta; }, {}, "V_DES",
         "Descripción", {{u"M"_s, u"Salida de mañana"_s}, {u"T"_s, u"Salida de tarde"_s}}, {}},
        {"TfManConsVehiculos", "Consulta de vehículos", []() -> MemTable& { return fcdmConsultas->tbConsVehiculos; }, {}, "V_DES",
         "Descripción", {{u"FUR"_s, u"Furgoneta"_s}, {u"MOT"_s, u"Motocicleta"_s}}, {}},
        {"TfManConsPaises", "Consulta de países", []() -> MemTable& { return fcdmConsultas->tbConsPaises; }, {}, "V_NOM", "Nombre",
         {{u"ES"_s, u"España"_s}, {u"PT"_s, u"Portugal"_s}}, {}},
        {"TfManConsTipoEstados", "Consulta de estados", []() -> MemTable& { return fcdmConsultas->tbConsTipoEstados; }, {}, "V_DES",
         "Descripción", {{u"TRA"_s, u"En tránsito"_s}, {u"ENT"_s, u"Entregado"_s}}, {}},
        {"TfManConsPuntoLect", "Consulta de puntos de lectura", []() -> MemTable& { return fcdmConsultas->tbConsPuntoLect; }, {}, "V_DES",
         "Descripción", {{u"PL0001"_s, u"Muelle de llegada"_s}, {u"PL0002"_s, u"Muelle norte"_s}}, {}},
        {"TfManConsTipoActu", "Consulta de actuaciones", []() -> MemTable& { return fcdmConsultas->tbConsTipoActu; }, {}, "V_DES",
         "Descripción", {{u"LLA"_s, u"Llamada al destinatario"_s}, {u"COR"_s, u"Dirección corregida"_s}}, {}},
        {"TfManConsRepartidores", "Consulta de repartidores", []() -> MemTable& { return fcdmConsultas->tbConsRepartidores; },
         {{u"V_COD_AGE"_s, u"000001"_s}}, "V_NOM", "Nombre", {{u"REP01"_s, u"Repartidor Uno"_s}, {u"REP02"_s, u"Repartidor Dos"_s}}, {}},
        {"TfManConsTipoInc", "Consulta de tipos de incidencias", []() -> MemTable& { return fcdmConsultas->tbConsTipoInc; }, {}, "V_DES",
         "Descripción", {{u"AUS"_s, u"Destinatario ausente"_s}, {u"PLA"_s, u"Incidencia de plataforma"_s}}, {}},
    };
    for (const auto& c : casos) {
        const QString clase = QLatin1String(c.clase);
        SCOPED_TRACE(c.clase);
        const ListFormFactory fabrica = FabricaFormularioLista(clase);
        // Stops here if the class name has no factory, because the next steps call it.
        ASSERT_TRUE(fabrica);
        // Comes before the form exists, so the parameters are in place by the time the form opens
        // the table.
        MemTable& tabla = preparada(c.tabla(), c.params);
        const std::unique_ptr<ListFormInterface> lista = fabrica();
        // lista keeps ownership; form is a second view of the same object and is valid only as
        // long as lista is.
        auto* form = dynamic_cast<TfManBase*>(lista.get());
        ASSERT_TRUE(form);
        EXPECT_TRUE(lista->isDirectListForm()) << "the keyboard's new and delete keys go by it";
        // The instance name is the class name with its leading "T" dropped: mid(2) cuts "Tf" and
        // the "f" is put back, so "TfManConsPaises" gives "fManConsPaises".
        EXPECT_EQ(form->objectName(), u"f"_s + clase.mid(2));
        // Captions hold accented letters in UTF-8, so they need fromUtf8; reading "Consulta de
        // países" as Latin-1 would garble it. Class and field names are plain ASCII, where
        // QLatin1String is enough.
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.titulo));
        widgets::GridTableView* vista = form->grdManBaseDatosVista();
        // Compares addresses: the grid must be bound to the very table prepared above, or the row
        // checks below would say nothing about the parameters.
        EXPECT_EQ(vista->table(), &tabla);
        // Fatal, because the lines below index columns 0 and 1.
        ASSERT_EQ(vista->columns().size(), 2);
        EXPECT_EQ(vista->column(0)->fieldName(), u"V_COD"_s);
        EXPECT_EQ(vista->column(0)->caption(), u"Código"_s);
        EXPECT_EQ(vista->column(1)->fieldName(), QLatin1String(c.campoNombre));
        EXPECT_EQ(vista->column(1)->caption(), QString::fromUtf8(c.tituloNombre));

        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // The table was closed above, so being active now shows that the form opened it.
        ASSERT_TRUE(tabla.isActive());
        // The grid must not hide or add rows of its own compared with the table.
        EXPECT_EQ(vista->rowCount(), tabla.recordCount());
        const QStringList codigos = columna(*vista, u"V_COD"_s);
        const QStringList nombres = columna(*vista, QLatin1String(c.campoNombre));
        // Finds the row by code and then reads the name at the same position, so the case fixes
        // the pairing of code and name but not the order of the rows. The fatal check keeps a code
        // that was not found, index -1, from being used as an index.
        for (const auto& [codigo, nombre] : c.filas) {
            const int fila = int(codigos.indexOf(codigo));
            ASSERT_GE(fila, 0) << codigo.toStdString();
            EXPECT_EQ(nombres[fila], nombre);
        }
        for (const QString& ajeno : c.ajenos)
            EXPECT_FALSE(codigos.contains(ajeno)) << ajeno.toStdString();
        for (const char* b : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar"})
            EXPECT_FALSE(form->boton(QLatin1String(b))->isVisible()) << b << ": these lists have no edit dialog";
        form->close();
    }
}

// Kept out of the case table above because it compares the whole list, and because its name column
// has the caption "Banco".
TEST_F(MaestrosTest, TheBanksLookupListsEveryBankByCodeAndName)
{
    const ListFormFactory fabrica = FabricaFormularioLista(u"TfManConsBancos"_s);
    ASSERT_TRUE(fabrica);
    // Without parameters, preparing the table only closes it.
    MemTable& tabla = preparada(fcdmConsultas->tbConsBancos, {});
    const std::unique_ptr<ListFormInterface> lista = fabrica();
    auto* form = dynamic_cast<TfManBase*>(lista.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), u"fManConsBancos"_s);
    EXPECT_EQ(form->windowTitle(), u"Consulta de bancos"_s);
    widgets::GridTableView* vista = form->grdManBaseDatosVista();
    EXPECT_EQ(vista->table(), &tabla);
    ASSERT_EQ(vista->columns().size(), 2);
    EXPECT_EQ(vista->column(0)->caption(), QString::fromUtf8("Código"));
    EXPECT_EQ(vista->column(1)->caption(), u"Banco"_s);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // An exact comparison: a third bank, a missing one or another order fails, where the case
    // table above would accept extra rows.
    EXPECT_EQ(columna(*vista, u"V_COD"_s), (QStringList{u"0101"_s, u"0202"_s}));
    for (const char* b : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar"})
        EXPECT_FALSE(form->boton(QLatin1String(b))->isVisible()) << b;
    form->close();
}

// The narrower banks list, limited to the branch of the logged-in user. It has a single column, so
// rows are recognised by bank name and there is no code to check.
TEST_F(MaestrosTest, TheBanksListShowsTheSessionsBranchsBanksByName)
{
    const ListFormFactory fabrica = FabricaFormularioLista(u"TfManConsBancosAge"_s);
    ASSERT_TRUE(fabrica);
    // No branch is passed here, unlike the customer lists: the restriction has to come from the
    // session.
    MemTable& tabla = preparada(fcdmConsultas->tbConsBancosAge, {});
    const std::unique_ptr<ListFormInterface> lista = fabrica();
    auto* form = dynamic_cast<TfManBase*>(lista.get());
    ASSERT_TRUE(form);
    // The window title is the same as that of the list of every bank, so the object name and the
    // single column are what tell the two lists apart.
    EXPECT_EQ(form->objectName(), u"fManConsBancosAge"_s);
    EXPECT_EQ(form->windowTitle(), u"Consulta de bancos"_s);
    widgets::GridTableView* vista = form->grdManBaseDatosVista();
    EXPECT_EQ(vista->table(), &tabla);
    ASSERT_EQ(vista->columns().size(), 1);
    EXPECT_EQ(vista->column(0)->caption(), u"Banco"_s);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(columna(*vista, u"V_NOM_BAN"_s), (QStringList{u"Banco de Valdemora"_s, u"Caja Rural del Sur"_s}))
        << "not the northern branch's bank";
    for (const char* b : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar"})
        EXPECT_FALSE(form->boton(QLatin1String(b))->isVisible()) << b;
    form->close();
}

// Runs a complete lookup for each case: the list opens filtered and sorted, a row is chosen with
// the Return key, and its code and name are copied into the row being added to the target. The
// filter must be gone from the source table afterwards.
TEST_F(MaestrosTest, ALookupCopiesTheChosenRowOfTheFilteredSortedListIntoItsTarget)
{
    MemTable destino;
    destino.setFields(dataset::FieldDefParser::parse(u"V_COD_DEST t40; V_NOM_DEST t60"_s));
    // The target belongs to the test alone and has nothing to fetch from a server, so opening it
    // just gives an empty table to append to.
    destino.setFetchEnabled(false);
    destino.open();
    // The expected order is by name, not by code. In the department case "Almacén" (DEP2) sorts
    // before "Departamento de demostración" (DEP1), so DEP2 must come first; a list left in code
    // order would fail. The absent codes are kept out either by the parameters, as the other
    // branch's customers are, or by the filter, as "24" is.
    const struct {
        const char* clase;
        Tabla tabla;
        QList<MemTable::Param> params;
        QString filtro;
        QString campoNombre;
        TModo modo;
        QStringList orden; // codes the list shows, in this order
        QString elegido, nombre;
        QStringList ajenos;
    } casos[] = {
        // A branch looks up the customers of another charge branch.
        {"TfManConsClientes", []() -> MemTable& { return fcdmConsultas->tbConsClientes; }, {{u"V_COD_AGE"_s, u"000002"_s}},
         u"V_POB <> 'Valdemora'"_s, u"V_NOM"_s, TModo::moBusqCons, {u"00011"_s, u"00012"_s}, u"00012"_s, u"Farmacia Santos"_s,
         {u"00001"_s, u"00002"_s, u"00003"_s}},
        {"TfManCliDep", []() -> MemTable& { return fcdmMantenimientos->tbCliDep; },
         {{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}}, u"V_POB = 'Valdemora'"_s, u"V_NOM"_s, TModo::moBusqMant,
         {u"DEP2"_s, u"DEP1"_s}, u"DEP2"_s, u"Almacén"_s, {u"LOG"_s, u"ADM"_s}},
        {"TfManConsTipoServ", []() -> MemTable& { return fcdmConsultas->tbConsTipoServ; }, {}, u"V_COD <> '24'"_s, u"V_DES"_s,
         TModo::moBusqCons, {u"48"_s}, u"48"_s, u"Entrega en 48 horas"_s, {u"24"_s}},
        // The reading window's filter of a branch's points, by description.
        {"TfManConsPuntoLect", []() -> MemTable& { return fcdmConsultas->tbConsPuntoLect; }, {},
         u"V_COD_AGE = '000001' and B_ACTIVO = True"_s, u"V_DES"_s, TModo::moBusqCons, {u"PL0003"_s, u"PL0001"_s}, u"PL0001"_s,
         u"Muelle de llegada"_s, {u"PL0002"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        MemTable& tabla = preparada(c.tabla(), c.params);
        // Opened before the lookup this time, so the filter is applied to a table that is already
        // in use and can be checked on it afterwards.
        tabla.open();
        // Starts a new row for the lookup to write into; it is posted at the end of the pass, so
        // each case fills a row of its own.
        destino.append();
        const ListFormFactory registrada = FabricaFormularioLista(QLatin1String(c.clase));
        ASSERT_TRUE(registrada);
        // Starts as a mode that no case expects, so the later comparison also fails if the timer
        // below never got to run.
        TModo modo = TModo::moMant;
        QStringList codigos;
        // Wraps the registered factory to get hold of the form. The lookup returns only when its
        // list is closed, so the user's actions must be queued beforehand; the zero timer fires
        // once the list's event loop runs. With form as its context object, the timer is dropped
        // if the form is destroyed first.
        const ListFormFactory fabrica = [&]() -> std::unique_ptr<ListFormInterface> {
            std::unique_ptr<ListFormInterface> lista = registrada();
            auto* form = dynamic_cast<TfManBase*>(lista.get());
            QTimer::singleShot(0, form, [&, form] {
                // A failed ASSERT in this lambda leaves only the lambda, and the list would then
                // stay open and block the test. The guard rejects the form in that case; after a
                // successful choice the form is no longer visible and the guard does nothing.
                const auto cierra = qScopeGuard([form] {
                    if (form->isVisible())
                        form->reject();
                });
                modo = form->Modo();
                // Focus and key presses need the active window, so this comes before both.
                ASSERT_TRUE(QTest::qWaitForWindowActive(form));
                widgets::GridTableView* vista = form->grdManBaseDatosVista();
                // Copied now, while the form exists; the checks on order and absent rows run after
                // the lookup has closed it.
                codigos = columna(*vista, u"V_COD"_s);
                const int fila = int(codigos.indexOf(c.elegido));
                ASSERT_GE(fila, 0);
                vista->setFocusedRow(fila);
                // The key goes to whichever widget holds the focus, so the grid must have it, and
                // the row must be selected, before Return is sent.
                vista->site()->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            return lista;
        };
        // Source and target fields are matched by position: V_COD goes to V_COD_DEST and the name
        // field to V_NOM_DEST. The result is true only if a row was chosen, and without one the
        // checks below would have nothing to compare.
        ASSERT_TRUE(SeleccionaRegistro(fabrica, &destino, {u"V_COD"_s, c.campoNombre}, {u"V_COD_DEST"_s, u"V_NOM_DEST"_s}, {}, {},
                                       u"bbtnBuscar"_s, u"Buscar"_s, c.campoNombre, c.filtro, true));
        EXPECT_EQ(modo, c.modo);
        // Checks relative order, so other codes may stand in between. With DEP2 at 0 and DEP1 at 1
        // the steps are 0 > -1 and 1 > 0. A code that is missing has index -1, which is never
        // greater than the previous position, so it fails too.
        qsizetype anterior = -1;
        for (const QString& codigo : c.orden) {
            const qsizetype fila = codigos.indexOf(codigo);
            EXPECT_GT(fila, anterior) << codigo.toStdString() << ", sorted by " << c.campoNombre.toStdString();
            anterior = fila;
        }
        for (const QString& ajeno : c.ajenos)
            EXPECT_FALSE(codigos.contains(ajeno)) << ajeno.toStdString();
        // Read before the post, while the appended row is still the current one.
        EXPECT_EQ(destino.value(u"V_COD_DEST"_s).toString(), c.elegido);
        EXPECT_EQ(destino.value(u"V_NOM_DEST"_s).toString(), c.nombre);
        EXPECT_FALSE(tabla.isFiltered()) << "the lookup's filter is put back";
        destino.post();
    }
}
