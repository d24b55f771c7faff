/*
 * Pairs each input of an incident action with its name, in a list that keeps the order of the
 * parameters.
 */
#include "server/EntradasActuacion.h"

namespace server {

QList<std::pair<QString, core::Variant>> EntradasActuacion(
    const core::Variant& vIdIncidencia, bool boAddInci, const QString& strCodAge, const QString& strCodTipoActu,
    const QString& strDesTipoActu, const QString& strObs, bool boIncluirEmail, bool boGenActSinInci, bool boAddSegDir,
    const core::Variant& vDirSegDir, const core::Variant& vTipoViaSegDir, const core::Variant& vNumSegDir, const core::Variant& vPisoSegDir,
    const core::Variant& vCPSegDir)
{
    // Neighbouring parameters often share a type, so the compiler will not notice two swapped
    // values: each name must stand beside its own argument. A new input needs its parameter in the
    // header, here and a pair in this list. Flags and texts are converted to Variant as the list
    // is built.
    return {{QStringLiteral("vIdIncidencia"), vIdIncidencia}, {QStringLiteral("boAddInci"), boAddInci},
            {QStringLiteral("strCodAge"), strCodAge},         {QStringLiteral("strCodTipoActu"), strCodTipoActu},
            {QStringLiteral("strDesTipoActu"), strDesTipoActu}, {QStringLiteral("strObs"), strObs},
            {QStringLiteral("boIncluirEmail"), boIncluirEmail}, {QStringLiteral("boGenActSinInci"), boGenActSinInci},
            {QStringLiteral("boAddSegDir"), boAddSegDir},     {QStringLiteral("vDirSegDir"), vDirSegDir},
            {QStringLiteral("vTipoViaSegDir"), vTipoViaSegDir}, {QStringLiteral("vNumSegDir"), vNumSegDir},
            {QStringLiteral("vPisoSegDir"), vPisoSegDir},     {QStringLiteral("vCPSegDir"), vCPSegDir}};
}

} // namespace server
