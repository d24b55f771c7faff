#include "data/LoginSilencioso.h"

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
