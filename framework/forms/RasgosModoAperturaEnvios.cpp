/*
 * Holds one row of behaviour traits per shipment opening mode in a table built at compile time,
 * and looks a row up by the mode's numeric value. The rows are first written out by position; a
 * second pass then fills the field nuevo for the modes that need it. Rasgos only indexes the
 * finished table, so row order and enumeration order must agree.
 */
#include "framework/forms/RasgosModoAperturaEnvios.h"

#include <array>

namespace {

using R = RasgosModoAperturaEnvios;
using M = R::Muestra;
using P = R::PasoMuestra;
using G = R::TrasGrabar;
using C = R::TrasCancelar;
using N = R::Nuevo;
using V = R::VentanaRecogida;

// In the order of TModoApertura.
constexpr std::array<RasgosModoAperturaEnvios, 23> rasgosModoAperturaEnvios = [] {
    // A mode added in the middle of the enumeration needs its row at the same place, or later
    // modes take their neighbour's traits. More than 23 rows do not compile, but a missing one
    // does, leaving a default row at the end. Values are positional too: rows that name a V value
    // must spell out the flag before it, hence the third false in moaRec.
    std::array<RasgosModoAperturaEnvios, 23> r{{
    {M::NoModal, P::Nada, G::Nada, G::Nada, C::VuelveEnvio, false, false},              // moaEnvio
    {M::Oculta, P::Nada, G::Nada, G::Nada, C::VuelveEnvio, false, true},                // moaEnvAcuse
    {M::Oculta, P::Nada, G::Nada, G::Nada, C::VuelveEnvio, false, true},                // moaEnvRetorno
    {M::Oculta, P::Nada, G::Nada, G::Nada, C::VuelveEnvio, false, true},                // moaEnvDevuelto
    {M::Oculta, P::Nada, G::Nada, G::Nada, C::VuelveEnvio, false, true},                // moaEnvRecanalizado
    {M::Modal, P::Editar, G::Cierra, G::Cierra, C::Cierra, false, false, true},         // moaValEnv
    {M::Modal, P::EditarPorteDebido, G::Cierra, G::Cierra, C::Cierra, false, false, true}, // moaValPorDeb
    {M::NoModal, P::Incidencia, G::Nada, G::Nada, C::VuelveEnvio, false, false},        // moaIncidencia
    {M::NoModal, P::Trazabilidad, G::Nada, G::Nada, C::VuelveEnvio, false, false},      // moaTrazabilidad
    {M::NoModal, P::TrazabilidadRep, G::Nada, G::Nada, C::VuelveEnvio, false, false},   // moaTrazabilidadRep
    {M::Modal, P::RegistroNoImportado, G::Cierra, G::Cierra, C::Cierra, false, false},  // moaRegNoImp
    {M::NoModal, P::Cargos, G::Nada, G::Nada, C::VuelveEnvio, false, false},            // moaCargo
    {M::Modal, P::Nuevo, G::TerminaModal, G::TerminaModal, C::CierraOTerminaModal, false, false, false, V::Recogidas}, // moaRec
    {M::Modal, P::Nuevo, G::TerminaModal, G::TerminaModal, C::CierraOTerminaModal, false, false, false, V::InfRecogidas}, // moaInfRec
    {M::Modal, P::Nuevo, G::TerminaModal, G::Nada, C::TerminaModal, false, true},       // moaEnvAcuseOut
    {M::Modal, P::Nuevo, G::TerminaModal, G::Nada, C::TerminaModal, false, true},       // moaEnvRetornoOut
    {M::Modal, P::Nuevo, G::TerminaModal, G::Nada, C::TerminaModal, false, true},       // moaEnvDevueltoOut
    {M::Modal, P::Nuevo, G::TerminaModal, G::Nada, C::TerminaModal, false, true},       // moaEnvRecanalizadoOut
    {M::Oculta, P::Nuevo, G::Serie, G::Serie, C::Serie, true, false, false, V::Recogidas}, // moaRecDestinos
    {M::Oculta, P::Nuevo, G::Serie, G::Serie, C::Serie, true, false, false, V::InfRecogidas}, // moaInfRecDestinos
    {M::Modal, P::Editar, G::TerminaModal, G::TerminaModal, C::Cierra, false, false},   // moaRecEnvioAsoc
    {M::Oculta, P::Nuevo, G::TerminaModal, G::TerminaModal, C::CierraOTerminaModal, false, false, false, V::ConsRecogidasRep}, // moaContRepRec
    {M::Oculta, P::Nuevo, G::Serie, G::Serie, C::Serie, true, false, false, V::ConsRecogidasRep}, // moaContRepRecDest
}};
    // Uses the same index as Rasgos, so this pass reaches a mode's row by name, wherever it stands
    // in the list above.
    const auto nuevo = [&r](TModoApertura modo, N n) { r[static_cast<size_t>(modo)].nuevo = n; };
    // Modes not named here keep the default of nuevo, even some whose step is P::Nuevo, such as
    // moaRecDestinos. A mode and its "Out" twin share a value: moaEnvAcuse and moaEnvAcuseOut both
    // get N::Acuse. The first element spells std::pair because the bare braces after it give the
    // compiler no type to deduce.
    for (const auto& [modo, n] : {std::pair{TModoApertura::moaEnvAcuse, N::Acuse}, {TModoApertura::moaEnvAcuseOut, N::Acuse},
                                  {TModoApertura::moaEnvRetorno, N::Retorno}, {TModoApertura::moaEnvRetornoOut, N::Retorno},
                                  {TModoApertura::moaEnvDevuelto, N::Devuelto}, {TModoApertura::moaEnvDevueltoOut, N::Devuelto},
                                  {TModoApertura::moaEnvRecanalizado, N::Recanalizado},
                                  {TModoApertura::moaEnvRecanalizadoOut, N::Recanalizado},
                                  {TModoApertura::moaRegNoImp, N::RegistroNoImportado}, {TModoApertura::moaRec, N::Recogida},
                                  {TModoApertura::moaInfRec, N::Recogida}, {TModoApertura::moaContRepRec, N::Recogida}})
        nuevo(modo, n);
    return r;
}();

} // namespace

// The reference points into a constant table that lasts as long as the program, so callers may
// keep it. The mode must be one of the 23 enumerated values, since it serves directly as the
// index.
const RasgosModoAperturaEnvios& Rasgos(TModoApertura modo)
{
    return rasgosModoAperturaEnvios[static_cast<size_t>(modo)];
}
