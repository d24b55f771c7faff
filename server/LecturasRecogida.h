#pragma once

#include <QtCore/QString>

#include <optional>

namespace server {

struct ServerContext;

// What the pickup methods read as the session reads it: a general variable's value (empty when
// there is none) and the pickup's last state (its REC_ESTADOS row with B_ULT), with whether its
// type is final; none while the pickup has no last state.
QString VariableGeneralRecogidas(ServerContext& context, const QString& nombre);

struct UltimoEstadoRecogida {
    QString tipo;
    bool final = false;
};
std::optional<UltimoEstadoRecogida> UltimoEstado(ServerContext& context, const QString& codigoRecogida);

} // namespace server
