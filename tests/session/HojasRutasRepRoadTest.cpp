// The couriers' route sheets and the master distribution sheet as a clerk prints them by keyboard
// alone: the real program against velda-server --demo --demo-lookups, offscreen, every step a key
// sent to the focused widget. "Reparto", "Informes", "Hojas de ruta de reparto" prints the day's
// shipments of the branch's couriers, with their pickups when "Incluir recogidas" is ticked;
// "Hoja maestra de distribución" prints the day's assigned shipments. The bad inputs that matter:
// no courier ticked, no route exit ticked. The assignment window's "Hojas de rutas de reparto"
// now has its window. Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/prints/TfHojaMaestDist.h"
#include "distribution/prints/TfHojasRutasRep.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// Drives three windows through one parameterised test: each row of a table pairs a step with a
// login, and the step picks the one block of the test body that runs. That block opens its window
// from the menu, prints to a PDF in the printing steps, and compares the text that comes back. The
// expected-message watch inherited from the session fixture is shared by the blocks, so a message
// has to be announced before the keys that raise it. The fixture's closing hook finds leftover
// windows through the global registry, which covers a body that returned early.
enum class PasoHojas { Hojas, HojasConRecogidas, SinRepartidor, Maestra, MaestraSinSalidas, Asignacion };

// A row that gives only name and step logs in as DEMO through the default member value; the
// administrator rows override it with ADM01.
struct CasoHojas {
    const char* name;
    PasoHojas paso;
    const char* usuario = "DEMO";
};

// The same step may appear under two logins, but the name must differ, because it becomes the
// test's suffix.
const CasoHojas casosHojas[] = {
    {"Hojas", PasoHojas::Hojas},
    {"HojasConRecogidas", PasoHojas::HojasConRecogidas},
    {"HojasAdministrador", PasoHojas::Hojas, "ADM01"},
    {"SinRepartidor", PasoHojas::SinRepartidor},
    {"Maestra", PasoHojas::Maestra},
    {"MaestraAdministrador", PasoHojas::Maestra, "ADM01"},
    {"MaestraSinSalidas", PasoHojas::MaestraSinSalidas},
    {"Asignacion", PasoHojas::Asignacion},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the struct's raw bytes.
void PrintTo(const CasoHojas& caso, std::ostream* os)
{
    *os << caso.name;
}

class HojasRutasRepRoad : public CaminoSesion<CasoHojas> {
protected:
    // A failed ASSERT returns from the test body before its own closing call, so a window may
    // still be registered here. After a normal run the lookup gives null and nothing is closed.
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfHojasRutasRep"_s, u"TfHojaMaestDist"_s, u"TfInfAsigRep"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }

    // A list's "Todos"/"Todas" box unticked by Space: every item with it.
    static void desmarcaTodo(const QString& caja)
    {
        // This ASSERT returns from the helper only, so Space is not sent to a wrong widget, but
        // the calling test carries on. Space toggles, so the box has to start ticked.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
};

} // namespace

TEST_P(HojasRutasRepRoad, AClerkPrintsTheCouriersSheetsByKeys)
{
    const CasoHojas& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    // At most one block runs per case: HojasAdministrador has step Hojas, so this is true and
    // maestra false; Asignacion leaves both false and reaches the last block.
    const bool hojas = caso.paso == PasoHojas::Hojas || caso.paso == PasoHojas::HojasConRecogidas || caso.paso == PasoHojas::SinRepartidor;
    const bool maestra = caso.paso == PasoHojas::Maestra || caso.paso == PasoHojas::MaestraSinSalidas;

    if (hojas) {
        auto* f = abreVentana<TfHojasRutasRep>(*w, u"Reparto"_s, {u"Informes"_s, u"Hojas de ruta de reparto"_s}, u"TfHojasRutasRep"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acHojasRutasRep"_s)->isChecked());
        EXPECT_EQ(f->cdeDesde->date()->date(), QDate::currentDate());
        if (caso.paso == PasoHojas::SinRepartidor) {
            desmarcaTodo(u"chbRepartidores"_s);
            // Announced before printing because the box appears while the print keys are handled;
            // an empty pending list afterwards proves it was shown.
            m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
            const std::optional<QString> texto = imprimePorTeclado(u"ninguno.pdf"_s, 30);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
            EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
            // The refusal comes before the query: the result table was never left open.
            EXPECT_FALSE(fcdmConsultas->tbConsHojasRutasRep.isActive());
        } else {
            if (caso.paso == PasoHojas::HojasConRecogidas) {
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRecogidas"_s, 10));
                road::key(Qt::Key_Space);
                EXPECT_TRUE(f->chbRecogidas->isChecked());
            }
            const std::optional<QString> texto = imprimePorTeclado(u"hojas.pdf"_s, 30);
            // No value skips the content checks, whereas an empty text is a failure here; the
            // refused cases accept either.
            if (texto) {
                ASSERT_FALSE(texto->isEmpty()) << "the sheets preview" << m_watch.problems().join(u'\n').toStdString();
                // The day's shipments of both couriers; yesterday's stay out.
                testsupport::esperaEnTexto(*texto, {u"0000000951"_s, u"0000000953"_s, u"Repartidor"_s, u"Fecha entrega"_s});
                EXPECT_FALSE(texto->contains(u"0000000954"_s)) << "assigned yesterday";
                // Checks both directions: the name must be present with pickups ticked and absent
                // in the plain Hojas cases.
                EXPECT_EQ(texto->contains(u"Ferretería Ruiz"_s), caso.paso == PasoHojas::HojasConRecogidas) << "today's pickup of REP01";
            }
        }
        cierraVentana(*f, u"TfHojasRutasRep"_s, u"acHojasRutasRep"_s);
        // The table outlives the window, since it belongs to the shared data module, so it can
        // still be read after f is closed.
        EXPECT_FALSE(fcdmConsultas->tbConsHojasRutasRep.isActive()) << "closing closes the result tables";
    }

    if (maestra) {
        auto* f = abreVentana<TfHojaMaestDist>(*w, u"Reparto"_s, {u"Informes"_s, u"Hoja maestra de distribución"_s}, u"TfHojaMaestDist"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acHojaMaestDist"_s)->isChecked());
        if (caso.paso == PasoHojas::MaestraSinSalidas) {
            desmarcaTodo(u"chbSalRuta"_s);
            m_watch.expect(u"Debe indicar al menos una salida ruta"_s, QMessageBox::Ok);
            const std::optional<QString> texto = imprimePorTeclado(u"sinsalidas.pdf"_s, 30);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
            EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        } else {
            const std::optional<QString> texto = imprimePorTeclado(u"maestra.pdf"_s, 30);
            if (texto) {
                ASSERT_FALSE(texto->isEmpty()) << "the sheet previews" << m_watch.problems().join(u'\n').toStdString();
                // One number that must appear and, below, one that must not: together they show
                // the sheet is filtered by delivering branch.
                testsupport::esperaEnTexto(*texto, {u"Hoja maestra de distribución"_s, u"0000000951"_s, u"0000000912"_s});
                EXPECT_FALSE(texto->contains(u"0000000921"_s)) << "another branch delivers it";
            }
        }
        cierraVentana(*f, u"TfHojaMaestDist"_s, u"acHojaMaestDist"_s);
    }

    if (caso.paso == PasoHojas::Asignacion) {
        auto* f = abreVentana<TfInfAsigRep>(*w, u"Reparto"_s, {u"Asignación de repartidores"_s}, u"TfInfAsigRep"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        // The button is looked up by name, so a renamed action gives null and stops the test
        // before the dereference. Only its enabled state is checked; it is not pressed.
        QAction* boton = f->Otros().action(u"bbtnHojasRutasRep"_s);
        ASSERT_NE(boton, nullptr);
        EXPECT_TRUE(boton->isEnabled()) << "the route sheets have their window";
        f->close();
    }
}

// The suffix must be unique and made of letters, digits or underscores, or GoogleTest rejects the
// suite; the first row ends in /Hojas.
INSTANTIATE_TEST_SUITE_P(Casos, HojasRutasRepRoad, ::testing::ValuesIn(casosHojas),
                         [](const ::testing::TestParamInfo<CasoHojas>& info) { return std::string(info.param.name); });
