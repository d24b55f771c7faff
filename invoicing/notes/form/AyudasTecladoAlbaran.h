#pragma once

#include "framework/forms/ReglasAyudasTeclado.h"

namespace facturacion {

// The delivery-note form's key help: the general text on the header, the two sides and the
// "Datos del albarán" panel; each look-up box, address box and flag its own text before it; the
// remarks their own alone.
const QList<ReglasAyudasTeclado::Regla>& AyudasTecladoAlbaran();

} // namespace facturacion
