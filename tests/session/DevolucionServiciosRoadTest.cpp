// The service returns and the next-day incident as a branch clerk scans them by keyboard alone: the
// real program against velda-server --demo --demo-lookups, offscreen, every step a key sent to the
// focused widget. "Informe de devolución de servicios" opens from the "Reparto" menu on the
// shipments to return; a label typed as a scanner does (text, then Enter) generates the return,
// shown with both keys, whose label prints at once to CUPS's PDF printer; a shipment not for return
// is refused with its text and the error sound; a short label only sounds. "Comunicación
// incidencia reparto día siguiente" takes a reading point by code and a label, and shows nothing
// when the server records the incident. Any message box the road does not expect and any English
// text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/closing/TfComIncRepDiaSig.h"
#include "distribution/closing/TfInfDevolucionServicios.h"
#include "base/FicherosLocales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class CaminoDevolucionServicios {
    Devolucion,           // the return generated and labelled
    Rechazo,              // a shipment not for return: its text and the error sound
    EtiquetaCorta,        // 20 characters: the error sound, nothing sent
    IncidenciaDiaSiguiente, // the next-day incident recorded, nothing shown
};

struct CasoDevolucionServicios {
    const char* name;
    CaminoDevolucionServicios camino;
};

const CasoDevolucionServicios casosDevolucionServicios[] = {
    {"Devolucion", CaminoDevolucionServicios::Devolucion},
    {"Rechazo", CaminoDevolucionServicios::Rechazo},
    {"EtiquetaCorta", CaminoDevolucionServicios::EtiquetaCorta},
    {"IncidenciaDiaSiguiente", CaminoDevolucionServicios::IncidenciaDiaSiguiente},
};

void PrintTo(const CasoDevolucionServicios& caso, std::ostream* os)
{
    *os << caso.name;
}

class DevolucionServiciosRoad : public CaminoSesion<CasoDevolucionServicios> {
protected:
    // The details of the server's calls of the method, in order.
    static QStringList llamadas(const QString& metodo)
    {
        QStringList out;
        for (const auto& e : s_server->callLog())
            if (e.method == metodo)
                out.append(e.detail);
        return out;
    }
    static int filasDevolucion()
    {
        const dataset::MemTable& t = fcdmConsultas->tbInfDevolucionServicios;
        return t.isActive() ? t.recordCount() : -1;
    }
    // The label typed into the scan edit, then Enter.
    static void escanea(const QString& etiqueta)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s)) << road::focusedName().toStdString();
        road::type(etiqueta);
        road::key(Qt::Key_Return);
    }

    // The returns window from the "Reparto" menu, modal: paso runs in it, which Esc then closes.
    void devoluciones(TfMainClient& w, const std::function<void(TfInfDevolucionServicios&)>& paso)
    {
        bool abierta = false;
        road::onNextModal([&](QWidget& modal) {
            auto* f = qobject_cast<TfInfDevolucionServicios*>(&modal);
            ASSERT_NE(f, nullptr);
            abierta = true;
            EXPECT_EQ(f->windowTitle(), u"Informe de devolución de servicios"_s);
            ASSERT_TRUE(road::waitFor([] { return filasDevolucion() >= 0; })) << "the list is fetched when the window shows";
            paso(*f);
            road::activate(*f);
            road::key(Qt::Key_Escape);
        });
        EXPECT_TRUE(road::activate(w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Informe de devolución de servicios"_s}));
        EXPECT_TRUE(road::waitFor([&] { return abierta && !QApplication::activeModalWidget(); }));
    }

    void antesDeTerminar() override { m_sonidos.reset(); }

    QList<QByteArray> m_oidos;
    std::optional<core::Registration> m_sonidos;
    QString m_sinImpresora;
};

} // namespace

TEST_P(DevolucionServiciosRoad, AClerkReturnsAndReportsScannedShipmentsByKeys)
{
    const CasoDevolucionServicios& caso = GetParam();
    setDirectorioAplicacion(m_dir.path());
    QByteArray configuracion;
    if (caso.camino == CaminoDevolucionServicios::Devolucion) {
        // The workstation's label printer is CUPS's PDF printer.
        m_sinImpresora = testsupport::CupsPdfPrinter::ensure();
        if (!m_sinImpresora.isEmpty())
            GTEST_SKIP() << "no CUPS PDF printer: " << m_sinImpresora.toStdString();
        configuracion += "[Impresion]\r\nImpresora=" + testsupport::CupsPdfPrinter::name().toUtf8() + "\r\n";
        QFile ini(FicheroConfiguracionLocal());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ini).path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(configuracion);
    }
    // The program's sounds, in its working folder.
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(u"res"_s));
    for (const auto& [nombre, bytes] : {std::pair{u"res/Ok.wav"_s, QByteArray("RIFF-ok")}, std::pair{u"res/Error.wav"_s, QByteArray("RIFF-error")}}) {
        QFile wav(QDir(m_dir.path()).filePath(nombre));
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write(bytes);
    }
    m_sonidos.emplace(core::registerOne(os::SoundSink{[this](const QByteArray& wav) { m_oidos.append(wav); }}));
    TfMainClient* w = arrancaPorTeclado();
    ASSERT_NE(w, nullptr);

    switch (caso.camino) {
    case CaminoDevolucionServicios::Devolucion: {
        testsupport::CupsPdfPrinter impresora;
        devoluciones(*w, [&](TfInfDevolucionServicios& f) {
            ASSERT_TRUE(road::waitFor([] { return filasDevolucion() == 1; }));
            escanea(u"000001000000096100100001"_s);
            ASSERT_TRUE(road::waitFor([&f] { return f.lbDevolucion->text().startsWith(u"DEVOLUCIÓN: 000001"_s); }))
                << f.lbMensajeError->text().toStdString();
            EXPECT_EQ(f.lbMensaje->text(), u"Envío Original: 0000010000000961"_s);
            EXPECT_TRUE(f.bImprimir->isVisible());
            EXPECT_TRUE(road::waitFor([] { return filasDevolucion() == 0; })) << "the returned shipment leaves the list";
            EXPECT_EQ(road::focusedName(), u"meEnvio"_s) << "the focus is back on the scan";
            const QList<int> trabajos = impresora.waitForJobs(1);
            ASSERT_EQ(trabajos.size(), 1);
            const QString pdf = impresora.pdfOfJob(trabajos.front());
            EXPECT_EQ(testsupport::CupsPdfPrinter::pageCount(pdf), 1);
            EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(u"000001000001"_s + f.lbDevolucion->text().right(10))) << pdf.toStdString();
        });
        EXPECT_TRUE(m_oidos.isEmpty()) << "a return plays no sound";
        break;
    }
    case CaminoDevolucionServicios::Rechazo:
        devoluciones(*w, [&](TfInfDevolucionServicios& f) {
            escanea(u"000001000000091100100001"_s);
            ASSERT_TRUE(road::waitFor([&f] { return !f.lbMensajeError->text().isEmpty(); }));
            EXPECT_EQ(f.lbMensajeError->text(), u"No es para devolver"_s);
            EXPECT_TRUE(f.lbDevolucion->text().isEmpty());
            EXPECT_FALSE(f.bImprimir->isVisible());
        });
        EXPECT_EQ(m_oidos, QList<QByteArray>{QByteArray("RIFF-error")}) << "the refusal sounds";
        break;
    case CaminoDevolucionServicios::EtiquetaCorta:
        devoluciones(*w, [&](TfInfDevolucionServicios& f) {
            escanea(u"00000100000009610010"_s);
            EXPECT_TRUE(road::waitFor([this] { return !m_oidos.isEmpty(); }));
            EXPECT_EQ(f.meEnvio->text(), u"00000100000009610010"_s) << "the short label stays in the edit";
        });
        EXPECT_TRUE(llamadas(u"GeneraDevolucionServicio"_s).filter(u"0000000961;0010"_s).isEmpty());
        break;
    case CaminoDevolucionServicios::IncidenciaDiaSiguiente: {
        EXPECT_TRUE(road::activate(*w));
        EXPECT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
        EXPECT_TRUE(testsupport::eligeEnMenu({u"Comunicación incidencia reparto día siguiente"_s}));
        const auto ventana = [] { return qobject_cast<TfComIncRepDiaSig*>(RegistroVentanas::global().instancia(u"TfComIncRepDiaSig"_s)); };
        ASSERT_TRUE(road::waitFor([&] { return ventana() && ventana()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
        TfComIncRepDiaSig& f = *ventana();
        ASSERT_TRUE(road::activate(f));
        QAction* accion = AccionPrincipal(u"acComunicaIncRepDiaSig"_s);
        ASSERT_NE(accion, nullptr);
        EXPECT_TRUE(accion->isChecked());
        EXPECT_EQ(f.windowTitle(), u"Comunicar reparto al día siguiente"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPuntoLect"_s)) << road::focusedName().toStdString();
        road::type(u"PL0006"_s);
        road::key(Qt::Key_Tab);
        EXPECT_TRUE(road::waitFor([&f] { return f.edCodPuntoLect->text() == u"Reparto al día siguiente"_s; }));
        escanea(u"000001000000091100100001"_s);
        EXPECT_TRUE(road::waitFor([] { return !llamadas(u"ComunicaIncRepDiaSig"_s).isEmpty(); }));
        EXPECT_EQ(llamadas(u"ComunicaIncRepDiaSig"_s).value(0), u"000001;;0000000911;001;PL0006"_s);
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
        EXPECT_TRUE(m_oidos.isEmpty()) << "a recorded incident shows and plays nothing";
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([&] { return !accion->isChecked(); })) << "Esc closes the window";
        break;
    }
    }
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "espera " << m_watch.waits().join(u", "_s).toStdString();
    m_watch.check();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, DevolucionServiciosRoad, ::testing::ValuesIn(casosDevolucionServicios),
                         [](const ::testing::TestParamInfo<CasoDevolucionServicios>& info) { return std::string(info.param.name); });
