// The road of the automatic pickup import as a customer walks it by keyboard alone: the real
// program against velda-server --demo --demo-lookups, offscreen, logged in as the demo customer;
// "Recogidas", "Importación automática" opens the window; the demo's customer template is chosen,
// the folder typed, a default typed on "Valores por defecto", the process started; a file dropped
// in the folder is imported on a later pass (the timer's interval shortened to keep the road short)
// and its refused row is listed; "Completar" on it opens the pickup form in moaRecRegNoImp, where
// the clerk types the origin postcode the file lacked and F12 saves the pickup, whose row leaves the
// list; the process is stopped and Esc closes the window. The department and service-type defaults
// are picked in their lists by F3 and the arrows. Any message box the road does not expect and any
// English text fails it.

#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/imports/PaginaValoresDefectoAut.h"
#include "pickups/imports/TfImpRecogidasAut.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoImpAut {
    const char* name;
};
const CasoImpAut casosImpAut[] = {{"Cliente"}};

void PrintTo(const CasoImpAut& caso, std::ostream* os)
{
    *os << caso.name;
}

class ImpRecogidasAutRoad : public CaminoSesion<CasoImpAut> {};

// The columns of the demo's "Recogidas de clientes (CSV)": one pickup the server takes, one whose
// origin postcode is outside the town map.
const QByteArray ficheroCliente =
    "Agencia;Fecha;Bultos;Peso;Remitente;Direccion;Poblacion;CP;Telefono;Destinatario;Direccion;Poblacion;CP;Departamento;Servicio;Obs\r\n"
    "000001;05/03/2026;2;3,5;Almacen Uno;Calle Mayor 1;Valdemora;28001;910000000;;Calle Sur 2;Valdemora;28002;;24;\r\n"
    "000001;05/03/2026;1;1;Almacen Lejano;Camino Viejo 9;Lejos;28777;910000001;;Calle Sur 3;Valdemora;28002;;24;\r\n";

} // namespace

TEST_P(ImpRecogidasAutRoad, ACustomerStartsTheImportAFileIsImportedItsRefusedRowIsCompletedAndTheImportStops)
{
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString(), u"00001"_s);
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    QAction* accion = AccionPrincipal(u"acImpRecogidasAut"_s);
    ASSERT_NE(accion, nullptr);
    const QString carpeta = m_dir.file(u"entrada"_s);
    ASSERT_TRUE(QDir().mkpath(carpeta));

    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Importación automática"_s}));
    TfImpRecogidasAut* f = nullptr;
    ASSERT_TRUE(road::waitFor([&] {
        f = qobject_cast<TfImpRecogidasAut*>(RegistroVentanas::global().instancia(u"TfImpRecogidasAut"_s));
        return f && f->isVisible();
    })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(*f));
    EXPECT_EQ(f->windowTitle(), u"Importación automática de recogidas"_s);
    if (f->PlantillaElegida() == 0) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"icbPlantilla"_s));
        road::key(Qt::Key_Down);
    }
    ASSERT_NE(f->PlantillaElegida(), 0) << "the demo's customer template";

    // The folder, then a default on the second sheet, reached by its tab.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beDirectorio"_s));
    road::type(carpeta);
    road::key(Qt::Key_V, Qt::AltModifier);
    ASSERT_EQ(f->pcImpRecogidas->currentIndex(), 1);
    // The department and the service type from their lists, opened by F3 in the session as it
    // registered them, a row taken by the arrows and Enter.
    recogidas::PaginaValoresDefectoAut& valores = *f->ValoresDefecto();
    const struct {
        const char* edit;
        dataset::MemTable* lista;
        const char* codigo;
        const char* descripcion;
    } busquedas[] = {{"beDepartamento", &fcdmMantenimientos->tbCliDep, "DEP1", "Departamento de demostración"},
                     {"beCodTipoServ", &fcdmConsultas->tbConsTipoServ, "48", "Entrega en 48 horas"}};
    for (const auto& b : busquedas) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, QString::fromLatin1(b.edit))) << b.edit;
        auto elegido = std::make_shared<bool>(false);
        road::onNextModal([b, elegido](QWidget&) {
            EligeEnLista(*b.lista, QString::fromLatin1(b.codigo));
            *elegido = true;
        });
        road::key(Qt::Key_F3);
        ASSERT_TRUE(road::waitFor([elegido] { return *elegido && !QApplication::activeModalWidget(); }))
            << b.edit << ": " << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*f));
    }
    EXPECT_EQ(valores.beDepartamento->text(), u"DEP1"_s);
    EXPECT_EQ(valores.edDepartamento->text(), u"Departamento de demostración"_s);
    EXPECT_EQ(valores.beCodTipoServ->text(), u"48"_s);
    EXPECT_EQ(valores.edCodTipoServ->text(), u"Entrega en 48 horas"_s);
    // A code typed is looked up on leaving it; an unknown one is emptied.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Backtab, u"beCodTipoServ"_s));
    road::typeOver(u"ZZ"_s);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(valores.beCodTipoServ->text(), QString());
    EXPECT_EQ(valores.edCodTipoServ->text(), QString());
    ASSERT_TRUE(road::keyUntil(Qt::Key_Backtab, u"beCodTipoServ"_s));
    road::typeOver(u"24"_s);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(valores.edCodTipoServ->text(), u"Entrega en 24 horas"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edNomDes"_s));
    road::type(u"Destinatario por defecto"_s);

    // Start: a short interval instead of ten seconds.
    f->tiImporta->setInterval(300);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bbtnImportarAut"_s));
    road::key(Qt::Key_Space);
    ASSERT_TRUE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Detener proceso"_s);
    EXPECT_EQ(f->pcImpRecogidas->currentIndex(), 0);

    const QString fichero = QDir(carpeta).filePath(u"recogidas.csv"_s);
    {
        QFile out(fichero);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ficheroCliente);
    }
    const auto rechazada = [f] {
        const dataset::MemTable& t = f->tbNoImp;
        for (int i = 0; i < t.recordCount(); ++i)
            if (t.valueAt(i, t.fieldIndex(u"V_NOM_ORI"_s)).toString() == u"Almacen Lejano")
                return i;
        return -1;
    };
    ASSERT_TRUE(road::waitFor([&] { return !QFile::exists(fichero) && rechazada() >= 0; }, 30000))
        << m_watch.problems().join(u'\n').toStdString() << " | boxes: " << m_watch.boxes().join(u'\n').toStdString() << " | folder: "
        << QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString() << " | error: "
        << QDir(carpeta + u"/Error"_s).entryList(QDir::Files).join(u' ').toStdString() << " | rows: " << f->tbNoImp.recordCount();
    EXPECT_TRUE(QFile::exists(QDir(carpeta).filePath(u"Backup/"_s + PasadaImportacion::NombreDia(QDate::currentDate()) + u"/recogidas.csv"_s)));
    EXPECT_EQ(f->tbNoImp.valueAt(rechazada(), f->tbNoImp.fieldIndex(u"ERROR"_s)).toString(), u"El código postal origen es nulo o no válido"_s);
    EXPECT_TRUE(f->tiImporta->isActive()) << "the process goes on";
    if (const QString carpetaFotos = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpetaFotos.isEmpty()) {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpetaFotos + u"/pickup-auto-import.png"_s));
    }

    // "Completar" on the refused row: the pickup form in its mode for a refused row; the clerk types
    // the origin postcode the server refused, F12 saves the pickup and the row leaves the list.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdNoImp"_s));
    // The row's 1-based number, as the cursor counts.
    const int fila = rechazada() + 1;
    for (int i = 0; i < f->tbNoImp.recordCount() && f->tbNoImp.recNo() != fila; ++i)
        road::key(f->tbNoImp.recNo() < fila ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(f->tbNoImp.recNo(), fila);
    const int antes = f->tbNoImp.recordCount();
    auto completado = std::make_shared<bool>(false);
    auto modo = std::make_shared<int>(-1);
    auto remitente = std::make_shared<QString>();
    road::onNextModal([=, this](QWidget& ventana) {
        auto* recogida = qobject_cast<TfRecogidas*>(&ventana);
        ASSERT_NE(recogida, nullptr) << ventana.objectName().toStdString();
        *modo = int(recogida->ModoApertura());
        *remitente = recogida->Recogida().Valor(u"V_NOM_ORI"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCPOri"_s));
        road::typeOver(u"28001"_s);
        road::key(Qt::Key_Tab);
        QPointer<TfRecogidas> abierta(recogida);
        road::key(Qt::Key_F12);
        ASSERT_TRUE(road::waitFor([abierta] { return !abierta || !abierta->isVisible(); }, 30000))
            << "F12 saves and closes: " << m_watch.problems().join(u'\n').toStdString() << " | boxes: "
            << m_watch.boxes().join(u'\n').toStdString();
        *completado = true;
    });
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bbtnCompletar"_s));
    road::key(Qt::Key_Space);
    ASSERT_TRUE(road::waitFor([completado] { return *completado; }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(*modo, int(moaRecRegNoImp));
    EXPECT_EQ(*remitente, u"Almacen Lejano"_s) << "the form starts from the refused row";
    EXPECT_EQ(rechazada(), -1) << "saved: the row leaves the list";
    EXPECT_EQ(f->tbNoImp.recordCount(), antes - 1);

    // Stop, then close.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bbtnImportarAut"_s));
    road::key(Qt::Key_Space);
    EXPECT_FALSE(f->tiImporta->isActive());
    EXPECT_EQ(f->bbtnImportarAut->toolTip(), u"Iniciar proceso"_s);
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return RegistroVentanas::global().instancia(u"TfImpRecogidasAut"_s) == nullptr; }))
        << "Esc closes the window";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ImpRecogidasAutRoad, ::testing::ValuesIn(casosImpAut),
                         [](const ::testing::TestParamInfo<CasoImpAut>& info) { return std::string(info.param.name); });
