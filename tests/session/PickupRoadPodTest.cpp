// The pickup's proof of delivery as a branch clerk records it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// A demo pickup opens from the main menu by its code; on "Com&probante" its "Editar" opens the
// proof, who handed the goods over and the identity number are typed and F12 saves it; opened
// again, the proof reads back. A pickup whose incident wants a name or number refuses an empty
// proof with its message and keeps it in edit, and Esc drops it. Any message box the road does not
// expect and any English text shown fails it.

#include "pickups/form/PaginaPOD.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoPod {
    const char* name;
    const char* codigo;
    const char* nombre; // typed into "Nombre"
    const char* dni;    // typed into "D.N.I."
    QString mensaje;    // the refusal F12 shows; empty: saved
};

const QList<CasoPod> casosPod{
    {"QuienEntregaYSuDni", "805", "Ana Ruiz", "12345678Z", {}},
    {"SinIncidenciasVacio", "802", "", "", {}},
    {"IncidenciaQuePideNombre", "806", "", "", u"Hay incidencias que requieren nombre o DNI en el POD de la recogida"_s},
    {"IncidenciaConNombre", "806", "Luis Gil", "", {}},
};

void PrintTo(const CasoPod& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadPod : public CaminoSesion<CasoPod> {
protected:
    // The pickup opened from the main menu by its code, then the proof tab by Alt+P.
    TfRecogidas* abre(TfMainClient& w, const QString& codigo)
    {
        return AbreRecogidaEnPestana(w, codigo, m_watch, Qt::Key_P, [](TfRecogidas& f) { return &f.POD(); });
    }
    // Esc closes the form, the proof's edit dropped first when it lasts.
    void cierra(TfRecogidas& f)
    {
        CierraRecogidaPorEsc(f, [](const QPointer<TfRecogidas>& vivo) {
            if (vivo && vivo->POD().EditandoPOD())
                road::key(Qt::Key_Escape);
            if (vivo)
                road::key(Qt::Key_Escape);
        });
    }
};

} // namespace

TEST_P(PickupRoadPod, AClerkRecordsWhoHandedThePickupOverAndReadsItBack)
{
    const CasoPod& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    TfRecogidas* abierto = abre(w, QString::fromLatin1(caso.codigo));
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;

    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaPOD::Editar))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&f] { return f.POD().EditandoPOD(); }));
    ASSERT_EQ(road::focusedName(), u"cdbeNomPOD"_s) << "Editar opens the proof for typing";
    for (int i = 0; i < f.Pestanas().count(); ++i)
        EXPECT_EQ(f.Pestanas().isTabEnabled(i), f.Pestanas().widget(i) == &f.POD()) << i;
    road::type(QString::fromUtf8(caso.nombre));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeDNIPOD"_s, 5));
    road::type(QString::fromLatin1(caso.dni));
    if (!caso.mensaje.isEmpty())
        m_watch.expect(caso.mensaje, QMessageBox::Ok);
    road::key(Qt::Key_F12);
    if (!caso.mensaje.isEmpty()) {
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_TRUE(f.POD().EditandoPOD()) << "the refused proof stays in edit";
        cierra(f);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(road::waitFor([&f] { return !f.POD().EditandoPOD(); })) << m_watch.problems().join(u'\n').toStdString();
    cierra(f);

    TfRecogidas* otra = abre(w, QString::fromLatin1(caso.codigo));
    ASSERT_NE(otra, nullptr);
    const dataset::MemTable& pod = otra->Recogida().Pod();
    ASSERT_TRUE(road::waitFor([&pod] { return pod.isActive() && pod.recordCount() == 1; }));
    EXPECT_EQ(pod.value(u"V_NOM"_s).toString(), QString::fromUtf8(caso.nombre));
    EXPECT_EQ(pod.value(u"V_DNI"_s).toString(), QString::fromLatin1(caso.dni));
    EXPECT_EQ(pod.value(u"V_COD_USU_ALTA"_s).toString(), u"DEMO"_s);
    cierra(*otra);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadPod, ::testing::ValuesIn(casosPod),
                         [](const ::testing::TestParamInfo<CasoPod>& info) { return std::string(info.param.name); });
