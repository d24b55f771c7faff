/*
 * Exercises the access profiles window on two kinds of data. Two tests run on a fixture of
 * in-memory tables fed by test adapters, so the server rows, the menu and the printed rows are all
 * known; the other three log in to a demo server and use the session's own tables. In each test
 * the session values and the user's rights are set before the window is built, and the window gets
 * its menu name before Crea and show. For the permissions report, the window combines the queried
 * permissions with the menu's options and hands over to the callback given to setImpresion, where
 * the tests collect or print the result.
 */
#include "session/TfManPerfilesAge.h"

#include "framework/forms/EditDialog.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/reporting/Report.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "platform/widgets/GridTableView.h"
#include "tests/session/ProfileTestSupport.h"
#include "tests/support/TestTableAdapter.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each string is parsed once, for the server adapter. The client table then copies the adapter's
// declared fields, so a field added here reaches both sides.
const QString camposListaPerfiles = u"I_ID i K; V_COD_AGE t6 R; V_DES t60"_s;
const QString camposConsultaPermisos = u"I_ID_PERF i; V_NOM_MENU t50; V_TIPO t2"_s;

// Builds a shown window on local tables. The tables are declared before the form, so the form is
// destroyed first and never outlives the tables it points to.
struct ManPerfilesFixture {
    // The right is registered under the window's own menu name. LE, the default, lets the user
    // delete a branch profile; SL is the read-only user.
    explicit ManPerfilesFixture(const QString& derecho = u"LE"_s) : rights({{u"bbtnPerfilesAge"_s, derecho}})
    {
        SesionActiva.TipoLogin = 0;
        SesionActiva.TipoUsuario = u"1"_s;
        // This code comes back in the join of the permissions query, where the report test expects
        // V_COD_AGE = '000001'.
        SesionActiva.CodAgencia = u"000001"_s;
        // Profile 6 has a blank agency, which makes it a general one; 5 and 7 belong to the
        // session's branch. No test selects 7, so Almacén must stay out of the printed rows.
        for (const auto& [id, age, des] : {std::tuple{5, u"000001"_s, u"Tráfico"_s}, {6, u" "_s, u"General"_s}, {7, u"000001"_s, u"Almacén"_s}})
            perfilServidor.addServerRow({{u"I_ID"_s, id}, {u"V_COD_AGE"_s, age}, {u"V_DES"_s, des}});
        // The rows are uneven on purpose: both profiles have acEnvios with different types,
        // neither has acCargos, and acViejo is not in the menu built below. The report has to cope
        // with an option without a permission and a permission without an option.
        for (const auto& [id, menu, tipo] : {std::tuple{5, u"acEnvios"_s, u"LE"_s}, {6, u"acEnvios"_s, u"SL"_s}, {5, u"acViejo"_s, u"LE"_s}})
            consultaServidor.addServerRow({{u"I_ID_PERF"_s, id}, {u"V_NOM_MENU"_s, menu}, {u"V_TIPO"_s, tipo}});
        // Name and fields come from the adapter itself, so the client table and its server side
        // cannot drift apart. With the fetcher set, opening the table reads the adapter's rows.
        for (auto [t, a] : {std::pair{&perfiles, &perfilServidor}, {&consulta, &consultaServidor}}) {
            t->setLogicalName(a->server().logicalName());
            t->setFields(a->server().declaredFields());
            t->setFetcher(a);
        }
        // The print table has no server behind it: it opens empty with its fields defined, and the
        // rows the callback later reads are those the window has put there.
        sessiontest::openLocal(impresion, u"IMPR_PERMISOS_OPC"_s, u"I_ID_PERF i; V_TIPO t2; V_DES_PERF t60; V_NOM_MENU t250"_s, {});
        TfManPerfilesAge::Tablas tablas;
        tablas.opciones = &opciones;
        tablas.avanzados = &avanzados;
        tablas.consulta = &consulta;
        tablas.impresion = &impresion;
        form = std::make_unique<TfManPerfilesAge>(tablas);
        // Must equal the key given to rights in the constructor's initializer, since the rights
        // are held by menu name.
        form->setNomMenu(u"bbtnPerfilesAge"_s);
        form->grdManBaseDatosVista()->setTable(&perfiles);
        using K = widgets::BarItem::Kind;
        // Two options under one submenu. The printed path is made of captions, not names: acCargos
        // under smEnvios gives "Envíos > Cargos", and the bar, which has no caption, adds nothing.
        form->setMenuPrincipal({sessiontest::barItem(u"barAge"_s, K::Bar, {}, {}),
                                sessiontest::barItem(u"smEnvios"_s, K::SubMenu, u"barAge"_s, u"Envíos"_s),
                                sessiontest::barItem(u"acEnvios"_s, K::Button, u"smEnvios"_s, u"Envíos"_s),
                                sessiontest::barItem(u"acCargos"_s, K::Button, u"smEnvios"_s, u"Cargos"_s)});
        // Takes the place of the real printing. Each row is kept as menu|profile|type, for example
        // "Envíos > Envíos|General|SL", while the table still holds the report's data, so the test
        // can compare the rows after the action has ended.
        form->setImpresion([this] {
            for (impresion.first(); !impresion.eof(); impresion.next())
                impreso.append(QStringList{impresion.value(u"V_NOM_MENU"_s).toString(), impresion.value(u"V_DES_PERF"_s).toString(),
                                           impresion.value(u"V_TIPO"_s).toString()}
                                   .join(u'|'));
        });
        form->Crea();
        form->show();
    }
    // Finds the view row by profile id, so the tests do not depend on the order in which the grid
    // shows the profiles. An unknown id marks the test as failed but does not stop it: row 0 is
    // returned and the caller goes on.
    int fila(int id)
    {
        widgets::GridTableView* v = form->grdManBaseDatosVista();
        for (int i = 0; i < v->rowCount(); ++i)
            if (v->cellValue(i, v->columnByField(u"I_ID"_s)).toInt() == id)
                return i;
        ADD_FAILURE() << "no profile " << id;
        return 0;
    }

    sessiontest::SessionValues values;
    sessiontest::OwnRights rights;
    TestTableAdapter perfilServidor{u"MantenimientosService"_s, u"ACC_PERFILES_AGE"_s, dataset::FieldDefParser::parse(camposListaPerfiles)};
    TestTableAdapter consultaServidor{u"ConsultasService"_s, u"CONS_PERMISOS_OPC"_s, dataset::FieldDefParser::parse(camposConsultaPermisos)};
    dataset::MemTable perfiles, opciones, avanzados, consulta, impresion;
    std::unique_ptr<TfManPerfilesAge> form;
    // Filled by the print callback. Rows are appended, so a second print in one test would add to
    // the first.
    QStringList impreso;
};

} // namespace

// Deleting needs both a profile of the branch and the full right. With LE, moving the focus from
// profile 6 to 5 must switch the button from disabled to enabled; with SL, even 5 leaves it
// disabled.
TEST(TfManPerfilesAgeTest, AGeneralProfileCannotBeDeletedNorAnyByAReadOnlyUser)
{
    {
        // The inner block ends this fixture before the read-only one is built, so the two never
        // hold the session values and rights at the same time.
        ManPerfilesFixture f;
        f.form->grdManBaseDatosVista()->setFocusedRow(f.fila(6));
        EXPECT_FALSE(f.form->boton(u"bbtnBorrar"_s)->isEnabled());
        // The same window is kept, which shows that the button follows the focused row and is not
        // set just once on opening.
        f.form->grdManBaseDatosVista()->setFocusedRow(f.fila(5));
        EXPECT_TRUE(f.form->boton(u"bbtnBorrar"_s)->isEnabled());
    }
    ManPerfilesFixture f(u"SL"_s);
    f.form->grdManBaseDatosVista()->setFocusedRow(f.fila(5));
    EXPECT_FALSE(f.form->boton(u"bbtnBorrar"_s)->isEnabled());
}

// Prints two of the three profiles and checks both ends of the path: the SQL sent to the server
// and the rows that reach the printing.
TEST(TfManPerfilesAgeTest, ThePermissionsReportListsEveryOptionForEverySelectedProfile)
{
    ManPerfilesFixture f;
    // Multiple selection has to be on before two rows can be selected together.
    f.form->grdManBaseDatosVista()->setMultiSelect(true);
    f.form->grdManBaseDatosVista()->selectRows({f.fila(5), f.fila(6)});
    f.form->findChild<QAction*>(u"bbtnImprPermisosOpcSel"_s)->trigger();
    // The selection becomes one condition per profile, joined with "or". The text is compared
    // whole, double spaces included, so any change in how the window builds it shows up here.
    EXPECT_EQ(f.consulta.param(u"AddSQL"_s)->toString(),
              u" from ACC_PERFILES_AGE_D P  inner join ACC_PERFILES_AGE P2  on P2.I_ID = P.I_ID_PERF  and P2.V_COD_AGE = '000001'"
              " where P.I_ID_PERF = '5' or P.I_ID_PERF = '6'"_s);
    // Two menu options by two profiles give four rows, ordered by option and then by profile name.
    // Cargos has no permission row, so its type is empty instead of the row being dropped.
    // acViejo, which the menu lacks, does not appear.
    EXPECT_EQ(f.impreso, (QStringList{u"Envíos > Cargos|General|"_s, u"Envíos > Cargos|Tráfico|"_s, u"Envíos > Envíos|General|SL"_s,
                                      u"Envíos > Envíos|Tráfico|LE"_s}));
    // The query must be closed again once the print table is filled; its parameter can still be
    // read, as the check above does.
    EXPECT_FALSE(f.consulta.isActive());
}

// Takes the report through the real engine: the text of the prepared page and the PDF file are
// both checked.
TEST(TfManPerfilesAgeTest, TheDemoPrintsThePermissionsByOptionToPdf)
{
    // The seed is one line per row with tab-separated fields, so a missing tab or final newline
    // would change what the server loads.
    reportstest::ReportsOnDemoServer o(u"row\tACC_PERFILES_AGE\tI_ID=5\tV_COD_AGE=000001\tV_DES=Tráfico\n"_s);
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder boxes;
    SesionActiva.TipoUsuario = u"1"_s;
    sessiontest::OwnRights rights({{u"bbtnPerfilesAge"_s, u"LE"_s}});
    dataset::MemTable& perfiles = o.m->mantenimientos.tbAccPerfilesAge;
    // The branch parameter goes in before open, because the rows are fetched with the value it has
    // at that moment.
    perfiles.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    perfiles.open();
    // The stand-in cannot run the joined permissions query: its rows are given here.
    dataset::MemTable& consulta = o.m->consultas.tbConsPermisosOpc;
    // Opened locally so that the row can be added by hand. Its profile id and menu name match the
    // seeded profile 5 and the acEnvios button below, which is what lets the report show Tráfico,
    // "Envíos > Envíos" and LE together.
    DataModules::openLocal(consulta);
    reportfixtures::addRow(consulta, {{u"I_ID_PERF"_s, 5}, {u"V_NOM_MENU"_s, u"acEnvios"_s}, {u"V_TIPO"_s, u"LE"_s}});
    testsupport::TempDir dir;
    QStringList textos;
    // No tables are passed here, yet the row just added to the session's query table has to reach
    // the report.
    TfManPerfilesAge form({});
    form.setNomMenu(u"bbtnPerfilesAge"_s);
    form.grdManBaseDatosVista()->setTable(&perfiles);
    using K = widgets::BarItem::Kind;
    form.setMenuPrincipal({sessiontest::barItem(u"barAge"_s, K::Bar, {}, {}),
                           sessiontest::barItem(u"smEnvios"_s, K::SubMenu, u"barAge"_s, u"Envíos"_s),
                           sessiontest::barItem(u"acEnvios"_s, K::Button, u"smEnvios"_s, u"Envíos"_s)});
    // The template is loaded, then prepared, then exported: the page texts and the PDF both come
    // from the prepared pages.
    form.setImpresion([&] {
        CargaInforme(u"ConsPermOpc"_s, 0, false);
        MotorInformes().prepare();
        // With no pages there is no page 0 to read. The list then stays empty and the text checks
        // below fail with a readable message.
        if (MotorInformes().preparedPages().pageCount() > 0)
            textos = MotorInformes().preparedPages().pageTexts(0);
        MotorInformes().exportPdf(dir.file(u"permisos.pdf"_s));
    });
    form.Crea();
    form.show();
    form.findChild<QAction*>(u"bbtnImprPermisosOpc"_s)->trigger();
    // The engine is not owned by this test, while the tables and the window it worked with are.
    // Its data sets, template and pages are dropped here so that nothing is left over for the next
    // report.
    MotorInformes().clearDataSets();
    MotorInformes().clearTemplate();
    MotorInformes().clearPreparedPages();
    PreparaDialogosInforme(nullptr, QString());

    // Any message box counts as a failure, and its text is printed to tell the cause.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(u"Permisos por opción"_s)) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(u"Envíos > Envíos"_s));
    EXPECT_TRUE(textos.contains(u"Tráfico"_s));
    EXPECT_TRUE(textos.contains(u"LE"_s));
    // A PDF file begins with these bytes, so this tells a real export from an empty or missing
    // file.
    EXPECT_TRUE(dir.read(u"permisos.pdf"_s).startsWith("%PDF"));
}

// Runs the window with its default tables, as the program does: first the editor for a new
// profile, then the report by option, both on the same list.
TEST(TfManPerfilesAgeTest, NewAndPrintByOptionRunOnTheSessionsProfilesList)
{
    reportstest::ReportsOnDemoServer o(u"row\tACC_PERFILES_AGE\tI_ID=5\tV_COD_AGE=000001\tV_DES=Tráfico\n"
                                       u"row\tACC_PERFILES_AGE\tI_ID=6\tV_COD_AGE=000001\tV_DES=Almacén\n"_s);
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder boxes;
    SesionActiva.TipoUsuario = u"1"_s;
    sessiontest::OwnRights rights({{u"bbtnPerfilesAge"_s, u"LE"_s}});
    dataset::MemTable& perfiles = o.m->mantenimientos.tbAccPerfilesAge;
    // Only the parameter is set. The list is neither opened nor passed to the window, so the
    // checks on table and rowCount further down show that the window finds and opens it by itself.
    perfiles.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    // The window as the main window opens it: the session's tables, none given.
    TfManPerfilesAge form;
    form.setNomMenu(u"bbtnPerfilesAge"_s);
    using K = widgets::BarItem::Kind;
    form.setMenuPrincipal({sessiontest::barItem(u"barAge"_s, K::Bar, {}, {}),
                           sessiontest::barItem(u"smEnvios"_s, K::SubMenu, u"barAge"_s, u"Envíos"_s),
                           sessiontest::barItem(u"acEnvios"_s, K::Button, u"smEnvios"_s, u"Envíos"_s)});
    QStringList impreso;
    // The window fills the session's print table, so the callback reads that one. The type is left
    // out of the collected text, since this test looks only at options and profiles.
    dataset::MemTable& impresion = o.m->consultas.tbImprPermisosOpc;
    form.setImpresion([&] {
        for (impresion.first(); !impresion.eof(); impresion.next())
            impreso.append(impresion.value(u"V_NOM_MENU"_s).toString() + u'|' + impresion.value(u"V_DES_PERF"_s).toString());
    });
    form.Crea();
    form.show();
    ASSERT_EQ(form.grdManBaseDatosVista()->table(), &perfiles);
    EXPECT_GE(form.grdManBaseDatosVista()->rowCount(), 2);

    // "Nuevo" opens the profile editor on a new row of the list; Esc leaves it.
    QString editor;
    // Triggering "Nuevo" does not return until the modal editor closes, so something must act from
    // inside its event loop. The timer fires there every 10 ms until it finds the dialog.
    QTimer cierra;
    QObject::connect(&cierra, &QTimer::timeout, &cierra, [&] {
        // Message boxes are dialogs too. They are passed over so that the question asked on
        // leaving the editor is left to the recorder and its text is not taken for the editor's
        // name.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && !qobject_cast<QMessageBox*>(d)) {
            editor = d->objectName();
            d->reject();
        }
    });
    cierra.start(10);
    ASSERT_TRUE(form.boton(u"bbtnNuevo"_s)->isEnabled());
    form.boton(u"bbtnNuevo"_s)->trigger();
    // Stopped before the report runs, as it would otherwise reject any other dialog that opened
    // later.
    cierra.stop();
    // The name is stored only when a dialog was found, so an empty one means the editor never
    // opened or has no object name.
    EXPECT_FALSE(editor.isEmpty());

    form.findChild<QAction*>(u"bbtnImprPermisosOpc"_s)->trigger();
    EXPECT_TRUE(impreso.contains(u"Envíos > Envíos|Tráfico"_s)) << impreso.join(u' ').toStdString();
    // Only the editor's question on leaving the new row.
    EXPECT_EQ(boxes.texts(), QStringList{u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s});
}

// Prints the list itself, not the permissions. Of three profiles, one is filtered out in the grid
// and the other two are sorted downwards, and the PDF has to show that same view.
TEST(TfManPerfilesAgeTest, ImprimirPrintsTheListsVisibleRowsInItsOrderThroughItsListReport)
{
    reportstest::ReportsOnDemoServer o(u"row\tACC_PERFILES_AGE\tI_ID=5\tV_COD_AGE=000001\tV_DES=Tráfico\n"
                                       u"row\tACC_PERFILES_AGE\tI_ID=6\tV_COD_AGE=000001\tV_DES=Almacén\n"
                                       u"row\tACC_PERFILES_AGE\tI_ID=7\tV_COD_AGE=000001\tV_DES=Reparto\n"_s);
    ASSERT_TRUE(o.loggedIn);
    MessageBoxRecorder boxes;
    SesionActiva.TipoUsuario = u"1"_s;
    sessiontest::OwnRights rights({{u"bbtnPerfilesAge"_s, u"SL"_s}});
    o.m->mantenimientos.tbAccPerfilesAge.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    TfManPerfilesAge form;
    form.setNomMenu(u"bbtnPerfilesAge"_s);
    form.Crea();
    form.show();
    widgets::GridTableView& grid = *form.grdManBaseDatosVista();
    // Both settings belong to the grid and not to the table, so the report can only follow them by
    // asking the view. Without Reparto, descending order gives Tráfico and then Almacén.
    grid.setColumnFilter(grid.columnByField(u"V_DES"_s), dataset::GridFilterCondition::Operator::NotEqual, u"Reparto"_s);
    grid.setSortOrder(grid.columnByField(u"V_DES"_s), dataset::GridView::SortOrder::Descending);
    // A read-only user prints too.
    ASSERT_TRUE(form.boton(u"bbtnImprimir"_s)->isEnabled());
    testsupport::TempDir dir;
    // The button is pressed inside the helper, which returns the text of the resulting PDF, or no
    // value if the tool that extracts it is not installed.
    const std::optional<QString> texto =
        testsupport::textoImpreso(dir.file(u"perfiles.pdf"_s), [&] { form.boton(u"bbtnImprimir"_s)->trigger(); });
    // Done before the skip below, because GTEST_SKIP leaves the function and the engine would keep
    // this test's report.
    MotorInformes().clearDataSets();
    MotorInformes().clearTemplate();
    MotorInformes().clearPreparedPages();
    PreparaDialogosInforme(nullptr, QString());
    if (!texto)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(texto->contains(u"Mantenimiento de perfiles de acceso agencias"_s)) << texto->toStdString();
    // indexOf gives -1 for a missing text. Once Tráfico is known to be at 0 or later, a greater
    // position for Almacén proves both its presence and the order.
    const qsizetype trafico = texto->indexOf(u"Tráfico"_s);
    const qsizetype almacen = texto->indexOf(u"Almacén"_s);
    EXPECT_GE(trafico, 0) << texto->toStdString();
    EXPECT_GT(almacen, trafico) << "in the grid's order";
    EXPECT_FALSE(texto->contains(u"Reparto"_s)) << "left out by the filter row";
    // The total counts the printed rows, three profiles less the filtered one, and not the rows of
    // the table.
    EXPECT_TRUE(texto->contains(u"Perfiles: 2"_s));
    // The list's own filter is back.
    EXPECT_FALSE(o.m->mantenimientos.tbAccPerfilesAge.isFiltered());
}
