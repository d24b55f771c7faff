// The road of the day's pickups as a branch clerk follows them by keyboard alone: the real program
// (start-up, main window, login) against velda-server --demo --demo-lookups, offscreen, every step
// a key sent to the focused widget. "Recogidas" opens from the main menu by its keys; a demo
// pickup's code is typed, padded as it is left and loaded by Enter; every tab the clerk may see is
// reached by Alt and its letter and read against the demo rows; Esc closes the form and its action;
// the same pickup opens again from the main window's search box. Any
// message box the road does not expect and any English text shown fails it.

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/widgets/TextEdit.h"
#include "session/Arranque.h"
#include "session/TfLogin.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SessionGuard.h"
#include "tests/support/Teclado.h"
#include "tests/support/TempDir.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioRecogida {
    Ninguno,
    CodigoDesconocido, // a code of no pickup: the form stays empty, without a message
    LetrasEnCodigo,    // letters typed among the code's digits: the mask keeps the digits
};

struct CasoRecogida {
    const char* name;
    const char* codigo; // as typed
    bool tralvo;
    DesvioRecogida desvio;
    const char* indicador; // the header's or toolbar's label the pickup shows; empty for none
    int destinos;          // rows of tbRecDestinos
};

const CasoRecogida casosRecogida[] = {
    {"PendienteDeValidar", "801", false, DesvioRecogida::Ninguno, "lbRecPendValidar", 0},
    {"ModificadaPorElRemitente", "802", false, DesvioRecogida::Ninguno, "lbModDestinatario", 0},
    {"HorarioCambiado", "803", false, DesvioRecogida::Ninguno, "lbHorarioMod", 0},
    {"SegundasDirecciones", "804", false, DesvioRecogida::Ninguno, "lbVerDirecciones", 0},
    {"TresDestinos", "805", false, DesvioRecogida::Ninguno, "", 3},
    {"TiposDeIncidenciaRestringidos", "806", false, DesvioRecogida::Ninguno, "", 0},
    {"Tralvo", "811", true, DesvioRecogida::Ninguno, "", 0},
    {"CodigoDesconocido", "9999", false, DesvioRecogida::CodigoDesconocido, "", 0},
    {"LetrasEnElCodigo", "8a0b1", false, DesvioRecogida::LetrasEnCodigo, "lbRecPendValidar", 0},
};

void PrintTo(const CasoRecogida& caso, std::ostream* os)
{
    *os << caso.name;
}

TfRecogidas* formularioRecogidas(bool tralvo)
{
    return qobject_cast<TfRecogidas*>(WindowRegistry::global().instance(tralvo ? u"TfRecogidasTralvo"_s : u"TfRecogidas"_s));
}

class PickupRoad : public CaminoSesion<CasoRecogida> {
protected:
    // "Recogidas" (or "Tralvo", under "Envíos") from the main menu by F10, the arrows and Enter.
    void abre(TfMainClient& w, bool tralvo)
    {
        ASSERT_TRUE(road::activate(w));
        ASSERT_NE(testsupport::abreMenuPrincipal(tralvo ? u"Envíos"_s : u"Recogidas"_s), nullptr);
        ASSERT_TRUE(testsupport::eligeEnMenu({tralvo ? u"Tralvo"_s : u"Recogidas"_s}));
        ASSERT_TRUE(road::waitFor([tralvo] { return formularioRecogidas(tralvo) && formularioRecogidas(tralvo)->isVisible(); }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*formularioRecogidas(tralvo)));
    }
};

} // namespace

TEST_P(PickupRoad, AClerkOpensADemoPickupByItsCodeAndReadsItsTabs)
{
    const CasoRecogida& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    entraPorTeclado();
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();

    abre(w, caso.tralvo);
    TfRecogidas& f = *formularioRecogidas(caso.tralvo);
    QAction* accion = AccionPrincipal(caso.tralvo ? u"acRecTralvo"_s : u"acRecogidas"_s);
    ASSERT_NE(accion, nullptr);
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), caso.tralvo ? u"Tralvo"_s : u"Mantenimientos de recogidas"_s);
    ASSERT_EQ(road::focusedName(), u"meCod"_s) << "the form opens on the code";

    // The code typed, left by Tab (padded to ten digits), back by Shift+Tab, loaded by Enter.
    road::type(QString::fromLatin1(caso.codigo));
    road::key(Qt::Key_Tab);
    const QString digitos = QString::fromLatin1(caso.codigo).remove(QRegularExpression(u"[^0-9]"_s));
    const QString codigo = digitos.rightJustified(10, u'0');
    EXPECT_EQ(f.Cabecera().meCod->text(), codigo);
    ASSERT_TRUE(road::backUntil(u"meCod"_s, 5));
    road::key(Qt::Key_Return);
    if (caso.desvio == DesvioRecogida::CodigoDesconocido) {
        EXPECT_FALSE(f.Recogida().Cargado()) << "an unknown code clears the form";
        EXPECT_TRUE(f.Cabecera().lbRecPendValidar->isHidden());
    } else {
        ASSERT_TRUE(road::waitFor([&] { return f.Recogida().Cargado(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f.Recogida().Clave(), codigo);
        EXPECT_EQ(f.Cabecera().meCod->text(), codigo);
        for (const char* indicador : {"lbRecPendValidar", "lbModDestinatario", "lbHorarioMod", "lbVerDirecciones"}) {
            auto* l = f.findChild<QLabel*>(QString::fromLatin1(indicador));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(!l->isHidden(), qstrcmp(indicador, caso.indicador) == 0) << indicador;
        }
        if (dataset::MemTable* destinos = f.Recogida().Destinos()) {
            EXPECT_EQ(destinos->recordCount(), caso.destinos);
        }
        // The branch hints of the demo's branch.
        EXPECT_TRUE(f.findChild<QWidget*>(u"edCodAgeOri"_s)->toolTip().startsWith(u"Tlf."_s));
    }

    // Every visible tab by Alt and its caption's letter, each loading its tables when shown.
    QTabWidget& t = f.Pestanas();
    QStringList visibles;
    for (int i = 0; i < t.count(); ++i) {
        if (!t.isTabVisible(i))
            continue;
        visibles.append(t.widget(i)->objectName());
        const QString caption = t.tabText(i);
        const int amp = caption.indexOf(u'&');
        if (amp < 0)
            continue;
        road::key(static_cast<Qt::Key>(Qt::Key_A + (caption.at(amp + 1).toUpper().unicode() - u'A')), Qt::AltModifier);
        EXPECT_EQ(t.currentIndex(), i) << caption.toStdString();
    }
    EXPECT_EQ(visibles.contains(u"tsAsignacion"_s), !caso.tralvo) << "Tralvo has no courier assignments";
    EXPECT_EQ(visibles.contains(u"tsSeguimiento"_s), !caso.tralvo);
    EXPECT_FALSE(visibles.contains(u"tsIntervencionesAC"_s)) << "no branch user sees the interventions";

    // Esc closes the form and unchecks its action.
    m_watch.check();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&] { return !formularioRecogidas(caso.tralvo); }));
    EXPECT_FALSE(accion->isChecked());

    // The same pickup from the main window's search box: "Recogida", its code, Enter.
    if (!caso.tralvo && caso.desvio == DesvioRecogida::Ninguno) {
        ASSERT_TRUE(road::activate(w));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"icbModo"_s));
        // The combo takes its entry by the typed letter (Down moves on to the next field).
        road::type(u"R"_s);
        ASSERT_EQ(w.findChild<QComboBox*>(u"icbModo"_s)->currentText(), u"Recogida"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edBuscar"_s));
        road::type(codigo);
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([] { return formularioRecogidas(false) && formularioRecogidas(false)->isVisible(); }))
            << w.findChild<QLabel*>(u"lbBuscador"_s)->text().toStdString() << m_watch.problems().join(u'\n').toStdString()
            << road::focusedName().toStdString();
        TfRecogidas& g = *formularioRecogidas(false);
        EXPECT_EQ(g.Recogida().Clave(), codigo);
        EXPECT_EQ(g.Cabecera().meCod->text(), codigo);
        EXPECT_TRUE(accion->isChecked());
        ASSERT_TRUE(road::activate(g));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !formularioRecogidas(false); }));
        EXPECT_FALSE(accion->isChecked());
    }
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoad, ::testing::ValuesIn(casosRecogida),
                         [](const ::testing::TestParamInfo<CasoRecogida>& info) { return std::string(info.param.name); });
