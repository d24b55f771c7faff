/*
 * Turns a template's barcode type name into a libzint symbology and encodes data as plain
 * rectangles and texts. The result is copied out of libzint's symbol, so nothing in a
 * BarcodeSymbol depends on the library's memory.
 */
#include "platform/reporting/Barcode.h"

#include "platform/reporting/ReportError.h"

#include <zint.h>

#include <memory>

namespace reporting {

int Barcode::symbologyOf(const QString& typeName)
{
    // Case, underscores and the prefixes BC and CODE are dropped in that order:
    // "bcCode_39_Extended" becomes "39EXTENDED", and "bcCode128" becomes "128".
    QString t = typeName.toUpper();
    t.remove(QLatin1Char('_'));
    if (t.startsWith(QLatin1String("BC")))
        t = t.mid(2);
    if (t.startsWith(QLatin1String("CODE")))
        t = t.mid(4);
    struct Entry {
        const char* name;
        int symbology;
    };
    // The first entry that begins the name wins, so longer names must stand before their own
    // prefixes: with "39" ahead of "39EXTENDED", the extended code would never be chosen.
    static const Entry entries[] = {
        {"128A", BARCODE_CODE128}, {"128B", BARCODE_CODE128B}, {"128C", BARCODE_CODE128}, {"128", BARCODE_CODE128},
        {"EAN128", BARCODE_GS1_128}, {"GS1128", BARCODE_GS1_128}, {"39EXTENDED", BARCODE_EXCODE39},
        {"39", BARCODE_CODE39}, {"93", BARCODE_CODE93}, {"EAN13", BARCODE_EANX}, {"EAN8", BARCODE_EANX},
        {"UPCA", BARCODE_UPCA}, {"UPCE", BARCODE_UPCE}, {"25INTERLEAVED", BARCODE_C25INTER},
        {"I25", BARCODE_C25INTER}, {"INTERLEAVED", BARCODE_C25INTER}, {"25INDUSTRIAL", BARCODE_C25IND},
        {"CODABAR", BARCODE_CODABAR}, {"QR", BARCODE_QRCODE}, {"PDF417", BARCODE_PDF417},
        {"DATAMATRIX", BARCODE_DATAMATRIX},
    };
    for (const Entry& e : entries)
        if (t.startsWith(QLatin1String(e.name)))
            return e.symbology;
    return BARCODE_CODE128;
}

BarcodeSymbol Barcode::encode(int symbology, const QString& data, bool showText)
{
    // The deleter frees the symbol on the throwing paths too.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw ReportError(QStringLiteral("The barcode library is out of memory"));
    symbol->symbology = symbology;
    symbol->show_hrt = showText ? 1 : 0;
    // UNICODE_MODE makes libzint read the input as UTF-8, which is what toUtf8 supplies below.
    symbol->input_mode = UNICODE_MODE;
    // The quiet zone that scanners need on either side of linear codes.
    if (symbology != BARCODE_QRCODE && symbology != BARCODE_DATAMATRIX && symbology != BARCODE_PDF417)
        symbol->whitespace_width = 10;
    const QByteArray bytes = data.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are success or warnings, so a symbol with a warning is still drawn.
    // The second check covers a failure of either call.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR)
        throw ReportError(QStringLiteral("Barcode \"%1\": %2").arg(data, QString::fromLatin1(symbol->errtxt)));
    BarcodeSymbol out;
    // The vector belongs to the symbol and goes with it on return, hence the copies.
    const zint_vector* v = symbol->vector;
    out.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
        out.bars.emplace_back(r->x, r->y, r->width, r->height);
    for (const zint_vector_string* s = v->strings; s; s = s->next)
        out.texts.append({QPointF(s->x, s->y), s->fsize,
                          QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length), s->halign});
    return out;
}

} // namespace reporting
