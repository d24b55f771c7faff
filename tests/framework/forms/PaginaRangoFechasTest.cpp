/*
 * Checks a page with a from box and a to box, from its layout to the filter it fills and the
 * condition that filter puts on a query. The page places its boxes by a Disposicion, fills in
 * today when shown and copies its days and editors into a FiltroRangoFechas. The filter then
 * either completes a QueryFragment or fails it with a message that names the box to focus. The
 * filter is also tested on its own, with plain line edits in place of the boxes.
 */
#include "framework/forms/PaginaRangoFechas.h"

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "platform/widgets/DateEdit.h"

#include <QtTest/QTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

core::DateTime dia(int y, int m, int d)
{
    return core::DateTime::fromDate(QDate(y, m, d));
}

// An empty cell or a widget that is not a label gives an empty text, so a misplaced label fails
// the comparison instead of crashing the test.
QString textoEn(const QGridLayout& rejilla, int fila, int columna)
{
    const QLayoutItem* item = rejilla.itemAtPosition(fila, columna);
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? label->text() : QString();
}

// A tab with a choice above its range, placed before the boxes.
class PaginaConEleccion : public PaginaRangoFechas {
public:
    // With diferida the boxes wait for ColocaCajas, and fila 1 keeps row 0 free for the choice.
    // Adding the choice first is what puts it ahead of the boxes in the tab order.
    PaginaConEleccion() : PaginaRangoFechas(u"tsFechas"_s, u"Fechas"_s, Disposicion{.fila = 1, .diferida = true})
    {
        eleccion = new QLineEdit(this);
        Rejilla().addWidget(eleccion, 0, 1);
        ColocaCajas();
    }
    QLineEdit* eleccion = nullptr;
};

} // namespace

TEST(PaginaRangoFechas, TheBoxesLieUnderTheirLabelsWhereTheDispositionSays)
{
    struct Caso {
        const char* nombre;
        PaginaRangoFechas::Disposicion disposicion;
    };
    const Caso casos[] = {
        {"default", {}},
        {"below a choice, two columns wide", {.fila = 1, .columnas = 2}},
        {"in a group, with a mnemonic", {.textoDesde = u"&Desde"_s, .enGrupo = true}},
        {"both with mnemonics", {.textoDesde = u"&Desde"_s, .textoHasta = u"&Hasta"_s}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const PaginaRangoFechas::Disposicion& d = caso.disposicion;
        PaginaRangoFechas pagina(u"tsRangoFechas"_s, u"Rango de fechas"_s, d);
        EXPECT_EQ(pagina.objectName(), u"tsRangoFechas"_s);
        EXPECT_EQ(pagina.cdeDesde->objectName(), u"cdeDesde"_s);
        EXPECT_EQ(pagina.cdeHasta->objectName(), u"cdeHasta"_s);
        auto* grupo = pagina.findChild<QGroupBox*>(u"gbFechas"_s);
        // The group box must exist exactly when the disposition asks for it; without one,
        // findChild gives null.
        ASSERT_EQ(grupo != nullptr, d.enGrupo);
        if (grupo) {
            EXPECT_EQ(grupo->title(), u"Rango de fechas"_s);
            EXPECT_EQ(&pagina.Lienzo(), grupo);
        }
        EXPECT_EQ(pagina.cdeDesde->parentWidget(), &pagina.Lienzo());
        const QGridLayout& rejilla = pagina.Rejilla();
        // text() keeps the ampersand, so the label can be compared with the disposition's text as
        // written.
        EXPECT_EQ(textoEn(rejilla, d.fila, 0), d.textoDesde);
        EXPECT_EQ(textoEn(rejilla, d.fila + 1, 0), d.textoHasta);
        // The from box lies in row fila and the to box in the next one, both in column 1 beside
        // their labels. With fila 1 and columnas 2 they take rows 1 and 2, each two columns wide.
        for (auto [caja, fila] : {std::pair{pagina.cdeDesde, d.fila}, std::pair{pagina.cdeHasta, d.fila + 1}}) {
            int f = -1, c = -1, filas = 0, columnas = 0;
            rejilla.getItemPosition(rejilla.indexOf(caja), &f, &c, &filas, &columnas);
            EXPECT_EQ(f, fila);
            EXPECT_EQ(c, 1);
            EXPECT_EQ(columnas, d.columnas);
        }
        const auto* desde = qobject_cast<const QLabel*>(rejilla.itemAtPosition(d.fila, 0)->widget());
        // A label's mnemonic works only through its buddy, which must be the line edit inside the
        // box. Without an ampersand no buddy is set: with only textoDesde given as &Desde, the to
        // label has none.
        EXPECT_EQ(desde->buddy(), d.textoDesde.contains(u'&') ? pagina.cdeDesde->lineEdit() : nullptr);
        const auto* hasta = qobject_cast<const QLabel*>(rejilla.itemAtPosition(d.fila + 1, 0)->widget());
        EXPECT_EQ(hasta->buddy(), d.textoHasta.contains(u'&') ? pagina.cdeHasta->lineEdit() : nullptr);
    }
}

TEST(PaginaRangoFechas, ShowingFillsTodayOnlyWhereEmptyAndReadingGivesTheDaysAndTheirEditors)
{
    PaginaRangoFechas pagina(u"tsFechas"_s, u"Fechas"_s);
    // Set before the page is shown, to prove that PasoMostrar fills only the box that is still
    // empty.
    pagina.cdeHasta->setDate(dia(2026, 12, 31));
    pagina.PasoMostrar();
    ASSERT_TRUE(pagina.cdeDesde->date());
    EXPECT_EQ(pagina.cdeDesde->date()->date(), QDate::currentDate());
    EXPECT_EQ(pagina.cdeHasta->date()->date(), QDate(2026, 12, 31)) << "a date given stays";

    pagina.show();
    // Selecting everything makes the typed text replace today's date instead of adding to it.
    pagina.cdeDesde->lineEdit()->selectAll();
    QTest::keyClicks(pagina.cdeDesde->lineEdit(), u"01/03/2026"_s);
    FiltroRangoFechas mostrado;
    // LeeMostrado leaves the pending text alone and gives the day the box already held, while Lee
    // below takes the text in first.
    pagina.LeeMostrado(mostrado);
    EXPECT_EQ(mostrado.desde, QDate::currentDate()) << "a text being typed is not yet the box's day";
    EXPECT_EQ(mostrado.focoDesde.data(), pagina.cdeDesde);
    EXPECT_EQ(mostrado.focoHasta.data(), pagina.cdeHasta);

    FiltroRangoFechas leido;
    pagina.Lee(leido);
    EXPECT_EQ(leido.desde, QDate(2026, 3, 1)) << "reading takes the typed text first";
    EXPECT_EQ(leido.hasta, QDate(2026, 12, 31));
    pagina.cdeHasta->setDate(std::nullopt);
    // Reads into the same filter, which still holds 31 December, so an empty box must clear the
    // old bound and not just skip it.
    pagina.Lee(leido);
    EXPECT_FALSE(leido.hasta);
}

// The expected focus also tells the outcome: null means both bounds are there and the query stays
// valid. With both missing, the from box wins.
TEST(PaginaRangoFechas, AMissingBoundFailsTheQueryFocusingTheFirstEmptyBox)
{
    QLineEdit desde, hasta;
    struct Caso {
        std::optional<QDate> desde, hasta;
        QWidget* foco;
    };
    const Caso casos[] = {
        {std::nullopt, QDate(2026, 1, 2), &desde},
        {QDate(2026, 1, 1), std::nullopt, &hasta},
        {std::nullopt, std::nullopt, &desde},
        {QDate(2026, 1, 1), QDate(2026, 1, 2), nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.foco == &desde ? "desde" : caso.foco ? "hasta" : "complete");
        FiltroRangoFechas filtro;
        filtro.desde = caso.desde;
        filtro.hasta = caso.hasta;
        filtro.focoDesde = &desde;
        filtro.focoHasta = &hasta;
        QueryFragment consulta(QueryFragment::Start::And);
        EXPECT_EQ(filtro.RangoCompleto(consulta), caso.foco == nullptr);
        EXPECT_EQ(consulta.isValid(), caso.foco == nullptr);
        if (caso.foco) {
            // One message is expected even when both bounds are missing. The assertion also guards
            // first(), which needs a list that is not empty.
            ASSERT_EQ(consulta.messages().size(), 1);
            EXPECT_EQ(consulta.messages().first().text, u"Debe indicar un rango de fechas"_s);
            EXPECT_EQ(consulta.messages().first().caption, u"Información"_s);
            EXPECT_EQ(consulta.messages().first().focus.data(), caso.foco);
        }
    }
}

TEST(PaginaRangoFechas, DeferredBoxesComeAfterTheControlsAboveThemInTheTabOrder)
{
    PaginaConEleccion pagina;
    EXPECT_EQ(pagina.Rejilla().itemAtPosition(1, 1)->widget(), pagina.cdeDesde);
    EXPECT_EQ(pagina.Rejilla().itemAtPosition(2, 1)->widget(), pagina.cdeHasta);
    QWidget* siguiente = pagina.eleccion->nextInFocusChain();
    // Skips widgets that Tab does not stop at, such as labels. The focus chain is a ring and the
    // choice itself takes Tab, so the loop ends.
    while (!(siguiente->focusPolicy() & Qt::TabFocus))
        siguiente = siguiente->nextInFocusChain();
    EXPECT_EQ(siguiente, pagina.cdeDesde->lineEdit());
    const QList<QLabel*> etiquetas = pagina.findChildren<QLabel*>();
    // Exactly two labels show that the boxes were placed once, by ColocaCajas and not by the base
    // constructor as well.
    ASSERT_EQ(etiquetas.size(), 2);
    EXPECT_EQ(etiquetas[0]->text(), u"Desde"_s);
}
