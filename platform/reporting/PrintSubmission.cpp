#include "platform/reporting/PrintSubmission.h"

#include "platform/reporting/ReportError.h"

#include <QtGui/QPaintEngine>
#include <QtPrintSupport/QPrinter>

#include <cups/cups.h>

namespace reporting {

void checkPrintSubmission(const QPrinter& printer)
{
    if (printer.printerState() == QPrinter::Error)
        throw ReportError(QStringLiteral("La impresora \"%1\" no ha aceptado el trabajo").arg(printer.printerName()));
    // Only a job sent to a print queue: not a file, not the preview's pages.
    const QPaintEngine* engine = printer.paintEngine();
    if (printer.outputFormat() != QPrinter::NativeFormat || !engine || engine->type() != QPaintEngine::Pdf)
        return;
    // The scheduler's own text is English whatever the user's language: its status code instead.
    if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
        throw ReportError(QStringLiteral("La impresora \"%1\" no ha aceptado el trabajo (error %2 del sistema de impresión)")
                              .arg(printer.printerName(), QStringLiteral("0x%1").arg(int(cupsLastError()), 4, 16, QLatin1Char('0'))));
}

} // namespace reporting
