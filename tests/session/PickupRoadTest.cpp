// The road of the day's pickups as a branch clerk follows them by keyboard alone: the real program
// (start-up, main window, login) against velda-server --demo --demo-lookups, offscreen, every step
// a key sent to the focused widget. "Recogidas" opens from the main menu by its keys; a demo
// pickup's code is typed, padded as it is left and loaded by Enter; every tab the clerk may see is
// reached by Alt and its letter and read against the demo rows; Esc closes the form and its action;
// the same pickup opens again from the main window's search box. It runs for each login kind (the
// customer and department sessions logged in as the demo walk logs them in) and over the bad inputs:
// an unknown code, a pickup the session may not see, letters in the code, Esc twice
// and the server stopped during a load. Any message box the road does not expect and any English
// text shown fails it.

#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/CabeceraRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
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

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioRecogida {
    Ninguno,
    CodigoDesconocido, // a code of no pickup: the form stays empty, without a message
    NoVisible,         // a pickup the session may not see: the form stays empty, without a message
    LetrasEnCodigo,    // letters typed among the code's digits: the mask keeps the digits
    EscDosVeces,       // Esc closes the loaded pickup's form; a second Esc leaves the main window
    ServidorParado,    // the server stopped during the load: the time limit, then the reconnection
};

// The README's demo logins, all with the password "demo", and the customer with restricted
// incident types.
struct Acceso {
    int tipo; // 0 branch staff, 1 customer, 2 department
    const char* agencia;
    const char* cliente;
    const char* usuario;
};

const Acceso agencia{0, "", "", "DEMO"};
const Acceso centroRegional{0, "", "", "CR01"};
const Acceso administrador{0, "", "", "ADM01"};
const Acceso cliente{1, "000001", "", "00001"};
const Acceso departamento{2, "000001", "00001", "DEP1"};
const Acceso clienteRestringido{1, "000001", "", "00003"};

struct CasoRecogida {
    const char* name;
    const Acceso* acceso;
    const char* codigo; // as typed
    bool tralvo;
    DesvioRecogida desvio;
    const char* indicador; // the header's or toolbar's label the pickup shows; empty for none
    int destinos;          // rows of tbRecDestinos
    int incidencias;       // incident rows the session reads; -1 unchecked
};

const CasoRecogida casosRecogida[] = {
    {"PendienteDeValidar", &agencia, "801", false, DesvioRecogida::Ninguno, "lbRecPendValidar", 0, -1},
    {"ModificadaPorElRemitente", &agencia, "802", false, DesvioRecogida::Ninguno, "lbModDestinatario", 0, -1},
    {"HorarioCambiado", &agencia, "803", false, DesvioRecogida::Ninguno, "lbHorarioMod", 0, -1},
    {"SegundasDirecciones", &agencia, "804", false, DesvioRecogida::Ninguno, "lbVerDirecciones", 0, -1},
    {"TresDestinos", &agencia, "805", false, DesvioRecogida::Ninguno, "", 3, -1},
    {"TiposDeIncidenciaRestringidos", &agencia, "806", false, DesvioRecogida::Ninguno, "", 0, 2},
    {"Tralvo", &agencia, "811", true, DesvioRecogida::Ninguno, "", 0, -1},
    {"CodigoDesconocido", &agencia, "9999", false, DesvioRecogida::CodigoDesconocido, "", 0, -1},
    {"LetrasEnElCodigo", &agencia, "8a0b1", false, DesvioRecogida::LetrasEnCodigo, "lbRecPendValidar", 0, -1},
    {"EscDosVeces", &agencia, "804", false, DesvioRecogida::EscDosVeces, "lbVerDirecciones", 0, -1},
    {"ServidorParadoDuranteLaCarga", &agencia, "803", false, DesvioRecogida::ServidorParado, "lbHorarioMod", 0, -1},
    {"CentroRegional", &centroRegional, "803", false, DesvioRecogida::Ninguno, "lbHorarioMod", 0, -1},
    {"CentroRegionalTralvo", &centroRegional, "811", true, DesvioRecogida::Ninguno, "", 0, -1},
    {"Administrador", &administrador, "805", false, DesvioRecogida::Ninguno, "", 3, -1},
    {"AdministradorTralvo", &administrador, "811", true, DesvioRecogida::Ninguno, "", 0, -1},
    {"Cliente", &cliente, "804", false, DesvioRecogida::Ninguno, "lbVerDirecciones", 0, -1},
    {"ClienteConRecogidaAjena", &cliente, "802", false, DesvioRecogida::NoVisible, "", 0, -1},
    {"Departamento", &departamento, "801", false, DesvioRecogida::Ninguno, "lbRecPendValidar", 0, -1},
    {"DepartamentoConRecogidaAjena", &departamento, "806", false, DesvioRecogida::NoVisible, "", 0, -1},
    {"ClienteConTiposDeIncidenciaRestringidos", &clienteRestringido, "806", false, DesvioRecogida::Ninguno, "", 0, 1},
};

void PrintTo(const CasoRecogida& caso, std::ostream* os)
{
    *os << caso.name;
}

TfRecogidas* formularioRecogidas(bool tralvo)
{
    return qobject_cast<TfRecogidas*>(RegistroVentanas::global().instancia(tralvo ? u"TfRecogidasTralvo"_s : u"TfRecogidas"_s));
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
    const Acceso& acceso = *caso.acceso;
    setDirectorioAplicacion(m_dir.path());
    if (caso.desvio == DesvioRecogida::ServidorParado) {
        // A stopped server is given up on after three seconds.
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
    }
    if (acceso.tipo == 0)
        entraPorTeclado(QString::fromLatin1(acceso.usuario));
    else
        entraComoCliente(QString::fromLatin1(acceso.agencia), QString::fromLatin1(acceso.cliente), QString::fromLatin1(acceso.usuario));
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
    if (caso.desvio == DesvioRecogida::ServidorParado) {
        // The load waits its time limit, retries quietly, then the reconnection window waits for
        // the server, which runs again, and the load ends.
        s_server->pause();
        auto reconexion = std::make_shared<bool>(false);
        road::onNextModal([reconexion](QWidget& ventana) {
            *reconexion = ventana.objectName() == u"fReconexion";
            s_server->resume();
            EXPECT_TRUE(road::waitFor([&ventana] { return !ventana.isVisible(); }, 30000)) << "the server found back";
        });
        road::key(Qt::Key_Return);
        s_server->resume();
        EXPECT_TRUE(road::waitFor([reconexion] { return *reconexion; })) << "the reconnection window";
        ASSERT_TRUE(road::activate(f)) << "the form again once the reconnection window closed";
    } else {
        road::key(Qt::Key_Return);
    }
    if (caso.desvio == DesvioRecogida::CodigoDesconocido || caso.desvio == DesvioRecogida::NoVisible) {
        EXPECT_FALSE(f.Recogida().Cargado()) << "the form stays empty";
        EXPECT_TRUE(f.Cabecera().lbRecPendValidar->isHidden());
        EXPECT_FALSE(f.Recogida().Recogidas().isActive() && !f.Recogida().Recogidas().isEmpty()) << "no row of the pickup";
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

    if (caso.desvio == DesvioRecogida::EscDosVeces) {
        // The first Esc closes the form; the second reaches the main window, which stays, asking nothing.
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !formularioRecogidas(false); })) << "the first Esc closes";
        EXPECT_FALSE(AccionPrincipal(u"acRecogidas"_s)->isChecked());
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << "the second Esc leaves the program running";
        EXPECT_EQ(fMainClient, &w);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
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
    if (caso.tralvo) {
        EXPECT_FALSE(visibles.contains(u"tsAsignacion"_s)) << "Tralvo has no courier assignments";
        EXPECT_FALSE(visibles.contains(u"tsSeguimiento"_s));
    } else if (acceso.tipo == 0) {
        EXPECT_TRUE(visibles.contains(u"tsAsignacion"_s));
        EXPECT_TRUE(visibles.contains(u"tsSeguimiento"_s));
    }
    if (acceso.tipo == 0) {
        EXPECT_FALSE(visibles.contains(u"tsIntervencionesAC"_s)) << "no branch user sees the interventions";
    }
    // The incidents the session may read, their tab shown.
    if (caso.incidencias >= 0) {
        dataset::MemTable* incidencias = f.Recogida().Tabla(FuenteRecogida::Incidencias);
        ASSERT_NE(incidencias, nullptr);
        EXPECT_EQ(incidencias->recordCount(), caso.incidencias);
        const int tipo = incidencias->fieldIndex(u"V_COD_TIPO_INC"_s);
        for (int r = 0; acceso.tipo != 0 && r < incidencias->recordCount(); ++r) {
            EXPECT_EQ(incidencias->valueAt(r, tipo).toString(), u"AUS"_s) << "only the customer's incident types";
        }
    }

    // Esc closes the form and unchecks its action.
    m_watch.check();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&] { return !formularioRecogidas(caso.tralvo); }));
    EXPECT_FALSE(accion->isChecked());

    // The same pickup from the main window's search box: "Recogida", its code, Enter.
    if (!caso.tralvo && acceso.tipo == 0 && caso.desvio == DesvioRecogida::Ninguno) {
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
