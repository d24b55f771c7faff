#pragma once

// The service a table belongs to, by its remote adapter's service name (TipoServicioTabla). The
// numbers are the system's.
enum class ServiceKind {
    MantenimientosService = 0,
    ConsultasService = 1,
    ReportsService = 2,
    ImpExpService = 3,
    LoginService = 4,
    ComunicacionesService = 5,
    SincFactuService = 6,
    Other = 7, // no remote adapter, or another service
};
