// The production statistics window over the real HTTP channel: its quoted texts and key help, F5
// with the production per charge branch ("Total envíos" rounded to the money decimals) and each
// branch's charges under it, the refusals (nothing fetched, the rows kept), the chart, and the
// table with its charges printed and read back.
#include "reports/statistics/production/TfInfProduccion.h"

#include "base/appGlobales.h"
#include "data/BusquedasTablas.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmReports.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "reports/statistics/production/ModeloProduccion.h"
#include "reports/statistics/production/PaginasProduccion.h"
#include "tests/reports/statistics/production/FixturaProduccion.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using testsupport::esperaEnTexto;
using testsupport::textoImpreso;

namespace {

// Swaps the process-wide default locale for Spanish (Spain) while it lives, then puts the old one
// back. The grid texts the tests compare, such as "4,00" and "10,00 €", depend on it, so it has to
// be in place before the window formats anything.
struct LocaleProduccion {
    LocaleProduccion() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleProduccion() { QLocale::setDefault(antes); }
    // A default-constructed QLocale is a copy of the current default. As a member it is
    // initialised before the constructor body runs, so it holds the earlier locale and not the
    // Spanish one set there.
    const QLocale antes;
};

// One logged-in session with the production window open on the fixture's week. Tests build it
// first, call aplica() to run the query, and read the outcome through filas() and cargosDe().
// Construction follows a fixed order: server, login, session values, permission row, lookup
// tables, and only then the window.
struct VentanaProduccion {
    VentanaProduccion() : o(QString::fromUtf8(kFixturaProduccion), true)
    {
        // These are the arguments Login fills in. The fixture needs none of them except e, whose
        // text is printed if the login fails.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        o.d->client.Message->setClientId(QUuid::createUuid());
        // A constructor cannot hold gtest's fatal ASSERT macros, so a failed login is recorded
        // with the server's message and construction carries on. When several checks fail
        // together, read this one first.
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                       QString(), perfil, cod, nom, age, cr, tip, multi, v, url, dias, duracion, demo, e))
            << e.toStdString();
        // The session values are written by hand to match the user and client of the login above,
        // since the outputs of that call are dropped.
        SesionActiva.CodUsuario = u"ADM01"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.TipoUsuario = u"3"_s;
        // The totals are rounded to this many decimals. The expected figures count on 2: a base of
        // 5.005 + 4 = 9.005 has to show as 9,01.
        SesionActiva.DecimalesMoneda = 2;
        // The row's V_NOM_MENU has to equal the name given to setNomMenu below. Change one without
        // the other and the window no longer matches its profile row.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfProduccion"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        AsignaBusquedasTablas(o.d->mantenimientos, o.d->consultas);
        form.reset(TfFormBase::Nuevo<TfInfProduccion>());
        form->setNomMenu(u"bbtnInfProduccion"_s);
        form->setCaptionMenu(u"Estadística de producción"_s);
        form->show();
        // Waiting for the exposed window lets the tests send keys and read widgets without pumping
        // events themselves.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The week runs from 2 to 9 March 2026. The print test looks for both days as 02/03/26 and
        // 09/03/26, and the refusal test puts the second one back by hand, so a change here has to
        // reach both.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 3, 2)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    }
    // Runs the query as a user would, with a real F5 key press and not a direct call. The callers
    // read the rows as soon as it returns, so they count on the key handler having finished the
    // fetch by then.
    void aplica()
    {
        // The window must be active before the key is sent, because the focus widget belongs to
        // the active window. If nothing has the focus, the key goes to the form itself.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    // "code kilos/cash/carriage/base/increment/total/shipments" per row as the grid shows them.
    QString filas() const
    {
        // An inactive table gives "-", while an open table without rows gives an empty string, so
        // a test can tell "never fetched" from "fetched nothing".
        dataset::MemTable& t = form->Modelo().Produccion();
        if (!t.isActive())
            return u"-"_s;
        // The text comes from the view's cells and not from the dataset, so the expected strings
        // also pin number format, rounding and the currency sign.
        widgets::GridTableView& vista = *form->grdInfBase();
        QStringList out;
        for (int fila = 0; fila < vista.rowCount(); ++fila) {
            QStringList celdas;
            // The order of these fields is the order of the figures in the expected strings.
            // Moving or adding one changes every expected row.
            for (const char* campo : {"F_PESO_ENV", "F_REEMBOLSO", "F_PORTE_DEB", "F_PRECIO_ENV", "F_PRECIO_INC", "CF_TOTAL_ENVIOS", "I_NUM_ENV"})
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << vista.cellText(fila, vista.columnByField(u"V_COD_AGE_CARGO"_s)) + u' ' + celdas.join(u'/');
        }
        return out.join(u' ');
    }
    // The fixture's charges ("type/units/total") the detail shows under the branch.
    QString cargosDe(const QString& agencia) const
    {
        // Locating the branch moves the production table's current row, and the charges table is
        // expected to narrow to that branch by itself. Both cursors stay where the walk leaves
        // them. The result is "-" when the branch is not among the rows, and empty when it is
        // there without matching charges.
        dataset::MemTable& p = form->Modelo().Produccion();
        dataset::MemTable& c = form->Modelo().Cargos();
        if (!p.locate(u"V_COD_AGE_CARGO"_s, agencia))
            return u"-"_s;
        QStringList out;
        // Charges whose type does not start with P9 are skipped, so other types under the branch
        // do not disturb the comparison. The branch code goes into the text too, which would
        // expose a charge of another branch slipping in. The numbers are plain dataset values,
        // hence "2.5" here and not "2,50".
        for (c.first(); !c.eof(); c.next())
            if (c.value(u"V_COD_TIPO_CAR"_s).toString().startsWith(u"P9"_s))
                out << c.value(u"V_COD_AGE_SOP"_s).toString() + u' ' + c.value(u"V_COD_TIPO_CAR"_s).toString() + u'/'
                           + c.value(u"F_UNIDADES"_s).toString() + u'/' + c.value(u"F_TOTAL"_s).toString();
        return out.join(u' ');
    }

    // Members are built in this order and destroyed in reverse. The locale and the session guard
    // therefore exist before the constructor body changes the session, and the window is destroyed
    // before the server, the session guard and the locale.
    LocaleProduccion locale;
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfProduccion> form;
};

} // namespace

TEST(TfInfProduccionTest, TheQuotedCaptionsAndKeyHelp)
{
    VentanaProduccion v;
    TfInfProduccion& f = *v.form;
    const auto columna = [&](widgets::GridTableView* vista, const char* campo) {
        return vista->columnByField(QString::fromUtf8(campo))->caption();
    };
    // The part of the key help shared by most controls. Dates put the F3 search before it and the
    // "all" box puts the space bar, while the branch list has a shorter text of its own without F5
    // or the arrow keys.
    const QString teclas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // Each entry pairs the text on screen with the one expected. Leading and trailing blanks, as
    // in "Kilos ", are part of the comparison, so trimming either side makes it fail.
    const struct {
        QString visto;
        QString esperado;
    } textos[] = {
        {f.windowTitle(), u"Estadística de producción"_s},
        {f.Fechas()->findChild<QGroupBox*>(u"gbFechas"_s)->title(), u" Rango de fecha de envío "_s},
        {f.Agencias()->AgenciasCargo.grupo->title(), u" Agencia cargo "_s},
        {f.Agencias()->AgenciasCargo.todos->text(), u"Todas"_s},
        {columna(f.grdInfBase(), "V_COD_AGE_CARGO"), u"Código"_s},
        {columna(f.grdInfBase(), "LV_NOM_AGE"), u"Nombre "_s},
        {columna(f.grdInfBase(), "F_PESO_ENV"), u"Kilos "_s},
        {columna(f.grdInfBase(), "F_REEMBOLSO"), u"Reembolso "_s},
        {columna(f.grdInfBase(), "F_PORTE_DEB"), u"Portes Debidos "_s},
        {columna(f.grdInfBase(), "F_PRECIO_ENV"), u"Precio base"_s},
        {columna(f.grdInfBase(), "F_PRECIO_INC"), u"Precio incremento "_s},
        {columna(f.grdInfBase(), "CF_TOTAL_ENVIOS"), u"Total envíos"_s},
        {columna(f.grdInfBase(), "I_NUM_ENV"), u"Nº envíos "_s},
        {columna(f.grdInfBaseCargos(), "V_COD_TIPO_CAR"), u"Tipo cargo"_s},
        {columna(f.grdInfBaseCargos(), "LV_DES_CARGOS"), u"Descripción"_s},
        {columna(f.grdInfBaseCargos(), "F_UNIDADES"), u"Unidades"_s},
        {columna(f.grdInfBaseCargos(), "F_TOTAL"), u"Total"_s},
        {f.grlInfBase()->caption(), u"Tabla"_s},
        {f.Grafico().grlInfBaseGraf()->caption(), u"Gráfico"_s},
        {f.BarraGrafico()->action(u"bbtnVerGrafico"_s)->text(), u"Ver gráfico"_s},
        {f.BarraGrafico()->action(u"bbtnConfPagina"_s)->text(), u"Configuración de página"_s},
        {f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->text(), u"Vista previa de la impresión"_s},
        {f.BarraGrafico()->action(u"bbtnConfigDoc"_s)->text(), u"Configuración del documento"_s},
        {f.AyudaTeclado(f.Fechas()->cdeDesde), u"[F3] Buscar fecha, "_s + teclas},
        {f.AyudaTeclado(f.Fechas()->cdeHasta), u"[F3] Buscar fecha, "_s + teclas},
        {f.AyudaTeclado(f.Grafico().trbGrafico()), teclas},
        {f.AyudaTeclado(f.Agencias()->AgenciasCargo.todos), u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {f.AyudaTeclado(f.Agencias()->AgenciasCargo.lista), u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
    };
    for (const auto& t : textos)
        EXPECT_EQ(t.visto, t.esperado);
    // The charges total has a column in the view but is not shown. It still counts towards "Total
    // envíos" and appears as a series of the chart.
    EXPECT_FALSE(f.grdInfBase()->columnByField(u"F_TOTAL_CARGOS"_s)->isVisible());
    // The charges level hangs from the table level, which is what places a branch's charges under
    // its row.
    EXPECT_EQ(f.grlInfBaseCargos()->parentLevel(), f.grlInfBase());
    // With "all" checked from the start, the first F5 of the other tests covers all branches
    // without touching the filter.
    EXPECT_TRUE(f.Agencias()->AgenciasCargo.todos->isChecked());
}

TEST(TfInfProduccionTest, F5SumsEachChargeBranchWithItsChargesUnderIt)
{
    VentanaProduccion v;
    TfInfProduccion& f = *v.form;
    MessageBoxRecorder cajas;
    v.aplica();
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // "Total envíos": 9,01 of base (5.005 + 4, half away from zero), 1 of increments and 5 of charges.
    EXPECT_EQ(v.filas().toStdString(), std::string("000001 4,00/10,00 €/7,50 €/9,01 €/1,00 €/15,01 €/2 000002 10,00/20,00 €/0,00 €/12,50 €/2,25 €/17,75 €/1"
                                                   " 000021 3,00/0,00 €/0,00 €/8,00 €/0,00 €/8,00 €/1"));
    // The footer adds the three totals as shown: 15,01 + 17,75 + 8,00 = 40,76. Of these, 17,75 is
    // 12,50 of base, 2,25 of increments and 3 of charges. Kilos, cash on delivery and carriage due
    // take no part.
    EXPECT_EQ(f.grdInfBase()->footerSummaryText(f.grdInfBase()->columnByField(u"CF_TOTAL_ENVIOS"_s)), u"40,76 €"_s);
    // The charges cover every branch from the first to the last; each branch shows its own alone.
    EXPECT_EQ(f.Modelo().Cargos().param(u"AddSQL"_s).value_or(core::Variant()).toString(),
              ConsultaCargosProduccion(u"000001"_s, u"000021"_s));
    // Two charges of 2.5 make the 5 that takes this branch from 10,01 to 15,01.
    EXPECT_EQ(v.cargosDe(u"000001"_s), u"000001 P901/1/2.5 000001 P902/2/2.5"_s);
    EXPECT_EQ(v.cargosDe(u"000002"_s), u"000002 P901/1/3"_s);
    // Empty and not "-": the branch is among the rows but has no P9 charges, which fits its total
    // being equal to its base of 8,00.
    EXPECT_EQ(v.cargosDe(u"000021"_s), QString());
    EXPECT_EQ(f.Modelo().TextosInforme().fecha, u"Fecha envío"_s);

    // One branch listed: the charges of that branch alone.
    f.Agencias()->AgenciasCargo.todos->setChecked(false);
    // The list is checked by position, so the code is first turned into its index among the list's
    // codes.
    f.Agencias()->AgenciasCargo.lista->setItemChecked(f.Agencias()->AgenciasCargo.lista->codes().indexOf(u"000002"_s), true);
    v.aplica();
    EXPECT_EQ(v.filas().toStdString(), std::string("000002 10,00/20,00 €/0,00 €/12,50 €/2,25 €/17,75 €/1"));
    EXPECT_EQ(v.cargosDe(u"000002"_s), u"000002 P901/1/3"_s);
}

TEST(TfInfProduccionTest, ARefusedRunFetchesNothingAndKeepsTheRows)
{
    VentanaProduccion v;
    TfInfProduccion& f = *v.form;
    MessageBoxRecorder cajas;
    v.aplica();
    const QString antes = v.filas();
    // Were the first run to fetch nothing, "-" would equal "-" in each case below and the test
    // would prove nothing, so it stops here.
    ASSERT_NE(antes, u"-"_s);
    // Turning it on clears "all" and then each listed branch, since either would leave something
    // selected. Turning it off only checks "all" again, which is enough to make the filter valid.
    const auto sinAgencias = [&](bool on) {
        f.Agencias()->AgenciasCargo.todos->setChecked(!on);
        if (on)
            for (int i = 0; i < f.Agencias()->AgenciasCargo.lista->count(); ++i)
                f.Agencias()->AgenciasCargo.lista->setItemChecked(i, false);
    };
    const auto sinFecha = [&](bool on) {
        f.Fechas()->cdeHasta->setDate(on ? std::nullopt : std::optional(core::DateTime::fromDate(QDate(2026, 3, 9))));
    };
    // Each case breaks the filter with true and mends it with false. When both checks fail, both
    // messages are expected in one run, the date first, so the first failure does not stop the
    // second check.
    const struct {
        const char* caso;
        std::function<void(bool)> cambia;
        QStringList mensajes;
    } casos[] = {
        {"no branch", sinAgencias, {u"Debe indicar al menos una agencia"_s}},
        {"no date", sinFecha, {u"Debe indicar un rango de fechas"_s}},
        {"neither",
         [&](bool on) {
             sinFecha(on);
             sinAgencias(on);
         },
         {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Messages pile up in the recorder, so they are cleared to compare this case's alone.
        cajas.clear();
        c.cambia(true);
        v.aplica();
        EXPECT_EQ(cajas.texts(), c.mensajes);
        EXPECT_EQ(v.filas(), antes);
        // A refusal must not leave the dataset with its controls disabled, or the grid would stop
        // following it although the rows are still there.
        EXPECT_FALSE(f.Modelo().Produccion().controlsDisabled());
        // The filter is mended so the next case starts from a valid one and shows only its own
        // messages.
        c.cambia(false);
    }
}

TEST(TfInfProduccionTest, TheChartAndTheTableWithItsChargesPrint)
{
    VentanaProduccion v;
    TfInfProduccion& f = *v.form;
    TfcdmReports informes{v.o.d->client};
    // The global points at a local object, so it must be reset before this test ends. The scope
    // guard below does that on every way out, including a failed ASSERT or the skip.
    fcdmReports = &informes;
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after the reports module, so it runs before that module is destroyed. The report
    // engine outlives the test, and clearing it keeps it from holding datasets, a template or
    // pages that belong here.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    MessageBoxRecorder cajas;
    QTemporaryDir dir;
    // Triggers the window's own print action and hands back the text of the PDF written under the
    // given name. An absent value means the text could not be extracted, which is different from
    // an empty one.
    const auto imprime = [&](const QString& nombre) {
        return textoImpreso(dir.filePath(nombre), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    };
    EXPECT_EQ(imprime(u"vacio.pdf"_s), QString()) << "an empty table prints nothing";
    v.aplica();
    ASSERT_EQ(f.Modelo().Produccion().recordCount(), 3);
    const std::optional<QString> tabla = imprime(u"produccion.pdf"_s);
    if (!tabla)
        GTEST_SKIP() << "pdftotext is missing";
    esperaEnTexto(*tabla, {u"Estadística de producción"_s, u"Fecha envío"_s, u"02/03/26"_s, u"09/03/26"_s, u"Agencia Norte"_s, u"15,01"_s,
                           u"17,75"_s, u"P902"_s, u"Total: 3 agencia/s"_s});
    // Each branch's charges under it alone: Agencia Norte's single charge follows it, not the demo branch's.
    const qsizetype norte = tabla->indexOf(u"Agencia Norte"_s);
    // P902 exists only in branch 000001, so its first appearance has to come before Agencia Norte.
    // P901 belongs to both branches, so its last appearance has to come after that name. Charges
    // printed without following their branch would break one of the two.
    EXPECT_LT(tabla->indexOf(u"P902"_s), norte);
    EXPECT_GT(tabla->lastIndexOf(u"P901"_s), norte);
    EXPECT_EQ(v.cargosDe(u"000001"_s), u"000001 P901/1/2.5 000001 P902/2/2.5"_s) << "the charges follow the grid again";

    f.BarraGrafico()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.Grafico().Mostrado());
    // One category per branch row, the same three records counted before printing.
    EXPECT_EQ(f.Grafico().grafico()->categoryCount(), 3);
    EXPECT_EQ(f.Grafico().grafico()->seriesNames(), (QStringList{u"Kilos"_s, u"Reembolso"_s, u"Portes debidos"_s, u"Precio base"_s,
                                                                u"Precio incremento"_s, u"Total cargos"_s, u"Total envíos"_s,
                                                                u"Nº de envíos"_s}));
    EXPECT_FALSE(f.Grafico().trbGrafico()->isHidden());
    v.aplica();
    EXPECT_FALSE(f.Grafico().Mostrado()) << "F5 hides the chart";
    // Checked at the end so it covers the whole test: neither the empty print, the real one, the
    // chart nor the second F5 may raise a message box.
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}
