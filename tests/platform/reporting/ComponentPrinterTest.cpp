// The print of a control as it is drawn takes the road of every print: with no printer installed
// the PDF file the destination names, with printers the print dialog.
#include "platform/reporting/ComponentPrinter.h"

#include "platform/core/Registry.h"
#include "platform/reporting/InstalledPrinters.h"
#include "tests/platform/reporting/DestinoPdfPrueba.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFile>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

TEST(ComponentPrinterTest, WithNoPrinterTheControlGoesToThePdfFileElseThroughThePrintDialog)
{
    testsupport::TempDir dir;
    DestinoPdfPrueba destino;
    // The registry is given the address of destino, which is declared first and so outlives the
    // registration.
    const core::Registration registro = core::registerOne<reporting::NoPrinterDestination*>(&destino);
    QLabel control(QStringLiteral("Lecturas por agencia"));
    control.resize(300, 200);
    // The pdf flag is both the expected result of print() and part of the file name: grafico1.pdf
    // without a printer, grafico0.pdf with one.
    const struct {
        const char* what;
        QStringList installed;
        bool pdf;
    } cases[] = {{"no printer installed", {}, true}, {"a printer installed", {QStringLiteral("Oficina")}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the list of installed printers for one pass of the loop.
        const reporting::InstalledPrinters::Override printers(c.installed);
        destino.file = dir.file(QStringLiteral("grafico%1.pdf").arg(c.pdf));
        // One destino serves both cases, so the documents noted by the first must go before the
        // second.
        destino.documents.clear();
        reporting::ComponentPrinter printer;
        printer.setDocumentName(QStringLiteral("Gráfico"));
        DialogAnswerer answers;
        EXPECT_EQ(printer.print(control, nullptr), c.pdf);
        if (!c.pdf) {
            // With a printer the destination isn't asked at all: one dialog with this title
            // appears, no document is noted and no file is made.
            EXPECT_EQ(answers.printDialogs(), QStringList{QStringLiteral("Imprimir")});
            EXPECT_TRUE(destino.documents.isEmpty());
            EXPECT_FALSE(QFile::exists(destino.file));
            continue;
        }
        EXPECT_TRUE(answers.printDialogs().isEmpty()) << "no print dialog without a printer";
        EXPECT_EQ(destino.documents, QStringList{QStringLiteral("Gráfico")});
        QFile file(destino.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The signature at the start is enough to tell that a PDF was written, without depending
        // on its contents.
        EXPECT_TRUE(file.read(5) == "%PDF-");
        // The file is no printer of the next print.
        EXPECT_TRUE(printer.printer().outputFileName().isEmpty());
    }
}
