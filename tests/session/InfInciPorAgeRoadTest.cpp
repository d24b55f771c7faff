// The incident statistics by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Estadística de incidencias" opens it; the last week's transit is asked for, F5 lists the
// destination branches with their shipments, incidents and share (with a comma), "Ver gráfico" shows
// the chart, F5 brings the table back and "Imprimir" prints it to a PDF read back; Esc closes it.
// Table driven over the logins whose menu shows the statistics (an administrator, a regional
// centre), a minimum share typed with a comma, and the bad inputs that matter: letters in the
// minimum share, both incident states unchecked, Esc from the chart, the server stopped during F5.
// Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/statistics/ModeloIncidenciasPorAgencia.h"
#include "reports/incidents/statistics/PaginasIncidenciasPorAgencia.h"
#include "reports/incidents/statistics/TfInfIncidenciasPorAgencia.h"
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

enum class FalloIncPorAge { Ninguno, PorcentajeConComa, LetrasPorcentaje, SinEstadoIncidencia, EscDesdeGrafico, ServidorParado };

struct CasoIncPorAge {
    const char* name;
    const char* usuario;
    FalloIncPorAge fallo;
};

const CasoIncPorAge casosIncPorAge[] = {
    {"Administrador", "ADM01", FalloIncPorAge::Ninguno},
    {"CentroRegional", "CR01", FalloIncPorAge::Ninguno},
    {"PorcentajeConComa", "ADM01", FalloIncPorAge::PorcentajeConComa},
    {"LetrasEnPorcentaje", "CR01", FalloIncPorAge::LetrasPorcentaje},
    {"SinEstadoDeIncidencia", "ADM01", FalloIncPorAge::SinEstadoIncidencia},
    {"EscDesdeElGrafico", "CR01", FalloIncPorAge::EscDesdeGrafico},
    {"ServidorParado", "ADM01", FalloIncPorAge::ServidorParado},
};

void PrintTo(const CasoIncPorAge& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfIncidenciasPorAgencia* informeIncPorAge()
{
    return qobject_cast<TfInfIncidenciasPorAgencia*>(RegistroVentanas::global().instancia(u"TfInfIncidenciasPorAgencia"_s));
}

class InfInciPorAgeRoad : public CaminoSesion<CasoIncPorAge> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfIncidenciasPorAgencia* f = informeIncPorAge())
            f->close();
    }
    static QString dia(const TfInfIncidenciasPorAgencia& f, int dias)
    {
        const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
        return QDate::currentDate().addDays(dias).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    }
    // The tab by its letter, then Tab to the control named.
    static bool enPestana(Qt::Key letra, const QString& control)
    {
        road::key(letra, Qt::AltModifier);
        return road::keyUntil(Qt::Key_Tab, control, 80);
    }
    // "branch:shipments/incidents/share" per row as the grid shows them.
    static QString filas(const TfInfIncidenciasPorAgencia& f)
    {
        widgets::GridTableView& vista = *f.grdInfBase();
        QStringList out;
        for (int fila = 0; fila < vista.rowCount(); ++fila) {
            QStringList celdas;
            for (const char* campo : {"I_TOTAL_ENV", "I_TOTAL_ENV_INC", "CF_PORC_INCIDENCIAS"})
                celdas << vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            out << vista.cellText(fila, vista.columnByField(u"V_COD_AGE_DES"_s)) + u':' + celdas.join(u'/');
        }
        return out.join(u' ');
    }
};

} // namespace

TEST_P(InfInciPorAgeRoad, AClerkReadsTheIncidentShareOfEachDestinationByKeys)
{
    const CasoIncPorAge& caso = GetParam();
    if (caso.fallo == FalloIncPorAge::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfIncidenciasPorAgencia>(*w, u"Estadísticas"_s, {u"Estadística de incidencias"_s}, u"TfInfIncidenciasPorAgencia"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfInciPorAge"_s)->isChecked());
    EXPECT_EQ(f->windowTitle(), u"Estadística de incidencias"_s);
    dataset::MemTable& tabla = fcdmConsultas->tbEstInciPorAge;

    // The last week's transit.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(*f, -7));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(dia(*f, 0));

    switch (caso.fallo) {
    case FalloIncPorAge::PorcentajeConComa:
        ASSERT_TRUE(enPestana(Qt::Key_P, u"cePorcentaje"_s)) << road::focusedName().toStdString();
        road::typeOver(u"50,5"_s);
        break;
    case FalloIncPorAge::LetrasPorcentaje:
        // The share takes no letters: "ab2,5" leaves 2,5.
        ASSERT_TRUE(enPestana(Qt::Key_P, u"cePorcentaje"_s)) << road::focusedName().toStdString();
        road::typeOver(u"ab2,5"_s);
        EXPECT_EQ(f->Porcentaje()->cePorcentaje->text(), u"2,5"_s);
        break;
    case FalloIncPorAge::SinEstadoIncidencia: {
        ASSERT_TRUE(enPestana(Qt::Key_I, u"chbSinResolver"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe marcar al menos un estado de incidencia"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(tabla.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(enPestana(Qt::Key_I, u"chbSinResolver"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        break;
    }
    default:
        break;
    }

    if (caso.fallo == FalloIncPorAge::ServidorParado) {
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
    // The week's open incidents with unread calls: one of Agencia Norte's shipments, both of Agencia Sur's.
    const QString vistas = filas(*f);
    if (caso.fallo == FalloIncPorAge::PorcentajeConComa) {
        EXPECT_TRUE(tabla.param(u"AddSQL"_s).value_or(core::Variant()).toString().endsWith(u" >= 50.5"_s)) << tabla.param(u"AddSQL"_s).value_or(core::Variant()).toString().toStdString();
    }
    EXPECT_TRUE(vistas.contains(u"000012:2/2/100,00 %"_s)) << vistas.toStdString();
    const QRegularExpression porcentaje(u"^\\d+,\\d\\d %$"_s);
    widgets::GridTableView& vista = *f->grdInfBase();
    for (int fila = 0; fila < vista.rowCount(); ++fila) {
        const QString texto = vista.cellText(fila, vista.columnByField(u"CF_PORC_INCIDENCIAS"_s));
        EXPECT_TRUE(porcentaje.match(texto).hasMatch()) << texto.toStdString();
        EXPECT_FALSE(vista.cellText(fila, vista.columnByField(u"LV_NOM_AGE"_s)).isEmpty()) << "each branch shows its name";
    }
    EXPECT_TRUE(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE_DES"_s)).contains(QRegularExpression(u"^Total: \\d+ agencia/s$"_s)));
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloIncPorAge::Ninguno
                                                                               && QByteArray(caso.usuario) == "ADM01") {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/incident-statistics.png"_s));
    }

    // The chart of the rows.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
    GraficoEstadistica& grafico = f->Grafico();
    ASSERT_TRUE(road::waitFor([&] { return grafico.Mostrado(); }));
    if (caso.fallo == FalloIncPorAge::EscDesdeGrafico) {
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !informeIncPorAge() || !informeIncPorAge()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acInfInciPorAge"_s)->isChecked());
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return !grafico.Mostrado() && !tabla.controlsDisabled(); })) << "F5 brings the table back";

    // The table printed to a PDF and read back.
    ASSERT_TRUE(road::activate(*f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"incidencias.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(impreso.has_value());
    testsupport::esperaEnTexto(*impreso, {u"Estadística de incidencias por agencia de destino"_s, u"Fecha tránsito"_s, u"Agencia Sur"_s,
                                          u"100,00"_s});

    cierraVentana(*f, u"TfInfIncidenciasPorAgencia"_s, u"acInfInciPorAge"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfInciPorAgeRoad, ::testing::ValuesIn(casosIncPorAge),
                         [](const ::testing::TestParamInfo<CasoIncPorAge>& info) { return std::string(info.param.name); });
