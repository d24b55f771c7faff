// The road of the pickup validation as a branch clerk walks it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, logged in as DEMO; "Recogidas",
// "Validación de recogidas" opens the window; the origin agencies narrowed to the first one on its
// tab by keys, F5 lists the demo's pickups to validate, F11 opens the first one in the validation
// mode and Esc closes it; "Validar todos" asks with the count, reports it, and the rows leave the
// list; Esc closes the window. Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/reports/PaginaListaFiltro.h"
#include "pickups/reports/TfInfRecCli.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridTableView.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoValRec {
    const char* name;
};
const CasoValRec casosValRec[] = {{"Agencia"}};

void PrintTo(const CasoValRec& caso, std::ostream* os)
{
    *os << caso.name;
}

class ValRecRoad : public CaminoSesion<CasoValRec> {};

TfInfRecCli* ValidacionAbierta()
{
    return qobject_cast<TfInfRecCli*>(WindowRegistry::global().instance(u"TfInfRecCli"_s));
}

} // namespace

TEST_P(ValRecRoad, TheClerkFiltersListsOpensAPickupAndValidatesTheListedOnesAfterTheCount)
{
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    QAction* accion = AccionPrincipal(u"acValRec"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Validación de recogidas"_s}));
    ASSERT_TRUE(road::waitFor([] { return ValidacionAbierta() && ValidacionAbierta()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfRecCli& f = *ValidacionAbierta();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(f.windowTitle(), u"Validación de recogidas"_s);

    // "Origen": its "Todas" unticked by Space, then the first agency ticked.
    // The tab bar, then the arrows to the tab.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pcFiltros"_s));
    QTabWidget& filtros = *f.pcFiltros();
    for (int i = 0; i < filtros.count() && filtros.currentWidget()->objectName() != u"tsOrigen"; ++i)
        road::key(Qt::Key_Right);
    ASSERT_EQ(filtros.currentWidget()->objectName(), u"tsOrigen"_s);
    PaginaListaFiltro& origen = *f.PaginaLista(u"tsOrigen"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodasAgeOri"_s));
    road::key(Qt::Key_Space);
    EXPECT_FALSE(origen.chbTodas()->isChecked());
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbAgeOri"_s));
    ASSERT_GT(origen.chlbLista()->itemCount(), 0);
    if (origen.chlbLista()->currentRow() < 0)
        road::key(Qt::Key_Down);
    road::key(Qt::Key_Space);
    ASSERT_EQ(origen.Lista().codigos.size(), 1);
    const QString agencia = origen.Lista().codigos.first();

    // F5: the demo's pickups of that origin to validate today.
    road::key(Qt::Key_F5);
    dataset::MemTable& tabla = fcdmConsultas->tbInfValRec;
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(f.Consulta().contains(u"(R.V_COD_AGE_ORI = '%1')"_s.arg(agencia)));
    EXPECT_TRUE(f.Consulta().contains(u"(R.B_VALIDADA = 0)"_s));
    if (const QString carpetaFotos = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpetaFotos.isEmpty()) {
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpetaFotos + u"/pickup-validation.png"_s));
    }
    const int filas = f.grdInfBase()->rowCount();
    ASSERT_GT(filas, 0) << "the demo's pickups to validate";

    // F11 on the first row: the pickup form in the validation mode; Esc closes it.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s));
    const QString primera = tabla.value(u"V_COD"_s).toString();
    auto modo = std::make_shared<int>(-1);
    auto codigo = std::make_shared<QString>();
    road::onNextModal([modo, codigo](QWidget& ventana) {
        auto* recogida = qobject_cast<TfRecogidas*>(&ventana);
        ASSERT_NE(recogida, nullptr) << ventana.objectName().toStdString();
        *modo = int(recogida->ModoApertura());
        *codigo = recogida->Recogida().Clave();
        road::key(Qt::Key_Escape);
    });
    road::key(Qt::Key_F11);
    ASSERT_TRUE(road::waitFor([modo] { return *modo >= 0 && !QApplication::activeModalWidget(); }))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(*modo, int(moaValRec));
    EXPECT_EQ(*codigo, primera);

    // "Validar todos": the question with the count, the report, and the list empty.
    ASSERT_TRUE(road::activate(f));
    m_watch.expect(u"Se van a validar %1 recogidas. ¿Desea continuar?"_s.arg(filas), QMessageBox::Yes);
    m_watch.expect(u"Se han validado %1 recogidas."_s.arg(filas), QMessageBox::Ok);
    ASSERT_TRUE(road::pressToolButton(u"bbtnValTodos"_s));
    ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() || !m_watch.problems().isEmpty(); }))
        << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(road::waitFor([&] { return f.grdInfBase()->rowCount() == 0; })) << "the validated pickups leave the list";

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return ValidacionAbierta() == nullptr; })) << "Esc closes the window";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ValRecRoad, ::testing::ValuesIn(casosValRec),
                         [](const ::testing::TestParamInfo<CasoValRec>& info) { return std::string(info.param.name); });
