/*
 * Settles where a print goes before any page is painted: to a PDF file when no printer is
 * installed and a destination is registered, else to the printer as the dialog leaves it.
 */
#include "platform/reporting/PrintTarget.h"

#include "platform/core/Registry.h"
#include "platform/reporting/InstalledPrinters.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

namespace reporting {

NoPrinterDestination* noPrinterDestination()
{
    return InstalledPrinters::names().isEmpty() ? core::registered<NoPrinterDestination*>() : nullptr;
}

bool choosePrintTarget(QPrinter& printer, const QString& documentName, QWidget* parent, bool dialog, int pageCount)
{
    if (NoPrinterDestination* destination = noPrinterDestination()) {
        const QString pdf = destination->pdfFile(documentName, parent);
        if (pdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Copies set earlier on the printer must not multiply the pages within the file.
        printer.setCopyCount(1);
        return true;
    }
    if (!dialog)
        return true;
    QPrintDialog printDialog(&printer, parent);
    printDialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (pageCount > 0)
        printDialog.setMinMax(1, pageCount);
    // The dialog writes the user's printer, copies and page range into the same printer object.
    return printDialog.exec() == QDialog::Accepted;
}

} // namespace reporting
