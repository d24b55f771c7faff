/*
 * Loads a whole import file into memory and decodes it as Windows-1252, raising core::IoError if
 * it cannot be opened, read or converted.
 */
#include "framework/forms/LectorPlantilla.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"

#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

QString TextoFicheroImportacion(const QString& fichero, bool conversionUtf8)
{
    QFile file(fichero);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot open %1: %2").arg(fichero, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll can return part of the file on failure, so the error is checked before the bytes are
    // used.
    if (file.error() != QFileDevice::NoError)
        throw core::IoError(QStringLiteral("Cannot read %1: %2").arg(fichero, file.errorString()));
    if (conversionUtf8) {
        // Stateless makes a character cut off at the end an error too.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(bytes);
        if (utf8.hasError())
            throw core::IoError(QStringLiteral("%1 is not UTF-8 text").arg(fichero));
        bytes = core::Cp1252::encode(texto);
    }
    return core::Cp1252::decode(bytes);
}
