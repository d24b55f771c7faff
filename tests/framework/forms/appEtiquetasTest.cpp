/*
 * Exercises label printing end to end: rows go into in-memory tables, a print function is called,
 * and the result is read back from message boxes, from the report engine's prepared pages or from
 * the PDF files that a CUPS printer produced. The Labels fixture fills the report tables and
 * points the session at the label printer, so each test builds it before adding rows. The session
 * record and the report engine are shared state: tests change the session directly, and the
 * fixture's destructor resets the engine. Tests that need a real print job skip themselves when
 * CUPS cannot provide its PDF printer.
 */
#include "framework/forms/appEtiquetas.h"

#include "base/appGlobales.h"
#include "framework/forms/DestinoSinImpresora.h"
#include "framework/forms/appReports.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/Report.h"
#include "tests/support/Printers.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/CupsPdfPrinter.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using reportfixtures::addRow;
using reportfixtures::labelTemplate;
using testsupport::CupsPdfPrinter;

namespace {

// The four label reports in memory tables of the report module: default templates, the shipment
// designs 7 and 9 and the pickup design 11; the label printer is CUPS's PDF printer.
struct Labels : reportstest::ReportModules {
    Labels()
    {
        openAllLocal();
        for (MemTable* t : {&consultas.tbConsImprEtiq, &consultas.tbConsImprEtiqDev, &consultas.tbConsEnviosImpEtiquetas,
                            &consultas.tbConsEnviosImpEtiquetasDev})
            DataModules::openLocal(*t);
        const struct {
            const char* key;
            const char* title;
            const char* source;
        } reportsRows[] = {{"ConsImprEtiq", "Envio defecto", "dsConsImprEtiq"},
                           {"ConsImprEtiqRec", "Recogida defecto", "dsConsImprEtiq"},
                           {"ConsImprEtiqInt", "Interciudades defecto", "dsConsImprEtiq"},
                           {"ConsImprEtiqDev", "Devolucion", "dsConsImprEtiqDev"}};
        // Each report takes two rows: its template, bound to a data set named "frx" plus the
        // source, and a link from the report to that source in fcdmConsultas. The first three
        // reports share dsConsImprEtiq; returns have a source of their own.
        for (const auto& r : reportsRows) {
            const QString source = QString::fromLatin1(r.source);
            addRow(reports.tbReports, {{u"V_COD"_s, QString::fromLatin1(r.key)},
                                       {u"IM_DEF"_s, labelTemplate(QString::fromLatin1(r.title), u"frx"_s + source)}});
            addRow(reports.tbReportsTablas, {{u"V_COD_REP"_s, QString::fromLatin1(r.key)}, {u"V_DAT_MOD"_s, u"fcdmConsultas"_s}, {u"V_NOM"_s, source}});
        }
        const struct {
            int id;
            const char* key;
            const char* title;
        } designs[] = {{7, "ConsImprEtiq", "Diseno 7"}, {9, "ConsImprEtiq", "Diseno 9"}, {11, "ConsImprEtiqRec", "Recogida 11"}};
        // Designs hang from a report key, so 7 and 9 are alternatives to "Envio defecto" and 11 to
        // "Recogida defecto". The title is what later tells the tests which template printed a
        // page.
        for (const auto& v : designs)
            addRow(reports.tbReportsDet, {{u"I_ID"_s, v.id}, {u"V_COD_REP"_s, QString::fromLatin1(v.key)},
                                          {u"IM_REP"_s, labelTemplate(QString::fromLatin1(v.title))}});
        SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
        // Pickup rows in these tests carry design 0 and are expected to print with "Recogida 11",
        // so this session value is the design they fall back to.
        SesionActiva.ModeloEtiquetaRec = 11;
    }
    ~Labels()
    {
        // The engine outlives the fixture while the tables belong to the base class. This body
        // runs before the base is destroyed, so the engine lets go of the data sets while the
        // tables still exist.
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        MotorInformes().setShowPrintDialog(true);
        PreparaDialogosInforme(nullptr, QString());
    }

    // A label row of shipment 000001-000002-<albaran>.
    static void label(MemTable& table, const char* albaran, const char* bulto, core::Variant kind, int design,
                      const char* designField = "I_ID_ETIQUETA")
    {
        // designField chooses which design column is filled, since shipment, pickup and return
        // labels each keep their design in a different one.
        addRow(table, {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"V_ALBARAN"_s, QString::fromUtf8(albaran)},
                       {u"V_COD_BUL"_s, QString::fromLatin1(bulto)}, {QString::fromLatin1(designField), design}});
        // The kind is stored only where the table has a column for it; elsewhere the argument is
        // ignored. The edit acts on the current row, so it relies on addRow leaving the new row
        // current.
        if (table.hasField(u"V_TRANSITO"_s)) {
            table.edit();
            table.setValue(u"V_TRANSITO"_s, kind);
            table.post();
        }
    }

    // Each job's pages, as the barcode of each page reads: "title/parcel/delivery note".
    static QList<QStringList> jobPages(const CupsPdfPrinter& printer, const QList<int>& jobs)
    {
        QList<QStringList> out;
        for (int job : jobs) {
            QStringList pages;
            const QString pdf = printer.pdfOfJob(job);
            // PDF pages count from 1. A page with several barcodes gives one string joined with
            // "|", so an unexpected extra barcode shows up in the comparison instead of being
            // lost.
            for (int p = 1; p <= CupsPdfPrinter::pageCount(pdf); ++p)
                pages.append(CupsPdfPrinter::pageBarcodes(pdf, p).join(u'|'));
            out.append(pages);
        }
        return out;
    }
};

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body, not in
// a helper. Whatever precedes it has already run and its expectations still count.
#define REQUIRE_CUPS()                                                                         \
    if (const QString why = CupsPdfPrinter::ensure(); !why.isEmpty())                          \
    GTEST_SKIP() << "no CUPS PDF printer: " << why.toStdString()

} // namespace

TEST(appEtiquetas, PrinterNameAndParcelRangeAreCheckedBeforePrinting)
{
    Labels d;
    MessageBoxRecorder boxes;
    SesionActiva.ImpresoraEtiquetas = QString();
    EXPECT_FALSE(ExisteImpresoraEtiquetas());
    {
        // Another printer is installed, not the label printer.
        const reporting::InstalledPrinters::Override otra(QStringList{u"Otra"_s});
        SesionActiva.ImpresoraEtiquetas = u"ImpresoraQueNoExiste"_s;
        EXPECT_FALSE(ImprimeEnImpresoraLocal(false, true));
        // The accepted range is 1 <= first <= last <= count, and it is checked before the printer.
        // The first three rows break one bound each (0 < 1, 3 > 2, 6 > 5); 1..5 and 5..5 of 5 are
        // valid and so get as far as the printer message.
        const struct {
            int first, last, count;
            const char* message;
        } ranges[] = {{0, 3, 5, "Debe indicar un rango de bultos correcto"},
                      {3, 2, 5, "Debe indicar un rango de bultos correcto"},
                      {1, 6, 5, "Debe indicar un rango de bultos correcto"},
                      {1, 5, 5, "La impresora seleccionada no es válida. Verifique su configuración local."},
                      {5, 5, 5, "La impresora seleccionada no es válida. Verifique su configuración local."}};
        for (const auto& r : ranges) {
            // Emptying the recorder for each row makes the comparison below prove that exactly one
            // box was shown by this call.
            boxes.clear();
            EXPECT_FALSE(ImprimeEtiquetasBultos(r.first, r.last, r.count, false));
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(r.message)}) << r.first << ".." << r.last;
            EXPECT_EQ(boxes.boxes().value(0).title, u"Información"_s);
        }
    }

    // The override ended with its block, so from here the installed printers are the real ones.
    REQUIRE_CUPS();
    SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name();
    EXPECT_TRUE(ExisteImpresoraEtiquetas());
    SesionActiva.ImpresoraEtiquetas = CupsPdfPrinter::name().toLower();
    EXPECT_FALSE(ExisteImpresoraEtiquetas()) << "the name differs in letter case only";
}

TEST(appEtiquetas, WithNoPrinterInstalledTheLabelsGoToThePdfFileTheUserNames)
{
    Labels d;
    testsupport::TempDir dir;
    const reporting::InstalledPrinters::Override ninguna(QStringList{});
    // Held in a named variable so that the registration lasts for all the cases below.
    const core::Registration destino = RegistraDestinoSinImpresora();
    MemTable& rows = d.consultas.tbConsEnviosImpEtiquetas;
    Labels::label(rows, "A1", "1", u"P"_s, 7);
    Labels::label(rows, "A1", "2", u"P"_s, 7);
    struct Case {
        const char* labelPrinter;
        QString file;
        bool written;
    };
    // An empty printer name and an unknown one must both lead to the file dialog. The last case
    // answers the dialog with no file, which stands for a cancelled choice and must write nothing.
    const Case cases[] = {
        {"", dir.file(u"etiquetas.pdf"_s), true},
        {"ImpresoraQueNoExiste", dir.file(u"sin extension"_s), true},
        {"", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labelPrinter);
        SesionActiva.ImpresoraEtiquetas = QString::fromLatin1(c.labelPrinter);
        DialogAnswerer answers;
        // The answer has to be queued before the call, because the dialog opens and is answered
        // inside it.
        answers.queueFile(c.file);
        PreparaTablaEtiquetas(rows, false, false, false);
        EXPECT_EQ(answers.boxTexts(), QStringList{u"Información|"_s + kSinImpresoraInstalada});
        EXPECT_EQ(answers.fileFilters(), QStringList{u"Documentos PDF (*.pdf)"_s});
        // A name without the extension gets it appended: "sin extension" is expected on disk as
        // "sin extension.pdf". The empty name stays empty.
        const QString pdf = c.file.endsWith(u".pdf"_s) || c.file.isEmpty() ? c.file : c.file + u".pdf"_s;
        EXPECT_EQ(!pdf.isEmpty() && QFile::exists(pdf), c.written);
        if (c.written) {
            EXPECT_EQ(CupsPdfPrinter::pageCount(pdf), 2);
        }
    }
}

TEST(appEtiquetas, EachGroupOfKindAndDesignIsOneJob)
{
    REQUIRE_CUPS();
    Labels d;
    MessageBoxRecorder boxes;
    MemTable& rows = d.consultas.tbConsEnviosImpEtiquetas;
    // Four rows make three groups: the null kind of parcel 2 counts as a shipment and joins parcel
    // 1 on design 7, parcel 3 is a pickup, and parcel 4 has design 9.
    Labels::label(rows, "A1", "1", u"P"_s, 7);
    Labels::label(rows, "A1", "2", core::Variant::null(), 7);
    Labels::label(rows, "A1", "3", u"R"_s, 0, "I_ID_ETIQUETA_REC");
    Labels::label(rows, "A1", "4", u"P"_s, 9);
    rows.first();
    rows.edit();
    // A line break inside the delivery note must reach the barcode as a space, hence the "A 1"
    // expected on the first page.
    rows.setValue(u"V_ALBARAN"_s, u"A\n1"_s);
    rows.post();

    // Created before printing, and again for the second batch, so that each object waits for the
    // jobs of its own batch: three here, two later.
    CupsPdfPrinter printer;
    PreparaTablaEtiquetas(rows, true, false, false);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    const QList<int> jobs = printer.waitForJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    // Jobs are expected in the order in which each group first appears in the table (7, 11, 9),
    // not by design number.
    EXPECT_EQ(Labels::jobPages(printer, jobs),
              (QList<QStringList>{{u"Diseno 7/1/A 1"_s, u"Diseno 7/2/A1"_s}, {u"Recogida 11/3/A1"_s}, {u"Diseno 9/4/A1"_s}}));
    // The caller's table has to come back as it was handed over: no filter, all four rows and its
    // controls enabled.
    EXPECT_FALSE(rows.isFiltered());
    EXPECT_EQ(rows.filter(), QString());
    EXPECT_EQ(rows.recordCount(), 4);
    EXPECT_FALSE(rows.controlsDisabled());
    EXPECT_TRUE(MotorInformes().showPrintDialog()) << "the print dialog switch is put back";

    // A kind of no label of its own prints once, with the shipment labels of its design.
    while (!rows.isEmpty())
        rows.deleteRecord();
    // Kind X has no labels of its own. Parcels 1 and 4 (X) and 3 (P) share design 7, so they form
    // a single job in row order 1, 3, 4, although the pickup stands between them.
    Labels::label(rows, "B1", "1", u"X"_s, 7);
    Labels::label(rows, "B1", "2", u"R"_s, 0, "I_ID_ETIQUETA_REC");
    Labels::label(rows, "B1", "3", u"P"_s, 7);
    Labels::label(rows, "B1", "4", u"X"_s, 7);
    CupsPdfPrinter again;
    PreparaTablaEtiquetas(rows, false, false, false);
    const QList<int> two = again.waitForJobs(2);
    EXPECT_EQ(Labels::jobPages(again, two),
              (QList<QStringList>{{u"Diseno 7/1/B1"_s, u"Diseno 7/3/B1"_s, u"Diseno 7/4/B1"_s}, {u"Recogida 11/2/B1"_s}}));
}

TEST(appEtiquetas, A4SheetsLeaveTheBlankQuadrantsAsked)
{
    REQUIRE_CUPS();
    Labels d;
    MessageBoxRecorder boxes;
    MemTable& rows = d.consultas.tbConsEnviosImpEtiquetas;
    for (const char* bulto : {"1", "2", "3"})
        Labels::label(rows, "A1", bulto, u"P"_s, 7);

    CupsPdfPrinter printer;
    // Positions run down the first column (1, 2) and then down the second (3, 4). Three labels
    // from position 3 fill 3, 4 and 1 of the next sheet, so the session must then hold 2.
    SesionActiva.CuadranteInicioA4 = 3;
    PreparaTablaEtiquetas(rows, false, true, false);
    EXPECT_EQ(SesionActiva.CuadranteInicioA4, 2);
    const reporting::PreparedReport& pages = MotorInformes().preparedPages();
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.page(0).paperMm, QSizeF(297, 210));
    // Positions 1 and 2 (the first column) stay blank; the labels take 3, 4 and the next sheet's 1.
    const double columnTwo = 148.5 * 96 / 25.4;
    // A label contributes four items, so a full pair gives 8; items 1 and 5 are the parcel texts
    // of the first and second label on the sheet.
    const auto parcel = [&](int page, int item) { return pages.page(page).items.at(size_t(item)); };
    ASSERT_EQ(pages.page(0).items.size(), 8u);
    EXPECT_EQ(parcel(0, 1).text, u"Bulto 1"_s);
    EXPECT_NEAR(parcel(0, 1).rect.left(), columnTwo + 10 + 15, 0.5);
    // Half of the 210 mm sheet is about 396.9 units at 96 per 25.4 mm, so a top below 396 means
    // the upper row and one above it the lower row.
    EXPECT_LT(parcel(0, 1).rect.top(), 396);
    EXPECT_EQ(parcel(0, 5).text, u"Bulto 2"_s);
    EXPECT_NEAR(parcel(0, 5).rect.left(), columnTwo + 10 + 15, 0.5);
    EXPECT_GT(parcel(0, 5).rect.top(), 396);
    EXPECT_EQ(parcel(1, 1).text, u"Bulto 3"_s);
    EXPECT_NEAR(parcel(1, 1).rect.left(), 10 + 15, 0.5);
    const QList<int> job = printer.waitForJobs(1);
    ASSERT_EQ(job.size(), 1);
    EXPECT_EQ(CupsPdfPrinter::pageCount(printer.pdfOfJob(job.first())), 2);

    // Starting each group at the first position: the next free one follows the last group.
    rows.first();
    rows.edit();
    // Moving the first parcel to design 9 splits the table into a group of one and a group of two.
    rows.setValue(u"I_ID_ETIQUETA"_s, 9);
    rows.post();
    CupsPdfPrinter second;
    PreparaTablaEtiquetas(rows, false, true, true);
    // Carrying on from position 2 would have ended at 1: one label leads to 3, two more to 4 and
    // round to 1. Restarting puts the last group on 1 and 2, which leaves 3.
    EXPECT_EQ(SesionActiva.CuadranteInicioA4, 3) << "the last group (design 7) held two labels";
    ASSERT_EQ(second.waitForJobs(2).size(), 2);
    // The engine keeps the pages of the last group only, so these are the two design 7 labels, the
    // first one back in the left column.
    EXPECT_EQ(MotorInformes().preparedPages().page(0).items.size(), 8u);
    EXPECT_NEAR(MotorInformes().preparedPages().page(0).items.at(1).rect.left(), 10 + 15, 0.5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST(appEtiquetas, ShipmentAndReturnLabelsComeOutInOneJob)
{
    REQUIRE_CUPS();
    Labels d;
    MessageBoxRecorder boxes;
    MemTable& shipments = d.consultas.tbConsEnviosImpEtiquetas;
    MemTable& returns = d.consultas.tbConsEnviosImpEtiquetasDev;
    // The apostrophe is part of the data: both parcels and the return must still be found and
    // printed with it.
    Labels::label(shipments, "O'1", "1", u"P"_s, 7);
    Labels::label(shipments, "O'1", "2", u"P"_s, 7);
    // The return belongs to parcel 2 and names no design, so it prints with the default
    // "Devolucion" template, after the shipment labels.
    Labels::label(returns, "O'1", "2", core::Variant::null(), 0, "I_ID_ETIQUETA_DEV");

    CupsPdfPrinter printer;
    PreparaEtiquetasEnvios(&shipments, returns);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    const QList<int> jobs = printer.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(Labels::jobPages(printer, jobs),
              (QList<QStringList>{{u"Diseno 7/1/O'1"_s, u"Diseno 7/2/O'1"_s, u"Devolucion/2/O'1"_s}}));
    for (MemTable* t : {&returns, &d.consultas.tbConsImprEtiq, &d.consultas.tbConsImprEtiqDev})
        EXPECT_FALSE(t->isFiltered()) << t->objectName().toStdString();
    // The print table still holds the two shipment rows after the job.
    EXPECT_EQ(d.consultas.tbConsImprEtiq.recordCount(), 2);

    // Shipment labels alone print by design; return labels alone in one job.
    CupsPdfPrinter alone;
    // "No labels" is written differently on each side: shipments come by pointer and may be null,
    // returns come by reference and need an empty table, here one that was never opened.
    MemTable none;
    PreparaEtiquetasEnvios(&shipments, none);
    PreparaEtiquetasEnvios(nullptr, returns);
    const QList<int> more = alone.waitForJobs(2);
    EXPECT_EQ(Labels::jobPages(alone, more),
              (QList<QStringList>{{u"Diseno 7/1/O'1"_s, u"Diseno 7/2/O'1"_s}, {u"Devolucion/2/O'1"_s}}));
}
