// The road of the supervisor's control reading by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen. "Trazabilidad", "Trazabilidad control supervisor"
// opens the window; the reading point is typed and left by Tab (the administrators' own point only
// for an administrator), then each parcel label is typed as a scanner does, text then Enter: the
// administrator sees the shipment's parcels, those read and those left, the edit emptied for the
// next label; Esc closes the window. The branch's user is told that only an administrator reads,
// and nothing reaches the server; the other branch's user, without the menu entry, cannot open it. The bad labels: 20 characters, an unknown
// shipment, letters, each answered by the error window and the counters kept. Any message box the
// road does not expect and any English text fails it.

#include "distribution/assignment/TfTrazControlSup.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "shipments/routines/TfEnvError.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoControlSup { Lee, NoAdministrador, SinMenu, Etiqueta20, EnvioDesconocido, Letras };

struct CasoControlSup {
    const char* name;
    PasoControlSup paso;
    const char* usuario;
    // The reading point typed and its description once left; an empty one: not offered.
    const char* punto;
    const char* descripcion;
};

// The demo's 0000000953 of branch 000001, two parcels, to 28003.
QString etiquetaRoadControlSup(const char* bulto)
{
    return u"0000010000000953"_s + QString::fromLatin1(bulto) + u"28003"_s;
}

const CasoControlSup casosControlSup[] = {
    {"Administrador", PasoControlSup::Lee, "ADM01", "PL0010", "Control de supervisor"},
    {"Sucursal", PasoControlSup::NoAdministrador, "DEMO", "PL0010", ""},
    {"OtraSucursal", PasoControlSup::SinMenu, "NOR01", "", ""},
    {"Etiqueta20", PasoControlSup::Etiqueta20, "ADM01", "PL0001", "Muelle de llegada"},
    {"EnvioDesconocido", PasoControlSup::EnvioDesconocido, "ADM01", "PL0001", "Muelle de llegada"},
    {"Letras", PasoControlSup::Letras, "ADM01", "PL0001", "Muelle de llegada"},
};

void PrintTo(const CasoControlSup& caso, std::ostream* os)
{
    *os << caso.name;
}

TfTrazControlSup* controlSupAbierto()
{
    return qobject_cast<TfTrazControlSup*>(RegistroVentanas::global().instancia(u"TfTrazControlSup"_s));
}

class TrazControlSupRoad : public CaminoSesion<CasoControlSup> {
protected:
    void antesDeTerminar() override
    {
        if (TfTrazControlSup* f = controlSupAbierto())
            f->close();
    }
    QStringList contadores(const TfTrazControlSup& f) const { return {f.lbTB->text(), f.lbL->text(), f.lbR->text()}; }
    // A label typed and taken by Enter.
    void lee(const QString& etiqueta)
    {
        ASSERT_EQ(road::focusedName(), u"meEnvio"_s);
        road::type(etiqueta);
        road::key(Qt::Key_Return);
    }
    // A label the server or the label split refuses: the error window, closed by Esc.
    void leeRechazada(TfTrazControlSup& f, const QString& etiqueta, int error)
    {
        auto visto = std::make_shared<int>(-100);
        road::onNextModal([visto](QWidget& w) {
            auto* ventana = qobject_cast<TfEnvError*>(&w);
            ASSERT_NE(ventana, nullptr) << w.objectName().toStdString();
            *visto = ventana->Error();
            road::key(Qt::Key_Escape);
        });
        lee(etiqueta);
        ASSERT_TRUE(road::waitFor([visto] { return *visto != -100 && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*visto, error);
        ASSERT_TRUE(road::activate(f));
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
    }
};

} // namespace

TEST_P(TrazControlSupRoad, ASupervisorReadsLabelsAtAReadingPoint)
{
    const CasoControlSup& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acTrazControlSup"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Trazabilidad"_s), nullptr);
    if (caso.paso == PasoControlSup::SinMenu) {
        EXPECT_FALSE(testsupport::eligeEnMenu({u"Trazabilidad control supervisor"_s}));
        road::key(Qt::Key_Escape);
        EXPECT_EQ(controlSupAbierto(), nullptr);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Trazabilidad control supervisor"_s}));
    ASSERT_TRUE(road::waitFor([] { return controlSupAbierto() && controlSupAbierto()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfTrazControlSup& f = *controlSupAbierto();
    ASSERT_TRUE(road::activate(f));
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Trazabilidad control supervisor"_s);
    EXPECT_EQ(contadores(f), (QStringList{u"0"_s, u"0"_s, u"0"_s}));

    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPuntoLect"_s));
    road::type(QString::fromLatin1(caso.punto));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s));
    EXPECT_EQ(f.edCodPuntoLect->text(), QString::fromUtf8(caso.descripcion));
    EXPECT_EQ(f.beCodPuntoLect->text().isEmpty(), !*caso.descripcion) << "a point not offered is emptied";

    switch (caso.paso) {
    case PasoControlSup::Lee:
        lee(etiquetaRoadControlSup("001"));
        ASSERT_TRUE(road::waitFor([&] { return f.lbTB->text() == u"2"_s; })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(contadores(f), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
        lee(etiquetaRoadControlSup("002"));
        EXPECT_EQ(contadores(f), (QStringList{u"2"_s, u"2"_s, u"0"_s}));
        EXPECT_EQ(road::focusedName(), u"meEnvio"_s) << "ready for the next label";
        break;
    case PasoControlSup::SinMenu: break;
    case PasoControlSup::NoAdministrador: {
        const qsizetype antes = s_server->callLog().size();
        m_watch.expect(u"Solo un usuario administrador puede trazar"_s, QMessageBox::Ok);
        lee(etiquetaRoadControlSup("001"));
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(f.meEnvio->text(), etiquetaRoadControlSup("001")) << "the label stays";
        EXPECT_EQ(contadores(f), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
        int lecturas = 0;
        const auto log = s_server->callLog();
        for (qsizetype i = antes; i < log.size(); ++i)
            lecturas += log[i].detail.startsWith(u"PA_GRABA_TRAZ_CONTROL_SUP"_s) ? 1 : 0;
        EXPECT_EQ(lecturas, 0) << "nothing is sent";
        break;
    }
    case PasoControlSup::Etiqueta20:
        leeRechazada(f, u"00000100000009530010"_s, -1);
        break;
    case PasoControlSup::EnvioDesconocido:
        leeRechazada(f, u"000001999999999900128003"_s, 4);
        break;
    case PasoControlSup::Letras:
        leeRechazada(f, u"ABCDEFGHIJKLMNOPQRSTUVWX"_s, 4);
        break;
    }
    if (caso.paso != PasoControlSup::Lee) {
        EXPECT_EQ(contadores(f), (QStringList{u"0"_s, u"0"_s, u"0"_s})) << "the counters keep their values";
    }

    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return controlSupAbierto() == nullptr || !controlSupAbierto()->isVisible(); }));
    EXPECT_FALSE(accion->isChecked()) << "closing unchecks the action";
}

INSTANTIATE_TEST_SUITE_P(Casos, TrazControlSupRoad, ::testing::ValuesIn(casosControlSup),
                         [](const ::testing::TestParamInfo<CasoControlSup>& info) { return std::string(info.param.name); });
