#pragma once

#include "server/TableMethodsServer.h"
#include "service/MantenimientosServiceSkeleton.h"

namespace server {

// MantenimientosService of the stand-in: the table operations and fetches, Logout, the
// advanced-administrator check and the alerts check.
class MantenimientosService final : public TableMethodsServer<MantenimientosServiceSkeleton> {
public:
    using TableMethodsServer::TableMethodsServer;

    // Ends the caller's session.
    void Logout(const QString& strNomEquipo, const QString& strIPLocal) override;
    // True for an administrator (user type "3").
    void UsuAdminAvanzado(bool& bAdminAvanzadoOut) override;
    // The counters the test set (Control "alerts"), those of switches that are off 0.
    void CompruebaAlertas(const QString& strCodAge, const QString& strCodCli, const QString& strCodCliDep, const QString& strTipoUsuario,
                          bool boCompruebaEnvActu, bool boCompruebaRecActu, bool boCompruebaRec, bool boCompruebaServEsp,
                          bool boCompruebaEnvNoEnt, bool boCompruebaEnvCli, bool boCompruebaSolAC, bool boCompruebaEnvGarantiasNoti,
                          bool boCompruebaRecSinValidar, bool boCompruebaPartSegPenDoc, bool boCompruebaEnvPenRec, int& intEnvActuSinLeer,
                          int& intRecActuSinLeer, int& intRecSinLeer, int& intServEspSinLeer, int& intEnvNoEnt, int& intEnvCli,
                          int& intSolACSolicitadasDes, int& intSolACEnGestionDes, int& intSolACFinalizadasDes,
                          int& intSolACSolicitadasCargo, int& intSolACEnGestionCargo, int& intSolACFinalizadasCargo,
                          int& intEnvGarantiasNotiSinLeer, int& intRecSinValidar, int& intPartSegPenDoc, int& intEnvPenRec,
                          int& intCodError) override;
};

} // namespace server
