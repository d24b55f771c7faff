#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>


namespace server {

struct ServerContext;

// The digitised receipt of a pickup: its query, store and delete, each row through the write gate.
class ComprobantesRecogida {
public:
    explicit ComprobantesRecogida(ServerContext& context) : m_context(context) {}

    // A pickup's digitised receipt, the pickup found by its U_GUID among the rows the session may
    // read. The receipt stored, whether there is one, and whether it may
    // still be changed: within the server's days allowed since it was stored, or with the session's
    // own "EdCompEntr". Noted as "guid".
    std::optional<QByteArray> ConsPODRecogida(const QString& strGuidRec, bool& boExistePOD, bool& boPermCambiar);
    // Stores the JPEG for a pickup of the session's origin branch, or any with its own
    // "EdCompEntr", replacing the one before: 1 no such pickup, 2 not allowed or no image. The
    // user of record is the session's. Noted as "guid;bytes".
    void GrabaImgComprobanteRec(const QString& strGuidRec, const std::optional<QByteArray>& bComprobante, int& intCodErrorOut);
    // Deletes it under the same rule, the client's boPermCambiar noted and never trusted: 0 done,
    // 1 no receipt, 2 not allowed. Noted as "guid;permiso".
    void BorraImgComprobanteRec(const QString& strGuidRec, bool boPermCambiar, int& intCodErrorOut);

private:
    ServerContext& m_context;
};

} // namespace server
