#pragma once

#include "framework/forms/AvisosRegistro.h"

namespace dataset {
class MemTable;
}

namespace facturacion {

// The delivery note's kind of notices: FilasAvisosAlbaran over tbAlbAvisos. Its notice windows
// are not offered yet, so the entity opens none.
const EntidadAvisos& AvisosDeAlbaran();
// The party a customer's lists go to: the side the customer occupies, the recipient for transit
// "R", else the sender.
ParteAviso ParteListasAlbaran(const dataset::MemTable& albaranes);

} // namespace facturacion
