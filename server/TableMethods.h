#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class Int64Array;
class TablaStructArray;

namespace remoting {
class StringArray;
class VariantArray;
} // namespace remoting

namespace server {

struct ServerContext;

// The table fetches that MantenimientosService and ConsultasService answer alike. Each answer
// is one table stream.
namespace TableMethods {

// Pages count from 0 and hold NReg rows; the answer for page n holds every row up to the end of
// that page, since the client replaces its rows with each answer and keeps browsing from them.
std::optional<QByteArray> traeRegPaginacion(ServerContext& context, const QString& table, int rowsPerPage, int page,
                                            const std::optional<remoting::StringArray>& names,
                                            const std::optional<remoting::VariantArray>& values, const QString& fragment);
std::optional<QByteArray> traeRegAddSQL(ServerContext& context, const QString& table,
                                        const std::optional<remoting::StringArray>& names,
                                        const std::optional<remoting::VariantArray>& values, const QString& fragment,
                                        QLatin1StringView service = {});
// Every request of the tree, depth first, each with its parameters and fragment; a table named
// again is sent once. The call log notes the tables' names in request order, joined by ",".
// The tables are those the service's clients name (DataAbstractOperations::getData).
std::optional<QByteArray> getDataTablas(ServerContext& context, const std::optional<TablaStructArray>& tables, QLatin1StringView service = {});
// As getDataTablas, every table searched by charge branch and delivery note alone: each request
// gets the parameter B_BUSCA_CARGO_ALBARAN true unless it sends the flag itself.
std::optional<QByteArray> getDataTablasPorEnvio(ServerContext& context, const std::optional<TablaStructArray>& tables);
// For each table: the rows changed since the client's version under its logical name and the
// rows deleted since then under "SIS_SINC_BORRADOS_<name>" (when there are any). Version 0, or
// one the server never handed out, sends the whole table and sets boTodosRegistros. Each version
// comes back as the server's current one.
std::optional<QByteArray> actualizaTabla(ServerContext& context, std::optional<TablaStructArray>& tables,
                                         std::optional<Int64Array>& versions);

} // namespace TableMethods

} // namespace server
