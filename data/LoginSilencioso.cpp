#include "data/LoginSilencioso.h"

#include "data/AppComCanales.h"
#include "base/AppCom.h"
#include "platform/remoting/BinMessage.h"
#include "service/CoLoginService.h"
#include "service/ILoginService.h"

std::optional<bool> LoginSilencioso(ILoginService& login, const TSesion& sesion, QString& version)
{
    switch (sesion.TipoLogin) {
    case LoginKind::Branch:
        return login.LoginSimple(sesion.CodUsuario, sesion.ClaveUsuario, QStringLiteral("CLIENT"), sesion.BaseDatosActiva,
                                 sesion.ServidorBaseDatos, sesion.EjecutaSQL, sesion.CodAgencia, sesion.CodCentroRegional, version);
    case LoginKind::Customer:
        return login.LoginCliSimple(sesion.CodAgencia, sesion.CodCliente, sesion.ClaveCliente, sesion.BaseDatosActiva,
                                    sesion.ServidorBaseDatos, version);
    case LoginKind::Department:
        return login.LoginDepSimple(sesion.CodAgencia, sesion.CodCliente, sesion.CodDepartamento, sesion.ClaveDepartamento,
                                    sesion.BaseDatosActiva, sesion.ServidorBaseDatos, version);
    default:
        return std::nullopt;
    }
}

std::optional<ConexionHilo> ConectaHilo(bool SinMarca, const remoting::BinMessage& principal, const TSesion& sesion)
{
    ConexionHilo conexion;
    conexion.canal = CreaCanalHilo(SinMarca, sesion);
    conexion.mensaje = CreaMensajeHilo(principal, QStringLiteral("msg") + conexion.canal->name());
    QString version;
    if (!LoginSilencioso(*CoLoginService::Create(conexion.mensaje, conexion.canal), sesion, version).value_or(false))
        return std::nullopt;
    if (version != VersionPrograma)
        throw EgoCambioVersion::crea();
    return conexion;
}
