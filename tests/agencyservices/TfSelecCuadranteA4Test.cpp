/*
 * Opens the dialog through its registered name and works it from inside the modal call, once per
 * case. The registration object and the session guard stay alive for the whole test, because the
 * dialog is looked up by name and exchanges its value through SesionActiva. The modal result tells
 * accepted from cancelled; the quadrant itself is read from CuadranteInicioA4.
 */
#include "agencyservices/TfSelecCuadranteA4.h"

#include "agencyservices/RegistraServiciosAgencia.h"
#include "base/appGlobales.h"
#include "framework/forms/VentanaAbierta.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TfSelecCuadranteA4Test, AceptarSetsTheChosenQuadrantAndCancelarKeepsTheOldOne)
{
    const struct {
        bool acepta;
        int cuadrante;
    } casos[] = {{true, 3}, {true, 1}, {false, 2}};
    testsupport::SesionActivaGuard sesion;
    const core::Registrations registro = RegistraServiciosAgencia();
    TfFormBase origen;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.acepta << " " << c.cuadrante);
        SesionActiva.CuadranteInicioA4 = 4;
        SesionActiva.PideCuadranteA4 = true;
        // Set up before the modal call, which returns once a button has closed the dialog.
        alMostrarse<TfSelecCuadranteA4>([&](TfSelecCuadranteA4& f) {
            EXPECT_EQ(f.windowTitle(), u"Cuadrante de inicio A4"_s);
            EXPECT_EQ(f.Cuadrante(), 4) << "the current quadrant is chosen when shown";
            auto* boton = f.findChild<QAbstractButton*>(u"pnlCuadrante"_s + QString::number(c.cuadrante));
            ASSERT_TRUE(boton);
            boton->click();
            (c.acepta ? f.bAcepta : f.bCancela)->click();
        });
        const std::optional<int> r = AbreModalRegistrada(u"TfSelecCuadranteA4"_s, origen, {});
        ASSERT_TRUE(r);
        EXPECT_EQ(*r == QDialog::Accepted, c.acepta);
        // Case {false, 2} presses pnlCuadrante2 and then cancels, so the 4 set above must remain;
        // {true, 3} leaves 3.
        EXPECT_EQ(SesionActiva.CuadranteInicioA4, c.acepta ? c.cuadrante : 4);
        EXPECT_TRUE(SesionActiva.PideCuadranteA4) << "the caller clears the prompt";
    }
}
