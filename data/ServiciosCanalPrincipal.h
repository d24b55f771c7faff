#pragma once

class IConsultasService;
class IMantenimientosService;

// The client data module's service proxies on the main channel, made when they are not yet: what
// a window command calls a method of the contract on.
IMantenimientosService& ServicioMantenimientosPrincipal();
IConsultasService& ServicioConsultasPrincipal();
