// The services search by keys from the services form, as the demo's customers work it: the real
// program against velda-server --demo --demo-lookups, offscreen, every step a key to the focused
// widget. "Servicios locales", "Servicios"; F3 on the number box opens "Consulta de servicios",
// whose dates, "Completo" and couriers are set by keys, F5 lists the login's services and Enter on
// the grid returns the service, which the form then shows. Table-driven over the customer and its
// department, "Completo" and one courier, and the bad input: an empty date asks for the range and
// keeps the list. Any message box the road does not expect and any English text shown fail it.

#include "data/TfcdmSincFactu.h"
#include "framework/forms/RegistroVentanas.h"
#include "invoicing/reports/TfConsServicios.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoConsServicios {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    int completo;          // "Completo": 0 "Todos", 1 "Sí", 2 "No", chosen by its first letter
    bool soloPrimero;      // "Todos" unticked and the first courier (REP01) ticked
    bool fechaVacia;       // "Hasta" emptied and F5 first
    const char* servicios; // listed from yesterday to today, sorted
};

const CasoConsServicios casosConsServicios[] = {
    {"Cliente", "", "00001", 0, false, false, "0000042,0000043,0000044"},
    {"Departamento", "00001", "DEP1", 0, false, false, "0000043"},
    {"ClienteIncompletos", "", "00001", 2, false, false, "0000042,0000043"},
    {"ClienteRepartidorUno", "", "00001", 0, true, false, "0000044"},
    {"FechaVacia", "", "00001", 1, false, true, "0000044"},
};

void PrintTo(const CasoConsServicios& caso, std::ostream* os)
{
    *os << caso.name;
}

TfServicios* formularioConsServicios()
{
    return qobject_cast<TfServicios*>(RegistroVentanas::global().instancia(u"TfServicios"_s));
}

class ConsServiciosRoad : public CaminoSesion<CasoConsServicios> {
protected:
    void antesDeTerminar() override
    {
        if (TfServicios* s = formularioConsServicios())
            s->close();
    }
};

} // namespace

TEST_P(ConsServiciosRoad, ACustomerFindsAServiceFromTheServicesFormByKeys)
{
    const CasoConsServicios& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000))
        << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Servicios locales"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Servicios"_s}));
    ASSERT_TRUE(road::waitFor([] { return formularioConsServicios() && formularioConsServicios()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfServicios& f = *formularioConsServicios();
    ASSERT_TRUE(road::activate(f));
    ASSERT_EQ(road::focusedName(), u"meServicio"_s);

    dataset::MemTable& t = fcdmSincFactu->tbConsServicios;
    QStringList listados;
    QString elegido;
    bool visto = false;
    road::onNextModal([&](QWidget& ventana) {
        auto* busqueda = qobject_cast<TfConsServicios*>(&ventana);
        ASSERT_NE(busqueda, nullptr) << ventana.metaObject()->className();
        EXPECT_EQ(busqueda->windowTitle(), u"Consulta de servicios"_s);
        EXPECT_EQ(road::focusedName(), u"cdeDesde"_s);
        road::typeOver(QDate::currentDate().addDays(-1).toString(widgets::displayFormats().date));
        if (caso.fechaVacia) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 5)) << road::focusedName().toStdString();
            road::key(Qt::Key_A, Qt::ControlModifier);
            road::key(Qt::Key_Delete);
            m_watch.expect(u"Debe indicar un rango de fechas"_s, QMessageBox::Ok);
            road::key(Qt::Key_F5);
            ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
            ASSERT_TRUE(road::waitFor([&ventana] { return QApplication::activeModalWidget() == &ventana; }));
            ASSERT_TRUE(road::activate(ventana));
            EXPECT_EQ(road::focusedName(), u"cdeHasta"_s) << "the empty box takes the focus";
            road::typeOver(QDate::currentDate().toString(widgets::displayFormats().date));
        }
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbCompleto"_s, 10)) << road::focusedName().toStdString();
        if (caso.completo > 0)
            road::type(caso.completo == 1 ? u"S"_s : u"N"_s);
        EXPECT_EQ(busqueda->cbbCompleto()->currentIndex(), caso.completo);
        if (caso.soloPrimero) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodos"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
            road::key(Qt::Key_Tab);
            ASSERT_EQ(road::focusedName(), u"chlbRepartidores"_s);
            road::key(Qt::Key_Home);
            road::key(Qt::Key_Space);
        }
        road::key(Qt::Key_F5);
        for (t.first(); t.isActive() && !t.eof(); t.next())
            listados << t.value(u"V_COD"_s).toString();
        listados.sort();
        if (!t.isEmpty()) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvConsServicios"_s, 20)) << road::focusedName().toStdString();
            road::key(Qt::Key_End);
            elegido = t.value(u"V_COD"_s).toString();
            EXPECT_TRUE(road::saveScreenshot(ventana, u"services-search.png"_s));
            road::key(Qt::Key_Return);
        } else {
            road::key(Qt::Key_Escape);
        }
        visto = true;
    });
    road::key(Qt::Key_F3);
    ASSERT_TRUE(road::waitFor([&visto] { return visto && !QApplication::activeModalWidget(); }))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(listados.join(u','), QString::fromLatin1(caso.servicios));
    ASSERT_FALSE(elegido.isEmpty());
    ASSERT_TRUE(road::waitFor([&f, &elegido] { return f.Servicio().Cargado() && f.meServicio->text() == elegido; }))
        << f.meServicio->text().toStdString();
    ASSERT_TRUE(road::activate(f));
    cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
    m_watch.check();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ConsServiciosRoad, ::testing::ValuesIn(casosConsServicios),
                         [](const ::testing::TestParamInfo<CasoConsServicios>& info) { return std::string(info.param.name); });
