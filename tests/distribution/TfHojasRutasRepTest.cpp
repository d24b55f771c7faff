// The route sheets and the master distribution sheet on the demo server: the fragments of their
// settings byte for byte, the checks that stop a print, the grouping rows of the sheets with
// pickups and the previews read back from their PDF.
#include "distribution/prints/TfHojaMaestDist.h"
#include "distribution/prints/TfHojasRutasRep.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VentanaImpresionEnDemo.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Beside the demo: shipments REP01 (8801) and REP02 (8802, evening exit) took out on 10 March 2025
// and a pickup of REP01 that day (8811).
QString HojasDelDiez()
{
    // The template holds two rows, the shipment and its last state REP, and is filled once per
    // shipment with its number, courier, exit and name. Both are assigned on 10 March at 09:00,
    // inside the range the windows ask for. The apostrophe in "Bazar O'Neill" is looked for again
    // in the printed sheet.
    const QString envio = u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tD_FECHA=2025-03-09\tD_FEC_ENTR=2025-03-10"
                          "\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tI_BUL=1\tF_PESO_ORI=2\tV_COD_REP=%2\tV_COD_SAL_RUTA=%3"
                          "\tD_FEC_HORA_ASIG_REP=2025-03-10T09:00:00\tV_NOM_DES=%4\tV_POB_DES=Valdemora\tV_CP_DES=28001\tB_RETORNO=0"
                          "\tB_ACUSE=0\tB_SABADO=0\tB_GEST_DES=0\tF_REEMBOLSO=0\tF_PORTE_DEB=0\tF_ANTICIPO=0\tF_COB_CLI=0\n"
                          "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tI_ID=1\tV_COD_TIPO_EST=REP\tB_ULT=1\n"_s;
    return envio.arg(u"0000008801"_s, u"REP01"_s, u"M"_s, u"Ferretería Martín"_s)
           + envio.arg(u"0000008802"_s, u"REP02"_s, u"T"_s, u"Bazar O'Neill"_s)
           + u"row\tRECOGIDAS\tV_COD=0000008811\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_DES=000001"
             "\tV_COD_TIPO_SERV=24\tB_VALIDADA=1\tB_LEIDA=0\tB_LEIDA_REP=0\tB_REC_PROG_WEB=0\tB_CAMPO_5=0\tF_ANTICIPO=0\tF_REEMBOLSO=0"
             "\tF_COB_CLI=0\tF_PORTE_DEB=0\tD_FEC_REC=2025-03-10\tV_COD_REP=REP01\tV_NOM_ORI=Talleres Ribera\tV_CP_ORI=28001\n"_s;
}

// A shipment is visible to the branch that is charged for it, sends it or receives it. The clause
// closes the filter whatever the settings are.
const QString kVisibleE = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
// Pickups are also visible to the branch that asked for them, but one that is not validated shows
// only to the branch charged for it.
const QString kVisibleR = u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001'"
                          " or R.V_COD_AGE_SOL = '000001') and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')"_s;
// The assignment has a time of day, so the range runs up to but not including the next day: 10
// March at 09:00 is in, 11 March at 00:00 is out.
const QString kEnviosDelDiez = u" where E.D_FEC_HORA_ASIG_REP >= '20250310' and E.D_FEC_HORA_ASIG_REP < '20250311'"
                               " and E.V_COD_AGE_DES = '000001' and isnull(E.V_COD_REP, '') <> ''"_s;
// The pickup date is compared with both ends included, so a single day appears as the same date
// twice.
const QString kRecogidasDelDiez = u" where R.D_FEC_REC between '20250310' and '20250310' and R.V_COD_AGE_ORI = '000001'"
                                  " and isnull(R.V_COD_REP, '') <> ''"_s;

// A window of the class on the demo server, its dates on 10 March 2025, the report catalogue at hand.
template <class Form>
struct HojaEnDemo {
    // The members below are built first, so the server already holds the extra rows when the body
    // runs. The courier table is opened for branch 000001 before the window is created.
    HojaEnDemo()
    {
        fcdmMantenimientos->tbRepartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        fcdmMantenimientos->tbRepartidores.open();
        form = testsupport::muestraVentana<Form>();
        // Both ends get the same day, so every test starts from a range of one day.
        for (widgets::DateEdit* d : {form->cdeDesde, form->cdeHasta})
            d->setDate(core::DateTime::fromDate(QDate(2025, 3, 10)));
    }

    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o{HojasDelDiez(), true};
    testsupport::InformesDelCliente informes{o.d->client};
    // Declared last, so it is destroyed first, while the server and the reports are still there.
    std::unique_ptr<Form> form;
};

} // namespace

// Reads the texts from Consulta without printing anything. Each query has two orders that must
// agree: an SQL one with table prefixes and commas, and a local one with bare field names and
// semicolons. For the postal code these are ", E.V_CP_DES" and ";V_CP_DES", always after courier
// and service type.
TEST(TfHojasRutasRepTest, TheSettingsGiveTheirFragmentsAndOrders)
{
    HojaEnDemo<TfHojasRutasRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRep& f = *h.form;
    const QString orden = u" order by V_COD_REP, V_COD_TIPO_SERV"_s;
    const QString local = u"V_COD_REP;V_COD_TIPO_SERV"_s;
    // Each row changes the one shared form through ajusta and gives the full expected text, so a
    // clause in the wrong place fails as well as a missing one. The assignment time belongs to
    // shipments only and leaves the pickups' order as it was.
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString envios;
        QString recogidas;
        QString ordenEnvios;
        QString ordenRecogidas;
    } casos[] = {
        {"everything, no order box", [] {}, kEnviosDelDiez + kVisibleE + orden, kRecogidasDelDiez + kVisibleR + orden, local, local},
        {"postal code", [&] { f.chbCP->setChecked(true); }, kEnviosDelDiez + kVisibleE + orden + u", E.V_CP_DES"_s,
         kRecogidasDelDiez + kVisibleR + orden + u", R.V_CP_ORI"_s, local + u";V_CP_DES"_s, local + u";V_CP_ORI"_s},
        {"town", [&] { f.chbPoblacion->setChecked(true); }, kEnviosDelDiez + kVisibleE + orden + u", E.V_POB_DES"_s,
         kRecogidasDelDiez + kVisibleR + orden + u", R.V_POB_ORI"_s, local + u";V_POB_DES"_s, local + u";V_POB_ORI"_s},
        {"address", [&] { f.chbDireccion->setChecked(true); }, kEnviosDelDiez + kVisibleE + orden + u", E.V_DIR_DES"_s,
         kRecogidasDelDiez + kVisibleR + orden + u", R.V_DIR_ORI"_s, local + u";V_DIR_DES"_s, local + u";V_DIR_ORI"_s},
        {"assignment time, shipments only", [&] { f.chbFecHoraAsig->setChecked(true); },
         kEnviosDelDiez + kVisibleE + orden + u", E.D_FEC_HORA_ASIG_REP"_s, kRecogidasDelDiez + kVisibleR + orden,
         local + u";D_FEC_HORA_ASIG_REP"_s, local},
        {"last address", [&] { f.chbUltDireccion->setChecked(true); }, kEnviosDelDiez + kVisibleE + orden + u", V_ULT_DIR"_s,
         kRecogidasDelDiez + kVisibleR + orden + u", V_ULT_DIR"_s, local + u";V_ULT_DIR"_s, local + u";V_ULT_DIR"_s},
        {"all five in the fixed order, whatever the ticking order",
         [&] {
             // The boxes are ticked from last to first, so an order that followed the ticking
             // would come out reversed.
             for (QCheckBox* c : {f.chbUltDireccion, f.chbFecHoraAsig, f.chbDireccion, f.chbPoblacion, f.chbCP})
                 c->setChecked(true);
         },
         kEnviosDelDiez + kVisibleE + orden + u", E.V_CP_DES, E.V_POB_DES, E.V_DIR_DES, E.D_FEC_HORA_ASIG_REP, V_ULT_DIR"_s,
         kRecogidasDelDiez + kVisibleR + orden + u", R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI, V_ULT_DIR"_s,
         local + u";V_CP_DES;V_POB_DES;V_DIR_DES;D_FEC_HORA_ASIG_REP;V_ULT_DIR"_s, local + u";V_CP_ORI;V_POB_ORI;V_DIR_ORI;V_ULT_DIR"_s},
        {"one courier of two and the evening exit, codes from the list not its texts",
         [&] {
             // The exit filters the shipments only, so the pickups' text gets the courier clause
             // and nothing about the exit.
             testsupport::soloCodigos(f.Repartidores, {u"REP02"_s});
             testsupport::soloCodigos(f.SalRuta, {u"T"_s});
         },
         kEnviosDelDiez + u" and (V_COD_REP = 'REP02') and (E.V_COD_SAL_RUTA = 'T')"_s + kVisibleE + orden,
         kRecogidasDelDiez + u" and (V_COD_REP = 'REP02')"_s + kVisibleR + orden, local, local},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // The form keeps its state between cases, so the order boxes and both lists go back to
        // their starting point. With everything ticked, neither list adds a clause.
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

// The checks run in turn and the first failure ends the print, so each case expects one message,
// even the one that empties both lists.
TEST(TfHojasRutasRepTest, AnEmptyChoiceStopsThePrintWithItsMessage)
{
    HojaEnDemo<TfHojasRutasRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRep& f = *h.form;
    // Pickups are wanted in every case. This shows that the exit is still required then, although
    // it does not filter them.
    f.chbRecogidas->setChecked(true);
    const struct {
        const char* name;
        std::function<void()> ajusta;
        QString mensaje;
    } casos[] = {
        {"no date", [&] { f.cdeHasta->setDate(std::nullopt); }, u"Debe indicar un rango de fechas"_s},
        {"no courier, the exits empty too: the first check alone",
         [&] {
             testsupport::soloCodigos(f.Repartidores, {});
             testsupport::soloCodigos(f.SalRuta, {});
         },
         u"Debe indicar al menos un repartidor"_s},
        {"no route exit, even when pickups are wanted", [&] { testsupport::soloCodigos(f.SalRuta, {}); },
         u"Debe indicar al menos una salida ruta"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // The first case empties the final date; without putting it back, the later cases would
        // stop at the date check.
        for (widgets::DateEdit* d : {f.cdeDesde, f.cdeHasta})
            d->setDate(core::DateTime::fromDate(QDate(2025, 3, 10)));
        for (const ListaConTodos* l : {&f.Repartidores, &f.SalRuta}) {
            l->todos->setChecked(true);
            l->lista->checkAll(true);
        }
        c.ajusta();
        // Closed before the click, so finding it closed afterwards means that this click fetched
        // nothing.
        fcdmConsultas->tbConsHojasRutasRep.close();
        MessageBoxRecorder cajas;
        f.bImprimir->click();
        EXPECT_EQ(cajas.texts(), QStringList{c.mensaje});
        EXPECT_FALSE(fcdmConsultas->tbConsHojasRutasRep.isActive()) << "nothing was fetched";
    }
}

// Calls LlenaRepTipoServ directly with the two query tables. The expected rows are worked out from
// the same service types, so the test does not fix how many there are.
TEST(TfHojasRutasRepTest, EachCourierGetsItsPickupGroupBeforeOneGroupPerActiveServiceType)
{
    HojaEnDemo<TfHojasRutasRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    repartidores.close();
    repartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
    repartidores.open();
    dataset::MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    if (!tipos.isActive())
        tipos.open();
    // Takes the active types and sorts them by code, the order in which the groups are expected.
    QStringList activos;
    for (int i = 0; i < tipos.recordCount(); ++i)
        if (tipos.valueAt(i, tipos.fieldIndex(u"B_ACTIVO"_s)).toBool())
            activos.append(tipos.valueAt(i, tipos.fieldIndex(u"V_COD"_s)).toString());
    activos.sort();
    // Makes sure the list compared against really leaves out the withdrawn type; otherwise both
    // sides could contain it and still agree.
    ASSERT_FALSE(activos.contains(u"OLD"_s)) << "the withdrawn type";
    dataset::MemTable& grupos = fcdmConsultas->tbRepTipoServ;
    // Reads the rows as "courier/type" in table order and leaves the cursor at the end.
    const auto filas = [&grupos] {
        QStringList out;
        for (grupos.first(); !grupos.eof(); grupos.next())
            out.append(grupos.value(u"V_COD_REP"_s).toString() + u'/' + grupos.value(u"V_COD_TIPO_SERV"_s).toString());
        return out;
    };
    const auto esperadas = [&activos](const QStringList& couriers) {
        QStringList out;
        for (const QString& c : couriers) {
            // The row without a type is the pickup group, and it comes first. With types 24 and
            // 48, REP01 would give "REP01/", "REP01/24" and "REP01/48" before REP02 starts.
            out.append(c + u'/');
            for (const QString& t : activos)
                out.append(c + u'/' + t);
        }
        return out;
    };
    // With the flag set, the empty code list means all couriers. In the second call it is off and
    // only the listed REP02 gets groups.
    LlenaRepTipoServ(repartidores, tipos, {}, true, grupos);
    EXPECT_EQ(filas(), esperadas({u"REP01"_s, u"REP02"_s}));
    LlenaRepTipoServ(repartidores, tipos, {u"REP02"_s}, false, grupos);
    EXPECT_EQ(filas(), esperadas({u"REP02"_s})) << "a second fill replaces the first";
    // Needed because filas has run past the last row; the name is read from the first one.
    grupos.first();
    EXPECT_EQ(grupos.value(u"V_NOM_REP"_s).toString(), u"Repartidor Dos"_s);
}

// Prints the same window twice, first without pickups and then with them, and reads the text of
// each preview. The second print groups the rows by courier and service type, so the tables are
// also checked for what it might leave set on them.
TEST(TfHojasRutasRepTest, TheSheetsPreviewTheirShipmentsAndPickups)
{
    HojaEnDemo<TfHojasRutasRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRep& f = *h.form;
    MessageBoxRecorder cajas;
    const std::optional<QString> sin = testsupport::textoImpreso(h.o.dir.file(u"rutas.pdf"_s), [&] { f.bImprimir->click(); });
    // Checked before the possible skip, so an unexpected message still fails the test where the
    // PDF cannot be read.
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // No value means that the text could not be extracted, while an empty text means that no
    // preview appeared. Only the first is a reason to skip.
    if (!sin)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(sin->isEmpty()) << "no preview showed";
    testsupport::esperaEnTexto(*sin, {u"Hojas de rutas de reparto"_s, u"0000008801"_s, u"0000008802"_s, u"Bazar O'Neill"_s,
                                      u"10/03/2025"_s, u"Fecha entrega"_s});
    EXPECT_FALSE(sin->contains(u"Talleres Ribera"_s)) << "no pickups unless asked";
    // The print may sort the table by its local order, but it must hand it back without one, since
    // the table is shared through fcdmConsultas.
    EXPECT_EQ(fcdmConsultas->tbConsHojasRutasRep.indexFieldNames(), QString()) << "the order comes back";

    f.chbRecogidas->setChecked(true);
    const std::optional<QString> con = testsupport::textoImpreso(h.o.dir.file(u"rutasrec.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    ASSERT_TRUE(con && !con->isEmpty());
    testsupport::esperaEnTexto(*con, {u"0000008801"_s, u"0000008802"_s, u"Talleres Ribera"_s, u"Repartidor Uno"_s, u"Repartidor Dos"_s});
    // Both belong to REP01, so their positions in the text show the order of the groups within one
    // courier.
    EXPECT_LT(con->indexOf(u"Talleres Ribera"_s), con->indexOf(u"0000008801"_s)) << "the pickup group first";
    // The tables outlive the print, and a master left on them would still tie their rows to the
    // grouping table.
    EXPECT_EQ(fcdmConsultas->tbConsHojasRutasRep.master(), nullptr) << "the links are undone";
    EXPECT_EQ(fcdmConsultas->tbConsHojasRutasRepRec.master(), nullptr);
}

// Checks the filter with everything chosen, then with one or two codes in each list, and last the
// messages when all three lists are empty. The choices go in between the date and branch part and
// the closing part, so the text is put together from base and cola.
TEST(TfHojaMaestDistTest, TheFragmentAndTheThreeMessagesOneAfterAnother)
{
    HojaEnDemo<TfHojaMaestDist> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojaMaestDist& f = *h.form;
    EXPECT_EQ(f.windowTitle(), u"Hoja maestra de distribución"_s);
    const QString base = u" where E.D_FEC_HORA_ASIG_REP >= '20250310' and E.D_FEC_HORA_ASIG_REP < '20250311' and V_COD_AGE_DES = '000001'"_s;
    const QString cola = u" and (isnull(V_COD_REP, '') <> '')"_s + kVisibleE;
    EXPECT_EQ(f.Consulta().text(), base + cola);
    testsupport::soloCodigos(f.Repartidores, {u"REP01"_s});
    testsupport::soloCodigos(f.UltEst, {u"REP"_s, u"ENT"_s});
    testsupport::soloCodigos(f.SalRuta, {u"M"_s});
    // The ticked states are read back from the list because the clause follows the list's order,
    // not the order in which the codes were asked for.
    QStringList estados;
    for (int i = 0; i < f.UltEst.lista->itemCount(); ++i)
        if (f.UltEst.lista->isItemChecked(i))
            estados.append(f.UltEst.lista->itemCode(i));
    // The join repeats the whole comparison for each state. For ENT and REP in that order it gives
    // "UE.V_COD_TIPO_EST = 'ENT' or UE.V_COD_TIPO_EST = 'REP'", inside one pair of brackets so
    // that the "or" does not reach the other conditions.
    EXPECT_EQ(f.Consulta().text(), base + u" and (E.V_COD_REP = 'REP01') and ("_s
                                       + u"UE.V_COD_TIPO_EST = '"_s + estados.join(u"' or UE.V_COD_TIPO_EST = '"_s) + u"'"_s
                                       + u") and (E.V_COD_SAL_RUTA = 'M')"_s + cola);

    // Here an empty list does not end the checks as it does in the route sheets: one click gives
    // all three messages, and only then is the print given up.
    for (const ListaConTodos* l : {&f.Repartidores, &f.UltEst, &f.SalRuta})
        testsupport::soloCodigos(*l, {});
    MessageBoxRecorder cajas;
    f.bImprimir->click();
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un repartidor"_s, u"Debe indicar al menos un estado"_s,
                                          u"Debe indicar al menos una salida ruta"_s}));
    for (const auto& b : cajas.boxes()) {
        EXPECT_EQ(b.title, u"Error"_s);
        EXPECT_EQ(b.icon, QMessageBox::Information);
    }
    EXPECT_FALSE(fcdmConsultas->tbConsHojaMaestDist.isActive());
}

TEST(TfHojaMaestDistTest, ThePreviewListsTheAssignedShipmentsOfTheRange)
{
    HojaEnDemo<TfHojaMaestDist> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojaMaestDist& f = *h.form;
    // Only the evening exit is kept. Both shipments share the day and the branch, so the exit
    // alone decides that 8802 is printed and 8801 is not.
    testsupport::soloCodigos(f.SalRuta, {u"T"_s});
    MessageBoxRecorder cajas;
    const std::optional<QString> texto = testsupport::textoImpreso(h.o.dir.file(u"maestra.pdf"_s), [&] { f.bImprimir->click(); });
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
    EXPECT_TRUE(texto->contains(u"Hoja maestra de distribución"_s));
    EXPECT_TRUE(texto->contains(u"0000008802"_s)) << texto->toStdString();
    EXPECT_FALSE(texto->contains(u"0000008801"_s)) << "the morning exit is left out";
}

// Compares each control's caption and key help, which depends on the kind of control and, for the
// two buttons, on what they do.
TEST(TfHojasRutasRepTest, CaptionsAndKeyHelp)
{
    HojaEnDemo<TfHojasRutasRep> h;
    ASSERT_TRUE(h.o.loggedIn);
    TfHojasRutasRep& f = *h.form;
    EXPECT_EQ(f.windowTitle(), u"Hojas de rutas de reparto"_s);
    const QString navega = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        QWidget* control;
        QString texto;
        QString ayuda;
    } casos[] = {
        {f.chbRecogidas, u"Incluir recogidas"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.chbFecHoraAsig, u"Fecha/hora asignación"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.chbDireccion, u"Dirección"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.chbPoblacion, u"Población"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.chbCP, u"Código postal"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.chbUltDireccion, u"Última dirección"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.Repartidores.todos, u"Todos"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.SalRuta.todos, u"Todas"_s, u"[Espacio] Marcar/Desmarcar"_s},
        {f.bImprimir, u"Imprimir"_s, u"[Intro] Imprimir, [Esc] Cerrar"_s},
        {f.bCerrar, u"Cerrar"_s, u"[Intro, Esc] Cerrar"_s},
        {f.cdeDesde, QString(), u"[F3] Buscar fecha, "_s + navega},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // The date field is not a button, so the cast gives null and its caption is not compared;
        // that is why its row has an empty text. Its help is still checked.
        if (auto* b = qobject_cast<QAbstractButton*>(c.control)) {
            EXPECT_EQ(b->text(), c.texto);
        }
        EXPECT_EQ(f.AyudaTeclado(c.control), c.ayuda);
    }
    // The group titles carry a blank at each end, and the comparison includes them.
    EXPECT_EQ(f.Repartidores.grupo->title(), u" Repartidores "_s);
    EXPECT_EQ(f.SalRuta.grupo->title(), u" Salida ruta "_s);
    EXPECT_EQ(f.Repartidores.lista->itemCount(), 2) << "the branch's active couriers";
    // The window opens with every courier ticked, so a print without further choices covers them
    // all.
    EXPECT_TRUE(f.Repartidores.lista->allChecked());
}
