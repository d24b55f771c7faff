#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <optional>

class EnvIncidenciasMarcaActuStructArray;

namespace dataset {
class MemTable;
}

namespace server {

struct ServerContext;

// The most incidents one call marks solved, shipments' or pickups': the rows a report holds.
constexpr int maxActuacionesMarcadas = 60000;

// A shipment's incidents: recording one, resolving one, an action read and the actions of
// several marked solved.
class IncidenciasEnvio {
public:
    explicit IncidenciasEnvio(ServerContext& context) : m_context(context) {}

    void ResuelveIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intId,
                                 bool boAddEstado, const QString& strNuevoEstado, bool boCambiaFecEntr, const core::Variant& vNuevaFecEntr,
                                 bool boCheckBorrarRep, bool boMarcaActLeida, int& intCodErrorOut, core::Variant& vFecHoraCierreOut,
                                 int& intCodErrorEstOut, int& intCodInfoEstOut, int& intCodErrorCamFecEntrOut);
    void LeeActuacionEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, int intIdIncidencia,
                           int intId, int& intCodErrorOut, core::Variant& vFecHoraLeidaOut);
    // Marks solved the actions of each incident; the incidents that could not be marked, with their code.
    void MarcaActuacionesSolucionadasEnvio(const std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidencias,
                                           std::optional<EnvIncidenciasMarcaActuStructArray>& arrEnvIncidenciasOut);
    // Records an incident of the shipment with its automatic action, resolving its open ones when
    // asked, in one transaction.
    void GrabaIncidenciaEnvio(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                              const QString& strCodTipoInc, const QString& strObs, const core::Variant& vHoraIncMan,
                              const QString& strCodAgeAct, bool boResIncAbiertas, core::DateTime dtFecHoraConcert, int& intCodErrorOut,
                              core::Variant& vIdOut, core::Variant& vCodTipoIncOut, core::Variant& vDesTipoIncOut,
                              core::Variant& vFecHoraAltaOut, bool& boResueltaOut, core::Variant& vIdActuOut,
                              core::Variant& vCodTipoActuOut, core::Variant& vDesTipoActuOut, core::Variant& vCodAgeActOut,
                              core::Variant& vNomAgeActOut, core::Variant& vFecHoraResIncAbiertasOut, int& intCodErrorResIncOut);

private:
    // Why the session may not record an incident of the type (its row, empty when unknown); 0 when
    // it may.
    int rechazoTipo(const QString& codigo, dataset::MemTable& tipo);
    // Whether the shipment's last state (its highest number) has a final type.
    bool enEstadoFinal(const QString& codAgeCargo, const QString& codAgeOri, const QString& albaran);

    ServerContext& m_context;
};

} // namespace server
