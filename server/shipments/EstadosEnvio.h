#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

namespace server {

struct ServerContext;

// A state of a shipment through "PA_GRABA_ESTADO_ENVIO" as the session's user, in the working
// database or a historical one, with a new delivery date.
class EstadosEnvio {
public:
    explicit EstadosEnvio(ServerContext& context) : m_context(context) {}

    // A state of a shipment of the session's historical database, which the stand-in keeps with
    // the current one: "PA_GRABA_ESTADO_ENVIO" run as the session's saving party, its code answered.
    // Noted as "cargo;ori;albaran;estado;base de datos".
    void AddEstadoEnvBDHist(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran,
                            const QString& strCodTipoEst, int& intCodError);
    // A state by hand: "PA_GRABA_ESTADO_ENVIO" as the session's saving party, its codes answered;
    // after a good state a new delivery date, when given, is stored on the shipment (date code 1
    // when it cannot be). Noted as "cargo;ori;albaran;estado;fecha".
    void GrabaEnvEstados(const QString& strCodAgeCargo, const QString& strCodAgeOri, const QString& strAlbaran, const QString& strCodTipoEst,
                         bool boPantResInci, bool boProcManual, const QString& strCodAgeDes, const core::Variant& vNuevaFechaEntr,
                         int& intCodErrorOut, int& intCodInfoOut, int& intCodErrorFechaOut);

private:
    ServerContext& m_context;
};

} // namespace server
