// The mobility statistics on the demo over the real HTTP channel: its texts and columns, the
// summary and the detail F5 fetches for each date kind and login, the messages of the filters it
// refuses, the chart, and "Ir a envío" on the focused detail row.
#include "distribution/reports/TfInfEstMovilidad.h"

#include "data/TfClientDataModule.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/ModeloInfEstMovilidad.h"
#include "framework/forms/PaginaAgenciasEst.h"
#include "distribution/reports/PaginaFechasEstMov.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorEnvios.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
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

#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Notes the requests to open a shipment, with a mark when the mode is not the expected one. It
// registers its own address, so it has to outlive the triggers of acIrEnvio.
class AbridorEnviosEstMov : public AbridorEnvios {
public:
    AbridorEnviosEstMov() : m_registro(core::registerOne<AbridorEnvios*>(this)) {}
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura modo, const QString& Pestana) override
    {
        // A mode other than moaEnvio adds a "?" at the end, so a plain
        // "000002/000002/0000005902/tsEnvio" also proves the mode without a separate check.
        aperturas.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + (modo == TModoApertura::moaEnvio ? u"" : u"?"));
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList aperturas;

private:
    core::Registration m_registro;
};

// Logs in to the demo server, sets the session and shows the window. The caller passes the user,
// the branch and the type together, since the login does not fill the session here: the three have
// to belong to the same user.
struct VentanaEstMov {
    explicit VentanaEstMov(const char* usuario = "ADM01", const char* agencia = "000001", const char* tipo = "3") : o(QString(), true)
    {
        // Login() returns its results through these variables; the test uses just its return value
        // and, for the failure text, e.
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        // Each window logs in as a client of its own, and the id has to be set before the login
        // call is sent.
        o.d->client.Message->setClientId(QUuid::createUuid());
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tip, multi, v, url,
                                                       dias, duracion, demo, e))
            << usuario << ": " << e.toStdString();
        // The session is set before the form is created, so that the form is built for this user.
        // The guard member is there because these values are shared beyond this object.
        SesionActiva.CodUsuario = QString::fromLatin1(usuario);
        SesionActiva.CodAgencia = QString::fromLatin1(agencia);
        SesionActiva.TipoUsuario = QString::fromLatin1(tipo);
        // The first entry is the window's own; the second is the shipments window's, on which "Ir
        // a envío" depends.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfEstMov"_s}, {u"V_TIPO"_s, u"LE"_s}},
                                                        {{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfEstMovilidad>());
        form->setNomMenu(u"bbtnInfEstMov"_s);
        form->setCaptionMenu(u"Informe de estadísticas de movilidad"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void aplica()
    {
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // F5 goes to the focused control, as from a real keyboard, and to the form when nothing
        // has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    void ayer() const
    {
        // The demo's deliveries for this report lie on the day before today, so both ends move
        // there.
        const core::DateTime dia = core::DateTime::fromDate(QDate::currentDate().addDays(-1));
        form->Fechas()->cdeDesde->setDate(dia);
        form->Fechas()->cdeHasta->setDate(dia);
    }
    void porFecha(const QString& texto) const { form->Fechas()->cbFecha->setCurrentIndex(form->Fechas()->cbFecha->findText(texto)); }
    // "branch:delivered/by courier" per summary row; "-" while closed.
    QString resumen() const
    {
        dataset::MemTable& t = form->Modelo().Resumen();
        // A closed table gives "-" and an open one without rows gives "", so a test can tell a
        // fetch that found nothing from one that never ran.
        if (!t.isActive())
            return u"-"_s;
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_COD_AGE_DES"_s).toString() + u':' + t.value(u"I_TOTAL_ENVIOS_ENT"_s).toString() + u'/'
                       + t.value(u"I_TOTAL_ENVIOS_ENT_REP"_s).toString();
        // The detail follows the summary's current row, and the loop has just left that cursor at
        // the end.
        t.first();
        return out.join(u' ');
    }

    // Destroyed in reverse order: first the form, then the server it talks to, then the session
    // guard.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfEstMovilidad> form;
};

} // namespace

// The texts are gathered in one list: tabs, labels, date kinds, the check box and the two buttons.
// A failure therefore shows the whole sequence, and the order of adding must match the expected
// one.
TEST(TfInfEstMovilidadTest, TheTextsTheColumnsAndTheBranchesWithoutPlatforms)
{
    VentanaEstMov v;
    TfInfEstMovilidad& f = *v.form;
    EXPECT_EQ(f.windowTitle(), u"Informe de estadísticas de movilidad"_s);
    QStringList textos;
    for (int i = 0; i < f.pcFiltros->count(); ++i)
        textos << f.pcFiltros->tabText(i);
    for (QLabel* etiqueta : f.Fechas()->findChildren<QLabel*>())
        textos << etiqueta->text();
    for (int i = 0; i < f.Fechas()->cbFecha->count(); ++i)
        textos << f.Fechas()->cbFecha->itemText(i);
    textos << f.Agencias()->chbTodas()->text() << f.Otros()->action(u"bbtnVerGrafico"_s)->text()
           << f.Otros()->action(u"bbtnIrEnvio"_s)->text();
    EXPECT_EQ(textos, (QStringList{u"&Fechas"_s, u"&Agencias"_s, u"Buscar por fecha de"_s, u"Desde"_s, u"Hasta"_s, u"Tránsito"_s,
                                   u"Entrega"_s, u"Estado"_s, u"Todas"_s, u"Ver gráfico"_s, u"Ir a envío"_s}));
    // This list limits what can be ticked, not what "Todas" fetches: with that box checked, the
    // next test gets rows for 000002 and 000012, which are not listed here.
    EXPECT_EQ(f.Agencias()->chlbLista()->codes(), QStringList{u"000001"_s}) << "active branches that are no platform";
    const QStringList resumen{u"V_COD_AGE_DES|Cód. agencia destino"_s, u"V_NOM_AGE_DES|Nom. agencia destino"_s,
                              u"I_TOTAL_ENVIOS_ENT|Total envios entregados"_s, u"I_TOTAL_ENVIOS_ENT_REP|Total envíos ent. rep."_s};
    QStringList columnas;
    // Field and caption are joined, so one comparison covers the number, the order and the texts
    // of the summary's columns.
    for (const widgets::GridColumn* c : f.grdInfBase()->columns())
        columnas << c->fieldName() + u'|' + c->caption();
    EXPECT_EQ(columnas, resumen);
    for (const char* campo : {"V_ENVIO", "V_COD_TIPO_EST", "V_COD_REP_ALTA", "V_NOM_REP_ALTA"}) {
        SCOPED_TRACE(campo);
        ASSERT_NE(f.grdInfBaseDet->columnByField(QString::fromUtf8(campo)), nullptr);
        EXPECT_TRUE(f.grdInfBaseDet->columnByField(QString::fromUtf8(campo))->isVisible());
    }
    EXPECT_EQ(f.grdInfBaseDet->columnByField(u"V_ENVIO"_s)->caption(), u"Envío"_s);
    EXPECT_EQ(f.grdInfBaseDet->columnByField(u"V_COD_TIPO_EST"_s)->caption(), u"Último estado"_s);
    EXPECT_EQ(f.grdInfBaseDet->columnByField(u"V_COD_REP_ALTA"_s)->caption(), u"Cód. repartidor"_s);
    EXPECT_EQ(f.grdInfBaseDet->columnByField(u"V_NOM_REP_ALTA"_s)->caption(), u"Nom. repartidor"_s);
    // The branch's code and name are in the detail too but stay hidden, as the summary's row
    // already shows them.
    EXPECT_FALSE(f.grdInfBaseDet->columnByField(u"V_COD_AGE_DES"_s)->isVisible());
    EXPECT_FALSE(f.grdInfBaseDet->columnByField(u"V_NOM_AGE_DES"_s)->isVisible());
}

// Walks one window through a series of filters, then checks the footers, the detail, the opening
// of a shipment and the chart on the rows of the last step.
TEST(TfInfEstMovilidadTest, F5FetchesTheSummaryAndItsDetailAndIrAEnvioOpensTheFocusedShipment)
{
    VentanaEstMov v;
    AbridorEnviosEstMov abridor;
    MessageBoxRecorder cajas;
    // The steps build on each other and cannot be reordered freely: "yesterday's deliveries"
    // changes just the dates and relies on the date kind chosen in the step before.
    const struct {
        const char* que;
        std::function<void(VentanaEstMov&)> paso;
        const char* resumen;
        QStringList mensajes;
    } pasos[] = {
        {"today's transit: none", [](VentanaEstMov&) {}, "", {}},
        {"today's deliveries: none", [](VentanaEstMov& w) { w.porFecha(u"Entrega"_s); }, "", {}},
        {"yesterday's deliveries", [](VentanaEstMov& w) { w.ayer(); }, "000002:1/1 000012:2/1", {}},
        {"yesterday's states", [](VentanaEstMov& w) { w.porFecha(u"Estado"_s); }, "000002:1/1 000012:2/1", {}},
        {"no destination and no end date: both messages, the rows kept", [](VentanaEstMov& w) {
             // With "Todas" off and no branch ticked, there is no destination left. Clearing the
             // end date as well makes both messages appear in one F5.
             w.form->Agencias()->chbTodas()->setChecked(false);
             w.form->Fechas()->cdeHasta->setDate(std::nullopt);
         }, "000002:1/1 000012:2/1", {u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia de destino"_s}},
        {"yesterday's transit", [](VentanaEstMov& w) {
             // Undoes the refused step first; ayer() sets both dates, so it also restores the
             // missing end date.
             w.form->Agencias()->chbTodas()->setChecked(true);
             w.ayer();
             w.porFecha(u"Tránsito"_s);
         }, "000002:1/1 000012:2/1", {}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.que);
        // Leaves in the recorder just the messages of the step that follows.
        cajas.clear();
        p.paso(v);
        v.aplica();
        EXPECT_EQ(v.resumen(), QString::fromUtf8(p.resumen));
        EXPECT_EQ(cajas.texts(), p.mensajes);
        // Holds after a refused filter too: the grid must not stay detached from its table.
        EXPECT_FALSE(v.form->Modelo().Resumen().controlsDisabled());
    }
    widgets::GridTableView& vista = *v.form->grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE_DES"_s)), u"Total: 2 agencia/s"_s);
    // The sum over the summary's rows: 1 for 000002 and 2 for 000012 give 3.
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"I_TOTAL_ENVIOS_ENT"_s)), u"3"_s);

    // The detail follows the summary's row.
    dataset::MemTable& detalle = v.form->Modelo().Detalle();
    // Moving the summary to 000012 is what fills the detail with that branch's two shipments.
    ASSERT_TRUE(v.form->Modelo().Resumen().locate(u"V_COD_AGE_DES"_s, core::Variant(u"000012"_s)));
    QStringList envios;
    for (detalle.first(); !detalle.eof(); detalle.next())
        envios << detalle.value(u"V_ENVIO"_s).toString();
    envios.sort();
    // V_ENVIO is the charged branch, the origin branch and the shipment number in a row: 000002,
    // 000002 and 0000005901.
    EXPECT_EQ(envios, (QStringList{u"0000020000020000005901"_s, u"0000020000020000005902"_s}));
    // The loop above ended past the last row, so the shipment to open needs the focus again.
    ASSERT_TRUE(detalle.locate(u"V_ENVIO"_s, core::Variant(u"0000020000020000005902"_s)));
    v.form->accion(u"acIrEnvio"_s)->trigger();
    // The form's action and the bar's button lead to the same opening, hence two equal entries
    // below.
    v.form->Otros()->action(u"bbtnIrEnvio"_s)->trigger();
    EXPECT_EQ(abridor.aperturas, (QStringList{u"000002/000002/0000005902/tsEnvio"_s, u"000002/000002/0000005902/tsEnvio"_s}));
    ASSERT_TRUE(v.form->Modelo().Resumen().locate(u"V_COD_AGE_DES"_s, core::Variant(u"000002"_s)));
    // One row, as the summary's 000002:1 says; its shipment comes from 000012.
    EXPECT_EQ(detalle.recordCount(), 1);
    EXPECT_EQ(detalle.value(u"V_ENVIO"_s).toString(), u"0000120000120000005903"_s);

    v.form->Otros()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(v.form->Grafico().Mostrado());
    // The chart takes its categories from the summary's branches and its series from the captions
    // of the two count columns.
    EXPECT_EQ(v.form->Grafico().grafico()->categories(), (QStringList{u"000002"_s, u"000012"_s}));
    EXPECT_EQ(v.form->Grafico().grafico()->seriesNames(), (QStringList{u"Total envios entregados"_s, u"Total envíos ent. rep."_s}));
    // A new fetch leaves the chart and returns to the table.
    v.aplica();
    EXPECT_FALSE(v.form->Grafico().Mostrado());
}

// The same filter under two logins: ADM01 gets two destinations, DEMO none.
TEST(TfInfEstMovilidadTest, EachLoginReadsItsDestinations)
{
    const struct {
        const char* usuario;
        const char* agencia;
        const char* tipo;
        const char* resumen;
    } casos[] = {{"ADM01", "000001", "3", "000002:1/1 000012:2/1"}, {"DEMO", "000001", "1", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        VentanaEstMov v(c.usuario, c.agencia, c.tipo);
        v.porFecha(u"Entrega"_s);
        v.ayer();
        // Created after the window is up, so it holds the messages of the F5 alone. No message
        // together with an empty summary means that the filter was accepted and found nothing.
        MessageBoxRecorder cajas;
        v.aplica();
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.resumen(), QString::fromUtf8(c.resumen));
    }
}
