/*
 * Checks the traits that Rasgos returns for an opening mode against a table written out by hand.
 * One loop takes the rows in turn, converts the mode to its name and back, then compares the eight
 * traits: instance, show kind, show step, what follows a save or a cancel, and three flags. The
 * table repeats the expected values in full, so a change to a mode's traits has to be made here as
 * well.
 */
#include "framework/forms/RasgosModoAperturaRecogidas.h"

#include "framework/forms/PropiedadesApertura.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(RasgosModoAperturaRecogidas, EachModeHasItsInstanceShowKindShowStepSaveAndCancel)
{
    using R = RasgosModoAperturaRecogidas;
    using I = R::Instancia;
    using M = R::Muestra;
    using P = R::PasoMuestra;
    using G = R::TrasGrabar;
    using C = R::TrasCancelar;
    // Columns follow the order of these fields, so the three trailing flags read as tralvo,
    // ganchos, vuelve. For moaRecTralvo they are true, true, false; for moaRecCopia false, true,
    // true.
    const struct {
        TModoAperturaRecogidas modo;
        const char* nombre;
        I instancia;
        M muestra;
        P paso;
        G grabar;
        C cancelar;
        bool tralvo, ganchos, vuelve;
    } casos[] = {
        {moaRecRecogida, "moaRecRecogida", I::Principal, M::NoModal, P::Nada, G::Nada, C::VuelveRecogida, false, true, false},
        {moaRecIncidencia, "moaRecIncidencia", I::Principal, M::NoModal, P::Incidencia, G::Nada, C::VuelveRecogida, false, true, false},
        {moaRecCargo, "moaRecCargo", I::Principal, M::NoModal, P::Cargos, G::Nada, C::VuelveRecogida, false, true, false},
        {moaRecAddRecogida, "moaRecAddRecogida", I::Segunda, M::ModalAparte, P::NuevoTrasPerfil, G::TerminaModal, C::TerminaModal, false, true, false},
        {moaRecRegNoImp, "moaRecRegNoImp", I::Principal, M::Modal, P::Nuevo, G::Cierra, C::Cierra, false, true, false},
        {moaInfRecNoGen, "moaInfRecNoGen", I::Segunda, M::ModalAparte, P::Nuevo, G::Cierra, C::Cierra, false, true, false},
        {moaBusqRecNoGen, "moaBusqRecNoGen", I::Segunda, M::ModalAparte, P::Nuevo, G::Nada, C::VuelveRecogida, false, true, false},
        {moaGenRecDestinos, "moaGenRecDestinos", I::Principal, M::Oculta, P::Nada, G::Nada, C::Cierra, false, true, true},
        {moaRecTralvo, "moaRecTralvo", I::Tralvo, M::NoModal, P::Nada, G::Nada, C::VuelveRecogida, true, true, false},
        {moaRecDestinoNoImp, "moaRecDestinoNoImp", I::Segunda, M::ModalSobrePrincipal, P::Editar, G::Cierra, C::Cierra, false, false, false},
        {moaRecCopia, "moaRecCopia", I::Principal, M::Oculta, P::Nada, G::Nada, C::Cierra, false, true, true},
        {moaValRec, "moaValRec", I::Principal, M::Modal, P::Editar, G::Cierra, C::Cierra, false, true, false},
        {moaRecDevAsoc, "moaRecDevAsoc", I::Principal, M::Oculta, P::Nuevo, G::TerminaModal, C::Cierra, false, true, false},
    };
    // The table must have as many rows as the enum has names. A mode added to the names without a
    // row here stops the test at this point, before the loop could pass without looking at it.
    ASSERT_EQ(std::size(casos), NombresEnum<TModoAperturaRecogidas>::nombres.size());
    for (const auto& c : casos) {
        // Names the mode in a failure message, since the expectations below are shared by the
        // rows.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(nombreDe(c.modo), QString::fromLatin1(c.nombre));
        // The reverse lookup yields an optional, so a name that is not found fails the comparison
        // instead of passing for some mode.
        EXPECT_EQ(valorDe<TModoAperturaRecogidas>(QString::fromLatin1(c.nombre)), std::optional(c.modo));
        const R& r = Rasgos(c.modo);
        EXPECT_EQ(r.instancia, c.instancia);
        EXPECT_EQ(r.muestra, c.muestra);
        EXPECT_EQ(r.pasoMuestra, c.paso);
        EXPECT_EQ(r.trasGrabar, c.grabar);
        EXPECT_EQ(r.trasCancelar, c.cancelar);
        EXPECT_EQ(r.tralvo, c.tralvo);
        EXPECT_EQ(r.ganchos, c.ganchos);
        EXPECT_EQ(r.vuelveRecogida, c.vuelve);
    }
}
