// The distribution report as a branch clerk keeps it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget.
// "Informe de distribución" opens from the main menu under "Envíos"; F5 lists the shipments due
// today at the branch with their route, a bad filter says what is missing and fetches nothing, F9
// opens the focused shipment and Esc closes it, and "Imprimir" prints the list from the demo's
// template to PDF, read back. Table driven over the branch user, the regional centre and the
// administrator and the bad inputs that matter. Any message box the road does not expect and any
// English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/reports/ModeloInfEnviosDistribucion.h"
#include "distribution/reports/TfInfEnviosDistribucion.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// A fault typed into the filter before the first F5, and taken back after its message.
enum class FalloDis { Ninguno, PasadoSinEstado, SinTipoServicio };

struct CasoDis {
    const char* name;
    const char* usuario;
    FalloDis fallo;
};

const CasoDis casosDis[] = {
    {"Sucursal", "DEMO", FalloDis::Ninguno},
    {"CentroRegional", "CR01", FalloDis::Ninguno},
    {"Administrador", "ADM01", FalloDis::Ninguno},
    {"PasadoPorSinEstado", "DEMO", FalloDis::PasadoSinEstado},
    {"NingunTipoDeServicio", "DEMO", FalloDis::SinTipoServicio},
};

void PrintTo(const CasoDis& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfEnviosDistribucion* informeDis()
{
    return qobject_cast<TfInfEnviosDistribucion*>(RegistroVentanas::global().instancia(u"TfInfEnviosDistribucion"_s));
}

class InfEnviosDistribucionRoad : public CaminoSesion<CasoDis> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfEnviosDistribucion* f = informeDis())
            f->close();
    }
    // Ticks or unticks the box of that name on the tab of that mnemonic, by Tab and Space.
    void conmuta(Qt::Key pestana, const QString& caja)
    {
        road::key(pestana, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, caja, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
    }
};

} // namespace

TEST_P(InfEnviosDistribucionRoad, AClerkListsTheShipmentsToDistributeAndOpensOne)
{
    const CasoDis& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfEnviosDistribucion"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe de distribución"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeDis() && informeDis()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfEnviosDistribucion& f = *informeDis();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfEnviosDistribucion;

    if (caso.fallo != FalloDis::Ninguno) {
        const bool pasado = caso.fallo == FalloDis::PasadoSinEstado;
        const Qt::Key pestana = pasado ? Qt::Key_E : Qt::Key_S;
        const QString caja = pasado ? u"chbHayaPasado"_s : u"chbTodosTipoServ"_s;
        conmuta(pestana, caja);
        m_watch.expect(pasado ? u"Debe indicar al menos un estado"_s : u"Debe indicar al menos un tipo de servicio"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
        conmuta(pestana, caja);
    }

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    const int filas = tabla.recordCount();
    ASSERT_TRUE(tabla.locate(u"V_ALBARAN"_s, core::Variant(u"0000000903"_s))) << "due today at the branch";
    EXPECT_EQ(tabla.value(u"V_COD_RUTA_DIS"_s).toString(), u"R01"_s) << "the route of its postcode";
    EXPECT_EQ(tabla.value(u"V_DES_GRUPO_RUTA_DIS"_s).toString(), u"Grupo centro"_s);
    EXPECT_EQ(tabla.value(u"V_COD_TIPO_EST"_s).toString(), u"REP"_s);
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloDis::Ninguno
                                                                                 && QString::fromLatin1(caso.usuario) == u"DEMO") {
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/distribution-report.png"_s));
    }

    // F9 on the list opens the focused shipment; Esc closes it.
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_F9);
    const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
    const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
    ASSERT_TRUE(road::waitFor([&] {
        return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive()
               && envios.value(u"V_ALBARAN"_s).toString() == u"0000000903";
    })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioEnvio()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio() || !formularioEnvio()->isVisible(); })) << "Esc closes the shipment";

    // The list printed from the demo's template, read back.
    ASSERT_TRUE(road::activate(f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"distribucion.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString desde = f.Modelo().TextoDesde();

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeDis() == nullptr || !informeDis()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Informe de distribución"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Fecha servicio"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(desde)) << "the range printed\n" << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"0000000903"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Total: %1 envío/s"_s.arg(filas))) << impreso->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfEnviosDistribucionRoad, ::testing::ValuesIn(casosDis),
                         [](const ::testing::TestParamInfo<CasoDis>& info) { return std::string(info.param.name); });
