// An urban service by keys from the main window, as the demo's customers work it: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key to the focused widget.
// "Servicios locales", "Servicios"; the number and Enter shows the service with its urban lines,
// bridge lines and units (0000042 the customer's, 0000043 its department's, 0000051 the read-only
// customer's) in one request, the one the golden file holds; Enter on the empty box starts a new
// service numbered from the branch's counter, its priority typed by its code and its vehicle chosen
// by F3 from its list, its reference and remark typed, F6 adding the customer's own address as an
// urban line and "+" one typed in the urban line editor or loaded there by F3 from the customer's
// habitual addresses; F12 saves
// it whole, the server's id and GUID taking the new line's; opened again by its number it shows
// what was saved; "Editar", a change and F12 store the change; "Imprimir" prints it from its
// preview, read back from the PDF. Table-driven over the customer, its department and the
// customer that reads only, and the bad inputs: letters in the number, another
// customer's number, the counter at 9,999,999, a line the server's check refuses, 2,000 characters
// in "Obs.", Esc halfway, F12 twice and the server stopped during F12. Any message box the road
// does not expect and any English text shown fail it, and so does a decimal point in "Kms." or
// "Unidades". With VELDA_SCREENSHOTS_DIR set, the form, the line editor and the delivery data are
// saved there as pictures.

#include "framework/forms/CampoCodigo.h"
#include "invoicing/services/CabeceraServicio.h"
#include "invoicing/services/PaginaLocales.h"
#include "invoicing/services/PaginaUnidades.h"
#include "invoicing/services/ServicioMostrado.h"
#include "invoicing/services/TfEdDetServUrb.h"
#include "invoicing/services/TfServicios.h"
#include "masterdata/TfCargaCliDirHab.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/RoadTest.h"
#include "tests/support/StoredImage.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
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
    ContadorAlMaximo, // the counter at 9,999,999: "Nuevo" refused, no number drawn, nothing stored
    LineaRechazada,   // the server's line check refuses the F6 line: the editor keeps what was typed
};

struct CasoServicios {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    const char* servicio; // the number it opens, without its zeros
    int lineas;           // its urban lines
    bool escribe;         // "Nuevo" is offered (the window's "LE")
    DesvioServicio desvio = DesvioServicio::Ninguno;
    bool cabecera = false; // the priority typed by its code, the vehicle chosen by F3
    bool habitual = false; // the "+" line loaded by F3 from a habitual address, not typed
};

const CasoServicios casosServicios[] = {
    {"Cliente", "", "00001", "42", 5, true, DesvioServicio::Ninguno, true, true},
    {"Departamento", "00001", "DEP1", "43", 1, true, DesvioServicio::Ninguno, true, true},
    {"ClienteSoloLectura", "", "00002", "51", 1, false},
    {"LetrasEnElNumero", "", "00001", "42", 5, true, DesvioServicio::LetrasEnElNumero},
    {"NumeroDeOtroCliente", "", "00001", "42", 5, true, DesvioServicio::OtroCliente},
    {"ObservacionesDeDosMilCaracteres", "", "00001", "42", 5, true, DesvioServicio::ObsLarga},
    {"EscAMitad", "", "00001", "42", 5, true, DesvioServicio::EscAMitad},
    {"F12DosVeces", "", "00001", "42", 5, true, DesvioServicio::F12DosVeces},
    {"ServidorParadoDuranteF12", "", "00001", "42", 5, true, DesvioServicio::ServidorParado},
    {"ContadorAlMaximo", "", "00001", "42", 5, true, DesvioServicio::ContadorAlMaximo},
    {"LineaRechazada", "", "00001", "42", 5, true, DesvioServicio::LineaRechazada},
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

// The invoicing service's calls the server logged, one "service<TAB>method<TAB>detail" a line: the
// session's own polls of the other services (the change events, the alerts) may come at any time.
QStringList llamadasServicios(const QList<testsupport::VeldaServer::CallLogEntry>& log)
{
    QStringList lineas;
    for (const testsupport::VeldaServer::CallLogEntry& e : log)
        if (e.service == u"SincFactuService")
            lineas << QStringList{e.service, e.method, e.detail}.join(u'\t');
    return lineas;
}

// The golden file of the load of a service: its lines, without comments.
QStringList llamadasCargaServicio()
{
    QFile f(QStringLiteral(VELDA_SOURCE_DIR "/tests/session/data/LlamadasCargaServicio.tsv"));
    if (!f.open(QIODevice::ReadOnly))
        return {u"<missing golden file>"_s};
    QStringList lineas;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (!l.startsWith(u'#'))
            lineas << l;
    return lineas;
}

// In the list of a code box opened by F3: the arrows to the row of the code, Enter takes it.
void eligeEnListaServicios(QWidget& lista, const QString& codigo)
{
    auto* rejilla = lista.findChild<widgets::GridTableView*>();
    ASSERT_NE(rejilla, nullptr) << lista.objectName().toStdString();
    const MemTable& t = *rejilla->table();
    for (int i = 0; i < 10 && t.value(u"V_COD"_s).toString() != codigo; ++i)
        road::key(i < 5 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(t.value(u"V_COD"_s).toString(), codigo);
    road::key(Qt::Key_Return);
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
        s_server->clearCallLog();
        road::type(QString::fromLatin1(caso.servicio));
        road::key(Qt::Key_Return);
    }
    ASSERT_TRUE(road::waitFor([&s] { return s.Cargado(); })) << m_watch.problems().join(u'\n').toStdString();
    if (caso.desvio != DesvioServicio::LetrasEnElNumero && caso.desvio != DesvioServicio::OtroCliente) {
        // The header, its lines and its units in one request.
        EXPECT_EQ(llamadasServicios(s_server->callLog()), llamadasCargaServicio());
    }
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
        EXPECT_EQ(t.servPuente.recordCount(), 3);
        EXPECT_EQ(t.artiConformeCli.recordCount(), 2);
        EXPECT_TRUE(kms.contains(u"2,5"_s)) << kms.toStdString();
        EXPECT_EQ(textosColumnaServicios(*f.Locales().Vista(), u"CV_ESTADO"_s),
                  (QStringList{u"Completado"_s, u"Incidencia"_s, u"Aceptado por repartidor"_s, u"Pendiente"_s, u"En curso"_s}));
    }
    if (caso.desvio == DesvioServicio::Ninguno) {
        // "Ver datos de entrega": the service's proof of delivery, read-only, Esc leaves it.
        bool vista = false;
        road::onNextModal([&vista, &s](QWidget& datos) {
            EXPECT_EQ(datos.windowTitle(), u"Datos de entrega del servicio"_s);
            auto* nombre = datos.findChild<QLineEdit*>(u"edNomCompr"_s);
            ASSERT_NE(nombre, nullptr);
            EXPECT_EQ(nombre->text(), s.Valor(u"V_NOM_COMPR"_s));
            EXPECT_TRUE(nombre->isReadOnly());
            EXPECT_TRUE(road::saveScreenshot(datos, u"service-delivery.png"_s));
            road::key(Qt::Key_Escape);
            vista = true;
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(TfServicios::DatosEntrega))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&vista] { return vista && !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meServicio"_s, 60));
    }

    if (caso.desvio == DesvioServicio::ContadorAlMaximo) {
        // The branch's counter at the highest number a service may take: "Nuevo" draws none.
        const QString contador = u"select I_VALOR from FACTU_CONTADORES where V_COD_AGE = '000001' and V_NOM = 'ALBARANES'"_s;
        const QString antes = almacenado(contador);
        const auto restaura = qScopeGuard([&antes] {
            testsupport::storedExec(s_server->databaseFile(),
                                    u"update FACTU_CONTADORES set I_VALOR = %1 where V_COD_AGE = '000001' and V_NOM = 'ALBARANES'"_s.arg(antes));
        });
        testsupport::storedExec(s_server->databaseFile(),
                                u"update FACTU_CONTADORES set I_VALOR = 9999999 where V_COD_AGE = '000001' and V_NOM = 'ALBARANES'"_s);
        const QString servicios = almacenado(u"select count(*) from SERVICIOS"_s);
        m_watch.expect(u"El contador de albaranes ha superado el mayor número de servicio (9999999)"_s, QMessageBox::Ok);
        abreNumeroServicios(QString());
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(s.Editando());
        EXPECT_TRUE(f.meServicio->text().isEmpty()) << f.meServicio->text().toStdString();
        EXPECT_EQ(almacenado(contador), u"9999999"_s) << "no number drawn";
        EXPECT_EQ(almacenado(u"select count(*) from SERVICIOS"_s), servicios);
        ASSERT_TRUE(road::activate(f));
        cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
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
    const QString prioridad = caso.cabecera ? u"U"_s : u"N"_s;
    const QString vehiculo = caso.cabecera ? u"FUR"_s : u"MOT"_s;
    if (caso.cabecera) {
        // The priority by its code, looked up on leaving the box; the vehicle from its list by F3.
        ASSERT_TRUE(road::backUntil(u"bebdCodPrior"_s, 10)) << road::focusedName().toStdString();
        road::typeOver(prioridad);
        ASSERT_TRUE(road::backUntil(u"bebdCodVeh"_s, 10)) << road::focusedName().toStdString();
        EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), prioridad);
        EXPECT_EQ(f.Cabecera().Prioridad->descripcion()->text(), u"Urgente"_s);
        road::onNextModal([&vehiculo](QWidget& lista) {
            EXPECT_EQ(lista.windowTitle(), u"Consulta de vehículos de facturación"_s);
            eligeEnListaServicios(lista, vehiculo);
        });
        road::key(Qt::Key_F3);
        ASSERT_TRUE(road::waitFor([&s, &vehiculo] { return s.Valor(u"V_COD_VEH"_s) == vehiculo; })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(f.Cabecera().DescripcionVehiculo(), u"Furgoneta"_s);
    }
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

    if (caso.desvio == DesvioServicio::LineaRechazada) {
        // The line's courier made inactive meanwhile: the server's check refuses the F6 line when
        // it is edited and accepted; the editor stays open with what was typed until Esc.
        const auto activa = [](int activo) {
            testsupport::storedExec(s_server->databaseFile(),
                                    u"update CONS_REPARTIDORES set B_ACTIVO = %1 where V_COD_AGE = '000001' and V_COD = 'REP01'"_s.arg(activo));
        };
        const auto restaura = qScopeGuard([&activa] { activa(1); });
        activa(0);
        ASSERT_EQ(t.servUrb.value(u"V_COD_REP"_s).toString(), u"REP01"_s);
        road::key(Qt::Key_F8);
        bool rechazada = false;
        alMostrarse<TfEdDetServUrb>([this, &rechazada](TfEdDetServUrb& ed) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromUtf16(TfEdDetServUrb::Obs), 30)) << road::focusedName().toStdString();
            road::type(u"Llamar antes"_s);
            m_watch.expect(u"El repartidor no existe o está inactivo"_s, QMessageBox::Ok);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }))
                << m_watch.problems().join(u'\n').toStdString();
            EXPECT_TRUE(ed.isVisible()) << "the refused line keeps the editor";
            auto* obs = ed.findChild<widgets::Memo*>(QString::fromUtf16(TfEdDetServUrb::Obs));
            ASSERT_NE(obs, nullptr);
            EXPECT_EQ(obs->toPlainText(), u"Llamar antes"_s);
            ASSERT_TRUE(road::activate(ed));
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            EXPECT_TRUE(road::waitFor([&ed] { return !ed.isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
            rechazada = true;
        });
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([&rechazada] { return rechazada && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_TRUE(t.servUrb.value(u"V_OBS"_s).toString().isEmpty()) << "the refused text is not kept";
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&s] { return !s.Editando(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(almacenado(u"select count(*) from SERVICIOS where V_COD = '%1'"_s.arg(numero)), u"0"_s);
        EXPECT_EQ(almacenado(u"select count(*) from SERV_URB where V_COD_SERV = '%1'"_s.arg(numero)), u"0"_s);
        cierraVentana(f, u"TfServicios"_s, u"acServicios"_s);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // "+" on the urban lines (F8 goes to them): a line typed in the urban line editor, or loaded
    // there by F3 from a habitual address of the customer given by its code; F12 there.
    const QString empresa = caso.habitual ? u"Librería Centro"_s : u"Farmacia Sur"_s;
    const QString calle = caso.habitual ? u"Plaza Nueva"_s : u"Calle Sur"_s;
    road::key(Qt::Key_F8);
    alMostrarse<TfEdDetServUrb>([&caso, &empresa, &calle](TfEdDetServUrb& ed) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromUtf16(TfEdDetServUrb::Empresa), 30)) << road::focusedName().toStdString();
        if (caso.habitual) {
            alMostrarse<TfCargaCliDirHab>([](TfCargaCliDirHab&) {
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCodigo"_s, 10)) << road::focusedName().toStdString();
                road::type(u"LIBCENTRO"_s);
                road::key(Qt::Key_F12);
            });
            road::key(Qt::Key_F3);
            ASSERT_TRUE(road::activate(ed));
            ASSERT_TRUE(road::waitFor([] { return road::focusedName() == QString::fromUtf16(TfEdDetServUrb::Kms); }))
                << road::focusedName().toStdString() << " " << ed.findChild<QLineEdit*>(QString::fromUtf16(TfEdDetServUrb::Empresa))->text().toStdString();
            road::typeOver(u"3,5"_s);
            EXPECT_TRUE(road::saveScreenshot(ed, u"service-line.png"_s));
        } else {
            road::type(empresa);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromUtf16(TfEdDetServUrb::Direccion), 30));
            road::type(calle);
        }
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
    EXPECT_EQ(s.Valor(u"V_COD_PRIOR"_s), prioridad);
    EXPECT_EQ(s.Valor(u"V_COD_VEH"_s), vehiculo);
    EXPECT_EQ(f.Cabecera().Prioridad->descripcion()->text(), caso.cabecera ? u"Urgente"_s : u"Normal"_s);
    EXPECT_EQ(f.Cabecera().DescripcionVehiculo(), caso.cabecera ? u"Furgoneta"_s : u"Motocicleta"_s);
    EXPECT_EQ(f.Cabecera().NombreCliente(), u"Cliente de demostración"_s);
    ASSERT_EQ(t.servUrb.recordCount(), 2);
    ASSERT_TRUE(t.servUrb.locate(u"V_EMPRESA"_s, core::Variant(empresa)));
    EXPECT_EQ(t.servUrb.value(u"V_DIR"_s).toString(), calle);
    if (caso.habitual) {
        const std::pair<const char16_t*, QString> copiados[]{{u"V_TIPO_VIA", u"PZ"_s}, {u"V_NUM", u"2"_s},           {u"V_POB", u"Valdemora"_s},
                                                             {u"V_CP", u"28001"_s},    {u"V_TLF", u"910001102"_s}};
        for (const auto& [campo, valor] : copiados)
            EXPECT_EQ(t.servUrb.value(QString::fromUtf16(campo)).toString(), valor) << QString::fromUtf16(campo).toStdString();
        EXPECT_DOUBLE_EQ(t.servUrb.value(u"F_KMS"_s).toDouble(), 3.5);
        EXPECT_EQ(almacenado(u"select V_DIR from SERV_URB where V_COD_SERV = '%1' and V_EMPRESA = 'Librería Centro'"_s.arg(numero)), calle);
    }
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
            testsupport::esperaEnTexto(*hoja, {u"Servicio "_s + numero, calle, direccion, u"RUTA-8"_s});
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
