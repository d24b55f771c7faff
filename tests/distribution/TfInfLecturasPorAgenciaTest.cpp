// The readings by branch on the demo over the real HTTP channel: its texts and columns, what F5
// fetches for each filter and login, the messages of the filters it refuses, the chart's tab, the
// keys it keeps and the branches its settings keep for the next opening.
#include "distribution/reports/TfInfLecturasPorAgencia.h"

#include "data/TfClientDataModule.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/ModeloInfLecturasPorAgencia.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "distribution/reports/PaginaFiltroLecturas.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/ComponentPrinter.h"
#include "platform/reporting/PreparedReport.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A demo user with the branch and the type that the session must hold for it. The three go
// together, because the window copies them into the session instead of taking them from the
// login's answer.
struct LoginLecturasAge {
    const char* usuario;
    const char* agencia;
    const char* tipo;
};

const LoginLecturasAge norteLecturas{"NOR01", "000002", "1"};
const LoginLecturasAge demoLecturas{"DEMO", "000001", "1"};
const LoginLecturasAge admLecturas{"ADM01", "000001", "3"};

// The window under test with its server and login, plus shortcuts to its filter controls. The
// login is done once, in the constructor, while abre() can open the window again on the same
// server and session.
struct VentanaLecturasAge {
    explicit VentanaLecturasAge(const LoginLecturasAge& login = norteLecturas) : o(QString(), true)
    {
        // Filled in by Login(); the tests look just at its return value and at the error text in
        // e.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // Set before the login call, so that the server knows this client by a fresh id.
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(login.usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tipo, multi, v, url,
                                                       dias, duracion, demo, e))
            << login.usuario << ": " << e.toStdString();
        // Must be in place before abre(), which builds the form for this user.
        SesionActiva.CodUsuario = QString::fromLatin1(login.usuario);
        SesionActiva.CodAgencia = QString::fromLatin1(login.agencia);
        SesionActiva.TipoUsuario = QString::fromLatin1(login.tipo);
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfLecturasPorAgencia"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        abre();
    }
    void abre()
    {
        // The new form is built before reset() destroys the previous one, so on a second opening
        // both exist for a moment. Pointers and references taken from the old form are invalid
        // afterwards.
        form.reset(TfFormBase::Nuevo<TfInfLecturasPorAgencia>());
        form->setNomMenu(u"bbtnInfLecturasPorAgencia"_s);
        form->setCaptionMenu(u"Detalle de lecturas por agencia"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void tecla(Qt::Key k)
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Sends the key where the user's keyboard would, to the focused control, or to the form if
        // none has the focus. A test can thus choose the origin of a key with setFocus().
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), k);
    }
    // The readings the server was asked for.
    qsizetype lecturasPedidas() const
    {
        qsizetype n = 0;
        // Counts the calls by method name in the server's log, which keeps growing. The number
        // means something as a difference: take it before and after an F5.
        for (const auto& e : o.server->callLog())
            n += e.method == u"EstLecturasPorAgencia" ? 1 : 0;
        return n;
    }
    // "branch:readings" per row; "-" while the table is closed.
    QString filas() const
    {
        dataset::MemTable& t = form->Modelo().Tabla();
        // "-" stands for a closed table and "" for an open one without rows. The rows come in the
        // table's own order, unsorted, so the expected texts also fix that order.
        if (!t.isActive())
            return u"-"_s;
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_COD_AGE"_s).toString() + u':' + t.value(u"I_LECTURAS"_s).toString();
        return out.join(u' ');
    }
    distribucion::PaginaFiltroLecturas& filtro() const { return *form->Filtro(); }
    QCheckBox& todas() const { return *form->Agencias()->chbTodas(); }
    widgets::CheckList& agencias() const { return *form->Agencias()->chlbLista(); }
    void marca(const QStringList& codigos) const
    {
        // "Todas" goes off first, so that the single ticks count. The loop then sets each branch
        // either way, clearing earlier ticks; an empty list leaves no branch at all, which the
        // window refuses.
        todas().setChecked(false);
        for (int i = 0; i < agencias().itemCount(); ++i)
            agencias().setItemChecked(i, codigos.contains(agencias().itemCode(i)));
    }

    // The form is declared last and so goes first, while its server and session are still there.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfLecturasPorAgencia> form;
};

void eligeLecturas(widgets::ComboBox& combo, const QString& texto)
{
    const int i = combo.findText(texto);
    // Stops at an unknown text before it reaches setCurrentIndex(). The assertion leaves this
    // helper and not the calling test, which records the failure and goes on.
    ASSERT_GE(i, 0) << texto.toStdString();
    combo.setCurrentIndex(i);
}

} // namespace

// Checks the window as it opens, then the footers and the number format after two fetches.
TEST(TfInfLecturasPorAgenciaTest, TheTextsTheChoicesAndTheColumnsWithTheirSummaries)
{
    VentanaLecturasAge v;
    TfInfLecturasPorAgencia& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Detalle de lecturas por agencia"_s);
    QStringList textos;
    for (int i = 0; i < f.pcFiltros->count(); ++i)
        textos << f.pcFiltros->tabText(i);
    // The short labels "de" and "a" come from the filter page as well, next to "Desde" and
    // "Hasta", in the order in which the page holds its labels.
    for (QLabel* etiqueta : v.filtro().findChildren<QLabel*>())
        textos << etiqueta->text();
    textos << v.filtro().chbLocal->text() << v.filtro().chbRegional->text() << v.filtro().chbNacional->text() << v.todas().text();
    EXPECT_EQ(textos, (QStringList{u"&Filtro"_s, u"&Agencias"_s, u"Buscar por fecha de"_s, u"Desde"_s, u"de"_s, u"Hasta"_s, u"a"_s,
                                   u"Operativa"_s, u"Tipo"_s, u"Subtipo"_s, u"Local"_s, u"Regional"_s, u"Nacional"_s, u"Todas"_s}));
    // Joins a combo's entries with commas, so that one comparison covers their number, order and
    // texts.
    const auto items = [](const widgets::ComboBox& c) {
        QStringList out;
        for (int i = 0; i < c.count(); ++i)
            out << c.itemText(i);
        return out.join(u',');
    };
    EXPECT_EQ(items(*v.filtro().cbFecha), u"Tránsito,Lectura"_s);
    EXPECT_EQ(items(*v.filtro().cbOperativa), u"Todas,Ninguna,LL1,LL2,SAL,CRU"_s);
    EXPECT_EQ(items(*v.filtro().cbTipo), u"Todos,Origen,Destino,Plataforma"_s);
    EXPECT_EQ(items(*v.filtro().cbSubtipo), u"Todos,Sobres,Paquetes,Manuales,Irregulares"_s);
    // The local shipments are off at the start and the other two kinds on. The refused step of the
    // next test relies on it: unticking those two leaves no kind.
    EXPECT_FALSE(v.filtro().chbLocal->isChecked());
    EXPECT_TRUE(v.filtro().chbRegional->isChecked() && v.filtro().chbNacional->isChecked());
    EXPECT_EQ(v.filtro().cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_TRUE(v.todas().isChecked());
    EXPECT_EQ(v.agencias().codes(), (QStringList{u"000001"_s, u"000002"_s, u"000012"_s, u"000013"_s})) << "the closed branch is not listed";
    EXPECT_EQ(f.Otros()->action(u"bbtnVerGrafico"_s)->text(), u"Ver gráfico"_s);
    EXPECT_FALSE(f.Grafico().grlInfBaseGraf()->isVisible());
    EXPECT_FALSE(f.Modelo().Tabla().isActive()) << "opened empty";

    const struct {
        const char* campo;
        const char* titulo;
    } columnas[] = {{"V_COD_AGE", "Código agencia"},   {"V_NOM_AGE", "Nombre agencia"},     {"I_LECTURAS", "Lecturas"},
                    {"I_LECTURAS_ENVIOS", "Lecturas envíos"}, {"I_LECTURAS_BULTOS", "Lecturas bultos"}, {"F_PESO_ORI", "Peso origen"},
                    {"F_PESO_VOLPES", "Peso sorter"}, {"F_M3_ORIGEN", "M3 origen"},       {"F_M3_VOLPES", "M3 sorter"}};
    widgets::GridTableView& vista = *f.grdInfBase();
    // Asserted before the loop below, which indexes the columns by position.
    ASSERT_EQ(vista.columns().size(), int(std::size(columnas)));
    for (int i = 0; i < int(std::size(columnas)); ++i) {
        SCOPED_TRACE(columnas[i].campo);
        EXPECT_EQ(vista.columns()[i]->fieldName(), QString::fromUtf8(columnas[i].campo));
        EXPECT_EQ(vista.columns()[i]->caption(), QString::fromUtf8(columnas[i].titulo));
    }
    MessageBoxRecorder cajas;
    // No choice has been made yet, so this fetch goes by the first date kind, "Tránsito"; the next
    // one goes by "Lectura".
    v.tecla(Qt::Key_F5);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE"_s)).toStdString(), "Total: 3 agencia/s")
        << "today's transit: the traceability report's shipments, read at three branches";
    eligeLecturas(*v.filtro().cbFecha, u"Lectura"_s);
    v.tecla(Qt::Key_F5);
    EXPECT_EQ(v.filas().toStdString(), "000001:5 000002:5 000012:4");
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE"_s)).toStdString(), "Total: 3 agencia/s");
    // The sum of the rows above: 5 + 5 + 4 = 14.
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"I_LECTURAS"_s)), u"14"_s);
    // The decimal separator is the user's locale's, as the platform's.
    EXPECT_EQ(vista.cellText(1, vista.columnByField(u"F_M3_ORIGEN"_s)), u"0"_s + QLocale().decimalPoint() + u"0600"_s)
        << "volumes with four decimals";
}

// Runs a chain of filters on one window and checks, after each F5, the rows, the messages, the
// calls to the server and the grid's link to its table.
TEST(TfInfLecturasPorAgenciaTest, F5FetchesEachFilterAndARefusedFilterKeepsTheRowsAndTheControls)
{
    VentanaLecturasAge v;
    eligeLecturas(*v.filtro().cbFecha, u"Lectura"_s);
    MessageBoxRecorder cajas;
    // Each step starts from the filters that the previous one left, and a refused step expects the
    // rows of the last accepted one. Moving a step changes what the later ones fetch.
    const struct {
        const char* que;
        std::function<void(VentanaLecturasAge&)> paso;
        const char* filas;
        QStringList mensajes;
    } pasos[] = {
        {"today's readings", [](VentanaLecturasAge&) {}, "000001:5 000002:5 000012:4", {}},
        {"a platform's parcels", [](VentanaLecturasAge& w) {
             // The type has to be chosen before the subtype, because a change of type sets the
             // subtype back to its default.
             eligeLecturas(*w.filtro().cbTipo, u"Plataforma"_s);
             eligeLecturas(*w.filtro().cbSubtipo, u"Paquetes"_s);
         }, "000002:2", {}},
        {"another type sets the subtype back", [](VentanaLecturasAge& w) { eligeLecturas(*w.filtro().cbTipo, u"Origen"_s); },
         "000001:5 000002:3 000012:3", {}},
        {"readings without operation", [](VentanaLecturasAge& w) {
             eligeLecturas(*w.filtro().cbTipo, u"Todos"_s);
             eligeLecturas(*w.filtro().cbOperativa, u"Ninguna"_s);
         }, "000001:5 000002:3 000012:3", {}},
        {"one branch", [](VentanaLecturasAge& w) {
             // Takes back the operation filter, so that the ticked branch alone narrows the rows:
             // 000012 has 4 readings, as in the first step.
             eligeLecturas(*w.filtro().cbOperativa, u"Todas"_s);
             w.marca({u"000012"_s});
         }, "000012:4", {}},
        {"no branch and no start date: both messages, the rows kept", [](VentanaLecturasAge& w) {
             // Two faults in one F5: both messages come, the date's first.
             w.marca({});
             w.filtro().cdeDesde->setDate(std::nullopt);
         }, "000012:4", {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia"_s}},
        {"no shipment type", [](VentanaLecturasAge& w) {
             // Repairs the branches and the start date first, so that the missing shipment kind is
             // the one reason left to refuse.
             w.todas().setChecked(true);
             w.filtro().cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate()));
             w.filtro().chbRegional->setChecked(false);
             w.filtro().chbNacional->setChecked(false);
         }, "000012:4", {u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}},
        {"the local ones alone", [](VentanaLecturasAge& w) { w.filtro().chbLocal->setChecked(true); }, "000002:1", {}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.que);
        cajas.clear();
        // Taken before the step changes the filters, so a call caused by the change itself would
        // count too.
        const qsizetype llamadas = v.lecturasPedidas();
        p.paso(v);
        v.tecla(Qt::Key_F5);
        EXPECT_EQ(v.filas().toStdString(), p.filas);
        EXPECT_EQ(cajas.texts(), p.mensajes);
        // Compares two conditions: the number of calls has grown exactly when no message is
        // expected.
        EXPECT_EQ(v.lecturasPedidas() > llamadas, p.mensajes.isEmpty()) << "a refused filter asks nothing";
        EXPECT_FALSE(v.form->Modelo().Tabla().controlsDisabled()) << "the grid follows its table again";
    }
}

// The same readings under three logins. DEMO sees fewer than the others at 000002 (3 instead of 5)
// and at 000012 (1 instead of 4), while NOR01 and ADM01 see the same.
TEST(TfInfLecturasPorAgenciaTest, EachLoginReadsWhatItSees)
{
    const struct {
        LoginLecturasAge login;
        const char* filas;
    } casos[] = {{norteLecturas, "000001:5 000002:5 000012:4"},
                 {demoLecturas, "000001:5 000002:3 000012:1"},
                 {admLecturas, "000001:5 000002:5 000012:4"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.login.usuario);
        VentanaLecturasAge v(c.login);
        eligeLecturas(*v.filtro().cbFecha, u"Lectura"_s);
        MessageBoxRecorder cajas;
        v.tecla(Qt::Key_F5);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.filas().toStdString(), c.filas);
    }
}

// Goes to the chart and back, checking what each view enables and the dialogs that the chart
// opens.
TEST(TfInfLecturasPorAgenciaTest, TheChartShowsTheRowsAndF5ReturnsToTheTable)
{
    VentanaLecturasAge v;
    eligeLecturas(*v.filtro().cbFecha, u"Lectura"_s);
    // The chart draws the rows already fetched, so the table has to be filled before the button is
    // pressed.
    v.tecla(Qt::Key_F5);
    v.form->Otros()->action(u"bbtnVerGrafico"_s)->trigger();
    GraficoEstadistica& g = v.form->Grafico();
    ASSERT_TRUE(g.Mostrado());
    EXPECT_EQ(g.grafico()->categories().join(u' ').toStdString(), "000001 000002 000012");
    EXPECT_EQ(g.grafico()->seriesNames().first(), u"Lecturas"_s);
    // The table has nine columns; without the branch's code and name, seven figures are left to
    // draw.
    EXPECT_EQ(g.grafico()->seriesNames().size(), 7);
    EXPECT_FALSE(v.form->pnFiltro()->isVisible());
    EXPECT_TRUE(v.form->barmngInfBase()->action(u"bbtnImprimir"_s)->isEnabled()) << "the chart prints";
    // These buttons belong to the chart's view: enabled here, disabled again after the F5 at the
    // end.
    const QStringList ajustes{u"bbtnConfPagina"_s, u"bbtnVistaPrevia"_s, u"bbtnConfigDoc"_s};
    for (const QString& boton : ajustes)
        EXPECT_TRUE(v.form->Otros()->action(boton)->isEnabled()) << boton.toStdString();

    // "Imprimir" on the chart's tab asks for the printer; "Vista previa de la impresión" shows the
    // chart on one A4 page lying across; both the chart printer's own dialogs, named in Spanish.
    const struct {
        const char* boton;
        const char* titulo;
    } dialogos[] = {{"bbtnImprimir", "Imprimir"},
                    {"bbtnVistaPrevia", "Vista previa de la impresión"},
                    {"bbtnConfPagina", "Configuración de página"},
                    {"bbtnConfigDoc", "Configuración del documento"}};
    for (const auto& d : dialogos) {
        SCOPED_TRACE(d.boton);
        QString visto;
        // Queued before the trigger, because a modal dialog keeps trigger() from returning. The
        // timer fires inside the dialog's own event loop, notes the title and rejects it. With no
        // dialog open, visto stays empty and the comparison below fails.
        QTimer::singleShot(0, [&visto] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                visto = w->windowTitle();
                if (auto* dialogo = qobject_cast<QDialog*>(w))
                    dialogo->reject();
            }
        });
        const QString boton = QString::fromUtf8(d.boton);
        // "Imprimir" is in the bar common to the base window; the other three are in this window's
        // own bar.
        QAction* accion = boton == u"bbtnImprimir" ? v.form->barmngInfBase()->action(boton) : v.form->Otros()->action(boton);
        accion->trigger();
        EXPECT_EQ(visto, QString::fromUtf8(d.titulo));
    }
    // Prepares the pages without a dialog or a printer, so that their number and orientation can
    // be checked directly.
    const reporting::PreparedReport paginas = g.impresora().prepare(*g.grafico());
    ASSERT_EQ(paginas.pageCount(), 1);
    EXPECT_EQ(paginas.page(0).orientation, QPageLayout::Landscape);
    EXPECT_EQ(g.impresora().documentName(), u"Gráfico"_s);

    // F5 works from the chart too: it hides it and brings back the filter panel and the table.
    v.tecla(Qt::Key_F5);
    EXPECT_FALSE(g.Mostrado());
    EXPECT_FALSE(g.grlInfBaseGraf()->isVisible());
    EXPECT_TRUE(v.form->pnFiltro()->isVisible());
    EXPECT_TRUE(v.form->barmngInfBase()->action(u"bbtnImprimir"_s)->isEnabled());
    for (const QString& boton : ajustes)
        EXPECT_FALSE(v.form->Otros()->action(boton)->isEnabled()) << boton.toStdString() << " acts on the chart's tab alone";
}

// Saves a choice of branches, closes the window and opens another on the same server and login.
TEST(TfInfLecturasPorAgenciaTest, EscClosesAndTheSavedBranchesApplyAtTheNextOpening)
{
    VentanaLecturasAge v;
    v.marca({u"000012"_s});
    v.form->accion(u"miGrabaPreferencias"_s)->trigger();
    v.tecla(Qt::Key_Escape);
    // The closed form still exists, as v.form owns it until abre() replaces it; that is why it can
    // be asked here.
    EXPECT_FALSE(v.form->isVisible()) << "Esc closes the window";
    v.abre();
    // A new form starts with "Todas" checked, so finding it off shows that the saved settings were
    // applied.
    EXPECT_FALSE(v.todas().isChecked());
    EXPECT_EQ(v.agencias().checkedCodes(), QStringList{u"000012"_s}) << "the saved choice after the defaults";
    eligeLecturas(*v.filtro().cbFecha, u"Lectura"_s);
    v.tecla(Qt::Key_F5);
    // The restored choice also takes part in the fetch, with the same 4 readings as when the
    // branch is ticked by hand.
    EXPECT_EQ(v.filas().toStdString(), "000012:4");
}

// Compares the help text of each kind of control, then presses F5 and Esc from a filter to see
// that they do what the text says.
TEST(TfInfLecturasPorAgenciaTest, TheKeyHelpAnnouncesF5AndEscWhichAct)
{
    VentanaLecturasAge v;
    TfInfLecturasPorAgencia& f = *v.form;
    const QString teclas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The branch list and the grid have texts of their own without the keys for next and previous,
    // so they do not end with the common part.
    const struct {
        QWidget* control;
        QString ayuda;
    } ayudas[] = {
        {v.filtro().cbFecha, teclas},
        {v.filtro().cbOperativa, teclas},
        {v.filtro().chbLocal, teclas},
        {v.filtro().cdeDesde, u"[F3] Buscar fecha, "_s + teclas},
        {v.filtro().cdeHasta, u"[F3] Buscar fecha, "_s + teclas},
        {&v.todas(), u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {&v.agencias(), u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {f.grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Esc] Cerrar"_s},
    };
    for (const auto& a : ayudas) {
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(f.AyudaTeclado(a.control), a.ayuda);
    }
    // Both keys the help announces act from a filter control.
    v.filtro().cbFecha->setFocus();
    eligeLecturas(*v.filtro().cbFecha, u"Lectura"_s);
    v.tecla(Qt::Key_F5);
    EXPECT_EQ(v.filas().toStdString(), "000001:5 000002:5 000012:4");
    v.tecla(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}
