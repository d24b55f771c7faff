// The road of the daily platform routes by keyboard alone: the real program against velda-server
// --demo --demo-lookups, offscreen. "Mantenimientos", "Control de rutas", "Control rutas diarias"
// opens the list of the day's routes of the login's platform; Enter on a route opens it. The
// administrator and the destination platform each meet a late vehicle without remarks: F12 is
// refused naming it, the remarks are typed (in the grid, or into every vehicle through "Masivo"),
// F12 saves, and the route opened again shows them. A branch that is no platform sees no routes;
// letters typed in "Capacidad" are not taken; with the server stopped the save says so and keeps
// the window open until the server answers again. Any message box the road does not expect and any English text fails it.

#include "distribution/routes/TfEdRutasDiarias.h"
#include "distribution/routes/TfEdicionMasivaRutasVehiculos.h"
#include "distribution/routes/TfManRutasDiarias.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Picks the branch of the switch in the test body. The same login can serve two steps, so the
// step, not the user, decides what is checked.
enum class PasoRutasDiarias { ObservacionesEnRejilla, ObservacionesMasivas, SinRutas, LetrasCapacidad, ServidorParado };

struct CasoRutasDiarias {
    const char* name;
    PasoRutasDiarias paso;
    const char* usuario;
    // The routes the list opens with, and the one opened (its row from the top).
    QStringList rutas;
    // Read as the number of Down presses after Home, so 0 opens R01 and 1 opens R02. The case
    // without routes opens none and leaves it unread.
    int fila;
};

// An empty list of routes is itself an expectation: the case for DEMO fails if the platform list
// shows any row.
const CasoRutasDiarias casosRutasDiarias[] = {
    {"Administrador", PasoRutasDiarias::ObservacionesEnRejilla, "ADM01", {u"R01"_s, u"R02"_s, u"R03"_s}, 0},
    {"PlataformaLlegada", PasoRutasDiarias::ObservacionesMasivas, "SUR01", {u"R01"_s, u"R02"_s, u"R03"_s}, 1},
    {"SucursalSinPlataforma", PasoRutasDiarias::SinRutas, "DEMO", {}, 0},
    {"LetrasEnCapacidad", PasoRutasDiarias::LetrasCapacidad, "SUR01", {u"R01"_s, u"R02"_s, u"R03"_s}, 0},
    {"ServidorParado", PasoRutasDiarias::ServidorParado, "ADM01", {u"R01"_s, u"R02"_s, u"R03"_s}, 1},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name;
// without it the struct would be shown as raw bytes.
void PrintTo(const CasoRutasDiarias& caso, std::ostream* os)
{
    *os << caso.name;
}

// Null while the registry holds no such window. Callers ask again instead of keeping the pointer,
// since the answer changes as the list opens and closes.
TfManRutasDiarias* rutasDiariasAbierta()
{
    return qobject_cast<TfManRutasDiarias*>(RegistroVentanas::global().instancia(u"TfManRutasDiarias"_s));
}

class RutasDiariasRoad : public CaminoSesion<CasoRutasDiarias> {
protected:
    // A failed ASSERT returns from the test body before its closing Escape, so the list may still
    // be open at this point.
    void antesDeTerminar() override
    {
        if (TfManRutasDiarias* f = rutasDiariasAbierta())
            f->close();
    }
    static QStringList rutas()
    {
        QStringList out;
        const dataset::MemTable& t = fcdmMantenimientos->tbRutasDiarias;
        // An inactive table gives an empty list, the same result as a table without rows. Rows
        // come out in table order, which the comparison with the expected routes relies on.
        for (int i = 0; t.isActive() && i < t.recordCount(); ++i)
            out.append(t.valueAt(i, t.fieldIndex(u"V_COD_RUTA"_s)).toString());
        return out;
    }
    // The focused column of the grid moved to the field by Right.
    static bool aColumna(widgets::GridTableView& rejilla, const QString& campo)
    {
        // The column is tested before each press, so a focus already in place sends no key. The
        // walk goes rightwards only and covers at most 29 columns from the start; callers press
        // Home first so that the field lies ahead.
        for (int i = 0; i < 30; ++i) {
            if (rejilla.focusedColumn() && rejilla.focusedColumn()->fieldName() == campo)
                return true;
            road::key(Qt::Key_Right);
        }
        return false;
    }
    // Opens the list's route of the row by Enter and runs the step in its window.
    void abreRuta(TfManRutasDiarias& lista, int fila, const std::function<void(TfEdRutasDiarias&)>& paso)
    {
        // An ASSERT that fails here leaves this helper alone, not the test: the caller carries on
        // with its next statement.
        ASSERT_TRUE(road::activate(lista));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdManBaseDatos"_s));
        road::key(Qt::Key_Home);
        for (int i = 0; i < fila; ++i)
            road::key(Qt::Key_Down);
        bool visto = false;
        // Set before Return is sent, so the handler is in place when the modal window appears. The
        // step is copied into it, while visto is held by reference so that the wait below sees it
        // change.
        road::onNextModal([&visto, paso](QWidget& w) {
            auto* f = qobject_cast<TfEdRutasDiarias*>(&w);
            ASSERT_NE(f, nullptr) << w.objectName().toStdString();
            visto = true;
            paso(*f);
            // Steps that only look at the route leave its window open and rely on this Escape.
            // Steps that save or cancel wait for the window to close themselves; an Escape sent
            // after that would reach the list instead.
            if (f->isVisible())
                road::key(Qt::Key_Escape);
        });
        road::key(Qt::Key_Return);
        // Both halves are needed: without visto the wait could succeed before the window had
        // opened, and without the modal test it could end while the window was still up.
        ASSERT_TRUE(road::waitFor([&visto] { return visto && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
    }
};

} // namespace

TEST_P(RutasDiariasRoad, APlatformFillsInTheDaysVehiclesWithRemarksForTheLateOnes)
{
    const CasoRutasDiarias& caso = GetParam();
    if (caso.paso == PasoRutasDiarias::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    // Taken before the menu is used because its check mark follows the window: checked while the
    // list is open, unchecked once it closes, as the last line of the test verifies.
    QAction* accion = AccionPrincipal(u"acControlRutasDiarias"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Mantenimientos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Control de rutas"_s, u"Control rutas diarias"_s}));
    ASSERT_TRUE(road::waitFor([] { return rutasDiariasAbierta() && rutasDiariasAbierta()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfManRutasDiarias& lista = *rutasDiariasAbierta();
    ASSERT_TRUE(road::activate(lista));
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(lista.windowTitle(), u"Rutas diarias"_s);
    EXPECT_EQ(rutas(), caso.rutas) << "the day's routes at once";
    // Written in one case only, so that the other cases do not overwrite the same file. The short
    // wait gives the window time to paint.
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.paso == PasoRutasDiarias::ObservacionesMasivas) {
        QTest::qWait(300);
        const QRect r = lista.frameGeometry();
        EXPECT_TRUE(lista.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/daily-routes.png"_s));
    }

    const QString mensaje = u"Debe indicar observaciones para los siguientes vehiculos:"_s;
    switch (caso.paso) {
    case PasoRutasDiarias::SinRutas:
        // F5 from the date applies again: still none.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"deFecha"_s));
        road::key(Qt::Key_F5);
        EXPECT_TRUE(rutas().isEmpty());
        break;
    case PasoRutasDiarias::ObservacionesEnRejilla:
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdVehiculos"_s));
            // The expected box is announced before the key that raises it, because a box nobody
            // announced counts as a problem. An empty pending list afterwards proves that the
            // refusal was really shown.
            m_watch.expect(mensaje, QMessageBox::Ok);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "the late vehicle is named";
            ASSERT_TRUE(road::activate(f));
            // The refused save leaves the focus on "Cancelar": back to the grid.
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdVehiculos"_s));
            // Home and one Down lead to the second row, the vehicle that the reopened route looks
            // up below as I_ID 2.
            road::key(Qt::Key_Home);
            road::key(Qt::Key_Down);
            ASSERT_TRUE(aColumna(*f.grdVehiculos, u"V_OBS"_s));
            road::type(u"Retenido en la A-4"_s);
            // Return ends the entry in the cell before F12 asks for the save.
            road::key(Qt::Key_Return);
            road::key(Qt::Key_F12);
            EXPECT_TRUE(road::waitFor([&f] { return !f.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        });
        // A second opening reads the remarks back from a new window rather than from the rows just
        // typed into.
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            ASSERT_TRUE(f.Vehiculos().locate(u"I_ID"_s, 2));
            EXPECT_EQ(f.Vehiculos().value(u"V_OBS"_s).toString(), u"Retenido en la A-4"_s) << "stored";
        });
        break;
    case PasoRutasDiarias::ObservacionesMasivas: {
        // The arrival at the destination platform through "Masivo": the time first, then the remarks.
        const auto masivo = [&](const QString& hora, const QString& observaciones) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bMasivo"_s));
            // The texts are copied into the handler: the arguments are references to temporaries
            // of the call, and the handler must not depend on their still being there.
            road::onNextModal([hora, observaciones](QWidget& m) {
                auto* masiva = qobject_cast<TfEdicionMasivaRutasVehiculos*>(&m);
                ASSERT_NE(masiva, nullptr) << m.objectName().toStdString();
                EXPECT_FALSE(masiva->pnSalida->isVisible()) << "the arrival side alone";
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"teHoraLlegada"_s));
                road::type(hora);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mObservaciones"_s));
                road::type(observaciones);
                road::key(Qt::Key_F12);
            });
            road::key(Qt::Key_Space);
        };
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            // The time goes in without remarks, which makes the vehicle late and unexplained, so
            // the F12 below is refused.
            masivo(u"11:40"_s, QString());
            // The route window is modal too, so the end of the bulk window shows as this window
            // becoming the active modal again, not as there being none.
            ASSERT_TRUE(road::waitFor([&f] { return QApplication::activeModalWidget() == &f; }));
            ASSERT_TRUE(road::activate(f));
            m_watch.expect(mensaje, QMessageBox::Ok);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "the late vehicle is named";
            ASSERT_TRUE(road::activate(f));
            // The time is left empty this time. The reopened route must still show 11:40 beside
            // the remarks, so an empty field in the bulk window keeps what the vehicle had.
            masivo(QString(), u"Llegó tarde por niebla"_s);
            ASSERT_TRUE(road::waitFor([&f] { return QApplication::activeModalWidget() == &f; }));
            ASSERT_TRUE(road::activate(f));
            road::key(Qt::Key_F12);
            EXPECT_TRUE(road::waitFor([&f] { return !f.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        });
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            // With a single vehicle the values below can be read from the current row, without a
            // locate.
            ASSERT_EQ(f.Vehiculos().recordCount(), 1);
            EXPECT_EQ(f.Vehiculos().value(u"V_OBS"_s).toString(), u"Llegó tarde por niebla"_s);
            EXPECT_EQ(f.Vehiculos().value(u"SD_HORA_LLEGADA"_s).toDateTime().time(), QTime(11, 40));
        });
        break;
    }
    case PasoRutasDiarias::ServidorParado:
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdVehiculos"_s));
            road::key(Qt::Key_Home);
            ASSERT_TRUE(aColumna(*f.grdVehiculos, u"V_PRECINTO"_s));
            road::type(u"P-9999"_s);
            road::key(Qt::Key_Return);
            auto vistas = std::make_shared<QStringList>();
            // Collects the titles of modal windows that come and go while the save is being
            // handled, when the code after F12 cannot look yet. It leaves out the route window
            // itself and notes a title once.
            QTimer mira;
            QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, &f] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal && modal != &f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                    vistas->append(modal->windowTitle());
            });
            mira.start(20);
            // The vehicles left once and no answer came: the clerk is told, then sees them as stored.
            m_watch.expect(u"no se sabe si se han grabado"_s, QMessageBox::Ok);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            // The window may come back to the front or close, and either outcome is accepted here.
            // The limit is long because the save has to run out of time first.
            ASSERT_TRUE(road::waitFor([&f] { return QApplication::activeModalWidget() == &f || !f.isVisible(); }, 60000))
                << vistas->join(u'|').toStdString();
            mira.stop();
            EXPECT_FALSE(vistas->contains(u"Sin conexión"_s)) << "not sent again: " << vistas->join(u'|').toStdString();
            // If the window stayed open, a second F12 with the server running again must close it.
            // If it has already closed, the reopened route below is the remaining proof.
            if (f.isVisible()) {
                ASSERT_TRUE(road::activate(f));
                road::key(Qt::Key_F12);
                EXPECT_TRUE(road::waitFor([&f] { return !f.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
            }
        });
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            ASSERT_EQ(f.Vehiculos().recordCount(), 1);
            EXPECT_EQ(f.Vehiculos().value(u"V_PRECINTO"_s).toString(), u"P-9999"_s) << "stored once the server answers";
        });
        break;
    case PasoRutasDiarias::LetrasCapacidad:
        abreRuta(lista, caso.fila, [&](TfEdRutasDiarias& f) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bMasivo"_s));
            road::onNextModal([](QWidget& m) {
                auto* masiva = qobject_cast<TfEdicionMasivaRutasVehiculos*>(&m);
                ASSERT_NE(masiva, nullptr);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"ceCapacidad"_s));
                // Of the keys 2, x and 5 the editor keeps the digits, giving 25, and F12 then
                // carries that number to the vehicles of the route.
                road::typeOver(u"2x5"_s);
                EXPECT_EQ(masiva->ceCapacidad->text(), u"25"_s) << "letters are not taken";
                road::key(Qt::Key_F12);
            });
            road::key(Qt::Key_Space);
            ASSERT_TRUE(road::waitFor([&f] { return QApplication::activeModalWidget() == &f; }));
            for (f.Vehiculos().first(); !f.Vehiculos().eof(); f.Vehiculos().next())
                EXPECT_DOUBLE_EQ(f.Vehiculos().value(u"F_CAPACIDAD"_s).toDouble(), 25);
            ASSERT_TRUE(road::activate(f));
            // The new capacity is in the rows but was never saved, so Escape asks before dropping
            // it. The answer is Yes, and the wait ensures the window is gone before abreRuta
            // decides whether to send its own Escape.
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([&f] { return !f.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        });
        break;
    }

    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(lista));
    road::key(Qt::Key_Escape);
    // A closed list may have left the registry or merely be hidden; both count as closed.
    EXPECT_TRUE(road::waitFor([] { return rutasDiariasAbierta() == nullptr || !rutasDiariasAbierta()->isVisible(); }));
    EXPECT_FALSE(accion->isChecked()) << "closing unchecks the action";
}

// The case name becomes the suffix of the test name, so it must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Casos, RutasDiariasRoad, ::testing::ValuesIn(casosRutasDiarias),
                         [](const ::testing::TestParamInfo<CasoRutasDiarias>& info) { return std::string(info.param.name); });
