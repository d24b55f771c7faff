// The courier monitor on the demo over the real HTTP channel, logged in as the demo branch's
// clerk: its texts and columns, the couriers of the day with their counters, the two server calls
// of a refresh, the route groups, the applied date, and the interval and groups kept in the
// window's preferences applying at the next opening.
#include "distribution/monitor/TfInfControlRep.h"

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaEnviosControlRep.h"
#include "distribution/monitor/PaginaRecogidasControlRep.h"
#include "distribution/monitor/PaginaMensajesRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "framework/forms/TfgorbAviso.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test builds its own server and window, so what one test changes on the server does not
// reach the next. Closing and reopening with cierra() and abre() stays on the same server and
// session, which is what lets a test look at what the window kept between two openings.
struct VentanaControlRep {
    // The seed goes to the server before the window opens, so its rows are already there at the
    // first fetch. The profile row must also be in tbPerfiles before abre(), under the same menu
    // name that abre() gives the form.
    explicit VentanaControlRep(const QString& semilla = QString()) : o(semilla, true)
    {
        EXPECT_TRUE(o.loggedIn);
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnControlRepartidores"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        abre();
    }
    void abre()
    {
        // The pointer returned by Nuevo is owned here, and reset() deletes any earlier window.
        // References taken from an earlier *form are dead after this.
        form.reset(TfFormBase::Nuevo<TfInfControlRep>());
        form->setNomMenu(u"bbtnControlRepartidores"_s);
        form->setCaptionMenu(u"Seguimiento repartidores movilidad"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void cierra()
    {
        // Deleting a visible widget sends no close event in Qt, so close() has to come first for
        // the window's closing work to run.
        form->close();
        form.reset();
    }
    void aplica()
    {
        // Qt matches a window's shortcuts only while that window is active, so the key is sent
        // once the activation has been waited for.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_F5);
    }
    // Gives the codes in table order, joined by spaces: "REP01 REP02". A closed table gives "-",
    // which sets it apart from an open one without rows, which gives an empty string. The loop
    // leaves the table's cursor past the last row, so a caller that reads fields afterwards must
    // locate its row again.
    QString repartidores() const
    {
        dataset::MemTable& t = form->Modelo().Repartidores();
        if (!t.isActive())
            return u"-"_s;
        QStringList codigos;
        for (t.first(); !t.eof(); t.next())
            codigos << t.value(u"V_COD"_s).toString();
        return codigos.join(u' ');
    }
    // The server calls of the couriers' query and of the multi-table fetch, in order.
    QStringList llamadas() const
    {
        QStringList out;
        // Methods are matched by prefix and other calls in the log are passed over, so the size of
        // the result is the number of fetches and not of all traffic.
        for (const auto& e : o.server->callLog())
            if (e.method.startsWith(u"GetData") || e.method.startsWith(u"TraeReg"))
                out.append(e.method);
        return out;
    }

    // The order of these members matters. informes is built from o.d, so it follows o, and form
    // comes last so that the window is destroyed first, while the server, the report module and
    // the session guard still exist.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<TfInfControlRep> form;
};

// Moves the couriers grid's focus to the courier of the code.
void enfocaRepartidor(TfInfControlRep& f, const QString& codigo)
{
    // A code that is not in the grid leaves the focus where it was, without an error. That is why
    // the tests assert RepartidorActual() after calling this.
    widgets::GridTableView& repartidores = *f.grdInfBase();
    for (int fila = 0; fila < repartidores.rowCount(); ++fila)
        if (repartidores.cellValue(fila, repartidores.columnByField(u"V_COD"_s)).toString() == codigo)
            repartidores.setFocusedRow(fila);
}

} // namespace

TEST(TfInfControlRepTest, TheTextsColumnsAndTheDaysCouriersWhenShown)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Seguimiento repartidores movilidad"_s);
    QStringList textos;
    // Labels without text are left out. The expected list follows the order in which findChildren
    // walks the panel, so moving a label in the widget tree changes this result even when its text
    // stays the same.
    for (QLabel* l : f.pnFiltro()->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            textos << l->text();
    // Neither of these is a QLabel, so the loop above misses them and their texts are added at the
    // end by hand.
    textos << f.chbOcultaRepSinServ->text() << f.grupos.todos->text();
    EXPECT_EQ(textos, (QStringList{u"Fecha"_s, u"Refresco automático cada"_s, u"segundos"_s, u"Ocultar repartidores sin servicios"_s,
                                   u"Todos"_s}));
    EXPECT_EQ(f.imInfRefresco->property("Tag").toInt(), 110);
    QStringList botones;
    for (const char* b : {TfInfControlRep::PosicionRep, TfInfControlRep::SeguimientoRep, TfInfControlRep::TiempoEntrega,
                          TfInfControlRep::MarcaRepLiquidado, TfInfControlRep::DesmarcaRepLiquidado})
        botones << f.barmngOtros()->action(QString::fromLatin1(b))->text();
    EXPECT_EQ(botones, (QStringList{u"Ver posición de repartidores"_s, u"Seguimiento de repartidor"_s, u"Tiempo de entrega por agencia"_s,
                                    u"M"_s, u"D"_s}));
    EXPECT_EQ(f.barmngOtros()->action(QString::fromLatin1(TfInfControlRep::MarcaRepLiquidado))->toolTip(),
              u"Marcar repartidor como liquidado"_s);
    EXPECT_EQ(f.barmngOtros()->action(QString::fromLatin1(TfInfControlRep::DesmarcaRepLiquidado))->toolTip(),
              u"Desmarcar repartidor como liquidado"_s);
    // The windows of other folders not registered here: their buttons stay disabled.
    for (const char* b : {TfInfControlRep::PosicionRep, TfInfControlRep::SeguimientoRep, TfInfControlRep::TiempoEntrega,
                          TfInfControlRep::MarcaRepLiquidado}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(f.Comandos().pulsa(QString::fromLatin1(b)));
    }

    const QStringList titulos{u"Cód. repartidor"_s,     u"Nombre"_s,          u"Hora conexión"_s,        u"Hora desconexión"_s,
                              u"Hora últ. sinc."_s,     u"Nivel batería"_s,   u"Estado rep."_s,          u"Estado GPS"_s,
                              u"Env. en reparto"_s,     u"Env. realizados"_s, u"Env. en incidencias"_s,  u"Total envíos"_s,
                              u"Rec. realizadas"_s,     u"Rec. en incidencias"_s, u"Rec. leídas"_s,      u"Rec. no leídas"_s,
                              u"Total recogidas"_s,     u"Reparto cerrado"_s, u"Fecha/hora cierre reparto"_s, u"Liquidado"_s,
                              u"Fecha/hora liquidación"_s};
    QStringList vistos;
    for (const widgets::GridColumn* c : f.grdInfBase()->columns())
        vistos << c->caption();
    EXPECT_EQ(vistos, titulos);

    EXPECT_EQ(f.cdeFecha->date()->date(), QDate::currentDate());
    EXPECT_EQ(f.mkedRefresco->text(), u"60"_s);
    EXPECT_TRUE(f.Refresco().Timer().isActive());
    // The box holds seconds and the timer milliseconds: 60 in the box gives 60 * 1000 = 60000.
    EXPECT_EQ(f.Refresco().Timer().interval(), 60000);
    EXPECT_EQ(v.repartidores(), u"REP01 REP02"_s);
    EXPECT_EQ(f.Modelo().TextoFecha(), QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    widgets::GridTableView& vista = *f.grdInfBase();
    ASSERT_EQ(vista.rowCount(), 2);
    // The test does not rely on the order of the couriers in the grid. With exactly two rows
    // asserted, fila is the row of REP01 and 1 - fila the row of the other courier: if REP01 is in
    // row 0, REP02 is read from row 1.
    const int fila = vista.cellValue(0, vista.columnByField(u"V_COD"_s)).toString() == u"REP01" ? 0 : 1;
    // cellText gives the text as displayed, with the percent sign of the battery column, while
    // cellValue further down gives the bare value.
    EXPECT_EQ(vista.cellText(fila, vista.columnByField(u"I_NIVEL_BATERIA"_s)), u"80 %"_s);
    EXPECT_EQ(vista.cellText(fila, vista.columnByField(u"V_ESTADO_REP"_s)), u"Conectado"_s);
    EXPECT_EQ(vista.cellValue(fila, vista.columnByField(u"I_TOTAL_ENV"_s)).toInt(), 2);
    EXPECT_EQ(vista.cellText(1 - fila, vista.columnByField(u"V_ESTADO_GPS"_s)), u"Desconectado"_s);
    EXPECT_EQ(f.grupos.lista->codes(), (QStringList{u"G01"_s, u"G02"_s, u"G03"_s}));
    EXPECT_TRUE(f.grupos.todos->isChecked());

    // "Imprimir": the couriers under the report's date.
    const std::optional<QString> impreso = testsupport::textoImpreso(v.o.dir.path() + u"/controlrep.pdf"_s, [&f] { f.bbtnImprimirClick(); });
    // Three outcomes are told apart here. No value means the text could not be extracted for lack
    // of the tool, and the test is skipped below; an empty text means nothing was previewed and
    // fails; any other text goes on to be searched. The skip comes last, so the checks above have
    // run in either case.
    ASSERT_TRUE(impreso.has_value() ? !impreso->isEmpty() : true) << "no preview";
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    testsupport::esperaEnTexto(*impreso, {u"Seguimiento repartidores movilidad"_s, u"REP01"_s, u"Repartidor Dos"_s, f.Modelo().TextoFecha(),
                                          u"Conectado"_s, u"80"_s});
}

TEST(TfInfControlRepTest, ARefreshIsTwoCallsOnTheAppliedDateAndNoGroupKeepsTheRows)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    MessageBoxRecorder cajas;
    v.o.server->clearCallLog();
    // The tick is called directly instead of waiting for the 60 second timer, which makes the
    // refresh happen at a known point between clearing the log and reading it.
    f.Refresco().TimerTimer();
    EXPECT_EQ(v.llamadas().size(), 2) << v.llamadas().join(u", ").toStdString();

    // A changed date box without applying: the next tick stays on the applied date.
    f.cdeFecha->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
    f.Refresco().TimerTimer();
    // The model keeps the applied date apart from the date box. The box already shows yesterday
    // here, and the model still answers today.
    EXPECT_EQ(f.Modelo().FechaMonitor(), QDate::currentDate());
    EXPECT_EQ(v.repartidores(), u"REP01 REP02"_s);
    dataset::MemTable& t = f.Modelo().Repartidores();
    // repartidores() has just run the cursor past the end, so the row must be located again before
    // its fields are read.
    ASSERT_TRUE(t.locate(u"V_COD"_s, u"REP01"_s));
    EXPECT_EQ(t.value(u"V_ESTADO_REP"_s).toString(), u"Conectado"_s) << "today's session, not yesterday's";
    // F5 takes it.
    v.aplica();
    EXPECT_EQ(f.Modelo().FechaMonitor(), QDate::currentDate().addDays(-1));
    ASSERT_TRUE(t.locate(u"V_COD"_s, u"REP01"_s));
    // REP01 is connected today and disconnected the day before, so this one field tells which day
    // the rows on screen belong to.
    EXPECT_EQ(t.value(u"V_ESTADO_REP"_s).toString(), u"Desconectado"_s);

    // One group: its couriers; none with "Todos" off: one message, the rows kept, no query.
    f.cdeFecha->setDate(core::DateTime::fromDate(QDate::currentDate()));
    f.grupos.todos->setChecked(false);
    // Only G02 stays checked and REP02 is the courier left by it. The date set back to today is
    // applied by the same F5.
    for (int i = 0; i < f.grupos.lista->itemCount(); ++i)
        f.grupos.lista->setItemChecked(i, f.grupos.lista->itemCode(i) == u"G02");
    v.aplica();
    EXPECT_EQ(v.repartidores(), u"REP02"_s);
    f.grupos.lista->checkAll(false);
    v.o.server->clearCallLog();
    // From here the recorder holds only what the F5 and the two ticks below produce. Three
    // attempts without a group must leave a single message, so an unattended monitor does not pile
    // up a box at each tick.
    cajas.clear();
    v.aplica();
    f.Refresco().TimerTimer();
    f.Refresco().TimerTimer();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un grupo de ruta de distribución"_s});
    // The log was emptied before the three attempts, so an empty list means the missing group was
    // noticed before any fetch was sent. The rows on screen are still those of G02.
    EXPECT_TRUE(v.llamadas().isEmpty()) << v.llamadas().join(u", ").toStdString();
    EXPECT_EQ(v.repartidores(), u"REP02"_s);

    // "59" in the box: "0" and the timer stopped.
    f.mkedRefresco->setText(u"59"_s);
    // No group is checked at this point, so the interval is taken from the box even when the
    // couriers' query is refused. 60 was accepted at the opening and 59 is not: it becomes 0, and
    // 0 means no timer.
    v.aplica();
    EXPECT_EQ(f.mkedRefresco->text(), u"0"_s);
    EXPECT_FALSE(f.Refresco().Timer().isActive());
}

TEST(TfInfControlRepTest, AStoredIntervalAndSavedGroupsApplyAtTheNextOpening)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    // These values are never applied with F5. Closing the window is enough for them to be kept.
    f.mkedRefresco->setText(u"120"_s);
    f.grupos.todos->setChecked(false);
    for (int i = 0; i < f.grupos.lista->itemCount(); ++i)
        f.grupos.lista->setItemChecked(i, f.grupos.lista->itemCode(i) == u"G02");
    f.chbOcultaRepSinServ->setChecked(true);
    v.cierra();
    // Closing the window also leaves its couriers' table closed, so the next opening has to fetch
    // again.
    EXPECT_FALSE(v.o.d->consultas.tbConsControlRep.isActive());

    v.abre();
    // f refers to the window deleted by cierra(), so the reopened one needs its own reference. The
    // same happens to g after the next cierra(), which is why the last checks go through v.form.
    TfInfControlRep& g = *v.form;
    EXPECT_EQ(g.mkedRefresco->text(), u"120"_s);
    EXPECT_TRUE(g.Refresco().Timer().isActive());
    // The kept 120 seconds become 120 * 1000 = 120000 milliseconds without F5 being pressed in the
    // new window.
    EXPECT_EQ(g.Refresco().Timer().interval(), 120000);
    EXPECT_FALSE(g.grupos.todos->isChecked());
    EXPECT_EQ(g.grupos.lista->checkedCodes(), QStringList{u"G02"_s});
    EXPECT_TRUE(g.chbOcultaRepSinServ->isChecked());
    // The first fetch of the new window is already narrowed to G02. If the groups were restored
    // after that fetch, REP01 would be listed as well.
    EXPECT_EQ(v.repartidores(), u"REP02"_s);

    // Every group checked again: nothing narrows at the next opening.
    g.grupos.todos->setChecked(true);
    v.cierra();
    v.abre();
    EXPECT_TRUE(v.form->grupos.todos->isChecked());
    EXPECT_EQ(v.form->grupos.lista->checkedCodes().size(), 3);
}

TEST(TfInfControlRepTest, AnUnreadMessageOfTheDayGivesTheNoticeOnce)
{
    // The seed is one row of text: the table's name and then field=value pairs separated by tabs.
    // The date is written as today, so the message belongs to the day the monitor opens on
    // whenever the test runs, and B_LEIDO=0 leaves it unread.
    VentanaControlRep v(u"row\tREP_MENSAJES_ENVIADOS\tI_ID=101\tV_COD_REP=REP01\tV_COD_AGE=000001\tD_FEC_HORA_ALTA=todayT09:00"
                        "\tV_MENSAJE=Llego tarde\tB_LEIDO=0\tV_SENT=2\n"_s);
    // Counts only the notices on screen, checking the text of each one as it goes. A closed notice
    // that still exists is not counted here; the ventanas list below does include it.
    const auto avisos = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfgorbAviso*>(w); a && a->isVisible()) {
                EXPECT_EQ(a->Texto, u"Tiene mensajes de repartidores pendientes de lectura"_s);
                ++n;
            }
        return n;
    };
    EXPECT_EQ(avisos(), 1);
    v.form->Refresco().TimerTimer();
    EXPECT_EQ(avisos(), 1) << "a notice on screen is not repeated";
    // With the timer stopped, no tick can show the notice again while the event loop runs in the
    // wait below.
    v.form->Refresco().Timer().stop();
    // Closed, the next refresh shows the same window again: one notice window in all.
    const auto ventanas = [] {
        QList<TfgorbAviso*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<TfgorbAviso*>(w))
                out.append(a);
        return out;
    };
    ASSERT_EQ(ventanas().size(), 1);
    // QPointer turns null when its object is deleted, which is how the test can tell a closed
    // notice from a destroyed one.
    QPointer<TfgorbAviso> primero = ventanas().first();
    // Runs the event loop until the notice has stopped growing, so that it is closed in a settled
    // state.
    QTRY_VERIFY(!primero->Creciendo());
    primero->close();
    // Deletions asked for with deleteLater() are carried out now. If closing the notice scheduled
    // its deletion, the pointer would be null at the next assertion instead of some time later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(primero.isNull());
    EXPECT_EQ(avisos(), 0);
    v.form->Refresco().TimerTimer();
    v.form->Refresco().Timer().stop();
    EXPECT_EQ(avisos(), 1);
    // The pointers are compared, not just the count: one notice that had been created anew would
    // pass a count of one but not this.
    EXPECT_EQ(ventanas(), QList<TfgorbAviso*>{primero.data()});
    // Notices are top-level windows, so one left open could still be on screen for a later test in
    // the same process and spoil its count.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfgorbAviso*>(w))
            w->close();
}

// The shipments and pickups panes in a refresh: the tables behind their grids fetched with the
// messages in the second call; another applied day closes them, their titles losing the courier.
TEST(TfInfControlRepTest, ARefreshFetchesTheOpenPanesWithTheMessagesAndClosesThoseOfAnotherDay)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    dataset::MemTable& t = f.Modelo().Repartidores();
    // The panes load the courier on the table's current row, so REP01 has to be located before
    // they are asked for anything.
    ASSERT_TRUE(t.locate(u"V_COD"_s, u"REP01"_s));
    f.Envios().CargaEnviosRep(u"I_TOTAL_ENV"_s);
    f.Recogidas().CargaRecogidasRep(u"I_REC_REA"_s);
    // This puts the pickups grid on the table of unassigned pickups while the courier's own table
    // stays loaded. After the refresh the grid is expected to be back on the courier's table.
    f.Recogidas().CargaRecogidasNoAsig();
    ASSERT_TRUE(fcdmConsultas->tbConsEnviosRep.isActive());
    EXPECT_EQ(fcdmConsultas->tbConsEnviosRep.recordCount(), 2);
    v.o.server->clearCallLog();
    f.Refresco().TimerTimer();
    // Still two calls with the panes open: their tables travel in the existing fetch and add no
    // round trip of their own.
    ASSERT_EQ(v.llamadas().size(), 2) << v.llamadas().join(u", ").toStdString();
    QString segunda;
    for (const auto& e : v.o.server->callLog())
        if (e.method.startsWith(u"GetData"))
            segunda += e.detail;
    // The names are looked for as plain substrings. CONS_RECOGIDAS_REP would also be found inside
    // CONS_RECOGIDAS_REP_NO_ASIG, so finding it would prove nothing about the courier's own
    // pickups.
    for (const char* tabla : {"CONS_REP_MENSAJES", "CONS_ENVIOS_REP", "CONS_RECOGIDAS_REP_NO_ASIG"})
        EXPECT_TRUE(segunda.contains(QString::fromLatin1(tabla))) << tabla << " in " << segunda.toStdString();
    EXPECT_EQ(fcdmConsultas->tbConsEnviosRep.recordCount(), 2);
    // The pickups grid back on the courier's pickups.
    EXPECT_EQ(f.Recogidas().Vista()->table(), &fcdmConsultas->tbConsRecogidasRep);
    EXPECT_EQ(f.Envios().Titulo(), u"Envíos (Repartidor: REP01 Repartidor Uno - Estado: Todos)"_s);

    f.cdeFecha->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
    v.aplica();
    EXPECT_FALSE(fcdmConsultas->tbConsEnviosRep.isActive());
    EXPECT_FALSE(fcdmConsultas->tbConsRecogidasRepNoAsig.isActive());
    EXPECT_EQ(f.Envios().Titulo(), u"Envíos"_s);
    EXPECT_EQ(f.Recogidas().Titulo(), u"Recogidas"_s);
}

// The panes under the couriers: the messages pane follows the focused courier, marks a received
// message read and sends one through the server, and printing the monitor keeps its filter.
TEST(TfInfControlRepTest, TheMessagesPaneFollowsTheCourierAndPrintingKeepsItsFilter)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    // Without the timer, the counts below change only through what the test does.
    f.Refresco().Timer().stop();
    QTabWidget& paneles = *f.pcDetalles();
    QStringList pestanas;
    // tabText() returns the text with its mnemonic marker, hence the "&" in the expected names.
    for (int i = 0; i < paneles.count(); ++i)
        pestanas << paneles.widget(i)->objectName() + u' ' + paneles.tabText(i);
    EXPECT_EQ(pestanas, (QStringList{u"tsEnvios &Envíos"_s, u"tsRecogidas &Recogidas"_s, u"tsMensajes &Mensajes"_s}));
    EXPECT_EQ(paneles.currentIndex(), 0);

    // An ASSERT inside a lambda returns from the lambda only. A courier that could not be focused
    // is reported as a failure, but the test carries on with its next line.
    const auto enfoca = [&](const QString& codigo) {
        enfocaRepartidor(f, codigo);
        ASSERT_EQ(f.Modelo().RepartidorActual(), codigo);
    };
    distribucion::PaginaMensajesRep& mensajes = f.Mensajes();
    enfoca(u"REP01"_s);
    EXPECT_EQ(mensajes.Total(), 5);
    EXPECT_EQ(mensajes.Leidos(), 1);
    EXPECT_EQ(mensajes.Titulo(), u"Mensajes (Repartidor: REP01 Repartidor Uno)"_s);
    enfoca(u"REP02"_s);
    EXPECT_EQ(mensajes.Total(), 2);

    // Printing moves the couriers' cursor; the pane keeps REP02's messages.
    const QString filtro = f.Modelo().Mensajes().filter();
    testsupport::textoImpreso(v.o.dir.path() + u"/controlrep-mensajes.pdf"_s, [&f] { f.bbtnImprimirClick(); });
    // Both are checked because a table can keep its filter text while the filter is switched off,
    // and the pane would then show the messages of all couriers.
    EXPECT_EQ(f.Modelo().Mensajes().filter(), filtro);
    EXPECT_TRUE(f.Modelo().Mensajes().isFiltered());
    EXPECT_EQ(mensajes.Total(), 2);

    // REP02's received message marked read: stamped by the server at the next refresh.
    dataset::MemTable& t = f.Modelo().Mensajes();
    ASSERT_TRUE(t.locate(u"I_ID"_s, 5));
    // Locating message 5 moves the table's current row and the grid's focus with it, so the
    // focused row is the one to select.
    mensajes.Vista()->selectRows({mensajes.Vista()->focusedRow()});
    ASSERT_TRUE(f.Comandos().pulsa(distribucion::PaginaMensajesRep::Leido.toString()));
    // A message to the focused courier.
    MessageBoxRecorder cajas;
    mensajes.mMensaje->setPlainText(u"Vuelve a la agencia"_s);
    mensajes.EnviaMensaje();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u", ").toStdString();
    EXPECT_TRUE(mensajes.mMensaje->toPlainText().isEmpty());
    // The two messages of REP02 plus the one just sent make 3. No tick is called in between:
    // sending already brings the rows back from the server, along with the stamps of the message
    // marked as read.
    EXPECT_EQ(mensajes.Total(), 3);
    EXPECT_EQ(mensajes.Leidos(), 2);
    ASSERT_TRUE(t.locate(u"I_ID"_s, 5));
    EXPECT_EQ(t.value(u"V_COD_USU_LEIDO"_s).toString(), u"DEMO"_s);
    EXPECT_FALSE(t.value(u"D_FEC_HORA_LEIDO"_s).isEmpty());
    ASSERT_TRUE(t.locate(u"V_MENSAJE"_s, u"Vuelve a la agencia"_s));
    EXPECT_EQ(t.value(u"V_COD_USU_ALTA"_s).toString(), u"DEMO"_s);
    EXPECT_EQ(t.value(u"CV_TIPO"_s).toString(), u"3"_s);
}

// The clerk's selection of messages outlives the timer's refresh: the same messages, by their
// identifiers, are selected after it, so "Marcar como leído" still acts on them.
TEST(TfInfControlRepTest, ARefreshKeepsTheSelectedMessages)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    f.Refresco().Timer().stop();
    enfocaRepartidor(f, u"REP01"_s);
    ASSERT_EQ(f.Modelo().RepartidorActual(), u"REP01"_s);
    distribucion::PaginaMensajesRep& mensajes = f.Mensajes();
    widgets::GridTableView& vista = *mensajes.Vista();
    // Rows 0 and 2 are selected next, so at least three are needed. Leaving row 1 out makes a
    // selection that is not a single block.
    ASSERT_GE(vista.rowCount(), 3);
    vista.selectRows({0, 2});
    // The identifiers are kept, not the row numbers, because a refresh may place the same message
    // in another row.
    QList<core::Variant> elegidos = mensajes.MensajesSeleccionados();
    ASSERT_EQ(elegidos.size(), 2);
    f.Refresco().TimerTimer();
    f.Refresco().Timer().stop();
    QList<core::Variant> despues = mensajes.MensajesSeleccionados();
    // Both lists are sorted by number before comparing, so the order in which the grid returns its
    // selection does not matter.
    const auto porNumero = [](const core::Variant& a, const core::Variant& b) { return a.toInt() < b.toInt(); };
    std::sort(elegidos.begin(), elegidos.end(), porNumero);
    std::sort(despues.begin(), despues.end(), porNumero);
    ASSERT_EQ(despues.size(), 2);
    EXPECT_EQ(despues[0].toInt(), elegidos[0].toInt());
    EXPECT_EQ(despues[1].toInt(), elegidos[1].toInt());
}

// A refresh whose rows are those on screen rebuilds no grid: the couriers, the messages and the
// open panes keep their rows, their current row and their selection.
TEST(TfInfControlRepTest, ARefreshOfTheSameRowsRebuildsNoGrid)
{
    VentanaControlRep v;
    TfInfControlRep& f = *v.form;
    f.Refresco().Timer().stop();
    widgets::GridTableView& repartidores = *f.grdInfBase();
    enfocaRepartidor(f, u"REP01"_s);
    ASSERT_EQ(f.Modelo().RepartidorActual(), u"REP01"_s);
    f.Envios().CargaEnviosRep(u"I_TOTAL_ENV"_s);
    f.Recogidas().CargaRecogidasRep(u"I_TOTAL_REC"_s);
    ASSERT_TRUE(fcdmConsultas->tbConsEnviosRep.isActive());
    ASSERT_TRUE(fcdmConsultas->tbConsRecogidasRep.isActive());
    const int filaRepartidor = repartidores.focusedRow();
    widgets::GridTableView* vistas[] = {&repartidores, f.Mensajes().Vista(), f.Envios().Vista(), f.Recogidas().Vista()};
    ASSERT_GE(f.Mensajes().Vista()->rowCount(), 2);
    f.Mensajes().Vista()->selectRows({1});
    // The spies are attached after the panes are loaded and the row selected, so the rebuilds of
    // that preparation are not counted.
    std::vector<std::unique_ptr<QSignalSpy>> reconstrucciones;
    for (widgets::GridTableView* vista : vistas)
        reconstrucciones.push_back(std::make_unique<QSignalSpy>(vista->model(), &widgets::GridModel::rebuilt));
    v.o.server->clearCallLog();
    f.Refresco().TimerTimer();
    f.Refresco().Timer().stop();
    // Shows that the refresh did fetch. Without this, zero rebuilds could simply mean that nothing
    // had been asked of the server.
    EXPECT_EQ(v.llamadas().size(), 2) << v.llamadas().join(u", ").toStdString();
    // The spies were added in the order of vistas, so the same index names the grid that was
    // rebuilt.
    for (size_t i = 0; i < reconstrucciones.size(); ++i)
        EXPECT_EQ(reconstrucciones[i]->count(), 0) << vistas[i]->objectName().toStdString();
    EXPECT_EQ(f.Modelo().RepartidorActual(), u"REP01"_s);
    EXPECT_EQ(repartidores.focusedRow(), filaRepartidor);
    EXPECT_EQ(f.Mensajes().Vista()->selectedRows(), QList<int>{1});
    EXPECT_EQ(fcdmConsultas->tbConsEnviosRep.recordCount(), 2);
}
