// The road of a pickup event import as a branch clerk walks it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen; "Útiles", "Importaciones" and the import's
// entry open its window modally from the main menu; the demo's template of the model is chosen,
// the clerk types the file's path, Tab to "Importar" and Space, reads the count, and Esc closes the
// window and unchecks its action. One case per import: tracking remarks, incidents and states,
// each file with a row the server refuses. Any message box the road does not expect and any
// English text shown fails it.

#include "data/TfClientDataModule.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/TfImpBase.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoImportacion {
    const char* name;
    const char* entrada; // the entry of "Importaciones"
    const char* accion;
    const char* titulo;
    const char* fichero; // the file's lines after its title row
    const char* clave;   // the refused row's key column
    const char* recogidaRechazada;
    const char* error; // the refused row's "Error"
    const char* resumen;
};

const CasoImportacion casosImportacion[] = {
    {"Seguimientos", "Seguimientos recogidas", "acImpRecSeguimientos", "Importación seguimientos de recogidas",
     "954;\"Avisar; portería\";N;05/03/2026 09:00\r\n9999999999;Sin recogida;N;05/03/2026 09:05\r\n", "V_COD", "9999999999", "",
     "Se han importado 1 registros correctamente y 1 registros han fallado"},
    {"Incidencias", "Incidencias recogidas", "acImpRecIncidencias", "Importación de incidencias de recogidas",
     "954;DIR;05/03/2026 09:00\r\n721;CON;05/03/2026 09:10\r\n722;DIR;05/03/2026 09:20\r\n", "V_COD_REC", "0000000722",
     "El usuario no pertenece a la agencia destino del envío.", "Se han importado 2 registros correctamente y 1 registros han fallado"},
    {"Estados", "Estados recogidas", "acImpRecEstados", "Importación de estados de recogidas",
     "721;PNR;05/03/2026 09:00\r\n721;ZZZ;05/03/2026 09:10\r\n", "V_COD_REC", "0000000721", "El estado no existe o está inactivo",
     "Se han importado 1 registros correctamente y 1 registros han fallado"},
};

void PrintTo(const CasoImportacion& caso, std::ostream* os)
{
    *os << caso.name;
}

class ImportRecEventosRoad : public CaminoSesion<CasoImportacion> {};

} // namespace

TEST_P(ImportRecEventosRoad, AClerkImportsAFileOfPickupEventsAndReadsTheCount)
{
    const CasoImportacion& caso = GetParam();
    const QString fichero = m_dir.write(u"importacion.csv"_s, QByteArray("Recogida;Dato;Otro;Alta\r\n") + caso.fichero);
    TfMainClient* w = arrancaPorTeclado();
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(QString::fromLatin1(caso.accion));
    ASSERT_NE(accion, nullptr);

    // What the clerk does in the modal window, scheduled before the key that opens it.
    auto hecho = std::make_shared<bool>(false);
    auto filas = std::make_shared<QStringList>();
    auto titulo = std::make_shared<QString>();
    auto marcada = std::make_shared<bool>(false);
    m_watch.expect(QString::fromUtf8(caso.resumen), QMessageBox::Ok);
    road::onNextModal([=, this](QWidget& ventana) {
        auto* f = qobject_cast<TfImpBase*>(&ventana);
        ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
        *titulo = f->windowTitle();
        *marcada = accion->isChecked();
        EXPECT_NE(f->PlantillaElegida(), 0) << "the demo's template of the model";
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beFichero"_s, 10));
        road::type(fichero);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bbtnImportar"_s, 10));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::waitFor([f] { return f->tbNoImp.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
        const dataset::MemTable& t = f->tbNoImp;
        for (int i = 0; i < t.recordCount(); ++i)
            filas->append(t.valueAt(i, t.fieldIndex(QString::fromLatin1(caso.clave))).toString() + u'|'
                          + t.valueAt(i, t.fieldIndex(u"ERROR"_s)).toString());
        m_watch.check();
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_Escape);
        *hecho = true;
    });
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Útiles"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Importaciones"_s, QString::fromUtf8(caso.entrada)}));
    ASSERT_TRUE(road::waitFor([hecho] { return *hecho; })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << "Esc closes the import";

    EXPECT_EQ(*titulo, QString::fromUtf8(caso.titulo));
    EXPECT_TRUE(*marcada) << "the action is checked while the window is open";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_EQ(*filas, QStringList{QString::fromLatin1(caso.recogidaRechazada) + u'|' + QString::fromUtf8(caso.error)});
    EXPECT_TRUE(m_watch.boxes().contains(u"Información|"_s + QString::fromUtf8(caso.resumen))) << m_watch.boxes().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.pending().isEmpty());
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ImportRecEventosRoad, ::testing::ValuesIn(casosImportacion),
                         [](const ::testing::TestParamInfo<CasoImportacion>& info) { return std::string(info.param.name); });
