// The mobility statistics by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Informe de estadísticas de movilidad" opens it; yesterday's deliveries are asked for, F5 lists them
// per destination branch with those the couriers delivered through the mobile application,
// "Ver gráfico" shows the chart and its track bar pages it, F5 brings the table back, "Ir a envío"
// opens the focused detail row's shipment (Esc closes it), "Imprimir" prints the report to a PDF
// read back, and Esc closes the window. Table driven over the logins whose menu shows the
// statistics (an administrator, a regional centre) and the bad inputs that matter: no destination
// checked, an empty start date. Any message box the road does not expect and any English text
// shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/GraficoEstadistica.h"
#include "distribution/reports/PaginaFechasEstMov.h"
#include "distribution/reports/TfInfEstMovilidad.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FalloEstMov { Ninguno, SinDestino, FechaVacia };

struct CasoEstMov {
    const char* name;
    const char* usuario;
    FalloEstMov fallo;
};

const CasoEstMov casosEstMov[] = {
    {"Administrador", "ADM01", FalloEstMov::Ninguno},
    {"CentroRegionalSinDestino", "CR01", FalloEstMov::SinDestino},
    {"AdministradorFechaVacia", "ADM01", FalloEstMov::FechaVacia},
};

void PrintTo(const CasoEstMov& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfEstMovilidad* informeEstMov()
{
    return qobject_cast<TfInfEstMovilidad*>(RegistroVentanas::global().instancia(u"TfInfEstMovilidad"_s));
}

TfEnvios* formularioEnvioEstMov()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

class InfEstMovilidadRoad : public CaminoSesion<CasoEstMov> {
protected:
    void antesDeTerminar() override
    {
        if (TfEnvios* e = formularioEnvioEstMov())
            e->close();
        if (TfInfEstMovilidad* f = informeEstMov())
            f->close();
    }
    static bool enPestana(Qt::Key letra, const QString& control)
    {
        road::key(letra, Qt::AltModifier);
        return road::keyUntil(Qt::Key_Tab, control, 80);
    }
    void rechazado(const QString& mensaje, TfInfEstMovilidad& f)
    {
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(fcdmConsultas->tbEstMovilidad.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
    }
    static QString resumen()
    {
        dataset::MemTable& t = fcdmConsultas->tbEstMovilidad;
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.value(u"V_COD_AGE_DES"_s).toString() + u':' + t.value(u"I_TOTAL_ENVIOS_ENT"_s).toString() + u'/'
                       + t.value(u"I_TOTAL_ENVIOS_ENT_REP"_s).toString();
        t.first();
        return out.join(u' ');
    }
};

} // namespace

TEST_P(InfEstMovilidadRoad, AClerkCountsTheDaysMobileDeliveriesByKeys)
{
    const CasoEstMov& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfEstMovilidad>(*w, u"Estadísticas"_s, {u"Informe de estadísticas de movilidad"_s}, u"TfInfEstMovilidad"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfEstMov"_s)->isChecked());

    switch (caso.fallo) {
    case FalloEstMov::Ninguno:
        break;
    case FalloEstMov::SinDestino:
        ASSERT_TRUE(enPestana(Qt::Key_A, u"chbTodas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        rechazado(u"Debe indicar al menos una agencia de destino"_s, *f);
        ASSERT_TRUE(enPestana(Qt::Key_A, u"chbTodas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        break;
    case FalloEstMov::FechaVacia: {
        ASSERT_TRUE(enPestana(Qt::Key_F, u"cdeDesde"_s)) << road::focusedName().toStdString();
        const QString hoy = f->Fechas()->cdeDesde->lineEdit()->text();
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        rechazado(u"Debe indicar un rango de fechas"_s, *f);
        ASSERT_TRUE(enPestana(Qt::Key_F, u"cdeDesde"_s)) << road::focusedName().toStdString();
        road::typeOver(hoy);
        break;
    }
    }

    // Yesterday's deliveries.
    ASSERT_TRUE(enPestana(Qt::Key_F, u"cbFecha"_s)) << road::focusedName().toStdString();
    road::type(u"E"_s);
    ASSERT_EQ(f->Fechas()->cbFecha->currentText(), u"Entrega"_s);
    const QString hoy = f->Fechas()->cdeDesde->lineEdit()->text();
    const QString ayer = QDate::currentDate().addDays(-1).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    for (const QString& fecha : {u"cdeDesde"_s, u"cdeHasta"_s}) {
        ASSERT_TRUE(enPestana(Qt::Key_F, fecha)) << road::focusedName().toStdString();
        road::typeOver(ayer);
    }
    road::key(Qt::Key_F5);
    dataset::MemTable& tabla = fcdmConsultas->tbEstMovilidad;
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(resumen(), u"000002:1/1 000012:2/1"_s);
    widgets::GridTableView& vista = *f->grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE_DES"_s)), u"Total: 2 agencia/s"_s);

    // The chart, paged by its track bar, then the table again.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::pressToolButton(u"bbtnVerGrafico"_s, 400)) << road::focusedName().toStdString();
    GraficoEstadistica& grafico = f->Grafico();
    ASSERT_TRUE(road::waitFor([&] { return grafico.Mostrado(); }));
    EXPECT_EQ(grafico.grafico()->categories(), (QStringList{u"000002"_s, u"000012"_s}));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"trbGrafico"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Right);
    EXPECT_EQ(grafico.grafico()->categoriesPerPage(), 2) << "the track bar pages the chart";
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloEstMov::Ninguno) {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/mobility-statistics.png"_s));
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return !grafico.Mostrado(); })) << "F5 brings the table back";

    // The first branch's shipment, opened from its detail row and closed by Esc.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_EQ(tabla.value(u"V_COD_AGE_DES"_s).toString(), u"000002"_s);
    ASSERT_TRUE(road::pressToolButton(u"bbtnIrEnvio"_s, 400)) << road::focusedName().toStdString();
    const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
    ASSERT_TRUE(road::waitFor([&] {
        return formularioEnvioEstMov() && formularioEnvioEstMov()->isVisible() && envios.isActive()
               && envios.value(u"V_ALBARAN"_s).toString() == u"0000005903";
    })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioEnvioEstMov()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvioEstMov() || !formularioEnvioEstMov()->isVisible(); })) << "Esc closes the shipment";

    // The report, printed to a PDF and read back.
    ASSERT_TRUE(road::activate(*f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"movilidad.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(impreso.has_value());
    testsupport::esperaEnTexto(*impreso, {u"Informe de estadísticas de movilidad"_s, u"Fecha entrega"_s, u"Agencia Norte"_s,
                                          u"Agencia Sur"_s, u"Total: 2 agencia/s"_s});

    cierraVentana(*f, u"TfInfEstMovilidad"_s, u"acInfEstMov"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfEstMovilidadRoad, ::testing::ValuesIn(casosEstMov),
                         [](const ::testing::TestParamInfo<CasoEstMov>& info) { return std::string(info.param.name); });
