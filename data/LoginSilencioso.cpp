#include "data/LoginSilencioso.h"

#include "service/ILoginService.h"

std::optional<bool> LoginSilencioso(ILoginService& login, const TSesion& sesion, QString& version)
{
    switch (sesion.TipoLogin) {
    case 0:
        return login.LoginSimple(sesion.CodUsuario, sesion.ClaveUsuario, QStringLiteral("CLIENT"), sesion.BaseDatosActiva,
                                 sesion.ServidorBaseDatos, sesion.EjecutaSQL, sesion.CodAgencia, sesion.CodCentroRegional, version);
    case 1:
        return login.LoginCliSimple(sesion.CodAgencia, sesion.CodCliente, sesion.ClaveCliente, sesion.BaseDatosActiva,
                                    sesion.ServidorBaseDatos, version);
    case 2:
        return login.LoginDepSimple(sesion.CodAgencia, sesion.CodCliente, sesion.CodDepartamento, sesion.ClaveDepartamento,
                                    sesion.BaseDatosActiva, sesion.ServidorBaseDatos, version);
    default:
        return std::nullopt;
    }
}
