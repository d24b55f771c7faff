// The pickup search of the pickup form as a clerk walks it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen; "Recogidas" opens the pickup form, F3 in
// its code opens "Búsqueda de recogidas", F5 lists today's pickups page by page, the arrows walk to
// the third one and Enter takes it: the form shows it. A second search, cancelled by Esc, leaves it
// shown. Over the login kinds (a branch's user, a customer, a user whose profile only looks) and
// the bad inputs that matter ("Hasta" before "Desde", a quote in a condition, the server stopped
// during the search). The Tralvo form ("Envíos", "Tralvo") opens its own search, "Búsqueda de
// tralvo", which lists only the web-scheduled pickups and gives the form the one Enter takes. Any
// message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "base/FicherosLocales.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/reports/TfConsRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridTableView.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QTableWidget>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class AccesoBusqueda { Agencia, Cliente, Consulta };

enum class DesvioBusqueda {
    Ninguno,
    HastaAntesDeDesde, // "Hasta" typed the day before "Desde": no pickup, no message
    ComillaEnCondicion, // "O'Brien" typed in a condition: one quoted literal, no pickup
    ServidorParado,    // the server stopped during F5: the reconnection window, then the rows
};

struct CasoBusqueda {
    const char* name;
    AccesoBusqueda acceso;
    DesvioBusqueda desvio;
    // The Tralvo form and its search instead of the pickup form's.
    bool tralvo = false;
};
const CasoBusqueda casosBusqueda[] = {
    {"Agencia", AccesoBusqueda::Agencia, DesvioBusqueda::Ninguno},
    {"Cliente", AccesoBusqueda::Cliente, DesvioBusqueda::Ninguno},
    {"SoloLectura", AccesoBusqueda::Consulta, DesvioBusqueda::Ninguno},
    {"HastaAntesDeDesde", AccesoBusqueda::Agencia, DesvioBusqueda::HastaAntesDeDesde},
    {"ComillaEnCondicion", AccesoBusqueda::Agencia, DesvioBusqueda::ComillaEnCondicion},
    {"ServidorParado", AccesoBusqueda::Agencia, DesvioBusqueda::ServidorParado},
    {"Tralvo", AccesoBusqueda::Agencia, DesvioBusqueda::Ninguno, true},
};

void PrintTo(const CasoBusqueda& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadBusqueda : public CaminoSesion<CasoBusqueda> {
protected:
    // The program started by the case's login; a stopped server is given up on after three seconds.
    TfMainClient* arranca(const CasoBusqueda& caso)
    {
        setDirectorioAplicacion(m_dir.path());
        if (caso.desvio == DesvioBusqueda::ServidorParado) {
            QFile ini(FicheroConfiguracionLocal());
            EXPECT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
            EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
        }
        if (caso.acceso != AccesoBusqueda::Cliente)
            return arrancaPorTeclado(caso.acceso == AccesoBusqueda::Consulta ? u"CON01"_s : u"DEMO"_s);
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
        Arranca();
        if (!fMainClient)
            return nullptr;
        TfMainClient* w = fMainClient;
        const bool visible = road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000);
        EXPECT_TRUE(visible) << m_watch.problems().join(u'\n').toStdString();
        return visible ? w : nullptr;
    }
};

// "O'Brien" typed by keys in the value of a new condition row: "+" by Space, the row's "Valor"
// cell by the arrows, F2 and Enter.
void EscribeCondicion(const QString& valor)
{
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdFiltroDatosAnadir"_s));
    road::key(Qt::Key_Space);
    for (int i = 0; i < 40 && !qobject_cast<QTableWidget*>(QApplication::focusWidget()); ++i)
        road::key(Qt::Key_Tab);
    auto* tabla = qobject_cast<QTableWidget*>(QApplication::focusWidget());
    ASSERT_NE(tabla, nullptr) << road::focusedName().toStdString();
    ASSERT_EQ(tabla->rowCount(), 1);
    road::key(Qt::Key_Home);
    road::key(Qt::Key_Right);
    road::key(Qt::Key_Right);
    ASSERT_EQ(tabla->currentColumn(), 2) << "the column \"Valor\"";
    road::key(Qt::Key_F2);
    road::type(valor);
    road::key(Qt::Key_Return);
    ASSERT_EQ(tabla->item(0, 2)->text(), valor);
}

// Runs the step on the search once it shows, activated as a window system would (the offscreen
// platform may not have activated it yet).
void EnLaBusqueda(std::function<void(TfConsRecogidas&)> paso)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, paso = std::move(paso)] {
        auto* busqueda = qobject_cast<TfConsRecogidas*>(QApplication::activeModalWidget());
        if (!busqueda || !busqueda->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (!road::activate(*busqueda)) {
            ADD_FAILURE() << "the search never became the active window";
            busqueda->reject();
            return;
        }
        paso(*busqueda);
    });
    poll->start(0);
}

} // namespace

TEST_P(PickupRoadBusqueda, F3FindsTodaysPickupAndEnterLoadsItIntoTheForm)
{
    const CasoBusqueda& caso = GetParam();
    const bool tralvo = caso.tralvo;
    TfMainClient* principal = arranca(caso);
    ASSERT_NE(principal, nullptr);
    ASSERT_TRUE(road::activate(*principal));
    ASSERT_NE(testsupport::abreMenuPrincipal(tralvo ? u"Envíos"_s : u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({tralvo ? u"Tralvo"_s : u"Recogidas"_s}));
    ASSERT_TRUE(road::waitFor([tralvo] { return FormularioRecogidasAbierto(tralvo) && FormularioRecogidasAbierto(tralvo)->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas& f = *FormularioRecogidasAbierto(tralvo);
    ASSERT_TRUE(road::activate(f));
    ASSERT_EQ(road::focusedName(), u"meCod"_s);

    // Whether the road ends taking a pickup.
    const bool toma = caso.desvio == DesvioBusqueda::Ninguno || caso.desvio == DesvioBusqueda::ServidorParado;
    auto hecho = std::make_shared<bool>(false);
    auto activada = std::make_shared<bool>(false);
    auto elegida = std::make_shared<QString>();
    auto titulo = std::make_shared<QString>();
    auto todas = std::make_shared<QStringList>();
    EnLaBusqueda([=, this](TfConsRecogidas& busqueda) {
        *activada = true;
        const auto cierra = qScopeGuard([&busqueda, hecho] {
            if (!*hecho)
                busqueda.reject();
        });
        *titulo = busqueda.windowTitle();
        dataset::MemTable& tabla = tralvo ? fcdmConsultas->tbConsTralvo : fcdmConsultas->tbConsRecogidas;
        const QDate ayer = QDate::currentDate().addDays(-1);
        if (caso.desvio == DesvioBusqueda::HastaAntesDeDesde) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s));
            road::typeOver(ayer.toString(widgets::displayFormats().date));
            road::key(Qt::Key_Tab);
        } else if (caso.desvio == DesvioBusqueda::ComillaEnCondicion) {
            EscribeCondicion(u"O'Brien"_s);
        }
        if (caso.desvio == DesvioBusqueda::ServidorParado) {
            // The search waits its time limit, retries quietly, then the reconnection window waits
            // for the server, which runs again, and the rows arrive.
            auto reconexion = std::make_shared<bool>(false);
            auto* poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, poll, [poll, reconexion] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal->objectName() != u"fReconexion"_s || !modal->isVisible())
                    return;
                poll->stop();
                poll->deleteLater();
                *reconexion = true;
                s_server->resume();
            });
            poll->start(0);
            s_server->pause();
            road::key(Qt::Key_F5);
            s_server->resume();
            EXPECT_TRUE(road::waitFor([reconexion] { return *reconexion; })) << "the reconnection window";
            ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget() || qobject_cast<TfConsRecogidas*>(QApplication::activeModalWidget()); }, 30000));
            ASSERT_TRUE(road::activate(busqueda)) << "the search again once the reconnection window closed";
        } else {
            road::key(Qt::Key_F5);
        }
        road::waitFor([&] { return tabla.isActive() || !m_watch.problems().isEmpty(); });
        ASSERT_TRUE(tabla.isActive()) << m_watch.problems().join(u'\n').toStdString();
        switch (caso.desvio) {
        case DesvioBusqueda::HastaAntesDeDesde:
            EXPECT_TRUE(busqueda.Consulta().contains(u" and R.D_FEC_REC <= '"_s + ayer.toString(u"yyyyMMdd"_s) + u"'"_s))
                << busqueda.Consulta().toStdString();
            EXPECT_EQ(tabla.recordCount(), 0) << "no pickup between today and yesterday";
            break;
        case DesvioBusqueda::ComillaEnCondicion:
            EXPECT_TRUE(busqueda.Consulta().contains(u" and (R.V_COD like '%O''Brien%')"_s)) << busqueda.Consulta().toStdString();
            EXPECT_EQ(tabla.recordCount(), 0);
            break;
        default:
            ASSERT_GT(tabla.recordCount(), 0) << "today's demo pickups";
            break;
        }
        if (tralvo) {
            widgets::GridTableView& vista = *busqueda.tvConsRecogidas();
            for (int fila = 0; fila < vista.rowCount(); ++fila)
                todas->append(vista.cellText(fila, vista.columnByField(u"V_COD"_s)));
        }
        if (caso.acceso == AccesoBusqueda::Cliente) {
            // Read off the grid: the table's cursor at its end would ask for the next page.
            widgets::GridTableView& vista = *busqueda.tvConsRecogidas();
            for (int fila = 0; fila < vista.rowCount(); ++fila)
                EXPECT_EQ(vista.cellText(fila, vista.columnByField(u"V_COD_CLI"_s)), u"00001"_s) << "a customer sees only its own pickups";
        }
        if (!toma) {
            // Esc leaves the form as it was.
            *hecho = true;
            road::key(Qt::Key_Escape);
            return;
        }
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvConsRecogidas"_s));
        // The third row, whichever it is (or the last, when fewer).
        for (int i = 0; i < qMin(2, tabla.recordCount() - 1); ++i)
            road::key(Qt::Key_Down);
        *elegida = tabla.value(u"V_COD"_s).toString();
        road::key(Qt::Key_Return);
        *hecho = true;
    });
    road::key(Qt::Key_F3);
    ASSERT_TRUE(road::waitFor([tralvo] {
        return qobject_cast<TfConsRecogidas*>(RegistroVentanas::global().instancia(tralvo ? u"fConsRecogidasTralvo"_s : u"fConsRecogidas"_s));
    }));
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 40000));
    ASSERT_TRUE(*activada);
    ASSERT_TRUE(road::waitFor([hecho] { return *hecho && !QApplication::activeModalWidget(); }))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(*titulo, tralvo ? u"Búsqueda de tralvo"_s : u"Búsqueda de recogidas"_s);
    if (tralvo) { // the demo's web-scheduled pickup of today, and none of the others
        EXPECT_EQ(*todas, QStringList{u"0000000852"_s});
    }
    if (!toma) {
        ASSERT_TRUE(road::activate(f));
        EXPECT_FALSE(f.Recogida().Cargado()) << "nothing taken";
        CierraRecogidaPorEsc(f);
        EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(road::waitFor([&f] { return f.Recogida().Cargado(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_FALSE(elegida->isEmpty());
    EXPECT_EQ(f.Recogida().Clave(), *elegida);
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(road::focusedName(), u"meCod"_s) << "the focus back on the code";

    // The same instance again; Esc leaves the pickup shown.
    EnLaBusqueda([](TfConsRecogidas&) { road::key(Qt::Key_Escape); });
    road::key(Qt::Key_F3);
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(f.Recogida().Clave(), *elegida);
    CierraRecogidaPorEsc(f);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadBusqueda, ::testing::ValuesIn(casosBusqueda),
                         [](const ::testing::TestParamInfo<CasoBusqueda>& info) { return std::string(info.param.name); });
