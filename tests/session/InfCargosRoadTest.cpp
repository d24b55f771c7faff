// The charges report as a clerk keeps it by keyboard alone: the real program against velda-server
// --demo --demo-lookups with the demo's charges and two more of today (on its shipment 0000001003
// and its pickup 0000000954), offscreen, every step a key sent to the focused widget. "Informe de
// cargos" opens from the main menu under "Cargos"; F5 lists the charges, a bad filter (an empty
// date among them) says what is missing and fetches nothing, "Desde" after "Hasta" lists nothing, a quote in the customer list is only a character of a code,
// "Imprimir" prints the list from its template to PDF, read back, F9 opens the charge's shipment
// and F11 its pickup. Table driven over the branch user and the administrator and the bad inputs
// that matter. Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/charges/ModeloInfCargos.h"
#include "settlements/charges/PaginasInfCargos.h"
#include "settlements/charges/TfInfCargos.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Two charges of today beside the demo's five: one more on its delivered shipment 0000001003, one
// on its pickup 0000000954, at prices a double sums wrong.
const QString semillaInfCargos =
    u"row\tCARGOS\tV_COD=0000000901\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tV_COD_TIPO_CAR=REX\tV_TIPO=A"
    "\tV_COD_ENVIO=0000010000010000001003\tF_PRECIO_REP=33.335\tF_PRECIO_SOP=33.335\tF_UNIDADES=3\tB_RECLAM=1\tB_ANULADO=0"
    "\tD_FECHA=today\tI_TIPO_AUTO=0\tF_PESO_ORI=0\tF_VALOR=0\n"
    "row\tCARGOS\tV_COD=0000000902\tV_COD_AGE_CARGA=000002\tV_COD_AGE_SOP=000001\tV_COD_TIPO_CAR=SEG\tV_TIPO=A"
    "\tV_COD_REC=0000000954\tF_PRECIO_REP=0.29\tF_PRECIO_SOP=0.29\tF_UNIDADES=3\tB_RECLAM=0\tB_ANULADO=0"
    "\tD_FECHA=today\tI_TIPO_AUTO=1\tF_PESO_ORI=0\tF_VALOR=0\n"_s;

// A fault typed into the filter before the first F5, and taken back after its message.
enum class FalloInfCargos { Ninguno, SinTipo, SinEstado, ClientesVacios, ComillaEnClientes, FechasVacias, DesdeTrasHasta };

struct CasoInfCargos {
    const char* name;
    const char* usuario;
    FalloInfCargos fallo;
};

const CasoInfCargos casosInfCargos[] = {
    {"Sucursal", "DEMO", FalloInfCargos::Ninguno},
    {"Administrador", "ADM01", FalloInfCargos::Ninguno},
    {"NingunTipo", "DEMO", FalloInfCargos::SinTipo},
    {"NingunEstado", "ADM01", FalloInfCargos::SinEstado},
    {"ClientesVacios", "DEMO", FalloInfCargos::ClientesVacios},
    {"ComillaEnClientes", "DEMO", FalloInfCargos::ComillaEnClientes},
    {"FechasVacias", "DEMO", FalloInfCargos::FechasVacias},
    {"DesdeTrasHasta", "ADM01", FalloInfCargos::DesdeTrasHasta},
};

void PrintTo(const CasoInfCargos& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfCargos* informeCargos()
{
    return qobject_cast<TfInfCargos*>(RegistroVentanas::global().instancia(u"TfInfCargos"_s));
}

class InfCargosRoad : public CaminoSesion<CasoInfCargos> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = semillaInfCargos;
        s_server = new testsupport::VeldaServer(options);
    }
    void antesDeTerminar() override
    {
        if (TfInfCargos* f = informeCargos())
            f->close();
    }
    // Ticks or unticks the box of that name on the tab of that mnemonic, by Tab and Space.
    void conmutaInfCargos(Qt::Key pestana, const QString& caja)
    {
        road::key(pestana, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
    // "Fechas de cargo", which has no mnemonic, reached as a clerk does from another tab: Tab to
    // the filters' tab bar, Left; then Tab to the date box, whose short date is typed over.
    void fechaInfCargos(const QString& caja, const QString& texto)
    {
        road::key(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcFiltros"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Left);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        road::typeOver(texto);
        if (texto.isEmpty())
            road::key(Qt::Key_Delete);
    }
    // The message of the F5 the fault makes, nothing fetched.
    void rechazaInfCargos(const QString& mensaje, TfInfCargos& f, const dataset::MemTable& tabla)
    {
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
    }
};

} // namespace

TEST_P(InfCargosRoad, AClerkListsTheChargesPrintsThemAndGoesToTheirShipmentAndPickup)
{
    const CasoInfCargos& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"AcInfCargos"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(accion->isEnabled()) << "registering the report enables it";
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Cargos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeCargos() && informeCargos()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfCargos& f = *informeCargos();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de cargos"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfCargos;

    switch (caso.fallo) {
    case FalloInfCargos::Ninguno:
        break;
    case FalloInfCargos::SinTipo:
        conmutaInfCargos(Qt::Key_T, u"chbTodosTipos"_s);
        rechazaInfCargos(u"Debe elegir al menos un tipo de cargo."_s, f, tabla);
        conmutaInfCargos(Qt::Key_T, u"chbTodosTipos"_s);
        break;
    case FalloInfCargos::SinEstado:
        conmutaInfCargos(Qt::Key_E, u"chbTodosEstados"_s);
        rechazaInfCargos(u"Debe indicar al menos un estado"_s, f, tabla);
        conmutaInfCargos(Qt::Key_E, u"chbTodosEstados"_s);
        break;
    case FalloInfCargos::ClientesVacios:
        conmutaInfCargos(Qt::Key_L, u"chbTodosCli"_s);
        rechazaInfCargos(u"Debe rellenar al menos un campo en el filtro de clientes"_s, f, tabla);
        conmutaInfCargos(Qt::Key_L, u"chbTodosCli"_s);
        break;
    case FalloInfCargos::ComillaEnClientes:
        // The demo customer and a code with a quote, which matches nothing and breaks nothing.
        conmutaInfCargos(Qt::Key_L, u"chbTodosCli"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliLista"_s, 10)) << road::focusedName().toStdString();
        road::type(u" 00001 , 0'1"_s);
        break;
    case FalloInfCargos::FechasVacias:
        fechaInfCargos(u"cdeDesde"_s, QString());
        rechazaInfCargos(u"Debe indicar un rango de fechas"_s, f, tabla);
        fechaInfCargos(u"cdeDesde"_s, QDate::currentDate().toString(u"dd/MM/yy"_s));
        break;
    case FalloInfCargos::DesdeTrasHasta:
        // No message: a range that holds no day lists nothing.
        fechaInfCargos(u"cdeDesde"_s, QDate::currentDate().addDays(1).toString(u"dd/MM/yy"_s));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(tabla.recordCount(), 0) << f.Fechas()->cdeDesde->lineEdit()->text().toStdString();
        ASSERT_TRUE(road::activate(f));
        fechaInfCargos(u"cdeDesde"_s, QDate::currentDate().toString(u"dd/MM/yy"_s));
        break;
    }

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(tabla.recordCount(), 7) << "the demo's five and the two of the suite";
    ASSERT_TRUE(tabla.locate(u"V_COD"_s, core::Variant(u"0000000901"_s)));
    EXPECT_EQ(tabla.value(u"V_COD_AGE_CARGO_ALBARAN"_s).toString(), u"0000010000001003"_s);
    EXPECT_EQ(tabla.value(u"V_COD_CLI_ASOC"_s).toString(), u"00001"_s);
    widgets::GridTableView& vista = *f.grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD"_s)), u"Total: 7 cargo/s"_s);
    // The demo's 30.25 with 33.335 × 3 and 0.29 × 3, exactly.
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"F_TOTAL_PRECIO_SOP"_s)), u"131,13 €"_s);
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloInfCargos::Ninguno
                                                                                 && QString::fromLatin1(caso.usuario) == u"DEMO") {
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/charges-report.png"_s));
    }

    // F9 on the shipment's charge opens the shipment; Esc closes it. F11 on the pickup's, the pickup.
    ASSERT_TRUE(road::activate(f));
    ASSERT_EQ(road::focusedName(), u"grdInfBase"_s) << "F5 leaves the focus on the list";
    road::key(Qt::Key_Home);
    ASSERT_EQ(tabla.value(u"V_COD"_s).toString(), u"0000000001"_s);
    road::key(Qt::Key_F9);
    const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
    const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
    ASSERT_TRUE(road::waitFor([&] {
        return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive()
               && envios.value(u"V_ALBARAN"_s).toString() == u"0000001003";
    })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioEnvio()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio() || !formularioEnvio()->isVisible(); })) << "Esc closes the shipment";

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_End);
    ASSERT_EQ(tabla.value(u"V_COD"_s).toString(), u"0000000902"_s);
    road::key(Qt::Key_F11);
    const auto formularioRecogida = [] { return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(u"TfRecogidas"_s)); };
    ASSERT_TRUE(road::waitFor([&] { return formularioRecogida() && formularioRecogida()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioRecogida()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&] { return !formularioRecogida() || !formularioRecogida()->isVisible(); })) << "Esc closes the pickup";

    // The list printed from its template, read back.
    ASSERT_TRUE(road::activate(f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"cargos.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString desde = f.Modelo().TextoDesde();

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeCargos() == nullptr || !informeCargos()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Informe de cargos"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Fecha cargo"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(desde)) << "the range printed\n" << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"0000000901"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Total: 7 cargo/s"_s)) << impreso->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfCargosRoad, ::testing::ValuesIn(casosInfCargos),
                         [](const ::testing::TestParamInfo<CasoInfCargos>& info) { return std::string(info.param.name); });
