#pragma once

#include <QtCore/QString>

namespace contract {

// The table an import's stream carries after its rows: one row whose V_CLAVE is the key of the
// file read (its name, size, modification time and the digest of its bytes), by which the server
// answers a file it already imported with its first answer. A stream without it has no key.
inline const QString tablaClaveImportacion = QStringLiteral("CLAVE_IMPORTACION");
inline const QString campoClaveImportacion = QStringLiteral("V_CLAVE");
constexpr int tamannoClaveImportacion = 1024;

} // namespace contract
