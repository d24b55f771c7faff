// The road of the pickups report as a clerk walks it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, logged in as DEMO (or as the demo customer);
// "Recogidas", "Informe" opens "Informe de recogidas", the filters are set on their tabs by Alt and
// the tab's letter, F5 brings the demo's pickups of today, F11 opens the focused pickup and Esc
// closes it; the list and the sheets print to PDF, read back; "Marcar todos" and a courier chosen from the list for the marked pickups; the
// customer sees only its own pickups, without the charge and requesting tabs or the courier and
// shipment commands; the bad inputs that matter: two failed checks at once, each shown and nothing
// fetched, and "O'Brien" in a text filter, sent as one quoted literal. Any message box the road
// does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"
#include "pickups/reports/TfInfRecogidas.h"
#include "platform/widgets/BarManager.h"
#include "platform/dataset/MemTable.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>

#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoInfRec { DemoYRecogida, DosComprobaciones, ComillaEnCliente, MarcaYAsigna, SoloLasSuyas };

struct CasoInfRec {
    const char* name;
    PasoInfRec paso;
    // The demo customer's login instead of DEMO's.
    bool cliente = false;
};
const CasoInfRec casosInfRec[] = {
    {"Demo", PasoInfRec::DemoYRecogida},
    {"DosComprobaciones", PasoInfRec::DosComprobaciones},
    {"OBrien", PasoInfRec::ComillaEnCliente},
    {"MarcarYAsignar", PasoInfRec::MarcaYAsigna},
    {"Cliente", PasoInfRec::SoloLasSuyas, true},
};

void PrintTo(const CasoInfRec& caso, std::ostream* os)
{
    *os << caso.name;
}

class InfRecogidasRoad : public CaminoSesion<CasoInfRec> {
protected:
    void antesDeTerminar() override
    {
        if (TfRecogidas* f = FormularioRecogidasAbierto())
            f->close();
        if (TfFormBase* informe = WindowRegistry::global().instance(u"TfInfRecogidas"_s))
            informe->close();
    }
};

TfInfRecogidas* informeAbierto()
{
    return qobject_cast<TfInfRecogidas*>(WindowRegistry::global().instance(u"TfInfRecogidas"_s));
}

} // namespace

TEST_P(InfRecogidasRoad, AClerkFiltersTheDaysPickupsByTabsAndOpensOne)
{
    const CasoInfRec& caso = GetParam();
    TfMainClient* w = nullptr;
    if (caso.cliente) {
        setDirectorioAplicacion(m_dir.path());
        entraComoCliente(u"000001"_s, QString(), u"00001"_s);
        Arranca();
        ASSERT_NE(fMainClient, nullptr);
        w = fMainClient;
        ASSERT_TRUE(road::waitFor([w] { return w->isVisible() && w->BuscaConfUsuario(); }, 60000))
            << m_watch.problems().join(u'\n').toStdString();
    } else {
        w = arrancaPorTeclado();
    }
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfRecogidas"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeAbierto() && informeAbierto()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfRecogidas& f = *informeAbierto();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de recogidas"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfRecogidas;

    switch (caso.paso) {
    case PasoInfRec::DemoYRecogida: {
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(u"0000000801"_s)})) << "a demo pickup of today";
        EXPECT_TRUE(f.Modelo().Consulta().startsWith(u" where R.D_FEC_REC >= '"_s)) << f.Modelo().Consulta().toStdString();
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/pickups-report.png"_s));
        }
        ASSERT_TRUE(road::activate(f));
        const QString codigo = tabla.value(u"V_COD"_s).toString();
        road::key(Qt::Key_F11);
        ASSERT_TRUE(road::waitFor([] { return FormularioRecogidasAbierto() && FormularioRecogidasAbierto()->isVisible(); }))
            << m_watch.problems().join(u'\n').toStdString();
        TfRecogidas* recogida = FormularioRecogidasAbierto();
        ASSERT_TRUE(road::waitFor([recogida] { return recogida->Recogida().Cargado(); }));
        EXPECT_EQ(recogida->Recogida().Clave(), codigo);
        CierraRecogidaPorEsc(*recogida);

        // The list, not grouped, and the sheets of all its pickups, not ordered, printed to PDF; Tab
        // passes each column's filter cell of the grid on its way to the bars.
        ASSERT_TRUE(road::activate(f));
        m_watch.expect(u"¿Desea agrupar por repartidor?"_s, QMessageBox::No);
        const std::optional<QString> lista = testsupport::textoImpreso(m_dir.file(u"infrecogidas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(road::activate(f));
        m_watch.expect(u"¿Desea ordernar por repartidor?"_s, QMessageBox::No);
        const std::optional<QString> hojas = testsupport::textoImpreso(m_dir.file(u"hojas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimirTodas"_s, 400)) << road::focusedName().toStdString();
        });
        m_watch.check();
        if (!lista || !hojas)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(lista->contains(u"0000000801"_s)) << lista->toStdString();
        EXPECT_TRUE(hojas->contains(u"0000000801"_s)) << hojas->toStdString();
        break;
    }
    case PasoInfRec::DosComprobaciones: {
        // "&Tipo servicio": its box unticks every type; "&Cargo": the customer filter without a field.
        road::key(Qt::Key_T, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsTipoServicio"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodosTipoServ"_s));
        road::key(Qt::Key_Space);
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsCargo"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s));
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos un tipo de servicio"_s, QMessageBox::Ok);
        m_watch.expect(u"Debe rellenar al menos un campo en el filtro de clientes"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        EXPECT_TRUE(f.Modelo().Consulta().isEmpty());
        break;
    }
    case PasoInfRec::MarcaYAsigna: {
        // "Marcar todos", then a courier for the marked pickups of the agency from the courier list.
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }));
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodos"_s));
        int marcadas = 0;
        for (tabla.first(); !tabla.eof(); tabla.next())
            marcadas += tabla.value(u"B_MARCAR"_s).toBool() ? 1 : 0;
        EXPECT_EQ(marcadas, tabla.recordCount());
        EXPECT_EQ(f.Otros().action(u"bbtnMarcarTodos"_s)->text(), u"Desmarcar todos"_s);
        auto elegido = std::make_shared<QString>();
        road::onNextModal([elegido](QWidget&) {
            *elegido = fcdmConsultas->tbConsRepartidores.value(u"V_COD"_s).toString();
            road::key(Qt::Key_Return);
        });
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnAsignarRep"_s));
        ASSERT_TRUE(road::waitFor([elegido] { return !elegido->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }));
        ASSERT_TRUE(tabla.locate(u"V_COD"_s, {core::Variant(u"0000000801"_s)}));
        EXPECT_EQ(tabla.value(u"V_COD_REP"_s).toString(), *elegido) << "the query ran again with the courier";
        break;
    }
    case PasoInfRec::SoloLasSuyas: {
        // The customer's own pickups only; no charge or requesting tab, no courier or shipment commands.
        EXPECT_FALSE(f.Filtros().isTabVisible(f.Filtros().indexOf(f.Pagina(u"tsCargo"_s))));
        EXPECT_FALSE(f.Filtros().isTabVisible(f.Filtros().indexOf(f.Pagina(u"tsSolicitud"_s))));
        for (const QString& boton : {u"bbtnAsignarRep"_s, u"bbtnEnvios"_s, u"bbtnNuevaRecogida"_s})
            EXPECT_FALSE(f.Otros().action(boton)->isVisible()) << boton.toStdString();
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_EQ(tabla.value(u"V_COD_CLI"_s).toString(), u"00001"_s) << tabla.value(u"V_COD"_s).toString().toStdString();
        break;
    }
    case PasoInfRec::ComillaEnCliente: {
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(f.Filtros().currentWidget()->objectName(), u"tsCargo"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliDesde"_s));
        road::type(u"O'Bri"_s);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(f.Modelo().Consulta().contains(u" and R.V_COD_CLI >= 'O''Bri'"_s)) << f.Modelo().Consulta().toStdString();
        EXPECT_EQ(tabla.recordCount(), 0);
        break;
    }
    }

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeAbierto() == nullptr || !informeAbierto()->isVisible(); })) << "Esc closes the report";
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfRecogidasRoad, ::testing::ValuesIn(casosInfRec),
                         [](const ::testing::TestParamInfo<CasoInfRec>& info) { return std::string(info.param.name); });
