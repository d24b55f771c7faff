#include "platform/reporting/PrintSubmission.h"

#include "platform/reporting/ReportError.h"

#include <QtGui/QPaintEngine>
#include <QtPrintSupport/QPrinter>

#include <cups/cups.h>

namespace reporting {

void checkPrintSubmission(const QPrinter& printer)
{
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("The printer \"%1\" did not take the job").arg(printer.printerName()));
    // Only a job sent to a print queue: not a file, not the preview's pages.
    const QPaintEngine* engine = printer.paintEngine();
    if (printer.outputFormat() != QPrinter::NativeFormat || !engine || engine->type() != QPaintEngine::Pdf)
        return;
    if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
        throw ReportError(QStringLiteral("The printer \"%1\" did not take the job: %2")
                              .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString())));
}

} // namespace reporting
