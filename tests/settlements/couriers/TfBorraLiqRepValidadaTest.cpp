// "Deshacer validación de liquidación de repartidores" on the demo: the branch's validations of the
// range are listed; an invoiced one is reported and kept while the others marked are undone; no
// mark asks and then says so; an empty list does nothing; "&Borrar" waits for its right.
#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/DateEdit.h"
#include "tests/settlements/couriers/VentanasLiqRep.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace liqreptest {

// Opens the undo window on the base's demo server and loads its list once, so a test starts with
// the rows already fetched. The base is built first because the window needs its server and
// profiles table; the form, a member of the derived struct, is destroyed before the base takes
// them down.
struct BorraLiqRep : VentanasLiqRep {
    explicit BorraLiqRep(const QString& derecho = u"LE"_s) : VentanasLiqRep(derecho)
    {
        form.reset(TfFormBase::Nuevo<TfBorraLiqRepValidada>());
        // The menu name has to match a row of the base's profiles table, which is how the right in
        // derecho reaches this window.
        form->setNomMenu(u"bbtnFactRep"_s);
        form->setCaptionMenu(u"Facturar repartidores"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The demo's validations: REP01's day before yesterday, REP02's of last month (invoiced).
        form->cdeFecInicio->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-45)));
        form->cdeFecFin->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-1)));
        form->CargaLiqRepValidadas();
    }
    dataset::MemTable& tabla() const { return fcdmConsultas->tbConsLiqRepValidada; }
    // Walks the live table and leaves its cursor at the end, so whatever needs a current row
    // afterwards must locate it again.
    QStringList filas() const
    {
        QStringList out;
        for (tabla().first(); !tabla().eof(); tabla().next())
            out.append(tabla().value(u"V_COD_REP"_s).toString() + u'/' + tabla().value(u"V_NOM_REP"_s).toString());
        return out;
    }
    // The cell click acts on the table's current row, hence the locate first. A failed ASSERT here
    // leaves marca alone, not the test that called it.
    void marca(const QString& rep)
    {
        ASSERT_TRUE(tabla().locate(u"V_COD_REP"_s, rep));
        form->grdFormBaseCellClick();
    }
    std::unique_ptr<TfBorraLiqRepValidada> form;
};

TEST(TfBorraLiqRepValidada, AnInvoicedValidationIsReportedAndKeptTheOtherIsUndone)
{
    BorraLiqRep b;
    EXPECT_EQ(b.filas(), (QStringList{u"REP02/Repartidor Dos"_s, u"REP01/Repartidor Uno"_s}));
    {
        // The inner scope ends this recorder before the next one starts, so the count of two
        // further down holds the second click's boxes alone.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        b.form->bBorrarClick();
        EXPECT_EQ(cajas.texts(), (QStringList{u"Se van a borrar las liquidaciones validadas dentro del rango de fecha indicado. ¿Desea continuar?"_s,
                                              u"Debe seleccionar al menos una liquidación"_s}));
    }
    b.marca(u"REP01"_s);
    b.marca(u"REP02"_s);
    MessageBoxRecorder cajas(QMessageBox::Yes);
    b.form->bBorrarClick();
    ASSERT_EQ(cajas.boxes().size(), 2);
    EXPECT_EQ(cajas.boxes()[1].title, u"Información"_s);
    EXPECT_EQ(cajas.boxes()[1].text, u"Al menos una de las liquidaciones no han podido ser borradas por estar ya facturada"_s);
    // The test does not reload, so REP01 has to leave the table through the command itself.
    EXPECT_EQ(b.filas(), QStringList{u"REP02/Repartidor Dos"_s});
    EXPECT_TRUE(b.form->isVisible());
}

TEST(TfBorraLiqRepValidada, AnEmptyListDoesNothingNotEvenAsk)
{
    BorraLiqRep b;
    b.form->cdeFecInicio->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-100)));
    b.form->cdeFecFin->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-90)));
    b.form->CargaLiqRepValidadas();
    EXPECT_TRUE(b.filas().isEmpty());
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // Counted after the reload, whose own calls would otherwise spoil the comparison; an equal
    // size means the click sent nothing to the server.
    const qsizetype antes = b.metodos().size();
    b.form->bBorrarClick();
    EXPECT_TRUE(cajas.boxes().isEmpty());
    EXPECT_EQ(b.metodos().size(), antes);
}

TEST(TfBorraLiqRepValidada, AReadOnlyProfileLeavesBorrarDisabled)
{
    BorraLiqRep b(u"SL"_s);
    EXPECT_FALSE(b.form->bBorrar->isEnabled());
    EXPECT_TRUE(b.form->bAplicar->isEnabled());
}

} // namespace liqreptest
