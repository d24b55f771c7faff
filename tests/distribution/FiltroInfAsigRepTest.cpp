/*
 * Pins down the SQL text and the messages that the assignment filter produces. ConsultaInfAsigRep
 * turns one FiltroInfAsigRep into two server queries, for the assignable and the non-assignable
 * shipments, which share their first part and differ in the condition that follows it.
 * FiltroListaAsignacion turns the same filter into a different text, applied to the list already
 * in memory. The expected strings are compared whole, so the order of the conditions and every
 * space count.
 */
#include "distribution/assignment/FiltroInfAsigRep.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A shipment is assignable when its state and service type are not barred, it is not blocked, and
// its date allows it today. The date allows it with no customer or modified date, with the
// modified date today, or with the customer date today and no modified one; B_REC_DEL_DES must be
// 0 in each case. A resolved incident lifts the date rule, but not the others.
const QString kAsignable =
    u" and not exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)"
    " and not exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS"
    " where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)"
    " and ((E.D_FEC_ENTR_CLI is null and E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0) or"
    " ((E.D_FEC_ENTR_CLI = dbo.FN_D_FECHA(getDate())) and (E.D_FEC_ENTR_MOD_DES is null) and (E.B_REC_DEL_DES = 0)) or"
    " ((E.D_FEC_ENTR_MOD_DES = dbo.FN_D_FECHA(getDate())) and (E.B_REC_DEL_DES = 0)) or"
    " exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN and EI.B_RESUELTA = 1))"
    " and not exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
    " and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)"_s;

// The opposite of kAsignable, so a shipment belongs to one list or the other; a change to one
// condition needs its mirror here. One reason is enough. A customer date of today with a modified
// date of tomorrow lands here, because the modified date wins, unless a resolved incident exists.
const QString kNoAsignable =
    u" and ((exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)) or"
    " (exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS"
    " where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)) or"
    " (((E.D_FEC_ENTR_MOD_DES is not null and (E.D_FEC_ENTR_MOD_DES <> dbo.FN_D_FECHA(getDate()))) or (E.B_REC_DEL_DES = 1) or"
    " (E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0 and E.D_FEC_ENTR_CLI is not null"
    " and (E.D_FEC_ENTR_CLI <> dbo.FN_D_FECHA(getDate())))) and not exists(select EI.I_ID from ENV_INCIDENCIAS EI"
    " where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN"
    " and EI.B_RESUELTA = 1)) or (exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB"
    " where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)))"_s;

// Handed in by the caller and expected unchanged at the very end of both queries.
const QString kVisibilidad = u" and E.V_COD_AGE_DES = '000100'"_s;
// Expected only while all states are accepted; choosing states by hand removes it.
const QString kCrearInci = u"V_COD_TIPO_EST <> (select V_VALOR from VAR_GEN where V_NOM = 'EstCrearInci')"_s;
// The unassigned condition works by state and not by an empty courier. It too disappears once
// states are chosen by hand.
const QString kSinAsignar = u"V_COD_TIPO_EST in (select V_VALOR from VAR_GEN where V_NOM in ('EstTransito', 'EstRecCenDis',"
                            " 'EstPenNuevoRep'))"_s;

// The fields not set here keep their defaults, which the first case shows to be delivery date,
// unassigned and all states.
FiltroInfAsigRep Diciembre()
{
    FiltroInfAsigRep f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

struct CasoFragmento {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* nombre;
    FiltroInfAsigRep filtro;
    // The conditions between the branch and the list's own condition.
    QString comun;
};

// Adds nothing of its own; it gives the cases a suite name and access to GetParam.
class FragmentoInfAsigRep : public testing::TestWithParam<CasoFragmento> {};

TEST_P(FragmentoInfAsigRep, BothListsShareTheFilterAndAddTheirOwnConditionBeforeTheVisibility)
{
    const CasoFragmento& caso = GetParam();
    const ConsultasInfAsigRep c = ConsultaInfAsigRep(caso.filtro, u"000100"_s, kVisibilidad);
    // Stops before the text comparison, as a refused filter has messages rather than a query to
    // compare.
    ASSERT_TRUE(c.asignable.isValid());
    EXPECT_EQ(c.asignable.text(), caso.comun + kAsignable + kVisibilidad);
    EXPECT_EQ(c.noAsignable.text(), caso.comun + kNoAsignable + kVisibilidad);
}

// Applies a change to a fresh December filter, so cases cannot affect one another. The lambda must
// take its argument by reference; by value it would change a copy and the default filter would be
// returned.
FiltroInfAsigRep Con(auto cambia)
{
    FiltroInfAsigRep f = Diciembre();
    cambia(f);
    return f;
}

// Both ends are included for the delivery date. The transit date works the same way, but the
// assignment column also holds a time: its end is "< '20270101'", so a shipment assigned on 31
// December at 18:00 still counts, which "<= '20261231'" would drop.
const QString kEntrega = u" where E.D_FEC_ENTR >= '20261201' and E.D_FEC_ENTR <= '20261231' and V_COD_AGE_DES = '000100'"_s;

INSTANTIATE_TEST_SUITE_P(
    Filtros, FragmentoInfAsigRep,
    testing::Values(
        CasoFragmento{"SinAsignarTodosLosEstados", Diciembre(), kEntrega + u" and "_s + kSinAsignar + u" and "_s + kCrearInci},
        CasoFragmento{"Transito", Con([](auto& f) { f.tipoFecha = FechaInfAsigRep::Transito; f.estadoRep = EstadoRepInfAsigRep::Todos; }),
                      u" where E.D_FECHA >= '20261201' and E.D_FECHA <= '20261231' and V_COD_AGE_DES = '000100' and "_s + kCrearInci},
        CasoFragmento{"AsignacionHastaElDiaSiguiente",
                      Con([](auto& f) { f.tipoFecha = FechaInfAsigRep::Asignacion; f.estadoRep = EstadoRepInfAsigRep::Asignado; }),
                      u" where E.D_FEC_HORA_ASIG_REP >= '20261201' and E.D_FEC_HORA_ASIG_REP < '20270101'"
                      " and V_COD_AGE_DES = '000100' and "_s
                          + kCrearInci + u" and isnull(E.V_COD_REP, '') <> ''"_s},
        CasoFragmento{"EstadosElegidosSinAsignarNoAnadeNada",
                      Con([](auto& f) { f.estados = {false, {u"0010"_s, u"O'1"_s}}; }),
                      kEntrega + u" and EE.V_COD_TIPO_EST in ('0010', 'O''1')"_s},
        CasoFragmento{"AsignadoConEstadosElegidos",
                      Con([](auto& f) { f.estados = {false, {u"0010"_s}}; f.estadoRep = EstadoRepInfAsigRep::Asignado; }),
                      kEntrega + u" and EE.V_COD_TIPO_EST in ('0010') and isnull(E.V_COD_REP, '') <> ''"_s},
        CasoFragmento{"ListasDeServiciosYSalidas",
                      Con([](auto& f) {
                          // Chosen values become equalities joined with "or" inside brackets, so
                          // that the "or" does not reach the neighbouring conditions.
                          f.tiposServ = {false, {u"01"_s, u"02"_s}};
                          // A single value keeps the brackets too.
                          f.salidasRuta = {false, {u"S1"_s}};
                          // Any courier and all states together leave kCrearInci as the only
                          // condition on state.
                          f.estadoRep = EstadoRepInfAsigRep::Todos;
                      }),
                      kEntrega + u" and (E.V_COD_TIPO_SERV = '01' or E.V_COD_TIPO_SERV = '02') and (E.V_COD_SAL_RUTA = 'S1') and "_s
                          + kCrearInci},
        CasoFragmento{"FranjasYHorarios",
                      Con([](auto& f) {
                          // Choosing a state drops both default state conditions, leaving the time
                          // slot and schedule parts easy to see after it.
                          f.estados = {false, {u"1"_s}};
                          f.franja = FranjaInfAsigRep::Manana;
                          // Yes needs just one end of the hour range to be filled; No, in the next
                          // case, needs both to be null.
                          f.concertado = ThreeWay::Yes;
                          f.modificados = ThreeWay::No;
                      }),
                      kEntrega + u" and EE.V_COD_TIPO_EST in ('1') and (E.V_FRANJA_HORARIA = 'M')"
                                 " and ((E.SD_HORA_ENV_INI is not null) or (E.SD_HORA_ENV_FIN is not null))"
                                 " and E.B_MODIF_DEST = 0"_s},
        CasoFragmento{"SinFranjaYSinHorario",
                      Con([](auto& f) {
                          f.estados = {false, {u"1"_s}};
                          // "No slot" is matched as a single space, not as null or an empty text.
                          f.franja = FranjaInfAsigRep::SinFranja;
                          f.concertado = ThreeWay::No;
                          f.modificados = ThreeWay::Yes;
                      }),
                      kEntrega + u" and EE.V_COD_TIPO_EST in ('1') and (E.V_FRANJA_HORARIA = ' ')"
                                 " and ((E.SD_HORA_ENV_INI is null) and (E.SD_HORA_ENV_FIN is null))"
                                 " and E.B_MODIF_DEST = 1"_s}),
    [](const testing::TestParamInfo<CasoFragmento>& i) { return std::string(i.param.nombre); });

TEST(ConsultaInfAsigRep, EachMissingPieceLeavesItsMessageInOrderAndTheFocusOnTheEmptyDate)
{
    // A widget needs a running QApplication, so the test program must create one before this test.
    QWidget desde;
    FiltroInfAsigRep f;
    // Only the start date is set; half a range counts as no range.
    f.desde = QDate(2026, 12, 1);
    f.focoDesde = &desde;
    f.focoHasta = &desde;
    // "Not all" together with an empty list is what triggers a message; the same holds for the
    // route departures and states below.
    f.tiposServ = {false, {}};
    f.salidasRuta = {false, {}};
    f.estados = {false, {}};
    const ConsultasInfAsigRep c = ConsultaInfAsigRep(f, u"000100"_s, {});
    // The checks do not stop at the first failure: the four messages arrive together, in the order
    // dates, service types, departures, states. The assert also protects the indexing that
    // follows.
    ASSERT_EQ(c.asignable.messages().size(), 4);
    EXPECT_EQ(c.asignable.messages()[0].text, u"Debe indicar un rango de fechas"_s);
    EXPECT_EQ(c.asignable.messages()[0].caption, u"Información"_s);
    EXPECT_EQ(c.asignable.messages()[0].focus.data(), &desde);
    EXPECT_EQ(c.asignable.messages()[1].text, u"Debe indicar al menos un tipo de servicio"_s);
    EXPECT_EQ(c.asignable.messages()[1].caption, u"Error"_s);
    EXPECT_EQ(c.asignable.messages()[2].text, u"Debe indicar al menos una salida ruta"_s);
    EXPECT_EQ(c.asignable.messages()[3].text, u"Debe indicar al menos un estado"_s);
    // The second query is refused as well, so neither list can be loaded from a bad filter.
    EXPECT_FALSE(c.noAsignable.isValid());
}

TEST(ConsultaInfAsigRep, TheDateCaptionNamesTransitOrElseDelivery)
{
    EXPECT_EQ(TituloFechaInfAsigRep(FechaInfAsigRep::Transito), u"Fecha tránsito"_s);
    EXPECT_EQ(TituloFechaInfAsigRep(FechaInfAsigRep::Entrega), u"Fecha entrega"_s);
    EXPECT_EQ(TituloFechaInfAsigRep(FechaInfAsigRep::Asignacion), u"Fecha entrega"_s);
}

TEST(FiltroListaAsignacion, TheLastFilterBecomesTheListsFilter)
{
    // Positional again: the third, fourth and fifth values form the unassigned "in" list and the
    // sixth is the excluded state.
    const EstadosInfAsigRep e{u"0005"_s, u"0001"_s, u"0002"_s, u"0003"_s, QString(), u"0099"_s};
    // This text runs on the list in memory, so it has no table aliases or subqueries, the state
    // codes are written as values and the dates carry dashes.
    struct Caso {
        FiltroInfAsigRep filtro;
        QString esperado;
    } casos[] = {
        {Diciembre(),
         u"V_COD_TIPO_EST in ('0002', '0003', '') and V_COD_TIPO_EST <> '0099'"
         " and D_FEC_ENTR >= '2026-12-01' and D_FEC_ENTR <= '2026-12-31'"_s},
        {Con([](auto& f) { f.estadoRep = EstadoRepInfAsigRep::Asignado; f.tipoFecha = FechaInfAsigRep::Asignacion; }),
         u"isnull(V_COD_REP, '') <> '' and D_FEC_HORA_ASIG_REP >= '2026-12-01' and D_FEC_HORA_ASIG_REP < '2027-01-01'"_s},
        {Con([](auto& f) {
             // With any courier there is no courier condition, so the text starts at the date;
             // chosen states go last, in brackets.
             f.estadoRep = EstadoRepInfAsigRep::Todos;
             f.tipoFecha = FechaInfAsigRep::Transito;
             f.estados = {false, {u"0005"_s, u"0007"_s}};
         }),
         u"D_FECHA >= '2026-12-01' and D_FECHA <= '2026-12-31' and (V_COD_TIPO_EST in ('0005', '0007'))"_s},
        {Con([](auto& f) { f.estados = {false, {u"0005"_s}}; }),
         u"D_FEC_ENTR >= '2026-12-01' and D_FEC_ENTR <= '2026-12-31' and (V_COD_TIPO_EST in ('0005'))"_s},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FiltroListaAsignacion(c.filtro, e), c.esperado);
}

} // namespace
