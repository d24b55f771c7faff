/*
 * Has the client data module create the proxy on the main channel before returning a reference to
 * it; the module must already exist when either function is called.
 */
#include "data/ServiciosCanalPrincipal.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"

IMantenimientosService& ServicioMantenimientosPrincipal()
{
    Q_ASSERT(fClientDataModule);
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

IConsultasService& ServicioConsultasPrincipal()
{
    Q_ASSERT(fClientDataModule);
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    return *fClientDataModule->ServicioConsultas();
}
