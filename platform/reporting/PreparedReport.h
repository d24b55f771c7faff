#pragma once

#include "platform/reporting/RichText.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>

#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace reporting {

// One thing drawn on a prepared page. Coordinates are the template's units (pixels of 96 per
// inch) from the paper's top left corner.
struct DrawItem {
    enum class Kind { Text, Line, Rect, Ellipse, Image, Bars, RichText };
    Kind kind = Kind::Text;
    QRectF rect;
    // Text: the font's point size is physical; alignment is Qt::Alignment flags.
    QString text;
    QFont font;
    QColor color = Qt::black;
    int alignment = 0;
    bool wordWrap = true;
    int rotation = 0;
    // Fill and frame (frameSides: 1 left, 2 right, 4 top, 8 bottom).
    QColor fill;
    int frameSides = 0;
    double frameWidth = 1;
    QColor frameColor = Qt::black;
    // Line: from rect's top left to its bottom right.
    // Image: drawn into rect, keeping the aspect ratio when asked.
    QImage image;
    bool keepAspect = true;
    // Bars: filled rectangles relative to rect's top left, in the same units.
    std::vector<QRectF> bars;
    // RichText: the runs, laid out inside rect less the gaps; text holds their plain text.
    QList<RichRun> runs;
    double gapX = 2;
    double gapY = 1;
};

// The height a rich text item needs for its runs at its width (template units), gaps included.
double richTextHeight(const DrawItem& item);

struct PreparedPage {
    QSizeF paperMm;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<DrawItem> items;
};

// The pages of one or more prepared reports, ready to paint, print or export.
class PreparedReport {
public:
    void clear() { m_pages.clear(); }
    int pageCount() const { return int(m_pages.size()); }
    const PreparedPage& page(int index) const { return m_pages[size_t(index)]; }
    PreparedPage& addPage(QSizeF paperMm, QPageLayout::Orientation orientation);
    PreparedPage& lastPage() { return m_pages.back(); }
    void append(PreparedReport&& other);

    // Every text of a page, top to bottom and left to right (tests, search).
    QStringList pageTexts(int index) const;

    // Paints a page on a painter whose device is dpi dots per inch, from (0, 0).
    void paintPage(QPainter& painter, int index, double dpi) const;
    // Pages from..to (1-based, inclusive; 0 for all) on a paged device already begun.
    void paint(QPagedPaintDevice& device, QPainter& painter, int from = 0, int to = 0) const;

    // ReportError when the file cannot be written.
    void exportPdf(const QString& fileName, const QString& title = QString()) const;
    // One image a page: "<base>.png" for one page, "<base>_1.png" ... for several; returns the
    // files written. The format follows the suffix of fileName (png, jpg, bmp).
    QStringList exportImages(const QString& fileName, double dpi = 150) const;
    QImage renderPage(int index, double dpi) const;

    static QPageLayout pageLayout(const PreparedPage& page);

private:
    std::vector<PreparedPage> m_pages;
};

} // namespace reporting
