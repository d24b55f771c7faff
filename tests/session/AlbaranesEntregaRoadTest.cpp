// The delivery notes as a clerk prints them by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget.
// "Reparto", "Informes", "Albaranes de entrega SMD" prints the platform's half-day notes assigned
// today with their parcels; "Impresión de albaranes de entrega", the new entry beside it, prints
// the branch's notes due today, not yet assigned or of every courier. The bad input that matters:
// no regional centre ticked. Any message box the road does not expect and any English text fails it.

#include "distribution/prints/TfImprAlbaranEntrSMD.h"
#include "distribution/prints/TfImprAlbaranesEnt.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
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

// The first two steps work in TfImprAlbaranEntrSMD, the last two in TfImprAlbaranesEnt.
enum class PasoAlbaranes { MedioDia, SinCentro, SinAsignar, TodosLosRepartidores };

// The name also becomes the suffix of the GoogleTest name, so it must be unique and hold no spaces
// or punctuation.
struct CasoAlbaranes {
    const char* name;
    PasoAlbaranes paso;
    const char* usuario;
};

const CasoAlbaranes casosAlbaranes[] = {
    {"MedioDiaPlataforma", PasoAlbaranes::MedioDia, "SUR01"},
    {"MedioDiaAdministrador", PasoAlbaranes::MedioDia, "ADM01"},
    {"MedioDiaSinCentro", PasoAlbaranes::SinCentro, "SUR01"},
    {"RepartidorSinAsignar", PasoAlbaranes::SinAsignar, "DEMO"},
    {"TodosLosRepartidores", PasoAlbaranes::TodosLosRepartidores, "DEMO"},
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const CasoAlbaranes& caso, std::ostream* os)
{
    *os << caso.name;
}

class AlbaranesEntregaRoad : public CaminoSesion<CasoAlbaranes> {
protected:
    // A failed ASSERT leaves the test body before cierraVentana, so either window may still be
    // open at this point. A class without an instance gives null and is passed over.
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfImprAlbaranEntrSMD"_s, u"TfImprAlbaranesEnt"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
};

} // namespace

TEST_P(AlbaranesEntregaRoad, AClerkPrintsTheDeliveryNotesByKeys)
{
    const CasoAlbaranes& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    // Picks the window for the case. The half-day branch closes its window and returns, so the
    // code after it serves the other two cases alone.
    const bool medioDia = caso.paso == PasoAlbaranes::MedioDia || caso.paso == PasoAlbaranes::SinCentro;
    if (medioDia) {
        QWidget* f = abreVentana(*w, u"Reparto"_s, {u"Informes"_s, u"Albaranes de entrega SMD"_s}, u"TfImprAlbaranEntrSMD"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acImprAlbaranEntrSMD"_s)->isChecked());
        if (caso.paso == PasoAlbaranes::SinCentro) {
            // Thirty presses of Tab are the limit for reaching the box. Space then clears it,
            // which leaves no regional centre chosen.
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCenReg"_s, 30)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
            // Announced before printing, because the box appears while the print keys are being
            // handled and an unannounced one counts as a problem.
            m_watch.expect(u"Debe indicar al menos un centro regional"_s, QMessageBox::Ok);
            const std::optional<QString> texto = imprimePorTeclado(u"sincentro.pdf"_s);
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the message showed";
            // Both outcomes count as nothing printed: no text at all, or an empty one.
            EXPECT_TRUE(!texto || texto->isEmpty()) << "nothing previews";
        } else {
            const std::optional<QString> texto = imprimePorTeclado(u"mediodia.pdf"_s);
            // The content is checked only when a text came back; once there is one, an empty text
            // is a failure.
            if (texto) {
                ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
                testsupport::esperaEnTexto(*texto, {u"0000000981"_s, u"Farmacia del Norte"_s, u"0000000982"_s, u"Bulto 002"_s});
                EXPECT_FALSE(texto->contains(u"0000000951"_s)) << "another service type";
            }
        }
        cierraVentana(*f, u"TfImprAlbaranEntrSMD"_s, u"acImprAlbaranEntrSMD"_s);
        return;
    }
    QWidget* f = abreVentana(*w, u"Reparto"_s, {u"Informes"_s, u"Impresión de albaranes de entrega"_s}, u"TfImprAlbaranesEnt"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acImprAlbaranesEnt"_s)->isChecked());
    auto* ventana = qobject_cast<TfImprAlbaranesEnt*>(f);
    ASSERT_NE(ventana, nullptr);
    if (caso.paso == PasoAlbaranes::TodosLosRepartidores) {
        // The box starts ticked, which limits the print to notes without a courier. Space clears
        // it and so widens the print to all couriers.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbSinAsignar"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_FALSE(ventana->chbSinAsignar->isChecked());
    }
    const std::optional<QString> texto = imprimePorTeclado(u"repartidores.pdf"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (texto) {
        // Note 0000000951 belongs to courier REP01 and tells the two cases apart: it must be
        // printed with the box cleared and be absent with it ticked. In the ticked case an empty
        // text passes too, since only the absence is checked.
        if (caso.paso == PasoAlbaranes::TodosLosRepartidores) {
            ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
            testsupport::esperaEnTexto(*texto, {u"0000000951"_s, u"REP01"_s});
        } else {
            EXPECT_FALSE(texto->contains(u"0000000951"_s)) << "assigned to REP01\n" << texto->toStdString();
        }
    }
    cierraVentana(*f, u"TfImprAlbaranesEnt"_s, u"acImprAlbaranesEnt"_s);
}

// Makes one test per row of the table, named after it, so a single road can be run by a filter
// such as *SinAsignar.
INSTANTIATE_TEST_SUITE_P(Casos, AlbaranesEntregaRoad, ::testing::ValuesIn(casosAlbaranes),
                         [](const ::testing::TestParamInfo<CasoAlbaranes>& info) { return std::string(info.param.name); });
