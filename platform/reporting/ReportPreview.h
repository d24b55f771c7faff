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

    // Write the pages to a file chosen by the user; false when none was chosen or it failed (the
    // failure is shown).
    bool exportPdf();
    bool exportImages();

private:
    void paintPages(QPrinter* printer);
    bool exportTo(const QString& caption, const QString& filter, const std::function<void(const QString&)>& write);

    const PreparedReport& m_pages;
};

} // namespace reporting
