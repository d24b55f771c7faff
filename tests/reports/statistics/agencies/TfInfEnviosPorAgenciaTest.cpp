// The shipments-per-branch statistics window over the real HTTP channel: its quoted texts and key
// help, F5 with each choice of branches shown ("Solo sin envíos" lists the branches without
// shipments), the refusals in order (nothing fetched, the rows kept), each login's branches, the
// chart with its track bar, and the table and chart printed and read back.
#include "reports/statistics/agencies/TfInfEnviosPorAgencia.h"

#include "base/appGlobales.h"
#include "data/BusquedasTablas.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmReports.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/ComponentPrinter.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/agencies/ModeloEnviosPorAgencia.h"
#include "reports/statistics/agencies/PaginasEnviosPorAgencia.h"
#include "tests/reports/statistics/agencies/FixturaEnviosPorAgencia.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using testsupport::esperaEnTexto;
using testsupport::textoImpreso;

namespace {

// Weights and dates are compared as displayed text, "4,75" with a comma, so the tests can't depend
// on the machine's own locale.
struct LocaleEnvPorAge {
    LocaleEnvPorAge() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleEnvPorAge() { QLocale::setDefault(antes); }
    // Members are built before the constructor's body runs, so this default-built QLocale takes
    // the locale in force before setDefault changes it, and the destructor can put that one back.
    const QLocale antes;
};

// A logged-in window ready for F5: the constructor logs in over the channel, fills the session
// global, shows the form and sets its dates. The tests then change the controls through form, call
// aplica() and compare filas().
struct VentanaEnvPorAge {
    // The user logs in on the server, while tipo and centro go straight into SesionActiva; a
    // caller must pass the type that belongs to the user, as nothing here takes it from the
    // login's answer.
    explicit VentanaEnvPorAge(const char* usuario = "ADM01", const char* tipo = "3", const char* centro = "000001")
        : o(QString::fromUtf8(kFixturaEnviosPorAgencia), true)
    {
        // Login hands its results back through these arguments. Success is judged by its return
        // value, and e is printed when it fails; the others are there to complete the call.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // A new id for each window, so that the logins made one after another in a test don't
        // share one.
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tip, multi, v, url,
                                                       dias, duracion, demo, e))
            << usuario << ": " << e.toStdString();
        // The session is a global that outlives the window, so each field used here is set again
        // for each window built rather than left from the one before.
        SesionActiva.CodUsuario = QString::fromLatin1(usuario);
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCentroRegional = QString::fromLatin1(centro);
        SesionActiva.TipoUsuario = QString::fromLatin1(tipo);
        // The local profile table gets a single row under the same menu name that setNomMenu gives
        // the form below; the two strings have to be changed together.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfEnviosPorAgencia"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        AsignaBusquedasTablas(o.d->mantenimientos, o.d->consultas);
        form.reset(TfFormBase::Nuevo<TfInfEnviosPorAgencia>());
        form->setNomMenu(u"bbtnInfEnviosPorAgencia"_s);
        form->setCaptionMenu(u"Detalle de envíos por agencia"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Fixed dates, set after the form is shown, replace whatever range it opened with, so the
        // expected rows don't depend on the day the tests run.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 3, 2)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    }
    // Runs the filter as a user would, by the F5 key and not by a direct call, so the form's key
    // handling is tested too.
    void aplica()
    {
        // focusWidget() is null while no window of the application is active, so the window is
        // activated first; if nothing in it holds the focus, the key goes to the form itself.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    // "code name/shipments/parcels/weight" per row as the grid shows them; "-" while closed.
    QString filas() const
    {
        // A closed table gives "-" and an open one without rows an empty text, so a test can tell
        // "never run" from "run, nothing found".
        dataset::MemTable& t = form->Modelo().Tabla();
        if (!t.isActive())
            return u"-"_s;
        // Cells are read from the grid and not from the table, which puts row order, number format
        // and blanks under test. Branch 000001 with 2 shipments, 3 parcels and 4.75 of weight
        // reads "000001/2/3/4,75"; a branch without shipments reads "000012///0,00", counts blank
        // but weight zero.
        widgets::GridTableView& vista = *form->grdInfBase();
        QStringList out;
        for (int fila = 0; fila < vista.rowCount(); ++fila) {
            QStringList celdas;
            for (const char* campo : {"V_COD_AGE", "I_ENVIOS", "I_BULTOS", "F_PESO"})
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << celdas.join(u'/');
        }
        return out.join(u' ');
    }

    // The order of these members matters: they are built from the top down and destroyed in
    // reverse, so the form goes first, while the server, the session and the Spanish locale it was
    // built under are still there.
    LocaleEnvPorAge locale;
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfEnviosPorAgencia> form;
};

} // namespace

TEST(TfInfEnviosPorAgenciaTest, TheQuotedCaptionsAndKeyHelp)
{
    VentanaEnvPorAge v;
    TfInfEnviosPorAgencia& f = *v.form;
    PaginaAgenciasEnvPorAge& a = *f.Agencias();
    const auto columna = [&](const char* campo) { return f.grdInfBase()->columnByField(QString::fromUtf8(campo))->caption(); };
    // Holds only for a control whose direct parent is the group box: the cast is unchecked, so a
    // container placed between the two would make it invalid.
    const auto grupo = [](QWidget* w) { return static_cast<QGroupBox*>(w->parentWidget())->title(); };
    const QString teclas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // Both texts of a pair are taken while the array is built, before any control is touched, so
    // these are the captions of a freshly opened window.
    const struct {
        QString visto;
        QString esperado;
    } textos[] = {
        {f.windowTitle(), u"Detalle de envíos por agencia de cargo, origen o destino"_s},
        {f.Fechas()->rgBusqFecha->title(), u" Buscar por fecha de "_s},
        {f.Fechas()->rgBusqFecha->button(0)->text(), u"Documentación"_s},
        {f.Fechas()->rgBusqFecha->button(1)->text(), u"Tránsito"_s},
        {f.Fechas()->rgBusqFecha->button(2)->text(), u"Entrega"_s},
        {a.rgAge->title(), u" Agencia "_s},
        {a.rgAge->button(0)->text(), u"Agencias cargo"_s},
        {a.rgAge->button(1)->text(), u"Agencias origen"_s},
        {a.rgAge->button(2)->text(), u"Agencias destino"_s},
        {a.rgMostrar->title(), u" Mostrar agencias "_s},
        {a.rgMostrar->button(0)->text(), u"Solo con envíos"_s},
        {a.rgMostrar->button(1)->text(), u"Solo sin envíos"_s},
        {a.rgMostrar->button(2)->text(), u"Todas"_s},
        {a.Agencias.grupo->title(), u" Agencia "_s},
        {a.Agencias.todos->text(), u"Todas"_s},
        {grupo(a.chbLocal), u" Tipo de envío "_s},
        {a.chbLocal->text(), u"Local"_s},
        {a.chbReg->text(), u"Regional"_s},
        {a.chbNac->text(), u"Nacional"_s},
        {f.grlInfBase()->caption(), u"Tabla"_s},
        {f.Grafico().grlInfBaseGraf()->caption(), u"Gráfico"_s},
        {f.BarraGrafico()->action(u"bbtnVerGrafico"_s)->text(), u"Ver gráfico"_s},
        {f.BarraGrafico()->action(u"bbtnConfPagina"_s)->text(), u"Configuración de página"_s},
        {f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->text(), u"Vista previa de la impresión"_s},
        {f.BarraGrafico()->action(u"bbtnConfigDoc"_s)->text(), u"Configuración del documento"_s},
        {columna("V_COD_AGE"), u"Código"_s},
        {columna("LV_NOM_AGE"), u"Nombre"_s},
        {columna("I_ENVIOS"), u"Envíos"_s},
        {columna("I_BULTOS"), u"Bultos"_s},
        {columna("F_PESO"), u"Peso"_s},
        {f.AyudaTeclado(f.Fechas()->cdeDesde), u"[F3] Buscar fecha, "_s + teclas},
        {f.AyudaTeclado(f.Fechas()->cdeHasta), u"[F3] Buscar fecha, "_s + teclas},
        {f.AyudaTeclado(a.rgMostrar->button(1)), u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {f.AyudaTeclado(a.rgAge), u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {f.AyudaTeclado(a.chbNac), u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {f.AyudaTeclado(a.Agencias.todos), u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {f.AyudaTeclado(a.Agencias.lista), u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
    };
    // EXPECT and not ASSERT, so one changed caption doesn't hide the others that differ.
    for (const auto& t : textos)
        EXPECT_EQ(t.visto, t.esperado);
    // The choices at design: transit, charge branches, all; the local kind left out.
    EXPECT_EQ(f.Fechas()->rgBusqFecha->itemIndex(), 1);
    // Later tests build on these starting choices: the first F5 case changes nothing and expects
    // all the charge branches by transit date.
    EXPECT_EQ(a.rgAge->itemIndex(), 0);
    EXPECT_EQ(a.rgMostrar->itemIndex(), 2);
    EXPECT_FALSE(a.chbLocal->isChecked());
    EXPECT_TRUE(a.chbReg->isChecked() && a.chbNac->isChecked());
    EXPECT_TRUE(a.Agencias.todos->isChecked());
    // 000012 has no shipments by charge in the range, yet it must be offered in the list.
    EXPECT_TRUE(a.Agencias.lista->codes().contains(u"000012"_s));
    // The track bar belongs to the chart and stays hidden until the chart is shown.
    EXPECT_TRUE(f.Grafico().trbGrafico()->isHidden());
}

// The cases run one after another on the same window and each adds to the choices left by those
// before it, so they can't be reordered or run alone. The fourth still shows "only with shipments"
// from the third, and the fifth still has destinations and local shipments from the fourth.
TEST(TfInfEnviosPorAgenciaTest, F5CountsEachBranchsShipmentsAndListsThoseWithout)
{
    VentanaEnvPorAge v;
    TfInfEnviosPorAgencia& f = *v.form;
    PaginaAgenciasEnvPorAge& a = *f.Agencias();
    MessageBoxRecorder cajas;
    // Besides the rows, each case gives the footer's text, which counts the branches listed and
    // not their shipments.
    const struct {
        const char* caso;
        std::function<void()> ajusta;
        const char* filas;
        const char* pie;
    } casos[] = {
        {"all the charge branches", [] {}, "000001/2/3/4,75 000002/1/4/10,00 000012///0,00 000013///0,00 000021/1/3/6,00", "Total: 5 agencia/s"},
        {"only without shipments", [&] { a.rgMostrar->setItemIndex(1); }, "000012///0,00 000013///0,00", "Total: 2 agencia/s"},
        {"only with shipments", [&] { a.rgMostrar->setItemIndex(0); }, "000001/2/3/4,75 000002/1/4/10,00 000021/1/3/6,00",
         "Total: 3 agencia/s"},
        {"destinations by delivery, local ones too",
         [&] {
             // Destinations by delivery date, with the local kind added to the regional and
             // national ones ticked from the start.
             a.rgAge->setItemIndex(2);
             f.Fechas()->rgBusqFecha->setItemIndex(2);
             a.chbLocal->setChecked(true);
         },
         "000002/2/3/4,75", "Total: 1 agencia/s"},
        {"one destination listed",
         [&] {
             // Goes back to the transit date, then unticks "Todas" before ticking one branch, so
             // that the list and not the "all" box decides which branches count.
             f.Fechas()->rgBusqFecha->setItemIndex(1);
             a.Agencias.todos->setChecked(false);
             a.Agencias.lista->setItemChecked(a.Agencias.lista->codes().indexOf(u"000012"_s), true);
         },
         "000012/1/4/10,00", "Total: 1 agencia/s"},
    };
    // The first three cases check each other: 5 branches in all, 2 without shipments and 3 with
    // them, and the two shorter lists put together give the full one.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.ajusta();
        v.aplica();
        // A message box would mean the run was refused and the rows below were left from the case
        // before.
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.filas().toStdString(), std::string(c.filas));
        EXPECT_EQ(f.grdInfBase()->footerSummaryText(f.grdInfBase()->columnByField(u"V_COD_AGE"_s)), QString::fromUtf8(c.pie));
    }
    // Filling the table may suspend its controls; five runs later they must be enabled again, or
    // the grid would stop following the data.
    EXPECT_FALSE(f.Modelo().Tabla().controlsDisabled());
    // The fourth case ran by delivery date and the fifth by transit, so this also shows that the
    // report's text follows the latest run.
    EXPECT_EQ(f.Modelo().TextosInforme().fecha, u"Fecha tránsito"_s);
}

// One good run loads the rows; then each case spoils a choice, presses F5, compares messages and
// rows, and mends the choice, so that the cases don't affect each other.
TEST(TfInfEnviosPorAgenciaTest, ARefusedRunFetchesNothingAndKeepsTheRows)
{
    VentanaEnvPorAge v;
    TfInfEnviosPorAgencia& f = *v.form;
    PaginaAgenciasEnvPorAge& a = *f.Agencias();
    MessageBoxRecorder cajas;
    v.aplica();
    const QString antes = v.filas();
    // Without this check a first run that failed would leave "-" before and after, and the
    // comparisons below would pass without proving anything.
    ASSERT_NE(antes, u"-"_s);
    // With true it unticks "Todas" and then each branch, since either could leave a branch chosen.
    // With false ticking "Todas" is enough, and the single ticks stay cleared.
    const auto sinAgencias = [&](bool on) {
        a.Agencias.todos->setChecked(!on);
        if (on)
            for (int i = 0; i < a.Agencias.lista->count(); ++i)
                a.Agencias.lista->setItemChecked(i, false);
    };
    // The local kind is already unticked in a new window, so clearing these two leaves no kind at
    // all.
    const auto sinTipos = [&](bool on) {
        for (QCheckBox* c : {a.chbReg, a.chbNac})
            c->setChecked(!on);
    };
    // Clears just the first date and leaves the last one: half a range must be refused as no
    // range.
    const auto sinFecha = [&](bool on) {
        f.Fechas()->cdeDesde->setDate(on ? std::nullopt : std::optional(core::DateTime::fromDate(QDate(2026, 3, 2))));
    };
    // cambia(true) spoils the choice and cambia(false) puts it back; a new case has to do both, or
    // the next one starts from a spoiled window.
    const struct {
        const char* caso;
        std::function<void(bool)> cambia;
        QStringList mensajes;
    } casos[] = {
        {"no branch", sinAgencias, {u"Debe indicar al menos una agencia"_s}},
        {"no kind of shipment", sinTipos, {u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}},
        {"no date", sinFecha, {u"Debe indicar un rango de fechas"_s}},
        // The kinds are asked once the dates and branches passed.
        {"no date, no branch, no kind",
         [&](bool on) {
             sinFecha(on);
             sinAgencias(on);
             sinTipos(on);
         },
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The recorder gathers messages across runs, so it is emptied for the list to hold this
        // case's alone, in the order shown.
        cajas.clear();
        c.cambia(true);
        v.aplica();
        EXPECT_EQ(cajas.texts(), c.mensajes);
        // Compared with the rows of the one good run, which nothing reloads between cases: a
        // refused run that emptied or closed the table shows here.
        EXPECT_EQ(v.filas(), antes);
        // A refusal that left halfway with the controls disabled would freeze the grid, though its
        // rows would still look right.
        EXPECT_FALSE(f.Modelo().Tabla().controlsDisabled());
        c.cambia(false);
    }
}

// The administrator gets all 5 branches, the regional user loses 000021, and the branch user keeps
// only 000001. The branch both lesser users share has the same figures for each login, so here the
// session limits the rows and not the sums.
TEST(TfInfEnviosPorAgenciaTest, EachLoginCountsItsBranchesAndTheShipmentsItSees)
{
    const struct {
        const char* usuario;
        const char* tipo;
        const char* filas;
    } casos[] = {
        {"ADM01", "3", "000001/2/3/4,75 000002/1/4/10,00 000012///0,00 000013///0,00 000021/1/3/6,00"},
        {"CR01", "2", "000001/2/3/4,75 000002/1/4/10,00 000012///0,00 000013///0,00"},
        {"DEMO", "1", "000001/2/3/4,75"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Built inside the loop, so each login has its own server, session and form, all gone
        // before the next one starts.
        VentanaEnvPorAge v(c.usuario, c.tipo);
        MessageBoxRecorder cajas;
        v.aplica();
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.filas().toStdString(), std::string(c.filas));
    }
}

// Follows one window through printing: nothing before the first F5, the table after it, the print
// dialog once the chart is shown, and the chart's own pages; a last F5 brings the table back.
TEST(TfInfEnviosPorAgenciaTest, TheChartPagesFiveBranchesAndTheTableAndChartPrint)
{
    VentanaEnvPorAge v;
    TfInfEnviosPorAgencia& f = *v.form;
    TfcdmReports informes{v.o.d->client};
    // The global points to a local object bound to this window's client, so it must be cleared
    // before the test returns.
    fcdmReports = &informes;
    // Both report tables get the application name the login used, before the first print asks for
    // them.
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Runs on each way out, the early returns of ASSERT and GTEST_SKIP included. Declared after
    // informes and the window, it empties the report engine and clears the global while both still
    // exist, so no pointer to a destroyed object stays behind.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    MessageBoxRecorder cajas;
    QTemporaryDir dir;
    // Triggers the window's own print action and gives back the text of the PDF written under that
    // name in the temporary folder, or no value when the text can't be read for lack of pdftotext.
    const auto imprime = [&](const QString& nombre) {
        return textoImpreso(dir.filePath(nombre), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    };
    // Has to come before the first F5, while there are no rows to print.
    EXPECT_EQ(imprime(u"vacio.pdf"_s), QString()) << "an empty table prints nothing";

    v.aplica();
    // The chart's categories, the track bar's maximum and the printed total below all rest on
    // these five rows, so the test stops if they aren't there.
    ASSERT_EQ(f.Modelo().Tabla().recordCount(), 5);
    const std::optional<QString> tabla = imprime(u"tabla.pdf"_s);
    // Skipping returns from the whole test, so without pdftotext the chart isn't checked either.
    if (!tabla)
        GTEST_SKIP() << "pdftotext is missing";
    // The printed page must carry the window's filter as well as its rows: the date's name and the
    // range with two-digit years, next to a branch, a weight and the footer.
    esperaEnTexto(*tabla, {u"Estadística de envíos por agencia"_s, u"Fecha tránsito"_s, u"02/03/26"_s, u"09/03/26"_s, u"Agencia Norte"_s,
                           u"4,75"_s, u"Total: 5 agencia/s"_s});

    f.BarraGrafico()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.Grafico().Mostrado());
    EXPECT_EQ(f.Grafico().grafico()->seriesNames(), (QStringList{u"Envíos"_s, u"Bultos"_s, u"Peso"_s}));
    // One category for each row of the table, the two branches without shipments included.
    EXPECT_EQ(f.Grafico().grafico()->categoryCount(), 5);
    EXPECT_FALSE(f.Grafico().trbGrafico()->isHidden());
    EXPECT_EQ(f.Grafico().trbGrafico()->maximum(), 5);
    EXPECT_TRUE(f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->isEnabled());
    QString titulo;
    // The dialog opened by the action blocks until it is closed, so this is queued beforehand: it
    // runs inside the dialog's own event loop, notes the title and rejects it. Without it the test
    // would wait forever.
    QTimer::singleShot(0, [&titulo] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            if (auto* dialogo = qobject_cast<QDialog*>(w))
                dialogo->reject();
        }
    });
    // The same action as for the table; with the chart shown it opens the print dialog.
    f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger();
    EXPECT_EQ(titulo, u"Imprimir"_s);
    // Prepares the chart's pages in memory, with no dialog or printer: the five branches fit on
    // one landscape page.
    const reporting::PreparedReport paginas = f.Grafico().impresora().prepare(*f.Grafico().grafico());
    ASSERT_EQ(paginas.pageCount(), 1);
    EXPECT_EQ(paginas.page(0).orientation, QPageLayout::Landscape);

    // A new run goes back to the table and disables the chart's preview with it.
    v.aplica();
    EXPECT_FALSE(f.Grafico().Mostrado()) << "F5 hides the chart";
    EXPECT_FALSE(f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->isEnabled());
    // Covers the whole test, since the recorder was never cleared: printing the empty table showed
    // no message either.
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}
