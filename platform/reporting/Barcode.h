#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <vector>

namespace reporting {

// A barcode encoded by libzint as rectangles in its own units, with its human-readable text.
struct BarcodeSymbol {
    struct Text {
        QPointF position; // baseline; x is the centre, start or end by halign
        double size = 0;
        QString text;
        int halign = 0; // 0 centre, 1 left, 2 right
    };
    QSizeF size;
    std::vector<QRectF> bars;
    QList<Text> texts;
};

class Barcode {
public:
    // The symbology of a template's barcode type ("bcCode128", "Code39", "EAN13", "QR"...);
    // Code 128 when the name is not known.
    static int symbologyOf(const QString& typeName);
    // ReportError with libzint's message when the data does not fit the symbology.
    static BarcodeSymbol encode(int symbology, const QString& data, bool showText);
};

} // namespace reporting
