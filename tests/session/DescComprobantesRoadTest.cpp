// The download of delivery receipts by keys from the main window, on velda-server --demo
// --demo-lookups: logged in as the demo customer, its department or the customer that reads only,
// "Útiles", "Descarga de comprobantes", the range typed into "Desde" and "Hasta", the folder typed
// into its box, "Descargar" by Space; the progress window follows the worker to "Proceso
// finalizado" and the folder holds one ZIP that passes unzip -t. Table-driven over the bad inputs
// that matter: eleven days, "Desde" after "Hasta", an empty date, "Cancelar" before any download
// and the server stopped during it, each told in its own words with no file written. The
// read-only customer finds "Descargar" disabled. Any message box the road does not expect and any
// English text fails it.

#include "invoicing/reports/TfDescComprobantes.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioDescComprobantes {
    Ninguno,
    OnceDias,       // "Desde" eleven days before "Hasta"
    DesdeTrasHasta, // "Desde" after "Hasta"
    FechaVacia,     // "Hasta" emptied
    Cancelar,       // "Cancelar" pressed instead of "Descargar"
    ServidorParado, // the server stopped while the worker asks for the ZIP
};

struct CasoDescComprobantes {
    const char* name;
    const char* cliente; // the department's customer; empty for a customer's login
    const char* usuario;
    bool descarga; // "Descargar" enabled (the profile's "LE")
    DesvioDescComprobantes desvio = DesvioDescComprobantes::Ninguno;
    // The box "Descargar" ends with; null: none.
    const char* mensaje = "Proceso finalizado";
};

const CasoDescComprobantes casosDescComprobantes[] = {
    {"Cliente", "", "00001", true},
    {"Departamento", "00001", "DEP1", true},
    {"ClienteSoloLectura", "", "00002", false, DesvioDescComprobantes::Ninguno, nullptr},
    {"OnceDias", "", "00001", true, DesvioDescComprobantes::OnceDias, "La diferencia entre fechas debe ser como máximo de 10 días"},
    {"DesdeTrasHasta", "", "00001", true, DesvioDescComprobantes::DesdeTrasHasta, "La fecha inicio no puede ser mayor a la fecha fin"},
    {"FechaVacia", "", "00001", true, DesvioDescComprobantes::FechaVacia, "Debe indicar un rango de fechas"},
    {"Cancelar", "", "00001", true, DesvioDescComprobantes::Cancelar, nullptr},
    {"ServidorParado", "", "00001", true, DesvioDescComprobantes::ServidorParado, "Se ha producido un error durante el proceso"},
};

void PrintTo(const CasoDescComprobantes& caso, std::ostream* os)
{
    *os << caso.name;
}

class DescComprobantesRoad : public CaminoSesion<CasoDescComprobantes> {};

// The day, as the date boxes take it typed.
QString fechaDescComprobantes(int desdeHoy)
{
    return QDate::currentDate().addDays(desdeHoy).toString(u"dd/MM/yy"_s);
}

} // namespace

TEST_P(DescComprobantesRoad, ACustomerDownloadsTheReceiptsOfTenDaysAsOneZip)
{
    const CasoDescComprobantes& caso = GetParam();
    if (caso.desvio == DesvioDescComprobantes::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString::fromLatin1(caso.cliente), QString::fromLatin1(caso.usuario));
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    auto* f = abreVentana<TfDescComprobantes>(w, u"Útiles"_s, {u"Descarga de comprobantes"_s}, u"TfDescComprobantes"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f->windowTitle(), u"Descarga de comprobantes"_s);
    EXPECT_TRUE(AccionPrincipal(u"acDescComprobantes"_s)->isChecked());
    ASSERT_EQ(road::focusedName(), u"beDirectorio"_s);
    EXPECT_EQ(f->bDescarga()->isEnabled(), caso.descarga);

    const QString carpeta = m_dir.file(u"comprobantes"_s);
    ASSERT_TRUE(QDir().mkpath(carpeta));
    road::type(carpeta);
    int desde = -10;
    int hasta = -1;
    if (caso.desvio == DesvioDescComprobantes::OnceDias)
        hasta = 0;
    if (caso.desvio == DesvioDescComprobantes::DesdeTrasHasta)
        desde = 0;
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 10)) << road::focusedName().toStdString();
    road::typeOver(fechaDescComprobantes(desde));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 10)) << road::focusedName().toStdString();
    if (caso.desvio == DesvioDescComprobantes::FechaVacia) {
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Backspace);
    } else {
        road::typeOver(fechaDescComprobantes(hasta));
    }

    if (caso.desvio == DesvioDescComprobantes::Cancelar) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bCancela"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_TRUE(road::waitFor([] {
            QWidget* v = RegistroVentanas::global().instancia(u"TfDescComprobantes"_s);
            return !v || !v->isVisible();
        }));
        EXPECT_FALSE(AccionPrincipal(u"acDescComprobantes"_s)->isChecked());
        EXPECT_TRUE(QDir(carpeta).isEmpty());
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (!caso.descarga) {
        // Tab passes the disabled button by; nothing happens however the keys go.
        EXPECT_FALSE(road::keyUntil(Qt::Key_Tab, u"bDescarga"_s, 10));
        EXPECT_TRUE(QDir(carpeta).isEmpty());
        cierraVentana(*f, u"TfDescComprobantes"_s, u"acDescComprobantes"_s);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bDescarga"_s, 10)) << road::focusedName().toStdString();
    m_watch.expect(QString::fromUtf8(caso.mensaje), QMessageBox::Ok);
    if (caso.desvio == DesvioDescComprobantes::ServidorParado)
        s_server->pause();
    road::key(Qt::Key_Space);
    EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }, 60000))
        << m_watch.problems().join(u'\n').toStdString();
    s_server->resume();
    const QStringList zips = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
    if (caso.desvio == DesvioDescComprobantes::Ninguno) {
        ASSERT_EQ(zips.size(), 1);
        EXPECT_TRUE(zips.constFirst().startsWith(u"COMPROBANTES_"_s) && zips.constFirst().endsWith(u".zip"_s)) << zips.constFirst().toStdString();
        EXPECT_EQ(QProcess::execute(u"unzip"_s, {u"-tqq"_s, QDir(carpeta).filePath(zips.constFirst())}), 0);
        if (caso.cliente[0] == 0) {
            EXPECT_TRUE(road::saveScreenshot(*f, u"receipts.png"_s));
        }
    } else {
        EXPECT_TRUE(zips.isEmpty()) << zips.join(u' ').toStdString();
    }
    EXPECT_TRUE(f->isVisible()) << "the window stays for another download";
    cierraVentana(*f, u"TfDescComprobantes"_s, u"acDescComprobantes"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, DescComprobantesRoad, ::testing::ValuesIn(casosDescComprobantes),
                         [](const ::testing::TestParamInfo<CasoDescComprobantes>& info) { return std::string(info.param.name); });
