#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The key of an import file, by which the server knows a file it already imported (the same file
// sent again after a lost reply or a client that died before it removed it): the SHA-256 of its
// bytes, its size, its modification time (UTC, to the millisecond) and its name, joined by "|" and
// cut to the key's column. core::IoError when the file cannot be read.
QString ClaveFicheroImportacion(const QString& ruta);

// What an import sends of the rows read: their table, then the key's table of one row
// (contract::tablaClaveImportacion) unless the key is empty.
QByteArray FlujoImportacion(const dataset::MemTable& filas, const QString& clave);
