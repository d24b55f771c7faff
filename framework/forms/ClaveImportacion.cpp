/*
 * Computes a repeatable key from a file's content and attributes, and writes the rows to import
 * together with that key into one stream. A file whose modification time or name changed gets
 * another key even if its bytes are the same, unless the cut removes the difference.
 */
#include "framework/forms/ClaveImportacion.h"

#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "service/ClaveImportacion.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

QString ClaveFicheroImportacion(const QString& ruta)
{
    QFile file(ruta);
    if (!file.open(QIODevice::ReadOnly))
        throw core::IoError(QStringLiteral("Cannot open %1: %2").arg(ruta, file.errorString()));
    QCryptographicHash resumen(QCryptographicHash::Sha256);
    // Both checks are needed to be sure the digest covers the whole file and not just the part
    // read before an error.
    if (!resumen.addData(&file) || file.error() != QFileDevice::NoError)
        throw core::IoError(QStringLiteral("Cannot read %1: %2").arg(ruta, file.errorString()));
    const QFileInfo info(ruta);
    const QString clave = QStringList{QString::fromLatin1(resumen.result().toHex()), QString::number(info.size()),
                                      info.lastModified().toUTC().toString(Qt::ISODateWithMs), info.fileName()}
                              .join(u'|');
    // The digest comes first because the cut takes from the end. For a size of 1024 the name
    // starts after 64 + 1 + 4 + 1 + 24 + 1 = 95 characters, so it is the first part to be
    // shortened.
    return clave.left(contract::tamannoClaveImportacion);
}

QByteArray FlujoImportacion(const dataset::MemTable& filas, const QString& clave)
{
    if (clave.isEmpty())
        return dataset::TableStream::write(filas, {});
    dataset::MemTable tabla;
    tabla.setObjectName(contract::tablaClaveImportacion);
    tabla.setLogicalName(contract::tablaClaveImportacion);
    // With the log off, the single row is plain data and not a pending insertion.
    tabla.setLogChanges(false);
    tabla.addField(dataset::Field(contract::campoClaveImportacion, dataset::FieldType::String, contract::tamannoClaveImportacion));
    tabla.open();
    tabla.append();
    tabla.setValue(contract::campoClaveImportacion, clave);
    tabla.post();
    return dataset::TableStream::write({&filas, &tabla}, {});
}
