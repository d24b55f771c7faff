#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

namespace testsupport {

// The PDF printer of CUPS (the cups-pdf backend) for print tests. ensure() starts the scheduler
// when it is not running and adds the printer when it is missing; a fixture made afterwards
// notes the last job, so that the jobs printed while it lives can be waited for and read back
// as PDF files.
class CupsPdfPrinter {
public:
    // One printer per test process, so that tests running side by side never count each other's
    // jobs; it is removed when the process ends.
    static QString name();
    // Empty when the printer is ready; else why it cannot be (no CUPS here, the scheduler does
    // not start...).
    // The printer is ready once Qt lists it, as the code under test finds printers.
    static QString ensure();

    CupsPdfPrinter();

    // The completed jobs of the printer since construction, oldest first, once there are at least
    // count of them and each one's PDF is written; fewer when the time-out passes first.
    QList<int> waitForJobs(int count, int timeoutMs = 30000) const;
    // The PDF file of a completed job, written since construction; empty when not found. Job
    // numbers start again with a new scheduler, so a file of an earlier one may bear the same.
    QString pdfOfJob(int job) const;
    static int pageCount(const QString& pdf);
    // The barcodes of one page (1-based), as zbarimg reads them from the page drawn at 150 dpi,
    // without their symbology.
    static QStringList pageBarcodes(const QString& pdf, int page);

private:
    static QString prepare();
    static QList<int> completedJobs();
    int m_lastJob = 0;
    QDateTime m_since;
};

} // namespace testsupport
