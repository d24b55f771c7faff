// "Facturación de repartidores" on the demo server over HTTP, as the demo's branch user: the filter
// lists the server's days, "Calcular" asks with the counts, runs the worker on a session of its
// own whose progress the window polls under process 49 and shows, then lists the days again with
// the day settled at the monitor as it was; a failure of the worker is told, never "Proceso
// finalizado", another server version takes the restart, closing the window during the run waits
// for the worker, and the rights of the profile and the database enable "Calcular".
#include "settlements/couriers/invoicing/form/TfFactRep.h"

#include "base/AppCom.h"
#include "data/TfClientDataModule.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/TfProcesando.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/HttpChannel.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "settlements/couriers/invoicing/form/PaginasFactRep.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Utf8.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;
using testsupport::s;

namespace {

// On 2 November 2026 REP01 (provider PR1) delivered two 24s at 2.50 each and REP02 (PR2) one;
// REP02's day was settled at the monitor and computed before at 12.34.
QString envioFactRep(const char* albaran, const char* rep)
{
    // One seed row: the table's name, then column=value pairs parted by tabs. The closing line
    // break lets several rows be joined with a plain +. Only the shipment number and the courier
    // vary; branch, day and service type are the same for all.
    return s("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000001\tV_COD_CLI=00001"
             "\tV_COD_TIPO_SERV=24\tI_BUL=1\tB_ANULADO=0\tD_FECHA=2026-11-02T00:00:00\tD_FEC_ENTR=2026-11-02T10:00:00\tV_COD_REP=%2\n")
        .arg(s(albaran), s(rep));
}

// REP01's expected total is 2 x 2.50 = 5.00. REP02's shipment would be worth 2.50 by the same
// rate, so a total still at 12.34 shows that the settled day was not recomputed. The FACT_REP row
// gives no number of deliveries, which is why the expected texts have an empty "ent=" for REP02.
const QString semillaFactRep =
    envioFactRep("0000008801", "REP01") + envioFactRep("0000008802", "REP01") + envioFactRep("0000008803", "REP02")
    + s("row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PR1\tV_NOM=Proveedor Uno\tV_RAZ_SOCIAL=Proveedor Uno S.L.\n"
        "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PR2\tV_NOM=Proveedor Dos\tV_RAZ_SOCIAL=Proveedor Dos S.A.\n"
        "row\tPROVEEDORES_REP_REP\tV_COD_AGE=000001\tV_COD_REP=REP01\tV_COD_PROV_REP=PR1\tV_COD_TAR=T1\n"
        "row\tPROVEEDORES_REP_REP\tV_COD_AGE=000001\tV_COD_REP=REP02\tV_COD_PROV_REP=PR2\tV_COD_TAR=T1\n"
        "row\tTARIFAS_REP_PRECIOS\tV_COD_AGE=000001\tV_COD_TAR=T1\tV_COD_TIPO_SERV=24\tF_PESO=1\tF_PRECIO_D0=2.5\n"
        "row\tREP_LIQUIDADOS\tV_COD_AGE=000001\tV_COD_REP=REP02\tD_FECHA=2026-11-02T00:00:00\n"
        "row\tFACT_REP\tV_COD_AGE_REP=000001\tV_COD_REP=REP02\tD_FECHA=2026-11-02T00:00:00\tV_COD_PROVE=PR2\tV_NOM_REP=Repartidor Dos"
        "\tF_TOTAL=12.34\tB_LIQUIDADO=1\tB_MARCAR=0\n");

// Sets up the demo server, the session, the profile and the couriers, and owns the window under
// test. The constructor opens no window: a test first changes what it needs, such as the server's
// pause or the active database, and then calls abre().
struct FactRepEnDemo {
    explicit FactRepEnDemo(const QString& derecho = u"LE"_s) : demo(semillaFactRep, true, {}, true)
    {
        // The default locale belongs to the whole process, so the destructor puts the C locale
        // back for the tests that follow.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        SesionActiva.ClaveUsuario = u"demo"_s;
        SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
        // The worker's channel takes the main channel's locators.
        remoting::HttpChannel& canal = *fClientDataModule->canalHTTP;
        remoting::ServerLocator locator;
        locator.host = demo.server->binUrl();
        canal.setServerLocators({locator});
        canal.setCurrentLocatorIndex(0);
        // The menu name must be the one abre() gives the window, since the right is kept under it;
        // the right itself goes in V_TIPO.
        DataModules::openLocal(demo.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnFactRep"_s}, {u"V_TIPO"_s, derecho}}});
        // The forms keep a pointer to a table that lives in this object's demo, so the destructor
        // has to clear it before the demo goes.
        TfFormBase::setTablaPerfiles(&demo.d->client.tbPerfiles);
        // The branch's couriers as the login keeps them.
        DataModules::openLocal(demo.d->mantenimientos.tbRepartidores,
                               {{{u"V_COD"_s, u"REP01"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Repartidor Uno"_s}, {u"B_ACTIVO"_s, true}},
                                {{u"V_COD"_s, u"REP02"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Repartidor Dos"_s}, {u"B_ACTIVO"_s, true}},
                                {{u"V_COD"_s, u"REP09"_s}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Repartidor de baja"_s}, {u"B_ACTIVO"_s, false}}});
    }
    // The window goes first, while the tables and the server it uses still exist. The members are
    // destroyed after this body, in the reverse of their declaration: the demo, then the session
    // guard.
    ~FactRepEnDemo()
    {
        cierra();
        TfFormBase::setTablaPerfiles(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    // Can be called again in the same test: the earlier window is closed and a new one starts from
    // its initial state, with the range on the whole of November 2026, which holds the seeded day.
    void abre()
    {
        cierra();
        form = TfFormBase::Nuevo<TfFactRep>();
        form->setNomMenu(u"bbtnFactRep"_s);
        form->show();
        QApplication::processEvents();
        const core::DateTime dia = core::DateTime::fromDate(QDate(2026, 11, 1));
        form->Fechas()->cdeDesde->setDate(dia);
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 11, 30)));
    }
    // Does nothing without a window. The pointer is cleared after the delete because abre() and
    // the destructor both come through here, often one after the other.
    void cierra()
    {
        if (form)
            form->close();
        delete form;
        form = nullptr;
    }
    QAction* boton(const QString& nombre) const { return form->barmngFactRep()->action(nombre); }
    // "REP01 02 ent=2 tot=5.00 L0" a row a line, marked rows with "*".
    QString filas() const
    {
        QStringList out;
        dataset::MemTable& t = form->Modelo().Tabla();
        // A table that was never opened gets a text of its own, so that it isn't taken for an open
        // table without rows, which gives an empty string.
        if (!t.isActive())
            return u"(cerrada)"_s;
        // Walking the rows moves the table's own cursor, so a caller that needs a certain current
        // row must set it after this call. A null count turns into an empty text, not into 0.
        for (t.first(); !t.eof(); t.next())
            out.append(s("%1 %2 ent=%3 tot=%4 L%5%6")
                           .arg(t.value(u"V_COD_REP"_s).toString(), t.value(u"D_FECHA"_s).toDateTime().date().toString(u"dd"_s),
                                t.value(u"I_TOTAL_ENTR"_s).toString(), QString::number(t.value(u"F_TOTAL"_s).toDouble(), 'f', 2),
                                t.value(u"B_LIQUIDADO"_s).toBool() ? u"1"_s : u"0"_s, t.value(u"B_MARCAR"_s).toBool() ? u"*"_s : QString()));
        return out.join(u'\n');
    }
    // Counts the logged calls of a method; with the client left empty those of every session
    // count, which lets a test tell the worker's calls from the total.
    int llamadas(const QString& metodo, const QString& cliente = {}) const
    {
        int n = 0;
        for (const auto& e : demo.server->callLog())
            if (e.method == metodo && (cliente.isEmpty() || e.clientId == cliente))
                ++n;
        return n;
    }
    // The client ids that logged in by LoginSimple other than the window's session.
    QStringList sesionesHilo() const
    {
        QStringList out;
        // The window's own login uses the same method, so its client id is left out. An id is
        // taken once, however many times it logged in: the size of the list is the number of other
        // sessions.
        for (const auto& e : demo.server->callLog())
            if (e.method == u"LoginSimple" && e.clientId != fClientDataModule->Message->clientId() && !out.contains(e.clientId))
                out.append(e.clientId);
        return out;
    }

    // Declared before the demo so that it is built first and destroyed last, and the session it
    // guards is still under guard while the demo closes.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer demo;
    // Owned here: created by abre() and deleted by cierra(), so a test must not keep the pointer
    // across another abre().
    TfFactRep* form = nullptr;
};

// The grid after a run over the seed: a new row for REP01 with 2 x 2.50, and REP02's row with the
// values it was seeded with.
const QString calculadas = s("REP01 02 ent=2 tot=5.00 L0\nREP02 02 ent= tot=12.34 L1");

} // namespace

// Follows one run from end to end: filter, question, worker, progress, closing message and second
// filter. The grid's text before and after shows what the run changed, and the server's log shows
// which session made each call.
TEST(TfFactRepServidor, CalcularRunsTheWorkerOnItsOwnSessionShowsTheServersProgressAndRefilters)
{
    FactRepEnDemo e;
    // Slows the run down, so that the progress window stays up long enough to be sampled and
    // polled.
    e.demo.server->control(s("factrep-pause 250"));
    e.abre();
    {
        // The block ends this recorder before the next one is made; a plain filter must raise no
        // message.
        MessageBoxRecorder cajas;
        e.form->bbtnAplicarFiltroClick();
        EXPECT_TRUE(cajas.texts().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
    }
    // REP01 has shipments but no computed row yet, so the filter lists only REP02's earlier one.
    EXPECT_EQ(e.filas(), s("REP02 02 ent= tot=12.34 L1"));
    EXPECT_EQ(e.boton(MarcadoRejilla::MarcarTodos.toString())->text(), u"Marcar todos"_s);

    // What the progress window shows while the worker runs.
    QStringList titulos, etiquetas;
    QTimer muestra;
    // Fires from the event loop that runs while the click below waits for the worker. The progress
    // window exists only during part of that time, hence the null check.
    QObject::connect(&muestra, &QTimer::timeout, [&] {
        if (!fProcesando)
            return;
        if (!titulos.contains(fProcesando->lbTitulo->text()))
            titulos.append(fProcesando->lbTitulo->text());
        // Labels are kept each time they change rather than once each, so a return to an earlier
        // label would show up in the list and fail the order check below.
        const QString etiqueta = fProcesando->lbProgreso2->text();
        if (etiquetas.isEmpty() || etiquetas.last() != etiqueta)
            etiquetas.append(etiqueta);
    });
    muestra.start(50);
    MessageBoxRecorder cajas;
    // Answers the first box, the question; the closing message has no queued answer.
    cajas.queue(QMessageBox::Yes);
    // Comes back only when the run is over and the grid is filtered again, so everything below
    // reads a finished state.
    e.form->bbtnCalcularClick();
    muestra.stop();

    // An assertion, not an expectation, because the lines below index both boxes.
    ASSERT_EQ(cajas.boxes().size(), 2) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_EQ(cajas.boxes()[0].title, QString::fromUtf8("Confirmación"));
    // The question counts REP01's two shipments and no pickups. REP02's shipment is left out as
    // settled, and the last argument asks for the warning about it.
    EXPECT_EQ(cajas.boxes()[0].text, ConfirmacionFactRep(2, 0, true));
    EXPECT_EQ(cajas.boxes()[1].text, u"Proceso finalizado"_s);
    EXPECT_EQ(titulos, QStringList{QString::fromUtf8("Facturación de repartidores")});
    // The second bar starts with its own label, then the server's, in the order of its steps.
    ASSERT_GE(etiquetas.size(), 2) << qPrintable(etiquetas.join(u" | "_s));
    EXPECT_EQ(etiquetas.first(), u"Facturando repartidores"_s);
    const QStringList servidor{u"Facturando albaranes de repartidor entregas"_s, u"Facturando albaranes de repartidor recogidas"_s,
                               u"Facturando albaranes de repartidor otros"_s};
    qsizetype desde = 0;
    // Sampling can miss a short step, so labels may be absent but never out of order. Each is
    // looked for from the place of the one before: "entregas" then "otros" gives 0 and 2 and
    // passes, while "otros" then "entregas" searches from 2, gets -1 and fails. The max keeps that
    // -1 from becoming the next start.
    for (const QString& etiqueta : etiquetas.mid(1)) {
        const qsizetype k = servidor.indexOf(etiqueta, desde);
        EXPECT_GE(k, desde) << qPrintable(etiquetas.join(u" | "_s));
        desde = std::max(desde, k);
    }

    // The worker's own session: its login, its call, the window's polls under its id and 49 at
    // about one a second.
    const QStringList hilos = e.sesionesHilo();
    ASSERT_EQ(hilos.size(), 1);
    // One call under the worker's id and one in all: together they show that the window's session
    // did not make the call itself.
    EXPECT_EQ(e.llamadas(u"FacturasRep"_s, hilos[0]), 1);
    EXPECT_EQ(e.llamadas(u"FacturasRep"_s), 1);
    const auto sondeos = testsupport::procedureCalls(*e.demo.server, u"PA_SIS_PROGR_PROC_GET"_s);
    // At least one poll must reach the server, and the upper bound catches a window that polls
    // without a pause between calls.
    ASSERT_GE(sondeos.size(), 1);
    EXPECT_LE(sondeos.size(), 3);
    for (const auto& sondeo : sondeos) {
        // Skips the first character of the client id and looks for the next 36, the length of a
        // UUID as text, so what encloses the id makes no difference.
        EXPECT_TRUE(sondeo.value(u"vIdSesion"_s).contains(hilos[0].mid(1, 36))) << qPrintable(sondeo.value(u"vIdSesion"_s));
        EXPECT_TRUE(sondeo.value(u"iIdProceso"_s).endsWith(u"49"_s)) << qPrintable(sondeo.value(u"iIdProceso"_s));
    }

    // Refiltered: REP01's day computed, REP02's settled day as it was, every row unmarked.
    EXPECT_EQ(e.filas(), calculadas);
    EXPECT_EQ(e.boton(MarcadoRejilla::MarcarTodos.toString())->text(), u"Marcar todos"_s);
    // Marking all takes the settled row as well, and the button then offers the opposite action.
    e.form->bbtnMarcarTodasClick();
    EXPECT_EQ(e.filas(), s("REP01 02 ent=2 tot=5.00 L0*\nREP02 02 ent= tot=12.34 L1*"));
    EXPECT_EQ(e.boton(MarcadoRejilla::MarcarTodos.toString())->text(), u"Desmarcar todos"_s);
}

// The counts are asked of the server before the question, so the text is the full one; a "No" must
// stop everything after it: no login of a worker, no call and no second filter.
TEST(TfFactRepServidor, NoToTheQuestionRunsNoWorkerAndLeavesTheGrid)
{
    FactRepEnDemo e;
    e.abre();
    e.form->bbtnAplicarFiltroClick();
    // Here "No" is the recorder's standing answer, so a second question, if one came, would be
    // refused too.
    MessageBoxRecorder cajas(QMessageBox::No);
    e.form->bbtnCalcularClick();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].text, ConfirmacionFactRep(2, 0, true));
    EXPECT_TRUE(e.sesionesHilo().isEmpty());
    EXPECT_EQ(e.llamadas(u"FacturasRep"_s), 0);
    EXPECT_EQ(e.filas(), s("REP02 02 ent= tot=12.34 L1"));
}

// A worker that could not compute is told, never with "Proceso finalizado", and the grid stays.
TEST(TfFactRepServidor, AFailedWorkerIsToldAndNeverProcesoFinalizado)
{
    struct Caso {
        const char* nombre;
        QString fallo; // control command after the window's own login
        QString texto;
    };
    // Only the start of the message is compared, as a detail may follow. The first text ends in
    // the line break that goes before it, the second has none.
    const Caso casos[] = {
        {"the server refuses the call", s("refuse-factrep on"), s("Se ha producido un error durante el proceso\n")},
        {"the worker's login is refused", s("refuse-logins 1"), s("Se ha producido un error durante el proceso")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new server for each case, so the refusal set in one does not reach the next.
        FactRepEnDemo e;
        e.abre();
        e.form->bbtnAplicarFiltroClick();
        // Has to come after the window is open and filtered: the next login is then the worker's,
        // and that is the one refused.
        e.demo.server->control(c.fallo);
        MessageBoxRecorder cajas;
        cajas.queue(QMessageBox::Yes);
        e.form->bbtnCalcularClick();
        ASSERT_EQ(cajas.boxes().size(), 2) << qPrintable(cajas.texts().join(u" | "_s));
        // Box 0 is the question answered "Yes", so the failure is box 1.
        EXPECT_EQ(cajas.boxes()[1].title, u"Error"_s);
        EXPECT_TRUE(cajas.boxes()[1].text.startsWith(c.texto)) << qPrintable(cajas.boxes()[1].text);
        EXPECT_FALSE(cajas.texts().contains(u"Proceso finalizado"_s));
        // Still the row of the filter made before the run, and the line below checks that the
        // progress window does not outlive the failure.
        EXPECT_EQ(e.filas(), s("REP02 02 ent= tot=12.34 L1"));
        EXPECT_EQ(fProcesando, nullptr);
    }
}

TEST(TfFactRepServidor, AnotherServerVersionTakesTheRestart)
{
    FactRepEnDemo e;
    e.abre();
    // The version changes with the window already open, so it is the click that meets the
    // difference.
    e.demo.server->control(s("version 9.99.99"));
    MessageBoxRecorder cajas;
    cajas.queue(QMessageBox::Yes);
    // The exception must leave the click handler and not be turned into a message there. The
    // single box is the question: the "Yes" is given before the version stops the run, and the
    // worker's call is never made.
    EXPECT_THROW(e.form->bbtnCalcularClick(), EgoCambioVersion);
    EXPECT_EQ(cajas.boxes().size(), 1) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_EQ(e.llamadas(u"FacturasRep"_s), 0);
    EXPECT_EQ(fProcesando, nullptr);
}

// Closed while the worker runs: the window waits for it, tells its outcome and closes then.
TEST(TfFactRepServidor, ClosingDuringTheRunWaitsForTheWorker)
{
    FactRepEnDemo e;
    e.demo.server->control(s("factrep-pause 200"));
    e.abre();
    bool calculaba = false;
    // Set before the click, as the click does not return until the run ends; the timer fires
    // inside its event loop. With the form as context, the call is dropped if the form is
    // destroyed first. Both ways out of a dialog are tried, close() and reject().
    QTimer::singleShot(600, e.form, [&e, &calculaba] {
        // Records that the run was really on at that moment; without this check the test would
        // also pass with a window closed after the run.
        calculaba = e.form->Calculando();
        e.form->close();
        e.form->reject();
    });
    MessageBoxRecorder cajas;
    cajas.queue(QMessageBox::Yes);
    e.form->bbtnCalcularClick();
    EXPECT_TRUE(calculaba);
    // The window is hidden but not deleted, since the fixture owns it, so it can still be asked.
    EXPECT_FALSE(e.form->isVisible());
    // value(1) gives an empty text if the second box never came, so the test fails here and does
    // not index out of range.
    EXPECT_EQ(cajas.texts().value(1), u"Proceso finalizado"_s);
    // With the window closed, the result is read from the database file. D_FECHA is held as days
    // since 30 December 1899, so 2 November 2026 is 46328, and the cast drops any time of day. The
    // inner ORDER BY fixes the order in which the rows are joined.
    const QString consulta = s("SELECT group_concat(V_COD_REP || ' ' || F_TOTAL, ',') FROM (SELECT * FROM FACT_REP WHERE V_COD_AGE_REP = "
                               "'000001' AND CAST(D_FECHA AS INTEGER) = %1 ORDER BY V_COD_REP)")
                                 .arg(QDate(1899, 12, 30).daysTo(QDate(2026, 11, 2)));
    EXPECT_EQ(QString::fromUtf8(testsupport::storedBlob(e.demo.server->databaseFile(), consulta)), s("REP01 5.0,REP02 12.34"));
}

// "Calcular" and the windows it leads to follow the profile's "LE" on the current database; the
// filter, the print, the marks and the close are always there.
TEST(TfFactRepServidor, TheRightEnablesCalcularOnlyWithLEOnTheCurrentDatabase)
{
    struct Caso {
        QString derecho, base;
        bool habilitado;
    };
    // Each of the two refusals breaks one condition and keeps the other, so neither the right nor
    // the database can be enough by itself.
    const Caso casos[] = {{u"LE"_s, u"ACTUAL"_s, true}, {u"SL"_s, u"ACTUAL"_s, false}, {u"LE"_s, u"HIST2025"_s, false}};
    for (const Caso& c : casos) {
        FactRepEnDemo e(c.derecho);
        // Replaces the "ACTUAL" set by the constructor, and must do so before abre(), where the
        // window is created and shown.
        SesionActiva.BaseDatosActiva = c.base;
        e.abre();
        for (const char* boton : {"bbtnCalcular", "bbtnExtras", "bbtnLiqRepPenFact", "bbtnLiqRepBorrPenFact"})
            EXPECT_EQ(e.boton(QString::fromUtf8(boton))->isEnabled(), c.habilitado) << boton << " " << qPrintable(c.derecho + c.base);
        for (const char* boton : {"bbtnAplicarFiltro", "bbtnImprimir", "bbtnMarcarTodos", "bbtnCerrar"})
            EXPECT_TRUE(e.boton(QString::fromUtf8(boton))->isEnabled()) << boton;
    }
}

// The filter's checks stop before the server and leave the grid closed.
TEST(TfFactRepServidor, TheFilterChecksTheRangeAndTheLists)
{
    FactRepEnDemo e;
    e.abre();
    EXPECT_EQ(e.form->Repartidores()->chlbLista()->itemCount(), 2); // REP09 is inactive
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        QString mensaje;
    };
    // The lambdas hold the fixture by reference and look up its window when they run, because
    // abre() makes a new one for each case; a window pointer taken here would be left dangling.
    const Caso casos[] = {
        {"Hasta before Desde",
         [&e] { e.form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 10, 31))); },
         u"La fecha inicio no puede ser mayor a la fecha fin"_s},
        {"no courier",
         [&e] {
             e.form->Repartidores()->chbTodas()->setChecked(false);
             widgets::CheckList* lista = e.form->Repartidores()->chlbLista();
             for (int i = 0; i < lista->itemCount(); ++i)
                 lista->setItemChecked(i, false);
         },
         u"Debe indicar al menos un repartidor"_s},
        {"no provider",
         [&e] {
             e.form->Proveedores()->chbTodas()->setChecked(false);
             widgets::CheckList* lista = e.form->Proveedores()->chlbLista();
             for (int i = 0; i < lista->itemCount(); ++i)
                 lista->setItemChecked(i, false);
         },
         u"Debe indicar al menos un proveedor"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new window for each case, so the settings of the case before do not add a second
        // failure.
        e.abre();
        c.prepara();
        // The server and its log are shared by the cases, so the count is compared with the one
        // before the click, not with zero.
        const int antes = e.llamadas(u"FiltroFactRep"_s);
        MessageBoxRecorder cajas;
        e.form->bbtnAplicarFiltroClick();
        EXPECT_EQ(cajas.texts(), QStringList{c.mensaje});
        EXPECT_EQ(e.llamadas(u"FiltroFactRep"_s), antes);
        // A refused filter must not open the table, not even without rows.
        EXPECT_EQ(e.filas(), u"(cerrada)"_s);
    }
}

// Every caption, list item and key help the window quotes, each where it shows.
TEST(TfFactRepServidor, TheWindowsTextsAreTheSystemsOwn)
{
    FactRepEnDemo e;
    e.abre();
    TfFactRep& f = *e.form;
    struct Texto {
        const char* donde;
        QString mostrado;
        const char* esperado;
    };
    const auto columna = [&f](const char* campo) { return f.grdFactRep()->columnByField(QString::fromUtf8(campo))->caption(); };
    const auto ayuda = [&f](const QObject* control) { return f.AyudaTeclado(control); };
    const QString mover = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The shown texts are read while this array is built, all from the window as it opens, before
    // any filter or mark changes a caption. The first field names the failing entry in the output.
    const Texto textos[] = {
        {"title", f.windowTitle(), "Facturación de repartidores"},
        {"bar", f.barmngFactRep()->bar(u"barBotones"_s)->windowTitle(), "Principal"},
        {"apply", e.boton(u"bbtnAplicarFiltro"_s)->text(), "Aplicar filtro"},
        {"apply hint", e.boton(u"bbtnAplicarFiltro"_s)->toolTip(), "Aplicar filtro"},
        {"compute", e.boton(u"bbtnCalcular"_s)->text(), "Calcular"},
        {"extras", e.boton(u"bbtnExtras"_s)->text(), "Distribución/Extras"},
        {"pending", e.boton(u"bbtnLiqRepPenFact"_s)->text(), "Pendiente de facturar"},
        {"undo", e.boton(u"bbtnLiqRepBorrPenFact"_s)->text(), "Borrar pendiente de facturar"},
        {"print", e.boton(u"bbtnImprimir"_s)->text(), "Imprimir"},
        {"mark", e.boton(u"bbtnMarcarTodos"_s)->text(), "Marcar todos"},
        {"close", e.boton(u"bbtnCerrar"_s)->text(), "Cerrar"},
        {"labels", [&f] {
             // The labels are joined in the order the search finds them, so the test fixes their
             // order and number besides their words, and a label added to the page would fail it.
             QStringList textos;
             for (const QLabel* l : f.Fechas()->findChildren<QLabel*>())
                 textos << l->text();
             return textos.join(u'|');
         }(),
         "Desde fec. rep.|Hasta fec. rep.|Liquidado"},
        {"settled items", [&f] {
             // Joined in index order, so an item moved within the combo fails as well as a changed
             // one.
             QStringList items;
             for (int i = 0; i < f.Fechas()->cbbLiquidado->count(); ++i)
                 items << f.Fechas()->cbbLiquidado->itemText(i);
             return items.join(u'|');
         }(),
         "Todos|Sí|No"},
        {"couriers tab", f.pcFiltros->tabText(0), "Repartidores"},
        {"providers tab", f.pcFiltros->tabText(1), "Proveedores"},
        {"couriers box", f.Repartidores()->chbTodas()->text(), "Todos"},
        {"providers box", f.Proveedores()->chbTodas()->text(), "Todos"},
        {"mark column", columna("B_MARCAR"), "Marcar"},
        {"settled column", columna("B_LIQUIDADO"), "Liquidado"},
        {"provider name column", columna("V_RAZ_SOCIAL"), "Nombre proveedor"},
        {"deliveries column", columna("I_TOTAL_ENTR"), "Nº de entregas"},
        {"pickups column", columna("I_TOTAL_REC"), "Nº de recogidas"},
        {"services column", columna("I_TOTAL_SERVICIOS"), "Nº de servicios"},
        {"extras column", columna("F_TOTAL_EXTRA"), "Total extras"},
        {"pickups 48 column", columna("I_TOTAL_REC_48"), "Tipo serv. rec.  48"},
        {"stops column", columna("I_TOTAL_PARADAS"), "Total paradas"},
        {"date help", ayuda(f.Fechas()->cdeDesde), "[F3] Buscar fecha, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {"list help", ayuda(f.Repartidores()->chlbLista()),
         "[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {"box help", ayuda(f.Proveedores()->chbTodas()),
         "[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
    };
    for (const Texto& t : textos)
        EXPECT_EQ(t.mostrado, QString::fromUtf8(t.esperado)) << t.donde;
    // No column may show this field, so the lookup must find nothing.
    EXPECT_EQ(f.grdFactRep()->columnByField(u"V_DES_ZONA"_s), nullptr);
}

// Without rows the row commands do nothing: no window, no message, no call; with rows a mark is
// the row's own.
TEST(TfFactRepServidor, WithoutRowsTheRowCommandsDoNothing)
{
    FactRepEnDemo e;
    e.abre();
    // The size of the whole log, not the count of one method, so that a call of any kind made by
    // the commands below is noticed.
    const int llamadas = int(e.demo.server->callLog().size());
    MessageBoxRecorder cajas;
    bool modal = false;
    QTimer vigila;
    // A modal window would hold the click in an event loop of its own, where this timer still
    // fires; the flag stays set once a window has been seen, even if it has closed by the time of
    // the check.
    QObject::connect(&vigila, &QTimer::timeout, [&modal] { modal = modal || QApplication::activeModalWidget() != nullptr; });
    vigila.start(10);
    e.form->bbtnExtrasClick();
    e.form->bbtnImprimirClick();
    e.form->grdFactRepCellDblClick();
    e.form->bbtnMarcarTodasClick();
    // Gives anything the commands put off until the event loop a chance to show before the checks.
    QApplication::processEvents();
    EXPECT_TRUE(cajas.texts().isEmpty()) << qPrintable(cajas.texts().join(u" | "_s));
    EXPECT_FALSE(modal);
    EXPECT_EQ(int(e.demo.server->callLog().size()), llamadas);
    EXPECT_EQ(e.filas(), u"(cerrada)"_s);

    // From here on there is one row: inverting the mark sets it on that row, and the count of
    // marked rows goes from 0 to 1.
    e.form->bbtnAplicarFiltroClick();
    e.form->Marcado().Invierte();
    EXPECT_EQ(e.filas(), s("REP02 02 ent= tot=12.34 L1*"));
    EXPECT_EQ(e.form->Marcado().Marcadas(), 1);
}
