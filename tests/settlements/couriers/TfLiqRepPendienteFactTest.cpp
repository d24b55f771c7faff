// "Pendiente de facturar" on the demo: a range ending today is refused by the server before the
// validation is asked; an unsettled worked day gives its text; a settled range is validated and
// the window closes with OK; the command waits for its right, which the base finds only on the
// current database.
#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/settlements/couriers/VentanasLiqRep.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/StoredImage.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace liqreptest {

// Opens the validation window with the given right and leaves its dates and ticks as the window
// sets them, so the first test can check those defaults and the others change what they need.
struct PendienteFact : VentanasLiqRep {
    explicit PendienteFact(const QString& derecho = u"LE"_s) : VentanasLiqRep(derecho)
    {
        form.reset(TfFormBase::Nuevo<TfLiqRepPendienteFact>());
        form->setNomMenu(u"bbtnFactRep"_s);
        form->setCaptionMenu(u"Facturar repartidores"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Both ends are day offsets from today, negative for the past and included in the range: -3,
    // -3 is the single day three days ago.
    void rango(int desde, int hasta)
    {
        form->cdeFecInicio->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(desde)));
        form->cdeFecFin->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(hasta)));
    }
    std::unique_ptr<TfLiqRepPendienteFact> form;
};

TEST(TfLiqRepPendienteFact, TheListsHoldTheCouriersInvoicedAsCouriersAndTheBranchsProvidersAllTicked)
{
    PendienteFact p;
    EXPECT_EQ(p.form->Repartidores.lista->codes(), (QStringList{u"RT1"_s, u"RT2"_s, u"RT3"_s}));
    // PN1, seeded under branch 000002, must not appear: the list holds the session branch's
    // providers.
    EXPECT_EQ(p.form->Proveedores.lista->codes(), (QStringList{u"PRV01"_s, u"PRV02"_s, u"PT1"_s, u"PT2"_s}));
    EXPECT_EQ(p.form->Repartidores.lista->checkedCodes().size(), 3);
    EXPECT_TRUE(p.form->Proveedores.todos->isChecked());
    // The end date starts at today, a value the server refuses, so a user has to move it back
    // before a validation can succeed.
    EXPECT_EQ(p.form->cdeFecFin->date()->date(), QDate::currentDate());
    EXPECT_TRUE(p.form->bAceptar->isEnabled());
}

TEST(TfLiqRepPendienteFact, EachRefusalShowsItsTextAndAValidRangeIsValidatedOnce)
{
    PendienteFact p;
    // The fixture's providers alone: the demo's own couriers have a validation of two days ago.
    for (int i = 0; i < p.form->Proveedores.lista->codes().size(); ++i)
        if (!p.form->Proveedores.lista->codes().at(i).startsWith(u"PT"))
            p.form->Proveedores.lista->setItemChecked(i, false);
    // One refused range: the text expected after the question, and whether the refusal comes from
    // ValidaLiqRep itself or before it is called.
    struct Caso {
        const char* nombre;
        int desde;
        int hasta;
        QString texto;
        bool validaLlamado;
    };
    // Day -2 holds RT3's worked day without a mark, so -3 to -1 is refused for it; -20 to -15 lies
    // before the seeded courier days and finds none.
    const Caso casos[] = {
        {"the last day is today", -3, 0, u"La fecha final no puede ser igual o superior a la actual"_s, false},
        {"a worked day without the monitor's mark", -3, -1, u"Existe una jornada de repartidor sin marcar como \"Liquidada\""_s, true},
        {"no worked day", -20, -15, u"No existe ninguna jornada liquidada en el rango de fechas seleccionado"_s, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        MessageBoxRecorder cajas(QMessageBox::Yes);
        p.rango(k.desde, k.hasta);
        // The log grows through the whole test, so mid(antes) below looks at this case's calls
        // alone.
        const qsizetype antes = p.metodos().size();
        p.form->bAceptarClick();
        ASSERT_EQ(cajas.boxes().size(), 2);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"Se van a validar las liquidaciones dentro del rango de fecha indicado. ¿Desea continuar?"_s);
        EXPECT_EQ(cajas.boxes()[1].title, u"Información"_s);
        EXPECT_EQ(cajas.boxes()[1].text, k.texto);
        EXPECT_EQ(p.metodos().mid(antes).contains(u"ValidaLiqRep"_s), k.validaLlamado);
        EXPECT_TRUE(p.form->isVisible());
    }

    // Answering No asks nothing of the server.
    {
        MessageBoxRecorder cajas(QMessageBox::No);
        // The same range is accepted further down, so here it can only be the answer No that stops
        // it.
        p.rango(-3, -3);
        const qsizetype antes = p.metodos().size();
        p.form->bAceptarClick();
        EXPECT_EQ(p.metodos().size(), antes);
    }

    MessageBoxRecorder cajas(QMessageBox::Yes);
    // All three couriers have their mark on day -3. Stretching the range to -2 would take in RT3's
    // unmarked day and be refused.
    p.rango(-3, -3);
    p.form->bAceptarClick();
    EXPECT_EQ(cajas.texts().value(1), u"Proceso finalizado"_s);
    EXPECT_EQ(p.form->result(), QDialog::Accepted);
    // One provider/courier pair for each courier: had a refused range above stored anything,
    // further pairs would show here.
    EXPECT_EQ(QString::fromUtf8(testsupport::storedBlob(p.o.server->databaseFile(),
                                                        u"SELECT group_concat(V_COD_PROVE || '/' || V_COD_REP, ' ') FROM (SELECT * FROM "
                                                        "LIQ_REP_VALIDADAS WHERE V_COD_REP LIKE 'RT%' ORDER BY V_COD_REP)"_s)),
              u"PT1/RT1 PT1/RT2 PT2/RT3"_s);
}

TEST(TfLiqRepPendienteFact, AnEmptyDateStopsBeforeTheQuestion)
{
    PendienteFact p;
    // Yes is ready for a question that should not come; if it were asked, its text would join the
    // list and fail the comparison.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    p.form->cdeFecFin->setDate(std::nullopt);
    p.form->bAceptarClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar un rango de fechas"_s});
}

TEST(TfLiqRepPendienteFact, AReadOnlyProfileOrAHistoricalDatabaseLeavesAceptarDisabled)
{
    {
        // Closed in its own scope because the base sets global pointers and its destructor clears
        // them. Ending it after the second fixture was built would leave that one without reports
        // module and profiles.
        PendienteFact p(u"SL"_s);
        EXPECT_FALSE(p.form->bAceptar->isEnabled());
    }
    // Built with the default right, which enables the button in the first test, so the database
    // name alone accounts for it being disabled. The form is declared after v and so goes before
    // it.
    VentanasLiqRep v;
    SesionActiva.BaseDatosActiva = u"HIST2026"_s;
    std::unique_ptr<TfLiqRepPendienteFact> form(TfFormBase::Nuevo<TfLiqRepPendienteFact>());
    form->setNomMenu(u"bbtnFactRep"_s);
    form->show();
    EXPECT_FALSE(form->bAceptar->isEnabled());
}

} // namespace liqreptest
