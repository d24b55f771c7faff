/*
 * Presses the print commands of the shipment form against a demo server and checks what comes out:
 * a label window, a message box, a filled table or the text of a PDF. Each test builds an
 * ImpresionesFixture, which makes its registrations before abre() opens the form, and then presses
 * a toolbar command by name. VentanaEtiquetas has to exist before the press, because the label
 * window is modal and pulsa() does not return until it closes. The tests set up printing through
 * the global SesionActiva, over which the fixture holds a guard.
 */
#include "shipments/form/ImpresionesEnvio.h"

#include "agencyservices/RegistraServiciosAgencia.h"
#include "agencyservices/TfSelecCuadranteA4.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/RegistraDistribucion.h"
#include "distribution/prints/TfImprEtiquetas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/ImageComboBox.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::textoImpreso;

namespace {

// A demo customer's shipment of one parcel, beside the demo's of three (0000001003).
const QString envioUnBulto = u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001009\tD_FECHA=2024-03-05T00:00:00"
                             "\tV_COD_AGE_DES=000002\tV_COD_TIPO_SERV=24\tV_COD_CLI=00001\tV_NOM_ORI=Cliente de demostración\tV_CP_ORI=28001"
                             "\tV_NOM_DES=Papelería Sol\tV_CP_DES=28002\tI_DOC=0\tI_PAQ=1\tI_BUL=1\tB_ANULADO=0\tD_FEC_HORA_ALTA=2024-03-05T09:12:00\n"
                             "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001009\tV_BUL=001\tF_PESO=1\n"_s;

// What a label window showed while a command ran: the window is closed at once.
struct VentanaEtiquetas {
    VentanaEtiquetas()
    {
        // The timer also ticks inside the modal window's own event loop, which is the one moment
        // the window can be read while pulsa() is still waiting. The timer is both sender and
        // context, so the connection ends with this object.
        QObject::connect(&espera, &QTimer::timeout, &espera, [this] {
            auto* w = qobject_cast<TfImprEtiquetas*>(QApplication::activeModalWidget());
            // Ticks with no modal window, or with another modal dialog such as the quadrant one on
            // top, give a null cast and are skipped; the polling goes on.
            if (!w || !w->isVisible())
                return;
            vista = true;
            rango = {w->lbTB->text(), w->meDesde->text(), w->meHasta->text()};
            a4 = w->ImprimeA4();
            transito = w->Transito();
            // Rejecting ends the modal loop without printing. Everything the tests compare has
            // been copied by then, so they never touch the window after it closes.
            w->reject();
        });
        espera.start(0);
    }
    QTimer espera;
    // Stays false when no label window appeared at all, which is what the one-parcel case expects.
    bool vista = false;
    QStringList rango;
    bool a4 = false;
    QString transito;
};

// The demo server with the report module, the shipments folder and, when asked, the label
// window and the quadrant dialog registered before the shipment form opens.
struct ImpresionesFixture {
    explicit ImpresionesFixture(bool etiquetas = true, bool cuadrante = true)
    {
        // This body runs after all the members are built and before any call to abre(), so the
        // form already finds these registrations when it opens.
        if (etiquetas)
            registros += RegistraDistribucion();
        if (cuadrante)
            registros += RegistraServiciosAgencia();
    }
    TfEnvios& abre(const QString& albaran) const { return EnviosRegistrados::abre(albaran); }
    bool habilitado(const char* boton) const
    {
        return EnviosRegistrados::formulario()->Boton(QString::fromLatin1(boton))->isEnabled();
    }
    bool pulsa(const char* boton) const { return EnviosRegistrados::formulario()->Comandos().pulsa(QString::fromLatin1(boton)); }

    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o{envioUnBulto};
    core::Registrations registros;
    // Needs the client of o, so it must stay declared after it. Being last, it is also destroyed
    // first, while the registrations and the server still exist.
    EnviosRegistrados registrados{o.m->client};
};

const QString kImpresoraNoValida = u"La impresora seleccionada no es válida. Verifique su configuración local."_s;

} // namespace

TEST(ImpresionesEnvioTest, TheLabelCommandsStayDisabledWhileTheirWindowsAreNotRegistered)
{
    const struct {
        bool etiquetas;
        bool cuadrante;
        bool etiqueta;
        // The A4 command needs both registrations: with the label window alone only the plain
        // label is enabled, and with the quadrant dialog alone neither is.
        bool etiquetaA4;
    } casos[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}, {false, false, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.etiquetas << " " << c.cuadrante);
        ImpresionesFixture f(c.etiquetas, c.cuadrante);
        f.abre(u"0000001003"_s);
        EXPECT_EQ(f.habilitado("tbtnImprEtiqueta"), c.etiqueta);
        EXPECT_EQ(f.habilitado("tbtnImprEtiquetaA4"), c.etiquetaA4);
        // The delivery proof opens none of these windows, so it stays enabled in all four cases.
        EXPECT_TRUE(f.habilitado("tbtnImprJust"));
    }
}

TEST(ImpresionesEnvioTest, OneParcelPrintsAtOnceAndMoreAskTheRangeInTheLabelWindow)
{
    const struct {
        const char16_t* albaran;
        bool ventana;
    } casos[] = {{u"0000001009", false}, {u"0000001003", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.albaran).toStdString());
        ImpresionesFixture f;
        TfEnvios& form = f.abre(QString::fromUtf16(c.albaran));
        // Not installed, another printer is: the printing itself says so.
        const reporting::InstalledPrinters::Override otra(QStringList{u"Otra"_s});
        SesionActiva.ImpresoraEtiquetas = u"ImpresoraQueNoExiste"_s;
        // Set to true beforehand so that the check after the press shows the command itself
        // clearing it, in both cases.
        SesionActiva.ConfLocalDesdeMenu = true;
        form.PestanaEnvio().icbTransito()->setValue(u"R"_s);
        MessageBoxRecorder cajas;
        VentanaEtiquetas ventana;
        ASSERT_TRUE(f.pulsa("tbtnImprEtiqueta"));
        EXPECT_EQ(ventana.vista, c.ventana);
        EXPECT_FALSE(SesionActiva.ConfLocalDesdeMenu);
        if (c.ventana) {
            // The texts are in the order lbTB, meDesde, meHasta: a shipment of three parcels shows
            // 3 and proposes the whole range, from 1 to 3.
            EXPECT_EQ(ventana.rango, (QStringList{u"3"_s, u"1"_s, u"3"_s}));
            EXPECT_FALSE(ventana.a4);
            EXPECT_EQ(ventana.transito, u"R"_s);
            // The invalid printer goes unreported here because the window was rejected before
            // anything was printed.
            EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        } else {
            EXPECT_EQ(cajas.texts(), QStringList{kImpresoraNoValida});
            EXPECT_EQ(fcdmConsultas->tbConsImprEtiq.recordCount(), 1) << "the label of the one parcel";
            EXPECT_EQ(fcdmReports->tbReports.value(u"V_COD"_s).toString(), u"ConsImprEtiqRec"_s) << "transit R: the pickup labels";
        }
    }
}

TEST(ImpresionesEnvioTest, TheA4LabelAsksTheQuadrantWhileThePromptIsPending)
{
    const struct {
        bool pendiente;
        bool acepta;
        bool pendienteDespues;
        int cuadrante;
    } casos[] = {{true, true, false, 3}, {true, false, true, 1}, {false, false, false, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pendiente << " " << c.acepta);
        ImpresionesFixture f;
        f.abre(u"0000001003"_s);
        SesionActiva.PideCuadranteA4 = c.pendiente;
        SesionActiva.CuadranteInicioA4 = 1;
        bool preguntado = false;
        if (c.pendiente) {
            alMostrarse<TfSelecCuadranteA4>([&](TfSelecCuadranteA4& d) {
                preguntado = true;
                // Quadrant 3 is clicked even when the dialog is then cancelled, so a start
                // quadrant that is still 1 proves that the choice was discarded.
                d.findChild<QAbstractButton*>(u"pnlCuadrante3"_s)->click();
                (c.acepta ? d.bAcepta : d.bCancela)->click();
            });
        }
        VentanaEtiquetas ventana;
        ASSERT_TRUE(f.pulsa("tbtnImprEtiquetaA4"));
        EXPECT_EQ(preguntado, c.pendiente);
        EXPECT_EQ(SesionActiva.PideCuadranteA4, c.pendienteDespues);
        EXPECT_EQ(SesionActiva.CuadranteInicioA4, c.cuadrante);
        // Expected in the cancelled case too: giving up the quadrant does not stop the label
        // window from opening.
        EXPECT_TRUE(ventana.vista);
        EXPECT_TRUE(ventana.a4);
    }
}

TEST(ImpresionesEnvioTest, TheDeliveryProofPrintsTheShipmentWithItsParcels)
{
    ImpresionesFixture f;
    f.abre(u"0000001003"_s);
    MessageBoxRecorder cajas;
    const std::optional<QString> texto = textoImpreso(f.o.dir.file(u"justificante.pdf"_s), [&] { EXPECT_TRUE(f.pulsa("tbtnImprJust")); });
    // An empty optional is accepted just when pdftotext cannot be found. With the tool installed
    // it means the print gave no readable file, and the test fails.
    ASSERT_TRUE(texto.has_value() || !QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // One request fetched both tables; the parcels follow their shipment again.
    const MemTable& bultos = fcdmConsultas->tbConsAlbaranEntrPDADetBultos;
    EXPECT_EQ(bultos.master(), &fcdmConsultas->tbConsAlbaranEntrPDA);
    EXPECT_EQ(fcdmConsultas->tbConsAlbaranEntrPDA.recordCount(), 1);
    EXPECT_EQ(bultos.recordCount(), 3);
    // The skip comes after the table checks, so those still run on a machine that cannot read the
    // PDF back.
    if (!texto)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(texto->contains(u"Albarán de entrega"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Envío: 000001 000001 0000001003"_s)) << texto->toStdString();
    EXPECT_TRUE(texto->contains(u"Ferretería Hermanos Ruiz"_s));
    // Counting exactly one of each catches a parcel printed twice as well as one left out.
    for (const QString& bulto : {u"Bulto 001"_s, u"Bulto 002"_s, u"Bulto 003"_s})
        EXPECT_EQ(texto->count(bulto), 1) << bulto.toStdString();
    EXPECT_TRUE(texto->contains(u"Tornillería"_s));

    // Without a shipment shown nothing is printed.
    EnviosRegistrados::formulario()->CierraTablasEnvio(true);
    // The expected value is an engaged optional holding empty text, not an empty optional. The
    // skip above guarantees that pdftotext works by the time this line runs.
    EXPECT_EQ(textoImpreso(f.o.dir.file(u"nada.pdf"_s), [&] { f.pulsa("tbtnImprJust"); }), QString());
}
