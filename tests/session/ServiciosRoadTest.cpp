// An urban service by keys from the main window, as the demo customer works it: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// "Servicios locales", "Servicios"; 42 and Enter shows 0000042 with its five urban lines, its two
// bridge lines and its units; Enter on the empty box starts a new service numbered from the
// branch's counter, its reference and remark typed; F12 saves it whole, and the service opened
// again by its number shows what was saved. Any message box the road does not expect and any
// English text shown fail it, and so does a decimal point in "Kms." or "Unidades".

#include "invoicing/services/CabeceraServicio.h"
#include "invoicing/services/PaginaLocales.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;
using dataset::MemTable;

namespace {

enum class DesvioServicio {
    Ninguno,
    LetrasEnElNumero, // letters typed into the number box are not taken
    ObsLarga,         // 2,000 characters into "Obs.": the column's 250 are kept
};

struct CasoServicios {
    const char* name;
    DesvioServicio desvio = DesvioServicio::Ninguno;
};

const CasoServicios casosServicios[] = {
    {"Cliente"},
    {"LetrasEnElNumero", DesvioServicio::LetrasEnElNumero},
    {"ObservacionesDeDosMilCaracteres", DesvioServicio::ObsLarga},
};

void PrintTo(const CasoServicios& caso, std::ostream* os)
{
    *os << caso.name;
}

class ServiciosRoad : public CaminoSesion<CasoServicios> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
};

TfServicios* formularioServicios()
{
    return qobject_cast<TfServicios*>(RegistroVentanas::global().instancia(u"TfServicios"_s));
}

// The shown texts of a grid's column, as the user reads them.
QStringList textosColumnaServicios(const widgets::GridTableView& vista, const QString& campo)
{
    QStringList textos;
    const widgets::GridColumn* columna = vista.columnByField(campo);
    for (int fila = 0; columna && fila < vista.rowCount(); ++fila)
        textos << vista.cellText(fila, columna);
    return textos;
}

} // namespace

TEST_P(ServiciosRoad, TheDemoCustomerOpensAServiceAndEntersANewOneByKeys)
{
    const CasoServicios& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString(), u"00001"_s);
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Servicios locales"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Servicios"_s}));
    ASSERT_TRUE(road::waitFor([] { return formularioServicios() && formularioServicios()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfServicios& f = *formularioServicios();
    ASSERT_TRUE(road::activate(f));
    const facturacion::ServicioMostrado& s = f.Servicio();
    EXPECT_EQ(f.windowTitle(), u"Mantenimiento de servicios"_s);
    ASSERT_EQ(road::focusedName(), u"meServicio"_s);

    if (caso.desvio == DesvioServicio::LetrasEnElNumero) {
        road::type(u"4a2b"_s);
        EXPECT_EQ(f.meServicio->text(), u"42"_s) << "digits only";
    } else {
        road::type(u"42"_s);
    }
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&s] { return s.Cargado(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f.meServicio->text(), u"0000042"_s);
    EXPECT_EQ(s.Valor(u"V_REF"_s), u"PED-42"_s);
    EXPECT_EQ(s.Tablas().servUrb.recordCount(), 5);
    EXPECT_EQ(s.Tablas().servPuente.recordCount(), 2);
    EXPECT_EQ(s.Tablas().artiConformeCli.recordCount(), 2);
    const QStringList kms = textosColumnaServicios(*f.Locales().Vista(), u"F_KMS"_s);
    EXPECT_TRUE(kms.contains(u"2,50"_s) || kms.contains(u"2,5"_s)) << kms.join(u' ').toStdString();
    EXPECT_FALSE(kms.join(u' ').contains(u'.')) << "no decimal point: " << kms.join(u' ').toStdString();
    EXPECT_EQ(textosColumnaServicios(*f.Locales().Vista(), u"CV_ESTADO"_s),
              (QStringList{u"Completado"_s, u"Incidencia"_s, u"Aceptado por repartidor"_s, u"Pendiente"_s, u"En curso"_s}));

    // Enter on the empty box: a new service numbered from the counter.
    road::key(Qt::Key_A, Qt::ControlModifier);
    road::key(Qt::Key_Backspace);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString numero = f.meServicio->text();
    // The demo's counter stands at 12344; each case of the suite takes the next number.
    EXPECT_TRUE(QRegularExpression(u"^00123[4-9][0-9]$"_s).match(numero).hasMatch()) << numero.toStdString();
    EXPECT_EQ(s.ModoDatos(), modServInsercion);
    EXPECT_EQ(road::focusedName(), u"cdeFecha"_s);
    EXPECT_EQ(s.Valor(u"V_COD_CLI"_s), u"00001"_s);
    EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), u"N"_s);
    EXPECT_EQ(s.Valor(u"V_COD_VEH"_s), u"MOT"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edRef"_s, 30));
    road::type(u"RUTA-7"_s);
    QString obs = u"Portería"_s;
    if (caso.desvio == DesvioServicio::ObsLarga) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mmObs"_s, 10));
        obs = QString(2000, u'x');
        road::type(obs);
        obs.truncate(250);
    } else {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mmObs"_s, 10));
        road::type(obs);
    }
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f.meServicio->text(), numero);
    EXPECT_FALSE(s.Valor(u"D_FEC_HORA_ALTA"_s).isEmpty()) << "the server's creation time";

    // Opened again by its number.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
    road::typeOver(u"42"_s);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&s] { return s.Numero() == u"0000042"_s; }));
    road::typeOver(numero.mid(2));
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Numero() == numero; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(s.Valor(u"V_REF"_s), u"RUTA-7"_s);
    EXPECT_EQ(s.Valor(u"V_OBS"_s), obs);
    EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), u"N"_s);
    EXPECT_EQ(f.Cabecera().NombreCliente(), u"Cliente de demostración"_s);

    cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ServiciosRoad, ::testing::ValuesIn(casosServicios),
                         [](const ::testing::TestParamInfo<CasoServicios>& info) { return std::string(info.param.name); });
