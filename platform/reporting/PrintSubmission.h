#pragma once

class QPrinter;

namespace reporting {

// After the pages were painted on a printer and its painter ended: ReportError naming the
// printer when the print system refused the job. The platform's print engine submits the job
// last and drops the answer, so a refused job would pass for printed.
void checkPrintSubmission(const QPrinter& printer);

} // namespace reporting
