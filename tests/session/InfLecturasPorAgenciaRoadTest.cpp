// The readings by branch by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Detalle de lecturas por agencia" opens it; the readings of today are asked for by their reading
// time, F5 lists them per branch, "Ver gráfico" shows the chart and its track bar pages it, F5
// brings the table back, "Imprimir" prints the report to a PDF read back, and Esc closes it. Table
// driven over the logins whose menu shows the statistics (an administrator, a regional centre) and
// the bad inputs that matter: no branch checked, no shipment type. Any message box the road does
// not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/PaginaFiltroLecturas.h"
#include "distribution/reports/TfInfLecturasPorAgencia.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSlider>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FalloLecturasAge { Ninguno, SinAgencia, SinTipoEnvio };

struct CasoLecturasAge {
    const char* name;
    const char* usuario;
    FalloLecturasAge fallo;
    // "branch:readings" per row.
    const char* filas;
};

const CasoLecturasAge casosLecturasAge[] = {
    {"Administrador", "ADM01", FalloLecturasAge::Ninguno, "000001:5 000002:5 000012:4"},
    {"CentroRegionalSinAgencia", "CR01", FalloLecturasAge::SinAgencia, "000001:5 000002:5 000012:4"},
    {"AdministradorSinTipoDeEnvio", "ADM01", FalloLecturasAge::SinTipoEnvio, "000001:5 000002:5 000012:4"},
};

void PrintTo(const CasoLecturasAge& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfLecturasPorAgencia* informeLecturasAge()
{
    return qobject_cast<TfInfLecturasPorAgencia*>(RegistroVentanas::global().instancia(u"TfInfLecturasPorAgencia"_s));
}

class InfLecturasPorAgenciaRoad : public CaminoSesion<CasoLecturasAge> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfLecturasPorAgencia* f = informeLecturasAge())
            f->close();
    }
    // The tab by its letter, then Tab to the control named.
    static bool enPestana(Qt::Key letra, const QString& control)
    {
        road::key(letra, Qt::AltModifier);
        return road::keyUntil(Qt::Key_Tab, control, 80);
    }
    // Space on each control, reached by Tab on the tab of the letter.
    static void conmuta(Qt::Key letra, const QStringList& controles)
    {
        for (const QString& control : controles) {
            ASSERT_TRUE(enPestana(letra, control)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
        }
    }
    // F5 refused with the message: nothing fetched, the window active again.
    void rechazado(const QString& mensaje, TfInfLecturasPorAgencia& f)
    {
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(fcdmConsultas->tbEstLecturasPorAgencia.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
    }
    static QString filas()
    {
        dataset::MemTable& t = fcdmConsultas->tbEstLecturasPorAgencia;
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_COD_AGE"_s).toString() + u':' + t.value(u"I_LECTURAS"_s).toString();
        return out.join(u' ');
    }
};

} // namespace

TEST_P(InfLecturasPorAgenciaRoad, AClerkCountsTheDaysReadingsPerBranchByKeys)
{
    const CasoLecturasAge& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfLecturasPorAgencia>(*w, u"Estadísticas"_s, {u"Detalle de lecturas por agencia"_s},
                                                   u"TfInfLecturasPorAgencia"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfLecturasPorAgencia"_s)->isChecked());
    EXPECT_EQ(f->windowTitle(), u"Detalle de lecturas por agencia"_s);

    switch (caso.fallo) {
    case FalloLecturasAge::Ninguno:
        break;
    case FalloLecturasAge::SinAgencia:
        conmuta(Qt::Key_A, {u"chbTodas"_s});
        rechazado(u"Debe indicar al menos una agencia"_s, *f);
        conmuta(Qt::Key_A, {u"chbTodas"_s});
        break;
    case FalloLecturasAge::SinTipoEnvio:
        conmuta(Qt::Key_F, {u"chbRegional"_s, u"chbNacional"_s});
        rechazado(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s, *f);
        conmuta(Qt::Key_F, {u"chbRegional"_s, u"chbNacional"_s});
        break;
    }

    // By the reading's date and time: today's readings.
    ASSERT_TRUE(enPestana(Qt::Key_F, u"cbFecha"_s)) << road::focusedName().toStdString();
    road::type(u"L"_s);
    ASSERT_EQ(f->Filtro()->cbFecha->currentText(), u"Lectura"_s);
    EXPECT_TRUE(f->Filtro()->teDe->isEnabled());
    road::key(Qt::Key_F5);
    dataset::MemTable& tabla = fcdmConsultas->tbEstLecturasPorAgencia;
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(filas().toStdString(), caso.filas);
    widgets::GridTableView& vista = *f->grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE"_s)), u"Total: %1 agencia/s"_s.arg(tabla.recordCount()));

    if (tabla.recordCount() > 0) {
        // The chart, paged by its track bar.
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
        GraficoEstadistica& grafico = f->Grafico();
        ASSERT_TRUE(road::waitFor([&] { return grafico.Mostrado(); }));
        QStringList agencias;
        for (tabla.first(); !tabla.eof(); tabla.next())
            agencias << tabla.value(u"V_COD_AGE"_s).toString();
        EXPECT_EQ(grafico.grafico()->categories(), agencias);
        EXPECT_EQ(grafico.grafico()->categoriesPerPage(), 1);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"trbGrafico"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Right);
        EXPECT_EQ(grafico.grafico()->categoriesPerPage(), 2) << "the track bar pages the chart";
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return !grafico.Mostrado(); })) << "F5 brings the table back";
        EXPECT_EQ(filas().toStdString(), caso.filas);

        // The report of the table, printed to a PDF and read back.
        ASSERT_TRUE(road::activate(*f));
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"lecturas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(impreso.has_value());
        testsupport::esperaEnTexto(*impreso, {u"Estadística de lecturas por agencia"_s, u"Fecha lectura"_s, u"Agencia Norte"_s,
                                              u"Agencia Sur"_s, u"Total: %1 agencia/s"_s.arg(tabla.recordCount())});
    }

    cierraVentana(*f, u"TfInfLecturasPorAgencia"_s, u"acInfLecturasPorAgencia"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfLecturasPorAgenciaRoad, ::testing::ValuesIn(casosLecturasAge),
                         [](const ::testing::TestParamInfo<CasoLecturasAge>& info) { return std::string(info.param.name); });
