// The road of the courier's return as a clerk walks it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, logged in by keys. "Reparto", "Cierre de reparto":
// F5 lists the branch's couriers and their pending shipments, the parcel labels the courier hands
// back are typed as a scanner types them (the text, then Enter): a parcel back on its route shows
// "REINTRODUCIR A REPARTO" and "RD: " in green, one due later is parked ("ESTACIONAR", "FECHA:"
// and the date, in red), a parcel the shipment lacks names itself in the kind of closing; the
// pending shipments print to PDF, read back, and the courier is marked closed. "Reparto",
// "Reintroducción de mercancía a reparto": a parked parcel goes back into delivery, leaves the list
// and its new label prints at once; one agreed for later stays parked. By login (the branch's
// clerk, the administrator) and the bad inputs that matter: a scan before any filter, 20
// characters, an unknown shipment, another branch's label, letters in a label, no courier chosen,
// the server stopped during a scan. Any message box the road does not expect and any English text
// fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/closing/TfInfCierreReparto.h"
#include "distribution/closing/TfReintroduccionMercancia.h"
#include "base/FicherosLocales.h"
#include "base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/RoadTest.h"
#include "tests/support/StoredImage.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoCierre {
    CierraYMarca,
    AntesDelFiltro,
    VeinteCaracteres,
    EnvioDesconocido,
    OtraAgencia,
    Letras,
    SinRepartidor,
    ServidorParado,
    Reintroduce,
};

struct CasoCierre {
    const char* name;
    PasoCierre paso;
    const char* usuario = "DEMO";
    // The parcel of 0000000951 the case closes, so that the cases sharing the server close
    // parcels of their own.
    const char* bulto = "001";
};
const CasoCierre casosCierre[] = {
    {"Cierre", PasoCierre::CierraYMarca},
    {"CierreAdministrador", PasoCierre::CierraYMarca, "ADM01", "002"},
    {"AntesDelFiltro", PasoCierre::AntesDelFiltro},
    {"VeinteCaracteres", PasoCierre::VeinteCaracteres},
    {"EnvioDesconocido", PasoCierre::EnvioDesconocido},
    {"OtraAgencia", PasoCierre::OtraAgencia},
    {"Letras", PasoCierre::Letras},
    {"SinRepartidor", PasoCierre::SinRepartidor},
    {"ServidorParado", PasoCierre::ServidorParado, "DEMO", "003"},
    {"Reintroduccion", PasoCierre::Reintroduce},
};

void PrintTo(const CasoCierre& caso, std::ostream* os)
{
    *os << caso.name;
}

// The label of a parcel as the scanner reads it: charge branch, delivery note, parcel, postcode.
QString etiqueta(const QString& albaran, const QString& bulto, const QString& cargo = u"000001"_s)
{
    return cargo + albaran + bulto + u"28001"_s;
}

template <class Form>
Form* abierta(const QString& clase)
{
    return qobject_cast<Form*>(RegistroVentanas::global().instancia(clase));
}

class CierreRepartoRoad : public CaminoSesion<CasoCierre> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }

    // The sounds of the readings recorded: the session's sound files replaced by two of ours.
    void grabaSonidos()
    {
        SesionActiva.FicheroSonidoOk = m_dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = m_dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        m_sonidos = core::registerOne(os::SoundSink{[this](const QByteArray& wav) { m_sonado.append(wav); }});
    }

    // The label typed into the focused label edit as a scanner types it, then Enter.
    void escanea(QLineEdit& edit, const QString& texto)
    {
        m_sonado.clear();
        ASSERT_TRUE(road::waitFor([&edit] { return edit.isEnabled(); }));
        ASSERT_TRUE(road::activate(*edit.window()));
        if (!edit.hasFocus()) {
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s)) << road::focusedName().toStdString();
        }
        road::type(texto);
        road::key(Qt::Key_Return);
    }

    void antesDeTerminar() override
    {
        for (const char* clase : {"TfEnvios", "TfInfCierreReparto", "TfReintroduccionMercancia"})
            if (TfFormBase* f = RegistroVentanas::global().instancia(QString::fromLatin1(clase)))
                f->close();
    }

    core::Registration m_sonidos;
    QList<QByteArray> m_sonado;
};

} // namespace

TEST_P(CierreRepartoRoad, TheCouriersGoodsAreScannedBackClosedParkedAndReintroduced)
{
    const CasoCierre& caso = GetParam();
    if (caso.paso == PasoCierre::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    grabaSonidos();
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);

    if (caso.paso == PasoCierre::Reintroduce) {
        // The list of parked goods is fetched as the window shows.
        ASSERT_TRUE(testsupport::eligeEnMenu({u"Reintroducción de mercancía a reparto"_s}));
        ASSERT_TRUE(road::waitFor([] {
            auto* f = abierta<TfReintroduccionMercancia>(u"TfReintroduccionMercancia"_s);
            return f && f->isVisible() && fcdmConsultas->tbInfEstacionados.isActive();
        })) << m_watch.problems().join(u'\n').toStdString();
        TfReintroduccionMercancia& f = *abierta<TfReintroduccionMercancia>(u"TfReintroduccionMercancia"_s);
        EXPECT_TRUE(AccionPrincipal(u"acReintroduccionMercancia"_s)->isChecked());
        dataset::MemTable& aparcados = fcdmConsultas->tbInfEstacionados;
        const auto lista = [&aparcados](const char* albaran) {
            return aparcados.locate(u"V_ALBARAN"_s, {core::Variant(QString::fromLatin1(albaran))});
        };
        ASSERT_TRUE(lista("0000000954"));
        ASSERT_TRUE(lista("0000000955"));
        EXPECT_EQ(f.AyudaTeclado(f.meEnvio), u"[F9] Ir a envío asociado, [Intro] Realizar asignación, [F5] Aplicar filtro, [Esc] Cerrar, "
                                             u"[Intro, Abajo] Siguiente, [Arriba] Anterior"_s);

        // The print of the parked goods, read back before one leaves.
        ASSERT_TRUE(road::activate(f));
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"reintroduce.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });

        // Agreed for three days on: it stays parked, in red with its date.
        escanea(*f.meEnvio, etiqueta(u"0000000955"_s, u"001"_s));
        ASSERT_TRUE(road::waitFor([&f] { return !f.lbMensajeError->text().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f.lbMensajeError->text(), u"CONCERTADO PARA OTRA FECHA"_s);
        EXPECT_EQ(f.lbReintroduccion->text(), u"ESTACIONAR"_s);
        EXPECT_EQ(f.lbMensaje->text(), u"FECHA:"_s + QDate::currentDate().addDays(3).toString(u"dd/MM/yyyy"_s));
        EXPECT_TRUE(f.pnEnvio->styleSheet().contains(u"#ff0000"_s));
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-error"});
        EXPECT_TRUE(lista("0000000955"));

        // Due today with new delivery data: back on its route, off the list, a new label to print.
        escanea(*f.meEnvio, etiqueta(u"0000000954"_s, u"001"_s));
        ASSERT_TRUE(road::waitFor([&f] { return !f.lbReintroduccion->text().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f.lbReintroduccion->text(), u"REINTRODUCIDO A REPARTO"_s);
        EXPECT_TRUE(f.lbMensaje->text().startsWith(u"RD: "_s)) << f.lbMensaje->text().toStdString();
        EXPECT_EQ(f.lbEnvioLeido->text(), etiqueta(u"0000000954"_s, u"001"_s) + u" - Cambio de dirección"_s);
        EXPECT_TRUE(f.pnEnvio->styleSheet().contains(u"#c0dcc0"_s));
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-ok"});
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
        EXPECT_TRUE(f.meEnvio->hasFocus());
        ASSERT_TRUE(road::waitFor([&] { return aparcados.isActive() && !lista("0000000954"); }));
        EXPECT_TRUE(lista("0000000955"));
        EXPECT_EQ(almacenado(u"SELECT V_COD_TIPO_EST FROM ENV_ESTADOS WHERE V_ALBARAN = '0000000954' AND B_ULT = 1"_s), u"REP"_s);

        // Its one parcel's label prints at once on the label printer.
        ASSERT_TRUE(f.bImprimir->isVisible());
        const QString sinImpresora = testsupport::CupsPdfPrinter::ensure();
        if (sinImpresora.isEmpty()) {
            SesionActiva.ImpresoraEtiquetas = testsupport::CupsPdfPrinter::name();
            testsupport::CupsPdfPrinter impresora;
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s));
            road::key(Qt::Key_Space);
            const QList<int> trabajos = impresora.waitForJobs(1);
            ASSERT_EQ(trabajos.size(), 1);
            EXPECT_EQ(testsupport::CupsPdfPrinter::pageCount(impresora.pdfOfJob(trabajos[0])), 1);
        }
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        if (!impreso)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(impreso->contains(u"0000000954"_s) && impreso->contains(u"0000000955"_s)) << impreso->toStdString();
        if (!sinImpresora.isEmpty())
            GTEST_SKIP() << "no CUPS PDF printer: " << sinImpresora.toStdString();
        return;
    }

    ASSERT_TRUE(testsupport::eligeEnMenu({u"Cierre de reparto"_s}));
    ASSERT_TRUE(road::waitFor([] {
        auto* f = abierta<TfInfCierreReparto>(u"TfInfCierreReparto"_s);
        return f && f->isVisible();
    })) << m_watch.problems().join(u'\n').toStdString();
    TfInfCierreReparto& f = *abierta<TfInfCierreReparto>(u"TfInfCierreReparto"_s);
    EXPECT_TRUE(AccionPrincipal(u"acInfCierreReparto"_s)->isChecked());
    EXPECT_EQ(f.windowTitle(), u"Informe de cierre de reparto"_s);
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& repartos = fcdmConsultas->tbInfCierreReparto;
    dataset::MemTable& pendientes = fcdmConsultas->tbInfCierreRepartoPendientes;
    const auto filtra = [&] {
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return repartos.isActive() && repartos.recordCount() > 0 && f.meEnvio->isEnabled(); }))
            << m_watch.problems().join(u'\n').toStdString();
    };
    const auto panelVacio = [&f] {
        return f.lbEnvioLeido->text().isEmpty() && f.lbTipoCierre->text().isEmpty() && f.lbMensaje->text().isEmpty()
               && f.lbMensajeError->text().isEmpty();
    };

    switch (caso.paso) {
    case PasoCierre::CierraYMarca: {
        filtra();
        EXPECT_TRUE(repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP01"_s)}));
        EXPECT_TRUE(repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP02"_s)}));
        ASSERT_TRUE(pendientes.locate(u"V_ALBARAN"_s, {core::Variant(u"0000000951"_s)}));

        // A parcel due today goes back on its route, in green; the lists are fetched again.
        const QString bulto = QString::fromLatin1(caso.bulto);
        escanea(*f.meEnvio, etiqueta(u"0000000951"_s, bulto));
        ASSERT_TRUE(road::waitFor([&f] { return !f.lbTipoCierre->text().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f.lbTipoCierre->text(), u"REINTRODUCIR A REPARTO"_s);
        EXPECT_TRUE(f.lbMensaje->text().startsWith(u"RD: "_s)) << f.lbMensaje->text().toStdString();
        EXPECT_EQ(f.lbEnvioLeido->text(), etiqueta(u"0000000951"_s, bulto));
        EXPECT_TRUE(f.pnEnvio->styleSheet().contains(u"#c0dcc0"_s));
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-ok"});
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
        EXPECT_TRUE(f.meEnvio->hasFocus());
        ASSERT_TRUE(pendientes.locate(u"V_ALBARAN"_s, {core::Variant(u"0000000951"_s)}));
        EXPECT_TRUE(pendientes.value(u"Bultos cerrados"_s).toString().contains(bulto)) << "the list shows the closing";
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && QString::fromLatin1(caso.usuario) == u"DEMO") {
            QTest::qWait(300);
            const QRect r = f.frameGeometry();
            EXPECT_TRUE(f.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/delivery-closing.png"_s));
        }

        // Due in two days: parked, in red, "FECHA:" glued to the date.
        escanea(*f.meEnvio, etiqueta(u"0000000953"_s, bulto));
        ASSERT_TRUE(road::waitFor([&f] { return f.lbTipoCierre->text() == u"ESTACIONAR"; })) << f.lbTipoCierre->text().toStdString();
        EXPECT_EQ(f.lbMensaje->text(), u"FECHA:"_s + QDate::currentDate().addDays(2).toString(u"dd/MM/yyyy"_s));
        EXPECT_TRUE(f.pnEnvio->styleSheet().contains(u"#ff0000"_s));

        // A parcel the shipment does not have names itself in the kind of closing.
        escanea(*f.meEnvio, etiqueta(u"0000000951"_s, u"004"_s));
        ASSERT_TRUE(road::waitFor([&f] { return f.lbTipoCierre->text().contains(u"004"_s); })) << f.lbTipoCierre->text().toStdString();
        EXPECT_EQ(f.lbTipoCierre->text(), u"Error: El bulto leído 004 no existe"_s);
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-error"});
        EXPECT_TRUE(f.lbMensajeError->text().isEmpty());

        // F9 on the pending shipments opens the focused one in the shipment form; Esc closes it.
        ASSERT_TRUE(road::activate(f));
        const QString albaran = pendientes.value(u"V_ALBARAN"_s).toString();
        road::key(Qt::Key_F9);
        const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&] {
            return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive() && envios.value(u"V_ALBARAN"_s).toString() == albaran;
        })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*formularioEnvio()));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio(); })) << "Esc closes the shipment";

        // The pending shipments of the focused courier, printed to PDF and read back.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP01"_s)}));
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"cierre.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });

        // The courier settled: the summary asked about, the closing recorded, the list fetched again.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP01"_s)}));
        const bool yaCerrado = !repartos.value(u"D_FEC_HORA_CIERRE"_s).isNull();
        m_watch.expect(u"¿Desea marcar el repartidor como cerrado?"_s, QMessageBox::Yes);
        if (yaCerrado)
            m_watch.expect(u"Error: Ya está marcado como cerrado"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcaRepCerrado"_s, 400)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.pending().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([&] { return repartos.isActive() && repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP01"_s)}); }));
        EXPECT_FALSE(repartos.value(u"D_FEC_HORA_CIERRE"_s).isNull()) << "marked closed";
        EXPECT_FALSE(almacenado(u"SELECT count(*) FROM REP_CIERRES_REPARTO WHERE V_COD_REP = 'REP01'"_s).startsWith(u'0'));

        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        if (!impreso)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(impreso->contains(u"0000000951"_s)) << impreso->toStdString();
        EXPECT_FALSE(impreso->contains(u"0000000953"_s)) << "only the chosen courier's shipments";
        return;
    }
    case PasoCierre::AntesDelFiltro:
        // Nothing listed yet: the scan reaches nobody.
        escanea(*f.meEnvio, etiqueta(u"0000000951"_s, u"001"_s));
        QTest::qWait(200);
        EXPECT_TRUE(panelVacio());
        EXPECT_TRUE(m_sonado.isEmpty());
        EXPECT_FALSE(repartos.isActive());
        break;
    case PasoCierre::VeinteCaracteres:
        filtra();
        escanea(*f.meEnvio, etiqueta(u"0000000951"_s, u"001"_s).left(20));
        EXPECT_TRUE(road::waitFor([this] { return !m_sonado.isEmpty(); }));
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-error"});
        EXPECT_TRUE(panelVacio());
        break;
    case PasoCierre::EnvioDesconocido:
    case PasoCierre::Letras: {
        filtra();
        const bool letras = caso.paso == PasoCierre::Letras;
        escanea(*f.meEnvio, etiqueta(letras ? u"00000A0951"_s : u"0000009999"_s, u"001"_s));
        ASSERT_TRUE(road::waitFor([&f] { return !f.lbMensajeError->text().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f.lbMensajeError->text(), letras ? u"Error: No ha indicado un número de envío correcto"_s : u"Error: Envío no encontrado"_s);
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-error"});
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
        break;
    }
    case PasoCierre::OtraAgencia:
        // A shipment bound for the second branch: a box, nothing refreshed.
        filtra();
        m_watch.expect(u"Error: El envío leído no pertenece a la agencia de destino."_s, QMessageBox::Ok);
        escanea(*f.meEnvio, etiqueta(u"0000001003"_s, u"001"_s));
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_EQ(m_sonado, QList<QByteArray>{"RIFF-error"});
        break;
    case PasoCierre::SinRepartidor:
        // "Todos" unticked unticks every courier: F5 asks for one and fetches nothing.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbRep"_s));
        road::key(Qt::Key_Space);
        ASSERT_FALSE(f.chbRep->isChecked());
        m_watch.expect(u"Debe indicar al menos un repartidor"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(repartos.isActive());
        EXPECT_TRUE(f.meEnvio->isEnabled());
        break;
    case PasoCierre::ServidorParado: {
        // The scan with the server stopped: the window of the lost connection, in Spanish; once it
        // answers again the next scan closes the parcel.
        filtra();
        auto vistas = std::make_shared<QStringList>();
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, &f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != &f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                vistas->append(modal->windowTitle());
        });
        mira.start(20);
        road::withServerStopped(*s_server, [&] { escanea(*f.meEnvio, etiqueta(u"0000000951"_s, u"003"_s)); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        ASSERT_TRUE(road::activate(f));
        escanea(*f.meEnvio, etiqueta(u"0000000951"_s, u"003"_s));
        ASSERT_TRUE(road::waitFor([&f] { return f.lbTipoCierre->text() == u"REINTRODUCIR A REPARTO"; }))
            << f.lbTipoCierre->text().toStdString() << f.lbMensajeError->text().toStdString();
        break;
    }
    case PasoCierre::Reintroduce:
        break;
    }
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cierre, CierreRepartoRoad, ::testing::ValuesIn(casosCierre),
                         [](const ::testing::TestParamInfo<CasoCierre>& info) { return std::string(info.param.name); });
