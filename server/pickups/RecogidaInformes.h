#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting

namespace server {

struct ServerContext;

// The methods of the pickup reports: validation (ValidaRecogidas), the manual closing
// (CierreRecogidasManual), the pickups done (InfRecRealizadas) and the labels of the shipments
// born of pickups (ConsultaImpresionEtiquetasAsociadas). Their reads are the session's (the report
// tables of server/tables.tsv read RECOGIDAS and ENVIOS), their writes go through the write gate.
class RecogidaInformes {
public:
    explicit RecogidaInformes(ServerContext& context) : m_context(context) {}

    // The pickups the session sees and may write become validated (B_VALIDADA), all in one
    // transaction through the write gate; a pickup it does not see, a code longer than its column
    // or a refused write is a ServerError and validates none. Noted as the codes joined by ",".
    void ValidaRecogidas(const std::optional<remoting::StringArray>& arrRecogidas);
    // The closing by hand: the pickups of the day dtFecha that the couriers
    // took from the session's branch, not in a final state yet, get the state "EstFinalizada"
    // through "PA_GRABA_ESTADO_RECOGIDA", all in one transaction. Refusals are CodedServerErrors
    // (server/ServerError.h): 1 no such state configured, 2 no pickup to close (an empty list
    // included), 3 a day before today (the zero date included). Only a branch's staff close.
    // Noted as "couriers;yyyy-mm-dd".
    void CierreRecogidasManual(const std::optional<remoting::StringArray>& arrRepartidores, core::DateTime dtFecha);

    // The pickups done by the chosen couriers of the session's branch in a date range, as the JSON
    // of the report's filters gives them: "cdeDesde" and "cdeHasta" ("dd/mm/yyyy", inclusive),
    // "cbbFechas" (0 the request, 1 the pickup, 2 the service date) and "chlbCodRep_marcados" (the
    // couriers; none gives no row). The rows are INF_REC_REALIZADAS's, read as the session reads
    // RECOGIDAS. A text that is no such JSON is a ServerError.
    void InfRecRealizadas(const QString& strJSONFiltros, std::optional<QByteArray>& bInfRecRealizadasOut);
    // The standing pickups of INF_ASIG_REP_REC_FIJAS the session sees that the client's fragment
    // strWhere keeps; strLogicalName must be that table's, and the session's own branch stands in
    // for strCodAgeUsu.
    void TablaPreasignaRepRecogidas(const QString& strLogicalName, const QString& strWhere, const QString& strCodAgeUsu,
                                    std::optional<QByteArray>& bConsulta);
    // The labels, a row a parcel, of the shipments born of the session's branch's pickups of the day
    // strFecha ("dd/mm/yyyy"), by the route groups, routes and couriers chosen unless all are: the
    // rows of CONS_IMPRESION_ETIQUETAS_ASOCIADAS that the session sees. The stand-in keeps no record
    // of printed labels, so boImprimeTodasEtiquetas narrows nothing. Noted as
    // "groups;routes;couriers;all;date", "*" for all.
    void ConsultaImpresionEtiquetasAsociadas(bool boTodosGruposRutaDistribucion,
                                             const std::optional<remoting::StringArray>& arrGruposRutaDistribucion,
                                             bool boTodasRutasDistribucion, const std::optional<remoting::StringArray>& arrRutasDistribucion,
                                             bool boTodosRepartidores, const std::optional<remoting::StringArray>& arrRepartidores,
                                             bool boImprimeTodasEtiquetas, const QString& strFecha,
                                             std::optional<QByteArray>& bConsImpresionEtiquetasAsociadasOut);

private:
    ServerContext& m_context;
};

} // namespace server
