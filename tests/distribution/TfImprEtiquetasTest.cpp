/*
 * Prints shipment labels through the registered label window and checks the dialog result, the
 * message boxes, the next free position on an A4 sheet and the pages of the PDFs. Each test builds
 * an Etiquetas, which logs in, loads one shipment into the shared tbEnvios and registers the
 * windows. The window is then opened modally, with alMostrarse set up beforehand to act in it, or
 * run hidden, with its properties assigned before Acepta is executed. Shared state steers the
 * result: the SesionActiva settings, the fcdmReports pointer and the list of installed printers.
 * Tests that need a real print queue are skipped without one.
 */
#include "distribution/prints/TfImprEtiquetas.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "distribution/RegistraDistribucion.h"
#include "base/appGlobales.h"
#include "base/gorbvisual.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "framework/forms/DestinoSinImpresora.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportTemplate.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using testsupport::CupsPdfPrinter;

namespace {

// The demo server (with the seed and lookups given) and the report module, the shipment
// 000001-000001-<albaran> (the demo's 0000001003 has three parcels) loaded in tbEnvios as the
// shipment form loads it, and the label window registered.
struct Etiquetas {
    // The three parameters are the shipment's whole key. The table is shared, so it is closed
    // first and opened again with the new values, and the row it then stands on is the shipment
    // whose labels are printed.
    explicit Etiquetas(const QString& albaran = u"0000001003"_s, const QString& seed = {}, bool lookups = false) : o(seed, lookups)
    {
        // The global points at a member of this object, so it is valid just as long as the fixture
        // lives.
        fcdmReports = &informes;
        MemTable& envios = fcdmMantenimientos->tbEnvios;
        envios.close();
        envios.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        envios.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
        envios.setParam(u"V_ALBARAN"_s, albaran);
        envios.open();
    }
    // The body of a destructor runs before the members are destroyed, so the global is already
    // null when informes goes away.
    ~Etiquetas() { fcdmReports = nullptr; }

    // Reads the parcel count of the loaded row. Tests assert it first because their expected
    // ranges and page counts are built on it.
    static int bultos() { return fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt(); }

    // The order matters: informes needs the client of o, so o has to come before it. The
    // registrations are kept as a member so that they last as long as the fixture, and origen is
    // the form the label window is opened from.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    TfcdmReports informes{o.d->client};
    core::Registrations registro = RegistraDistribucion();
    TfFormBase origen;
};

} // namespace

// Prints parcels 2 to 3 once for each transit kind and checks the template's title, then the
// finished jobs: the number of pages, the file name and the barcodes.
TEST(TfImprEtiquetasTest, TheRangeIsPrintedWithTheTemplateOfTheTransitKind)
{
    // An empty text means that the printer is ready; any other text is the reason it is not, and
    // the test is skipped with it.
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())
        GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    Etiquetas f;
    ASSERT_TRUE(f.o.loggedIn);
    ASSERT_EQ(Etiquetas::bultos(), 3);
    SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
    const struct {
        const char16_t* transito;
        const char16_t* titulo;
    } casos[] = {{u"R", u"Etiqueta de recogida"}, {u"", u"Etiqueta de envío"}, {u"I", u"Etiqueta de interciudades"}};
    CupsPdfPrinter printer;
    MessageBoxRecorder cajas;
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.transito).toStdString());
        // The report engine is shared between the cases. Emptying it makes sure that the Memo25
        // found afterwards was loaded by this print and not by the one before.
        MotorInformes().clearTemplate();
        // Set up before the window is opened, because the modal call below returns only once the
        // window has closed.
        alMostrarse<TfImprEtiquetas>([](TfImprEtiquetas& w) {
            EXPECT_EQ(w.windowTitle(), u"Impresión de etiquetas"_s);
            EXPECT_GE(w.width(), AnchoTituloVentana(w)) << "the whole title in the title bar";
            // The window offers the full range by default, 1 to the three parcels of the shipment.
            // Only the first number is changed, so two labels come out.
            EXPECT_EQ(w.lbTB->text(), u"3"_s);
            EXPECT_EQ(w.meDesde->text(), u"1"_s);
            EXPECT_EQ(w.meHasta->text(), u"3"_s);
            w.meDesde->setText(u"2"_s);
            w.bAcepta->click();
        });
        const std::optional<int> r = AbreModalRegistrada(u"TfImprEtiquetas"_s, f.origen, [&](const VentanaAbierta& v) {
            v.asigna(props::Transito, QString::fromUtf16(c.transito));
        });
        EXPECT_EQ(r, std::optional<int>(QDialog::Accepted)) << "a printed range closes the window";
        const reporting::TemplateNode* titulo = MotorInformes().findObject(u"Memo25"_s);
        // Asserted because the pointer is dereferenced on the next line.
        ASSERT_TRUE(titulo);
        EXPECT_EQ(reporting::ReportTemplate::memoText(*titulo), QString::fromUtf16(c.titulo));
    }
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // One job per transit kind. They are read after the loop, when the three prints have been
    // sent.
    const QList<int> jobs = printer.waitForJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString pdf = printer.pdfOfJob(jobs[i]);
        EXPECT_EQ(CupsPdfPrinter::pageCount(pdf), 2) << "parcels 2 to 3";
        // The job is named after the shipment.
        EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(u"0000010000010000001003"_s)) << pdf.toStdString();
        // Each page's barcodes: the parcel, or the shipment's key and the parcel.
        for (const int pagina : {1, 2}) {
            const QStringList codigos = CupsPdfPrinter::pageBarcodes(pdf, pagina);
            // Page 1 holds parcel 2 and page 2 parcel 3, so the number is the page plus one,
            // padded to three digits: 002 and 003.
            const QString bulto = QString::number(pagina + 1).rightJustified(3, u'0');
            // One matching barcode is enough, either the bare 002 or the 22 digits of the
            // shipment's key followed by 002.
            EXPECT_TRUE(std::any_of(codigos.begin(), codigos.end(), [&](const QString& b) { return b == bulto || b == u"0000010000010000001003"_s + bulto; }))
                << codigos.join(u' ').toStdString();
        }
    }
}

// Checks how the start position moves on after a print. A sheet holds four labels, so the next
// start is (start - 1 + labels) mod 4, plus 1. Starting at 4 with one label makes 3 + 1 = 4, a
// full sheet, and the next label goes back to 1.
TEST(TfImprEtiquetasTest, OnA4TheNextLabelStartsAfterTheRowsOfTheSheet)
{
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())
        GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    Etiquetas f;
    ASSERT_TRUE(f.o.loggedIn);
    SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
    // Blank positions before the first label and the labels: 3 rows give 4, 5 rows give 2.
    const struct {
        int inicio;
        int bultos;
        int siguiente;
    } casos[] = {{1, 3, 4}, {3, 3, 2}, {4, 1, 1}, {2, 2, 4}};
    CupsPdfPrinter printer;
    MessageBoxRecorder cajas;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.inicio << " " << c.bultos);
        // Read and then overwritten by the print, so each case sets its own start instead of going
        // on from the last.
        SesionActiva.CuadranteInicioA4 = c.inicio;
        // Runs the window without showing it. The properties are assigned before Acepta, which
        // prints with them. TotalBultos sets the number of labels here, as the cases use 3, 1 and
        // 2 although the shipment has three parcels.
        const std::optional<int> r = EjecutaOcultaRegistrada(u"TfImprEtiquetas"_s, f.origen, [&](const VentanaAbierta& v) {
            v.asigna(props::ImprimeA4, true);
            v.asigna(props::TotalBultos, c.bultos);
            v.ejecuta(props::Acepta);
        });
        ASSERT_TRUE(r);
        EXPECT_EQ(SesionActiva.CuadranteInicioA4, c.siguiente);
    }
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(printer.waitForJobs(4).size(), 4);
}

// Tries a reversed range, a start below 1, an end beyond the three parcels and an empty start.
// Each has to give one message, leave the window open and keep the A4 position at 3.
TEST(TfImprEtiquetasTest, AWrongRangePrintsNothingAndKeepsTheWindowAndTheQuadrant)
{
    Etiquetas f;
    ASSERT_TRUE(f.o.loggedIn);
    // Not installed: a print that got through would say so.
    SesionActiva.ImpresoraEtiquetas = u"ImpresoraQueNoExiste"_s;
    SesionActiva.CuadranteInicioA4 = 3;
    const struct {
        const char16_t* desde;
        const char16_t* hasta;
        // True where the text is not a number at all. That case fails before the range is compared
        // and so has a different message.
        bool conversion;
    } casos[] = {{u"3", u"2", false}, {u"0", u"2", false}, {u"1", u"4", false}, {u"", u"2", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.desde).toStdString() + " " + QString::fromUtf16(c.hasta).toStdString());
        MessageBoxRecorder cajas;
        bool abierta = false;
        alMostrarse<TfImprEtiquetas>([&](TfImprEtiquetas& w) {
            w.meDesde->setText(QString::fromUtf16(c.desde));
            w.meHasta->setText(QString::fromUtf16(c.hasta));
            w.bAcepta->click();
            // Read inside the callback, right after the click, because the window is closed by the
            // time the modal call returns.
            abierta = w.isVisible();
        });
        const std::optional<int> r = AbreModalRegistrada(u"TfImprEtiquetas"_s, f.origen, [](const VentanaAbierta& v) {
            v.asigna(props::ImprimeA4, true);
        });
        // A refused range never accepts the window, so the result is that of closing it.
        EXPECT_EQ(r, std::optional<int>(QDialog::Rejected));
        EXPECT_TRUE(abierta);
        ASSERT_EQ(cajas.texts().size(), 1);
        if (c.conversion)
            EXPECT_NE(cajas.texts().value(0), u"Debe indicar un rango de bultos correcto"_s);
        else
            EXPECT_EQ(cajas.texts().value(0), u"Debe indicar un rango de bultos correcto"_s);
        EXPECT_EQ(SesionActiva.CuadranteInicioA4, 3);
    }
}

// With printers installed but no label printer chosen, accepting the window opens the local
// configuration first. The two rounds cancel it and accept it.
TEST(TfImprEtiquetasTest, WithoutALabelPrinterTheLocalConfigurationComesFirst)
{
    Etiquetas f;
    ASSERT_TRUE(f.o.loggedIn);
    // One printer has to be listed: with none installed the print takes another way and does not
    // ask for the configuration, as the next test shows.
    const reporting::InstalledPrinters::Override otra(QStringList{u"Otra"_s});
    // The local configuration stand-in: accepting it sets a printer that is not installed.
    for (const bool acepta : {false, true}) {
        SCOPED_TRACE(acepta);
        // Cleared in each round, since the label printer has to be empty for the configuration to
        // open.
        SesionActiva.ImpresoraEtiquetas.clear();
        int configuraciones = 0;
        const core::Registration configuracion = RegistroVentanas::global().registra(
            u"TfConfiguracionLocal"_s, RegistroVentana<TfFormBase>([&] {
                auto* w = new TfFormBase();
                ++configuraciones;
                // A zero timer fires once the event loop runs, so the form is closed after it has
                // been opened and not while the factory is still building it. The form is the
                // timer's context, so nothing runs if it is destroyed first.
                QTimer::singleShot(0, w, [w, acepta] {
                    if (acepta) {
                        // Set before accept(), so the new printer is in place when the caller goes
                        // on.
                        SesionActiva.ImpresoraEtiquetas = u"ImpresoraQueNoExiste"_s;
                        w->accept();
                    } else {
                        w->reject();
                    }
                });
                return w;
            }));
        MessageBoxRecorder cajas;
        alMostrarse<TfImprEtiquetas>([](TfImprEtiquetas& w) { w.bAcepta->click(); });
        const std::optional<int> r = AbreModalRegistrada(u"TfImprEtiquetas"_s, f.origen, {});
        EXPECT_EQ(configuraciones, 1);
        EXPECT_EQ(r, std::optional<int>(QDialog::Rejected));
        // After accepting, the print goes on and finds that the printer is not installed, which
        // gives the message. After cancelling it stops without one. Neither round prints, so both
        // end as rejected.
        if (acepta)
            EXPECT_EQ(cajas.texts(), QStringList{u"La impresora seleccionada no es válida. Verifique su configuración local."_s});
        else
            EXPECT_TRUE(cajas.texts().isEmpty()) << "closed as by Cerrar";
    }
}

// With no printer at all the labels are saved to a file. The user gets one notice and a file
// dialog, and the missing label printer is not asked about.
TEST(TfImprEtiquetasTest, WithNoPrinterInstalledTheLabelsGoToAPdfFileWithoutAskingForALabelPrinter)
{
    Etiquetas f;
    ASSERT_TRUE(f.o.loggedIn);
    ASSERT_EQ(Etiquetas::bultos(), 3);
    testsupport::TempDir dir;
    const reporting::InstalledPrinters::Override ninguna(QStringList{});
    const core::Registration destino = RegistraDestinoSinImpresora();
    SesionActiva.ImpresoraEtiquetas.clear();
    int configuraciones = 0;
    // Not expected to open. If it did, the counter would show it, and the form would close itself
    // instead of leaving the test waiting.
    const core::Registration configuracion = RegistroVentanas::global().registra(u"TfConfiguracionLocal"_s, RegistroVentana<TfFormBase>([&] {
        ++configuraciones;
        auto* w = new TfFormBase();
        QTimer::singleShot(0, w, [w] { w->reject(); });
        return w;
    }));
    const QString pdf = dir.file(u"etiquetas.pdf"_s);
    DialogAnswerer respuestas;
    // The file name is queued before the print starts, because the dialog comes up inside the
    // modal call.
    respuestas.queueFile(pdf);
    alMostrarse<TfImprEtiquetas>([](TfImprEtiquetas& w) { w.bAcepta->click(); });
    const std::optional<int> r = AbreModalRegistrada(u"TfImprEtiquetas"_s, f.origen, {});
    EXPECT_EQ(r, std::optional<int>(QDialog::Accepted));
    EXPECT_EQ(configuraciones, 0);
    // The recorded text is the title and the message joined by a bar.
    EXPECT_EQ(respuestas.boxTexts(), QStringList{u"Información|"_s + kSinImpresoraInstalada});
    // The range is left at its default, 1 to 3, so there is one page for each of the three
    // parcels.
    EXPECT_EQ(CupsPdfPrinter::pageCount(pdf), 3) << "a label a parcel";
}

// Prints the same shipment twice as a customer, without and with the return labels, and tells the
// two apart by whether the returns table was opened.
TEST(TfImprEtiquetasTest, ACustomerLoginPrintsTheReturnLabelsWhenAskedAndTheCustomerWantsThem)
{
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())
        GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString();
    // The lookups' customer 00003 prints the labels of its returns; its shipment has a return note.
    const QString seed = u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001010\tD_FECHA=2024-03-05T00:00:00"
                         "\tV_COD_AGE_DES=000002\tV_COD_TIPO_SERV=24\tV_COD_CLI=00003\tV_NOM_DES=Papelería Sol\tV_CP_DES=28002"
                         "\tV_CP_ORI=28001\tI_BUL=2\tB_ANULADO=0\tD_FEC_HORA_ALTA=2024-03-05T09:12:00\n"
                         "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001010\tV_BUL=001\n"
                         "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001010\tV_BUL=002\n"
                         "row\tENV_ALB_DEV\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001010\tV_ALBARAN_DEV=0000009010\n"_s;
    // The lookups have to be loaded here, as customer 00003 and its wish for return labels come
    // from them.
    Etiquetas f(u"0000001010"_s, seed, true);
    ASSERT_TRUE(f.o.loggedIn);
    ASSERT_EQ(Etiquetas::bultos(), 2);
    SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
    SesionActiva.TipoLogin = LoginKind::Customer;
    MemTable& devoluciones = fcdmConsultas->tbConsEnviosImpEtiquetasDev;
    CupsPdfPrinter printer;
    MessageBoxRecorder cajas;
    // The round without returns comes first, so the table is still open with its rows when they
    // are checked after the loop, and the return labels are the last job.
    for (const bool devolucion : {false, true}) {
        SCOPED_TRACE(devolucion);
        // Closed in each round, so that being active afterwards means that this round opened it.
        devoluciones.close();
        EjecutaOcultaRegistrada(u"TfImprEtiquetas"_s, f.origen, [&](const VentanaAbierta& v) {
            v.asigna(props::ImprimeDevolucion, devolucion);
            v.asigna(props::TotalBultos, 2);
            v.ejecuta(props::Acepta);
        });
        EXPECT_EQ(devoluciones.isActive(), devolucion);
    }
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // One return note and two parcels give two rows, both with the same note number.
    ASSERT_EQ(devoluciones.recordCount(), 2) << "a return label a parcel";
    for (devoluciones.first(); !devoluciones.eof(); devoluciones.next())
        EXPECT_EQ(devoluciones.value(u"V_ALBARAN_DEV"_s).toString(), u"0000009010"_s);
    // The first round sends one job and the second sends two, the labels and then the returns, so
    // the job at index 2 is the return labels with a page per parcel.
    const QList<int> jobs = printer.waitForJobs(3);
    ASSERT_EQ(jobs.size(), 3) << "the labels twice and the return labels once";
    EXPECT_EQ(CupsPdfPrinter::pageCount(printer.pdfOfJob(jobs[2])), 2);
}
