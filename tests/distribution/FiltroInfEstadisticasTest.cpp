// The conditions of the readings by branch and of the mobility statistics, golden text for each
// setting that changes them, and the messages of the settings they refuse, in order.
#include "distribution/reports/FiltroInfEstMovilidad.h"
#include "distribution/reports/FiltroInfLecturasPorAgencia.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Begins with " and " because the fragment takes it over unchanged.
const QString kVisibilidadEst = u" and (V_COD_AGE_CARGO = '000001' or V_COD_AGE_ORI = '000001' or V_COD_AGE_DES = '000001')"_s;

// A valid filter to start from. Its two dates differ, so swapped limits would show in the text,
// and whatever is not set here stays at the struct's default.
FiltroInfLecturasPorAgencia lecturasEst()
{
    FiltroInfLecturasPorAgencia f;
    f.desde = QDate(2026, 3, 2);
    f.hasta = QDate(2026, 3, 9);
    f.visibilidad = kVisibilidadEst;
    return f;
}

// Puts caption and text in one string, such as "Error: Debe indicar al menos una agencia", so that
// a single comparison covers the kind of message, its words and the order.
QStringList mensajesEst(const QueryFragment& c)
{
    QStringList out;
    for (const FilterMessage& m : c.messages())
        out.append(m.caption + u": "_s + m.text);
    return out;
}

} // namespace

// The expected text is put together from fixed pieces: date first, then the condition of the
// setting under test, then the shipment types and the visibility. A new condition in another
// position would break every case that uses it.
TEST(FiltroInfLecturasPorAgencia, EachSettingAddsItsConditionBeforeTheTypesAndTheVisibility)
{
    // Both limits are inclusive here, unlike the conditions on date-time columns that end with "<"
    // the next day.
    const QString transito = u" where E.D_FECHA >= '20260302' and E.D_FECHA <= '20260309'"_s;
    // Present under the defaults because local starts out false; each type switched off gives one
    // "<>" of this kind.
    const QString tipos = u" and V_TIPO_ENV <> 'L'"_s;
    struct Caso {
        const char* que;
        FiltroInfLecturasPorAgencia filtro;
        QString esperado;
    };
    QList<Caso> casos;
    casos.append({"the defaults: transit dates, every branch, operation and type, local shipments out", lecturasEst(),
                  transito + tipos + kVisibilidadEst});
    FiltroInfLecturasPorAgencia f = lecturasEst();
    // Moves the range to the reading's date-time column and adds the hours, padded to two digits:
    // QTime(7, 5) has to come out as 07:05.
    f.porLectura = true;
    f.de = QTime(7, 5);
    f.a = QTime(18, 30);
    casos.append({"by reading: day and minute, whatever the date format",
                  f, u" where ET.D_FEC_HORA_LEC >= '20260302 07:05' and ET.D_FEC_HORA_LEC <= '20260309 18:30'"_s + tipos + kVisibilidadEst});
    f = lecturasEst();
    f.todasAgencias = false;
    // Joined by "or" in the order of the list; the quote in 00'12 is doubled.
    f.agencias = {u"000002"_s, u"00'12"_s};
    casos.append({"the checked branches", f, transito + u" and (PL.V_COD_AGE = '000002' or PL.V_COD_AGE = '00''12')"_s + tipos + kVisibilidadEst});
    f = lecturasEst();
    // A null string is a choice in itself, "is null", and differs from the untouched default,
    // which adds no condition on the operation.
    f.operativa = QString();
    casos.append({"\"Ninguna\": readings without operation", f, transito + u" and PL.V_OPERATIVA is null"_s + tipos + kVisibilidadEst});
    f.operativa = u"LL2"_s;
    casos.append({"one operation", f, transito + u" and PL.V_OPERATIVA = 'LL2'"_s + tipos + kVisibilidadEst});
    f = lecturasEst();
    // Type and subtype go inside the same parentheses; the cases below show when the subtype drops
    // out.
    f.tipo = u"OT"_s;
    f.subtipo = u"P"_s;
    casos.append({"\"Plataforma\" with \"Paquetes\": one pair of parentheses", f,
                  transito + u" and (PL.V_TIPO = 'OT' and PL.V_SUBTIPO = 'P')"_s + tipos + kVisibilidadEst});
    // subtipo is still P from the case above, so the missing V_SUBTIPO proves that it is ignored
    // for this type, not that it was empty.
    f.tipo = u"O"_s;
    casos.append({"\"Origen\" ignores the subtype", f, transito + u" and (PL.V_TIPO = 'O')"_s + tipos + kVisibilidadEst});
    f = lecturasEst();
    // f is assigned afresh to get rid of that subtype: the platform alone, with none chosen.
    f.tipo = u"OT"_s;
    casos.append({"a platform of every subtype", f, transito + u" and (PL.V_TIPO = 'OT')"_s + tipos + kVisibilidadEst});
    f = lecturasEst();
    // Turning local on removes the 'L' condition and turning nacional off adds the 'N' one. With
    // the visibility cleared, the text ends right after the types.
    f.local = true;
    f.nacional = false;
    f.visibilidad.clear();
    casos.append({"national out, local in, an administrator's session", f, transito + u" and V_TIPO_ENV <> 'N'"_s});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const QueryFragment consulta = ConsultaInfLecturasPorAgencia(c.filtro);
        EXPECT_TRUE(consulta.isValid());
        EXPECT_EQ(consulta.text(), c.esperado);
    }
}

// Two stages of checks. Dates and branches are looked at together and can give two messages; the
// types are looked at once those pass, so the row without branch or type expects the branch
// message alone.
TEST(FiltroInfLecturasPorAgencia, DatesAndBranchesAreCheckedTogetherAndTheTypesOnlyAfterThem)
{
    const QString fechas = u"Información: Debe indicar un rango de fechas"_s;
    const QString agencias = u"Error: Debe indicar al menos una agencia"_s;
    const QString tipos = u"Error: Debe indicar al menos un tipo de envío(local, regional o nacional)"_s;
    // The flags say what is given, not what is missing; an empty esperados means that the filter
    // is accepted.
    const struct {
        const char* que;
        bool conDesde, conHasta, algunaAgencia, algunTipo;
        QStringList esperados;
    } casos[] = {
        {"no \"Hasta\" and no branch: both messages", true, false, false, false, {fechas, agencias}},
        {"no \"Desde\"", false, true, true, true, {fechas}},
        {"no branch, no type: the branch alone", true, true, false, false, {agencias}},
        {"no shipment type", true, true, true, false, {tipos}},
        {"all given", true, true, true, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfLecturasPorAgencia f = lecturasEst();
        if (!c.conDesde)
            f.desde.reset();
        if (!c.conHasta)
            f.hasta.reset();
        // False in each row, so that an empty list of branches counts as a fault.
        f.todasAgencias = false;
        if (c.algunaAgencia)
            f.agencias = {u"000001"_s};
        // local keeps its default, false, so with both of these off no type is left.
        f.regional = f.nacional = c.algunTipo;
        const QueryFragment consulta = ConsultaInfLecturasPorAgencia(f);
        EXPECT_EQ(mensajesEst(consulta), c.esperados);
    }
}

// One fragment feeds two queries, the summary and the detail, and both are compared for each kind
// of date.
TEST(FiltroInfEstMovilidad, TheDateKindsTheBranchesAndTheFixedConditionsInOrder)
{
    // The comparison is literal, so the runs of spaces inside these strings are part of the
    // expected text and must not be tidied up.
    const QString fijas = u" and EE.V_COD_TIPO_EST in ('4','12') and EE.B_ULT = 1  and E.V_COD_AGE_CARGO <> E.V_COD_AGE_DES"
                          " and E.V_COD_TIPO_SERV in (select V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_EST_MOV)"
                          " and not exists(select B_ACTIVA from AGENCIAS                where V_COD = E.V_COD_AGE_DES"
                          "                  and B_CHK_1 = 1)"_s;
    const QString visibilidad = u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s;
    using Fecha = FiltroInfEstMovilidad::Fecha;
    // Transit and delivery compare plain dates with "<=". The state's column also holds the hour,
    // so its range ends before the next day: until 31 December becomes < '20270101'.
    const struct {
        const char* que;
        Fecha fecha;
        bool todas;
        QString esperado;
    } casos[] = {
        {"\"Tránsito\"", Fecha::Transito, true, u"((E.D_FECHA >= '20261228') and (E.D_FECHA <= '20261231'))"_s},
        {"\"Entrega\"", Fecha::Entrega, true, u"((E.D_FEC_ENTR >= '20261228') and (E.D_FEC_ENTR <= '20261231'))"_s},
        {"\"Estado\": the whole last day, the next one excluded, across the year", Fecha::Estado, true,
         u"((EE.D_FEC_HORA_ALTA >= '20261228') and (EE.D_FEC_HORA_ALTA < '20270101'))"_s},
        {"the checked destinations", Fecha::Entrega, false,
         u"((E.D_FEC_ENTR >= '20261228') and (E.D_FEC_ENTR <= '20261231')) and (E.V_COD_AGE_DES = '000002' or E.V_COD_AGE_DES = '000001')"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        FiltroInfEstMovilidad f;
        f.fecha = c.fecha;
        f.desde = QDate(2026, 12, 28);
        f.hasta = QDate(2026, 12, 31);
        f.todasAgencias = c.todas;
        // Filled in for every row, also where todasAgencias is true: the first three then show
        // that the list is ignored. The conditions follow the list's order, 000002 before 000001,
        // without sorting.
        f.agencias = {u"000002"_s, u"000001"_s};
        f.visibilidad = visibilidad;
        const QueryFragment consulta = ConsultaInfEstMovilidad(f);
        ASSERT_TRUE(consulta.isValid());
        // The condition common to both texts. The summary adds a grouping and an order; the detail
        // adds its "order by" with no space before it, which still parses because the condition
        // ends in a closing parenthesis.
        const QString condicion = u"where "_s + c.esperado + fijas + visibilidad;
        EXPECT_EQ(AddSQLEstMovilidad(consulta), condicion + u" group by E.V_COD_AGE_DES, A.V_NOM order by E.V_COD_AGE_DES"_s);
        EXPECT_EQ(AddSQLEstMovilidadDet(consulta), condicion + u"order by E.V_COD_AGE_DES"_s);
    }
}

// hasta is given and desde is not: half a range counts as none. The missing destination is
// reported in the same pass, after the date.
TEST(FiltroInfEstMovilidad, AMissingDateAndNoDestinationGiveBothMessages)
{
    FiltroInfEstMovilidad f;
    f.hasta = QDate(2026, 12, 31);
    f.todasAgencias = false;
    // The parentheses around the list are needed: the preprocessor would otherwise take the comma
    // inside the braces as a separator of macro arguments.
    EXPECT_EQ(mensajesEst(ConsultaInfEstMovilidad(f)),
              (QStringList{u"Información: Debe indicar un rango de fechas"_s, u"Error: Debe indicar al menos una agencia de destino"_s}));
}
