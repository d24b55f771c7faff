/*
 * Checks the text of the charges query without running it on a server. A case starts from one base
 * filter, changes a few settings and hands it to ConsultaInfCargos with a user and a visibility
 * condition. Valid filters must give an exact where part, placed straight after the columns of
 * SelectInfCargos; faulty ones must give an invalid query and an exact list of messages. The
 * column list is then checked by itself, for a branch user and for another user.
 */
#include "settlements/charges/FiltroInfCargos.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Handed to the query as ready SQL and expected back unchanged as the last condition, so it starts
// with its own " and ".
const QString kVisibilidadInfCargos = u" and (C.V_COD_AGE_CARGA = '000001' or C.V_COD_AGE_SOP = '000001')"_s;
// The charge date is compared with "<=" on the last day itself, unlike the last state's date,
// which needs the following day as its limit.
const QString kFechasInfCargos = u" where C.D_FECHA >= '20261201' and C.D_FECHA <= '20261231'"_s;

// The range ends on 31 December so that a limit set on the next day has to move into another year:
// 20261231 becomes 20270101.
FiltroInfCargos filtroBaseInfCargos()
{
    FiltroInfCargos f;
    f.desde = QDate(2026, 12, 1);
    f.hasta = QDate(2026, 12, 31);
    return f;
}

// Both users carry branch 000001 and differ in the flag alone, so a different result for the same
// filter comes from being a branch user, not from the code.
const UsuarioInfCargos kAgenciaInfCargos{true, u"000001"_s};
const UsuarioInfCargos kAdminInfCargos{false, u"000001"_s};

// One filter change with the SQL it must add. The case gives either the middle piece, which the
// test wraps in dates and visibility, or the complete where part.
struct CasoInfCargos {
    const char* nombre;
    // Works on a fresh base filter for each case, so settings never carry over from one case to
    // another.
    std::function<void(FiltroInfCargos&)> ajusta;
    UsuarioInfCargos usuario;
    // The where part between the charge dates and the visibility.
    QString esperado;
    // The whole where part instead, when the case changes the dates.
    QString completo = {};
};

class ConsultaInfCargosGolden : public ::testing::TestWithParam<CasoInfCargos> {};

// An empty "completo" means the expected text is put together: "Additional" becomes the December
// dates, then " and TC.V_TIPO = 'A'", then the visibility. A case that adds nothing, such as
// "Defaults", leaves the dates directly followed by the visibility.
TEST_P(ConsultaInfCargosGolden, GivesTheWherePartOfItsSettings)
{
    const CasoInfCargos& caso = GetParam();
    FiltroInfCargos f = filtroBaseInfCargos();
    caso.ajusta(f);
    const ConsultaCargos c = ConsultaInfCargos(f, caso.usuario, kVisibilidadInfCargos);
    // Stops here on an invalid query and shows its first message, which says more than a
    // difference between two SQL texts would.
    ASSERT_TRUE(c.isValid()) << qPrintable(c.donde.messages().value(0).text);
    const QString esperado = caso.completo.isEmpty() ? kFechasInfCargos + caso.esperado + kVisibilidadInfCargos : caso.completo;
    EXPECT_EQ(c.donde.text().toStdString(), esperado.toStdString());
    // Nothing is inserted between the two parts, so the where part has to bring its own leading
    // space.
    EXPECT_EQ(c.text().toStdString(), QString(SelectInfCargos(caso.usuario) + esperado).toStdString()) << "the columns, then the where part";
}

// The false turns off "all", leaving the codes as the whole choice. An empty list therefore means
// nothing is ticked, which is a different setting from all.
SeleccionConTodos marcados(QStringList codigos)
{
    return {false, std::move(codigos)};
}

// Left open after the comma: the case appends the replacement date and the closing bracket, with a
// different date for each end of the range.
const QString kEstadoEE = u"isnull(EE.D_FEC_HORA_ALTA_EST_ULT, "_s;
const QString kEstadoRE = u"isnull(RE.D_FEC_HORA_ALTA_EST_ULT, "_s;

// In "LastState" a charge without a shipment state reads as 20010101 at the lower end; that is
// below 20261201, so the shipment side fails and the pickup side alone decides. In "Customers" the
// upper code is empty and adds no condition, while the lower one is trimmed to 00001 and the list
// still applies beside it. The same customer conditions are written twice, on E for shipments and
// on R for pickups.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultaInfCargosGolden,
    ::testing::Values(
        CasoInfCargos{"Defaults", [](FiltroInfCargos&) {}, kAdminInfCargos, QString()},
        // The last state: both ends as 'yyyymmdd', the last day through "<" on the next one, also
        // across the year's end; a null state date read as days no recent range holds.
        CasoInfCargos{"LastState", [](FiltroInfCargos& f) { f.tipoFecha = FechaInfCargos::AltaUltEstado; }, kAdminInfCargos, QString(),
                      u" where ((("_s + kEstadoEE + u"'20010101') >= '20261201') and ("_s + kEstadoEE
                          + u"'19991231') < '20270101')) or (("_s + kEstadoRE + u"'20010101') >= '20261201') and ("_s + kEstadoRE
                          + u"'19991231') < '20270101')))"_s + kVisibilidadInfCargos},
        CasoInfCargos{"Additional", [](FiltroInfCargos& f) { f.tipo = TipoInfCargos::Adicional; }, kAdminInfCargos,
                      u" and TC.V_TIPO = 'A'"_s},
        CasoInfCargos{"SecondKindAndTickedTypes",
                      [](FiltroInfCargos& f) {
                          // Kind and ticked types are separate conditions that both apply. The
                          // quote in K'M must come out doubled, as 'K''M', or it would end the
                          // literal early.
                          f.tipo = TipoInfCargos::Extra;
                          f.tipos = marcados({u"SEG"_s, u"K'M"_s});
                      },
                      kAdminInfCargos, u" and TC.V_TIPO = 'E' and (C.V_COD_TIPO_CAR = 'SEG' or C.V_COD_TIPO_CAR = 'K''M')"_s},
        CasoInfCargos{"Marks",
                      [](FiltroInfCargos& f) {
                          // Claimed and cancelled are compared as flags, but the resolution has no
                          // flag here: its answer is whether the resolution time is null.
                          f.reclamados = ThreeWay::Yes;
                          f.anulados = ThreeWay::No;
                          f.resolucion = ThreeWay::Yes;
                      },
                      kAdminInfCargos, u" and C.B_RECLAM = 1 and C.B_ANULADO = 0 and C.D_FEC_HORA_RESOL is not null"_s},
        CasoInfCargos{"MarksTheOtherWay",
                      [](FiltroInfCargos& f) {
                          // The opposite answers give real conditions too, zero and "is null", so
                          // "No" is not the same as leaving the setting alone.
                          f.reclamados = ThreeWay::No;
                          f.anulados = ThreeWay::Yes;
                          f.resolucion = ThreeWay::No;
                          f.origen = OrigenInfCargos::Manual;
                      },
                      kAdminInfCargos, u" and C.B_RECLAM = 0 and C.B_ANULADO = 1 and C.D_FEC_HORA_RESOL is null and I_TIPO_AUTO = 0"_s},
        CasoInfCargos{"Automatic", [](FiltroInfCargos& f) { f.origen = OrigenInfCargos::Automatico; }, kAdminInfCargos,
                      u" and I_TIPO_AUTO <> 0"_s},
        CasoInfCargos{"TickedBranches",
                      [](FiltroInfCargos& f) {
                          // Codes in one list are alternatives joined by "or", while the two lists
                          // must both hold. The brackets keep the "or" from reaching the
                          // neighbouring conditions.
                          f.ageCarga = marcados({u"000001"_s, u"000002"_s});
                          f.ageSop = marcados({u"000003"_s});
                      },
                      kAdminInfCargos,
                      u" and (C.V_COD_AGE_CARGA = '000001' or C.V_COD_AGE_CARGA = '000002') and (C.V_COD_AGE_SOP = '000003')"_s},
        // "Repercutidos": the branch's own charges whatever the charging list says; "Soportados" the
        // ones it bears.
        CasoInfCargos{"BranchCharged",
                      [](FiltroInfCargos& f) {
                          // The ticked 000002 must not appear in the result: on this side the
                          // user's own 000001 takes the place of the charging list.
                          f.cargos = CargosInfCargos::Repercutidos;
                          f.ageCarga = marcados({u"000002"_s});
                      },
                      kAgenciaInfCargos, u" and C.V_COD_AGE_CARGA = '000001'"_s},
        CasoInfCargos{"BranchBorneEvenWithNoneTicked",
                      [](FiltroInfCargos& f) {
                          // An empty bearing list would normally stop the query with a message.
                          // Here the user's own branch replaces that list, so its emptiness does
                          // not matter, while the charging list still applies with 000004.
                          f.cargos = CargosInfCargos::Soportados;
                          f.ageSop = marcados({});
                          f.ageCarga = marcados({u"000004"_s});
                      },
                      kAgenciaInfCargos, u" and (C.V_COD_AGE_CARGA = '000004') and C.V_COD_AGE_SOP = '000001'"_s},
        CasoInfCargos{"OnlyBranchUsersChooseTheirSide", [](FiltroInfCargos& f) { f.cargos = CargosInfCargos::Soportados; },
                      kAdminInfCargos, QString()},
        // The list's pieces trimmed and quoted, a quote doubled; both related kinds need a code.
        CasoInfCargos{"Customers",
                      [](FiltroInfCargos& f) { f.clientes = {false, u" 00001 "_s, QString(), u" 00003 ,00004,   0'5 "_s}; },
                      kAdminInfCargos,
                      u" and ((isnull(C.V_COD_ENVIO, '') <> '' and (1 = 1 and E.V_COD_CLI >= '00001' and E.V_COD_CLI in ('00003', '00004', '0''5')))"
                      " or (isnull(C.V_COD_REC, '') <> '' and (1 = 1 and R.V_COD_CLI >= '00001' and R.V_COD_CLI in ('00003', '00004', '0''5'))))"_s},
        CasoInfCargos{"CustomerRange",
                      [](FiltroInfCargos& f) { f.clientes = {false, u"00001"_s, u"00009"_s, QString()}; },
                      kAdminInfCargos,
                      u" and ((isnull(C.V_COD_ENVIO, '') <> '' and (1 = 1 and E.V_COD_CLI >= '00001' and E.V_COD_CLI <= '00009'))"
                      " or (isnull(C.V_COD_REC, '') <> '' and (1 = 1 and R.V_COD_CLI >= '00001' and R.V_COD_CLI <= '00009')))"_s},
        CasoInfCargos{"States", [](FiltroInfCargos& f) { f.estados = marcados({u"ENT"_s, u"REP"_s}); }, kAdminInfCargos,
                      u" and (((EE.V_COD_TIPO_EST_ULT = 'ENT') or (RE.V_COD_TIPO_EST_ULT = 'ENT'))"
                      " or ((EE.V_COD_TIPO_EST_ULT = 'REP') or (RE.V_COD_TIPO_EST_ULT = 'REP')))"_s}),
    [](const ::testing::TestParamInfo<CasoInfCargos>& info) { return std::string(info.param.nombre); });

// A faulty filter with the complete list of texts it must produce. The caption defaults to
// "Error"; the missing date range is the fault that comes with "Información" instead.
struct CasoMensajeInfCargos {
    const char* nombre;
    std::function<void(FiltroInfCargos&)> ajusta;
    UsuarioInfCargos usuario;
    QStringList mensajes;
    QString titulo = u"Error"_s;
};

class MensajesInfCargos : public ::testing::TestWithParam<CasoMensajeInfCargos> {};

// Each failing step leaves its message and the query is not run.
TEST_P(MensajesInfCargos, StopTheQueryWithTheirMessages)
{
    const CasoMensajeInfCargos& caso = GetParam();
    FiltroInfCargos f = filtroBaseInfCargos();
    caso.ajusta(f);
    const ConsultaCargos c = ConsultaInfCargos(f, caso.usuario, kVisibilidadInfCargos);
    EXPECT_FALSE(c.isValid());
    QStringList mensajes;
    // Takes all messages, not just the first, so an extra, missing or reordered one fails the
    // comparison.
    for (const FilterMessage& m : c.donde.messages())
        mensajes.append(m.text);
    EXPECT_EQ(mensajes, caso.mensajes);
    // first() may not be called on an empty list, so the test has to stop here when there are no
    // messages.
    ASSERT_FALSE(c.donde.messages().isEmpty());
    EXPECT_EQ(c.donde.messages().first().caption, caso.titulo);
}

// "NoChargingBranch" uses the branch user with the side left at its default: unless a side is
// chosen that replaces the list, such a user needs a ticked branch as well. "BlankCustomers" has
// spaces in two fields, which count as empty after trimming.
INSTANTIATE_TEST_SUITE_P(
    Casos, MensajesInfCargos,
    ::testing::Values(
        CasoMensajeInfCargos{"NoFromDate", [](FiltroInfCargos& f) { f.desde.reset(); }, kAdminInfCargos,
                             {u"Debe indicar un rango de fechas"_s}, u"Información"_s},
        CasoMensajeInfCargos{"NoToDateByLastState",
                             [](FiltroInfCargos& f) {
                                 // One missing end is enough to refuse the range, and choosing the
                                 // last state's date does not change that.
                                 f.hasta.reset();
                                 f.tipoFecha = FechaInfCargos::AltaUltEstado;
                             },
                             kAdminInfCargos, {u"Debe indicar un rango de fechas"_s}, u"Información"_s},
        CasoMensajeInfCargos{"NoType", [](FiltroInfCargos& f) { f.tipos = marcados({}); }, kAdminInfCargos,
                             {u"Debe elegir al menos un tipo de cargo."_s}},
        CasoMensajeInfCargos{"NoChargingBranch", [](FiltroInfCargos& f) { f.ageCarga = marcados({}); }, kAgenciaInfCargos,
                             {u"Debe elegir al menos una agencia que carga."_s}},
        CasoMensajeInfCargos{"NoBearingBranch", [](FiltroInfCargos& f) { f.ageSop = marcados({}); }, kAdminInfCargos,
                             {u"Debe elegir al menos una agencia que soporta."_s}},
        CasoMensajeInfCargos{"BlankCustomers", [](FiltroInfCargos& f) { f.clientes = {false, u"  "_s, QString(), u" "_s}; },
                             kAdminInfCargos, {u"Debe rellenar al menos un campo en el filtro de clientes"_s}},
        CasoMensajeInfCargos{"NoState", [](FiltroInfCargos& f) { f.estados = marcados({}); }, kAdminInfCargos,
                             {u"Debe indicar al menos un estado"_s}},
        CasoMensajeInfCargos{"EveryFaultInOrder",
                             [](FiltroInfCargos& f) {
                                 // A failed step does not end the checking: four faults give four
                                 // messages, in the order dates, types, bearing branches, states.
                                 // The caption checked is that of the first, the date message.
                                 f.desde.reset();
                                 f.tipos = marcados({});
                                 f.ageSop = marcados({});
                                 f.estados = marcados({});
                             },
                             kAdminInfCargos,
                             {u"Debe indicar un rango de fechas"_s, u"Debe elegir al menos un tipo de cargo."_s,
                              u"Debe elegir al menos una agencia que soporta."_s, u"Debe indicar al menos un estado"_s},
                             u"Información"_s}),
    [](const ::testing::TestParamInfo<CasoMensajeInfCargos>& info) { return std::string(info.param.nombre); });

// The prices a branch user sees are those that concern its branch; the others see both pairs.
TEST(SelectInfCargos, PricesFollowTheUserAndTheRestIsShared)
{
    const QString agencia = SelectInfCargos(kAgenciaInfCargos);
    const QString otros = SelectInfCargos(kAdminInfCargos);
    // Both price columns carry the same expression, so a branch user gets one price under two
    // names. For a charge made by 000001 at 12 and borne at 10, both show 12; if another branch
    // made it, both show 10. The totals follow the same choice, multiplied by the units.
    const QString preciosAgencia =
        u" F_PRECIO_REP = case when C.V_COD_AGE_CARGA = '000001' then C.F_PRECIO_REP else C.F_PRECIO_SOP end,"
        " F_PRECIO_SOP = case when C.V_COD_AGE_CARGA = '000001' then C.F_PRECIO_REP else C.F_PRECIO_SOP end,"
        " F_TOTAL_PRECIO_REP = case when C.V_COD_AGE_CARGA = '000001' then (C.F_PRECIO_REP * C.F_UNIDADES) else (C.F_PRECIO_SOP * C.F_UNIDADES) end,"
        " F_TOTAL_PRECIO_SOP = case when C.V_COD_AGE_CARGA = '000001' then (C.F_PRECIO_REP * C.F_UNIDADES) else (C.F_PRECIO_SOP * C.F_UNIDADES) end,"_s;
    const QString preciosOtros = u" C.F_PRECIO_REP, C.F_PRECIO_SOP, (C.F_PRECIO_REP * C.F_UNIDADES) as F_TOTAL_PRECIO_REP,"
                                 " (C.F_PRECIO_SOP * C.F_UNIDADES) as F_TOTAL_PRECIO_SOP,"_s;
    // The prefixes must match before they are cut off by length below; otherwise the remainders
    // would start at arbitrary places.
    ASSERT_TRUE(agencia.startsWith(preciosAgencia)) << qPrintable(agencia.left(400));
    ASSERT_TRUE(otros.startsWith(preciosOtros)) << qPrintable(otros.left(400));
    // With the price columns removed, the two users' texts must be identical, joins included.
    EXPECT_EQ(agencia.mid(preciosAgencia.size()), otros.mid(preciosOtros.size()));
    // A quote in the branch code stays inside its literal.
    EXPECT_TRUE(SelectInfCargos({true, u"00'001"_s}).contains(u"C.V_COD_AGE_CARGA = '00''001' then"_s));

    const QString resto = otros.mid(preciosOtros.size());
    EXPECT_TRUE(resto.startsWith(u" C.D_FECHA, C.V_COD_ENVIO, C.B_RECLAM, C.D_FEC_HORA_RECLAM, C.B_ANULADO, C.D_FEC_HORA_RESOL,"
                                 " C.V_COD_REC, C.I_TIPO_AUTO, C.V_OBS,"_s));
    // The result columns after the server's first six, in the table's order.
    const char* const columnas[] = {"V_COD_TIPO_SERV_ASOC", "V_COD_CLI_ASOC", "V_NOM_CLI_ASOC", "V_COD_AGE_CARGO_ALBARAN", "D_FEC_ENV_REC",
                                    "V_COD_TIPO_EST_ULT", "V_DES_TIPO_EST_ULT", "D_FEC_HORA_ALTA_EST_ULT", "V_REF_ASOC", "V_COD_REP",
                                    "V_NOM_REP", "E.V_NOM_ORI", "E.V_CP_DES", "V_COD_REP_CARGO", "V_COD_AGE_REP_CARGO", "V_NOM_REP_CARGO",
                                    "V_NOM_AGE_REP_CARGO", " from CARGOS C"};
    // Each search starts where the previous name was found, so a name that occurs only earlier
    // counts as missing. After a miss the position stays put, and the later names are still
    // checked from the last good one.
    qsizetype desde = 0;
    for (const char* columna : columnas) {
        const qsizetype en = resto.indexOf(QString::fromLatin1(columna), desde);
        EXPECT_GE(en, desde) << columna << " after the previous column";
        if (en >= 0)
            desde = en;
    }
    // Characters 1 to 6 and 13 to 22 are kept and the six between them dropped. isnull turns a
    // missing shipment code into an empty text, so the column is empty rather than null.
    EXPECT_TRUE(resto.contains(u" substring(isnull(C.V_COD_ENVIO, ''), 1, 6) + substring(isnull(C.V_COD_ENVIO, ''), 13, 10)"
                               " as V_COD_AGE_CARGO_ALBARAN,"_s));
    EXPECT_TRUE(resto.contains(u" inner join TIPO_CAR TC on TC.V_COD = C.V_COD_TIPO_CAR"_s));
    // The pickup's states are limited to the one marked as last; without that, a charge would come
    // back once for each state of its pickup.
    EXPECT_TRUE(resto.endsWith(u" RE on RE.V_COD_REC = C.V_COD_REC and RE.B_ULT = 1"_s));
}

} // namespace
