// The incident statistics window over the real HTTP channel: its quoted texts, F5 with the default
// states and with every state, the minimum share, each login's branches and rows, the refusals
// (nothing fetched), the chart with its track bar, and the table and chart printed and read back.
#include "reports/incidents/statistics/TfInfIncidenciasPorAgencia.h"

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
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/incidents/statistics/ModeloIncidenciasPorAgencia.h"
#include "reports/incidents/statistics/PaginasIncidenciasPorAgencia.h"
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
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace informes;
using testsupport::esperaEnTexto;
using testsupport::textoImpreso;

namespace {

// Shipments of March 2026 by destination: 000002 one with an unsolved incident whose action is
// unread and one without incidents; 000012 one like the first; 000021 (centre 000020) one like the
// first; 000022 one whose incident is solved and its action read; a local one to 000001.
const char* const kEnviosIncPorAge = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009201	D_FECHA=2026-03-02T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009202	D_FECHA=2026-03-02T00:00:00	V_COD_AGE_DES=000002	V_TIPO_ENV=N	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009203	D_FECHA=2026-03-03T00:00:00	V_COD_AGE_DES=000012	V_TIPO_ENV=R	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009204	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000021	V_TIPO_ENV=N	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009205	D_FECHA=2026-03-05T00:00:00	V_COD_AGE_DES=000022	V_TIPO_ENV=N	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009206	D_FECHA=2026-03-05T00:00:00	V_COD_AGE_DES=000001	V_TIPO_ENV=L	B_ANULADO=0
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009201	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=2026-03-02T12:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009203	I_ID=1	V_COD_TIPO_INC=DIR	B_RESUELTA=0	D_FEC_HORA_ALTA=2026-03-03T12:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009204	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=2026-03-04T12:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009205	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1	D_FEC_HORA_ALTA=2026-03-05T12:00:00
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009206	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=0	D_FEC_HORA_ALTA=2026-03-05T12:00:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009201	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	B_LEIDA=0	D_FEC_HORA_ALTA=2026-03-02T12:30:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009203	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=COR	B_LEIDA=0	D_FEC_HORA_ALTA=2026-03-03T12:30:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009204	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	B_LEIDA=0	D_FEC_HORA_ALTA=2026-03-04T12:30:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009205	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	B_LEIDA=1	D_FEC_HORA_ALTA=2026-03-05T12:30:00
row	ENV_INC_ACTUACIONES	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009206	I_ID_ENV_INC=1	I_ID=1	V_COD_TIPO_ACTU=LLA	B_LEIDA=0	D_FEC_HORA_ALTA=2026-03-05T12:30:00
)";

// Sets Spanish number and date formats for the life of the object, since the tests compare texts
// such as "100,00 %" and "02/03/26" and type a decimal comma.
struct LocaleIncPorAge {
    LocaleIncPorAge() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleIncPorAge() { QLocale::setDefault(antes); }
    // Needs no initialiser: a default-built QLocale takes the current default, and members are
    // built before the constructor's body replaces that default.
    const QLocale antes;
};

// A logged-in client with the statistics window open on the seeded week. Tests change the filter
// through `form`, run it with `aplica` and compare the rows as one text through `filas`.
struct VentanaIncPorAge {
    // `usuario` is the login sent to the server and `tipo` the user type put in the session; the
    // caller has to pass a pair that belongs together.
    explicit VentanaIncPorAge(const char* usuario = "ADM01", const char* tipo = "3") : o(QString::fromUtf8(kEnviosIncPorAge), true)
    {
        // Variables for the login's results; only the error text is used, to explain a login that
        // fails.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tip, multi, v, url,
                                                       dias, duracion, demo, e))
            << usuario << ": " << e.toStdString();
        // The session is filled by hand and not from the login's results, and this happens before
        // the window is made. Branch and regional centre are the same for each login, so the tests
        // differ only in user and type.
        SesionActiva.CodUsuario = QString::fromLatin1(usuario);
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.TipoUsuario = QString::fromLatin1(tipo);
        // The profile record is opened locally and carries the same menu name that `setNomMenu`
        // receives below; change both together.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfInciPorAge"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        AsignaBusquedasTablas(o.d->mantenimientos, o.d->consultas);
        form.reset(TfFormBase::Nuevo<TfInfIncidenciasPorAgencia>());
        form->setNomMenu(u"bbtnInfInciPorAge"_s);
        form->setCaptionMenu(u"Estadística de incidencias"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The range from 2 to 9 March holds all six seeded shipments, which are dated from 2 to 5
        // March.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 3, 2)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    }
    // Applies the filter as a user does, with the key sent to the focused widget, so text still
    // being typed in an editor is part of what is tested. The window is activated first because
    // otherwise there may be no focused widget; the form itself then takes the key.
    void aplica()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    // Every state of incidents and actions.
    void todosLosEstados()
    {
        // The second box of each pair, "Sin resolver" and "Sin leer", is on from the start, so
        // checking the first is enough to have both.
        form->Incidencias()->chbPrimero->setChecked(true);
        form->Actuaciones()->chbPrimero->setChecked(true);
    }
    // "code/shipments/incidents/share" per row as the grid shows them; "-" while closed.
    QString filas() const
    {
        // "-" for a closed table keeps a run that never fetched apart from one that fetched no
        // rows, which gives an empty text.
        dataset::MemTable& t = form->Modelo().Tabla();
        if (!t.isActive())
            return u"-"_s;
        widgets::GridTableView& vista = *form->grdInfBase();
        QStringList out;
        for (int fila = 0; fila < t.recordCount(); ++fila) {
            QStringList celdas;
            // Read from the grid and not from the table, so the format of the share is checked
            // too: two shipments, one with an incident, give "000002/2/1/50,00 %". That cell holds
            // a space, as does the gap between rows, so the result is meant for comparing whole,
            // not for splitting.
            for (const char* campo : {"V_COD_AGE_DES", "I_TOTAL_ENV", "I_TOTAL_ENV_INC", "CF_PORC_INCIDENCIAS"})
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << celdas.join(u'/');
        }
        return out.join(u' ');
    }

    // Built first and destroyed last: the locale is in place before the window formats anything,
    // and the window goes while its client and session still exist.
    LocaleIncPorAge locale;
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfIncidenciasPorAgencia> form;
};

} // namespace

// Compares the visible texts exactly, with the "&" of the shortcut letters and the blanks around
// the group titles, and then the preset boxes.
TEST(TfInfIncidenciasPorAgenciaTest, TheQuotedCaptionsAndKeyHelp)
{
    VentanaIncPorAge v;
    TfInfIncidenciasPorAgencia& f = *v.form;
    const auto columna = [&](const char* campo) { return f.grdInfBase()->columnByField(QString::fromUtf8(campo))->caption(); };
    // The group title is read from the direct parent, and the cast is not checked, so the box has
    // to sit straight inside a QGroupBox.
    const auto grupo = [](QWidget* w) { return static_cast<QGroupBox*>(w->parentWidget())->title(); };
    const struct {
        QString visto;
        const char* esperado;
    } textos[] = {
        {f.windowTitle(), "Estadística de incidencias"},
        {f.pcFiltros->tabText(0), "Rango de fechas"},
        {f.pcFiltros->tabText(1), "Desti&no"},
        {f.pcFiltros->tabText(2), "&Incidencias"},
        {f.pcFiltros->tabText(3), "&Actuaciones"},
        {f.pcFiltros->tabText(4), "Tipo de en&víos"},
        {f.pcFiltros->tabText(5), "&Porcentaje mínimo"},
        {f.Fechas()->rgBusqFecha->title(), " Buscar por fecha de "},
        {f.Fechas()->rgBusqFecha->button(0)->text(), "Tránsito"},
        {f.Fechas()->rgBusqFecha->button(1)->text(), "Entrega"},
        {f.Destino()->chbTodas()->text(), "Todas"},
        {grupo(f.Incidencias()->chbPrimero), " Estado de las incidencias "},
        {f.Incidencias()->chbPrimero->text(), "Resueltas"},
        {f.Incidencias()->chbSegundo->text(), "Sin resolver"},
        {f.Incidencias()->rgNumero->title(), " Número de incidencias "},
        {f.Incidencias()->rgNumero->button(0)->text(), "Sólo una"},
        {f.Incidencias()->rgNumero->button(1)->text(), "Más de una"},
        {f.Incidencias()->chbTodas()->text(), "Todas"},
        {grupo(f.Actuaciones()->chbPrimero), " Estado de las actuaciones "},
        {f.Actuaciones()->chbPrimero->text(), "Leídas"},
        {f.Actuaciones()->chbSegundo->text(), "Sin leer"},
        {f.Actuaciones()->rgNumero->title(), " Número de Actuaciones "},
        {f.TiposEnvio()->chbLocal->text(), "Local"},
        {f.TiposEnvio()->chbReg->text(), "Regional"},
        {f.TiposEnvio()->chbNac->text(), "Nacional"},
        {f.grlInfBase()->caption(), "Tabla"},
        {f.Grafico().grlInfBaseGraf()->caption(), "Gráfico"},
        {f.BarraGrafico()->action(u"bbtnVerGrafico"_s)->text(), "Ver gráfico"},
        {f.BarraGrafico()->action(u"bbtnConfPagina"_s)->text(), "Configuración de página"},
        {f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->text(), "Vista previa de la impresión"},
        {f.BarraGrafico()->action(u"bbtnConfigDoc"_s)->text(), "Configuración del documento"},
        {columna("V_COD_AGE_DES"), "Código"},
        {columna("LV_NOM_AGE"), "Nombre"},
        {columna("I_TOTAL_ENV"), "Total envíos"},
        {columna("I_TOTAL_ENV_INC"), "Total incidencias"},
        {columna("CF_PORC_INCIDENCIAS"), "Porcentaje de incidencias"},
        {f.AyudaTeclado(f.Fechas()->cdeDesde), "[F3] Buscar fecha, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {f.AyudaTeclado(f.Incidencias()->chbSegundo),
         "[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {f.AyudaTeclado(f.Actuaciones()->rgNumero->button(1)),
         "[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {f.AyudaTeclado(f.Destino()->chlbLista()), "[Espacio] Marcar/Desmarcar, [Esc] Cerrar"},
        {f.AyudaTeclado(f.Porcentaje()->cePorcentaje), "[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
    };
    // A mismatch does not stop the loop, so one run reports every text that differs.
    for (const auto& t : textos)
        EXPECT_EQ(t.visto, QString::fromUtf8(t.esperado));
    // Searched without a name, so this takes the first label found under the page.
    EXPECT_EQ(f.Porcentaje()->findChild<QLabel*>()->text(), u"Porcentaje mínimo a mostrar"_s);
    EXPECT_FALSE(f.Incidencias()->chbPrimero->isChecked());
    EXPECT_TRUE(f.Incidencias()->chbSegundo->isChecked());
    EXPECT_FALSE(f.TiposEnvio()->chbLocal->isChecked());
    // The codes come from the list itself, in whatever order, so only the presence or absence of
    // single types is checked.
    const QStringList tipos = f.Incidencias()->chlbLista()->codes();
    EXPECT_TRUE(tipos.contains(u"AUS"_s) && tipos.contains(u"ROT"_s)) << "the shipments' own types and those of both";
    EXPECT_FALSE(tipos.contains(u"HOR"_s)) << "a pickup's type is left out";
    // `isHidden` tells whether the bar itself was hidden; `isVisible` would also be false merely
    // because its page is not showing.
    EXPECT_TRUE(f.Grafico().trbGrafico()->isHidden());
}

// The cases share one window and build on each other, so each filter is the previous one plus a
// change, and their order cannot be altered. At first 000002 counts one shipment, as the
// conditions on incident and action drop the one without incidents; with every state it counts
// two, one of them with an incident, which gives 50,00 %. The minimum of 50,5 then removes it, and
// that minimum stays on for the last two cases.
TEST(TfInfIncidenciasPorAgenciaTest, F5CountsEachDestinationsShipmentsAndIncidents)
{
    VentanaIncPorAge v;
    TfInfIncidenciasPorAgencia& f = *v.form;
    MessageBoxRecorder cajas;
    const struct {
        const char* caso;
        std::function<void()> ajusta;
        const char* filas;
    } casos[] = {
        {"unsolved incidents with unread actions", [] {}, "000002/1/1/100,00 % 000012/1/1/100,00 % 000021/1/1/100,00 %"},
        {"every state", [&] { v.todosLosEstados(); },
         "000002/2/1/50,00 % 000012/1/1/100,00 % 000021/1/1/100,00 % 000022/1/1/100,00 %"},
        {"a minimum share typed with a comma",
         [&] {
             f.Porcentaje()->cePorcentaje->setFocus();
             // Selected whole so that the typed text replaces the present value. No Enter follows:
             // F5 reaches the editor while it still has the focus, and the run must take the
             // number as typed.
             f.Porcentaje()->cePorcentaje->selectAll();
             QTest::keyClicks(f.Porcentaje()->cePorcentaje, u"50,5"_s);
         },
         "000012/1/1/100,00 % 000021/1/1/100,00 % 000022/1/1/100,00 %"},
        {"local shipments too", [&] { f.TiposEnvio()->chbLocal->setChecked(true); },
         "000001/1/1/100,00 % 000012/1/1/100,00 % 000021/1/1/100,00 % 000022/1/1/100,00 %"},
        {"one destination", [&] {
             // "Todas" has to go off before the single choice counts; the item is found by its
             // code, not by a fixed position.
             f.Destino()->chbTodas()->setChecked(false);
             f.Destino()->chlbLista()->setItemChecked(f.Destino()->chlbLista()->codes().indexOf(u"000012"_s), true);
         },
         "000012/1/1/100,00 %"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        c.ajusta();
        v.aplica();
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.filas(), QString::fromUtf8(c.filas));
    }
    // The footer belongs to the last case, which leaves one destination.
    EXPECT_EQ(f.grdInfBase()->footerSummaryText(f.grdInfBase()->columnByField(u"V_COD_AGE_DES"_s)), u"Total: 1 agencia/s"_s);
    // The table must tell its controls about changes again once the run is over.
    EXPECT_FALSE(f.Modelo().Tabla().controlsDisabled());
}

// One good run supplies the rows; afterwards each case breaks a single condition, runs, and puts
// the condition back.
TEST(TfInfIncidenciasPorAgenciaTest, ARefusedRunFetchesNothingAndKeepsTheRows)
{
    VentanaIncPorAge v;
    TfInfIncidenciasPorAgencia& f = *v.form;
    MessageBoxRecorder cajas;
    v.aplica();
    const QString antes = v.filas();
    // Without rows from a first run, "the rows are kept" would prove nothing, so the test stops
    // here.
    ASSERT_NE(antes, u"-"_s);
    const struct {
        const char* caso;
        // Called with true to break the filter and with false to restore it. Because of the
        // restoring, each case sees one message only.
        std::function<void(bool)> cambia;
        QStringList mensajes;
    } casos[] = {
        {"no incident state", [&](bool on) { f.Incidencias()->chbSegundo->setChecked(!on); }, {u"Debe marcar al menos un estado de incidencia"_s}},
        {"no action state", [&](bool on) { f.Actuaciones()->chbSegundo->setChecked(!on); }, {u"Debe marcar al menos un check de lectura"_s}},
        {"no type of action",
         [&](bool on) {
             // When the case is undone only "Todas" is checked again and the items stay clear.
             // That is enough, since the next case gets no message about actions.
             f.Actuaciones()->chbTodas()->setChecked(!on);
             if (on)
                 for (int i = 0; i < f.Actuaciones()->chlbLista()->count(); ++i)
                     f.Actuaciones()->chlbLista()->setItemChecked(i, false);
         },
         {u"Debe indicar al menos un tipo de actuación"_s}},
        {"no date", [&](bool on) { f.Fechas()->cdeHasta->setDate(on ? std::nullopt : std::optional(core::DateTime::fromDate(QDate(2026, 3, 9)))); },
         {u"Debe indicar un rango de fechas"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Cleared each time so that the texts compared below belong to this run alone.
        cajas.clear();
        c.cambia(true);
        v.aplica();
        EXPECT_EQ(cajas.texts(), c.mensajes);
        EXPECT_EQ(v.filas(), antes);
        c.cambia(false);
    }
}

// Each login has the same branch and filter, so a different result comes from the user alone. CR01
// does not get 000021 and 000022, the destinations that the other two also count. 000001 is
// missing for all three, because its only shipment is local and that kind is off.
TEST(TfInfIncidenciasPorAgenciaTest, EachLoginCountsTheShipmentsItSees)
{
    const struct {
        const char* usuario;
        const char* tipo;
        const char* filas;
    } casos[] = {
        {"ADM01", "3", "000002/2/1/50,00 % 000012/1/1/100,00 % 000021/1/1/100,00 % 000022/1/1/100,00 %"},
        {"CR01", "2", "000002/2/1/50,00 % 000012/1/1/100,00 %"},
        {"DEMO", "1", "000002/2/1/50,00 % 000012/1/1/100,00 % 000021/1/1/100,00 % 000022/1/1/100,00 %"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // A new server, login and window for each user; the filter and rows of the one before are
        // gone.
        VentanaIncPorAge v(c.usuario, c.tipo);
        MessageBoxRecorder cajas;
        v.todosLosEstados();
        v.aplica();
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.filas(), QString::fromUtf8(c.filas));
    }
}

// Follows one window through printing an empty table, printing five rows, showing the chart,
// printing that, and running the filter again, so each step relies on the state left by the one
// before.
TEST(TfInfIncidenciasPorAgenciaTest, TheChartPagesFiveBranchesAndTheTableAndChartPrint)
{
    VentanaIncPorAge v;
    TfInfIncidenciasPorAgencia& f = *v.form;
    TfcdmReports informes{v.o.d->client};
    // The global points to a local object here, so it must be reset before that object ends.
    fcdmReports = &informes;
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after `informes`, so it runs before `informes` is destroyed. It empties the shared
    // report engine of data sets, template and prepared pages, which would otherwise stay behind
    // for later tests, and clears the global pointer.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    MessageBoxRecorder cajas;
    QTemporaryDir dir;
    // Prints through the toolbar's own action into a file and returns its text; no value at all
    // means that the text could not be extracted.
    const auto imprime = [&](const QString& nombre) {
        return textoImpreso(dir.filePath(nombre), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    };
    // Nothing has been run yet, so the table has no rows to print.
    EXPECT_EQ(imprime(u"vacio.pdf"_s), QString()) << "an empty table prints nothing";

    // All states give four destinations and the local shipment adds 000001, which makes the five
    // rows counted below.
    v.todosLosEstados();
    f.TiposEnvio()->chbLocal->setChecked(true);
    v.aplica();
    ASSERT_EQ(f.Modelo().Tabla().recordCount(), 5);
    const std::optional<QString> tabla = imprime(u"tabla.pdf"_s);
    // The skip leaves the test at this point, so without the tool the chart is not checked either.
    if (!tabla)
        GTEST_SKIP() << "pdftotext is missing";
    // "50,00" is the share of 000002, with one of its two shipments having an incident, and the
    // dates are those of the range with a two-digit year.
    esperaEnTexto(*tabla, {u"Estadística de incidencias por agencia de destino"_s, u"Fecha tránsito"_s, u"02/03/26"_s, u"09/03/26"_s,
                           u"Agencia Norte"_s, u"50,00"_s, u"Total: 5 agencia/s"_s});

    f.BarraGrafico()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.Grafico().Mostrado());
    EXPECT_EQ(f.Grafico().grafico()->seriesNames(), (QStringList{u"Total envíos"_s, u"Total incidencias"_s, u"Porcentaje de incidencias"_s}));
    // One category for each of the five destinations; with that many the track bar, hidden at
    // first, is shown.
    EXPECT_EQ(f.Grafico().grafico()->categoryCount(), 5);
    EXPECT_FALSE(f.Grafico().trbGrafico()->isHidden());
    EXPECT_TRUE(f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->isEnabled());
    // On the chart's tab "Imprimir" asks for the printer and prints the chart, one A4 page lying across.
    QString titulo;
    // Queued before the action because the print dialog holds up the call until it is closed; the
    // timer then fires inside the dialog's own event loop, notes its title and rejects it. If no
    // dialog has come up, the title stays empty and the check below fails.
    QTimer::singleShot(0, [&titulo] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            if (auto* dialogo = qobject_cast<QDialog*>(w))
                dialogo->reject();
        }
    });
    f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger();
    EXPECT_EQ(titulo, u"Imprimir"_s);
    // The pages are prepared directly, with no printer chosen, since the dialog above was
    // rejected.
    const reporting::PreparedReport paginas = f.Grafico().impresora().prepare(*f.Grafico().grafico());
    // Has to hold before page 0 is read.
    ASSERT_EQ(paginas.pageCount(), 1);
    EXPECT_EQ(paginas.page(0).orientation, QPageLayout::Landscape);

    // A new run brings the table back, and the chart's preview action is disabled along with it.
    v.aplica();
    EXPECT_FALSE(f.Grafico().Mostrado()) << "F5 hides the chart";
    EXPECT_FALSE(f.BarraGrafico()->action(u"bbtnVistaPrevia"_s)->isEnabled());
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}
