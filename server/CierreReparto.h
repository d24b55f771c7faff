#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <utility>

namespace dataset {
class MemTable;
}

namespace server {

struct ServerContext;

// What the branch's reports of returned goods share (CierreReparto.cpp).
namespace cierrereparto {

// The JSON object of a report's filters; a ServerError for any other text.
QJsonObject filtros(const QString& texto);
// A date of the hidden date filter as the client's date editors write it; a ServerError otherwise.
void fecha(const QJsonObject& filtros, const char* nombre);
// The rows of a report table with the parameters, as the session reads them.
std::unique_ptr<dataset::MemTable> filas(ServerContext& context, const QString& tabla,
                                         const QList<std::pair<QString, core::Variant>>& parametros);

} // namespace cierrereparto

} // namespace server
