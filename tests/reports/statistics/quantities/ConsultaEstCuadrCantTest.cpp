// The quantities pivot's query: the table of each pair of dimensions and quantity, the checks and
// their messages in order, and the fragment as the server receives it.
#include "reports/statistics/quantities/FiltroEstCuadrCant.h"
#include "reports/statistics/quantities/TablasEstCuadrCant.h"

#include "tests/support/DataModulesSupport.h"
#include "tests/support/Printers.h"

#include <QtCore/QDate>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The starting filter of the query tests: it passes every check as it stands, and each test
// changes just what it is about. Fields not set here keep the defaults of FiltroEstCuadrCant, and
// the expected texts lean on them: local shipments are left out and no service type is singled
// out.
FiltroEstCuadrCant filtroCuadrante()
{
    FiltroEstCuadrCant f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    // The visibility clause goes into the query as it is written, leading " and " included, so it
    // has to be a complete fragment. Tests about other parts clear it to keep their expected text
    // short.
    f.visibilidad = u" and (V_COD_AGE_CARGO = '000021' or V_COD_AGE_ORI = '000021' or V_COD_AGE_DES = '000021')"_s;
    return f;
}

// The ten pairs as the window's dimensions name them, the stem of their tables and the grouping
// text each appends, copied by hand from the system's description.
struct ParCuadrante {
    // Positions of the two dimensions, from 0 to 4, with a below b in each entry. The tests try
    // the swapped order themselves, so an entry written the other way round would only repeat a
    // pair.
    int a, b;
    const char* raiz;
    const char* agrupacion;
};
// Five dimensions give 5 × 4 / 2 = 10 pairs. The regional centre is grouped by AC, the charge
// branch's alias, even when it is paired with the origin or the destination, so it stands for the
// centre of the charge branch in all four of its pairs.
const ParCuadrante kPares[] = {
    {0, 1, "AGE_CAR_AGE_ORI", " group by E.V_COD_AGE_CARGO, AC.V_NOM, E.V_COD_AGE_ORI, AO.V_NOM order by V_COD_AGE_CARGO, V_COD_AGE_ORI"},
    {0, 2, "AGE_CAR_AGE_DES", " group by E.V_COD_AGE_CARGO, AC.V_NOM, E.V_COD_AGE_DES, AD.V_NOM order by V_COD_AGE_CARGO, V_COD_AGE_DES"},
    {0, 3, "AGE_CAR_TIPO_SERV", " group by E.V_COD_AGE_CARGO, AC.V_NOM, E.V_COD_TIPO_SERV, TS.V_DES order by V_COD_AGE_CARGO, V_COD_TIPO_SERV"},
    {0, 4, "AGE_CAR_CEN_REG", " group by E.V_COD_AGE_CARGO, AC.V_NOM, AC.V_COD_CR, CR.V_NOM order by V_COD_AGE_CARGO, V_COD_CR"},
    {1, 2, "AGE_ORI_AGE_DES", " group by E.V_COD_AGE_ORI, AO.V_NOM, E.V_COD_AGE_DES, AD.V_NOM order by V_COD_AGE_ORI, V_COD_AGE_DES"},
    {1, 3, "AGE_ORI_TIPO_SERV", " group by E.V_COD_AGE_ORI, AO.V_NOM, E.V_COD_TIPO_SERV, TS.V_DES order by V_COD_AGE_ORI, V_COD_TIPO_SERV"},
    {1, 4, "AGE_ORI_CEN_REG", " group by E.V_COD_AGE_ORI, AO.V_NOM, AC.V_COD_CR, CR.V_NOM order by V_COD_AGE_ORI, V_COD_CR"},
    {2, 3, "AGE_DES_TIPO_SERV", " group by E.V_COD_AGE_DES, AD.V_NOM, E.V_COD_TIPO_SERV, TS.V_DES order by V_COD_AGE_DES, V_COD_TIPO_SERV"},
    {2, 4, "AGE_DES_CEN_REG", " group by E.V_COD_AGE_DES, AD.V_NOM, AC.V_COD_CR, CR.V_NOM order by V_COD_AGE_DES, V_COD_CR"},
    {3, 4, "TIPO_SERV_CEN_REG", " group by E.V_COD_TIPO_SERV, TS.V_DES, AC.V_COD_CR, CR.V_NOM order by V_COD_TIPO_SERV, V_COD_CR"},
};
// The position is the quantity number passed to TablaCuadrante, so the order matters. The words
// are also the second part of the table names.
const char* const kCantidades[] = {"ENVIOS", "BULTOS", "KILOS"};

} // namespace

TEST(TablasEstCuadrCant, ThirtyTablesOneForEachPairAndQuantityInEitherOrder)
{
    ASSERT_EQ(TablasCuadrante().size(), 30u);
    // Collects the address of each table found. Two pairs sharing one table would leave fewer than
    // 30 entries in the end, which the comparison of names alone would report less directly.
    QSet<const TablaEstCuadrCant*> vistas;
    for (const ParCuadrante& par : kPares) {
        for (int q = 0; q < 3; ++q) {
            SCOPED_TRACE(QString::fromLatin1(par.raiz).toStdString() + " " + kCantidades[q]);
            const TablaEstCuadrCant* t = TablaCuadrante(par.a, par.b, q);
            ASSERT_NE(t, nullptr);
            // The addresses are compared and not the contents: swapping rows and columns must lead
            // to the very same entry, and so to the same grouping text.
            EXPECT_EQ(TablaCuadrante(par.b, par.a, q), t) << "the swapped pair takes the same table";
            // For pair 2 and 4 with quantity 2 this expects EST_KILOS_AGE_DES_CEN_REG: quantity
            // first, then the stem with the lower dimension ahead.
            EXPECT_EQ(QString::fromUtf16(t->tabla), u"EST_%1_%2"_s.arg(QLatin1String(kCantidades[q]), QLatin1String(par.raiz)));
            EXPECT_EQ(QString::fromUtf16(t->agrupacion), QString::fromLatin1(par.agrupacion));
            vistas.insert(t);
        }
    }
    EXPECT_EQ(vistas.size(), 30);
    // A dimension crossed with itself has no table, so the lookup answers null. The two checks
    // after the loop do the same just past the ends, with dimension 5 and quantity 3.
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(TablaCuadrante(d, d, 0), nullptr) << d;
    EXPECT_EQ(TablaCuadrante(0, 5, 0), nullptr);
    EXPECT_EQ(TablaCuadrante(0, 1, 3), nullptr);
}

TEST(TablasEstCuadrCant, EachIsATableOfTheConsultationModuleWithThePairsAndTheQuantitysColumns)
{
    DataModules m;
    for (const TablaEstCuadrCant& t : TablasCuadrante()) {
        const QString componente = QString::fromUtf16(t.componente);
        SCOPED_TRACE(componente.toStdString());
        // The entry names both a component of the module and the table it asks the server for.
        // Finding it by the first and comparing the second catches a pair of names that do not
        // belong together.
        dataset::MemTable* tabla = m.consultas.findTable(componente);
        ASSERT_NE(tabla, nullptr);
        EXPECT_EQ(tabla->logicalName(), QString::fromUtf16(t.tabla));
        EXPECT_TRUE(tabla->hasField(ColumnaDimension(t.dimension1)));
        EXPECT_TRUE(tabla->hasField(ColumnaDimension(t.dimension2)));
        EXPECT_TRUE(tabla->hasField(ColumnaCantidad(t.cantidad)));
        // Together with the three columns found above, a count of 3 leaves no room for any other:
        // two dimensions and one quantity.
        EXPECT_EQ(tabla->fieldCount(), 3);
        // The query fragment travels in this parameter, so a table that did not declare it could
        // not be filtered.
        EXPECT_TRUE(tabla->param(u"AddSQL"_s).has_value());
    }
}

TEST(ConsultaEstCuadrCant, TheWholeFragmentOfTransitAndOfDeliveryDates)
{
    FiltroEstCuadrCant f = filtroCuadrante();
    f.filas = FiltroEstCuadrCant::AgenciasOrigen;
    f.columnas = FiltroEstCuadrCant::TiposServicio;
    f.datos = FiltroEstCuadrCant::Bultos;
    ConsultaEstCuadrCant c = ConsultaCuadrante(f);
    ASSERT_NE(c.tabla, nullptr);
    EXPECT_EQ(QString::fromUtf16(c.tabla->tabla), u"EST_BULTOS_AGE_ORI_TIPO_SERV"_s);
    // The whole text is compared to pin the order of the parts: dates, excluded kinds of shipment,
    // visibility, and last the grouping, which has to close the statement.
    EXPECT_EQ(c.consulta.text(),
              u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231' and E.V_TIPO_ENV <> 'L'"
              " and (V_COD_AGE_CARGO = '000021' or V_COD_AGE_ORI = '000021' or V_COD_AGE_DES = '000021')"
              " group by E.V_COD_AGE_ORI, AO.V_NOM, E.V_COD_TIPO_SERV, TS.V_DES order by V_COD_AGE_ORI, V_COD_TIPO_SERV"_s);

    // The same filter goes on with four changes, and each shows in the text: the date column
    // becomes D_FEC_ENTR, the two service types appear joined by "or" inside brackets, the
    // exclusion of local shipments goes away, and so does the visibility clause. The brackets keep
    // the "or" from loosening the other conditions.
    f.fecha = FiltroEstCuadrCant::Fecha::Entrega;
    // The first value says whether all service types are wanted. When it is false the listed codes
    // count, and an empty list is refused, as the next test shows.
    f.tiposServicio = {false, {u"24"_s, u"48"_s}};
    f.local = true;
    f.visibilidad.clear();
    c = ConsultaCuadrante(f);
    ASSERT_NE(c.tabla, nullptr);
    EXPECT_EQ(c.consulta.text(),
              u" where E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR <= '20261231'"
              " and (E.V_COD_TIPO_SERV = '24' or E.V_COD_TIPO_SERV = '48')"
              " group by E.V_COD_AGE_ORI, AO.V_NOM, E.V_COD_TIPO_SERV, TS.V_DES order by V_COD_AGE_ORI, V_COD_TIPO_SERV"_s);
}

TEST(ConsultaEstCuadrCant, EveryCheckThatFailsLeavesItsMessageInOrderAndNothingRuns)
{
    using F = FiltroEstCuadrCant;
    struct Caso {
        const char* nombre;
        // Spoils a fresh filter for one case. Setting only the columns to charge branches is
        // enough to make both sides equal, because the rows already start there.
        std::function<void(F&)> ajusta;
        QStringList mensajes;
        QStringList titulos;
    };
    const QString mismas = QString::fromUtf16(kFilasColumnasCoinciden);
    const QString fechas = u"Debe indicar un rango de fechas"_s;
    const QString servicio = QString::fromUtf16(kFaltaTipoServicio);
    const QString envio = QString::fromUtf16(kFaltaTipoEnvio);
    const Caso casos[] = {
        {"every check passes", [](F&) {}, {}, {}},
        {"rows and columns on charge branches", [](F& f) { f.columnas = F::AgenciasCargo; }, {mismas}, {u"Error"_s}},
        {"rows and columns on regional centres", [](F& f) { f.filas = f.columnas = F::CenRegionalesCargo; }, {mismas}, {u"Error"_s}},
        {"no first day", [](F& f) { f.desde.reset(); }, {fechas}, {u"Información"_s}},
        {"no last day", [](F& f) { f.hasta.reset(); }, {fechas}, {u"Información"_s}},
        {"no service type", [](F& f) { f.tiposServicio = {false, {}}; }, {servicio}, {u"Error"_s}},
        {"no kind of shipment", [](F& f) { f.local = f.regional = f.nacional = false; }, {envio}, {u"Error"_s}},
        {"all four at once, in their order",
         [](F& f) {
             // Breaks the four checks together. All four messages are expected, so a failed check
             // must not cut the others short, and their order is fixed whatever the order of these
             // lines.
             f.filas = f.columnas = F::TiposServicio;
             f.desde.reset();
             f.tiposServicio = {false, {}};
             f.local = f.regional = f.nacional = false;
         },
         {mismas, fechas, servicio, envio},
         {u"Error"_s, u"Información"_s, u"Error"_s, u"Error"_s}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new filter for each case, so that what one breaks does not reach the next.
        F f = filtroCuadrante();
        caso.ajusta(f);
        const ConsultaEstCuadrCant c = ConsultaCuadrante(f);
        QStringList mensajes, titulos;
        for (const FilterMessage& m : c.consulta.messages()) {
            mensajes.append(m.text);
            titulos.append(m.caption);
        }
        EXPECT_EQ(mensajes, caso.mensajes);
        EXPECT_EQ(titulos, caso.titulos);
        // The table doubles as the go-ahead: it is set exactly when there are no messages. A
        // caller has to look at it before using the query.
        EXPECT_EQ(c.tabla != nullptr, caso.mensajes.isEmpty());
    }
    EXPECT_EQ(envio, u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s) << "its missing blank is kept";
}

TEST(ConsultaEstCuadrCant, OnlyTheKindsOfShipmentLeftUncheckedAreExcluded)
{
    struct Caso {
        bool l, r, n;
        const char* exclusiones;
    };
    // Seven of the eight combinations. The missing one, with all three unchecked, is refused with
    // a message and is covered by the test before. Exclusions come in the order L, R, N: with only
    // national shipments checked, the text excludes 'L' and then 'R'.
    const Caso casos[] = {
        {true, true, true, ""},
        {false, true, true, " and E.V_TIPO_ENV <> 'L'"},
        {true, false, true, " and E.V_TIPO_ENV <> 'R'"},
        {true, true, false, " and E.V_TIPO_ENV <> 'N'"},
        {false, false, true, " and E.V_TIPO_ENV <> 'L' and E.V_TIPO_ENV <> 'R'"},
        {true, false, false, " and E.V_TIPO_ENV <> 'R' and E.V_TIPO_ENV <> 'N'"},
        {false, true, false, " and E.V_TIPO_ENV <> 'L' and E.V_TIPO_ENV <> 'N'"},
    };
    for (const Caso& caso : casos) {
        FiltroEstCuadrCant f = filtroCuadrante();
        // Without the visibility clause the exclusions stand right between the dates and the
        // grouping, so the expected text can be put together from three pieces.
        f.visibilidad.clear();
        f.local = caso.l;
        f.regional = caso.r;
        f.nacional = caso.n;
        const ConsultaEstCuadrCant c = ConsultaCuadrante(f);
        EXPECT_EQ(c.consulta.text(), u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231'"_s + QString::fromLatin1(caso.exclusiones)
                                         + QString::fromUtf16(c.tabla->agrupacion))
            << caso.l << caso.r << caso.n;
    }
}

TEST(ConsultaEstCuadrCant, AQuoteInAServiceTypeCodeIsDoubled)
{
    FiltroEstCuadrCant f = filtroCuadrante();
    f.visibilidad.clear();
    f.tiposServicio = {false, {u"2'4"_s}};
    const ConsultaEstCuadrCant c = ConsultaCuadrante(f);
    // The code 2'4 has to arrive as '2''4'. A single quote would end the SQL literal early and
    // leave the rest of the code as part of the statement. The exclusion of 'L' comes from the
    // starting filter.
    EXPECT_TRUE(c.consulta.text().contains(u" and (E.V_COD_TIPO_SERV = '2''4') and E.V_TIPO_ENV <> 'L' group by"_s))
        << c.consulta.text().toStdString();
}
