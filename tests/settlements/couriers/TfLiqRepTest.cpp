// "Liquidación de repartidores" on the demo, read back from its PDF: with "Salto de página por
// repartidor" each courier starts a page of its own (pages counted), without it they share one;
// the rows and totals are the couriers' of the branch with exact amounts; both checks tell their
// message; the query builder's fragment is held byte for byte.
#include "settlements/couriers/prints/TfLiqRep.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "settlements/couriers/prints/ConsultaLiqRep.h"
#include "settlements/couriers/prints/CondicionMarcadosFactRep.h"
#include "tests/settlements/couriers/VentanasLiqRep.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace liqreptest {

// Opens the print window on the two seeded days, -3 and -2, with only the fixture's couriers
// ticked. The amounts expected in the PDF can then be added up from the seed rows without the
// demo's own data.
struct LiqRep : VentanasLiqRep {
    LiqRep()
    {
        form.reset(TfFormBase::Nuevo<TfLiqRep>());
        form->setNomMenu(u"bbtnLiqRep"_s);
        form->setCaptionMenu(u"Liquidación de repartidores"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-3)));
        form->cdeHasta->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-2)));
        // The fixture's couriers alone, not the demo's own.
        for (int i = 0; i < form->Repartidores.lista->codes().size(); ++i)
            if (!form->Repartidores.lista->codes().at(i).startsWith(u"RT"))
                form->Repartidores.lista->setItemChecked(i, false);
    }
    std::unique_ptr<TfLiqRep> form;
};

// The page of each courier, in page order.
QStringList paginasDe(const QString& texto)
{
    QStringList out;
    // The extracted text ends its pages with a form feed; skipping empty parts drops the piece
    // after the last one, which would count as a page too many.
    for (const QString& p : texto.split(u'\f', Qt::SkipEmptyParts)) {
        QStringList reps;
        for (const QString& rep : {u"RT1"_s, u"RT2"_s, u"RT3"_s})
            if (p.contains(u"Repartidor: "_s + rep))
                reps << rep;
        // A page naming all three couriers gives RT1+RT2+RT3. A page naming none still adds an
        // empty entry, so the page count is kept.
        out << reps.join(u'+');
    }
    return out;
}

TEST(TfLiqRep, ThePageBreakStartsEachCourierOnAPageOfItsOwnWithoutItTheyShareOne)
{
    LiqRep l;
    // No value means the PDF could not be read as text, and the test is skipped. An empty list
    // would mean that no preview opened, which the size check below catches.
    const std::optional<QStringList> con = l.previsualizaciones([&] { l.form->bImprimirClick(); });
    if (!con)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_EQ(con->size(), 1);
    EXPECT_EQ(paginasDe((*con)[0]), (QStringList{u"RT1"_s, u"RT2"_s, u"RT3"_s}));
    // RT1: 10 + 4 deliveries for 30,10 + 12,20, and two pickups of 2,35.
    EXPECT_TRUE((*con)[0].contains(u"47,00"_s)) << (*con)[0].toStdString();
    // A courier of the demo who was unticked in the constructor must not reach the print.
    EXPECT_FALSE((*con)[0].contains(u"Repartidor Uno"_s));

    // The first print was made with the box untouched, so it also shows that the page break is on
    // by default.
    l.form->cbSaltoPaginaRep->setChecked(false);
    const std::optional<QStringList> sin = l.previsualizaciones([&] { l.form->bImprimirClick(); });
    ASSERT_TRUE(sin && sin->size() == 1);
    EXPECT_EQ(paginasDe((*sin)[0]), QStringList{u"RT1+RT2+RT3"_s});
}

TEST(TfLiqRep, BothEmptyDatesAndNoCourierGiveTwoMessagesAndNoPrint)
{
    LiqRep l;
    l.form->cdeDesde->setDate(std::nullopt);
    l.form->cdeHasta->setDate(std::nullopt);
    l.form->Repartidores.lista->checkAll(false);
    MessageBoxRecorder cajas;
    const std::optional<QStringList> textos = l.previsualizaciones([&] { l.form->bImprimirClick(); });
    // One click gives both messages, so the date check does not end the run before the courier
    // check; two empty dates count as one fault.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos un repartidor"_s}));
    if (textos) {
        EXPECT_TRUE(textos->isEmpty());
    }
}

TEST(ConsultaLiqRep, TheFragmentsAreHeldByteForByte)
{
    // Fixed days, not offsets from today, because the text is compared literally.
    const QDate desde(2026, 12, 1);
    const QDate hasta(2026, 12, 31);
    struct Caso {
        const char* nombre;
        liquidaciones::FiltroLiqRep filtro;
        QString texto;
    };
    // In the first case RT1 is listed but the "all" flag wins, and no courier condition is
    // written. In the second the parentheses around the or are needed: and binds tighter, so
    // without them O'R would match on other dates and branches too.
    const Caso casos[] = {
        {"every courier", {desde, hasta, {true, {u"RT1"_s}}, u"000001"_s},
         u" where (FR.D_FEC_REP between '20261201' and '20261231') and FR.V_COD_AGE = '000001'"_s},
        {"two couriers, a quote doubled", {desde, hasta, {false, {u"RT1"_s, u"O'R"_s}}, u"000001"_s},
         u" where (FR.D_FEC_REP between '20261201' and '20261231') and FR.V_COD_AGE = '000001' and (FR.V_COD_REP = 'RT1' or "
         "FR.V_COD_REP = 'O''R')"_s},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const QueryFragment f = liquidaciones::ConsultaLiqRep(k.filtro);
        EXPECT_TRUE(f.isValid());
        EXPECT_EQ(f.text(), k.texto);
    }
    // A missing start date and an empty choice of couriers are reported together, one message
    // each; the end date given does not make up for the start.
    const QueryFragment fallos = liquidaciones::ConsultaLiqRep({std::nullopt, hasta, {false, {}}, u"000001"_s});
    ASSERT_EQ(fallos.messages().size(), 2);
    EXPECT_EQ(fallos.messages()[0].caption, u"Error"_s);
}

TEST(CondicionMarcadosFactRep, TheMarkedDaysGoAsDayLiteralsUnderTheAlias)
{
    // No marks must give an empty text: an " and ()" appended to a query would not be valid SQL.
    EXPECT_EQ(liquidaciones::CondicionMarcadosFactRep({}, u"LR"_s), QString());
    // The fragment starts with " and " because it is appended to a where that already exists, and
    // its outer parentheses keep several days together as one condition.
    EXPECT_EQ(liquidaciones::CondicionMarcadosFactRep({{QDate(2026, 12, 30), u"RT1"_s}}, u"LR"_s),
              u" and ((LR.D_FECHA = '20261230' and LR.V_COD_REP = 'RT1'))"_s);
    EXPECT_EQ(liquidaciones::CondicionMarcadosFactRep({{QDate(2026, 12, 30), u"RT1"_s}, {QDate(2027, 1, 2), u"O'R"_s}}, u"LRE"_s),
              u" and ((LRE.D_FECHA = '20261230' and LRE.V_COD_REP = 'RT1') or (LRE.D_FECHA = '20270102' and LRE.V_COD_REP = 'O''R'))"_s);
}

} // namespace liqreptest
