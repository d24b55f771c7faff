// A courier day's extras as the courier invoicing opens them, driven by keys in the real program
// against velda-server --demo --demo-lookups: "Nuevo" opens the dialog, F3 on "Motivo" picks a
// reason whose description becomes the remarks, an amount is typed and F12 saves it, listed with
// the server's code; "Editar" changes its amount; "Borrar" deletes it. Letters typed in "Importe"
// store no amount. Any message box the road does not expect and any English text shown fails it.
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "session/TfMainClient.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtrasDatos.h"
#include "settlements/couriers/extras/TfManConsMotivosLiqRepExtras.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// One run of the test. With letras false the amount typed is "12,35", later edited to "20,10";
// with true it is "doce", the stored amount must be zero and the edit is left out. Both runs end
// by deleting the record.
struct CasoExtras {
    const char* name;
    bool letras;
};

const CasoExtras casosExtras[] = {{"NuevoEditadoBorrado", false}, {"LetrasEnImporte", true}};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// CasoExtras; failures then show the case's name instead of its bytes.
void PrintTo(const CasoExtras& caso, std::ostream* os)
{
    *os << caso.name;
}

class ExtrasLiqRepRoad : public CaminoSesion<CasoExtras> {
protected:
    // Runs once for the suite, so both cases share one server and its data. The courier RX1 is
    // seeded for this test, which lets the queries below filter on that code alone. The database
    // is kept in a file so that stored values can be read back.
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = u"row\tREPARTIDORES\tV_COD=RX1\tV_COD_AGE=000001\tV_NOM=Ximena Xirau\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"_s;
        options.databaseFile = true;
        s_server = new testsupport::VeldaServer(options);
    }
};

// Null when no modal window is open, when the top one is of another type, or when it is not
// visible yet, so callers can poll it.
template <class Ventana>
Ventana* modal()
{
    auto* v = qobject_cast<Ventana*>(QApplication::activeModalWidget());
    return v && v->isVisible() ? v : nullptr;
}

// Runs paso on the dialog the key opens, from inside its own loop, once it shows.
void enDialogo(const std::function<void()>& tecla, const std::function<void(TfFactRepDistribucionExtrasDatos&)>& paso)
{
    bool hecho = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
        if (hecho || !modal<TfFactRepDistribucionExtrasDatos>())
            return;
        // Set and stopped before paso runs, because paso sends keys and waits, and a further
        // timeout during that time would start it a second time on the same dialog.
        hecho = true;
        espera.stop();
        paso(*modal<TfFactRepDistribucionExtrasDatos>());
    });
    // Started before the key: tecla() does not return while the dialog's own loop runs, and the
    // timer is the way into that loop.
    espera.start(20);
    tecla();
    // Covers the dialog that never opened, where the timer would still be running; the check below
    // then reports it.
    espera.stop();
    EXPECT_TRUE(hecho) << "the dialog showed";
}

} // namespace

TEST_P(ExtrasLiqRepRoad, AClerkEntersEditsAndDeletesACourierDaysExtra)
{
    const CasoExtras& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(u"DEMO"_s);
    ASSERT_NE(w, nullptr);
    // As the courier invoicing makes it for its row, shown without a loop of its own.
    std::unique_ptr<TfFactRepDistribucionExtras> extras(TfFormBase::Nuevo<TfFactRepDistribucionExtras>(w));
    extras->setNomMenu(u"bbtnFactRep"_s);
    extras->setCaptionMenu(u"Facturar repartidores"_s);
    // The day and the courier are set before show(), since the table of extras is expected to be
    // open as soon as the window is visible.
    extras->setFecha(core::DateTime::fromDate(QDate::currentDate().addDays(-2)));
    extras->setCodRep(u"RX1"_s);
    // With show() the test keeps control, and this modality still makes the window block the main
    // one as a modal run would.
    extras->setWindowModality(Qt::ApplicationModal);
    extras->show();
    ASSERT_TRUE(road::waitFor([&] { return extras->isVisible(); }));
    ASSERT_TRUE(road::activate(*extras));
    dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    ASSERT_TRUE(cargos.isActive());
    EXPECT_EQ(cargos.recordCount(), 0);

    enDialogo([] { EXPECT_TRUE(road::pressToolButton(u"tbtnNuevo"_s)) << road::focusedName().toStdString(); },
              [&](TfFactRepDistribucionExtrasDatos& d) {
                  ASSERT_TRUE(road::activate(d));
                  ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodMotivo"_s, 10)) << road::focusedName().toStdString();
                  // F3: the reasons list, its first reason chosen by Enter from inside its loop.
                  QTimer lista;
                  // Same technique one level deeper: F3 stays inside the list's loop, so the timer
                  // chooses the reason. It stops itself first, as the keys it sends could let it
                  // fire again.
                  QObject::connect(&lista, &QTimer::timeout, &lista, [&] {
                      if (auto* m = modal<TfManConsMotivosLiqRepExtras>()) {
                          lista.stop();
                          road::activate(*m);
                          road::keyUntil(Qt::Key_Tab, u"grdManBaseDatos"_s, 20);
                          road::key(Qt::Key_Return);
                      }
                  });
                  lista.start(20);
                  road::key(Qt::Key_F3);
                  lista.stop();
                  // The entry dialog must be the top modal window again before more keys are sent,
                  // or they would go to the closing list.
                  ASSERT_TRUE(road::waitFor([] { return modal<TfFactRepDistribucionExtrasDatos>() != nullptr; }));
                  ASSERT_TRUE(road::activate(d));
                  EXPECT_EQ(d.bebdCodMotivo->text(), u"01"_s);
                  ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cedbImporte"_s, 10)) << road::focusedName().toStdString();
                  // Typed with a decimal comma; the store is expected to hold 12.35 with a point.
                  road::typeOver(caso.letras ? u"doce"_s : u"12,35"_s);
                  road::key(Qt::Key_F12);
              });
    ASSERT_TRUE(road::waitFor([] { return modal<TfFactRepDistribucionExtrasDatos>() == nullptr; }));
    // The window lists the extras again after saving, so the count is read only once the table is
    // active.
    ASSERT_TRUE(road::waitFor([&] { return cargos.isActive() && cargos.recordCount() == 1; })) << cargos.recordCount();
    EXPECT_FALSE(cargos.value(u"V_COD"_s).toString().isEmpty());
    // The remarks were never typed: this text can only have come with reason 01.
    EXPECT_EQ(cargos.value(u"V_OBS"_s).toString(), u"Suplemento por zona de difícil acceso"_s);
    const QString guardado = almacenado(u"SELECT F_PRECIO_REP FROM CARGOS_EXTRA_REP WHERE V_COD_REP = 'RX1'"_s);
    if (caso.letras) {
        // An empty answer also converts to 0.0, so a null amount passes like a zero. That the
        // record exists is already settled by the count of one above.
        EXPECT_EQ(guardado.toDouble(), 0.0) << guardado.toStdString();
        // Places the cursor on the record, since the deletion below acts on the active one.
        cargos.first();
    } else {
        EXPECT_EQ(guardado, u"12.35"_s);
        ASSERT_TRUE(road::activate(*extras));
        enDialogo([] { EXPECT_TRUE(road::pressToolButton(u"tbtnEditar"_s)) << road::focusedName().toStdString(); },
                  [&](TfFactRepDistribucionExtrasDatos& d) {
                      ASSERT_TRUE(road::activate(d));
                      ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cedbImporte"_s, 10)) << road::focusedName().toStdString();
                      road::typeOver(u"20,10"_s);
                      road::key(Qt::Key_F12);
                  });
        ASSERT_TRUE(road::waitFor([] { return modal<TfFactRepDistribucionExtrasDatos>() == nullptr; }));
        // The amount comes back as a number turned into text, so 20,10 reads "20.1" without its
        // last zero.
        EXPECT_EQ(almacenado(u"SELECT F_PRECIO_REP FROM CARGOS_EXTRA_REP WHERE V_COD_REP = 'RX1'"_s), u"20.1"_s);
    }
    ASSERT_TRUE(road::activate(*extras));
    // Announced before the key, because the question opens while the key press is still being
    // handled.
    m_watch.expect(u"¿Desea eliminar el registro activo?"_s, QMessageBox::Yes);
    ASSERT_TRUE(road::pressToolButton(u"tbtnBorrar"_s)) << road::focusedName().toStdString();
    // An empty pending list means the question appeared and was answered.
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(cargos.recordCount(), 0);
    // Checks the store as well as the grid's table. It also leaves RX1 without extras, which the
    // next case needs: it starts by expecting none on the same server.
    EXPECT_EQ(almacenado(u"SELECT count(*) FROM CARGOS_EXTRA_REP WHERE V_COD_REP = 'RX1'"_s), u"0"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    extras->close();
}

// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ExtrasLiqRepRoad, ::testing::ValuesIn(casosExtras),
                         [](const ::testing::TestParamInfo<CasoExtras>& info) { return std::string(info.param.name); });
