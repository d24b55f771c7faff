/*
 * Tests the search window for standing pickups end to end, against a test server seeded with
 * pickups of two agencies and both kinds. Each test builds the fixture, checks its login, and
 * calls busca with a step that acts on the window while it is open and then closes it. The listed
 * rows live in the shared table fcdmConsultas->tbInfRecFijas, which outlasts each window, so one
 * search can reuse the list and the current row of the one before. Whether a fetch took place is
 * read from the growth of the server's call log.
 */
#include "pickups/standing/TfInfRecFijas.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/StoredImage.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A regular standing pickup (REC_FIJAS) or a Tralvo one (TRALVO_FIJOS) of an agency.
QString infRecFijasFila(const QString& cod, const QString& agencia, bool tralvo, const QString& remitente)
{
    // Builds one seed line of tab-separated fields, with the table name taken from the fifth
    // argument though it stands first. The agency fills all three agency columns. For example,
    // code 0000000003 with tralvo true gives a TRALVO_FIJOS row with B_REC_PROG_WEB=1. The five
    // texts are replaced in a single pass, so a percent sign in the sender's name is not expanded
    // again.
    return u"row\t%5\tV_COD=%1\tV_COD_AGE_CARGO=%2\tV_COD_AGE_ORI=%2\tV_COD_AGE_DES=%2\tB_REC_PROG_WEB=%3"
           "\tD_FEC_INI=2026-01-01T00:00:00\tD_FEC_FIN=2026-12-31T00:00:00\tV_NOM_ORI=%4\tV_POB_ORI=Valdemora\tV_COD_CLI=CLI1"
           "\tB_LUN=1\tB_MIER=1\n"_s.arg(cod, agencia, tralvo ? u"1"_s : u"0"_s, remitente, tralvo ? u"TRALVO_FIJOS"_s : u"REC_FIJAS"_s);
}

// Two regular standing pickups and a Tralvo one of 000001, and a regular and a Tralvo one of 000002.
const QString infRecFijasSeed = infRecFijasFila(u"0000000001"_s, u"000001"_s, false, u"Talleres Norte"_s)
                                + infRecFijasFila(u"0000000002"_s, u"000001"_s, false, u"Harinas del Sur"_s)
                                + infRecFijasFila(u"0000000003"_s, u"000001"_s, true, u"Tralvo Uno"_s)
                                + infRecFijasFila(u"0000000009"_s, u"000002"_s, false, u"Otra agencia"_s)
                                + infRecFijasFila(u"0000000008"_s, u"000002"_s, true, u"Otro Tralvo"_s)
                                + u"row\tREPORTS\tV_COD=InfRecFijas\tV_AP=CLIENT\tIM_DEF=@reports/InfRecFijas.fr3\n"
                                  "row\tREPORTS_TABLAS\tV_COD_REP=InfRecFijas\tV_DAT_MOD=fcdmConsultas\tV_NOM=dsInfRecFijas\n"_s;

// The data modules on the stand-in (its database in a file) logged in as the branch user of
// 000001, and the standing pickups form the search opens over.
struct BusquedaRecFijas {
    explicit BusquedaRecFijas(const QString& seed = infRecFijasSeed)
    {
        testsupport::VeldaServer::Options o = servertest::shipmentSeeded();
        // The pickups are added to the shipments seed, which already holds what the login needs;
        // that is why a fixture with an empty seed can still log in.
        o.seed += seed;
        // With the database in a file, a test can add rows to it directly, without going through
        // the application.
        o.databaseFile = true;
        server = std::make_unique<testsupport::VeldaServer>(o);
        setDirectorioAplicacion(dir.path());
        d = std::make_unique<DataModules>();
        // The address has to be set before the login below, which is the first thing to need the
        // server.
        d->client.canalHTTP->setTargetUrl(server->binUrl());
        CanalPrincipal();
        clienttest::renewClientId(d->client);
        // Kept in a field because an ASSERT cannot return from a constructor; each test asserts it
        // before doing anything else.
        loggedIn = shipmentstest::entra(d->client, shipmentstest::Login::Staff);
        formulario->setNomMenu(u"bbtnRecFijas"_s);
    }
    ~BusquedaRecFijas()
    {
        // Destroyed here and not with the other members, so that the check below can see the
        // effect while the data modules still exist.
        formulario.reset();
        EXPECT_EQ(fInfRecFijas, nullptr) << "the search goes with the form it was shown over";
    }

    // The search in a mode, step run while it shows; the code it handed back.
    std::optional<QString> busca(TModoAperturaRecFijas modo, const std::function<void(TfInfRecFijas&)>& paso)
    {
        // The step is registered first because BuscaRecFija returns only when the window has
        // closed. For the same reason every step must end by closing it, with a button, a key or a
        // double click.
        alMostrarse<TfInfRecFijas>([&](TfInfRecFijas& w) { paso(w); });
        return BuscaRecFija(formulario.get(), modo);
    }
    // Walks the shared table to its end and leaves the cursor there, so a step that needs a
    // current row has to choose one after calling this.
    static QStringList codigos()
    {
        QStringList out;
        MemTable& t = fcdmConsultas->tbInfRecFijas;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_COD"_s).toString());
        return out;
    }
    // Only differences between two readings matter, as the login has already added calls of its
    // own.
    qsizetype llamadas() const { return server->callLog().size(); }
    // The grid's rows, where its keys go.
    static QWidget* rejilla(TfInfRecFijas& w) { return w.grdInfBase()->findChild<widgets::GridSite*>(); }

    // The order of these members sets the teardown: the form goes first, then the data modules,
    // then the server they talk to, and the directory and the session guard after them.
    testsupport::SesionActivaGuard sesion;
    testsupport::ContractRegistration registration;
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::VeldaServer> server;
    std::unique_ptr<DataModules> d;
    bool loggedIn = false;
    std::unique_ptr<TfFormBase> formulario = std::make_unique<TfFormBase>();
};

} // namespace

// The window: its title by mode, the 27 columns in order with their captions, the buttons and
// key help, the bar without "Cerrar" and "Aplicar filtro".
TEST(TfInfRecFijasTest, TheWindowShowsItsColumnsButtonsAndKeys)
{
    BusquedaRecFijas b;
    ASSERT_TRUE(b.loggedIn);
    const QStringList columnas{
        u"V_COD Código recogida"_s,           u"D_FEC_INI Fecha inicio"_s,          u"D_FEC_FIN Fecha fin"_s,
        u"SD_HORA_REC_INI Hora recogida mín."_s, u"SD_HORA_REC_FIN Hora recogida max."_s, u"B_AUT_KM Autoriza Kms"_s,
        u"V_COD_TIPO_SERV Servicio"_s,        u"V_COD_AGE_CARGO Agencia cargo"_s,   u"V_COD_AGE_ORI Agencia origen"_s,
        u"V_COD_AGE_DES Agencia destino"_s,   u"V_NOM_ORI Remitente"_s,             u"V_TIPO_VIA_ORI Vía remite"_s,
        u"V_DIR_ORI Dirección remite"_s,      u"V_NUM_ORI N.º remite"_s,            u"V_PISO_ORI Piso remite"_s,
        u"V_POB_ORI Población remite"_s,      u"V_CP_ORI C. P. remite"_s,           u"V_TLF_ORI Tfno. remite"_s,
        u"V_COD_CLI Código cliente"_s,        u"V_OBS Observaciones"_s,             u"B_LUN L"_s,
        u"B_MAR M"_s,                         u"B_MIER X"_s,                        u"B_JUEV J"_s,
        u"B_VIER V"_s,                        u"B_SAB S"_s,                         u"B_DOM D"_s,
    };
    // Filled inside the step and compared after it as one list, so a missing, extra or displaced
    // column fails as well as a wrong caption.
    QStringList vistas;
    b.busca(moaRecFija, [&](TfInfRecFijas& w) {
        EXPECT_EQ(w.windowTitle(), u"Búsqueda de recogidas fijas"_s);
        for (const widgets::GridColumn* c : w.grdInfBase()->columns())
            vistas.append(c->fieldName() + u' ' + c->caption());
        EXPECT_EQ(w.grdInfBase()->columnByField(u"D_FEC_INI"_s)->tag(), widgets::ColumnTag::Fecha);
        EXPECT_EQ(w.grdInfBase()->columnByField(u"SD_HORA_REC_FIN"_s)->tag(), widgets::ColumnTag::Hora);
        EXPECT_EQ(w.bAcepta->text(), u"Aceptar"_s);
        EXPECT_EQ(w.bCancela->text(), u"Cancelar"_s);
        EXPECT_FALSE(w.pnFiltro()->isVisible());
        for (const char* oculto : {"bbtnCerrar", "bbtnAplicarFiltro"}) {
            QAction* a = w.barmngInfBase()->action(QString::fromLatin1(oculto));
            EXPECT_FALSE(a->isVisible() || a->isEnabled()) << oculto;
        }
        EXPECT_TRUE(w.barmngInfBase()->action(u"bbtnImprimir"_s)->isVisible());
        // The help depends on the control asked about. On a button Enter presses that button, so
        // for bCancela it cancels and F12 is the key left for accepting.
        EXPECT_EQ(w.AyudaTeclado(w.grInfBase()), u"[F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s);
        EXPECT_EQ(w.AyudaTeclado(w.bAcepta), u"[Intro] Aceptar, [Esc] Cancelar"_s);
        EXPECT_EQ(w.AyudaTeclado(w.bCancela), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
        w.bCancela->click();
    });
    EXPECT_EQ(vistas, columnas);
}

// A search in turn: the agency's list of the mode, fetched when the agency or the mode changed
// since the last one and kept otherwise, and the title of the mode.
TEST(TfInfRecFijasTest, TheListIsFetchedOnceForEachAgencyAndMode)
{
    BusquedaRecFijas b;
    ASSERT_TRUE(b.loggedIn);
    // The steps share one fixture and their order is part of the test, since trae depends on the
    // step before. The fourth fetches nothing because the third left the Tralvo list of 000001.
    // The fifth fetches again although the first had already brought the same list: only the last
    // list is kept, not one for each mode.
    const struct {
        const char* what;
        TModoAperturaRecFijas modo;
        QString agencia;
        bool trae;
        QString titulo;
        QStringList codigos;
    } pasos[] = {
        {"the first search", moaRecFija, u"000001"_s, true, u"Búsqueda de recogidas fijas"_s, {u"0000000001"_s, u"0000000002"_s}},
        {"again", moaRecFija, u"000001"_s, false, u"Búsqueda de recogidas fijas"_s, {u"0000000001"_s, u"0000000002"_s}},
        {"from the Tralvo form", moaTralvoFijo, u"000001"_s, true, u"Búsqueda de tralvo fijos"_s, {u"0000000003"_s}},
        {"the Tralvo form again", moaTralvoFijo, u"000001"_s, false, u"Búsqueda de tralvo fijos"_s, {u"0000000003"_s}},
        {"back on the regular form", moaRecFija, u"000001"_s, true, u"Búsqueda de recogidas fijas"_s,
         {u"0000000001"_s, u"0000000002"_s}},
        // The stand-in lists by the session's agency, whatever the parameter says.
        {"after a change of branch", moaRecFija, u"000002"_s, true, u"Búsqueda de recogidas fijas"_s,
         {u"0000000001"_s, u"0000000002"_s}},
        {"that branch again", moaRecFija, u"000002"_s, false, u"Búsqueda de recogidas fijas"_s, {u"0000000001"_s, u"0000000002"_s}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.what);
        // Changes the agency in the session alone, with no new login, so the window has to notice
        // the difference by itself when it opens.
        SesionActiva.CodAgencia = p.agencia;
        const qsizetype antes = b.llamadas();
        QString titulo;
        QStringList codigos;
        const std::optional<QString> elegida = b.busca(p.modo, [&](TfInfRecFijas& w) {
            titulo = w.windowTitle();
            codigos = BusquedaRecFijas::codigos();
            EXPECT_EQ(QApplication::focusWidget(), BusquedaRecFijas::rejilla(w)) << "the grid has the focus";
            // Sent to whatever has the focus, as a user's key would be, so it also shows that Esc
            // works from the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        EXPECT_FALSE(elegida.has_value()) << "Esc cancels";
        // One call or several count as a fetch, but a step with trae false allows none at all.
        EXPECT_EQ(b.llamadas() > antes, p.trae);
        EXPECT_EQ(titulo, p.titulo);
        EXPECT_EQ(codigos, p.codigos);
        // After the change of branch the rows are the same as before, so the parameters are what
        // proves that the list was asked for with the new agency and mode.
        const MemTable& t = fcdmConsultas->tbInfRecFijas;
        EXPECT_EQ(t.param(u"V_COD_AGE_USU"_s).value_or(core::Variant()).toString(), p.agencia);
        EXPECT_EQ(t.param(u"B_REC_PROG_WEB"_s).value_or(core::Variant()).toBool(), p.modo == moaTralvoFijo);
    }
}

// Closing with OK hands back the current row's code ("Aceptar", F12, Enter or a double click on
// a row); with no row it is refused with the message and the window stays.
TEST(TfInfRecFijasTest, AcceptHandsBackTheRowsCodeAndNeedsARow)
{
    // Used twice: over a filled list, where abajo decides the expected code (0 gives 0000000001
    // and 1 gives 0000000002), and over an empty one, where abajo plays no part. The two key cases
    // press on the focused widget, so the grid must be given the focus before acepta runs.
    const struct {
        const char* what;
        int abajo; // rows down from the first
        std::function<void(TfInfRecFijas&)> acepta;
    } casos[] = {
        {"Enter on a row", 1, [](TfInfRecFijas&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"F12", 0, [](TfInfRecFijas&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12); }},
        {"Aceptar", 1, [](TfInfRecFijas& w) { w.bAcepta->click(); }},
        {"a double click", 0, [](TfInfRecFijas& w) { w.grdInfBase()->cellDoubleClick(); }},
    };
    {
        // The block destroys this fixture before the empty one is built, since both work through
        // the same global session, data module and search window.
        BusquedaRecFijas b;
        ASSERT_TRUE(b.loggedIn);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.what);
            // A new recorder for each case, so an unexpected message is reported under the case
            // that raised it.
            MessageBoxRecorder cajas;
            const std::optional<QString> elegida = b.busca(moaRecFija, [&](TfInfRecFijas& w) {
                // The list is kept between searches, and the case before may have left it on the
                // second row; every case has to count its steps down from the first.
                w.grdInfBase()->goFirst();
                QWidget* rejilla = BusquedaRecFijas::rejilla(w);
                ASSERT_TRUE(rejilla);
                rejilla->setFocus(Qt::OtherFocusReason);
                for (int i = 0; i < c.abajo; ++i)
                    QTest::keyClick(rejilla, Qt::Key_Down);
                c.acepta(w);
            });
            // A search that was cancelled gives an empty optional, which equals no code, so this
            // also fails if the window closed without accepting.
            EXPECT_EQ(elegida, c.abajo ? u"0000000002"_s : u"0000000001"_s);
            EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        }
    }

    // An empty list: each way is refused, then "Cancelar" leaves.
    BusquedaRecFijas vacia(QString{});
    ASSERT_TRUE(vacia.loggedIn);
    MessageBoxRecorder cajas;
    // Starts false and is set only after all four attempts, so the test also fails if the step
    // never reaches that point.
    bool abierta = false;
    const std::optional<QString> elegida = vacia.busca(moaRecFija, [&](TfInfRecFijas& w) {
        EXPECT_TRUE(BusquedaRecFijas::codigos().isEmpty());
        for (const auto& c : casos) {
            // The offscreen platform activates no window when the message box closes.
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            BusquedaRecFijas::rejilla(w)->setFocus(Qt::OtherFocusReason);
            c.acepta(w);
        }
        // Read before the cancel below, because it has to show that the refusals themselves left
        // the window open.
        abierta = w.isVisible();
        w.bCancela->click();
    });
    EXPECT_TRUE(abierta);
    EXPECT_FALSE(elegida.has_value());
    // Four ways of accepting must give four boxes: fewer would mean that one was let through in
    // silence, more that one was reported twice.
    ASSERT_EQ(cajas.boxes().size(), std::size(casos)) << cajas.texts().join(u'|').toStdString();
    for (const MessageBoxRecorder::Box& caja : cajas.boxes()) {
        EXPECT_EQ(caja.title, u"Error"_s);
        EXPECT_EQ(caja.text, u"Debe seleccionar una recogida fija."_s);
        EXPECT_EQ(caja.icon, QMessageBox::Information);
    }
}

// After a save the kept list is fetched again on its current row; the next search shows the new
// row without a fetch.
TEST(TfInfRecFijasTest, TheRefreshAfterASaveKeepsTheRowAndTheNextSearchFetchesNothing)
{
    BusquedaRecFijas b;
    ASSERT_TRUE(b.loggedIn);
    const qsizetype nada = b.llamadas();
    RefrescaBusquedaRecFijas();
    EXPECT_EQ(b.llamadas(), nada) << "no list to refresh before the first search";
    // Leaves the list loaded and on its second row. Cancelling discards the choice but not the
    // list, which gives the refresh something to keep.
    b.busca(moaRecFija, [](TfInfRecFijas& w) {
        QWidget* rejilla = BusquedaRecFijas::rejilla(w);
        rejilla->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(rejilla, Qt::Key_Down);
        w.bCancela->click();
    });
    // Written straight into the database, so the application can learn of the row only by
    // fetching. Its agency 000001 and its B_REC_PROG_WEB of 0 place it in the list already loaded.
    testsupport::storedExec(b.server->databaseFile(),
                            u"INSERT INTO REC_FIJAS (V_COD, V_COD_AGE_CARGO, V_COD_AGE_ORI, V_COD_AGE_DES, B_REC_PROG_WEB, V_NOM_ORI) "
                            "VALUES ('0000000004', '000001', '000001', '000001', 0, 'Nueva')"_s);
    const qsizetype antes = b.llamadas();
    RefrescaBusquedaRecFijas();
    EXPECT_GT(b.llamadas(), antes);
    // The second row was current before the refresh; a plain reload would have left the cursor on
    // 0000000001.
    EXPECT_EQ(fcdmConsultas->tbInfRecFijas.value(u"V_COD"_s).toString(), u"0000000002"_s);
    const qsizetype despues = b.llamadas();
    QStringList codigos;
    b.busca(moaRecFija, [&](TfInfRecFijas& w) {
        codigos = BusquedaRecFijas::codigos();
        w.bCancela->click();
    });
    // The window showed 0000000004 with no further call, so that row came from the refresh and not
    // from this search.
    EXPECT_EQ(b.llamadas(), despues);
    EXPECT_EQ(codigos, (QStringList{u"0000000001"_s, u"0000000002"_s, u"0000000004"_s}));
}

// The print: the report "InfRecFijas" over the listed rows, exported to PDF and read back.
TEST(TfInfRecFijasTest, ThePrintListsTheCodesInItsPdf)
{
    BusquedaRecFijas b;
    ASSERT_TRUE(b.loggedIn);
    TfcdmReports informes{b.d->client};
    fcdmReports = &informes;
    // Matches the V_AP=CLIENT of the seeded REPORTS row, so that the report's definition is found.
    for (MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after informes, so it runs before informes is destroyed: the shared report engine
    // lets go of its data and the global pointer is cleared while the tables still exist. It also
    // runs when the test is skipped.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    MessageBoxRecorder cajas;
    std::optional<QString> texto;
    b.busca(moaRecFija, [&](TfInfRecFijas& w) {
        // The print is triggered inside the call, and the PDF goes to the fixture's temporary
        // directory.
        texto = testsupport::textoImpreso(b.dir.file(u"recfijas.pdf"_s), [&] { w.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
        w.bCancela->click();
    });
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // Without the tool there is no text to compare, so the test is skipped; the check that
    // printing raised no message has already been made by then.
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(texto->contains(u"Informe de recogidas fijas"_s)) << texto->toStdString();
    for (const char* codigo : {"0000000001", "0000000002"})
        EXPECT_TRUE(texto->contains(QString::fromLatin1(codigo))) << codigo;
    // A sender's name, to show that the report prints other fields of the row besides its code.
    EXPECT_TRUE(texto->contains(u"Harinas del Sur"_s));
    // Each excluded row differs from the listed ones in one condition: 0000000003 has the same
    // agency but is a Tralvo pickup, and 0000000009 is a regular pickup of agency 000002.
    EXPECT_FALSE(texto->contains(u"0000000003"_s)) << "the Tralvo row is not listed";
    EXPECT_FALSE(texto->contains(u"0000000009"_s)) << "nor another agency's";
}

