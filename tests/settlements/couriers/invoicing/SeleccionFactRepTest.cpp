// The courier invoicing's choices as the server takes them: the XML selection lists (golden texts,
// well-formed, their codes read back by xmllint whatever "&", "<" or "'" they hold), the arrays of
// FiltroFactRep, the checks of the lists and the range, and the two questions of "Calcular".
#include "settlements/couriers/invoicing/form/SeleccionFactRep.h"

#include "tests/support/ProcedureCalls.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

using namespace liquidaciones;
using testsupport::s;

TEST(SeleccionFactRep, TheListsAreTheServersXmlSelectionWhatTheirCodesHold)
{
    struct Caso {
        SeleccionConTodos lista;
        QString esperado;
    };
    const Caso casos[] = {
        {{true, {s("00012")}}, QString()},
        {{false, {s("00012")}}, s("<Root> <Item Valor = '00012'/> </Root>")},
        {{false, {}}, s("<Root> </Root>")},
        {{false, {s("A&B"), s("<1>"), s("O'C")}},
         s("<Root> <Item Valor = 'A&amp;B'/> <Item Valor = '&lt;1&gt;'/> <Item Valor = 'O&apos;C'/> </Root>")},
    };
    for (const Caso& c : casos) {
        const QString xml = ListaXMLFactRep(c.lista);
        EXPECT_EQ(xml, c.esperado);
        if (xml.isEmpty())
            continue;
        // Well-formed, one item a ticked code, each read back as it was.
        ASSERT_EQ(testsupport::xpathOfXml(xml, s("count(/Root/Item)")), QString::number(c.lista.codigos.size())) << qPrintable(xml);
        // XPath counts positions from 1, hence i + 1: in the last case Item[1] is written as
        // A&amp;B and must read back as A&B.
        for (qsizetype i = 0; i < c.lista.codigos.size(); ++i)
            EXPECT_EQ(testsupport::xpathOfXml(xml, s("string(/Root/Item[%1]/@Valor)").arg(i + 1)), c.lista.codigos[i]);
    }
    EXPECT_EQ(CodigosFactRep({true, {s("A"), s("B")}}), QStringList());
    EXPECT_EQ(CodigosFactRep({false, {s("A"), s("B")}}), (QStringList{s("A"), s("B")}));
}

TEST(SeleccionFactRep, TheChecksNameTheFirstListLeftEmptyAndAnInvertedRange)
{
    struct Caso {
        SeleccionConTodos repartidores, proveedores;
        std::optional<QString> falta;
    };
    // nullopt means that nothing is lacking. The last row leaves both lists empty and expects only
    // the couriers' message, so the couriers are checked before the providers.
    const Caso casos[] = {
        {{true, {}}, {true, {}}, std::nullopt},
        {{false, {s("R1")}}, {false, {s("P1")}}, std::nullopt},
        {{false, {}}, {true, {}}, s("Debe indicar al menos un repartidor")},
        {{true, {}}, {false, {}}, s("Debe indicar al menos un proveedor")},
        {{false, {}}, {false, {}}, s("Debe indicar al menos un repartidor")},
    };
    for (const Caso& c : casos) {
        SeleccionFactRep seleccion;
        seleccion.repartidores = c.repartidores;
        seleccion.proveedores = c.proveedores;
        EXPECT_EQ(FaltaSeleccionFactRep(seleccion), c.falta);
    }
    SeleccionFactRep rango;
    // A range of one day is valid; only an end before its start, as the 9th against the 10th
    // below, gives the message.
    rango.desde = QDate(2024, 2, 10);
    rango.hasta = QDate(2024, 2, 10);
    EXPECT_EQ(RangoInvertidoFactRep(rango), std::nullopt);
    rango.hasta = QDate(2024, 2, 9);
    EXPECT_EQ(RangoInvertidoFactRep(rango), s("La fecha inicio no puede ser mayor a la fecha fin"));
}

TEST(SeleccionFactRep, TheQuestionWarnsOfTheSettledCouriersOnlyWhenThereAreSome)
{
    // The counts go shipments first, then pickups, with the same plural for 1. The plain question
    // has a space before its line breaks, the one with the warning has none.
    EXPECT_EQ(ConfirmacionFactRep(12, 3, false), s("Se verán afectados 12 envíos, 3 recogidas. \n\n¿Desea continuar?"));
    EXPECT_EQ(ConfirmacionFactRep(0, 1, true),
              s("Se verán afectados 0 envíos, 1 recogidas.\n\n¡ATENCIÓN! Existen repartidores liquidados en el rango de fechas "
                "seleccionado. Estos no se recalcularán.\n\n¿Desea continuar?"));
}
