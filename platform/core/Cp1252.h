#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace core {

// The Windows-1252 code page, which Qt 6 lacks without ICU. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as
// Windows maps them, so every byte string round-trips.
class Cp1252 {
public:
    static QString decode(const QByteArray& bytes);
    // Characters outside the code page become the replacement byte.
    static QByteArray encode(const QString& text, char replacement = '?');
    static bool canEncode(QChar c);
    static QChar toUnicode(unsigned char byte);
    // -1 when the character is outside the code page.
    static int fromUnicode(QChar c);
};

} // namespace core
