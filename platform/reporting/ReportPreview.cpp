/*
 * Shows prepared pages in the platform's preview dialog and sends them to a printer, a PDF file or
 * image files. The dialog's paint signal and print() both end in paintPagesOrSay, and both exports
 * end in exportTo; these two turn a ReportError from painting or writing into a message box and a
 * false result. The pages are held by reference and read again at each repaint, so they must
 * outlive the window.
 */
#include "platform/reporting/ReportPreview.h"

#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/PrintSubmission.h"
#include "platform/reporting/PrintTarget.h"
#include "platform/reporting/ReportError.h"
#include "platform/widgets/FileDialog.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolBar>

namespace reporting {

ReportPreview::ReportPreview(const PreparedReport& pages, QWidget* parent)
    : QPrintPreviewDialog(parent), m_pages(pages)
{
    setObjectName(QStringLiteral("frxPreview"));
    setWindowTitle(QStringLiteral("Vista previa"));
    printer()->setFullPage(true);
    // A report without pages has no page 0 to take the layout from, so the printer keeps the one
    // it has.
    if (m_pages.pageCount() > 0)
        printer()->setPageLayout(PreparedReport::pageLayout(m_pages.page(0)));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
    // The platform's button opens a print dialog of its own, with or without printers.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // The button is found by its label, looked up in the platform's own translation context so
    // that it matches in whatever language is loaded.
    for (QAction* action : findChildren<QAction*>())
        if (action->text() == printText) {
            // Drops the action's connections to this dialog; otherwise the platform's print dialog
            // would open as well as print().
            action->disconnect(this);
            action->setShortcut(QKeySequence::Print);
            connect(action, &QAction::triggered, this, [this] { print(); });
        }

    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Exportar a PDF"));
        pdf->setObjectName(QStringLiteral("acExportarPdf"));
        connect(pdf, &QAction::triggered, this, [this] { exportPdf(); });
        QAction* images = bar->addAction(QStringLiteral("Exportar a imagen"));
        images->setObjectName(QStringLiteral("acExportarImagen"));
        connect(images, &QAction::triggered, this, [this] { exportImages(); });
    }
    resize(900, 700);
}

void ReportPreview::paintPages(QPrinter* printer)
{
    paintPagesOrSay(printer);
}

bool ReportPreview::paintPagesOrSay(QPrinter* printer)
{
    if (m_pages.pageCount() == 0)
        return false;
    // The painter lives inside the try block, so after a failure it is destroyed before the
    // message box opens.
    try {
        QPainter painter;
        if (!painter.begin(printer))
            throw ReportError(printer->outputFileName().isEmpty()
                                  ? QStringLiteral("La impresora \"%1\" no puede imprimir").arg(printer->printerName())
                                  : QStringLiteral("No se puede escribir el fichero \"%1\"").arg(printer->outputFileName()));
        // Both stay 0 unless a page range was chosen; pages 2 to 4 give from = 2 and to = 4.
        int from = 0;
        int to = 0;
        if (printer->printRange() == QPrinter::PageRange) {
            from = printer->fromPage();
            to = printer->toPage();
        }
        m_pages.paint(*printer, painter, from, to);
        // end() closes the job, so the submission can be checked only after it.
        if (!painter.end())
            throw ReportError(QStringLiteral("La impresora \"%1\" no ha aceptado el trabajo").arg(printer->printerName()));
        checkPrintSubmission(*printer);
        return true;
    } catch (const ReportError& e) {
        QMessageBox::information(this, QStringLiteral("Información"),
                                 QStringLiteral("Error al imprimir el informe\n") + e.message());
        return false;
    }
}

bool ReportPreview::print()
{
    const QString document = printer()->docName().isEmpty() ? QStringLiteral("Informe") : printer()->docName();
    // The page count is tested first so that no dialog opens for an empty report.
    if (m_pages.pageCount() == 0 || !choosePrintTarget(*printer(), document, this, true, m_pages.pageCount()))
        return false;
    if (!paintPagesOrSay(printer()))
        return false;
    // Reached only after a successful print; otherwise the preview stays open for another try.
    accept();
    return true;
}

bool ReportPreview::exportPdf()
{
    return exportTo(QStringLiteral("Exportar a PDF"), QStringLiteral("PDF (*.pdf)"),
                    [this](const QString& name) { m_pages.exportPdf(name); });
}

bool ReportPreview::exportImages()
{
    return exportTo(QStringLiteral("Exportar a imagen"), QStringLiteral("PNG (*.png);;JPEG (*.jpg);;BMP (*.bmp)"),
                    [this](const QString& name) { m_pages.exportImages(name); });
}

bool ReportPreview::exportTo(const QString& caption, const QString& filter,
                             const std::function<void(const QString&)>& write)
{
    const QString name = widgets::FileDialog::save(this, caption, filter);
    if (name.isEmpty())
        return false;
    try {
        // A ReportError is shown here; an exception of another type passes on to the caller.
        write(name);
        return true;
    } catch (const ReportError& e) {
        QMessageBox::information(this, QStringLiteral("Información"), e.message());
        return false;
    }
}

} // namespace reporting
