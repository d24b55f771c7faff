#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <utility>

namespace dataset {
class MemTable;
}

namespace server {

struct ServerContext;

// What the six methods that apply customer-service requests share: only a session of a
// request manager ("GestSolicitudAC", the session's own flag) applies, a list no longer than the
// report shows, and each request read and written under the session's rights through the write
// gate, its user and times the session's.
namespace AplicacionSolicitudesAC {

// The most requests one call takes: the rows the report fetches at most.
constexpr qsizetype MaxSolicitudes = 60000;

struct Clave {
    QString tabla; // ENV_MODIFICACIONES or ENV_ANULACIONES
    QString cargo;
    QString ori;
    QString albaran;
    int id = 0;
};

// Refuses the call whole, before anything is read, for a session that does not manage requests,
// whose profile does not give the report "LE", or a list longer than MaxSolicitudes.
void exigeGestor(ServerContext& context, qsizetype elementos);

// A request's row by column name.
using Fila = QHash<QString, core::Variant>;

// The focused row of the table.
Fila comoFila(const dataset::MemTable& tabla);

// The request as the session reads it; empty when it is not there for the session.
std::unique_ptr<dataset::MemTable> leeSolicitud(ServerContext& context, const Clave& clave);

// Records the resolution of a read request ("L" or "P"): state "P", the resolution type and its
// description, the managing and pending user the session's, the pending time now. A request
// already so resolved by the same user is left as it is (a call sent again stores nothing twice).
// The row as stored afterwards (the call's step not yet committed); none for an unknown, unread or finished request, an unknown
// resolution type or a row the gate refuses.
std::optional<Fila> resuelve(ServerContext& context, const Clave& clave, const QString& codTipoResol,
                                            const QString& resolucion);

// Finishes a read request ("L" or "P"): state "R", the finishing time and user the session's; the
// row as stored afterwards. A finished request is answered as stored and not written again. None for an unknown or unread
// request or a row the gate refuses.
std::optional<Fila> finaliza(ServerContext& context, const Clave& clave);

} // namespace AplicacionSolicitudesAC

} // namespace server
