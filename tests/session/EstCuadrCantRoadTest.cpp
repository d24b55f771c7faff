// The quantities pivot by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Cuadrante Cantidades" opens it; the last month of transit dates, "Bultos", rows "Agencias
// origen" and columns "Tipos servicio", F5 fills the pivot, "Ver Gráfico" shows its chart and the
// track bar pages it by keys, F5 brings the data back and "Imprimir" prints the pivot to a PDF read
// back. Table driven over the logins whose menu shows the statistics (the Levante centre's regional
// administrator, who sees its branches' shipments, and an administrator, who sees every one), and the bad
// inputs that matter: the same dimension for rows and columns, letters in a date, no service type,
// Esc from the pivot and from the chart, F5 twice, the server stopped during F5. Any message box the
// road does not expect, any English text and any amount with a decimal point fail it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/DestinoSinImpresora.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/PivotField.h"
#include "platform/widgets/PivotGrid.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/quantities/PaginasEstCuadrCant.h"
#include "reports/statistics/quantities/TfEstCuadrCant.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FalloCuadrante { Ninguno, MismaDimension, LetrasEnFecha, SinTipoServicio, EscDesdePivot, EscDesdeGrafico, F5DosVeces, ServidorParado };

struct CasoCuadrante {
    const char* name;
    const char* usuario;
    FalloCuadrante fallo;
};

const CasoCuadrante casosCuadrante[] = {
    {"Regional", "CRL01", FalloCuadrante::Ninguno},
    {"Administrador", "ADM01", FalloCuadrante::Ninguno},
    {"MismaDimension", "ADM01", FalloCuadrante::MismaDimension},
    {"LetrasEnFecha", "CRL01", FalloCuadrante::LetrasEnFecha},
    {"SinTipoServicio", "CRL01", FalloCuadrante::SinTipoServicio},
    {"EscDesdePivot", "CRL01", FalloCuadrante::EscDesdePivot},
    {"EscDesdeGrafico", "ADM01", FalloCuadrante::EscDesdeGrafico},
    {"F5DosVeces", "CRL01", FalloCuadrante::F5DosVeces},
    {"ServidorParado", "ADM01", FalloCuadrante::ServidorParado},
};

void PrintTo(const CasoCuadrante& caso, std::ostream* os)
{
    *os << caso.name;
}

TfEstCuadrCant* ventanaCuadrante()
{
    return qobject_cast<TfEstCuadrCant*>(RegistroVentanas::global().instancia(u"TfEstCuadrCant"_s));
}

class EstCuadrCantRoad : public CaminoSesion<CasoCuadrante> {
protected:
    void antesDeTerminar() override
    {
        if (TfEstCuadrCant* f = ventanaCuadrante())
            f->close();
    }
    // Tab until a control of the group (a radio button of it) has the focus.
    static bool enGrupo(const QWidget& grupo)
    {
        for (int i = 0; i < 80; ++i) {
            if (QWidget* w = QApplication::focusWidget(); w && grupo.isAncestorOf(w))
                return true;
            road::key(Qt::Key_Tab);
        }
        return false;
    }
    // The group's item chosen by the arrows (Right and Left: Down and Up go to the next field).
    static bool eligeEnGrupo(widgets::RadioGroup& grupo, int indice)
    {
        if (!enGrupo(grupo))
            return false;
        for (int i = 0; i < 10 && grupo.itemIndex() != indice; ++i)
            road::key(grupo.itemIndex() < indice ? Qt::Key_Right : Qt::Key_Left);
        return grupo.itemIndex() == indice;
    }
    void rechazado(const QString& mensaje, TfEstCuadrCant& f)
    {
        const int antes = llamadas();
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(llamadas(), antes) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
    }
    static int llamadas()
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method == u"TraeRegAddSql" && e.detail.startsWith(u"EST_");
        return n;
    }
    // Every cell of the pivot as shown, for the decimal point check.
    static QStringList celdas(const widgets::PivotGrid& p)
    {
        QStringList out;
        for (int r = 0; r < p.rowCount(); ++r)
            for (int c = 0; c < p.columnCount(); ++c)
                out << p.cellText(r, c);
        return out;
    }
};

} // namespace

TEST_P(EstCuadrCantRoad, AClerkCrossesParcelsByOriginAndServiceTypeByKeys)
{
    const CasoCuadrante& caso = GetParam();
    if (caso.fallo == FalloCuadrante::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfEstCuadrCant>(*w, u"Estadísticas"_s, {u"Cuadrante Cantidades"_s}, u"TfEstCuadrCant"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acEstCuadrCant"_s)->isChecked());

    // A month of transit dates to today.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    const QString hoy = f->Fechas()->cdeDesde->lineEdit()->text();
    const QString formato = hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s;
    if (caso.fallo == FalloCuadrante::LetrasEnFecha) {
        road::typeOver(u"ab/cd/ef"_s);
        road::key(Qt::Key_Tab);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
        EXPECT_FALSE(f->Fechas()->cdeDesde->lineEdit()->text().contains(u"ab"_s)) << "letters do not stay in a date";
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
    }
    road::typeOver(QDate::currentDate().addDays(-30).toString(formato));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
    road::typeOver(hoy);

    // Rows "Agencias origen", columns "Tipos servicio", "Bultos".
    PaginaDatosCuadrante& datos = *f->Datos();
    if (caso.fallo == FalloCuadrante::MismaDimension) {
        ASSERT_TRUE(eligeEnGrupo(*datos.rgFilas, FiltroEstCuadrCant::TiposServicio));
        ASSERT_TRUE(eligeEnGrupo(*datos.rgColumnas, FiltroEstCuadrCant::TiposServicio));
        rechazado(u"Los datos para Filas y para Columnas no pueden coincidir"_s, *f);
    }
    ASSERT_TRUE(eligeEnGrupo(*datos.rgFilas, FiltroEstCuadrCant::AgenciasOrigen)) << road::focusedName().toStdString();
    ASSERT_TRUE(eligeEnGrupo(*datos.rgColumnas, FiltroEstCuadrCant::TiposServicio)) << road::focusedName().toStdString();
    ASSERT_TRUE(eligeEnGrupo(*datos.rgDatos, FiltroEstCuadrCant::Bultos)) << road::focusedName().toStdString();

    if (caso.fallo == FalloCuadrante::SinTipoServicio) {
        road::key(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTipoServ"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_FALSE(f->TiposServicio()->chbTodas()->isChecked());
        rechazado(u"Debe indicar al menos un tipo de servicio"_s, *f);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTipoServ"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(f->TiposServicio()->chbTodas()->isChecked());
    }

    dataset::MemTable& tabla = fcdmConsultas->tbEstBultosAgeOriTipoServ;
    if (caso.fallo == FalloCuadrante::ServidorParado) {
        QStringList dichas;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [f, &dichas] {
            QWidget* v = QApplication::activeModalWidget();
            if (v && v != f && !dichas.contains(v->windowTitle()))
                dichas << v->windowTitle();
        });
        vigia.start(0);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
        vigia.stop();
        EXPECT_FALSE(dichas.isEmpty()) << "the lost answer is said";
        ASSERT_TRUE(road::activate(*f));
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && f->TablaActual() == &tabla; })) << m_watch.problems().join(u'\n').toStdString();
    widgets::PivotGrid& pivot = *f->pgrdbEstBase();
    ASSERT_TRUE(road::waitFor([&] { return f->PivotConDatos(); }));
    EXPECT_EQ(f->V_FILAS()->fieldName(), u"V_COD_AGE_ORI"_s);
    EXPECT_EQ(f->V_COLUMNAS()->fieldName(), u"V_COD_TIPO_SERV"_s);
    EXPECT_EQ(f->I_RESULT()->fieldName(), u"I_BULTOS"_s);
    // Both see the Levante branches' shipments; only the administrator the demo branches' own.
    QStringList filas;
    for (int r = 0; r < pivot.rowCount(); ++r)
        if (!pivot.isTotalRow(r))
            filas << pivot.rowText(r).left(6);
    EXPECT_TRUE(filas.contains(u"000021"_s)) << filas.join(u' ').toStdString();
    EXPECT_EQ(filas.contains(u"000012"_s), caso.usuario == std::string("ADM01")) << filas.join(u' ').toStdString();
    for (const QString& celda : celdas(pivot))
        EXPECT_FALSE(celda.contains(u'.')) << celda.toStdString();
    if (caso.fallo == FalloCuadrante::EscDesdePivot) {
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"pgrdbEstBase"_s, 80)) << road::focusedName().toStdString();
        cierraVentana(*f, u"TfEstCuadrCant"_s, u"acEstCuadrCant"_s);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (caso.fallo == FalloCuadrante::F5DosVeces) {
        const int antes = llamadas();
        const QStringList primeras = celdas(pivot);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return llamadas() == antes + 1; }));
        EXPECT_EQ(celdas(pivot), primeras) << "the same rows again";
    }

    // The chart, paged by its track bar's keys.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return f->GraficoMostrado(); }));
    widgets::ChartView& grafico = *f->grchEstBase();
    EXPECT_EQ(f->trbGrafico()->maximum(), grafico.categoryCount());
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"trbGrafico"_s, 80)) << road::focusedName().toStdString();
    const int antes = f->trbGrafico()->value();
    road::key(antes > 1 ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_NE(f->trbGrafico()->value(), antes);
    EXPECT_EQ(grafico.categoriesPerPage(), f->trbGrafico()->value()) << "the track bar pages the chart";
    if (caso.fallo == FalloCuadrante::EscDesdeGrafico) {
        cierraVentana(*f, u"TfEstCuadrCant"_s, u"acEstCuadrCant"_s);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloCuadrante::Ninguno
                                                                               && caso.usuario == std::string("ADM01")) {
        QTest::qWait(300);
        EXPECT_TRUE(road::saveScreenshot(*f, u"quantities-pivot-chart.png"_s));
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return !f->GraficoMostrado(); })) << "F5 brings the data back";

    // "Imprimir" prints the pivot's cells, with no printer installed, to the PDF named.
    ASSERT_TRUE(road::activate(*f));
    const QString pdf = m_dir.file(u"cuadrante.pdf"_s);
    const reporting::InstalledPrinters::Override ninguna(QStringList{});
    m_watch.expect(kSinImpresoraInstalada, QMessageBox::Ok);
    road::onNextModal([pdf](QWidget&) {
        road::typeOver(pdf);
        road::key(Qt::Key_Return);
    });
    ASSERT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return QFile::exists(pdf); })) << m_watch.problems().join(u'\n').toStdString();
    if (const std::optional<QString> texto = testsupport::textoPdf(pdf))
        testsupport::esperaEnTexto(*texto, {u"Estadísticas de envíos por tipo de servicio y agencia de cargo"_s, u"000021 Agencia Valencia"_s,
                                            u"24 Entrega en 24 horas"_s});

    cierraVentana(*f, u"TfEstCuadrCant"_s, u"acEstCuadrCant"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, EstCuadrCantRoad, ::testing::ValuesIn(casosCuadrante),
                         [](const ::testing::TestParamInfo<CasoCuadrante>& info) { return std::string(info.param.name); });
