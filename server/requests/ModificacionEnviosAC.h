#pragma once

#include <optional>

class EnvModificacionesStructArray;

namespace server {

struct ServerContext;

// The change of the listed shipments' fields to the requested values. Each element names one of
// the modifiable fields (CamposEnvModificables) and its value as text, converted by the field's
// type; the column written is the catalogue's of that field, never a name of the client's. The
// whole list is checked first (the field, the value, a shipment the session may change) and a
// bad element refuses the call with nothing stored; then each change is a step of its own,
// judged old and new by the write gate. The state field records the state; the two volume
// fields take their three dimensions. A value already stored is not written again.
class ModificacionEnviosAC {
public:
    explicit ModificacionEnviosAC(ServerContext& context) : m_context(context) {}

    void ModificaEnviosAC(const std::optional<EnvModificacionesStructArray>& arrEnvModificaciones);

private:
    ServerContext& m_context;
};

} // namespace server
