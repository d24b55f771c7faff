// The couriers' traceability windows offscreen on the demo server: the route sheets' fragments
// and orders, their checks one after the other and both sheets read back from their PDF; the
// missing readings report's tabs per user type, its fetch, checks, print and "Ir a envío".
#include "reports/traceability/couriers/TfHojasRutasRepTrazRep.h"
#include "reports/traceability/couriers/TfInfFaltasTrazRep.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/PaginaRangoFechas.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/traceability/couriers/ModeloInfFaltasTrazRep.h"
#include "reports/traceability/couriers/PaginaEstadoFaltasRep.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Beside the demo's couriers of today: a shipment of the withdrawn courier REP09 (0000008901) and
// a pickup of REP01 entered for this evening (0000008911).
const char* const kFilasTrazRep =
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008901\tD_FECHA=today\tD_FEC_ENTR=today"
    "\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tF_PESO_ORI=2\tV_COD_REP=REP09\tV_COD_SAL_RUTA=M"
    "\tD_FEC_HORA_ASIG_REP=todayT09:00:00\tV_NOM_DES=Kiosco Ramírez\tV_POB_DES=Valdemora\tV_CP_DES=28001\tB_RETORNO=0"
    "\tB_ACUSE=0\tB_SABADO=0\tB_GEST_DES=0\tF_REEMBOLSO=0\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000008901\tI_ID=1\tV_COD_TIPO_EST=REP\tB_ULT=1\n"
    "row\tRECOGIDAS\tV_COD=0000008911\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001"
    "\tV_COD_TIPO_SERV=24\tB_VALIDADA=1\tB_LEIDA=0\tB_LEIDA_REP=0\tB_REC_PROG_WEB=0\tB_CAMPO_5=0\tF_ANTICIPO=0\tF_REEMBOLSO=0"
    "\tF_COB_CLI=0\tF_PORTE_DEB=0\tD_FEC_REC=todayT18:00:00\tV_COD_REP=REP01\tV_NOM_ORI=Taller Nocturno\tV_CP_ORI=28001\n";

// Expected branch condition on shipments, written out by hand so that the tests compare the whole
// text and not just a part. It starts with " and " because it is glued after other conditions, and
// one match on charge, origin or destination is enough, hence the brackets around the three "or"
// terms.
const QString kVisibleE = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// Pickups have a fourth way to match, the requesting branch, and a second condition: one that is
// not validated passes just when branch 000001 is the charge branch. The sheet's two fragments
// therefore need separate constants, with the R alias here and E above.
const QString kVisibleR = u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001'"
                          " or R.V_COD_AGE_SOL = '000001') and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')"_s;

// Gives a day relative to today in the undashed form the fragments use. If today were 10 March
// 2025, dia(0) would be 20250310 and dia(1) 20250311, so the expectations follow the "today" rows
// of the demo data.
QString dia(int dias)
{
    return QDate::currentDate().addDays(dias).toString(u"yyyyMMdd"_s);
}

// The upper bound is the start of tomorrow and is excluded, because the assignment column carries
// a time: a shipment assigned today at 09:00 lies inside, one at midnight tomorrow does not. The
// isnull test drops shipments whose courier is null as well as those where it is empty.
QString enviosHoy()
{
    return u" where E.D_FEC_HORA_ASIG_REP >= '"_s + dia(0) + u"' and E.D_FEC_HORA_ASIG_REP < '"_s + dia(1)
           + u"' and E.V_COD_AGE_DES = '000001' and isnull(E.V_COD_REP, '') <> ''"_s;
}

// Pickups are dated by D_FEC_REC and belong to the origin branch, where shipments go by assignment
// time and destination. The open upper bound is what lets in the pickup entered for 18:00 today; a
// bound of "<= today" would stop at midnight and lose it.
QString recogidasHoy()
{
    return u" where R.D_FEC_REC >= '"_s + dia(0) + u"' and R.D_FEC_REC < '"_s + dia(1)
           + u"' and R.V_COD_AGE_ORI = '000001' and isnull(R.V_COD_REP, '') <> ''"_s;
}

// Takes the place of the real shipment opener and writes down each request, so a test can check
// which shipment was asked for without a shipment window being shown.
class EnviosAbiertosTrazRep : public AbridorEnvios {
public:
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        // Joins the whole call into one string, with the mode as its number at the end, so that
        // one comparison covers every argument. A call for shipment 0000000912 on tab tsEnvio
        // gives "000001/000001/0000000912/tsEnvio/" followed by the mode.
        abiertos.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + u'/' + QString::number(int(Modo)));
    }
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList abiertos;
};

// A window of the class on the demo server, for the demo branch user or the administrator.
template <class Form>
struct TrazRepEnDemo {
    // The members are already built when this body runs, so the demo server is up and its login
    // result is in o.loggedIn. The window comes last, after the session and the courier table are
    // set, because what it shows depends on them.
    explicit TrazRepEnDemo(bool administrador = false)
    {
        if (administrador) {
            clienttest::renewClientId(o.d->client);
            // Overwrites the result of the first login, so the ASSERT_TRUE on loggedIn at the head
            // of each test covers the administrator's login too. The session's user type and code
            // are then set by hand, as this direct login takes no path through the window that
            // would do it.
            o.loggedIn = clienttest::loginDemo(o.d->client, nullptr, nullptr, u"ADM01"_s);
            SesionActiva.TipoUsuario = u"3"_s;
            SesionActiva.CodUsuario = u"ADM01"_s;
        }
        fcdmMantenimientos->tbRepartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        fcdmMantenimientos->tbRepartidores.open();
        form = testsupport::muestraVentana<Form>();
    }

    // The order of these members matters. informes is initialised from o's client and so must
    // follow o, and destruction runs backwards: the window goes first, while the server and client
    // still exist, and the session guard goes last.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{QString::fromUtf8(kFilasTrazRep), true};
    testsupport::InformesDelCliente informes{o.d->client};
    std::unique_ptr<Form> form;
};

} // namespace

TEST(TfHojasRutasRepTrazRepTest, TheSettingsGiveTheirFragmentsAndOrders)
{
    TrazRepEnDemo<TfHojasRutasRepTrazRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRepTrazRep& f = *h.form;
    EXPECT_EQ(f.windowTitle(), u"Hojas de rutas de reparto - Trazabilidad repartidor"_s);
    // The same order exists in two notations: SQL for the server, and a semicolon list of bare
    // column names for the local table. Each ticked box must add to both, for example ",
    // E.V_CP_DES" in one and ";V_CP_DES" in the other.
    const QString orden = u" order by V_COD_REP, V_COD_TIPO_SERV"_s;
    const QString local = u"V_COD_REP;V_COD_TIPO_SERV"_s;
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString envios, recogidas, ordenEnvios, ordenRecogidas;
    } casos[] = {
        {"no order box: by courier and service type alone, both up to the day after", [] {}, enviosHoy() + kVisibleE + orden,
         recogidasHoy() + kVisibleR + orden, local, local},
        {"postal code", [&] { f.chbCP->setChecked(true); }, enviosHoy() + kVisibleE + orden + u", E.V_CP_DES"_s,
         recogidasHoy() + kVisibleR + orden + u", R.V_CP_ORI"_s, local + u";V_CP_DES"_s, local + u";V_CP_ORI"_s},
        {"town", [&] { f.chbPoblacion->setChecked(true); }, enviosHoy() + kVisibleE + orden + u", E.V_POB_DES"_s,
         recogidasHoy() + kVisibleR + orden + u", R.V_POB_ORI"_s, local + u";V_POB_DES"_s, local + u";V_POB_ORI"_s},
        {"address", [&] { f.chbDireccion->setChecked(true); }, enviosHoy() + kVisibleE + orden + u", E.V_DIR_DES"_s,
         recogidasHoy() + kVisibleR + orden + u", R.V_DIR_ORI"_s, local + u";V_DIR_DES"_s, local + u";V_DIR_ORI"_s},
        {"assignment time orders the shipments alone", [&] { f.chbFecHoraAsig->setChecked(true); },
         enviosHoy() + kVisibleE + orden + u", E.D_FEC_HORA_ASIG_REP"_s, recogidasHoy() + kVisibleR + orden,
         local + u";D_FEC_HORA_ASIG_REP"_s, local},
        {"last address in both", [&] { f.chbUltDireccion->setChecked(true); }, enviosHoy() + kVisibleE + orden + u", V_ULT_DIR"_s,
         recogidasHoy() + kVisibleR + orden + u", V_ULT_DIR"_s, local + u";V_ULT_DIR"_s, local + u";V_ULT_DIR"_s},
        {"all five in the fixed order",
         [&] {
             // Ticks the boxes in the reverse of the expected order. The text must still run
             // postal code, town, address, assignment time, last address, which proves that the
             // order is fixed by the window and not by the sequence of ticks. Pickups get four of
             // the five, as assignment time is left out for them.
             for (QCheckBox* c : {f.chbUltDireccion, f.chbFecHoraAsig, f.chbDireccion, f.chbPoblacion, f.chbCP})
                 c->setChecked(true);
         },
         enviosHoy() + kVisibleE + orden + u", E.V_CP_DES, E.V_POB_DES, E.V_DIR_DES, E.D_FEC_HORA_ASIG_REP, V_ULT_DIR"_s,
         recogidasHoy() + kVisibleR + orden + u", R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI, V_ULT_DIR"_s,
         local + u";V_CP_DES;V_POB_DES;V_DIR_DES;D_FEC_HORA_ASIG_REP;V_ULT_DIR"_s, local + u";V_CP_ORI;V_POB_ORI;V_DIR_ORI;V_ULT_DIR"_s},
        {"a courier and an exit: the exit narrows the shipments alone",
         [&] {
             // The courier condition must appear in both fragments and the route exit in the
             // shipments' one alone. Both stand before the visibility condition, so the position
             // in the text is checked along with the content.
             testsupport::soloCodigos(f.Repartidores, {u"REP02"_s});
             testsupport::soloCodigos(f.SalRuta, {u"T"_s});
         },
         enviosHoy() + u" and (V_COD_REP = 'REP02') and (E.V_COD_SAL_RUTA = 'T')"_s + kVisibleE + orden,
         recogidasHoy() + u" and (V_COD_REP = 'REP02')"_s + kVisibleR + orden, local, local},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // One window serves all the cases, so each starts by clearing the order boxes and making
        // both lists whole again. Without this a case would inherit the ticks of the one before
        // and its expected text would no longer match.
        for (QCheckBox* b : {f.chbCP, f.chbPoblacion, f.chbDireccion, f.chbFecHoraAsig, f.chbUltDireccion})
            b->setChecked(false);
        for (const ListaConTodos* l : {&f.Repartidores, &f.SalRuta}) {
            l->todos->setChecked(true);
            l->lista->checkAll(true);
        }
        c.ajusta();
        const ConsultaHojasRutas q = f.Consulta();
        EXPECT_TRUE(q.envios.isValid());
        EXPECT_EQ(q.envios.text(), c.envios);
        EXPECT_EQ(q.recogidas.text(), c.recogidas);
        EXPECT_EQ(q.ordenEnvios, c.ordenEnvios);
        EXPECT_EQ(q.ordenRecogidas, c.ordenRecogidas);
    }
}

TEST(TfHojasRutasRepTrazRepTest, EveryEmptyChoiceShowsItsMessageAndNothingIsFetched)
{
    TrazRepEnDemo<TfHojasRutasRepTrazRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRepTrazRep& f = *h.form;
    // With pickups ticked both sheets would be wanted, so the two inactive tables at the end of
    // each case show that neither fetch was started.
    f.chbRecogidas->setChecked(true);
    const QString fechas = u"Debe indicar un rango de fechas"_s;
    const QString repartidor = u"Debe indicar al menos un repartidor"_s;
    const QString salida = u"Debe indicar al menos una salida ruta"_s;
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QStringList mensajes;
    } casos[] = {
        {"no date", [&] { f.cdeHasta->setDate(std::nullopt); }, {fechas}},
        {"no courier", [&] { testsupport::soloCodigos(f.Repartidores, {}); }, {repartidor}},
        {"no route exit", [&] { testsupport::soloCodigos(f.SalRuta, {}); }, {salida}},
        {"all three, one after the other",
         [&] {
             f.cdeDesde->setDate(std::nullopt);
             testsupport::soloCodigos(f.Repartidores, {});
             testsupport::soloCodigos(f.SalRuta, {});
         },
         {fechas, repartidor, salida}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // Puts back what a case may have emptied: both dates to today and both lists to whole. The
        // cases then stay independent, and a single missing choice gives a single message.
        for (widgets::DateEdit* d : {f.cdeDesde, f.cdeHasta})
            d->setDate(core::DateTime::fromDate(QDate::currentDate()));
        for (const ListaConTodos* l : {&f.Repartidores, &f.SalRuta}) {
            l->todos->setChecked(true);
            l->lista->checkAll(true);
        }
        c.ajusta();
        // A new recorder for each case, made after the settings are changed and just before the
        // click, so it holds the messages of that click. With everything empty three are expected,
        // since the checks go on after the first failure.
        MessageBoxRecorder cajas;
        f.bImprimir->click();
        EXPECT_EQ(cajas.texts(), c.mensajes);
        // The date message carries the title "Información" while the courier and route exit
        // messages carry "Error", so the expected title is picked by comparing the text with the
        // date message.
        for (const auto& b : cajas.boxes())
            EXPECT_EQ(b.title, b.text == fechas ? u"Información"_s : u"Error"_s);
        EXPECT_FALSE(fcdmConsultas->tbConsHojasRutasRepTrazRep.isActive()) << "nothing was fetched";
        EXPECT_FALSE(fcdmConsultas->tbConsHojasRutasRepRecTrazRep.isActive());
    }
}

TEST(TfHojasRutasRepTrazRepTest, BothSheetsPreviewTheDaysCouriersWithTheirPickupsWhenAsked)
{
    TrazRepEnDemo<TfHojasRutasRepTrazRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRepTrazRep& f = *h.form;
    MessageBoxRecorder cajas;
    // The click runs inside textoImpreso, which returns the text read back from the PDF. No value
    // at all means that the reading tool is missing and the test is skipped; an empty text means
    // that no preview came up, which is a failure.
    const std::optional<QString> sin = testsupport::textoImpreso(h.o.dir.file(u"traz.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    if (!sin)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(sin->isEmpty()) << "no preview showed";
    // The second list holds texts that must be absent. Both are names from pickups, and the pickup
    // box is still unticked at this point, so finding either would mean that pickups had slipped
    // into the plain sheet.
    testsupport::esperaEnTexto(*sin, {u"Hojas de rutas de reparto - Trazabilidad repartidor"_s, u"0000000951"_s, u"0000000912"_s,
                                      u"Ferretería La Plaza"_s, u"Farmacia Plaza"_s, u"Fecha entrega"_s, u"Bultos Leídos"_s},
                               {u"Muebles O'Brien"_s, u"Taller Nocturno"_s});
    // The preview sorts the shared table locally, and this table outlives the click. Its index
    // must be empty again afterwards, or the order of one print would carry over to the next user
    // of the table.
    EXPECT_EQ(fcdmConsultas->tbConsHojasRutasRepTrazRep.indexFieldNames(), QString()) << "the order comes back";

    f.chbRecogidas->setChecked(true);
    const std::optional<QString> con = testsupport::textoImpreso(h.o.dir.file(u"trazrec.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    ASSERT_TRUE(con && !con->isEmpty());
    // The evening pickup of the last day and the withdrawn courier's shipment print too, the
    // latter under its code with no name.
    testsupport::esperaEnTexto(*con, {u"Hojas de rutas de reparto con recogidas - Trazabilidad repartidor"_s, u"0000000951"_s,
                                      u"0000000912"_s, u"Muebles O'Brien"_s, u"Taller Nocturno"_s, u"Repartidor Uno"_s,
                                      u"Repartidor Dos"_s, u"Repartidor: REP09"_s, u"0000008901"_s});
    // Compares the first place where each text occurs. The pickup of REP02 must come earlier in
    // the printed text than that courier's shipment 0000000912.
    EXPECT_LT(con->indexOf(u"Muebles O'Brien"_s), con->indexOf(u"0000000912"_s)) << "REP02's pickup group before its shipments";
    // The sheet with pickups links the shared tables while it prints. A master left in place would
    // go on narrowing them after the preview, so both must be free again.
    EXPECT_EQ(fcdmConsultas->tbConsHojasRutasRepTrazRep.master(), nullptr) << "the links are undone";
    EXPECT_EQ(fcdmConsultas->tbConsHojasRutasRepRecTrazRep.master(), nullptr);
}

TEST(TfInfFaltasTrazRepTest, TheTabsPerUserType)
{
    for (const bool administrador : {false, true}) {
        SCOPED_TRACE(administrador ? "administrator" : "branch user");
        TrazRepEnDemo<TfInfFaltasTrazRep> h(administrador);
        ASSERT_TRUE(h.o.loggedIn);
        TfInfFaltasTrazRep& f = *h.form;
        EXPECT_EQ(f.windowTitle(), u"Informe de faltas de trazabilidades de repartidores"_s);
        QStringList visibles;
        // Hidden tabs still count in count(), so the visible captions are collected one by one.
        // The branch user lacks "&Destino", whose list is nevertheless filled, as the item count
        // check below shows for both user types.
        for (int i = 0; i < f.pcRangoAgencias->count(); ++i)
            if (f.pcRangoAgencias->isTabVisible(i))
                visibles.append(f.pcRangoAgencias->tabText(i));
        const QStringList todas{u"&Cargo"_s, u"&Origen"_s, u"&Destino"_s, u"&Último estado"_s, u"&Estado"_s};
        EXPECT_EQ(visibles, administrador ? todas : (QStringList{u"&Cargo"_s, u"&Origen"_s, u"&Último estado"_s, u"&Estado"_s}));
        EXPECT_EQ(f.pcRangoAgencias->currentWidget(), f.AgeCar());
        EXPECT_EQ(f.Fechas()->cdeDesde->date()->date(), QDate::currentDate());
        EXPECT_EQ(f.AgeDes()->chlbLista()->itemCount(), f.AgeCar()->chlbLista()->itemCount());
        EXPECT_EQ(f.EstadoPasado()->chlbEstadoPasado->itemCount(), f.EstadoUlt()->chlbLista()->itemCount());

        trazarep::PaginaEstadoFaltasRep& p = *f.EstadoPasado();
        EXPECT_FALSE(p.chlbEstadoPasado->isEnabled()) << "disabled at design";
        // Uses click() and not setChecked() so that the boxes behave as under the user's hand.
        // First box on: list enabled. Second box on: the first goes off and the list stays
        // enabled. Second box off: none is left and the list is disabled.
        p.chbEstadoPasado->click();
        EXPECT_TRUE(p.chlbEstadoPasado->isEnabled());
        p.chbEstadoNoPasado->click();
        EXPECT_FALSE(p.chbEstadoPasado->isChecked()) << "the two exclude each other";
        EXPECT_TRUE(p.chlbEstadoPasado->isEnabled());
        p.chbEstadoNoPasado->click();
        EXPECT_FALSE(p.chlbEstadoPasado->isEnabled());
    }
}

TEST(TfInfFaltasTrazRepTest, F5FetchesTheMissingReadingsAndF9OpensTheShipment)
{
    TrazRepEnDemo<TfInfFaltasTrazRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfInfFaltasTrazRep& f = *h.form;
    EnviosAbiertosTrazRep envios;
    // The registration makes the recorder the opener that the window finds. It is declared after
    // envios and so is destroyed before it, which keeps a registered pointer from outliving its
    // object.
    const core::Registration r = core::registerOne<AbridorEnvios*>(&envios);
    // The saved destination list of a branch user counts for nothing.
    testsupport::soloCodigos(f.AgeDes()->ListaTodas(), {u"000002"_s});
    MessageBoxRecorder cajas;
    f.bbtnAplicarFiltroClick();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    dataset::MemTable& t = f.Modelo().Tabla();
    ASSERT_TRUE(t.isActive());
    // Checks the text that was really sent. Both bounds are today because this range includes its
    // last day, and the destination is the branch 000001 although the list was just set to 000002.
    // A missing parameter reads as an empty text, so it fails the comparison.
    EXPECT_EQ(t.param(u"AddSQL"_s).value_or(core::Variant()).toString(), u" and E.D_FEC_ENTR >= '"_s + dia(0) + u"' and E.D_FEC_ENTR <= '"_s + dia(0)
                                                    + u"' and E.V_COD_AGE_DES = '000001'"_s + kVisibleE);
    bool visto = false;
    // The break leaves the table on the row found, and the action triggered below opens the
    // shipment of the current row. Running on to the end would leave no row to open.
    for (t.first(); !t.eof(); t.next())
        if (t.value(u"V_ALBARAN"_s).toString() == u"0000000912") {
            visto = true;
            EXPECT_EQ(t.value(u"V_BUL"_s).toString(), u"002"_s);
            break;
        }
    ASSERT_TRUE(visto) << "the parcel REP02 never read";
    f.accion(u"acIrEnvio"_s)->trigger();
    EXPECT_EQ(envios.abiertos, QStringList{u"000001/000001/0000000912/tsEnvio/"_s + QString::number(int(TModoApertura::moaTrazabilidadRep))});

    const std::optional<QString> texto = testsupport::textoImpreso(h.o.dir.file(u"faltas.pdf"_s), [&] { f.bbtnImprimirClick(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    // Shipment 0000000951 must be missing from the print, since its couriers read all its parcels,
    // while 0000000912 stays in for the one parcel not read.
    testsupport::esperaEnTexto(*texto, {u"Informe de faltas de repartidores"_s, u"Fecha entrega"_s, u"0000000912"_s, u"Repartidor Dos"_s},
                               {u"0000000951"_s});
}

TEST(TfInfFaltasTrazRepTest, AFailedCheckFetchesNothing)
{
    // Runs as the administrator because the second case expects the destination message, and that
    // list is checked for this user type and ignored for a branch user.
    TrazRepEnDemo<TfInfFaltasTrazRep> h(true);
    ASSERT_TRUE(h.o.loggedIn);
    TfInfFaltasTrazRep& f = *h.form;
    const QString estado = u"Debe indicar al menos un estado"_s;
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QStringList mensajes;
    } casos[] = {
        {"has passed through, no state ticked", [&] { f.EstadoPasado()->chbEstadoPasado->click(); }, {estado}},
        {"the last state and the destination lists empty",
         [&] {
             testsupport::soloCodigos(f.EstadoUlt()->ListaTodas(), {});
             testsupport::soloCodigos(f.AgeDes()->ListaTodas(), {});
         },
         {estado, u"Debe indicar al menos una agencia de destino"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        for (const PaginaListaConTodos<>* p : {f.AgeCar(), f.AgeOri(), f.AgeDes(), f.EstadoUlt()}) {
            p->chbTodas()->setChecked(true);
            p->chlbLista()->checkAll(true);
        }
        // The first case ticks this box with click(), which toggles. It has to be off before each
        // case, or the click would untick it and the state check would not be reached.
        f.EstadoPasado()->chbEstadoPasado->setChecked(false);
        c.ajusta();
        // Closes the table before the attempt, so that finding it inactive afterwards speaks for
        // this attempt and not for an earlier one.
        f.Modelo().Tabla().close();
        MessageBoxRecorder cajas;
        f.bbtnAplicarFiltroClick();
        EXPECT_EQ(cajas.texts(), c.mensajes);
        for (const auto& b : cajas.boxes()) {
            EXPECT_EQ(b.title, u"Error"_s);
            EXPECT_EQ(b.icon, QMessageBox::Information);
        }
        EXPECT_FALSE(f.Modelo().Tabla().isActive());
    }
}

TEST(TfInfFaltasTrazRepTest, CaptionsAndKeyHelp)
{
    TrazRepEnDemo<TfInfFaltasTrazRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfInfFaltasTrazRep& f = *h.form;
    // The help texts are put together from these three pieces, since their order differs by
    // control: the filter pages begin with the F9 hint, while the two "pasado por" boxes and their
    // list begin with the hint for marking.
    const QString ir = u"[F9] Ir a envío asociado"_s;
    const QString marca = u"[Espacio] Marcar/Desmarcar"_s;
    const QString mueve = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    trazarep::PaginaEstadoFaltasRep& p = *f.EstadoPasado();
    const struct {
        QObject* control;
        QString texto;
        QString ayuda;
    } casos[] = {
        {f.grInfBase(), QString(), ir + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {f.Fechas()->cdeDesde, QString(), ir + u", [F3] Buscar fecha, "_s + mueve},
        {f.Fechas()->cdeHasta, QString(), ir + u", [F3] Buscar fecha, "_s + mueve},
        {f.AgeCar()->chbTodas(), u"Todas"_s, ir + u", "_s + marca + u", "_s + mueve},
        {f.AgeOri()->chbTodas(), u"Todas"_s, ir + u", "_s + marca + u", "_s + mueve},
        {f.AgeDes()->chbTodas(), u"Todas"_s, ir + u", "_s + marca + u", "_s + mueve},
        {f.EstadoUlt()->chbTodas(), u"Todos"_s, ir + u", "_s + marca + u", "_s + mueve},
        {f.AgeCar()->chlbLista(), QString(), ir + u", "_s + marca + u", [Esc] Cerrar"_s},
        {f.EstadoUlt()->chlbLista(), QString(), ir + u", "_s + marca + u", [Esc] Cerrar"_s},
        {p.chbEstadoPasado, u"Haya pasado por"_s, marca + u", "_s + ir + u", "_s + mueve},
        {p.chbEstadoNoPasado, u"No haya pasado por"_s, marca + u", "_s + ir + u", "_s + mueve},
        {p.chlbEstadoPasado, QString(), marca + u", "_s + ir + u", [F5] Aplicar filtro, [Esc] Cerrar"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // The table mixes buttons with other controls. The cast gives null for the grid, the date
        // boxes and the lists, so their captions are not compared and the empty text in those rows
        // is just filler.
        if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
            EXPECT_EQ(b->text(), c.texto);
        }
        EXPECT_EQ(f.AyudaTeclado(c.control), c.ayuda);
    }
    EXPECT_EQ(f.barmngOtros->action(u"bbtnEnvios"_s)->text(), u"Ir a envío"_s);
    EXPECT_EQ(f.grdInfBase()->columnByField(u"V_BUL"_s)->caption(), u"Nº de bulto"_s);
    EXPECT_EQ(f.grdInfBase()->columnByField(u"V_NOM_REP"_s)->caption(), u"Nombre repartidor"_s);
}
