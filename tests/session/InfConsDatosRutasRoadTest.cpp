// The route data report by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Mantenimientos",
// "Control de rutas", "Informe datos de rutas" opens it; the routes and the side of the platform
// are chosen by keys on "&Rutas", F5 lists the day's vehicles with the late one's minutes, the
// billing code and cost show only with "AdmRutas", a bad filter says what is missing and fetches
// nothing, and Esc closes it. Table driven over an administrator at a platform, a platform clerk
// and a branch clerk, and the bad inputs that matter. Any message box the road does not expect
// and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/reports/PaginaFechasDatosRutas.h"
#include "distribution/reports/TfInfConsDatosRutas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// A fault typed into the filter before the first F5, and taken back after its message.
enum class FalloDatosRutas { Ninguno, SinRuta, FechaVacia };

struct CasoDatosRutas {
    const char* name;
    const char* usuario;
    FalloDatosRutas fallo;
    // Only R01 marked, and " Plataformas " "Salida", by keys.
    bool soloSalidasR01;
    // The ids of the vehicles listed, sorted.
    const char* vehiculos;
    bool admRutas;
};

const CasoDatosRutas casosDatosRutas[] = {
    {"AdministradorPlataforma", "ADS01", FalloDatosRutas::Ninguno, true, "1,2", true},
    {"PlataformaTodas", "SUR01", FalloDatosRutas::Ninguno, false, "1,2,3,4", false},
    {"SucursalSinRutas", "DEMO", FalloDatosRutas::Ninguno, false, "", false},
    {"NingunaRutaMarcada", "SUR01", FalloDatosRutas::SinRuta, false, "1,2,3,4", false},
    {"FechaVacia", "ADS01", FalloDatosRutas::FechaVacia, false, "1,2,3,4", true},
};

void PrintTo(const CasoDatosRutas& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfConsDatosRutas* informeDatosRutas()
{
    return qobject_cast<TfInfConsDatosRutas*>(RegistroVentanas::global().instancia(u"TfInfConsDatosRutas"_s));
}

class InfConsDatosRutasRoad : public CaminoSesion<CasoDatosRutas> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfConsDatosRutas* f = informeDatosRutas())
            f->close();
    }
    // "&Rutas", then Tab to the control named.
    static bool enRutas(const QString& control)
    {
        road::key(Qt::Key_R, Qt::AltModifier);
        return road::keyUntil(Qt::Key_Tab, control, 80);
    }
    // F5 refused with the message: nothing fetched, the window active again.
    void rechazado(const QString& mensaje, TfInfConsDatosRutas& f)
    {
        m_watch.expect(mensaje, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(fcdmConsultas->tbInfRutasVehiculosDiarios.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
    }
    static QString vehiculos()
    {
        dataset::MemTable& t = fcdmConsultas->tbInfRutasVehiculosDiarios;
        QStringList ids;
        for (t.first(); !t.eof(); t.next())
            ids << t.value(u"I_ID"_s).toString();
        ids.sort();
        return ids.join(u',');
    }
};

} // namespace

TEST_P(InfConsDatosRutasRoad, AClerkListsTheDaysRouteVehiclesByKeys)
{
    const CasoDatosRutas& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfConsDatosRutas"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Mantenimientos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Control de rutas"_s, u"Informe datos de rutas"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeDatosRutas() && informeDatosRutas()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfConsDatosRutas& f = *informeDatosRutas();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de datos de rutas"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfRutasVehiculosDiarios;

    switch (caso.fallo) {
    case FalloDatosRutas::Ninguno:
        break;
    case FalloDatosRutas::SinRuta:
        // "Todas" unticked leaves no route marked.
        ASSERT_TRUE(enRutas(u"chbTodas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        rechazado(u"Debe indicar al menos una ruta"_s, f);
        ASSERT_TRUE(enRutas(u"chbTodas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        break;
    case FalloDatosRutas::FechaVacia: {
        road::key(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(road::focusedName(), u"cdeDesde"_s);
        const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        rechazado(u"Debe indicar un rango de fechas"_s, f);
        road::key(Qt::Key_D, Qt::AltModifier);
        road::typeOver(hoy);
        break;
    }
    }

    if (caso.soloSalidasR01) {
        // "Todas" unticked, R01 (the first route) marked, then "Salida".
        ASSERT_TRUE(enRutas(u"chbTodas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        road::key(Qt::Key_Tab);
        ASSERT_EQ(road::focusedName(), u"chlbCodRutas"_s);
        road::key(Qt::Key_Home);
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgPlataformas0"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Right);
        ASSERT_EQ(road::focusedName(), u"rgPlataformas1"_s);
    }

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(vehiculos(), QString::fromLatin1(caso.vehiculos));
    if (QString::fromLatin1(caso.vehiculos).contains(u'2')) {
        ASSERT_TRUE(tabla.locate(u"I_ID"_s, core::Variant(2)));
        EXPECT_EQ(tabla.value(u"V_DES"_s).toString(), u"Camión Sur 2"_s);
        EXPECT_EQ(tabla.value(u"I_DIF_HORA_LLEG"_s).toInt(), 40) << "the late vehicle's minutes";
    }
    for (const QString& campo : {u"V_COD_FACTU"_s, u"F_COSTE"_s})
        EXPECT_EQ(f.grdInfBase()->columnByField(campo)->isVisible(), caso.admRutas) << campo.toStdString();
    widgets::GridTableView& vista = *f.grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"D_FECHA"_s)), u"Total: %1 vehículo/s"_s.arg(tabla.recordCount()));

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeDatosRutas() == nullptr || !informeDatosRutas()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfConsDatosRutasRoad, ::testing::ValuesIn(casosDatosRutas),
                         [](const ::testing::TestParamInfo<CasoDatosRutas>& info) { return std::string(info.param.name); });
