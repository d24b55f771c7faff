#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>

namespace remoting {
class StringArray;
} // namespace remoting
class RepPredeterminadoStructArray;
class RutasDisCPStructArray;

namespace dataset {
class MemTable;
}

namespace server {

struct ServerContext;

namespace rutasdistribucion {
struct RangoRutaDis;
}

// The save of a branch's distribution route with its postcode ranges, service types and couriers
// in one call (GrabaRutasDistribucion): the ranges other routes of the branch hold for a service
// type of this one come back as conflicts, and are taken from those routes when the caller
// overwrites them. Every row goes through the write gate as a delta's.
class RutasDistribucion {
public:
    explicit RutasDistribucion(ServerContext& context) : m_context(context) {}

    // A branch's distribution route with its postcode ranges, service types and couriers:
    // 5 a new route whose key is taken, 4 a range whose start passes its
    // end, 1 a range holding no postcode of the branch, 3 a route left without ranges, 2 with the
    // ranges of the branch's other routes of a shared service type that the new ones overlap
    // (taken from them when boSobrescribir), or without them when kept ranges overlap.
    void GrabaRutasDistribucion(const QString& strCodAge, const QString& strCod, const QString& strDes, const QString& strDes2,
                                const QString& strCodGruposRutDis, const QString& strAplicable,
                                const std::optional<RutasDisCPStructArray>& arrCP, const std::optional<RutasDisCPStructArray>& arrCPBorr,
                                const std::optional<remoting::StringArray>& arrTipoServ,
                                const std::optional<remoting::StringArray>& arrTipoServBorr,
                                const std::optional<RepPredeterminadoStructArray>& arrRepartidores,
                                const std::optional<remoting::StringArray>& arrRepartidoresBorr, bool boInsert, bool boSobrescribir,
                                bool boAsignacionAutomatica, int& intCodErrorOut,
                                std::optional<RutasDisCPStructArray>& arrRutasDisCpError);

private:
    // Each input within its column's size; a ServerError otherwise. ruta: the route's six texts in the call's order.
    static void acotaEntradas(const QStringList& ruta, const QList<rutasdistribucion::RangoRutaDis>& altas,
                              const QList<rutasdistribucion::RangoRutaDis>& bajas, const QStringList& tiposAlta,
                              const QStringList& tiposBaja, const QList<std::pair<QString, bool>>& reps, const QStringList& repsBaja);
    // 4 a new range whose start passes its end, 1 one holding no postcode of the branch; 0 otherwise.
    int compruebaRangos(const QString& strCodAge, const QList<rutasdistribucion::RangoRutaDis>& altas);
    // The route's row, inserted or, given its stored row, updated.
    void grabaRuta(const QList<core::Variant>& nuevaRuta, const dataset::MemTable* ruta);
    // The route's service types as they will be: those no longer kept go, the new ones come with their names.
    void grabaTiposServicio(const QString& strCodAge, const QString& strCod, const QStringList& tiposAntes,
                            const QSet<QString>& tiposPropios, const QStringList& tiposAlta);
    // The couriers sent are the route's whole set; those removed and those not sent go.
    void grabaRepartidores(const QString& strCodAge, const QString& strCod, const QList<std::pair<QString, bool>>& reps,
                           const QStringList& repsBaja);

    ServerContext& m_context;
};

} // namespace server
