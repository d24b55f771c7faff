#include "invoicing/RegistraFacturacion.h"

core::Registrations RegistraFacturacion()
{
    core::Registrations r;
    return r;
}
