/*
 * Exercises the in-memory update of the assignment list after a shipment gets or loses its
 * courier. ListaAsignable builds a small table with a known cursor, ActualizaFilaAsignacion
 * changes the row with the given key, and the filter text from FiltroListaAsignacion decides
 * whether that row stays in view. The tests then read the rows, the cursor and the change flag.
 * The last test applies the filter texts to the table itself, to prove that its expression parser
 * accepts them.
 */
#include "distribution/assignment/FilaAsignacion.h"

#include "platform/core/DateTime.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The values are positional. ASIG is written when a courier is given and ALTA when the courier is
// empty; the unassigned filter accepts TRAN, RCD and PNR and excludes INCI.
const EstadosInfAsigRep kEstadosFila{u"ASIG"_s, u"ALTA"_s, u"TRAN"_s, u"RCD"_s, u"PNR"_s, u"INCI"_s};

// Four shipments in transit, none assigned, the cursor on the given one (1-based).
struct ListaAsignable {
    // The courier and the three dates are left unset, which is what makes the rows unassigned and
    // keeps them out of any date range.
    explicit ListaAsignable(int actual)
    {
        tabla.setFields(dataset::FieldDefParser::parse(
            u"`V_COD_AGE_CARGO` t6 KR; `V_COD_AGE_ORI` t6 KR; `V_ALBARAN` t10 KR; `V_COD_REP` t5; `D_FEC_ENTR` dt; "
            "`V_COD_TIPO_EST` t4; `D_FECHA` dt; `D_FEC_HORA_ASIG_REP` dt."_s));
        tabla.open();
        for (const char* albaran : {"0000000001", "0000000002", "0000000003", "0000000004"})
            tabla.insertRows({{{u"V_COD_AGE_CARGO"_s, u"000001"_s},
                               {u"V_COD_AGE_ORI"_s, u"000001"_s},
                               {u"V_ALBARAN"_s, QString::fromLatin1(albaran)},
                               {u"V_COD_TIPO_EST"_s, u"TRAN"_s}}},
                             false);
        // Forgets the inserts as pending changes, so a later hasChanges can only come from the
        // update under test.
        tabla.clearChanges();
        tabla.setRecNo(actual);
    }
    QString albaran() const { return tabla.value(u"V_ALBARAN"_s).toString(); }
    // Lists the rows that pass the current filter, since recordCount leaves out the filtered ones.
    // valueAt counts from 0, while setRecNo counts from 1.
    QStringList albaranes()
    {
        QStringList todos;
        for (int i = 0; i < tabla.recordCount(); ++i)
            todos << tabla.valueAt(i, tabla.fieldIndex(u"V_ALBARAN"_s)).toString();
        return todos;
    }
    dataset::MemTable tabla;
};

// Sets no dates, so the filter tests the state alone; with a date range these rows would fail it,
// having no delivery date.
FiltroInfAsigRep SinAsignarFila()
{
    FiltroInfAsigRep f;
    f.estadoRep = EstadoRepInfAsigRep::SinAsignar;
    return f;
}

TEST(FilaAsignacionTest, AnAssignedRowLeavesTheUnassignedListAndTheCursorGoesToItsNeighbour)
{
    const QString filtro = FiltroListaAsignacion(SinAsignarFila(), kEstadosFila);
    const struct {
        int actual;
        const char* asignado;
        const char* queda; // the row the cursor ends on
    } casos[] = {
        {2, "0000000002", "0000000003"}, // the next one
        {4, "0000000004", "0000000003"}, // the last one's previous
        {1, "0000000003", "0000000001"}, // another row: the cursor stays
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.asignado);
        ListaAsignable l(c.actual);
        // The row goes from TRAN to ASIG, which the unassigned filter does not accept, so four
        // rows become three. With the cursor on row 2 the next row takes its place; on row 4 there
        // is no next one and the cursor falls back to row 3.
        ActualizaFilaAsignacion(l.tabla, u"000001"_s, u"000001"_s, QString::fromLatin1(c.asignado), u"REP01"_s, std::nullopt,
                                kEstadosFila, filtro);
        EXPECT_FALSE(l.albaranes().contains(QString::fromLatin1(c.asignado)));
        EXPECT_EQ(l.albaranes().size(), 3);
        EXPECT_EQ(l.albaran(), QString::fromLatin1(c.queda));
        EXPECT_FALSE(l.tabla.hasChanges()) << "an edit in memory only";
    }
}

TEST(FilaAsignacionTest, TheRowTakesTheCourierTheDateAndTheStateOrTheRegisteredStateWithoutACourier)
{
    ListaAsignable l(2);
    // The empty filter keeps the row in view after its state changes, so the cursor stays on it
    // and its fields can be read.
    ActualizaFilaAsignacion(l.tabla, u"000001"_s, u"000001"_s, u"0000000002"_s, u"REP01"_s, QDate(2026, 12, 24), kEstadosFila, QString());
    EXPECT_EQ(l.albaran(), u"0000000002"_s);
    EXPECT_EQ(l.tabla.value(u"V_COD_REP"_s).toString(), u"REP01"_s);
    EXPECT_EQ(l.tabla.value(u"V_COD_TIPO_EST"_s).toString(), u"ASIG"_s);
    EXPECT_EQ(l.tabla.value(u"D_FEC_ENTR"_s), core::Variant(core::DateTime::fromDate(QDate(2026, 12, 24))));

    // An empty courier clears the field and brings the state ALTA, but a missing date means "leave
    // it": 2026-12-24 from the first call must survive.
    ActualizaFilaAsignacion(l.tabla, u"000001"_s, u"000001"_s, u"0000000002"_s, QString(), std::nullopt, kEstadosFila, QString());
    EXPECT_EQ(l.tabla.value(u"V_COD_REP"_s).toString(), QString());
    EXPECT_EQ(l.tabla.value(u"V_COD_TIPO_EST"_s).toString(), u"ALTA"_s);
    EXPECT_EQ(l.tabla.value(u"D_FEC_ENTR"_s), core::Variant(core::DateTime::fromDate(QDate(2026, 12, 24))));

    // Without the state variables the state stays.
    ActualizaFilaAsignacion(l.tabla, u"000001"_s, u"000001"_s, u"0000000002"_s, u"REP02"_s, std::nullopt, {}, QString());
    // The courier is still written when the state variables are empty; only the state is left
    // alone, at the ALTA of the call before.
    EXPECT_EQ(l.tabla.value(u"V_COD_REP"_s).toString(), u"REP02"_s);
    EXPECT_EQ(l.tabla.value(u"V_COD_TIPO_EST"_s).toString(), u"ALTA"_s);
}

TEST(FilaAsignacionTest, AShipmentOutOfTheListChangesNoRow)
{
    // Delivery note 0000000002 is in the list, but under origin 000001 and not 000002. All parts
    // of the key must match, not just the number.
    ListaAsignable l(3);
    ActualizaFilaAsignacion(l.tabla, u"000001"_s, u"000002"_s, u"0000000002"_s, u"REP01"_s, std::nullopt, kEstadosFila,
                            FiltroListaAsignacion(SinAsignarFila(), kEstadosFila));
    EXPECT_EQ(l.albaranes().size(), 4);
    EXPECT_EQ(l.albaran(), u"0000000003"_s);
    // Moves to the row with the same delivery note to see that it kept TRAN.
    l.tabla.setRecNo(2);
    EXPECT_EQ(l.tabla.value(u"V_COD_TIPO_EST"_s).toString(), u"TRAN"_s);
}

} // namespace

namespace {

TEST(FilaAsignacionTest, EveryFormOfTheListsFilterCompilesOnTheList)
{
    // Three date kinds by three courier states give nine filter texts.
    for (FechaInfAsigRep fecha : {FechaInfAsigRep::Transito, FechaInfAsigRep::Entrega, FechaInfAsigRep::Asignacion})
        for (EstadoRepInfAsigRep estado : {EstadoRepInfAsigRep::Todos, EstadoRepInfAsigRep::Asignado, EstadoRepInfAsigRep::SinAsignar}) {
            ListaAsignable l(1);
            FiltroInfAsigRep f;
            f.tipoFecha = fecha;
            f.estadoRep = estado;
            f.desde = QDate(2026, 12, 1);
            f.hasta = QDate(2026, 12, 31);
            // Chosen states are added only here, so the nine texts also cover the "in" list of
            // states.
            if (estado == EstadoRepInfAsigRep::Todos)
                f.estados = {false, {u"TRAN"_s}};
            const QString filtro = FiltroListaAsignacion(f, kEstadosFila);
            SCOPED_TRACE(filtro.toStdString());
            // Setting the text and switching the filter on are checked together, so an error
            // raised at either step fails the case.
            EXPECT_NO_THROW({
                l.tabla.setFilter(filtro);
                l.tabla.setFiltered(true);
            });
            EXPECT_EQ(l.tabla.recordCount(), 0) << "no row has a date in the range";
        }
}

} // namespace
