// The shipments per branch statistics by keyboard alone: the real program against velda-server
// --demo --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Detalle de envíos por agencia" opens it; the last week's transit is asked for, F5 lists the
// charge branches with their shipments, parcels and weight (with a comma), "Ver gráfico" shows the
// chart, F5 brings the table back and "Imprimir" prints it to a PDF read back; Esc closes it.
// Table driven over the logins whose menu shows the statistics (an administrator, a regional
// centre), "Solo sin envíos" (the active branches without shipments: Agencia Este), and the bad
// inputs that matter: no branch checked, Esc from the chart, the server stopped during F5.
// Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/agencies/PaginasEnviosPorAgencia.h"
#include "reports/statistics/agencies/TfInfEnviosPorAgencia.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FalloEnvPorAge { Ninguno, SoloSinEnvios, SinAgencia, EscDesdeGrafico, ServidorParado };

struct CasoEnvPorAge {
    const char* name;
    const char* usuario;
    FalloEnvPorAge fallo;
};

const CasoEnvPorAge casosEnvPorAge[] = {
    {"Administrador", "ADM01", FalloEnvPorAge::Ninguno},
    {"CentroRegional", "CR01", FalloEnvPorAge::Ninguno},
    {"SoloSinEnvios", "ADM01", FalloEnvPorAge::SoloSinEnvios},
    {"SoloSinEnviosCentroRegional", "CR01", FalloEnvPorAge::SoloSinEnvios},
    {"SinAgencia", "CR01", FalloEnvPorAge::SinAgencia},
    {"EscDesdeElGrafico", "ADM01", FalloEnvPorAge::EscDesdeGrafico},
    {"ServidorParado", "ADM01", FalloEnvPorAge::ServidorParado},
};

void PrintTo(const CasoEnvPorAge& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfEnviosPorAgencia* informeEnvPorAge()
{
    return qobject_cast<TfInfEnviosPorAgencia*>(RegistroVentanas::global().instancia(u"TfInfEnviosPorAgencia"_s));
}

class InfEnviosPorAgenciaRoad : public CaminoSesion<CasoEnvPorAge> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfEnviosPorAgencia* f = informeEnvPorAge())
            f->close();
    }
    static QString dia(const TfInfEnviosPorAgencia& f, int dias)
    {
        const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
        return QDate::currentDate().addDays(dias).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    }
    // "branch:shipments/parcels/weight" per row as the grid shows them.
    static QString filas(const TfInfEnviosPorAgencia& f)
    {
        widgets::GridTableView& vista = *f.grdInfBase();
        QStringList out;
        for (int fila = 0; fila < vista.rowCount(); ++fila) {
            QStringList celdas;
            for (const char* campo : {"I_ENVIOS", "I_BULTOS", "F_PESO"})
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << vista.cellText(fila, vista.columnByField(u"V_COD_AGE"_s)) + u':' + celdas.join(u'/');
        }
        return out.join(u' ');
    }
};

} // namespace

TEST_P(InfEnviosPorAgenciaRoad, AClerkCountsEachBranchsShipmentsByKeys)
{
    const CasoEnvPorAge& caso = GetParam();
    if (caso.fallo == FalloEnvPorAge::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfEnviosPorAgencia>(*w, u"Estadísticas"_s, {u"Detalle de envíos por agencia"_s}, u"TfInfEnviosPorAgencia"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfEnviosPorAgencia"_s)->isChecked());
    EXPECT_EQ(f->windowTitle(), u"Detalle de envíos por agencia de cargo, origen o destino"_s);
    dataset::MemTable& tabla = fcdmConsultas->tbEstEnviosPorAgencia;

    // The last week's transit.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(*f, -7));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(*f, 0));

    switch (caso.fallo) {
    case FalloEnvPorAge::SoloSinEnvios:
        // " Mostrar agencias ": from "Todas" to "Solo sin envíos".
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgMostrar0"_s, 80)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgMostrar1"_s, 2)) << road::focusedName().toStdString();
        EXPECT_EQ(f->Agencias()->rgMostrar->itemIndex(), 1);
        break;
    case FalloEnvPorAge::SinAgencia: {
        // "Todas" unchecked leaves no branch checked: refused, nothing fetched, then checked again.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAge"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos una agencia"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAge"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        break;
    }
    default:
        break;
    }

    if (caso.fallo == FalloEnvPorAge::ServidorParado) {
        // F5 with the server stopped: the window of the lost connection, in Spanish, then the rows.
        QStringList vistas;
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [&vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != f && modal->isVisible() && !vistas.contains(modal->windowTitle()))
                vistas.append(modal->windowTitle());
        });
        mira.start(20);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas.join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas.contains(u"Sin conexión"_s)) << vistas.join(u'|').toStdString();
        EXPECT_FALSE(tabla.controlsDisabled()) << "the grid comes back after the failed fetch";
        ASSERT_TRUE(road::activate(*f));
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && !tabla.controlsDisabled(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString vistas = filas(*f);
    if (caso.fallo == FalloEnvPorAge::SoloSinEnvios) {
        // Agencia Este, active in the demo centre, is charged with no shipment.
        EXPECT_TRUE(vistas.contains(u"000013://0,00"_s)) << vistas.toStdString();
        EXPECT_FALSE(vistas.contains(u"000001:"_s)) << vistas.toStdString();
    } else {
        EXPECT_TRUE(QRegularExpression(u"000001:\\d+/\\d+/\\d+,\\d\\d"_s).match(vistas).hasMatch()) << vistas.toStdString();
        EXPECT_TRUE(vistas.contains(u"000013://0,00"_s)) << "every branch, those without shipments too: " << vistas.toStdString();
    }
    const QRegularExpression peso(u"^\\d+(\\.\\d{3})*,\\d\\d$"_s);
    widgets::GridTableView& vista = *f->grdInfBase();
    for (int fila = 0; fila < vista.rowCount(); ++fila) {
        const QString texto = vista.cellText(fila, vista.columnByField(u"F_PESO"_s));
        EXPECT_TRUE(peso.match(texto).hasMatch()) << texto.toStdString();
        // The demo centre's branches by name (the other centres' are not in the branches' lookup).
        if (QStringList{u"000001"_s, u"000002"_s, u"000012"_s, u"000013"_s}.contains(vista.cellText(fila, vista.columnByField(u"V_COD_AGE"_s)))) {
            EXPECT_FALSE(vista.cellText(fila, vista.columnByField(u"LV_NOM_AGE"_s)).isEmpty()) << "each branch shows its name";
        }
    }
    EXPECT_TRUE(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE"_s)).contains(QRegularExpression(u"^Total: \\d+ agencia/s$"_s)));
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloEnvPorAge::Ninguno
                                                                               && QByteArray(caso.usuario) == "ADM01") {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/shipments-per-branch.png"_s));
    }

    // The chart of the rows.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
    GraficoEstadistica& grafico = f->Grafico();
    ASSERT_TRUE(road::waitFor([&] { return grafico.Mostrado(); }));
    if (caso.fallo == FalloEnvPorAge::EscDesdeGrafico) {
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !informeEnvPorAge() || !informeEnvPorAge()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acInfEnviosPorAgencia"_s)->isChecked());
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return !grafico.Mostrado() && !tabla.controlsDisabled(); })) << "F5 brings the table back";

    // The table printed to a PDF and read back.
    ASSERT_TRUE(road::activate(*f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"envios-por-agencia.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(impreso.has_value());
    testsupport::esperaEnTexto(*impreso, {u"Estadística de envíos por agencia"_s, u"Fecha tránsito"_s, u"Agencia Este"_s});

    cierraVentana(*f, u"TfInfEnviosPorAgencia"_s, u"acInfEnviosPorAgencia"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfEnviosPorAgenciaRoad, ::testing::ValuesIn(casosEnvPorAge),
                         [](const ::testing::TestParamInfo<CasoEnvPorAge>& info) { return std::string(info.param.name); });
