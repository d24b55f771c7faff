#pragma once

#include <optional>

class EnviosStructArray;
class IMantenimientosService;
class MarcadoRejilla;

// What the two communication reports share around their call: the keys they send and the service.
namespace comunicaciones {

// One element a marked row that the grid's filter lets through, in table order: the three parts of
// its key. None when no such row is marked, so that nothing is sent.
std::optional<EnviosStructArray> EnviosMarcados(const MarcadoRejilla& marcado);

// The text shown instead of any call when no row is marked.
inline constexpr auto SinMarcados = u"Debe seleccionar al menos un registro";

// The main channel's maintenance service.
IMantenimientosService& ServicioComunicacion();

} // namespace comunicaciones
