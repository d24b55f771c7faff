/*
 * Turns an export sheet into drawn pages and sends them to a printer or a preview. Printing and
 * previewing both start from prepara, which reads the paper, orientation and margins from
 * m_layout, so the two share one pagination. The page setup dialog changes that layout when
 * accepted, while the document setup dialog works on the stored printer. Drawing is done in units
 * of 96 per inch measured from the corner of the paper.
 */
#include "framework/forms/ImpresoraHoja.h"

#include "platform/reporting/PreparedReport.h"
#include "platform/reporting/PrintTarget.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/ExportSheet.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

// Template units: pixels of 96 per inch.
constexpr double kUnidadesPorMm = 96.0 / 25.4;
// Height of the caption row as well as of each data row; prepara subtracts it once for the
// captions before counting rows.
constexpr double kAltoFila = 16;
constexpr double kAltoTitulo = 28;
constexpr double kAltoPie = 18;

// Text is centred vertically and kept on one line, since the rows have a fixed height; callers
// choose only the horizontal alignment.
reporting::DrawItem texto(const QRectF& rect, const QString& text, const QFont& font, int alineacion)
{
    reporting::DrawItem item;
    item.kind = reporting::DrawItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.alignment = alineacion | Qt::AlignVCenter;
    item.wordWrap = false;
    return item;
}

reporting::DrawItem marco(const QRectF& rect, const QColor& fondo)
{
    reporting::DrawItem item;
    item.kind = reporting::DrawItem::Kind::Rect;
    item.rect = rect;
    item.fill = fondo;
    item.frameSides = 15;
    item.frameWidth = 0.5;
    item.frameColor = Qt::gray;
    return item;
}

} // namespace

ImpresoraHoja::ImpresoraHoja(QObject* parent) : QObject(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // Full-page mode puts the origin at the paper's corner; the drawn positions already include
    // the margins, which would otherwise be counted twice.
    m_printer->setFullPage(true);
    m_layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
}

// Defined here, where QPrinter is a complete type, as the unique_ptr needs for deleting it.
ImpresoraHoja::~ImpresoraHoja() = default;

reporting::PreparedReport ImpresoraHoja::prepara(const widgets::ExportSheet& hoja) const
{
    const QSizeF papel = m_layout.pageSize().size(QPageSize::Millimeter);
    const bool tumbada = m_layout.orientation() == QPageLayout::Landscape;
    // A page size is held upright, so landscape swaps its sides: A4 goes from 210 x 297 mm to 297
    // x 210 mm.
    const QSizeF orientado = tumbada ? papel.transposed() : papel;
    const QMarginsF margenes = m_layout.margins(QPageLayout::Millimeter);
    const QRectF area(margenes.left() * kUnidadesPorMm, margenes.top() * kUnidadesPorMm,
                      (orientado.width() - margenes.left() - margenes.right()) * kUnidadesPorMm,
                      (orientado.height() - margenes.top() - margenes.bottom()) * kUnidadesPorMm);

    QFont fuente(u"Arial"_s, 8);
    QFont negrita = fuente;
    negrita.setBold(true);

    // Each column as wide as the sheet says, and at least as its caption and its texts need; a sheet
    // wider than the page is narrowed to it, the columns keeping their proportions.
    const int columnas = int(hoja.captions.size());
    // Measured in bold, the face of the captions and summary rows, for all rows alike.
    const QFontMetricsF medida(negrita);
    QList<double> anchos;
    for (int c = 0; c < columnas; ++c) {
        // A column without a width in the sheet starts from 80, and none starts below 20.
        double ancho = std::max(20, c < hoja.widths.size() ? hoja.widths[c] : 80);
        ancho = std::max(ancho, medida.horizontalAdvance(hoja.captions[c]) + 8);
        for (const widgets::ExportRow& fila : hoja.rows)
            if (c < fila.cells.size())
                ancho = std::max(ancho, medida.horizontalAdvance(fila.cells[c].text) + 8);
        anchos.append(ancho);
    }
    const double total = std::accumulate(anchos.begin(), anchos.end(), 0.0);
    // Only shrinks: columns adding up to 1000 in an area of 698 are multiplied by about 0.7, so
    // one of 200 becomes about 140, while a narrower sheet keeps its widths.
    const double escala = total > area.width() ? area.width() / total : 1.0;
    for (double& a : anchos)
        a *= escala;
    QFont titulo(u"Arial"_s, 12);
    titulo.setBold(true);

    const double altoCuerpo = area.height() - kAltoTitulo - kAltoFila - kAltoPie;
    // Upright A4 with 12.7 mm margins has an area about 1026 units high; less 28, 16 and 18 that
    // leaves 964, or 60 rows of 16. At least one row is taken, so the division below never has a
    // zero divisor.
    const int filasPorPagina = std::max(1, int(altoCuerpo / kAltoFila));
    const int filas = int(hoja.rows.size());
    // Rounds up: 130 rows at 60 a page give (130 + 59) / 60 = 3 pages. An empty sheet still gets
    // one page with title and captions, so page(0) exists for imprimeEn.
    const int paginas = std::max(1, (filas + filasPorPagina - 1) / filasPorPagina);

    reporting::PreparedReport informe;
    for (int p = 0; p < paginas; ++p) {
        reporting::PreparedPage& pagina = informe.addPage(orientado, m_layout.orientation());
        auto& items = pagina.items;
        items.push_back(texto(QRectF(area.left(), area.top(), area.width(), kAltoTitulo), m_documento, titulo, Qt::AlignLeft));
        double y = area.top() + kAltoTitulo;
        double x = area.left();
        // The captions are repeated on every page, with the same column widths as the rows below
        // them.
        for (int c = 0; c < columnas; ++c) {
            const QRectF celda(x, y, anchos[c], kAltoFila);
            items.push_back(marco(celda, QColor(0xE0, 0xE0, 0xE0)));
            items.push_back(texto(celda.adjusted(2, 0, -2, 0), hoja.captions[c], negrita, Qt::AlignLeft));
            x += anchos[c];
        }
        y += kAltoFila;
        // The third page of 130 rows at 60 a page covers indexes 120 to 129; the minimum stops it
        // at the last row.
        for (int f = p * filasPorPagina; f < std::min(filas, (p + 1) * filasPorPagina); ++f) {
            const widgets::ExportRow& fila = hoja.rows[f];
            const bool resumen = fila.kind != widgets::ExportRow::Kind::Data;
            x = area.left();
            for (int c = 0; c < columnas; ++c) {
                const QRectF celda(x, y, anchos[c], kAltoFila);
                // The frame is drawn even where a row has fewer cells than there are captions, so
                // the grid has no gaps.
                items.push_back(marco(celda, resumen ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white)));
                if (c < fila.cells.size()) {
                    const widgets::ExportCell& valor = fila.cells[c];
                    const core::VariantKind tipo = valor.value.kind();
                    // Alignment follows the kind of the value, not its text: digits held as a
                    // string stay on the left.
                    const bool numero = tipo == core::VariantKind::Integer || tipo == core::VariantKind::Int64 ||
                                        tipo == core::VariantKind::Double;
                    items.push_back(texto(celda.adjusted(2, 0, -2, 0), valor.text, resumen ? negrita : fuente,
                                          numero ? Qt::AlignRight : Qt::AlignLeft));
                }
                x += anchos[c];
            }
            y += kAltoFila;
        }
        // Placed from the bottom of the area, so the page number stays at the same height on a
        // last page with few rows.
        items.push_back(texto(QRectF(area.left(), area.bottom() - kAltoPie, area.width(), kAltoPie),
                              u"Página %1 de %2"_s.arg(p + 1).arg(paginas), fuente, Qt::AlignRight));
    }
    return informe;
}

bool ImpresoraHoja::imprimeEn(const widgets::ExportSheet& hoja, QPrinter& printer) const
{
    const reporting::PreparedReport paginas = prepara(hoja);
    printer.setFullPage(true);
    // Layout and document name are set before the painter begins, because QPrinter cannot take
    // every setting once printing has started.
    printer.setPageLayout(reporting::PreparedReport::pageLayout(paginas.page(0)));
    // A name already on the printer is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(m_documento);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paginas.paint(printer, painter);
    return painter.end();
}

bool ImpresoraHoja::imprime(const widgets::ExportSheet& hoja, QWidget* owner)
{
    // A PDF file chosen for want of a printer is not the next print's printer.
    if (reporting::noPrinterDestination()) {
        // A printer for this job alone; its destination goes with it, and m_printer keeps its own
        // settings.
        QPrinter fichero(QPrinter::HighResolution);
        fichero.setDocName(m_documento);
        return reporting::choosePrintTarget(fichero, m_documento, owner, false) && imprimeEn(hoja, fichero);
    }
    // If no target is chosen, the second operand is not evaluated: nothing is prepared or printed
    // and the result is false.
    return reporting::choosePrintTarget(*m_printer, m_documento, owner, true) && imprimeEn(hoja, *m_printer);
}

void ImpresoraHoja::vistaPrevia(const widgets::ExportSheet& hoja, QWidget* owner)
{
    // Declared before the preview, so the pages outlive the dialog that shows them.
    const reporting::PreparedReport paginas = prepara(hoja);
    reporting::ReportPreview preview(paginas, owner);
    preview.setWindowTitle(u"Vista previa de la impresión"_s);
    preview.printer()->setDocName(m_documento);
    preview.exec();
}

bool ImpresoraHoja::configuraPagina(QWidget* owner)
{
    m_printer->setFullPage(false);
    // The dialog starts from the stored layout, because printing may have left another one on the
    // printer.
    m_printer->setPageLayout(m_layout);
    QPageSetupDialog dialog(m_printer.get(), owner);
    dialog.setWindowTitle(u"Configuración de página"_s);
    const bool aceptado = dialog.exec() == QDialog::Accepted;
    // Cancelling leaves m_layout untouched; an accepted layout applies to the next prepara, for
    // printing and preview alike.
    if (aceptado)
        m_layout = m_printer->pageLayout();
    // Restored whether accepted or not, since the drawing relies on full-page mode.
    m_printer->setFullPage(true);
    return aceptado;
}

bool ImpresoraHoja::configuraDocumento(QWidget* owner)
{
    // Nothing is printed here: the accepted settings stay on m_printer for a later imprime.
    QPrintDialog dialog(m_printer.get(), owner);
    dialog.setWindowTitle(u"Configuración del documento"_s);
    dialog.setOptions(dialog.options() & ~QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}
