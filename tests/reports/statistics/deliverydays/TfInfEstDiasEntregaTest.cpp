// The delivery-days statistics window over the real HTTP channel: its quoted texts, F5 for each
// grouping and login with the levels each lays out, the averages and shares with a comma, the
// refusals (a refused run keeps the last grouping's layout and rows), the chart, "Ir a envío" from
// a shipment row and the four prints read back from their PDF.
#include "reports/statistics/deliverydays/TfInfEstDiasEntrega.h"

#include "base/appGlobales.h"
#include "base/appListasChequeo.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmReports.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/GraficoEstadistica.h"
#include "framework/forms/NivelEnviosEstadistica.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridLevel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/ModeloInfEstDiasEntrega.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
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

// Shipments of March 2026 between the demo's branches: days 1, 3, 1 (local), 4, none (not
// delivered), 1 and 2.
const char* const kEnviosDiasEntrega = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009101	D_FECHA=2026-03-02T00:00:00	D_FEC_ENTR=2026-03-03T11:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00001	B_SABADO=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009102	D_FECHA=2026-03-02T00:00:00	D_FEC_ENTR=2026-03-05T18:00:00	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	V_COD_CLI=00002	B_SABADO=1	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000009103	D_FECHA=2026-03-03T00:00:00	D_FEC_ENTR=2026-03-04T09:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=48	V_TIPO_ENV=L	V_COD_CLI=00001	B_SABADO=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009104	D_FECHA=2026-03-03T00:00:00	D_FEC_ENTR=2026-03-07T10:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	B_SABADO=1	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000002	V_COD_AGE_ORI=000002	V_ALBARAN=0000009105	D_FECHA=2026-03-04T00:00:00	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	V_TIPO_ENV=R	B_SABADO=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000009106	D_FECHA=2026-03-05T00:00:00	D_FEC_ENTR=2026-03-06T10:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=24	V_TIPO_ENV=N	B_SABADO=0	B_ANULADO=0
row	ENVIOS	V_COD_AGE_CARGO=000012	V_COD_AGE_ORI=000012	V_ALBARAN=0000009107	D_FECHA=2026-03-05T00:00:00	D_FEC_ENTR=2026-03-07T10:00:00	V_COD_AGE_DES=000012	V_COD_TIPO_SERV=48	V_TIPO_ENV=N	B_SABADO=0	B_ANULADO=0
)";

// Stands in for the shipment window: it registers itself as the program's AbridorEnvios and notes
// each opening request as text, so a test can compare what "Ir a envío" asked for without a real
// window appearing.
class AbridorEnviosDiasEntrega : public AbridorEnvios {
public:
    // The registration is held in m_registro, so it belongs to this object: a test declares the
    // opener as a local before it triggers the action.
    AbridorEnviosDiasEntrega() : m_registro(core::registerOne<AbridorEnvios*>(this)) {}
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura modo, const QString& Pestana) override
    {
        // One entry per call, as "charge branch/origin branch/number/tab", for example
        // "000002/000002/0000009105/tsEnvio". A trailing "?" marks a mode other than moaEnvio, so
        // an entry without it also proves the mode.
        aperturas.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + (modo == TModoApertura::moaEnvio ? u"" : u"?"));
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList aperturas;

private:
    core::Registration m_registro;
};

// The program's numbers are Spanish, as its start makes them.
struct LocaleDiasEntrega {
    // The member antes is initialised before this body runs, and a default-constructed QLocale
    // copies the current default, so it holds the earlier locale by the time setDefault replaces
    // it. The destructor can then put it back for the tests that follow.
    LocaleDiasEntrega() { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleDiasEntrega() { QLocale::setDefault(antes); }
    const QLocale antes;
};

// A logged-in statistics window on a demo server of its own, seeded with the shipments above. The
// constructor brings it to the point where F5 can run; a test then calls aplica() with a grouping
// and reads the grid back through maestro(), pie() and columnasDetalle().
struct VentanaDiasEntrega {
    explicit VentanaDiasEntrega(const char* usuario = "ADM01", const char* tipo = "3") : o(QString::fromUtf8(kEnviosDiasEntrega), true)
    {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tip, v, url, e;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        o.d->client.Message->setClientId(QUuid::createUuid());
        // The real login over the channel decides which shipments the server lets this user read.
        // The values it hands back are not used afterwards; a failure is reported with the user
        // and the server's text.
        EXPECT_TRUE(o.d->client.ServicioLogin()->Login(QString::fromLatin1(usuario), u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s,
                                                       u"127.0.0.1"_s, false, QString(), perfil, cod, nom, age, cr, tip, multi, v, url,
                                                       dias, duracion, demo, e))
            << usuario << ": " << e.toStdString();
        // The client's own idea of the session is filled by hand. User and type follow the
        // arguments, while branch and regional centre stay 000001 for each login, so a test that
        // changes the user must pass the matching type too.
        SesionActiva.CodUsuario = QString::fromLatin1(usuario);
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.TipoUsuario = QString::fromLatin1(tipo);
        // The profile rows are in place before the form is created: one for this window's menu
        // name, the same that setNomMenu() receives below, and one for bbtnEnviosAge.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnInfEstDiasEntrega"_s}, {u"V_TIPO"_s, u"LE"_s}},
                                                        {{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfEstDiasEntrega>());
        form->setNomMenu(u"bbtnInfEstDiasEntrega"_s);
        form->setCaptionMenu(u"Estadística de días de entrega"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The range covers the D_FECHA of all seven shipments, 2 to 5 March, so what a grouping
        // leaves out is left out by the other filters and not by the dates.
        form->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate(2026, 3, 2)));
        form->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    }
    // Picks the grouping and presses F5 as a user would. Callers read the results straight after
    // it returns, so the whole run, refusals included, has to finish inside the key press.
    void aplica(AgrupacionDiasEntrega agrupacion)
    {
        // The enum's value serves as the button's index, so AgrupacionDiasEntrega must keep the
        // order of the radio buttons: charge, origin, destination, shipment. Picking a button
        // fetches nothing by itself; the key does.
        form->Resultados()->rgAgr->setItemIndex(int(agrupacion));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // The key goes to the focused control, as in real use, and to the form when nothing has
        // the focus, since keyClick needs a widget to send to.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key_F5);
    }
    // "code:shipments/days/total/share" per master row as the grid shows them; "-" while closed.
    QString maestro() const
    {
        // A closed table gives "-" and an open one without rows gives an empty text, so a test can
        // tell a query that never ran from one that found nothing.
        dataset::MemTable& t = form->Modelo().Maestro();
        if (!t.isActive())
            return u"-"_s;
        widgets::GridTableView& vista = *form->grdInfBase();
        QStringList out;
        for (int fila = 0; fila < t.recordCount(); ++fila) {
            QStringList celdas;
            // The cells are read as formatted text, so the decimal comma and the percent sign are
            // checked as well. Columns are found by field and not by position, and a hidden one
            // still answers: by shipment V_COD_AGE is not visible, yet its key comes first in each
            // row. A missing average leaves an empty place, as in "000001/1//2/50,00 %".
            for (const char* campo : {"V_COD_AGE", "I_ENVIOS", "F_DIAS_ENTREGA", "I_TOTAL_ENVIOS", "CF_POR_SEL"})
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << celdas.join(u'/');
        }
        return out.join(u' ');
    }
    QString pie(const char* campo) const { return form->grdInfBase()->footerSummaryText(form->grdInfBase()->columnByField(QString::fromUtf8(campo))); }
    // The shipment list's visible columns.
    QStringList columnasDetalle() const
    {
        QStringList out;
        // Hidden columns are skipped and the rest keep the grid's order, so comparing this list
        // checks both which columns show and their sequence.
        for (const widgets::GridColumn* c : form->grdInfBaseDetalle->columns())
            if (c->isVisible())
                out << c->fieldName();
        return out;
    }

    // The order of these members matters. They are built from top to bottom, so the Spanish locale
    // and the session guard exist before the server starts and the form is created last. They go
    // in reverse: the form is destroyed while its server, session and locale are still there.
    LocaleDiasEntrega locale;
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfInfEstDiasEntrega> form;
};

} // namespace

// Checks the texts of a freshly opened window, then its initial filter state, and last that one F5
// with three incomplete filters reports all three and fetches nothing.
TEST(TfInfEstDiasEntregaTest, TheQuotedCaptionsMessagesAndKeyHelp)
{
    VentanaDiasEntrega v;
    TfInfEstDiasEntrega& f = *v.form;
    const TipoEnvioDiasEntrega& tipos = f.OtrasTablas()->Tipos();
    const auto columna = [&](widgets::GridTableView* vista, const char* campo) { return vista->columnByField(QString::fromUtf8(campo))->caption(); };
    // The texts are gathered when this array is initialised, before any control is touched, so
    // they are those of the window as it opens. The "&" marks belong to the tab captions. The key
    // help depends on the control: the branch list offers no F5, and the customer controls add F9.
    const struct {
        QString visto;
        const char* esperado;
    } textos[] = {
        {f.windowTitle(), "Estadística de días de entrega"},
        {f.pcRangoFechas->tabText(0), "Rango de fechas"},
        {f.Fechas()->rgBusqFecha->title(), " Buscar por fecha de "},
        {f.Fechas()->rgBusqFecha->button(0)->text(), "Tránsito"},
        {f.Fechas()->rgBusqFecha->button(1)->text(), "Entrega"},
        {f.pcRangoAgencias->tabText(0), "&Cargo"},
        {f.pcRangoAgencias->tabText(1), "&Origen"},
        {f.pcRangoAgencias->tabText(2), "Desti&no"},
        {f.pcRangoAgencias->tabText(3), "&Tipo servicio"},
        {f.pcRangoAgencias->tabText(4), "Otras &tablas"},
        {f.pcResultados->tabText(0), "Resultados:"},
        {f.Resultados()->rgAgr->title(), " Agrupar por: "},
        {f.Resultados()->rgAgr->button(0)->text(), "Agencia cargo"},
        {f.Resultados()->rgAgr->button(1)->text(), "Agencia origen"},
        {f.Resultados()->rgAgr->button(2)->text(), "Agencia destino"},
        {f.Resultados()->rgAgr->button(3)->text(), "Envío"},
        {f.Cargo()->chbTodas()->text(), "Todas"},
        {f.TipoServ()->chbTodas()->text(), "Todos"},
        {f.Cargo()->findChild<QGroupBox*>(u"gbClientes"_s)->title(), " Filtro de clientes "},
        {f.Cargo()->chbCli->text(), "Todos"},
        {f.OtrasTablas()->findChild<QGroupBox*>(u"gbTipoEnvio"_s)->title(), " Tipo de envío "},
        {tipos.chbLocal->text(), "Local"},
        {tipos.chbReg->text(), "Regional"},
        {tipos.chbNac->text(), "Nacional"},
        {f.grlInfBase()->caption(), "Tabla"},
        {f.Grafico().grlInfBaseGraf()->caption(), "Gráfico"},
        {f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->text(), "Ver gráfico"},
        {f.Envios().Barra()->action(u"bbtnConfPagina"_s)->text(), "Configuración de página"},
        {f.Envios().Barra()->action(u"bbtnVistaPrevia"_s)->text(), "Vista previa de la impresión"},
        {f.Envios().Barra()->action(u"bbtnConfigDoc"_s)->text(), "Configuración del documento"},
        {f.Envios().Barra()->action(u"bbtnEnvios"_s)->text(), "Ir a envío"},
        {columna(f.grdInfBase(), "V_COD_AGE"), "Agencia"},
        {columna(f.grdInfBase(), "LV_NOM_AGE"), "Nombre agencia"},
        {columna(f.grdInfBase(), "I_ENVIOS"), "Envíos"},
        {columna(f.grdInfBase(), "F_DIAS_ENTREGA"), "Días entrega"},
        {columna(f.grdInfBase(), "I_TOTAL_ENVIOS"), "Total envíos"},
        {columna(f.grdInfBase(), "CF_POR_SEL"), "Porc. de seleccionados"},
        {columna(f.grdInfBaseDetalle, "V_ALBARAN"), "Albarán"},
        {columna(f.grdInfBaseDetalle, "V_COD_AGE_CARGO"), "Cod. age. cargo"},
        {columna(f.grdInfBaseDetalle, "V_NOM_AGE_ORI"), "Nom. age. ori."},
        {columna(f.grdInfBaseDetalle, "V_COD_AGE_DES"), "Cod. age. des."},
        {columna(f.grdInfBaseDetalle, "V_COD_ENV"), "Código envío"},
        {columna(f.grdInfBaseDetalle, "D_FECHA"), "Fecha envío"},
        {columna(f.grdInfBaseDetalle, "D_FEC_ENTR"), "Fecha entrega"},
        {columna(f.grdInfBaseDetalle, "B_SABADO"), "Entrega sábado"},
        {columna(f.grdInfBaseDetalle, "I_DIAS"), "Días de entrega"},
        {f.AyudaTeclado(f.Fechas()->cdeDesde), "[F3] Buscar fecha, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {f.AyudaTeclado(f.Resultados()->rgAgr),
         "[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {f.AyudaTeclado(f.Origen()->chlbLista()), "[Espacio] Marcar/Desmarcar, [Esc] Cerrar"},
        {f.AyudaTeclado(f.Cargo()->chbCli),
         "[Espacio] Marcar/Desmarcar, [F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
        {f.AyudaTeclado(f.Cargo()->edCliHasta), "[F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"},
    };
    for (const auto& t : textos)
        EXPECT_EQ(t.visto, QString::fromUtf8(t.esperado));
    // The code column has a caption, checked above, but starts hidden, which is why no expected
    // column list in the grouping test names it.
    EXPECT_FALSE(f.grdInfBaseDetalle->columnByField(u"V_COD_ENV"_s)->isVisible());
    EXPECT_FALSE(f.Cargo()->edCliDesde->isEnabled()) << "the customer range waits for \"Todos\" to be unticked";
    f.Cargo()->chbCli->setChecked(false);
    EXPECT_TRUE(f.Cargo()->edCliDesde->isEnabled());
    EXPECT_EQ(f.Origen()->chlbLista()->codes(), f.Cargo()->chlbLista()->codes()) << "the three branch lists share their items";
    // Local shipments are left out by default. The counts in the other tests rest on this:
    // 0000009103 is the one local shipment, so branch 000001 shows 2 selected out of a total of 3.
    EXPECT_FALSE(tipos.chbLocal->isChecked());
    EXPECT_TRUE(tipos.chbReg->isChecked() && tipos.chbNac->isChecked());

    MessageBoxRecorder cajas;
    f.TipoServ()->chbTodas()->setChecked(false);
    f.Origen()->chbTodas()->setChecked(false);
    MarcaListaChequeo(*f.TipoServ()->chlbLista(), false);
    MarcaListaChequeo(*f.Origen()->chlbLista(), false);
    v.aplica(AgrupacionDiasEntrega::AgenciaCargo);
    QStringList vistas;
    for (const MessageBoxRecorder::Box& b : cajas.boxes())
        vistas << b.title + u": "_s + b.text;
    // All the errors come from a single F5, in this order: the check does not stop at the first
    // incomplete filter.
    EXPECT_EQ(vistas, (QStringList{u"Error: Debe indicar al menos un tipo de servicio"_s, u"Error: Debe indicar al menos una agencia de origen"_s,
                                   u"Error: Debe rellenar al menos el campo hasta del filtro de clientes"_s}));
    // The master table was never opened, so the refusal came before any query.
    EXPECT_EQ(v.maestro(), u"-"_s);
}

// Runs the four groupings in one window, so each layout must also undo what the one before it
// changed. Rows, visible columns, grid levels and the heading of the key column are compared after
// each F5.
TEST(TfInfEstDiasEntregaTest, EachGroupingFetchesItsRowsAndLaysOutItsLevels)
{
    VentanaDiasEntrega v;
    MessageBoxRecorder cajas;
    TfInfEstDiasEntrega& f = *v.form;
    // The shipment columns when none is hidden by the grouping, in the grid's order.
    const QStringList todas{u"V_ALBARAN"_s, u"V_COD_AGE_CARGO"_s, u"V_NOM_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_NOM_AGE_ORI"_s,
                            u"V_COD_AGE_DES"_s, u"V_NOM_AGE_DES"_s, u"D_FECHA"_s, u"D_FEC_ENTR"_s, u"B_SABADO"_s, u"I_DIAS"_s};
    // A branch grouping hides that branch's code and name in the shipment list, as the row above
    // already gives them. The name field is derived from the code field: mid(5) drops "V_COD" from
    // V_COD_AGE_CARGO, and "V_NOM" plus "_AGE_CARGO" gives V_NOM_AGE_CARGO.
    const auto sin = [&](const QString& cod) {
        QStringList c = todas;
        c.removeAll(cod);
        c.removeAll(u"V_NOM"_s + cod.mid(5));
        return c;
    };
    // Each row is key/selected/average days/total/share. Charge branch 000001 has days 1 and 3,
    // average 2,00, and 2 of 3 shipments, 66,67 %. For 000002 the undelivered 0000009105 counts as
    // a shipment but not in the average, which stays 4,00. Destination 000012 receives days 4, 1
    // and 2: 7 / 3 = 2,33. By shipment the key is charge branch, origin branch and number run
    // together, and the undelivered one has an empty average.
    const struct {
        AgrupacionDiasEntrega agrupacion;
        const char* maestro;
        const char* titulo;
        QStringList detalle;
    } casos[] = {
        {AgrupacionDiasEntrega::AgenciaCargo, "000001/2/2,00/3/66,67 % 000002/2/4,00/2/100,00 % 000012/2/1,50/2/100,00 %",
         "Código agencia cargo", sin(u"V_COD_AGE_CARGO"_s)},
        {AgrupacionDiasEntrega::AgenciaDestino, "000001/1//2/50,00 % 000002/2/2,00/2/100,00 % 000012/3/2,33/3/100,00 %",
         "Código agencia destino", sin(u"V_COD_AGE_DES"_s)},
        {AgrupacionDiasEntrega::Envio,
         "0000010000010000009101/1/1,00/1/100,00 % 0000010000010000009102/1/3,00/1/100,00 % 0000020000020000009104/1/4,00/1/100,00 %"
         " 0000020000020000009105/1//1/100,00 % 0000120000120000009106/1/1,00/1/100,00 % 0000120000120000009107/1/2,00/1/100,00 %",
         nullptr, todas},
        {AgrupacionDiasEntrega::AgenciaOrigen, "000001/2/2,00/3/66,67 % 000002/2/4,00/2/100,00 % 000012/2/1,50/2/100,00 %",
         "Código agencia origen", sin(u"V_COD_AGE_ORI"_s)},
    };
    // The shipment grouping runs between two branch groupings, so the switch to the single-level
    // layout and the way back are both exercised.
    for (const auto& c : casos) {
        SCOPED_TRACE(ColumnaAgrupacionDiasEntrega(c.agrupacion).toStdString());
        v.aplica(c.agrupacion);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.maestro(), QString::fromUtf8(c.maestro));
        EXPECT_EQ(v.columnasDetalle(), c.detalle);
        const bool porEnvio = c.agrupacion == AgrupacionDiasEntrega::Envio;
        EXPECT_EQ(f.grlInfBase()->view(), porEnvio ? static_cast<QWidget*>(f.grdInfBaseDetalle) : f.grdInfBase())
            << "by shipment the list of shipments is the table";
        // By shipment there is nothing to nest: the detail level disappears, its view moves up to
        // the top level and shows its own footer.
        EXPECT_EQ(f.grlInfBaseDetalle->isVisible(), !porEnvio);
        EXPECT_EQ(f.grdInfBaseDetalle->footerVisible(), porEnvio);
        EXPECT_EQ(f.grdInfBase()->columnByField(u"V_COD_AGE"_s)->isVisible(), !porEnvio);
        // The shipment grouping has no heading to compare, as its key column is hidden.
        if (c.titulo) {
            EXPECT_EQ(f.grdInfBase()->columnByField(u"V_COD_AGE"_s)->caption(), QString::fromUtf8(c.titulo));
        }
    }
    // Back to the charge branches: the footer's counts and averages, and each branch's shipments.
    v.aplica(AgrupacionDiasEntrega::AgenciaCargo);
    // The averages in the footer are taken over the branch rows, not over the shipments: (2,00 +
    // 4,00 + 1,50) / 3 = 2,50, while the five delivered shipments would give 11 / 5 = 2,20. The
    // share works the same way: (66,67 + 100 + 100) / 3 = 88,89. The counts are sums: 3 + 2 + 2 =
    // 7 in total and 2 + 2 + 2 = 6 selected.
    EXPECT_EQ(v.pie("V_COD_AGE"), u"Total: 3 agencia/s"_s);
    EXPECT_EQ(v.pie("F_DIAS_ENTREGA"), u"Media: 2,50"_s);
    EXPECT_EQ(v.pie("CF_POR_SEL"), u"Media: 88,89 %"_s);
    EXPECT_EQ(v.pie("I_TOTAL_ENVIOS"), u"7"_s);
    EXPECT_EQ(v.pie("I_ENVIOS"), u"6"_s);
    dataset::MemTable& detalle = f.Modelo().Detalle();
    // The detail table follows the master's current row, so the master has to stand on the branch
    // before its shipments are walked.
    ASSERT_TRUE(f.Modelo().Maestro().locate(u"V_COD_AGE"_s, core::Variant(u"000002"_s)));
    QStringList notas;
    for (detalle.first(); !detalle.eof(); detalle.next())
        notas << detalle.value(u"V_ALBARAN"_s).toString();
    EXPECT_EQ(notas, (QStringList{u"0000009104"_s, u"0000009105"_s}));
}

// A refused run leaves the grid as the last query laid it out: the rows, the levels and the
// shipments' keys of its grouping, not the new grouping's.
TEST(TfInfEstDiasEntregaTest, ARefusedRunKeepsTheLastGroupingsLayoutAndRows)
{
    VentanaDiasEntrega v;
    TfInfEstDiasEntrega& f = *v.form;
    MessageBoxRecorder cajas;
    v.aplica(AgrupacionDiasEntrega::Envio);
    // The rows are kept as text, to be compared after the refused run.
    const QString porEnvio = v.maestro();
    ASSERT_EQ(f.grlInfBase()->view(), static_cast<QWidget*>(f.grdInfBaseDetalle));
    // Without an end date the next F5 is refused, although the radio button has already moved to
    // the destination grouping.
    f.Fechas()->cdeHasta->setDate(std::nullopt);
    v.aplica(AgrupacionDiasEntrega::AgenciaDestino);
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar un rango de fechas"_s});
    EXPECT_EQ(v.maestro(), porEnvio);
    EXPECT_EQ(f.grlInfBase()->view(), static_cast<QWidget*>(f.grdInfBaseDetalle)) << "still the list of shipments";
    EXPECT_FALSE(f.grlInfBaseDetalle->isVisible());
    // Six is every selected shipment. Had the destination key been applied to the old rows, the
    // list would have shrunk to those of one branch.
    EXPECT_EQ(f.Modelo().Detalle().recordCount(), 6) << "no branch key filters the shipments";
    EXPECT_TRUE(f.grdInfBaseDetalle->columnByField(u"V_COD_AGE_DES"_s)->isVisible());
    // The model reports the grouping of the rows it holds, not the one picked in the radio group.
    EXPECT_EQ(f.Modelo().Agrupacion(), AgrupacionDiasEntrega::Envio);

    // The refusal's message is dropped so that the next check sees the boxes of the valid run
    // alone.
    cajas.clear();
    f.Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate(2026, 3, 9)));
    v.aplica(AgrupacionDiasEntrega::AgenciaDestino);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(f.grlInfBase()->view(), static_cast<QWidget*>(f.grdInfBase())) << "switching back restores the branch rows";
    EXPECT_TRUE(f.grlInfBaseDetalle->isVisible());
    ASSERT_TRUE(f.Modelo().Maestro().locate(u"V_COD_AGE"_s, core::Variant(u"000012"_s)));
    // Destination 000012 receives 0000009104, 0000009106 and 0000009107, so the branch key filters
    // the list again.
    EXPECT_EQ(f.Modelo().Detalle().recordCount(), 3);
    EXPECT_FALSE(f.grdInfBaseDetalle->columnByField(u"V_COD_AGE_DES"_s)->isVisible());
    // Neither the refused run nor the valid one may leave the master with its controls disabled,
    // or the grid would stop following it.
    EXPECT_FALSE(f.Modelo().Maestro().controlsDisabled());
}

// Follows one window through the actions that depend on fetched rows: opening a shipment, then the
// chart and its print preview under two groupings.
TEST(TfInfEstDiasEntregaTest, IrAEnvioOpensTheFocusedShipmentAndTheChartFollowsTheGrouping)
{
    VentanaDiasEntrega v;
    TfInfEstDiasEntrega& f = *v.form;
    AbridorEnviosDiasEntrega abridor;
    MessageBoxRecorder cajas;
    // The handler is called directly, before any F5. It must open nothing and, as the last line of
    // the test checks, show no message either.
    f.acIrEnvioExecute();
    EXPECT_TRUE(abridor.aperturas.isEmpty()) << "no shipments yet";
    v.aplica(AgrupacionDiasEntrega::AgenciaCargo);
    // The order counts: the detail holds the shipments of the current branch, so 0000009105 can be
    // found once the master stands on 000002.
    ASSERT_TRUE(f.Modelo().Maestro().locate(u"V_COD_AGE"_s, core::Variant(u"000002"_s)));
    ASSERT_TRUE(f.Modelo().Detalle().locate(u"V_ALBARAN"_s, core::Variant(u"0000009105"_s)));
    // The form's action and the bar's button are two routes to the same opening, hence the two
    // equal entries expected below.
    f.accion(u"acIrEnvio"_s)->trigger();
    f.Envios().Barra()->action(u"bbtnEnvios"_s)->trigger();
    EXPECT_EQ(abridor.aperturas, (QStringList{u"000002/000002/0000009105/tsEnvio"_s, u"000002/000002/0000009105/tsEnvio"_s}));

    f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->trigger();
    ASSERT_TRUE(f.Grafico().Mostrado());
    // Grouped by branch, the chart has one category per master row, named by its code, and one
    // series per figure column of the grid.
    EXPECT_EQ(f.Grafico().grafico()->categories(), (QStringList{u"000001"_s, u"000002"_s, u"000012"_s}));
    EXPECT_EQ(f.Grafico().grafico()->seriesNames(),
              (QStringList{u"Días entrega"_s, u"Envíos"_s, u"Total envíos"_s, u"Porc. de seleccionados"_s}));
    EXPECT_FALSE(f.Grafico().trbGrafico()->isHidden());
    // The print preview is available while the chart is shown; the F5 below hides the chart and
    // disables it again.
    EXPECT_TRUE(f.Envios().Barra()->action(u"bbtnVistaPrevia"_s)->isEnabled());
    v.aplica(AgrupacionDiasEntrega::Envio);
    EXPECT_FALSE(f.Grafico().Mostrado()) << "F5 hides the chart";
    EXPECT_FALSE(f.Envios().Barra()->action(u"bbtnVistaPrevia"_s)->isEnabled());
    f.Envios().Barra()->action(u"bbtnVerGrafico"_s)->trigger();
    EXPECT_EQ(f.Grafico().grafico()->categoryCount(), 6) << "one category per shipment";
    // By shipment the days are the one series left: the counts would be 1 and the share 100 % in
    // each row.
    EXPECT_EQ(f.Grafico().grafico()->seriesNames(), QStringList{u"Días entrega"_s});
    // With six categories the slider stands at the chart's own page size.
    EXPECT_EQ(f.Grafico().trbGrafico()->value(), GraficoEstadistica::kCategoriasPorPagina);
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// Prints each grouping to a PDF and looks for chosen texts in it: the title of its template, the
// date range and figures that appear in the grid test too.
TEST(TfInfEstDiasEntregaTest, EachGroupingPrintsItsTemplateWithTheRange)
{
    VentanaDiasEntrega v;
    TfInfEstDiasEntrega& f = *v.form;
    // The reports module is a local that the global fcdmReports points to, so the pointer must be
    // cleared before this test ends.
    TfcdmReports informes{v.o.d->client};
    fcdmReports = &informes;
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Declared after the module and the window, so it runs before either is destroyed: the report
    // engine drops its datasets, template and prepared pages, and the global pointer is cleared
    // while what they refer to still exists. It also runs when the test leaves early through the
    // skip below.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    MessageBoxRecorder cajas;
    QTemporaryDir dir;
    // Not the whole page but texts that tell one print from another. The charge print must hold
    // 0000009104, which shows that the shipments are printed under their branches; the destination
    // print is known by its average 2,33.
    const struct {
        AgrupacionDiasEntrega agrupacion;
        QStringList vistos;
    } casos[] = {
        {AgrupacionDiasEntrega::AgenciaCargo,
         {u"Estadística de días de entrega por agencia de cargo"_s, u"Fecha tránsito"_s, u"02/03/26"_s, u"09/03/26"_s, u"66,67"_s,
          u"0000009104"_s, u"Total: 3 agencia/s"_s}},
        {AgrupacionDiasEntrega::AgenciaOrigen, {u"Estadística de días de entrega por agencia de origen"_s, u"Nombre agencia origen"_s}},
        {AgrupacionDiasEntrega::AgenciaDestino, {u"Estadística de días de entrega por agencia de destino"_s, u"2,33"_s}},
        {AgrupacionDiasEntrega::Envio,
         {u"Estadística de días de entrega por envío"_s, u"0000120000120000009107"_s, u"Total: 6 envío/s"_s}},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(ColumnaAgrupacionDiasEntrega(c.agrupacion).toStdString());
        v.aplica(c.agrupacion);
        // Each print gets its own file, 1.pdf to 4.pdf, so a text can't be found in the output of
        // an earlier grouping.
        const std::optional<QString> texto =
            textoImpreso(dir.filePath(QString::number(++n) + u".pdf"_s), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
        // The skip leaves the whole test, so without the tool the print after the loop is not made
        // either.
        if (!texto)
            GTEST_SKIP() << "pdftotext is missing";
        esperaEnTexto(*texto, c.vistos);
    }
    // A grouping chosen but not applied prints the rows as they were fetched.
    f.Resultados()->rgAgr->setItemIndex(0);
    const std::optional<QString> texto =
        textoImpreso(dir.filePath(u"e.pdf"_s), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    // Index 0 is the charge grouping, but the last F5 was by shipment, so the title must still be
    // the shipment one.
    esperaEnTexto(*texto, {u"Estadística de días de entrega por envío"_s});
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

// The same filter under three logins, so the differences come from what the server lets each of
// them read.
TEST(TfInfEstDiasEntregaTest, EachLoginReadsTheShipmentsItSees)
{
    const struct {
        const char* usuario;
        const char* tipo;
        const char* maestro;
    } casos[] = {
        {"ADM01", "3", "000001/2/2,00/3/66,67 % 000002/2/4,00/2/100,00 % 000012/2/1,50/2/100,00 %"},
        {"CR01", "2", "000001/2/2,00/3/66,67 % 000002/2/4,00/2/100,00 % 000012/2/1,50/2/100,00 %"},
        {"DEMO", "1", "000001/2/2,00/3/66,67 % 000002/1//1/100,00 %"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        // A new window for each login, with its own server and session, as the login takes place
        // in the constructor.
        VentanaDiasEntrega v(c.usuario, c.tipo);
        MessageBoxRecorder cajas;
        v.aplica(AgrupacionDiasEntrega::AgenciaCargo);
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
        EXPECT_EQ(v.maestro(), QString::fromUtf8(c.maestro));
    }
}
