// The couriers' assignment summary and pending amounts as a clerk prints them by keyboard alone:
// the real program against velda-server --demo --demo-lookups, offscreen, every step a key sent
// to the focused widget. "Reparto", "Informes", "Resumen de reparto" prints today's assignments of
// the branch's couriers once their lists are ticked; "Auxiliares", "Pendiente por repartidores"
// prints what they collect today. The bad input that matters: printing at once, every courier
// unticked. Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/prints/TfPendienteRep.h"
#include "distribution/prints/TfResumAsigRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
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

// Each window has two steps: one that ticks its lists and prints, and one that prints with nothing
// ticked. The test picks its branch by this value, so a new step must be added to one of the two
// conditions there, or its case would open no window and check nothing.
enum class PasoResumenes { Resumen, ResumenSinRepartidor, Pendiente, PendienteSinRepartidor };

// One run of the road. The name becomes the last part of the test's name, so it must be unique
// among the cases and hold only letters and digits. A row without a third value runs as DEMO.
struct CasoResumenes {
    const char* name;
    PasoResumenes paso;
    const char* usuario = "DEMO";
};

const CasoResumenes casosResumenes[] = {
    {"Resumen", PasoResumenes::Resumen},
    {"ResumenAdministrador", PasoResumenes::Resumen, "ADM01"},
    {"ResumenCentroRegional", PasoResumenes::Resumen, "CR01"},
    {"ResumenSinRepartidor", PasoResumenes::ResumenSinRepartidor},
    {"Pendiente", PasoResumenes::Pendiente},
    {"PendienteAdministrador", PasoResumenes::Pendiente, "ADM01"},
    {"PendienteSinRepartidor", PasoResumenes::PendienteSinRepartidor},
};

// GoogleTest finds this overload through the argument's type and shows the case by its name;
// without it a failure would print the struct's raw bytes.
void PrintTo(const CasoResumenes& caso, std::ostream* os)
{
    *os << caso.name;
}

class ResumenesRepRoad : public CaminoSesion<CasoResumenes> {
protected:
    // Matters when a failed ASSERT leaves the test body before cierraVentana: whichever of the two
    // windows is still open gets closed here. A window with no instance gives null and is passed
    // over.
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfResumAsigRep"_s, u"TfPendienteRep"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }

    // A list's "Todos"/"Todas" box ticked by Space: every item with it.
    static void marcaTodo(const QString& caja)
    {
        // A failure here leaves only this helper, before Space can reach some other widget; the
        // test that called it goes on and prints with the list as it stands.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
};

} // namespace

// Starts the program as the case's user, opens the window its step belongs to, prints with or
// without couriers, then closes the window and checks that its query table is no longer active.
TEST_P(ResumenesRepRoad, AClerkPrintsTheCouriersSummariesByKeys)
{
    const CasoResumenes& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);

    if (caso.paso == PasoResumenes::Resumen || caso.paso == PasoResumenes::ResumenSinRepartidor) {
        auto* f = abreVentana<TfResumAsigRep>(*w, u"Reparto"_s, {u"Informes"_s, u"Resumen de reparto"_s}, u"TfResumAsigRep"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acResumAsigRep"_s)->isChecked());
        // The road types no date, so the printed assignments depend on the window opening with
        // today in this field.
        EXPECT_EQ(f->cdeDesde->date()->date(), QDate::currentDate());
        if (caso.paso == PasoResumenes::ResumenSinRepartidor) {
            // With neither list ticked the summary complains twice, about the couriers and about
            // the route exits, so both boxes are announced before the print keys are sent.
            m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
            m_watch.expect(u"Debe indicar al menos una salida ruta"_s, QMessageBox::Ok);
            const std::optional<QString> texto = imprimePorTeclado(u"ninguno.pdf"_s, 30);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the messages showed";
            // No value and an empty text both count as no preview; the inactive table shows as
            // well that the query was not left open.
            EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
            EXPECT_FALSE(fcdmConsultas->tbConsResumAsigRep.isActive());
        } else {
            marcaTodo(u"chbRepartidores"_s);
            marcaTodo(u"chbSalRuta"_s);
            const std::optional<QString> texto = imprimePorTeclado(u"resumen.pdf"_s, 30);
            // Without a value the checks of the text are skipped, yet the window is still closed
            // and its table checked below.
            if (texto) {
                ASSERT_FALSE(texto->isEmpty()) << "the summary previews" << m_watch.problems().join(u'\n').toStdString();
                testsupport::esperaEnTexto(*texto, {u"Resumen de asignación de reparto"_s, u"Repartidor Uno"_s, u"Repartidor Dos"_s,
                                                    u"Fecha entrega"_s});
                // Holds for all three users who print the summary, ADM01 and CR01 included.
                EXPECT_FALSE(texto->contains(u"Repartidor Norte"_s)) << "another branch's courier";
            }
        }
        cierraVentana(*f, u"TfResumAsigRep"_s, u"acResumAsigRep"_s);
        EXPECT_FALSE(fcdmConsultas->tbConsResumAsigRep.isActive()) << "closing closes the query table";
    }

    if (caso.paso == PasoResumenes::Pendiente || caso.paso == PasoResumenes::PendienteSinRepartidor) {
        auto* f = abreVentana<TfPendienteRep>(*w, u"Auxiliares"_s, {u"Pendiente por repartidores"_s}, u"TfPendienteRep"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acPendienteRep"_s)->isChecked());
        if (caso.paso == PasoResumenes::PendienteSinRepartidor) {
            // This window is asked for couriers only, so a single message is expected where the
            // summary gives two.
            m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
            const std::optional<QString> texto = imprimePorTeclado(u"ninguno.pdf"_s, 30);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
            EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
            EXPECT_FALSE(fcdmConsultas->tbConsPendienteRep.isActive());
        } else {
            marcaTodo(u"chbRepartidores"_s);
            const std::optional<QString> texto = imprimePorTeclado(u"pendiente.pdf"_s, 30);
            if (texto) {
                ASSERT_FALSE(texto->isEmpty()) << "the amounts preview" << m_watch.problems().join(u'\n').toStdString();
                // Today's cash on delivery of REP01; shipments without amounts stay out.
                testsupport::esperaEnTexto(*texto, {u"Pendiente por repartidores"_s, u"Repartidor Uno"_s, u"0000010000010000000951"_s,
                                                    u"0000010000010000000952"_s});
                EXPECT_FALSE(texto->contains(u"0000010000010000000912"_s)) << "nothing to collect";
            }
        }
        cierraVentana(*f, u"TfPendienteRep"_s, u"acPendienteRep"_s);
        EXPECT_FALSE(fcdmConsultas->tbConsPendienteRep.isActive()) << "closing closes the query table";
    }
}

// The third row, for example, runs as
// Casos/ResumenesRepRoad.AClerkPrintsTheCouriersSummariesByKeys/ResumenCentroRegional.
INSTANTIATE_TEST_SUITE_P(Casos, ResumenesRepRoad, ::testing::ValuesIn(casosResumenes),
                         [](const ::testing::TestParamInfo<CasoResumenes>& info) { return std::string(info.param.name); });
