#pragma once

#include <QtPrintSupport/QPrintPreviewDialog>

#include <functional>

namespace reporting {

class PreparedReport;

// The preview window of prepared pages: the platform's page preview with printing, plus export
// to PDF and to images (one file a page).
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT

public:
    explicit ReportPreview(const PreparedReport& pages, QWidget* parent = nullptr);

    // Its "Print" button (Ctrl+P): the pages printed as every print is (choosePrintTarget: without a
    // printer into the PDF file the user names, else through the print dialog), and the window
    // closed; false when the user gave no file or cancelled the dialog, or the print failed (the
    // failure is shown).
    bool print();
    // Write the pages to a file chosen by the user; false when none was chosen or it failed (the
    // failure is shown).
    bool exportPdf();
    bool exportImages();

private:
    void paintPages(QPrinter* printer);
    bool paintPagesOrSay(QPrinter* printer);
    bool exportTo(const QString& caption, const QString& filter, const std::function<void(const QString&)>& write);

    const PreparedReport& m_pages;
};

} // namespace reporting
