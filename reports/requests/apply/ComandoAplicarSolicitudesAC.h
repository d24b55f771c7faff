#pragma once

class TfInfSolicitudesAC;

namespace solicitudes {

// "Aplicar" of the report bound to AplicaSolicitudes on the list shown: the boxes in the window's
// style, the general variables of the session's data module, and the list fetched again when
// some request stayed open.
void ConectaAplicarSolicitudesAC(TfInfSolicitudesAC& informe);

} // namespace solicitudes
