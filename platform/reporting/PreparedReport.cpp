/*
 * Holds finished pages of draw items and paints them on printers, PDF files and images through one
 * routine, paintPage. Items are measured in units of 96 per inch, and each output multiplies them
 * by its resolution over 96, while paper sizes are in millimetres. Rich text is laid out at the
 * fixed template resolution both when measured and when painted, so its line breaks do not depend
 * on the device. A caller of paint must set the layout of the first page before its painter
 * begins; paint itself changes the layout between pages.
 */
#include "platform/reporting/PreparedReport.h"

#include "platform/reporting/ReportError.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtGui/QPdfWriter>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>

namespace reporting {

namespace {

constexpr double kUnitsPerInch = 96.0;

QRectF scaled(const QRectF& r, double k)
{
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// Fills the box and then draws the chosen sides over it. frameSides is a bit set: 1 left, 2 right,
// 4 top, 8 bottom, so 15 is a full frame and 12 only the two horizontal lines.
void paintFrame(QPainter& painter, const DrawItem& item, const QRectF& r, double k)
{
    if (item.fill.isValid() && item.fill.alpha() > 0)
        painter.fillRect(r, item.fill);
    if (item.frameSides == 0)
        return;
    QPen pen(item.frameColor);
    // The lower limit keeps the width above 0, which Qt would take as a cosmetic pen one pixel
    // wide at every scale.
    pen.setWidthF(std::max(0.1, item.frameWidth * k));
    painter.setPen(pen);
    if (item.frameSides & 1)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (item.frameSides & 2)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (item.frameSides & 4)
        painter.drawLine(r.topLeft(), r.topRight());
    if (item.frameSides & 8)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

// A paint device of the template's resolution, on which rich texts are laid out.
QImage& layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 96 / 0.0254 is 3779.5, rounded to 3780 dots per metre, which Qt reports as 96 dpi.
        image.setDotsPerMeterX(int(kUnitsPerInch / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(kUnitsPerInch / 0.0254 + 0.5));
        return image;
    }();
    return device;
}

// The runs as a document laid out in template units at the item's width less its gaps.
void layOut(QTextDocument& document, const DrawItem& item)
{
    document.documentLayout()->setPaintDevice(&layoutDevice());
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // A new document already has one empty block, so the first line formats that block instead of
    // inserting another. Only a newline opens a further block: the runs "a\nb" and "c" give the
    // blocks "a" and "bc".
    bool blockStarted = false;
    for (const RichRun& run : item.runs) {
        QTextCharFormat format;
        format.setFont(run.font);
        format.setForeground(run.color);
        const QStringList lines = run.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                cursor.insertBlock();
                blockStarted = false;
            }
            if (!blockStarted) {
                QTextBlockFormat block = cursor.blockFormat();
                // A block takes the alignment of the run that starts it; later runs on the same
                // line change only font and colour.
                block.setAlignment(Qt::Alignment(run.alignment));
                cursor.setBlockFormat(block);
                blockStarted = true;
            }
            if (!lines[i].isEmpty())
                cursor.insertText(lines[i], format);
        }
    }
    // Kept at 1 or more, because QTextDocument reads a negative width as no limit and would stop
    // wrapping. A 200 unit item with a gap of 2 wraps at 196.
    document.setTextWidth(std::max(1.0, item.rect.width() - 2 * item.gapX));
}

// Paints one item with k device pixels per template unit. Pen, font and brush are not restored on
// every path, so each kind sets those it relies on.
void paintItem(QPainter& painter, const DrawItem& item, double k)
{
    const QRectF r = scaled(item.rect, k);
    switch (item.kind) {
    case DrawItem::Kind::Text: {
        paintFrame(painter, item, r, k);
        if (item.text.isEmpty())
            return;
        painter.setFont(item.font);
        painter.setPen(item.color);
        const double pad = 2 * k;
        int flags = item.alignment;
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        if (item.rotation != 0) {
            painter.save();
            painter.translate(r.center());
            // QPainter turns clockwise for positive angles, so the sign change makes item.rotation
            // counterclockwise.
            painter.rotate(-item.rotation);
            QRectF local(-r.width() / 2, -r.height() / 2, r.width(), r.height());
            if (item.rotation % 180 != 0)
                local = QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width());
            painter.drawText(local.adjusted(pad, 0, -pad, 0), flags, item.text);
            painter.restore();
        } else {
            painter.drawText(r.adjusted(pad, 0, -pad, 0), flags, item.text);
        }
        return;
    }
    case DrawItem::Kind::Line: {
        QPen pen(item.frameColor);
        pen.setWidthF(std::max(0.1, item.frameWidth * k));
        painter.setPen(pen);
        // The line is the rectangle's diagonal, so a rectangle of zero width gives a vertical line
        // and one of zero height a horizontal line.
        painter.drawLine(r.topLeft(), r.bottomRight());
        return;
    }
    case DrawItem::Kind::Rect:
    case DrawItem::Kind::Ellipse: {
        QPen pen(item.frameColor);
        pen.setWidthF(std::max(0.1, item.frameWidth * k));
        painter.setPen(pen);
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.kind == DrawItem::Kind::Rect)
            painter.drawRect(r);
        else
            painter.drawEllipse(r);
        // Cleared so that this fill does not reach shapes painted later with the same painter.
        painter.setBrush(Qt::NoBrush);
        return;
    }
    case DrawItem::Kind::Image: {
        paintFrame(painter, item, r, k);
        if (item.image.isNull())
            return;
        QRectF target = r;
        if (item.keepAspect) {
            QSizeF s = item.image.size().toSizeF();
            s.scale(r.size(), Qt::KeepAspectRatio);
            // The picture is fitted inside the box and held at its top left corner, so the spare
            // space falls to the right or below.
            target = QRectF(r.topLeft(), s);
        }
        painter.drawImage(target, item.image);
        return;
    }
    case DrawItem::Kind::RichText: {
        paintFrame(painter, item, r, k);
        if (item.runs.isEmpty())
            return;
        QTextDocument document;
        layOut(document, item);
        painter.save();
        // The clip is set while coordinates are still device pixels; after the translate and scale
        // below, r would describe another area. Text taller than its item is cut here.
        painter.setClipRect(r);
        painter.translate(r.x() + item.gapX * k, r.y() + item.gapY * k);
        // The document keeps its template-unit layout and the painter enlarges it, so the line
        // breaks match those richTextHeight measured.
        painter.scale(k, k);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        return;
    }
    case DrawItem::Kind::Bars: {
        paintFrame(painter, item, r, k);
        painter.setPen(Qt::NoPen);
        // Bars are placed relative to the item's corner, in template units.
        for (const QRectF& bar : item.bars)
            painter.fillRect(QRectF(r.x() + bar.x() * k, r.y() + bar.y() * k, bar.width() * k, bar.height() * k),
                             item.color);
        return;
    }
    }
}

} // namespace

double richTextHeight(const DrawItem& item)
{
    // Uses the same layout as painting and ignores the item's current height, so a box given the
    // result holds the whole text. Both vertical gaps are included.
    QTextDocument document;
    layOut(document, item);
    return document.size().height() + 2 * item.gapY;
}

PreparedPage& PreparedReport::addPage(QSizeF paperMm, QPageLayout::Orientation orientation)
{
    // paperMm is the sheet as it lies, already turned for landscape: renderPage and pageLayout
    // take its width and height as they stand.
    m_pages.push_back(PreparedPage{paperMm, orientation, {}});
    return m_pages.back();
}

void PreparedReport::append(PreparedReport&& other)
{
    // The pages are moved, so other ends up empty.
    for (PreparedPage& p : other.m_pages)
        m_pages.push_back(std::move(p));
    other.m_pages.clear();
}

QStringList PreparedReport::pageTexts(int index) const
{
    // Collects pointers to avoid copying items. Rich text is listed by its text field although it
    // is painted from its runs, so an item with runs but no text is missing here.
    std::vector<const DrawItem*> texts;
    for (const DrawItem& item : page(index).items)
        if ((item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::RichText) && !item.text.isEmpty())
            texts.push_back(&item);
    // Reading order: top to bottom, then left to right. Tops are compared exactly, so a text even
    // slightly higher comes first, and the stable sort leaves items at the same spot in drawing
    // order.
    std::stable_sort(texts.begin(), texts.end(), [](const DrawItem* a, const DrawItem* b) {
        if (a->rect.top() != b->rect.top())
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const DrawItem* item : texts)
        out.append(item->text);
    return out;
}

void PreparedReport::paintPage(QPainter& painter, int index, double dpi) const
{
    // At 600 dpi one unit is 6.25 pixels.
    const double k = dpi / kUnitsPerInch;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DrawItem& item : page(index).items)
        paintItem(painter, item, k);
    painter.restore();
}

QPageLayout PreparedReport::pageLayout(const PreparedPage& page)
{
    // A standard paper lying across is that paper turned: the printer turns the page onto it.
    // Any other paper (a label) is sent as it lies, so that its media takes the page upright.
    const bool landscape = page.paperMm.width() > page.paperMm.height();
    const QSizeF portrait = landscape ? page.paperMm.transposed() : page.paperMm;
    if (!landscape || QPageSize::id(portrait, QPageSize::Millimeter, QPageSize::ExactMatch) != QPageSize::Custom)
        return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return QPageLayout(QPageSize(page.paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void PreparedReport::paint(QPagedPaintDevice& device, QPainter& painter, int from, int to) const
{
    // Page numbers here count from 1, and 0 or less means no limit on that side. With 5 pages,
    // from 2 to 9 paints pages 2 to 5, and a from beyond the last page paints nothing.
    const int first = from <= 0 ? 1 : from;
    const int last = to <= 0 ? pageCount() : std::min(to, pageCount());
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            // The layout must change before newPage, so that the new sheet takes it.
            device.setPageLayout(pageLayout(page(i - 1)));
            device.newPage();
        }
        // Printers have unprintable edges: paint from the paper's corner, not the printable area.
        const QRect full = device.pageLayout().fullRectPixels(device.logicalDpiX());
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        painter.save();
        // The painter's origin is the corner of the printable area. If that lies 30 pixels in from
        // both edges, the shift is (-30, -30); in full-page mode it is zero.
        painter.translate(full.topLeft() - paint.topLeft());
        paintPage(painter, i - 1, device.logicalDpiX());
        painter.restore();
    }
}

void PreparedReport::exportPdf(const QString& fileName, const QString& title) const
{
    if (m_pages.empty())
        throw ReportError(QStringLiteral("El informe no tiene páginas que exportar"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("No se puede escribir el fichero \"%1\"").arg(fileName));
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        // paint does not set the layout of its first page, so it is set here, before the painter
        // opens the writer.
        writer.setPageLayout(pageLayout(m_pages.front()));
        writer.setCreator(QStringLiteral("VeldaClient"));
        writer.setTitle(title);
        QPainter painter(&writer);
        paint(writer, painter);
        // Ending the painter completes the PDF, and the block destroys the writer before the file
        // is committed.
        painter.end();
    }
    if (!file.commit())
        throw ReportError(QStringLiteral("No se puede escribir el fichero \"%1\"").arg(fileName));
}

QImage PreparedReport::renderPage(int index, double dpi) const
{
    const PreparedPage& p = page(index);
    // Rounded to the nearest pixel: A4 at 96 dpi gives 794 x 1123.
    const QSize size(int(p.paperMm.width() / 25.4 * dpi + 0.5), int(p.paperMm.height() / 25.4 * dpi + 0.5));
    QImage image(size, QImage::Format_RGB32);
    // The image carries its resolution so that fonts sized in points grow with dpi as the scaled
    // boxes do.
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index, dpi);
    return image;
}

QStringList PreparedReport::exportImages(const QString& fileName, double dpi) const
{
    if (m_pages.empty())
        throw ReportError(QStringLiteral("El informe no tiene páginas que exportar"));
    const QFileInfo info(fileName);
    // The suffix also selects the image format.
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList written;
    for (int i = 0; i < pageCount(); ++i) {
        // A single page keeps the plain name; otherwise "out.png" becomes "out_1.png", "out_2.png"
        // and so on.
        const QString name = pageCount() == 1 ? base + QLatin1Char('.') + suffix
                                              : QStringLiteral("%1_%2.%3").arg(base).arg(i + 1).arg(suffix);
        QSaveFile file(name);
        // Each page is committed by itself, so pages written before a failure stay on disk.
        if (!file.open(QIODevice::WriteOnly) || !renderPage(i, dpi).save(&file, suffix.toLatin1().constData())
            || !file.commit())
            throw ReportError(QStringLiteral("No se puede escribir el fichero \"%1\"").arg(name));
        written.append(name);
    }
    return written;
}

} // namespace reporting
