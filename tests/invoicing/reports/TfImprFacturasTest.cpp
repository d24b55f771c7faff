/*
 * Checks the print choice dialog without running it modally: each test creates the dialog and
 * reads its controls, or sets them and clicks its buttons in code, then reads result() and Modo().
 * The radio group governs the two check boxes, and Modo() gives the outcome as three flags. The
 * boxes are set with the second option chosen, because going back to the first checks both again.
 */
#include "invoicing/reports/TfImprFacturas.h"

#include "platform/widgets/RadioGroup.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// The dialog's captions, as the system shows them.
TEST(TfImprFacturas, ItsCaptionsAreTheSystems)
{
    const std::unique_ptr<TfImprFacturas> d(TfFormBase::Nuevo<TfImprFacturas>());
    EXPECT_EQ(d->windowTitle(), u"Impresión de facturación"_s);
    EXPECT_EQ(d->rgFacturas->title(), u" Informes a imprimir "_s);
    EXPECT_EQ(d->rgFacturas->columns(), 2);
    const std::pair<QAbstractButton*, const char16_t*> textos[] = {
        {d->rgFacturas->button(0), u"Configurado para el cliente"}, {d->rgFacturas->button(1), u"Seleccionar impresión"},
        {d->chbFacturas, u"Facturas"},          {d->chbFacturasDet, u"Facturas detalladas"},
        {d->bImprimir, u"Imprimir"},            {d->bCerrar, u"Cerrar"}};
    for (const auto& [control, texto] : textos)
        EXPECT_EQ(control->text(), QString::fromUtf16(texto));
}

// "Seleccionar impresión" enables both boxes; back on "Configurado para el cliente" they are
// disabled and checked again. "Imprimir" gives the choice, "Cerrar" refuses.
TEST(TfImprFacturas, TheChoiceGivesTheKindsToPrint)
{
    struct Caso {
        const char* nombre;
        int opcion;
        bool facturas, detalladas;
        bool configurado, esperadasFacturas, esperadasDetalladas;
    };
    // The two ticks after the option are what the test sets; the last three values are what Modo()
    // must give. In the first case both ticks are cleared, yet option 0 still yields true for both
    // kinds.
    const Caso casos[] = {
        {"configurado", 0, false, false, true, true, true},
        {"ambas", 1, true, true, false, true, true},
        {"solo detalladas", 1, false, true, false, false, true},
        {"ninguna", 1, false, false, false, false, false},
    };
    for (const Caso& caso : casos) {
        const std::unique_ptr<TfImprFacturas> d(TfFormBase::Nuevo<TfImprFacturas>());
        EXPECT_FALSE(d->chbFacturas->isEnabled()) << caso.nombre;
        EXPECT_TRUE(d->chbFacturas->isChecked() && d->chbFacturasDet->isChecked()) << caso.nombre;
        // Each case goes through option 1, so that option 0 is a real change back and not the
        // untouched opening state.
        d->rgFacturas->setItemIndex(1);
        EXPECT_TRUE(d->chbFacturas->isEnabled() && d->chbFacturasDet->isEnabled()) << caso.nombre;
        d->chbFacturas->setChecked(caso.facturas);
        d->chbFacturasDet->setChecked(caso.detalladas);
        d->rgFacturas->setItemIndex(caso.opcion);
        if (caso.opcion == 0) {
            EXPECT_TRUE(!d->chbFacturas->isEnabled() && d->chbFacturas->isChecked() && d->chbFacturasDet->isChecked()) << caso.nombre;
        }
        // Accepting does not require a tick: the last case closes as accepted with neither kind
        // chosen.
        d->bImprimir->click();
        EXPECT_EQ(d->result(), QDialog::Accepted) << caso.nombre;
        EXPECT_EQ(d->Modo().configurado, caso.configurado) << caso.nombre;
        EXPECT_EQ(d->Modo().facturas, caso.esperadasFacturas) << caso.nombre;
        EXPECT_EQ(d->Modo().detalladas, caso.esperadasDetalladas) << caso.nombre;
    }
    const std::unique_ptr<TfImprFacturas> d(TfFormBase::Nuevo<TfImprFacturas>());
    d->bCerrar->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
}
