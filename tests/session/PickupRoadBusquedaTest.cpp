// The pickup search of the pickup form as a branch clerk walks it by keyboard alone: the real
// program against velda-server --demo --demo-lookups, offscreen, logged in as DEMO; "Recogidas"
// opens the pickup form, F3 in its code opens "Búsqueda de recogidas", F5 lists today's pickups
// page by page, the arrows walk to the third one and Enter takes it: the form shows it. The Tralvo
// form ("Envíos", "Tralvo") opens its own search, "Búsqueda de tralvo", which lists only the
// web-scheduled pickups and gives the form the one Enter takes. A second search, cancelled by Esc,
// leaves the pickup shown. Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/reports/TfConsRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoBusqueda {
    const char* name;
    // The Tralvo form and its search instead of the pickup form's.
    bool tralvo = false;
    // The row Enter takes, counted from the first.
    int fila = 2;
};
const CasoBusqueda casosBusqueda[] = {{"Agencia"}, {"Tralvo", true, 0}};

void PrintTo(const CasoBusqueda& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupRoadBusqueda : public CaminoSesion<CasoBusqueda> {};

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
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    ASSERT_TRUE(road::activate(*principal));
    ASSERT_NE(testsupport::abreMenuPrincipal(tralvo ? u"Envíos"_s : u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({tralvo ? u"Tralvo"_s : u"Recogidas"_s}));
    ASSERT_TRUE(road::waitFor([tralvo] { return FormularioRecogidasAbierto(tralvo) && FormularioRecogidasAbierto(tralvo)->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas& f = *FormularioRecogidasAbierto(tralvo);
    ASSERT_TRUE(road::activate(f));
    ASSERT_EQ(road::focusedName(), u"meCod"_s);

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
        road::key(Qt::Key_F5);
        road::waitFor([&] { return tabla.isActive() || !m_watch.problems().isEmpty(); });
        ASSERT_TRUE(tabla.isActive()) << m_watch.problems().join(u'\n').toStdString();
        for (int i = 0; i < tabla.recordCount(); ++i)
            todas->append(tabla.valueAt(i, tabla.fieldIndex(u"V_COD"_s)).toString());
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvConsRecogidas"_s));
        // The case's row, whichever it is.
        for (int i = 0; i < caso.fila; ++i)
            road::key(Qt::Key_Down);
        *elegida = tabla.value(u"V_COD"_s).toString();
        road::key(Qt::Key_Return);
        *hecho = true;
    });
    road::key(Qt::Key_F3);
    ASSERT_TRUE(road::waitFor([tralvo] {
        return qobject_cast<TfConsRecogidas*>(WindowRegistry::global().instance(tralvo ? u"fConsRecogidasTralvo"_s : u"fConsRecogidas"_s));
    }));
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(*activada);
    ASSERT_TRUE(road::waitFor([hecho] { return *hecho && !QApplication::activeModalWidget(); }))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(*titulo, tralvo ? u"Búsqueda de tralvo"_s : u"Búsqueda de recogidas"_s);
    if (tralvo) { // the demo's web-scheduled pickup of today, and none of the others
        EXPECT_EQ(*todas, QStringList{u"0000000852"_s});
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
