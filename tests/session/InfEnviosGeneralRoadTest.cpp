// The roads of the general and the by-state shipment reports as a clerk walks them by keyboard
// alone: the real program against velda-server --demo --demo-lookups, offscreen, logged in by keys;
// "Útiles", "Informes de envíos" opens each report, its filters are set by Tab, the arrows and
// Space, F5 brings the demo's shipments delivered today, F9 opens the focused shipment and Esc
// closes it, and the report prints to PDF, read back. By login: the demo's branch clerk, the
// regional centre and the administrator; a charge branch typed by its code; "Enviar mensaje" over
// the rows. The bad inputs that matter: a list with nothing ticked, the server stopped during F5.
// Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "reports/shipments/TfInfEnviosEstados.h"
#include "reports/shipments/TfInfEnviosGeneral.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoInfEnvGen { TodosYEnvio, Imprime, ServidorParado, AgenciaPorCodigo, EnviarMensaje, EstadosEntrega, EstadosSinAgencia };

struct CasoInfEnvGen {
    const char* name;
    PasoInfEnvGen paso;
    const char* usuario = "DEMO";
};
const CasoInfEnvGen casosInfEnvGen[] = {
    {"Demo", PasoInfEnvGen::TodosYEnvio},
    {"CentroRegional", PasoInfEnvGen::TodosYEnvio, "CR01"},
    {"Administrador", PasoInfEnvGen::TodosYEnvio, "ADM01"},
    {"Imprime", PasoInfEnvGen::Imprime},
    {"ServidorParado", PasoInfEnvGen::ServidorParado},
    {"AgenciaPorCodigo", PasoInfEnvGen::AgenciaPorCodigo},
    {"EnviarMensaje", PasoInfEnvGen::EnviarMensaje},
    {"EstadosEntrega", PasoInfEnvGen::EstadosEntrega},
    {"EstadosSinAgencia", PasoInfEnvGen::EstadosSinAgencia},
};

void PrintTo(const CasoInfEnvGen& caso, std::ostream* os)
{
    *os << caso.name;
}

bool esEstadosInfEnvGen(PasoInfEnvGen paso)
{
    return paso == PasoInfEnvGen::EstadosEntrega || paso == PasoInfEnvGen::EstadosSinAgencia;
}

class InfEnviosGeneralRoad : public CaminoSesion<CasoInfEnvGen> {
protected:
    void antesDeTerminar() override
    {
        if (auto* envio = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)))
            envio->close();
        for (const QString& clase : {u"TfInfEnviosGeneral"_s, u"TfInfEnviosEstados"_s})
            if (TfFormBase* informe = RegistroVentanas::global().instancia(clase))
                informe->close();
    }
};

} // namespace

TEST_P(InfEnviosGeneralRoad, AClerkListsTheDaysShipmentsAndOpensOne)
{
    const CasoInfEnvGen& caso = GetParam();
    if (caso.paso == PasoInfEnvGen::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    const bool estados = esEstadosInfEnvGen(caso.paso);
    const QString clase = estados ? u"TfInfEnviosEstados"_s : u"TfInfEnviosGeneral"_s;
    TfInfBase* f = abreVentana<TfInfBase>(*w, u"Útiles"_s,
                                          {u"Informes de envíos"_s, estados ? u"Informe de envíos por estados"_s : u"Informe general"_s}, clase);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(estados ? u"acInfEnviosEstados"_s : u"acInfEnviosGeneral"_s)->isChecked());
    dataset::MemTable& tabla = estados ? fcdmConsultas->tbInfEnviosEstados : fcdmConsultas->tbInfEnviosGeneral;
    EXPECT_FALSE(tabla.isActive()) << "the report opens empty";

    switch (caso.paso) {
    case PasoInfEnvGen::TodosYEnvio:
    case PasoInfEnvGen::Imprime: {
        // " Tipo de envíos " "Todos" by Tab and Space, "Recibidos" likewise; F5, then F9 on the first row.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_TRUE(general->Consulta().startsWith(u" where E.D_FEC_ENTR >= '"_s)) << general->Consulta().toStdString();
        if (caso.paso == PasoInfEnvGen::Imprime) {
            const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"infenvgeneral.pdf"_s), [] {
                EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
            });
            m_watch.check();
            if (!texto)
                GTEST_SKIP() << "pdftotext is not installed";
            EXPECT_TRUE(texto->contains(u"Informe general de envíos"_s)) << texto->toStdString();
            EXPECT_TRUE(texto->contains(tabla.value(u"V_ALBARAN"_s).toString())) << texto->toStdString();
            break;
        }
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.usuario == std::string_view("DEMO")) {
            QTest::qWait(300);
            const QRect r = f->frameGeometry();
            EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/shipments-general-report.png"_s));
        }
        ASSERT_TRUE(road::activate(*f));
        const QString albaran = tabla.value(u"V_ALBARAN"_s).toString();
        road::key(Qt::Key_F9);
        const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&] {
            return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive() && envios.value(u"V_ALBARAN"_s).toString() == albaran;
        })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*formularioEnvio()));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio(); })) << "Esc closes the shipment";
        break;
    }
    case PasoInfEnvGen::ServidorParado: {
        // F5 with the server stopped: the window of the lost connection, in Spanish; once the server
        // answers again F5 brings the rows.
        auto vistas = std::make_shared<QStringList>();
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                vistas->append(modal->windowTitle());
        });
        mira.start(20);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case PasoInfEnvGen::AgenciaPorCodigo: {
        // "Recibidos" by the arrows, "Todos", and the charge branch typed as "2": padded to
        // "000002" with its name on leaving it; F5 asks for both conditions.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgEnvios1"_s, 2));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 10));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodAgeCargo"_s, 10)) << road::focusedName().toStdString();
        road::type(u"2"_s);
        road::key(Qt::Key_Tab);
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->beCodAgeCargo().codigo()->text(), u"000002"_s);
        EXPECT_FALSE(general->beCodAgeCargo().descripcion()->text().isEmpty());
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(general->Consulta().contains(u" and E.V_COD_AGE_DES = '000001' and E.V_COD_AGE_CARGO = '000002'"_s))
            << general->Consulta().toStdString();
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_EQ(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), u"000002"_s);
        break;
    }
    case PasoInfEnvGen::EnviarMensaje: {
        // "Todos", F5, the first own row: "Enviar mensaje" opens the message dialog over it; Esc.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto titulo = std::make_shared<QString>();
        road::onNextModal([titulo](QWidget& dialogo) {
            *titulo = dialogo.windowTitle();
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnGenerarMensaje"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([titulo] { return !titulo->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*titulo, u"Enviar mensaje"_s);
        break;
    }
    case PasoInfEnvGen::EstadosEntrega: {
        // "Entrega" by Tab and Space, F5: the state records of the shipments delivered today.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgBusqFecha0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgBusqFecha1"_s, 2)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* e = qobject_cast<TfInfEnviosEstados*>(f);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->TextosImpresion().value(0), u"Fecha entrega"_s);
        EXPECT_TRUE(e->Consulta().startsWith(u" where E.D_FEC_ENTR >= '"_s)) << e->Consulta().toStdString();
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f->frameGeometry();
            EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/shipments-states-report.png"_s));
        }
        break;
    }
    case PasoInfEnvGen::EstadosSinAgencia: {
        // "Desti&no": "Todas" unticked by Space leaves no branch ticked; F5 says so and fetches nothing.
        road::key(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAgeDes"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos una agencia de destino"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        break;
    }
    }
    m_watch.check();
    cierraVentana(*f, clase, estados ? u"acInfEnviosEstados"_s : u"acInfEnviosGeneral"_s);
}

INSTANTIATE_TEST_SUITE_P(Casos, InfEnviosGeneralRoad, ::testing::ValuesIn(casosInfEnvGen),
                         [](const ::testing::TestParamInfo<CasoInfEnvGen>& i) { return std::string(i.param.name); });
