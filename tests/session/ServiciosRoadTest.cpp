// An urban service by keys from the main window, as the demo's customers work it: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// "Servicios locales", "Servicios"; the number and Enter shows the service with its urban lines,
// bridge lines and units (0000042 the customer's, 0000043 its department's, 0000051 the read-only
// customer's); Enter on the empty box starts a new service numbered from the branch's counter, its
// reference and remark typed, F6 adding the customer's own address as an urban line and "+" one
// typed in the urban line editor; F12 saves
// it whole, the server's id and GUID taking the new line's; opened again by its number it shows
// what was saved; "Editar", a change and F12 store the change; "Imprimir" prints it from its
// preview, read back from the PDF. Table-driven over the customer, its department and the
// customer that reads only, and the bad inputs: letters in the number, another
// customer's number, 2,000 characters in "Obs.", Esc halfway, F12 twice and the server stopped
// during F12. Any message box the road does not expect and any English text shown fail it, and so
// does a decimal point in "Kms." or "Unidades".

#include "invoicing/services/CabeceraServicio.h"
#include "invoicing/services/PaginaLocales.h"
#include "invoicing/services/PaginaUnidades.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfEdDetServUrb.h"
#include "invoicing/services/TfServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;
using dataset::MemTable;

namespace {

enum class DesvioServicio {
    Ninguno,
    LetrasEnElNumero, // letters typed into the number box are not taken
    OtroCliente,      // another customer's number shows an empty form
    ObsLarga,         // 2,000 characters into "Obs.": the column's 250 are kept
    EscAMitad,        // Esc while entering: nothing is stored, the form browses again
    F12DosVeces,      // a second F12 after the save stores nothing more
    ServidorParado,   // the server stopped during F12: the outcome unknown, F12 again stores it once
};

struct CasoServicios {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    const char* servicio; // the number it opens, without its zeros
    int lineas;           // its urban lines
    bool escribe;         // "Nuevo" is offered (the window's "LE")
    DesvioServicio desvio = DesvioServicio::Ninguno;
};

const CasoServicios casosServicios[] = {
    {"Cliente", "", "00001", "42", 5, true},
    {"Departamento", "00001", "DEP1", "43", 1, true},
    {"ClienteSoloLectura", "", "00002", "51", 1, false},
    {"LetrasEnElNumero", "", "00001", "42", 5, true, DesvioServicio::LetrasEnElNumero},
    {"NumeroDeOtroCliente", "", "00001", "42", 5, true, DesvioServicio::OtroCliente},
    {"ObservacionesDeDosMilCaracteres", "", "00001", "42", 5, true, DesvioServicio::ObsLarga},
    {"EscAMitad", "", "00001", "42", 5, true, DesvioServicio::EscAMitad},
    {"F12DosVeces", "", "00001", "42", 5, true, DesvioServicio::F12DosVeces},
    {"ServidorParadoDuranteF12", "", "00001", "42", 5, true, DesvioServicio::ServidorParado},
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

// The number typed over the box's text and Enter.
void abreNumeroServicios(const QString& numero)
{
    road::key(Qt::Key_A, Qt::ControlModifier);
    road::key(Qt::Key_Backspace);
    road::type(numero);
    road::key(Qt::Key_Return);
}

} // namespace

TEST_P(ServiciosRoad, ACustomerOpensAServiceAndEntersANewOneByKeys)
{
    const CasoServicios& caso = GetParam();
    if (caso.desvio == DesvioServicio::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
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
    const facturacion::TablasServicio& t = s.Tablas();
    EXPECT_EQ(f.windowTitle(), u"Mantenimiento de servicios"_s);
    ASSERT_EQ(road::focusedName(), u"meServicio"_s);

    const QString abierto = facturacion::ServicioMostrado::NumeroConCeros(QString::fromLatin1(caso.servicio));
    if (caso.desvio == DesvioServicio::LetrasEnElNumero) {
        road::type(u"4a2b"_s);
        EXPECT_EQ(f.meServicio->text(), u"42"_s) << "digits only";
        road::key(Qt::Key_Return);
    } else if (caso.desvio == DesvioServicio::OtroCliente) {
        road::type(u"51"_s);
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([&t] { return !t.servicios.isActive() || t.servicios.isEmpty(); }));
        EXPECT_FALSE(s.Cargado()) << "another customer's service";
        EXPECT_TRUE(f.Cabecera().NombreCliente().isEmpty());
        abreNumeroServicios(QString::fromLatin1(caso.servicio));
    } else {
        road::type(QString::fromLatin1(caso.servicio));
        road::key(Qt::Key_Return);
    }
    ASSERT_TRUE(road::waitFor([&s] { return s.Cargado(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f.meServicio->text(), abierto);
    EXPECT_EQ(t.servUrb.recordCount(), caso.lineas);
    const QString kms = textosColumnaServicios(*f.Locales().Vista(), u"F_KMS"_s).join(u' ');
    EXPECT_FALSE(kms.contains(u'.')) << "no decimal point: " << kms.toStdString();
    const QString unidades = textosColumnaServicios(*f.Unidades().Vista(), u"F_UNIDADES"_s).join(u' ');
    EXPECT_FALSE(unidades.contains(u'.')) << "no decimal point: " << unidades.toStdString();
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.desvio == DesvioServicio::Ninguno
                                                                                   && abierto == u"0000042"_s) {
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/services.png"_s));
    }
    if (abierto == u"0000042"_s) {
        EXPECT_EQ(s.Valor(u"V_REF"_s), u"PED-42"_s);
        EXPECT_EQ(t.servPuente.recordCount(), 2);
        EXPECT_EQ(t.artiConformeCli.recordCount(), 2);
        EXPECT_TRUE(kms.contains(u"2,5"_s)) << kms.toStdString();
        EXPECT_EQ(textosColumnaServicios(*f.Locales().Vista(), u"CV_ESTADO"_s),
                  (QStringList{u"Completado"_s, u"Incidencia"_s, u"Aceptado por repartidor"_s, u"Pendiente"_s, u"En curso"_s}));
    }

    // Enter on the empty box: a new service numbered from the counter, for those who write.
    abreNumeroServicios(QString());
    if (!caso.escribe) {
        EXPECT_FALSE(s.Editando()) << "the customer reads only";
        cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString numero = f.meServicio->text();
    // The demo's counter stands at 12344; each case of the suite takes the next number.
    EXPECT_TRUE(QRegularExpression(u"^00123[4-9][0-9]$"_s).match(numero).hasMatch()) << numero.toStdString();
    EXPECT_EQ(s.ModoDatos(), modServInsercion);
    EXPECT_EQ(road::focusedName(), u"cdeFecha"_s);
    EXPECT_EQ(s.Valor(u"V_COD_CLI"_s), u"00001"_s);
    EXPECT_EQ(s.Valor(u"V_COD_CLI_DEP"_s), QString::fromLatin1(caso.cliente).isEmpty() ? QString() : u"DEP1"_s);
    EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), u"N"_s);
    EXPECT_EQ(s.Valor(u"V_COD_VEH"_s), u"MOT"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edRef"_s, 30));
    road::type(u"RUTA-7"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mmObs"_s, 10));
    QString obs = caso.desvio == DesvioServicio::ObsLarga ? QString(2000, u'x') : u"Portería"_s;
    road::type(obs);
    obs.truncate(250);
    // F6: the customer's own address as an urban line, at once.
    road::key(Qt::Key_F6);
    ASSERT_EQ(t.servUrb.recordCount(), 1) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(t.servUrb.value(u"V_EMPRESA"_s).toString(), u"Cliente de demostración"_s);
    const QString direccion = t.consClientes.value(u"V_DIR"_s).toString();
    EXPECT_FALSE(direccion.isEmpty());
    EXPECT_EQ(t.servUrb.value(u"V_DIR"_s).toString(), direccion);
    EXPECT_LT(t.servUrb.value(u"I_ID"_s).toInt(), 0);
    // "+" on the urban lines (F8 goes to them): a line typed in the urban line editor, F12 there.
    road::key(Qt::Key_F8);
    alMostrarse<TfEdDetServUrb>([](TfEdDetServUrb&) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromUtf16(TfEdDetServUrb::Empresa), 30)) << road::focusedName().toStdString();
        road::type(u"Farmacia Sur"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromUtf16(TfEdDetServUrb::Direccion), 30));
        road::type(u"Calle Sur"_s);
        road::key(Qt::Key_F12);
    });
    road::key(Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(road::waitFor([&t] { return t.servUrb.recordCount() == 2; })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(f));

    if (caso.desvio == DesvioServicio::EscAMitad) {
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(road::focusedName(), u"meServicio"_s);
        abreNumeroServicios(numero.mid(2));
        QTest::qWait(200);
        EXPECT_FALSE(s.Cargado()) << "nothing stored";
        EXPECT_EQ(almacenado(u"select count(*) from SERVICIOS where V_COD = '%1'"_s.arg(numero)), u"0"_s);
        cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    if (caso.desvio == DesvioServicio::ServidorParado) {
        // The request left but no answer came: the customer is told and what was typed stays.
        m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the lost answer is said";
        EXPECT_TRUE(s.Editando());
        ASSERT_TRUE(road::activate(f));
    }
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f.meServicio->text(), numero);
    EXPECT_FALSE(s.Valor(u"D_FEC_HORA_ALTA"_s).isEmpty()) << "the server's creation time";
    EXPECT_EQ(almacenado(u"select count(*) from SERV_URB where V_COD_SERV = '%1' and I_ID > 0 and U_GUID is not null"_s.arg(numero)), u"2"_s);
    for (int fila = 0; fila < t.servUrb.recordCount(); ++fila)
        EXPECT_GT(t.servUrb.valueAt(fila, t.servUrb.fieldIndex(u"I_ID"_s)).toInt(), 0) << "the server's id";
    if (caso.desvio == DesvioServicio::F12DosVeces) {
        road::key(Qt::Key_F12);
        QTest::qWait(200);
        EXPECT_FALSE(s.Editando());
    }
    EXPECT_EQ(almacenado(u"select count(*) from SERVICIOS where V_COD = '%1'"_s.arg(numero)), u"1"_s);

    // Opened again by its number, after another.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
    abreNumeroServicios(QString::fromLatin1(caso.servicio));
    ASSERT_TRUE(road::waitFor([&s, &abierto] { return s.Numero() == abierto; }));
    abreNumeroServicios(numero.mid(2));
    ASSERT_TRUE(road::waitFor([&s, &numero] { return s.Numero() == numero; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(s.Valor(u"V_REF"_s), u"RUTA-7"_s);
    EXPECT_EQ(s.Valor(u"V_OBS"_s), obs);
    EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), u"N"_s);
    EXPECT_EQ(s.Valor(u"V_COD_VEH"_s), u"MOT"_s);
    EXPECT_EQ(f.Cabecera().NombreCliente(), u"Cliente de demostración"_s);
    ASSERT_EQ(t.servUrb.recordCount(), 2);
    ASSERT_TRUE(t.servUrb.locate(u"V_EMPRESA"_s, core::Variant(u"Farmacia Sur"_s)));
    EXPECT_EQ(t.servUrb.value(u"V_DIR"_s).toString(), u"Calle Sur"_s);
    ASSERT_TRUE(t.servUrb.locate(u"V_EMPRESA"_s, core::Variant(u"Cliente de demostración"_s)));
    EXPECT_EQ(t.servUrb.value(u"V_DIR"_s).toString(), direccion);
    EXPECT_EQ(t.servUrb.value(u"V_CP"_s).toString(), u"28001"_s);
    EXPECT_GT(t.servUrb.value(u"I_ID"_s).toInt(), 0);

    // "Editar", a change and F12: the edit is stored, the service's lines as they were.
    ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(TfServicios::Editar))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&s] { return s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(s.ModoDatos(), modServEdicion);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edRef"_s, 30));
    road::typeOver(u"RUTA-8"_s);
    road::key(Qt::Key_F12);
    ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(almacenado(u"select V_REF from SERVICIOS where V_COD = '%1'"_s.arg(numero)), u"RUTA-8"_s);
    EXPECT_EQ(almacenado(u"select count(*) from SERV_URB where V_COD_SERV = '%1'"_s.arg(numero)), u"2"_s);

    // "Imprimir": the service's report printed from its preview, its number and lines read back.
    if (caso.desvio == DesvioServicio::Ninguno) {
        const std::optional<QString> hoja = imprimeDesdeVistaPrevia(m_dir.file(u"servicio.pdf"_s), false, [] {
            ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(TfServicios::Imprimir))) << road::focusedName().toStdString();
        });
        if (hoja) {
            ASSERT_FALSE(hoja->isEmpty()) << "the service printed";
            testsupport::esperaEnTexto(*hoja, {u"Servicio "_s + numero, u"Calle Sur"_s, direccion, u"RUTA-8"_s});
        }
        EXPECT_FALSE(s.Editando());
        ASSERT_TRUE(road::activate(f));
    }

    cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ServiciosRoad, ::testing::ValuesIn(casosServicios),
                         [](const ::testing::TestParamInfo<CasoServicios>& info) { return std::string(info.param.name); });
