#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace server {

// The inputs a shipment's and a pickup's incident action share, named as callText notes them.
QList<std::pair<QString, core::Variant>> EntradasActuacion(
    const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge, const QString& strCodTipoActu,
    const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail, bool boGenActSinInci, bool boAddSegDir,
    const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir, const core::Variant& vNumSegDir,
    const core::Variant& vPisoSegDir, const core::Variant& vCPSegDir);

} // namespace server
