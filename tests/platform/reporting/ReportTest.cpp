/*
 * Prepares reports from fixture templates over in-memory tables and checks what comes out: the
 * texts and drawn items of the pages, PDF and image files, and print jobs. A test loads a
 * template, binds the data sets, changes named objects where it needs to and calls prepare; only
 * then can it read preparedPages, export or print. Two structs hold the shared set-ups, and
 * outside programs read the exported files back; when one is not installed, the checks that need
 * it are left out. Printing on a real scheduler runs in a second process that answers with
 * labelled lines. The tests without printers register a destination that names a PDF file instead.
 */
#include "platform/reporting/Report.h"

#include "ReportFixtures.h"
#include "tests/platform/reporting/DestinoPdfPrueba.h"
#include "tests/support/Printers.h"
#include "platform/core/Registry.h"
#include "platform/reporting/InstalledPrinters.h"
#include "platform/reporting/ReportError.h"
#include "platform/reporting/ReportPreview.h"
#include "tests/support/ChildTest.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrintServer.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <tuple>

using reporting::Report;
using reporting::ReportError;

namespace {

// The tool's standard output; none when the tool is not installed.
std::optional<QString> runTool(const QString& program, const QStringList& args)
{
    // Three results are told apart: nullopt for a tool that is not installed, which callers turn
    // into a skip, an empty string with a recorded failure for one that did not finish, and
    // otherwise its output. The exit code is not looked at, so callers judge by the output or the
    // files written.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(path, args);
    // Also false when the process could not be started. On return the destructor of QProcess kills
    // a tool that is still running.
    if (!process.waitForFinished(30000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Joins the pages in order, so positions in the list can be compared across pages.
QStringList allTexts(const Report& report)
{
    QStringList texts;
    for (int i = 0; i < report.preparedPages().pageCount(); ++i)
        texts += report.preparedPages().pageTexts(i);
    return texts;
}

// Three shipments of two agencies with the grouped template, loaded and bound but not prepared, so
// a test can still change objects. The report is given a bare pointer to the table; as the table
// is declared first, it is destroyed after the report.
struct GroupedReport {
    std::unique_ptr<dataset::MemTable> table = makeShipments({{"000001", "ALB000001", 10.5},
                                                               {"000001", "ALB000002", 1200},
                                                               {"000002", "ALB000003", 4.25}});
    Report report;
    GroupedReport()
    {
        report.loadTemplate(readFixture(QStringLiteral("EnviosAgrupados.fr3")));
        report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
    }
};

} // namespace

TEST(ReportTest, GroupedMasterBandWithFooterSumsAndTitle)
{
    GroupedReport r;
    reporting::ReportTemplate::setMemoText(*r.report.findObject(QStringLiteral("mMemoDesde")), QStringLiteral("Desde 01/12/26"));
    r.report.prepare();
    ASSERT_EQ(r.report.preparedPages().pageCount(), 1);
    // The sums start again with each group while the summary runs over both: 10.50 + 1200 =
    // 1210.50, then 4.25, and 1214.75 in all. The barcodes are drawn on the page but add nothing
    // to its texts.
    const QStringList expected = {
        QStringLiteral("Informe de envíos"), QStringLiteral("Desde 01/12/26"), QStringLiteral("Velda Courier"),
        QStringLiteral("Agencia 000001"), QStringLiteral("ALB000001"), QStringLiteral("10,50"),
        QStringLiteral("ALB000002"), QStringLiteral("1.200,00"), QStringLiteral("Total 000001: 1.210,50"),
        QStringLiteral("Agencia 000002"), QStringLiteral("ALB000003"), QStringLiteral("4,25"),
        QStringLiteral("Total 000002: 4,25"), QStringLiteral("Total general: 1.214,75"), QStringLiteral("3 envíos"),
        QStringLiteral("Página 1 de 1"),
    };
    EXPECT_EQ(allTexts(r.report), expected);
}

TEST(ReportTest, PdfHoldsTheTextsThePageSizeAndAReadableBarcode)
{
    GroupedReport r;
    r.report.prepare();
    testsupport::TempDir dir;
    const QString pdf = dir.file(QStringLiteral("envios.pdf"));
    r.report.exportPdf(pdf);

    const auto info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // With -layout the tool keeps pieces of one line side by side and in their columns, which the
    // row and margin checks below depend on; the final dash sends the text to standard output.
    const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!info || !text)
        GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_TRUE(info->contains(QStringLiteral("Pages:           1"))) << info->toStdString();
    // A4 in points: 210 / 25.4 * 72 gives 595 and 297 / 25.4 * 72 gives 842.
    EXPECT_TRUE(info->contains(QStringLiteral("595 x 842 pts (A4)"))) << info->toStdString();
    // Each row of the layout holds its pieces left to right, and the rows come in this order.
    const QList<QStringList> rows = {
        {QStringLiteral("Informe de envíos")},
        {QStringLiteral("Agencia 000001")},
        {QStringLiteral("ALB000001"), QStringLiteral("10,50")},
        {QStringLiteral("ALB000002"), QStringLiteral("1.200,00")},
        {QStringLiteral("Total 000001: 1.210,50")},
        {QStringLiteral("Agencia 000002")},
        {QStringLiteral("ALB000003"), QStringLiteral("4,25")},
        {QStringLiteral("Total 000002: 4,25")},
        {QStringLiteral("Total general: 1.214,75"), QStringLiteral("3 envíos")},
        {QStringLiteral("Página 1 de 1")},
    };
    const QStringList lines = text->split(QLatin1Char('\n'));
    // The search never goes back: each row is looked for from the line where the last one was
    // found. A row out of order therefore runs to the end and fails, as do the rows after it.
    qsizetype line = 0;
    for (const QStringList& row : rows) {
        SCOPED_TRACE(row.join(QLatin1Char(' ')).toStdString());
        const auto holds = [&](const QString& l) {
            qsizetype at = 0;
            for (const QString& piece : row) {
                at = l.indexOf(piece, at);
                if (at < 0)
                    return false;
                // Goes on behind the piece just found, so the next piece has to stand to its right
                // and cannot match inside it.
                at += piece.size();
            }
            return true;
        };
        while (line < lines.size() && !holds(lines[line]))
            ++line;
        EXPECT_LT(line, lines.size()) << text->toStdString();
    }
    // The sums sit at the left margin, under the shipment numbers.
    const QString total = *std::find_if(lines.begin(), lines.end(),
                                        [](const QString& l) { return l.contains(QStringLiteral("Total 000001")); });
    const QString shipment = *std::find_if(lines.begin(), lines.end(),
                                           [](const QString& l) { return l.contains(QStringLiteral("ALB000001")); });
    // Character columns stand for positions on the paper here, which works because the text was
    // taken with its layout.
    EXPECT_EQ(total.indexOf(QStringLiteral("Total")), shipment.indexOf(QStringLiteral("ALB")));

    // An optional holding an empty string still counts as true, so this tool, which writes its
    // result to a file, is not mistaken for a missing one.
    if (!runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), pdf,
                                              dir.file(QStringLiteral("page"))}))
        GTEST_SKIP() << "pdftoppm is not installed";
    // pdftoppm adds the page number to the name it was given, hence page-1.png for the only page.
    const auto codes = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), dir.file(QStringLiteral("page-1.png"))});
    if (!codes)
        GTEST_SKIP() << "zbar-tools is not installed";
    EXPECT_TRUE(codes->contains(QStringLiteral("CODE-128:ALB000001"))) << codes->toStdString();
    EXPECT_TRUE(codes->contains(QStringLiteral("CODE-128:ALB000003"))) << codes->toStdString();
}

namespace {

// Two shipments, the first acknowledged, and their parcels, a detail of the shipments.
struct ShipmentsWithParcels {
    // The order of the members matters: parcels is given a pointer to shipments, and the report
    // pointers to both. Destruction runs backwards, so the report goes first and shipments last.
    dataset::MemTable shipments;
    dataset::MemTable parcels;
    Report report;
    ShipmentsWithParcels()
    {
        shipments.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_ALBARAN t10; V_NOM_DES t250; B_ACUSE b")));
        shipments.open();
        for (const auto& [albaran, name, acuse] : {std::tuple{"E1", "Ana Ruiz", true}, std::tuple{"E2", "Luis Gil", false}}) {
            shipments.append();
            shipments.setValue(QStringLiteral("V_ALBARAN"), QString::fromUtf8(albaran));
            shipments.setValue(QStringLiteral("V_NOM_DES"), QString::fromUtf8(name));
            shipments.setValue(QStringLiteral("B_ACUSE"), acuse);
            shipments.post();
        }
        parcels.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_ALBARAN t10; V_BUL t3; F_PESO r")));
        parcels.open();
        for (const auto& [albaran, bulto, peso] : {std::tuple{"E1", "001", 2.5}, std::tuple{"E1", "002", 1.0}, std::tuple{"E2", "001", 4.0}}) {
            parcels.append();
            parcels.setValue(QStringLiteral("V_ALBARAN"), QString::fromUtf8(albaran));
            parcels.setValue(QStringLiteral("V_BUL"), QString::fromUtf8(bulto));
            parcels.setValue(QStringLiteral("F_PESO"), peso);
            parcels.post();
        }
        // From here on parcels shows the rows of the current shipment alone: 001 and 002 while E1
        // is current, 001 while E2 is. The subreport's rows and sums rest on this link.
        parcels.setMasterLink(&shipments, QStringLiteral("V_ALBARAN"), QStringLiteral("V_ALBARAN"));
        report.loadTemplate(readFixture(QStringLiteral("EnviosBultos.fr3")));
        report.addDataSet(QStringLiteral("frxdsEnvios"), &shipments);
        report.addDataSet(QStringLiteral("frxdsBultos"), &parcels);
    }
};

// The share of dark pixels inside a rectangle of the page's items (template units) on an image
// of the page at dpi, the rectangle's edges left out.
double darkShare(const QImage& image, const QRectF& rect, double dpi)
{
    // Template units are 96 to the inch, so at 150 dpi one unit is 1.5625 pixels.
    const double k = dpi / 96;
    // Three pixels are taken off each side so that the box's own frame, with its smoothed edges,
    // is not counted as dark.
    const QRect inside = QRectF(rect.x() * k, rect.y() * k, rect.width() * k, rect.height() * k).toRect().adjusted(3, 3, -3, -3);
    int dark = 0;
    // The bounds are inclusive because QRect's bottom and right are the last row and column inside
    // it, not the ones after.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    // A rectangle with no pixels left gives 0 instead of a division by zero.
    return double(dark) / std::max(1, inside.width() * inside.height());
}

} // namespace

TEST(ReportTest, SubreportsCheckBoxesAndRichTextPrintToPdf)
{
    ShipmentsWithParcels r;
    r.report.prepare();
    // The subreport's page prints inside the shipments' band, not on a page of its own.
    ASSERT_EQ(r.report.preparedPages().pageCount(), 1);
    // Each shipment brings its own heads, parcels and weight sum: 2.50 + 1.00 = 3.50 for E1, then
    // 4.00 for E2, the sum having started again.
    const QStringList expected = {
        QStringLiteral("Envíos con sus bultos"), QStringLiteral("Envío E1 para Ana Ruiz"), QStringLiteral("Acuse"),
        QStringLiteral("Bulto"), QStringLiteral("Peso"), QStringLiteral("001"), QStringLiteral("2,50"), QStringLiteral("002"),
        QStringLiteral("1,00"), QStringLiteral("Peso total: 3,50"), QStringLiteral("Envío E2 para Luis Gil"), QStringLiteral("Acuse"),
        QStringLiteral("Bulto"), QStringLiteral("Peso"), QStringLiteral("001"), QStringLiteral("4,00"), QStringLiteral("Peso total: 4,00"),
        QStringLiteral("Envíos: 2"),
    };
    EXPECT_EQ(r.report.preparedPages().pageTexts(0), expected);

    const reporting::PreparedPage& page = r.report.preparedPages().page(0);
    // Pointers into the page's items, good until the report is prepared again.
    std::vector<const reporting::DrawItem*> riches;
    std::vector<QRectF> boxes;
    double firstTotalBottom = 0;
    for (const reporting::DrawItem& item : page.items) {
        if (item.kind == reporting::DrawItem::Kind::RichText)
            riches.push_back(&item);
        // A check box is drawn as a text item without text and with this frame, its strokes
        // following as items of their own. The other empty texts are told apart by the frame.
        if (item.kind == reporting::DrawItem::Kind::Text && item.text.isEmpty() && item.frameSides == 15)
            boxes.push_back(item.rect);
        if (item.text == QStringLiteral("Peso total: 3,50"))
            firstTotalBottom = item.rect.bottom();
    }
    // One of each per shipment in printing order, so index 0 is E1 and index 1 is E2 in all the
    // checks below.
    ASSERT_EQ(riches.size(), 2u);
    ASSERT_EQ(boxes.size(), 2u);
    // The band grew to hold the first shipment's parcels: the second shipment starts below them.
    EXPECT_GE(riches[1]->rect.top(), firstTotalBottom - 0.01);
    // The runs keep their formats around the values of their expressions.
    QStringList runs;
    // Each run becomes its text with /b for bold and /rojo for the red, so one comparison checks
    // texts, order and formats. The value E1 takes the bold of the place where its expression
    // stands.
    for (const reporting::RichRun& run : riches[0]->runs)
        runs.append(QStringLiteral("%1%2%3").arg(run.text, run.font.bold() ? QStringLiteral("/b") : QString(),
                                                 run.color == QColor(200, 0, 0) ? QStringLiteral("/rojo") : QString()));
    EXPECT_EQ(runs, (QStringList{QStringLiteral("Envío "), QStringLiteral("E1/b"), QStringLiteral(" para "), QStringLiteral("Ana Ruiz/rojo")}));

    testsupport::TempDir dir;
    const QString pdf = dir.file(QStringLiteral("bultos.pdf"));
    r.report.exportPdf(pdf);
    const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const auto fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    if (!text || !fonts)
        GTEST_SKIP() << "poppler-utils is not installed";
    for (const char* words : {"Envío E1 para Ana Ruiz", "Envío E2 para Luis Gil", "002", "Peso total: 3,50", "Peso total: 4,00"})
        EXPECT_TRUE(text->contains(QString::fromUtf8(words))) << words << "\n" << text->toStdString();
    // pdffonts lists the faces used in the file by name; the bold run must have brought a bold
    // one.
    EXPECT_TRUE(fonts->contains(QStringLiteral("Bold"))) << fonts->toStdString();
    // With -singlefile no page number is added, so the file is bultos.png. The 150 dpi must match
    // the value given to darkShare and the factor k below.
    if (!runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                              pdf, dir.file(QStringLiteral("bultos"))}))
        GTEST_SKIP() << "pdftoppm is not installed";
    const QImage image(dir.file(QStringLiteral("bultos.png")));
    ASSERT_FALSE(image.isNull());
    // The acknowledged shipment's box holds its cross, the other's is empty.
    EXPECT_GT(darkShare(image, boxes[0], 150), 0.1);
    // Exactly zero can be asked for because darkShare leaves the frame out.
    EXPECT_EQ(darkShare(image, boxes[1], 150), 0);
    // The recipient's name is red.
    const double k = 150.0 / 96;
    const QRect name = QRectF(riches[0]->rect.x() * k, riches[0]->rect.y() * k, riches[0]->rect.width() * k, riches[0]->rect.height() * k).toRect();
    // The limits are wide enough for smoothed edges of the 200, 0, 0 text, yet black ink fails on
    // its red and white paper on its green and blue.
    int red = 0;
    for (int y = name.top(); y <= name.bottom(); ++y)
        for (int x = name.left(); x <= name.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
        }
    EXPECT_GT(red, 20);
}

TEST(ReportTest, CheckBoxesReadTheirStateFromAFieldAnExpressionOrTheTemplate)
{
    ShipmentsWithParcels r;
    reporting::TemplateNode* box = r.report.findObject(QStringLiteral("chkAcuse"));
    // Prepares anew on each call, so attributes changed between calls take effect, and returns one
    // count of strokes per box in printing order.
    const auto marks = [&] {
        r.report.prepare();
        QList<int> out; // the strokes after each box's frame
        // Points into out, which may move its elements when it grows; that is why it is set again
        // right after each append.
        int* current = nullptr;
        for (const reporting::DrawItem& item : r.report.preparedPages().page(0).items) {
            if (item.kind == reporting::DrawItem::Kind::Text && item.text.isEmpty() && item.frameSides == 15) {
                out.append(0);
                current = &out.last();
            } else if (item.kind == reporting::DrawItem::Kind::Line && current) {
                ++*current;
            } else {
                // Any other item ends the box, so lines drawn elsewhere on the page are not
                // counted as its strokes.
                current = nullptr;
            }
        }
        return out;
    };
    // The field B_ACUSE decides: E1 is acknowledged and gets the two strokes of its cross, E2 gets
    // none.
    EXPECT_EQ(marks(), (QList<int>{2, 0}));
    box->setAttribute(QStringLiteral("UncheckStyle"), QStringLiteral("usMinus"));
    box->setAttribute(QStringLiteral("CheckStyle"), QStringLiteral("csCheck"));
    // The same states in other styles: the check mark has two strokes and the minus one.
    EXPECT_EQ(marks(), (QList<int>{2, 1}));
    // The field binding is taken away before the expression is set, so the result can come from
    // the expression alone. It holds for E2, which turns the counts round to 1 and 2.
    box->removeAttribute(QStringLiteral("DataField"));
    box->setAttribute(QStringLiteral("Expression"), QStringLiteral("<frxdsEnvios.\"V_ALBARAN\"> = 'E2'"));
    EXPECT_EQ(marks(), (QList<int>{1, 2}));
    box->removeAttribute(QStringLiteral("Expression"));
    // With neither field nor expression the template's own flag holds for each box, so both show
    // the unchecked minus.
    box->setFlag(QStringLiteral("Checked"), false);
    EXPECT_EQ(marks(), (QList<int>{1, 1}));
}

TEST(ReportTest, RichTextBoundToAFieldShowsItsRtfOrItsTextAndStretchesItsBand)
{
    ShipmentsWithParcels r;
    // The cursor has to stand on the record before edit; the first one is E1, whose name now holds
    // RTF instead of plain text.
    r.shipments.first();
    r.shipments.edit();
    r.shipments.setValue(QStringLiteral("V_NOM_DES"), QStringLiteral("{\\rtf1\\ansi {\\b Ana} Ruiz\\par}"));
    r.shipments.post();
    reporting::TemplateNode* rich = r.report.findObject(QStringLiteral("rtDestino"));
    // With both attributes set the view shows the field's value in place of the rich text kept in
    // the template.
    rich->setAttribute(QStringLiteral("DataSetName"), QStringLiteral("frxdsEnvios"));
    rich->setAttribute(QStringLiteral("DataField"), QStringLiteral("V_NOM_DES"));
    const auto riches = [&] {
        r.report.prepare();
        // Copies the items instead of pointing at them, since the next call prepares again and
        // replaces the pages.
        std::vector<reporting::DrawItem> out;
        for (const reporting::DrawItem& item : r.report.preparedPages().page(0).items)
            if (item.kind == reporting::DrawItem::Kind::RichText)
                out.push_back(item);
        return out;
    };
    std::vector<reporting::DrawItem> items = riches();
    ASSERT_EQ(items.size(), 2u);
    // Two runs: the closing \par adds none, and the space after the bold group belongs to the
    // plain run that follows it.
    ASSERT_EQ(items[0].runs.size(), 2);
    EXPECT_EQ(items[0].runs[0].text, QStringLiteral("Ana"));
    EXPECT_TRUE(items[0].runs[0].font.bold());
    EXPECT_EQ(items[0].runs[1].text, QStringLiteral(" Ruiz"));
    EXPECT_FALSE(items[0].runs[1].font.bold());
    EXPECT_EQ(items[1].text, QStringLiteral("Luis Gil")) << "a field without RTF is its text";

    // A long text stretches its view and the band.
    const QString longName = QStringLiteral("Ferretería Hermanos Ruiz, almacén de la calle Mayor número veintisiete, puerta trasera, junto al muelle de carga");
    r.shipments.last();
    r.shipments.edit();
    r.shipments.setValue(QStringLiteral("V_NOM_DES"), longName);
    r.shipments.post();
    // Band and view each have a setting for growing: this one is the band's, the next line the
    // view's.
    r.report.findObject(QStringLiteral("MasterData1"))->setFlag(QStringLiteral("Stretched"), true);
    rich->setAttribute(QStringLiteral("StretchMode"), QStringLiteral("smActualHeight"));
    items = riches();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[1].rect.height(), 30);
    // Stays 0 if the summary is not printed, which fails the check below, as the stretched view
    // ends lower than that.
    double summaryTop = 0;
    for (const reporting::DrawItem& item : r.report.preparedPages().page(0).items)
        if (item.text == QStringLiteral("Envíos: 2"))
            summaryTop = item.rect.top();
    EXPECT_GE(summaryTop, items[1].rect.bottom() - 0.01);
}

// A standard paper lying across goes to the printer as that paper turned; a label's paper goes
// as it lies, so that no printer turns the label.
TEST(ReportTest, PageLayoutsTurnStandardPapersAndSendOthersAsTheyLie)
{
    // The third paper is wider than tall and close to a turned A6, 105 by 148, yet must stay
    // Custom and Portrait. Portrait here means that the paper is not turned, not that it is tall.
    const struct {
        QSizeF paper;
        QPageSize::PageSizeId id;
        QPageLayout::Orientation orientation;
        QSizeF sent;
    } cases[] = {
        {{210, 297}, QPageSize::A4, QPageLayout::Portrait, {210, 297}},
        {{297, 210}, QPageSize::A4, QPageLayout::Landscape, {210, 297}},
        {{148.5, 105}, QPageSize::Custom, QPageLayout::Portrait, {148.5, 105}},
        {{100, 150}, QPageSize::Custom, QPageLayout::Portrait, {100, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper.width());
        reporting::PreparedPage page;
        page.paperMm = c.paper;
        const QPageLayout layout = reporting::PreparedReport::pageLayout(page);
        EXPECT_EQ(layout.pageSize().id(), c.id);
        EXPECT_EQ(layout.orientation(), c.orientation);
        // The page size is given without the orientation: the second case sends 210 by 297
        // although its page is 297 wide.
        const QSizeF sent = layout.pageSize().size(QPageSize::Millimeter);
        EXPECT_NEAR(sent.width(), c.sent.width(), 0.5);
        EXPECT_NEAR(sent.height(), c.sent.height(), 0.5);
        // fullRect does have the orientation applied, so the second case comes back to 297 by 210
        // here.
        const QRectF full = layout.fullRect(QPageLayout::Millimeter);
        EXPECT_NEAR(full.width(), c.paper.width(), 0.5) << "the page lies as its paper";
    }
}

TEST(ReportTest, FormsSetGroupConditionsAndTextsByName)
{
    GroupedReport r;
    // Grouping by shipment instead of agency: one group a row, each on its own page.
    reporting::TemplateNode* group = r.report.findObject(QStringLiteral("GroupHeader1"));
    ASSERT_NE(group, nullptr);
    group->setAttribute(QStringLiteral("Condition"), QStringLiteral("frxdsEnvios.\"V_ALBARAN\""));
    group->setFlag(QStringLiteral("StartNewPage"), true);
    r.report.prepare();
    ASSERT_EQ(r.report.preparedPages().pageCount(), 3);
    // The footer still prints the agency's number, but its sum covers the one shipment of the
    // group: 1200.00 instead of 1210.50.
    EXPECT_TRUE(r.report.preparedPages().pageTexts(1).contains(QStringLiteral("Total 000001: 1.200,00")));
    EXPECT_TRUE(r.report.preparedPages().pageTexts(2).contains(QStringLiteral("Página 3 de 3")));
}

TEST(ReportTest, RowsFollowTheTableFilterAndOrderAndMoveItsCursor)
{
    GroupedReport r;
    // Leaves out ALB000002 with its 1200, so the total becomes 10.50 + 4.25 = 14.75 over 2
    // shipments. The descending index then puts agency 000002 before 000001.
    r.table->setFilter(QStringLiteral("F_IMPORTE < 1000"));
    r.table->setFiltered(true);
    r.table->setIndexFieldNames(QStringLiteral("V_COD_AGE DESC"));
    QStringList seen;
    // Set after the filter and the order, so moves of the cursor caused by those are not recorded,
    // only the ones made from here on.
    r.table->setAfterScroll([&](dataset::MemTable& t) { seen.append(t.value(QStringLiteral("V_ALBARAN")).toString()); });
    r.report.prepare();
    const QStringList texts = allTexts(r.report);
    EXPECT_LT(texts.indexOf(QStringLiteral("ALB000003")), texts.indexOf(QStringLiteral("ALB000001")));
    EXPECT_FALSE(texts.contains(QStringLiteral("ALB000002")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Total general: 14,75")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 envíos")));
    // Every record the bands print was current in the table, so after-scroll hooks see it.
    EXPECT_TRUE(seen.contains(QStringLiteral("ALB000003")));
    EXPECT_TRUE(seen.contains(QStringLiteral("ALB000001")));
}

TEST(ReportTest, LongReportsBreakPagesAndAddPagesWhenAsked)
{
    auto table = makeShipments({});
    for (int i = 0; i < 60; ++i) {
        table->append();
        table->setValue(QStringLiteral("V_COD_AGE"), QStringLiteral("000001"));
        // Pads the number to three digits, A000 to A059, all in one group so that the pages break
        // inside it.
        table->setValue(QStringLiteral("V_ALBARAN"), QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')));
        table->setValue(QStringLiteral("F_IMPORTE"), 1.0);
        table->post();
    }
    // A column header over the rows, printed again on every page before the group's header.
    QByteArray xml = readFixture(QStringLiteral("EnviosAgrupados.fr3"));
    // The header is put into the XML as text, just before the group header. If the fixture did not
    // hold this text nothing would be inserted, and the count of column heads below would fail.
    xml.replace("    <TfrxGroupHeader Name=\"GroupHeader1\"",
                "    <TfrxHeader Name=\"Header1\" Left=\"0\" Top=\"90\" Width=\"718\" Height=\"20\" ReprintOnNewPage=\"True\">"
                "<TfrxMemoView Name=\"mCabAlbaran\" Left=\"0\" Top=\"0\" Width=\"150\" Height=\"18\" Text=\"Albarán\"/>"
                "</TfrxHeader>\n    <TfrxGroupHeader Name=\"GroupHeader1\"");
    Report report;
    report.loadTemplate(xml);
    report.findObject(QStringLiteral("GroupHeader1"))->setFlag(QStringLiteral("ReprintOnNewPage"), true);
    report.addDataSet(QStringLiteral("frxdsEnvios"), table.get());
    report.prepare();
    const auto& pages = report.preparedPages();
    ASSERT_GE(pages.pageCount(), 3);
    for (int p = 0; p < pages.pageCount(); ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = pages.pageTexts(p);
        // Compares two truths: the title comes first on page 0 and on no other page.
        EXPECT_EQ(texts.first() == QStringLiteral("Informe de envíos"), p == 0);
        EXPECT_EQ(texts.count(QStringLiteral("Albarán")), 1);
        // On each page the group's header must follow the column head at once, with nothing
        // printed between them.
        EXPECT_EQ(texts.indexOf(QStringLiteral("Albarán")) + 1, texts.indexOf(QStringLiteral("Agencia 000001")));
        EXPECT_EQ(texts.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.pageCount()));
        // No item may reach into the last 10 mm of the paper: (297 - 10) * 96 / 25.4 is about
        // 1084.7 units, with half a unit of tolerance.
        for (const reporting::DrawItem& item : pages.page(p).items)
            EXPECT_LE(item.rect.bottom(), (297 - 10) * 96 / 25.4 + 0.5) << item.text.toStdString();
    }
    EXPECT_TRUE(allTexts(report).contains(QStringLiteral("60 envíos")));

    // Kept as a number because the calls below change the prepared pages. prepare(false) adds its
    // pages to those already there, prepare() replaces them all.
    const int first = pages.pageCount();
    report.prepare(false);
    EXPECT_EQ(report.preparedPages().pageCount(), 2 * first);
    report.prepare();
    EXPECT_EQ(report.preparedPages().pageCount(), first);
}

TEST(ReportTest, LabelsOnePerPageOrTwoColumnsWithBlankPositionsFirst)
{
    dataset::MemTable labels;
    labels.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_BUL t4; F_PESO r")));
    labels.open();
    for (int i = 1; i <= 3; ++i) {
        labels.append();
        labels.setValue(QStringLiteral("V_COD_BUL"), QStringLiteral("%1").arg(i));
        labels.setValue(QStringLiteral("F_PESO"), 2.25 * i);
        labels.post();
    }
    // The weights are expected with a decimal comma, as in 4,5, which the Spanish locale gives for
    // the length of this scope.
    ScopedLocale spanish(QLocale(QLocale::Spanish, QLocale::Spain));
    Report report;
    report.loadTemplate(readFixture(QStringLiteral("Etiquetas.fr3")));
    report.addDataSet(QStringLiteral("frxdsConsImprEtiq"), &labels);
    int rounded = 0;
    // The function must be registered before prepare, which evaluates the template's calls to it.
    // The second argument is the number of decimals, 0 when left out: with 1, 4.5 becomes 45, is
    // rounded and comes back as 4.5.
    report.registerFunction(QStringLiteral("Redondea"), [&](const QList<core::Variant>& args) -> core::Variant {
        ++rounded;
        const double factor = std::pow(10.0, args.value(1, 0).toInt());
        return std::round(args.at(0).toDouble() * factor) / factor;
    });
    report.prepare();
    ASSERT_EQ(report.preparedPages().pageCount(), 3);
    EXPECT_EQ(report.preparedPages().pageTexts(1), (QStringList{QStringLiteral("Bulto 2"), QStringLiteral("Envío 4,5 kg")}));
    // One call per label; evaluating an expression twice while laying out the page would show
    // here.
    EXPECT_EQ(rounded, 3);

    // The barcode turned a quarter: its bars lie across the label and stay inside the object.
    const reporting::DrawItem& bars = report.preparedPages().page(0).items.back();
    ASSERT_EQ(bars.kind, reporting::DrawItem::Kind::Bars);
    EXPECT_EQ(bars.rect.size(), QSizeF(70, 380));
    for (const QRectF& bar : bars.bars) {
        EXPECT_GT(bar.width(), bar.height());
        // The bars' rectangles are measured from the item's own corner, so they are compared with
        // a rectangle that starts at 0, 0 and not with the item's place on the page.
        EXPECT_TRUE(QRectF(QPointF(0, 0), bars.rect.size()).adjusted(-0.01, -0.01, 0.01, 0.01).contains(bar));
    }
    testsupport::TempDir dir;
    const QStringList images = report.exportImages(dir.file(QStringLiteral("etiqueta.png")), 300);
    // Without the tool just this check is left out and the test goes on, as the layout checks
    // below do not need it. Index 2 is the third page's image, hence BUL3.
    if (const auto codes = runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), images.at(2)})) {
        EXPECT_TRUE(codes->contains(QStringLiteral("CODE-128:BUL3"))) << codes->toStdString();
    }

    // The A4 layout: two columns of two labels, the first two positions left free.
    reporting::TemplateNode* page = report.findObject(QStringLiteral("Page1"));
    reporting::ReportTemplate::setPaperSize(*page, 9);
    page->setNumber(QStringLiteral("Columns"), 2);
    page->setNumber(QStringLiteral("ColumnWidth"), 148.5);
    reporting::ReportTemplate::setColumnPositions(*page, {0, 148.5});
    report.findObject(QStringLiteral("MasterData1"))->setFlag(QStringLiteral("StartNewPage"), false);
    // One unit less than half of 297 mm, 1122.52 / 2 - 1 = 560.26, so that two labels fit one
    // under the other without rounding pushing the second one out.
    report.findObject(QStringLiteral("MasterData1"))->setNumber(QStringLiteral("Height"), 297 * 96 / 25.4 / 2 - 1);
    // Positions run down the first column and then down the second. With two left blank, label 1
    // takes the top of column two, label 2 the place below it, and label 3 the next page.
    report.setLeadingBlankPositions(QStringLiteral("MasterData1"), 2);
    report.prepare();
    const auto& pages = report.preparedPages();
    ASSERT_EQ(pages.pageCount(), 2);
    // The second column's start in template units, about 561.26; the 10 added below is the text's
    // own distance from the label's edge.
    const double columnTwo = 148.5 * 96 / 25.4;
    const auto& sheet = pages.page(0).items;
    // Two labels of three items each, so index 3 is the first item of the second label.
    ASSERT_EQ(sheet.size(), 6u);
    EXPECT_EQ(sheet[0].text, QStringLiteral("Bulto 1"));
    EXPECT_NEAR(sheet[0].rect.left(), columnTwo + 10, 0.01); // label 1 at position 3
    EXPECT_NEAR(sheet[0].rect.top(), 10, 0.01);
    EXPECT_EQ(sheet[3].text, QStringLiteral("Bulto 2"));
    EXPECT_NEAR(sheet[3].rect.left(), columnTwo + 10, 0.01); // label 2 at position 4
    // The second label starts below the first one's 560 units, not beside it.
    EXPECT_GT(sheet[3].rect.top(), 500);
    EXPECT_EQ(pages.pageTexts(1).first(), QStringLiteral("Bulto 3"));

    // A new template prepared with adding keeps the pages prepared before (one print job).
    report.loadTemplate(readFixture(QStringLiteral("Etiquetas.fr3")));
    // The data set and the function stay bound when another template is loaded. The template as
    // read prints one label a page again: 2 pages kept and 3 added make 5, the third label being
    // at index 4.
    report.prepare(false);
    EXPECT_EQ(report.preparedPages().pageCount(), 5);
    EXPECT_EQ(report.preparedPages().pageTexts(4).first(), QStringLiteral("Bulto 3"));
}

TEST(ReportTest, FaultsNameTheObject)
{
    GroupedReport r;
    r.report.prepare();
    const int pages = r.report.preparedPages().pageCount();
    // These faults come up on preparing: the texts are set outside the try block, so an exception
    // from setting them would fail the test. The last case shows that a sum is refused in a band
    // that is not a footer.
    const struct {
        const char* object;
        const char* text;
        const char* expected;
    } cases[] = {
        {"mAlbaran", "[frxdsEnvios.\"NO_EXISTE\"]", "TfrxMemoView 'mAlbaran' (line 20): the data set \"frxdsEnvios\" has no field \"NO_EXISTE\""},
        {"mAlbaran", "[frxdsOtro.\"V_ALBARAN\"]", "the data set \"frxdsOtro\" is not bound"},
        {"mAlbaran", "[Desconocida(1)]", "unknown function Desconocida"},
        {"mAlbaran", "[1 / 0]", "division by zero"},
        {"mAlbaran", "[SUM(<frxdsEnvios.\"F_IMPORTE\">,MasterData1)]", "only shown in footers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh report for each case, since the text set in one would still be there in the
        // next.
        GroupedReport broken;
        reporting::ReportTemplate::setMemoText(*broken.report.findObject(QString::fromUtf8(c.object)), QString::fromUtf8(c.text));
        try {
            broken.report.prepare();
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
    Report unbound;
    unbound.loadTemplate(readFixture(QStringLiteral("EnviosAgrupados.fr3")));
    EXPECT_THROW(unbound.prepare(), ReportError);
    // The failures above happened in other Report objects; the pages prepared here first are still
    // there.
    EXPECT_EQ(r.report.preparedPages().pageCount(), pages);
    // Nothing was prepared in this report, so there is nothing to export.
    EXPECT_THROW(Report().exportPdf(QStringLiteral("/tmp/none.pdf")), ReportError);
}

TEST(ReportTest, ImagesOnePerPageAndPrinterChecks)
{
    GroupedReport r;
    // Two agencies, each starting a page, give the two images expected below.
    r.report.findObject(QStringLiteral("GroupHeader1"))->setFlag(QStringLiteral("StartNewPage"), true);
    r.report.prepare();
    testsupport::TempDir dir;
    for (const char* format : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(format);
        const QStringList files = r.report.exportImages(dir.file(QStringLiteral("envios.") + QLatin1String(format)), 50);
        ASSERT_EQ(files.size(), 2);
        // The page number goes in front of the extension.
        EXPECT_TRUE(files[1].endsWith(QStringLiteral("envios_2.") + QLatin1String(format)));
        QImage image(files[1], format);
        // The paper's width in pixels, rounded to the nearest: 210 / 25.4 * 50 is 413.4, so 413.
        EXPECT_EQ(image.width(), int(210 / 25.4 * 50 + 0.5));
    }

    r.report.setPrinterName(QStringLiteral("Impresora que no existe"));
    // With the dialog off print goes straight to the named printer, so the unknown name gives an
    // error and no window waits for an answer.
    r.report.setShowPrintDialog(false);
    EXPECT_THROW(r.report.print(), ReportError);
}

TEST(ReportTest, DetailBandsFollowTheirMasterWithChildFooterStretchAndPictures)
{
    dataset::MemTable couriers;
    couriers.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t3; V_NOM t40")));
    couriers.open();
    for (const auto& [cod, nom] : {std::pair{"R1", "Ana Pérez"}, std::pair{"R2", "Luis Gil"}, std::pair{"R3", "Sin envíos"}}) {
        couriers.append();
        couriers.setValue(QStringLiteral("V_COD"), QString::fromUtf8(cod));
        couriers.setValue(QStringLiteral("V_NOM"), QString::fromUtf8(nom));
        couriers.post();
    }
    dataset::MemTable shipments;
    shipments.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD_REP t3; V_ALBARAN t10; F_IMPORTE r; V_OBS m")));
    shipments.open();
    const QString longRemark = QStringLiteral("Entregar en la portería del edificio por la mañana, llamar antes al destinatario");
    // The shipment of R2 stands between the two of R1, so the right grouping can come only from
    // the master link and not from the order of the rows. R3 has none.
    const struct {
        const char* rep;
        const char* albaran;
        double amount;
        QString remark;
    } rows[] = {{"R1", "E1", 5, QStringLiteral("Corta")}, {"R2", "E2", 7.5, longRemark}, {"R1", "E3", 2.5, {}}};
    for (const auto& r : rows) {
        shipments.append();
        shipments.setValue(QStringLiteral("V_COD_REP"), QString::fromUtf8(r.rep));
        shipments.setValue(QStringLiteral("V_ALBARAN"), QString::fromUtf8(r.albaran));
        shipments.setValue(QStringLiteral("F_IMPORTE"), r.amount);
        shipments.setValue(QStringLiteral("V_OBS"), r.remark);
        shipments.post();
    }
    shipments.setMasterLink(&couriers, QStringLiteral("V_COD"), QStringLiteral("V_COD_REP"));

    Report report;
    report.loadTemplate(readFixture(QStringLiteral("Repartidores.fr3")));
    report.addDataSet(Report::dataSetNameOf(QStringLiteral("dsRepartidores")), &couriers);
    report.addDataSet(Report::dataSetNameOf(QStringLiteral("dsEnviosRep")), &shipments);
    report.prepare();
    ASSERT_EQ(report.preparedPages().pageCount(), 1);
    const reporting::PreparedPage& page = report.preparedPages().page(0);
    // The page lies across and keeps its size that way, width first.
    EXPECT_EQ(page.paperMm, QSizeF(297, 210));
    // Both courier totals are 7.50, as 5 + 2.50 for R1 and 7.50 alone for R2. The empty remark of
    // E3 adds no text. R3 prints its name and the child band but no footer, and still counts among
    // the 3.
    const QStringList expected = {
        QStringLiteral("Relación de repartidores"), QStringLiteral("Ana Pérez"), QStringLiteral("Envíos del repartidor"),
        QStringLiteral("E1"), QStringLiteral("Corta"), QStringLiteral("E3"), QStringLiteral("Total repartidor: 7,50"),
        QStringLiteral("Luis Gil"), QStringLiteral("Envíos del repartidor"), QStringLiteral("E2"), longRemark,
        QStringLiteral("Total repartidor: 7,50"), QStringLiteral("Sin envíos"), QStringLiteral("Envíos del repartidor"),
        QStringLiteral("Repartidores: 3"),
    };
    EXPECT_EQ(report.preparedPages().pageTexts(0), expected);

    // Finds the first item with the text. As both totals read the same, the second courier's is
    // looked for from the end further down.
    const auto find = [&](const QString& text) -> const reporting::DrawItem* {
        for (const reporting::DrawItem& item : page.items)
            if (item.text == text)
                return &item;
        return nullptr;
    };
    const reporting::DrawItem* remark = find(longRemark);
    const reporting::DrawItem* total = find(QStringLiteral("Total repartidor: 7,50"));
    ASSERT_TRUE(remark && total);
    EXPECT_GT(remark->rect.height(), 40); // stretched over several lines
    // The short remark keeps the height of one line, so the stretching follows each row's text.
    EXPECT_LT(find(QStringLiteral("Corta"))->rect.height(), 21);
    bool picture = false;
    bool shape = false;
    for (const reporting::DrawItem& item : page.items) {
        picture |= item.kind == reporting::DrawItem::Kind::Image && item.image.size() == QSize(4, 4);
        shape |= item.kind == reporting::DrawItem::Kind::Rect && item.fill == QColor(240, 240, 240);
    }
    EXPECT_TRUE(picture);
    EXPECT_TRUE(shape);
    // The second courier's footer comes after the stretched remark.
    const auto secondTotal = std::find_if(page.items.rbegin(), page.items.rend(),
                                          [](const reporting::DrawItem& i) { return i.text == QStringLiteral("Total repartidor: 7,50"); });
    EXPECT_GE(secondTotal->rect.top(), remark->rect.bottom() - 0.01);

    // By default a courier without shipments is left out, with its child band, and not counted.
    report.findObject(QStringLiteral("MasterData1"))->removeAttribute(QStringLiteral("PrintIfDetailEmpty"));
    // Replaces the pages, so page and the item pointers taken from it must not be used after this
    // line.
    report.prepare();
    const QStringList texts = report.preparedPages().pageTexts(0);
    EXPECT_FALSE(texts.contains(QStringLiteral("Sin envíos")));
    EXPECT_EQ(texts.count(QStringLiteral("Envíos del repartidor")), 2);
    EXPECT_EQ(texts.last(), QStringLiteral("Repartidores: 2"));
}

TEST(ReportTest, NamedObjectsSetByForms)
{
    GroupedReport r;
    // There are three outcomes: true when the memo is found and set, false when no object has the
    // name, and a ReportError when the name belongs to an object that is not a memo.
    EXPECT_TRUE(r.report.setMemoText(QStringLiteral("mMemoDesde"), QStringLiteral("Desde hoy")));
    EXPECT_FALSE(r.report.setMemoText(QStringLiteral("mNoExiste"), QStringLiteral("x")));
    // A report variable of that name is not an object.
    EXPECT_FALSE(r.report.setMemoText(QStringLiteral("Empresa"), QStringLiteral("x")));
    EXPECT_THROW(r.report.setMemoText(QStringLiteral("GroupHeader1"), QStringLiteral("x")), ReportError);
    EXPECT_THROW(r.report.setGroupCondition(QStringLiteral("mTitulo"), QStringLiteral("1"), false), ReportError);
    // The condition is parsed when it is set, so the unclosed quote fails here and not on
    // preparing.
    EXPECT_THROW(r.report.setGroupCondition(QStringLiteral("GroupHeader1"), QStringLiteral("frxdsEnvios.\"V"), false), ReportError);
    // With true each group starts a page, and grouping by shipment makes three of them, hence the
    // three pages below.
    r.report.setGroupCondition(QStringLiteral("GroupHeader1"), QStringLiteral("frxdsEnvios.\"V_ALBARAN\""), true);
    r.report.setCurrencySymbol(QStringLiteral("$"));
    r.report.setDecimalSeparator(QStringLiteral("."));
    r.report.prepare();
    EXPECT_EQ(r.report.preparedPages().pageCount(), 3);
    EXPECT_TRUE(r.report.preparedPages().pageTexts(0).contains(QStringLiteral("Desde hoy")));
    // Only the decimal separator has changed; the point for thousands stays, which gives 1.200.00.
    EXPECT_TRUE(r.report.preparedPages().pageTexts(1).contains(QStringLiteral("1.200.00")));
    EXPECT_EQ(r.report.findObject(QStringLiteral("mTitulo"))->attribute(QStringLiteral("DisplayFormat.CurrencySymbol")),
              QStringLiteral("$"));
    EXPECT_FALSE(r.report.findObject(QStringLiteral("mTitulo"))->hasAttribute(QStringLiteral("DisplayFormat.DecimalSeparator")));
    // The job's name: the one set, until another template comes; else the template's, else "Informe".
    r.report.setJobName(QStringLiteral("000001000001ALB0000001"));
    EXPECT_EQ(r.report.documentName(), QStringLiteral("000001000001ALB0000001"));
    r.report.loadTemplate(readFixture(QStringLiteral("EnviosAgrupados.fr3")));
    EXPECT_EQ(r.report.documentName(), QStringLiteral("InfEnvios"));
    r.report.reportTemplate().root().removeAttribute(QStringLiteral("ReportOptions.Name"));
    EXPECT_EQ(r.report.documentName(), QStringLiteral("Informe"));
}

// Prints by name without a dialog on a scheduler of the test's own (a second process, since the
// printing library keeps the server it first talked to).
TEST(ReportTest, PrintsOnANamedPrinterWithoutADialog)
{
    testsupport::PrintServer cups;
    if (!cups.available())
        GTEST_SKIP() << "CUPS is not installed";
    // The first queue takes jobs, the second one refuses them; both kinds of answer are needed
    // below.
    ASSERT_TRUE(cups.addPrinter(QStringLiteral("Etiquetas")));
    ASSERT_TRUE(cups.addPrinter(QStringLiteral("Rechaza"), false));
    // The scheduler's messages in English, whatever the user's locale.
    testsupport::ChildTest child(QStringLiteral("ReportTest.PrintChild"),
                                 {{QStringLiteral("VELDA_PRINT_CHILD"), QStringLiteral("1")},
                                  {QStringLiteral("CUPS_SERVER"), cups.socket()},
                                  {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
    // Each label is printed by the attempt of the same name in PrintChild, so labels must be
    // changed in both places. The CASE answer shows that printer names are compared with upper and
    // lower case told apart.
    EXPECT_EQ(child.answer("LABELS: "), QStringLiteral("ok"));
    EXPECT_EQ(child.answer("CASE: "), QStringLiteral("La impresora \"etiquetas\" no está instalada"));
    EXPECT_EQ(child.answer("REJECTING: "),
              QStringLiteral("La impresora \"Rechaza\" no ha aceptado el trabajo (error 0x0506 del sistema de impresión)"));
    EXPECT_EQ(child.answer("DEFAULT: "), QStringLiteral("No hay ninguna impresora predeterminada"));
    EXPECT_EQ(child.answer("COPIES: "), QStringLiteral("No se pueden imprimir 0 copias"));
    EXPECT_EQ(child.answer("ENGINE: "), QStringLiteral("ok"));
    EXPECT_EQ(child.answer("PREVIEW: "), QStringLiteral("Error al imprimir el informe/La impresora \"Rechaza\" no ha aceptado el "
                                                       "trabajo (error 0x0506 del sistema de impresión)"));
    // The preview painted its pages once and no message box came up.
    EXPECT_EQ(child.answer("SCREEN: "), QStringLiteral("1 0"));
    EXPECT_EQ(child.answer("NONE: "), QStringLiteral("El informe no tiene páginas que imprimir"));

    // Of all the attempts just LABELS and ENGINE are accepted, so two jobs arrive, in that order:
    // first the one with 2 copies, then the one with 1.
    const QStringList jobs = cups.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.errorLog().toStdString();
    EXPECT_TRUE(jobs[0].endsWith(QStringLiteral("-copies2.prn"))) << jobs[0].toStdString();
    EXPECT_TRUE(jobs[1].endsWith(QStringLiteral("-copies1.prn"))) << jobs[1].toStdString();
    const auto info = runTool(QStringLiteral("pdfinfo"), {jobs[0]});
    const auto text = runTool(QStringLiteral("pdftotext"), {jobs[0], QStringLiteral("-")});
    if (!info || !text)
        GTEST_SKIP() << "poppler-utils is not installed";
    // Two copies were asked for, yet the file has one page: the number goes with the job and the
    // pages are not repeated.
    EXPECT_TRUE(info->contains(QStringLiteral("Pages:           1"))) << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("595 x 842 pts (A4)"))) << info->toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("Total general: 1.214,75"))) << text->toStdString();
}

TEST(ReportTest, PrintChild)
{
    // In a plain run of all tests this one has no scheduler of its own to talk to, so it runs only
    // when the parent has set the variable.
    if (qEnvironmentVariable("VELDA_PRINT_CHILD") != QLatin1String("1"))
        GTEST_SKIP() << "started by PrintsOnANamedPrinterWithoutADialog";
    GroupedReport r;
    r.report.prepare();
    // Writes one line per attempt, ok or the error's message, which the parent reads by its label.
    // std::endl flushes, so the line is out before the next attempt begins.
    const auto attempt = [](const char* label, const std::function<void()>& print) {
        try {
            print();
            std::cout << label << "ok" << std::endl;
        } catch (const ReportError& e) {
            std::cout << label << e.message().toStdString() << std::endl;
        }
    };
    attempt("LABELS: ", [&] { r.report.printTo(QStringLiteral("Etiquetas"), 2); });
    attempt("CASE: ", [&] { r.report.printTo(QStringLiteral("etiquetas")); });
    attempt("REJECTING: ", [&] { r.report.printTo(QStringLiteral("Rechaza")); });
    attempt("DEFAULT: ", [&] { r.report.printTo(QString()); });
    attempt("COPIES: ", [&] { r.report.printTo(QStringLiteral("Etiquetas"), 0); });
    r.report.setPrinterName(QStringLiteral("Etiquetas"));
    r.report.setShowPrintDialog(false);
    attempt("ENGINE: ", [&] { r.report.print(); });
    {
        // The preview's own printing shows a refused job.
        MessageBoxRecorder boxes;
        reporting::ReportPreview preview(r.report.preparedPages());
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(QStringLiteral("Rechaza"));
        // Emitted by hand, this starts the preview's own printing on the refusing printer without
        // its toolbar or a dialog.
        Q_EMIT preview.paintRequested(&printer);
        // The line break in the message becomes a slash, so the whole answer fits on the one line
        // of its label.
        std::cout << "PREVIEW: " << boxes.texts().join(QStringLiteral(" | ")).replace(QLatin1Char('\n'), QLatin1Char('/')).toStdString()
                  << std::endl;
        // Its pages on the screen are no print job, whatever the last job's answer was.
        boxes.clear();
        // Even with the refusing printer set, showing the pages must bring no message. The count
        // proves that they were really painted.
        preview.printer()->setPrinterName(QStringLiteral("Rechaza"));
        int painted = 0;
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&] { ++painted; });
        preview.show();
        std::cout << "SCREEN: " << painted << " " << boxes.texts().size() << std::endl;
    }
    // Has to come last, since all the attempts above print these pages.
    r.report.clearPreparedPages();
    attempt("NONE: ", [&] { r.report.print(); });
}

TEST(ReportTest, WithNoPrinterInstalledEveryPrintGoesToThePdfFileTheDestinationNames)
{
    testsupport::TempDir dir;
    // answered says whether the destination names a file. print returns what the call reports:
    // always true for printTo, which returns nothing itself, and the result of print() in the
    // dialog cases.
    struct Case {
        const char* what;
        std::function<bool(Report&)> print;
        bool answered;
    };
    // The last two cases make the same calls and differ in the answer alone.
    const Case cases[] = {
        {"a label printer named", [](Report& r) { r.printTo(QStringLiteral("Etiquetas"), 2); return true; }, true},
        {"the default printer", [](Report& r) { r.printTo(QString()); return true; }, true},
        {"with the print dialog",
         [](Report& r) {
             r.setShowPrintDialog(true);
             return r.print();
         },
         true},
        {"no file named",
         [](Report& r) {
             r.setShowPrintDialog(true);
             return r.print();
         },
         false},
    };
    // Makes the list of installed printers empty while it lives, whatever the machine running the
    // test has.
    const reporting::InstalledPrinters::Override none(QStringList{});
    DestinoPdfPrueba destino;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A name of its own for each case, so a file left by an earlier case cannot pass for this
        // one's.
        const QString pdf = dir.file(QStringLiteral("impreso%1.pdf").arg(++n));
        destino.file = c.answered ? pdf : QString();
        destino.documents.clear();
        // The registration lasts as long as this variable, one turn of the loop. That is why no
        // destination is left for the checks after the loop, which expect the error.
        const core::Registration registro = core::registerOne<reporting::NoPrinterDestination*>(&destino);
        GroupedReport r;
        r.report.setJobName(QStringLiteral("Hoja de ruta"));
        r.report.prepare();
        EXPECT_EQ(c.print(r.report), c.answered);
        // The destination is asked exactly once and with the job's name, even for two copies and
        // when it names no file.
        EXPECT_EQ(destino.documents, QStringList{QStringLiteral("Hoja de ruta")});
        EXPECT_EQ(QFile::exists(pdf), c.answered);
        if (!c.answered)
            continue;
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
        if (const auto text = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})) {
            EXPECT_TRUE(text->contains(QStringLiteral("Total general"))) << text->toStdString();
        }
    }

    // Without a destination a print without printers fails as before.
    GroupedReport r;
    r.report.prepare();
    EXPECT_THROW(r.report.printTo(QStringLiteral("Etiquetas")), ReportError);
    EXPECT_THROW(r.report.printTo(QString()), ReportError);
}

TEST(ReportTest, ThePreviewsPrintButtonTakesTheRoadOfEveryPrint)
{
    testsupport::TempDir dir;
    DestinoPdfPrueba destino;
    const core::Registration registro = core::registerOne<reporting::NoPrinterDestination*>(&destino);
    const struct {
        const char* what;
        QStringList installed;
        bool pdf;
    } cases[] = {{"no printer installed", {}, true}, {"a printer installed", {QStringLiteral("Oficina")}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const reporting::InstalledPrinters::Override printers(c.installed);
        // The flag becomes 1 or 0 in the name, so the two cases never share a file.
        destino.file = dir.file(QStringLiteral("vista%1.pdf").arg(c.pdf));
        destino.documents.clear();
        GroupedReport r;
        r.report.setJobName(QStringLiteral("Hoja de ruta"));
        r.report.prepare();
        DialogAnswerer answers;
        bool pressed = false;
        bool stayed = false;
        // preview() returns only when its window is closed, so the steps on it are queued
        // beforehand and run inside its event loop. The captured locals are still alive then.
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget());
            // Inside the lambda a failed ASSERT leaves just the lambda, and pressed stays false.
            ASSERT_NE(preview, nullptr);
            // The button is found by the standard print shortcut, so its caption can change
            // without breaking the test.
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->shortcut() == QKeySequence(QKeySequence::Print)) {
                    pressed = true;
                    action->trigger();
                    break;
                }
            // Read before reject, which closes the window in either case so that preview() can
            // return. A preview that closed itself after printing gives false here.
            stayed = preview->isVisible();
            preview->reject();
        });
        r.report.preview();
        EXPECT_TRUE(pressed) << "Ctrl+P prints";
        if (!c.pdf) {
            // The print dialog, cancelled: the preview stays, nothing written.
            EXPECT_EQ(answers.printDialogs(), QStringList{QStringLiteral("Imprimir")});
            EXPECT_TRUE(destino.documents.isEmpty());
            EXPECT_TRUE(stayed);
            EXPECT_FALSE(QFile::exists(destino.file));
            continue;
        }
        EXPECT_TRUE(answers.printDialogs().isEmpty()) << "no print dialog without a printer";
        EXPECT_EQ(destino.documents, QStringList{QStringLiteral("Hoja de ruta")});
        EXPECT_FALSE(stayed) << "printed, the preview closes";
        ASSERT_TRUE(QFile::exists(destino.file));
        if (const auto text = runTool(QStringLiteral("pdftotext"), {destino.file, QStringLiteral("-")})) {
            EXPECT_TRUE(text->contains(QStringLiteral("Total general"))) << text->toStdString();
        }
    }
}
