#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>


namespace server {

struct ServerContext;

// The readings by branch (EstLecturasPorAgencia): the parcel readings of EST_LECTURAS_POR_AGENCIA
// that the client's fragment keeps, summed per branch of the reading point.
class LecturasPorAgencia {
public:
    explicit LecturasPorAgencia(ServerContext& context) : m_context(context) {}

    // The parcel readings the session sees that the client's fragment strWhere keeps (aliases E the
    // shipment, ET the reading, PL the reading point), summed per branch of the reading point: the
    // readings, the shipments and parcels read, and the shipments' weights and volumes declared and
    // measured, each shipment once.
    void EstLecturasPorAgencia(const QString& strWhere, std::optional<QByteArray>& bEstLecturasPorAgencia);

private:
    ServerContext& m_context;
};

} // namespace server
