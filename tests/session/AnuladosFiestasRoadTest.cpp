// The branch's holidays and the pickup digitisation sheet as a clerk uses them by keyboard alone:
// the real program against velda-server --demo --demo-lookups, offscreen, every step a key sent to
// the focused widget. "Informes", "Días de fiesta" lists today's holidays of the demo branch, F5
// lists them again and "Imprimir" previews "Días de fiesta"; "Recogidas", "Hoja de digitalización"
// previews two sheets with two new consecutive numbers, twice, and refuses 2,000 digits; letters
// never reach "Nº de hojas a imprimir"; the server stopped between two sheets loses no number
// unseen. Any message box the road does not expect and any English
// text fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "reports/incidents/holidays/TfInfDiasFiesta.h"
#include "reports/shipments/digitisation/TfHojaDigRec.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoAnuladosFiestas { Fiestas, DosHojas, Letras, DosMilDigitos, ServidorParadoEntreHojas };

struct CasoAnuladosFiestas {
    const char* name;
    PasoAnuladosFiestas paso;
};

const CasoAnuladosFiestas casosAnuladosFiestas[] = {
    {"FiestasDeLaDelegacion", PasoAnuladosFiestas::Fiestas},
    {"DosHojasDosVeces", PasoAnuladosFiestas::DosHojas},
    {"LetrasEnElNumero", PasoAnuladosFiestas::Letras},
    {"DosMilDigitos", PasoAnuladosFiestas::DosMilDigitos},
    // Three sheets, the server stopped once the second sheet's number is asked for: the window of
    // the lost connection, the first sheet previewed and the number that may have been taken told;
    // the next sheet takes the number after it.
    {"ServidorParadoEntreHojas", PasoAnuladosFiestas::ServidorParadoEntreHojas},
};

void PrintTo(const CasoAnuladosFiestas& caso, std::ostream* os)
{
    *os << caso.name;
}

const QString kHojasFueraDeRango = u"El número de hojas a imprimir debe estar entre 1 y 100"_s;

// The digitisation numbers in a printed text, in their order.
QStringList numerosDocDig(const QString& texto)
{
    QStringList out;
    const QRegularExpression numero(u"\\b000001[0-9]{12}\\b"_s);
    for (auto it = numero.globalMatch(texto); it.hasNext();)
        out << it.next().captured();
    return out;
}

class AnuladosFiestasRoad : public CaminoSesion<CasoAnuladosFiestas> {
protected:
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfInfDiasFiesta"_s))
            f->close();
    }

    // The sheets' dialog from the main menu with step run inside it; Esc closes it after.
    void enHojaDigRec(TfMainClient& w, const std::function<void(TfHojaDigRec&)>& paso)
    {
        ASSERT_TRUE(road::activate(w));
        bool visto = false;
        road::onNextModal([&](QWidget& ventana) {
            auto* f = qobject_cast<TfHojaDigRec*>(&ventana);
            ASSERT_NE(f, nullptr) << ventana.metaObject()->className();
            visto = true;
            EXPECT_TRUE(AccionPrincipal(u"acHojaDigRec"_s)->isChecked());
            EXPECT_EQ(road::focusedName(), u"meNumImpr"_s);
            EXPECT_EQ(f->meNumImpr->text(), u"1"_s);
            paso(*f);
            ASSERT_TRUE(road::activate(*f));
            road::key(Qt::Key_Escape);
        });
        ASSERT_NE(testsupport::abreMenuPrincipal(u"Recogidas"_s), nullptr);
        ASSERT_TRUE(testsupport::eligeEnMenu({u"Hoja de digitalización"_s}));
        ASSERT_TRUE(road::waitFor([&] { return visto && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(AccionPrincipal(u"acHojaDigRec"_s)->isChecked());
    }

    // The window as shown, into VELDA_SCREENSHOTS_DIR when it is set.
    static void guardaCaptura(QWidget& f, const QString& fichero)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty())
            return;
        QTest::qWait(300);
        const QRect r = f.frameGeometry();
        EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + fichero));
    }

    // "&Imprimir" by Tab and Space; what its preview shows, empty without a preview.
    std::optional<QString> imprimeHojas()
    {
        return testsupport::textoImpreso(m_dir.file(u"hojas.pdf"_s), [] {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Space);
        });
    }
};

} // namespace

TEST_P(AnuladosFiestasRoad, AClerkListsTheHolidaysAndPrintsNumberedSheetsByKeys)
{
    const CasoAnuladosFiestas& caso = GetParam();
    // The workstation's label printer is set, as the sheets ask for one.
    setDirectorioAplicacion(m_dir.path());
    QFile ini(FicheroConfiguracionLocal());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Impresion]\r\nImpresora=PDF\r\n");
    if (caso.paso == PasoAnuladosFiestas::ServidorParadoEntreHojas)
        ini.write("[Conexion]\r\nSegundosSinRespuesta=3\r\n");
    ini.close();
    TfMainClient* w = arrancaPorTeclado();
    ASSERT_NE(w, nullptr);

    switch (caso.paso) {
    case PasoAnuladosFiestas::Fiestas: {
        auto* f = abreVentana<TfInfDiasFiesta>(*w, u"Informes"_s, {u"Días de fiesta"_s}, u"TfInfDiasFiesta"_s);
        ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(AccionPrincipal(u"acInfDiasFiesta"_s)->isChecked());
        dataset::MemTable& t = fcdmConsultas->tbInfDiasFiesta;
        EXPECT_TRUE(road::waitFor([&t] { return t.isActive() && t.recordCount() == 1; })) << "today's holiday on opening";
        road::key(Qt::Key_F5);
        EXPECT_EQ(t.recordCount(), 1);
        guardaCaptura(*f, u"holidays-report.png"_s);
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"fiestas.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        cierraVentana(*f, u"TfInfDiasFiesta"_s, u"acInfDiasFiesta"_s);
        if (impreso)
            testsupport::esperaEnTexto(*impreso, {u"Días de fiesta"_s, u"Fiesta local"_s, u"000001"_s}, {u"Agencia Norte"_s});
        break;
    }
    case PasoAnuladosFiestas::DosHojas: {
        QStringList numeros;
        enHojaDigRec(*w, [&](TfHojaDigRec& f) {
            road::typeOver(u"2"_s);
            guardaCaptura(f, u"digitisation-sheet.png"_s);
            for (int vez = 0; vez < 2; ++vez) {
                ASSERT_TRUE(road::activate(f));
                const std::optional<QString> texto = imprimeHojas();
                if (!texto)
                    return;
                ASSERT_FALSE(texto->isEmpty()) << m_watch.problems().join(u'\n').toStdString();
                const QStringList estas = numerosDocDig(*texto);
                EXPECT_EQ(estas.size(), 2) << texto->toStdString();
                numeros += estas;
            }
        });
        for (int i = 1; i < numeros.size(); ++i)
            EXPECT_EQ(numeros.at(i).toLongLong(), numeros.at(i - 1).toLongLong() + 1) << "consecutive, none twice";
        break;
    }
    case PasoAnuladosFiestas::Letras: {
        enHojaDigRec(*w, [&](TfHojaDigRec& f) {
            road::key(Qt::Key_Backspace);
            road::type(u"dos"_s);
            EXPECT_EQ(f.meNumImpr->text(), QString()) << "digits only";
            const std::optional<QString> texto = imprimeHojas();
            EXPECT_TRUE(!texto || texto->isEmpty()) << "no sheet, no number taken";
        });
        break;
    }
    case PasoAnuladosFiestas::ServidorParadoEntreHojas: {
        enHojaDigRec(*w, [&](TfHojaDigRec& f) {
            road::typeOver(u"3"_s);
            // Each answer waits 800 ms. The calls block the program, so a thread of
            // the test stops the server once the second sheet's call has come, before its answer;
            // the server runs again once "Sin conexión" shows.
            const auto llamadas = [] {
                int n = 0;
                for (const auto& e : s_server->callLog())
                    n += e.method.endsWith(u"ExecuteCommandEx"_s);
                return n;
            };
            const int antes = llamadas();
            std::atomic<bool> parado = false, fin = false;
            s_server->delayReplies(800, -1);
            std::thread vigia([&] {
                while (!fin && !parado) {
                    if (llamadas() >= antes + 2) {
                        s_server->pause();
                        parado = true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            });
            auto vistas = std::make_shared<QStringList>();
            QTimer mira;
            QObject::connect(&mira, &QTimer::timeout, &mira, [&, vistas] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || modal == &f || !modal->isVisible())
                    return;
                if (!vistas->contains(modal->windowTitle()))
                    vistas->append(modal->windowTitle());
                if (modal->objectName() == u"fReconexion" && parado) {
                    s_server->resume();
                    s_server->delayReplies(0, 0);
                    if (auto* otra = modal->findChild<QTimer*>(u"tiReconecta"_s); otra && otra->isActive() && otra->interval() > 100)
                        otra->start(100);
                }
            });
            mira.start(10);
            m_watch.expect(u"puede haberse tomado un número que no se imprime"_s, QMessageBox::Ok);
            const std::optional<QString> texto = imprimeHojas();
            mira.stop();
            fin = true;
            vigia.join();
            s_server->resume();
            s_server->delayReplies(0, 0);
            EXPECT_TRUE(parado);
            EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
            if (!texto)
                return;
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << "the number that may have been taken is told";
            EXPECT_TRUE(m_watch.boxes().last().contains(u"la hoja 2:"_s)) << m_watch.boxes().last().toStdString();
            const QStringList numeros = numerosDocDig(*texto);
            ASSERT_EQ(numeros.size(), 1) << texto->toStdString();
            // The number the lost answer took is the one skipped, no other.
            ASSERT_TRUE(road::activate(f));
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meNumImpr"_s, 10)) << road::focusedName().toStdString();
            road::typeOver(u"1"_s);
            const std::optional<QString> otra = imprimeHojas();
            ASSERT_TRUE(otra.has_value());
            const QStringList siguiente = numerosDocDig(*otra);
            ASSERT_EQ(siguiente.size(), 1) << otra->toStdString();
            EXPECT_EQ(siguiente.first().toLongLong(), numeros.first().toLongLong() + 2);
        });
        break;
    }
    case PasoAnuladosFiestas::DosMilDigitos: {
        enHojaDigRec(*w, [&](TfHojaDigRec&) {
            road::typeOver(QString(2000, u'9'));
            m_watch.expect(kHojasFueraDeRango, QMessageBox::Ok);
            const std::optional<QString> texto = imprimeHojas();
            EXPECT_TRUE(m_watch.pending().isEmpty()) << "the bound's message showed";
            EXPECT_TRUE(!texto || texto->isEmpty()) << "no sheet, no number taken";
        });
        break;
    }
    }
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, AnuladosFiestasRoad, ::testing::ValuesIn(casosAnuladosFiestas),
                         [](const ::testing::TestParamInfo<CasoAnuladosFiestas>& info) { return std::string(info.param.name); });
