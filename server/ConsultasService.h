#pragma once

#include "server/TableMethodsServer.h"
#include "service/ConsultasServiceSkeleton.h"

namespace server {

// ConsultasService of the stand-in: the table operations and fetches, the system variables, the
// search of shipments and pickups and the period of a shipment's guarantees.
class ConsultasService final : public TableMethodsServer<ConsultasServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // "VersionEventos": the version of the change events the session starts from.
    void AsignaVariablesSistema(std::optional<VariablesGeneralesStructArray>& arrSisVarOut) override;
    // Mode "E" searches ENVIOS, "R" RECOGIDAS; kind "0" by code (a shipment's 22-character code, its
    // charge branch and delivery note, or the delivery note; a pickup's V_COD), "1" by V_REF, "2" by
    // either telephone. The rows found as XML: root ENVIOS or RECOGIDAS, one element a row.
    void BuscaEnvRec(const QString& strModo, const QString& strTipo, const QString& strCodigo, QString& vXmlOut) override;
    // Whether a guarantee may be recorded: true while the session sees the shipment (the stand-in
    // keeps no working-day calendar).
    void ConsDiasLabGarEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                             bool& boPermGrabGarantia) override;
    // The first working day after the date (Saturday too with boSabado), as
    // MantenimientosService.SiguienteDiaHabil counts it; the place is not consulted.
    void DevuelveSiguienteDiaHabil(core::DateTime dFecha, const QString& strCodAge, const QString& strPob, const QString& strCP,
                                   const QString& strCodPro, bool boSabado, core::DateTime& dSiguienteDia) override;
    // Whether the shipment the session sees has a digitised proof, and whether it may still be
    // changed: always with the session profile's "EdCompEntr", else while the proof is not older
    // than the server's days allowed (ServerSettings::daysToDelete).
    void ConsPODEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, bool& boExistePOD,
                      bool& boPermCambiar) override;
    // Whether the price of a shipment the session sees is closed (its settlement row's
    // B_PRECIO_CERRADO); false for a shipment it cannot see.
    bool ExisteEnvioLiqCerr(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran) override;
    // RecogidaInformes (server/pickups/RecogidaInformes.h) answers the following.
    void InfRecRealizadas(const QString& strJSONFiltros, std::optional<QByteArray>& bInfRecRealizadasOut) override;
    // LecturasPorAgencia (server/shipments/LecturasPorAgencia.h) answers the following.
    void EstLecturasPorAgencia(const QString& strWhere, std::optional<QByteArray>& bEstLecturasPorAgencia) override;
    void TablaPreasignaRepRecogidas(const QString& strLogicalName, const QString& strWhere, const QString& strCodAgeUsu,
                                    std::optional<QByteArray>& bConsulta) override;
    // The delivery closing of the session's branch, as the JSON of the window's filters gives it:
    // "chbRep" (every courier) or the couriers of "chlbRep_marcados", and "chbVerAnteriores" (the
    // shipments assigned before today too). Three streams: the active couriers with the day's
    // delivered cash, returns, acknowledgements and closing mark (INF_CIERRE_REPARTO), the shipments
    // pending closing (INF_CIERRE_REPARTO_PENDIENTES) and the same with the report's columns
    // (INF_CIERRE_REPARTO_PENDIENTES_REPORT), read as the session reads REPARTIDORES and ENVIOS
    // (CierreReparto.cpp). Another filter text, or a courier code longer than its column, is a
    // ServerError; a customer's or department's session is refused.
    void InfCierreReparto(const QString& strJSONFiltros, std::optional<QByteArray>& bInfCierreReparto,
                          std::optional<QByteArray>& bInfCierreRepartoPendientes,
                          std::optional<QByteArray>& bInfCierreRepartoPendientesReport) override;
    // The goods parked in the session's branch's store (INF_ESTACIONADOS, read as the session reads
    // ENVIOS), whatever the JSON's hidden dates "cdeDesde" and "cdeHasta" say once they are dates;
    // another filter text is a ServerError, a customer's or department's session is refused.
    void InfEstacionados(const QString& strJSONFiltros, std::optional<QByteArray>& bInfEstacionadosOut) override;
    // DevolucionServicios (server/shipments/DevolucionServicios.h) answers the following.
    void InfDevolucionServicios(const QString& strJSONFiltros, std::optional<QByteArray>& bInfDevolucionServiciosOut,
                                QString& strSQLOut) override;
    void ConsultaImpresionEtiquetasAsociadas(bool boTodosGruposRutaDistribucion,
                                             const std::optional<remoting::StringArray>& arrGruposRutaDistribucion,
                                             bool boTodasRutasDistribucion, const std::optional<remoting::StringArray>& arrRutasDistribucion,
                                             bool boTodosRepartidores, const std::optional<remoting::StringArray>& arrRepartidores,
                                             bool boImprimeTodasEtiquetas, const QString& strFecha,
                                             std::optional<QByteArray>& bConsImpresionEtiquetasAsociadasOut) override;
    // ConsultaLiqRepValidadas (server/settlements/ConsultaLiqRepValidadas.h).
    contract::ConsultaLiqRepValidadasRespuesta ConsultaLiqRepValidadas(const contract::ConsultaLiqRepValidadasPeticion& peticion) override;
};

} // namespace server
