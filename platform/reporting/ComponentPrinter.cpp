/*
 * Prints or previews a single widget by turning it into a one-page PreparedReport that holds its
 * picture. Printing, previewing and printTo all go through prepare, so they share one placement of
 * the picture. The margins in m_layout only position the picture, while the printer itself works
 * in full-page mode with a layout derived from the prepared page. The dialogs change m_layout or
 * m_printer, and later calls pick the changes up from there.
 */
#include "platform/reporting/ComponentPrinter.h"

#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/PrintTarget.h"
#include "platform/reporting/ReportPreview.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QWidget>

namespace reporting {

namespace {

// Template units: pixels of 96 per inch.
constexpr double kPictureUnitsPerMm = 96.0 / 25.4;

} // namespace

ComponentPrinter::ComponentPrinter(QObject* parent) : QObject(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setFullPage(true);
    m_layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

ComponentPrinter::~ComponentPrinter() = default;

QString ComponentPrinter::documentName() const
{
    return m_printer->docName();
}

void ComponentPrinter::setDocumentName(const QString& name)
{
    m_printer->setDocName(name);
}

QPageLayout ComponentPrinter::pageLayout() const
{
    return m_layout;
}

void ComponentPrinter::setPageLayout(const QPageLayout& layout)
{
    m_layout = layout;
}

PreparedReport ComponentPrinter::prepare(QWidget& control) const
{
    const QPageLayout& layout = m_layout;
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    // A QPageSize of a standard paper is upright, so landscape swaps the sides: A4 becomes 297 x
    // 210 mm. The layout's margins already refer to the turned page.
    const QSizeF oriented = layout.orientation() == QPageLayout::Landscape ? paper.transposed() : paper;
    PreparedReport pages;
    PreparedPage& page = pages.addPage(oriented, layout.orientation());
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // With the default layout the corner is at 12.7 * 96 / 25.4 = 48 units, and the area measures
    // about 1026.5 x 697.7 units.
    const QRectF area(margins.left() * kPictureUnitsPerMm, margins.top() * kPictureUnitsPerMm,
                      (oriented.width() - margins.left() - margins.right()) * kPictureUnitsPerMm,
                      (oriented.height() - margins.top() - margins.bottom()) * kPictureUnitsPerMm);
    // Drawn at twice its size on screen, so that it prints sharp.
    QImage image(control.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // Must be set before rendering: with the ratio at 2, the widget's logical size fills the
    // doubled pixels instead of a quarter of them.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    control.render(&image);
    // The picture may grow as well as shrink. An 800 x 600 widget in the default area is limited
    // by height and becomes about 930.3 x 697.7 units.
    QSizeF size = QSizeF(control.size()).scaled(area.size(), Qt::KeepAspectRatio);
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.rect = QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    item.image = image;
    page.items.push_back(std::move(item));
    return pages;
}

bool ComponentPrinter::printTo(QWidget& control, QPrinter& printer) const
{
    const PreparedReport pages = prepare(control);
    printer.setFullPage(true);
    // The first page's layout has to be set before the painter begins, since PreparedReport::paint
    // sets it only for the pages that follow.
    printer.setPageLayout(PreparedReport::pageLayout(pages.page(0)));
    // A name the caller already gave the printer is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(documentName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    pages.paint(printer, painter);
    return painter.end();
}

bool ComponentPrinter::print(QWidget& control, QWidget* owner)
{
    // A PDF file chosen for want of a printer is not the next print's printer.
    if (noPrinterDestination()) {
        QPrinter file(QPrinter::HighResolution);
        file.setDocName(documentName());
        return choosePrintTarget(file, documentName(), owner, false) && printTo(control, file);
    }
    return choosePrintTarget(*m_printer, documentName(), owner, true) && printTo(control, *m_printer);
}

void ComponentPrinter::preview(QWidget& control, QWidget* owner)
{
    // The picture is taken once, before the dialog opens, so later changes to the widget do not
    // show in it.
    const PreparedReport pages = prepare(control);
    ReportPreview preview(pages, owner);
    preview.setWindowTitle(QStringLiteral("Vista previa de la impresión"));
    preview.printer()->setDocName(documentName());
    preview.exec();
}

bool ComponentPrinter::pageSetup(QWidget* owner)
{
    // Full-page mode is off while the dialog runs, so that the margins count in the layout it
    // edits. The accepted layout is read back before the mode is restored, which also happens on
    // cancel.
    m_printer->setFullPage(false);
    m_printer->setPageLayout(m_layout);
    QPageSetupDialog dialog(m_printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("Configuración de página"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (accepted)
        m_layout = m_printer->pageLayout();
    m_printer->setFullPage(true);
    return accepted;
}

bool ComponentPrinter::documentSetup(QWidget* owner)
{
    // The printer, copies and range the next print takes; nothing is printed here.
    QPrintDialog dialog(m_printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("Configuración del documento"));
    dialog.setOptions(dialog.options() & ~QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace reporting
