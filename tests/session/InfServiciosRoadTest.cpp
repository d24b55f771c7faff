// The services report by keys from the main window, as the demo's customers work it: the real
// program against velda-server --demo --demo-lookups, offscreen, every step a key to the focused
// widget. "Servicios locales", "Informe de servicios"; F5 lists the day's services of the login
// with their urban lines under each, the arrows move the lines with their service, Enter opens the
// services form at the service, and "Imprimir" prints "InfServicios" from its preview, read back
// from the PDF. Table-driven over the customer and its department, the branch's DEMO and its
// read-only CON01 (whose main menu has no "Servicios locales"), and the bad inputs: "Desde"
// after "Hasta" lists nothing, an empty date asks for the range and fetches nothing. Any message
// box the road does not expect and any English text shown fail it, and so does a decimal point in
// "Kms.".

#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "invoicing/reports/ModeloInfServicios.h"
#include "invoicing/reports/PaginaFechasInfServicios.h"
#include "invoicing/reports/TfInfServicios.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

// A fault typed into the dates before F5.
enum class FalloInfServicios { Ninguno, DesdeTrasHasta, FechaVacia };

struct CasoInfServicios {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    FalloInfServicios fallo;
    const char* servicios; // the day's services listed, in order
    bool imprime;
    bool personal = false; // a branch's login by keys: the report is not offered
};

const CasoInfServicios casosInfServicios[] = {
    {"Cliente", "", "00001", FalloInfServicios::Ninguno, "0000042,0000043", true},
    {"Departamento", "00001", "DEP1", FalloInfServicios::Ninguno, "0000043", false},
    {"DesdeTrasHasta", "", "00001", FalloInfServicios::DesdeTrasHasta, "", false},
    {"FechaVacia", "", "00001", FalloInfServicios::FechaVacia, "0000042,0000043", false},
    {"SucursalDemo", "", "DEMO", FalloInfServicios::Ninguno, "", false, true},
    {"ConsultaSoloLectura", "", "CON01", FalloInfServicios::Ninguno, "", false, true},
};

void PrintTo(const CasoInfServicios& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfServicios* informeInfServicios()
{
    return qobject_cast<TfInfServicios*>(RegistroVentanas::global().instancia(u"TfInfServicios"_s));
}

TfServicios* formularioInfServicios()
{
    return qobject_cast<TfServicios*>(RegistroVentanas::global().instancia(u"TfServicios"_s));
}

QString codigosInfServicios(dataset::MemTable& t)
{
    QStringList codigos;
    if (t.isActive())
        for (t.first(); !t.eof(); t.next())
            codigos << t.value(u"V_COD"_s).toString();
    t.first();
    return codigos.join(u',');
}

class InfServiciosRoad : public CaminoSesion<CasoInfServicios> {
protected:
    void antesDeTerminar() override
    {
        if (TfServicios* s = formularioInfServicios())
            s->close();
        if (TfInfServicios* f = informeInfServicios())
            f->close();
    }
};

} // namespace

TEST_P(InfServiciosRoad, ACustomerListsItsServicesWithTheirLinesAndOpensOneByKeys)
{
    const CasoInfServicios& caso = GetParam();
    if (caso.personal) {
        TfMainClient* principal = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
        ASSERT_NE(principal, nullptr);
        // The customers' menu "Servicios locales" is not the branch's.
        ASSERT_TRUE(road::activate(*principal));
        EXPECT_EQ(testsupport::abreMenuPrincipal(u"Servicios locales"_s), nullptr);
        road::key(Qt::Key_Escape);
        EXPECT_EQ(informeInfServicios(), nullptr);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000))
        << m_watch.problems().join(u'\n').toStdString();
    QAction* accion = AccionPrincipal(u"acInfServicios"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Servicios locales"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe de servicios"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeInfServicios() && informeInfServicios()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfInfServicios& f = *informeInfServicios();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de servicios"_s);
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(road::focusedName(), u"cdeDesde"_s);
    dataset::MemTable& servicios = fcdmSincFactu->tbInfServicios;
    dataset::MemTable& locales = fcdmSincFactu->tbInfServUrb;
    const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
    EXPECT_EQ(f.Fechas()->cdeHasta->lineEdit()->text(), hoy) << "today in both";

    if (caso.fallo == FalloInfServicios::FechaVacia) {
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        m_watch.expect(u"Debe indicar un rango de fechas"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(servicios.isActive()) << "nothing is fetched";
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_D, Qt::AltModifier);
        ASSERT_EQ(road::focusedName(), u"cdeDesde"_s);
        road::typeOver(hoy);
    } else if (caso.fallo == FalloInfServicios::DesdeTrasHasta) {
        // "Desde" the day after "Hasta": no service in between.
        const QString manana = QDate::currentDate().addDays(1).toString(widgets::displayFormats().date);
        road::typeOver(manana);
    }

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return servicios.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(codigosInfServicios(servicios), QString::fromLatin1(caso.servicios));
    EXPECT_TRUE(locales.isActive());
    widgets::GridTableView& vista = *f.grdInfBase();
    EXPECT_EQ(vista.footerSummaryText(vista.columnByField(u"V_COD"_s)), u"Total: %1 servicio/s"_s.arg(servicios.recordCount()));
    ASSERT_EQ(road::focusedName(), u"grdInfBase"_s);
    if (!servicios.isEmpty()) {
        // The lines follow their service as the arrows move through the services.
        EXPECT_EQ(locales.recordCount(), servicios.value(u"I_NUM_SERV_DET"_s).toInt());
        QStringList kms;
        for (locales.first(); !locales.eof(); locales.next())
            kms << f.tvServUrb()->cellText(locales.recNo() - 1, f.tvServUrb()->columnByField(u"F_KMS"_s));
        EXPECT_FALSE(kms.join(u' ').contains(u'.')) << kms.join(u' ').toStdString();
        if (servicios.recordCount() > 1) {
            road::key(Qt::Key_Down);
            EXPECT_EQ(servicios.value(u"V_COD"_s).toString(), u"0000043"_s);
            EXPECT_EQ(locales.recordCount(), 1);
            EXPECT_EQ(locales.value(u"V_EMPRESA"_s).toString(), u"Gestoría Álamo"_s);
            road::key(Qt::Key_Up);
        }
        EXPECT_TRUE(road::saveScreenshot(f, u"services-report.png"_s));
        if (caso.imprime) {
            const std::optional<QString> hoja = imprimeDesdeVistaPrevia(m_dir.file(u"servicios.pdf"_s), false, [] {
                ASSERT_TRUE(road::pressToolButton(u"bbtnImprimir"_s)) << road::focusedName().toStdString();
            });
            if (hoja) {
                ASSERT_FALSE(hoja->isEmpty()) << "the report printed";
                testsupport::esperaEnTexto(
                    *hoja, {u"Informe de servicios"_s, hoy, u"0000042"_s, u"Imprenta Sol"_s, u"CL Calle del Sol 3"_s, u"0000043"_s});
            }
            ASSERT_TRUE(road::activate(f));
            f.grdInfBase()->site()->setFocus();
        }
        // Enter opens the services form at the current service.
        const QString actual = servicios.value(u"V_COD"_s).toString();
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([] { return formularioInfServicios() && formularioInfServicios()->isVisible(); }))
            << m_watch.problems().join(u'\n').toStdString();
        TfServicios& s = *formularioInfServicios();
        ASSERT_TRUE(road::waitFor([&s, &actual] { return s.meServicio->text() == actual; })) << s.meServicio->text().toStdString();
        ASSERT_TRUE(road::activate(s));
        cierraVentana(s, u"TfServicios"_s, u"acServicios"_s);
    }

    ASSERT_TRUE(road::activate(f));
    cierraVentana(f, u"TfInfServicios"_s, u"acInfServicios"_s);
    m_watch.check();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfServiciosRoad, ::testing::ValuesIn(casosInfServicios),
                         [](const ::testing::TestParamInfo<CasoInfServicios>& info) { return std::string(info.param.name); });
