/*
 * Finds an opening mode's traits by using its enum value as the row index.
 */
#include "invoicing/services/RasgosModoAperturaServ.h"

#include <array>

namespace {

using PasoServ = RasgosModoAperturaServ::PasoMuestra;

// In the order of TModoAperturaServ.
constexpr std::array<RasgosModoAperturaServ, 3> rasgosModoAperturaServ{{
    {false, PasoServ::Nada, false, true}, // moaServicio
    {true, PasoServ::Nuevo, true, false}, // moaNuevoServicio
    {true, PasoServ::Editar, true, false}, // moaEditaServicio
}};

} // namespace

const RasgosModoAperturaServ& Rasgos(TModoAperturaServ modo)
{
    // Value 1 gives the second row; a value past the last row makes at() throw.
    return rasgosModoAperturaServ.at(static_cast<std::size_t>(modo));
}
