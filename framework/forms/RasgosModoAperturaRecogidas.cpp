/*
 * Holds the answers to every branch on a pickup opening mode as a table built at compile time, and
 * hands out one row per mode. A caller passes its mode to Rasgos and reads the fields it needs;
 * nothing is computed or changed at run time.
 */
#include "framework/forms/RasgosModoAperturaRecogidas.h"

#include <array>

namespace {

// In the order of TModoAperturaRecogidas (the aliases stay local: the build joins sources).
constexpr std::array<RasgosModoAperturaRecogidas, 13> rasgosModoAperturaRecogidas = [] {
    using R = RasgosModoAperturaRecogidas;
    using I = R::Instancia;
    using M = R::Muestra;
    using P = R::PasoMuestra;
    using G = R::TrasGrabar;
    using C = R::TrasCancelar;
    using N = R::Nuevo;
    // Rows are matched to modes by position alone: the name at the end of a row is only a comment,
    // so a new mode needs its row at the same place as its enumerator. One row too many does not
    // compile, but a missing last row does, and that mode would then read exactly like
    // moaRecRecogida, whose values are all the defaults. The optional last three flags are tralvo,
    // ganchos and vuelveRecogida: "false, false" in moaRecDestinoNoImp turns ganchos off.
    return std::array<RasgosModoAperturaRecogidas, 13>{{
    {I::Principal, M::NoModal, P::Nada, G::Nada, C::VuelveRecogida, N::VehiculoDefecto},                          // moaRecRecogida
    {I::Principal, M::NoModal, P::Incidencia, G::Nada, C::VuelveRecogida, N::Vacio},                              // moaRecIncidencia
    {I::Principal, M::NoModal, P::Cargos, G::Nada, C::VuelveRecogida, N::Vacio},                                  // moaRecCargo
    {I::Segunda, M::ModalAparte, P::NuevoTrasPerfil, G::TerminaModal, C::TerminaModal, N::VehiculoDefecto},      // moaRecAddRecogida
    {I::Principal, M::Modal, P::Nuevo, G::Cierra, C::Cierra, N::RegistroNoImportado},                             // moaRecRegNoImp
    {I::Segunda, M::ModalAparte, P::Nuevo, G::Cierra, C::Cierra, N::RegistroNoGenerado},                          // moaInfRecNoGen
    {I::Segunda, M::ModalAparte, P::Nuevo, G::Nada, C::VuelveRecogida, N::RegistroNoGenerado},                    // moaBusqRecNoGen
    {I::Principal, M::Oculta, P::Nada, G::Nada, C::Cierra, N::DestinosPendientes, false, true, true},             // moaGenRecDestinos
    {I::Tralvo, M::NoModal, P::Nada, G::Nada, C::VuelveRecogida, N::Vacio, true},                                 // moaRecTralvo
    {I::Segunda, M::ModalSobrePrincipal, P::Editar, G::Cierra, C::Cierra, N::Vacio, false, false},                // moaRecDestinoNoImp
    {I::Principal, M::Oculta, P::Nada, G::Nada, C::Cierra, N::Copia, false, true, true},                          // moaRecCopia
    {I::Principal, M::Modal, P::Editar, G::Cierra, C::Cierra, N::Vacio},                                          // moaValRec
    {I::Principal, M::Oculta, P::Nuevo, G::TerminaModal, C::Cierra, N::EnvioDevolucion},                          // moaRecDevAsoc
    }};
}();

} // namespace

const RasgosModoAperturaRecogidas& Rasgos(TModoAperturaRecogidas modo)
{
    // The index is not checked, so modo must be one of the 13 listed modes.
    return rasgosModoAperturaRecogidas[static_cast<size_t>(modo)];
}
