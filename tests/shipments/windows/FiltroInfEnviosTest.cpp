/*
 * Checks the SQL condition built from the shipments report's filter, and the messages left when
 * the filter is incomplete. A helper takes a filter with its default settings, applies one change,
 * adds the date range and then the filter's own conditions, so the dates always come first in the
 * text. The whole text is compared, which fixes the order, brackets and quoting of the conditions
 * as well as their content. User type is passed as an argument, while the agency and customer that
 * limit visibility are read from SesionActiva.
 */
#include "shipments/windows/FiltroInfEnvios.h"

#include "base/appGlobales.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The report's fragment for the filter: the transit dates of March 2024, the changes given, an
// administrator's query (no visibility) unless the case sets another user type.
QString consulta(const std::function<void(FiltroInfEnvios&)>& cambia, const QString& tipoUsuario = u"3"_s,
                 QDate hasta = QDate(2024, 3, 31), QStringList* mensajes = nullptr)
{
    // A new filter for each call keeps one case's settings out of the next. Its defaults add no
    // condition, which is why the case without a change yields the dates alone.
    FiltroInfEnvios filtro;
    if (cambia)
        cambia(filtro);
    QueryFragment f;
    // The date column depends on tipoFecha, so the change must be applied before this line. The
    // end date is included by an open bound on the following day: 31 March gives < '20240401',
    // which keeps every time of day on the 31st.
    f.addDateRange(ColumnaFechaInfEnvios(filtro.tipoFecha), QDate(2024, 3, 1), hasta, DateRange::DayTimes);
    AnadeFiltroInfEnvios(f, filtro, tipoUsuario);
    // Messages are collected whether or not the fragment is valid, because a failed check is what
    // produces them.
    if (mensajes) {
        for (const FilterMessage& m : f.messages())
            mensajes->append(m.text);
    }
    // An invalid fragment is returned as an empty string, so a test can tell it from one that
    // holds just the dates.
    return f.isValid() ? f.text() : QString();
}

const char* const marzo = " where E.D_FECHA >= '20240301' and E.D_FECHA < '20240401'";

} // namespace

TEST(FiltroInfEnvios, EachSettingGivesItsGoldenFragment)
{
    // Joins a related table to the shipment by its three key columns. %1 stands for that table's
    // alias, and arg() replaces all three occurrences at once.
    const QString key = u"E.V_COD_AGE_CARGO = %1.V_COD_AGE_CARGO and E.V_COD_AGE_ORI = %1.V_COD_AGE_ORI and E.V_ALBARAN = %1.V_ALBARAN"_s;
    // Left without its closing bracket so that a case can add a condition on I.B_RESUELTA. Without
    // one it matches any incident, and under "not exists" it finds the shipments that have none.
    const QString inc = u"select I.B_RESUELTA from ENV_INCIDENCIAS I where "_s + key.arg(u"I"_s);
    const struct {
        const char* name;
        std::function<void(FiltroInfEnvios&)> cambia;
        QString expected;
    } cases[] = {
        {"every box Todos: the dates alone", {}, QString::fromUtf8(marzo)},
        {"a Todas box checked adds nothing whatever its items", [](FiltroInfEnvios& f) { f.ageCargo = {true, {u"000009"_s}}; },
         QString::fromUtf8(marzo)},
        {"Cargo: the checked agencies",
         [](FiltroInfEnvios& f) { f.ageCargo = {false, {u"000001"_s, u"000002"_s}}; },
         QString::fromUtf8(marzo) + u" and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_CARGO = '000002')"_s},
        {"Origen, Destino, Tipo servicio, Salida ruta",
         [](FiltroInfEnvios& f) {
             // The leading false is the Todas box unchecked, which makes the list count. Several
             // values are joined with "or", and a single one keeps its brackets.
             f.ageOri = {false, {u"000002"_s}};
             f.ageDes = {false, {u"000001"_s}};
             f.tipoServ = {false, {u"24"_s, u"48"_s}};
             f.salRuta = {false, {u"M"_s}};
         },
         QString::fromUtf8(marzo)
             + u" and (E.V_COD_AGE_ORI = '000002') and (E.V_COD_AGE_DES = '000001')"
               " and (E.V_COD_TIPO_SERV = '24' or E.V_COD_TIPO_SERV = '48') and (E.V_COD_SAL_RUTA = 'M')"_s},
        {"Tránsito: two of three kinds",
         [](FiltroInfEnvios& f) { f.recogida = false; },
         QString::fromUtf8(marzo)
             + u" and (dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'P'"
               " or dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES) = 'I')"_s},
        {"Otras: flags, amounts, proof, sorter weight, time band and agreed time",
         [](FiltroInfEnvios& f) {
             f.acuse = ThreeWay::Yes;
             f.retorno = ThreeWay::No;
             // reembolso and porteDeb share one bracket joined by "or", although one asks for Yes
             // and the other for No. valor stays a condition of its own. For amounts Yes means > 0
             // and No means = 0.
             f.reembolso = ThreeWay::Yes;
             f.porteDeb = ThreeWay::No;
             f.valor = ThreeWay::No;
             f.comprobante = ThreeWay::Yes;
             f.pesoSorter = ThreeWay::Yes;
             // No time band is tested as a single space, not as null or an empty string.
             f.franja = FranjaFiltro::SinFranja;
             // One end of the agreed time is enough, so the two columns are joined by "or".
             f.horaConcertada = ThreeWay::Yes;
             f.campo5 = ThreeWay::No;
             f.modifDest = ThreeWay::Yes;
         },
         QString::fromUtf8(marzo)
             + u" and E.B_ACUSE = 1 and E.B_RETORNO = 0 and (E.F_REEMBOLSO > 0 or E.F_PORTE_DEB = 0) and E.F_VALOR = 0"
               " and ED.D_FEC_HORA_DIG is not null and E.F_PESO_VOLPES > 0 and E.V_FRANJA_HORARIA = ' '"
               " and (E.SD_HORA_ENV_INI is not null or E.SD_HORA_ENV_FIN is not null) and E.B_CAMPO_5 = 0 and E.B_MODIF_DEST = 1"_s},
        {"a customer list \"A, B\" trimmed and quoted, a department range",
         [](FiltroInfEnvios& f) {
             // The members are the box, the first code, the last code and a list. The list becomes
             // "in" with each item trimmed and quoted. The range becomes one condition per end
             // that is filled in, so a first code alone gives only ">=".
             f.clientes = {false, {}, {}, u"A, B"_s};
             f.departamentos = {false, u" D1 "_s, u"D9"_s, {}};
         },
         QString::fromUtf8(marzo)
             + u" and E.V_COD_CLI in ('A', 'B') and E.V_COD_CLI_DEP >= 'D1' and E.V_COD_CLI_DEP <= 'D9'"_s},
        {"O'Brien is one literal", [](FiltroInfEnvios& f) { f.clientes = {false, u"O'Brien"_s, {}, {}}; },
         QString::fromUtf8(marzo) + u" and E.V_COD_CLI >= 'O''Brien'"_s},
        {"an injection attempt is one literal", [](FiltroInfEnvios& f) { f.clientes = {false, {}, {}, u"x' OR 1=1 --"_s}; },
         QString::fromUtf8(marzo) + u" and E.V_COD_CLI in ('x'' OR 1=1 --')"_s},
        {"Estado: the last state and the states passed",
         [](FiltroInfEnvios& f) {
             // The last state is tested on the joined alias EE, whereas the states passed need a
             // subquery over ENV_ESTADOS. NoHaya turns that into "not exists", so a shipment with
             // either ENT or DEV drops out.
             f.estadoUlt = {false, {u"REP"_s}};
             f.pasadoPor = PasadoPorFiltro::NoHaya;
             f.estadosPasados = {u"ENT"_s, u"DEV"_s};
         },
         QString::fromUtf8(marzo) + u" and (EE.V_COD_TIPO_EST = 'REP') and not exists (select EST.B_ULT from ENV_ESTADOS EST where "_s
             + key.arg(u"EST"_s) + u" and (EST.V_COD_TIPO_EST = 'ENT' or EST.V_COD_TIPO_EST = 'DEV'))"_s},
        {"Otras tablas: related rows",
         [](FiltroInfEnvios& f) {
             // CARGOS holds the shipment as one joined code, cut here by position:
             // 0000010000020000000042 gives 000001, 000002 and 0000000042. ENV_DOC has the three
             // key columns and uses the common join.
             f.conCargos = ThreeWay::Yes;
             f.conDoc = ThreeWay::No;
         },
         QString::fromUtf8(marzo)
             + u" and exists (select C.B_RECLAM from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
               " and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN)"
               " and not exists (select top 1 EDOC.V_ALBARAN from ENV_DOC EDOC where "_s
             + key.arg(u"EDOC"_s) + u')'},
        {"Con incidencias Todos with Resuelta No: unresolved or none",
         [](FiltroInfEnvios& f) { f.resuelta = ThreeWay::No; },
         QString::fromUtf8(marzo) + u" and (exists ("_s + inc + u" and I.B_RESUELTA = 0) or not exists ("_s + inc + u"))"_s},
        {"Con incidencias Sí with Resuelta Sí", [](FiltroInfEnvios& f) { f.conIncidencias = f.resuelta = ThreeWay::Yes; },
         QString::fromUtf8(marzo) + u" and exists ("_s + inc + u" and I.B_RESUELTA = 1)"_s},
        {"Mensajes: a sent e-mail on delivery, no unsent SMS on an incident",
         [](FiltroInfEnvios& f) {
             // The position in the array sets channel, type and whether the message was sent: 1 is
             // a sent e-mail of type EE, 6 an unsent SMS of type GI. Con and Sin only choose
             // between "exists" and "not exists", and a null sending time counts as unsent.
             f.mensajes[1] = MensajeFiltro::Con;
             f.mensajes[6] = MensajeFiltro::Sin;
         },
         QString::fromUtf8(marzo)
             + u" and exists (select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN"
               " and M.V_VIA = 'E' and M.V_TIPO = 'EE' and isnull(M.D_FEC_HORA_ENVIADO, 0) <> 0)"
               " and not exists (select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN"
               " and M.V_VIA = 'S' and M.V_TIPO = 'GI' and isnull(M.D_FEC_HORA_ENVIADO, 0) = 0)"_s},
        {"Campos personalizados: an empty row is skipped with its connection",
         [](FiltroInfEnvios& f) {
             // The number picks the column counting from zero, so 0 is V_CAMPO_1 and 3 is
             // V_CAMPO_4. The "and" between them belongs to the first row. The empty second row
             // takes its Or along, and the Or of the last row has nothing to join.
             f.campos = {{0, CriterioCondicion::Contiene, u"50%"_s, Connector::And},
                         {1, CriterioCondicion::EsIgual, QString(), Connector::Or},
                         {3, CriterioCondicion::ComienzaPor, u"O'B"_s, Connector::Or}};
         },
         QString::fromUtf8(marzo) + u" and (E.V_CAMPO_1 like '%50%%' and E.V_CAMPO_4 like 'O''B%')"_s},
        {"Documentación dates",
         [](FiltroInfEnvios& f) { f.tipoFecha = TipoFechaInfEnvios::Documentacion; },
         u" where E.D_FEC_HORA_ALTA >= '20240301' and E.D_FEC_HORA_ALTA < '20240401'"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(consulta(c.cambia), c.expected);
    }
}

TEST(FiltroInfEnvios, AHastaOf31DecemberIsBoundedByTheFirstOfJanuary)
{
    // The open bound has to carry over into the next month and year.
    EXPECT_EQ(consulta({}, u"3"_s, QDate(2024, 12, 31)), u" where E.D_FECHA >= '20240301' and E.D_FECHA < '20250101'"_s);
}

TEST(FiltroInfEnvios, TheShipmentTypesAndTheVisibilityFollowTheUserType)
{
    testsupport::SesionActivaGuard guard;
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.CodAgencia = u"000001"_s;
    const auto sinNacional = [](FiltroInfEnvios& f) { f.nacional = false; };
    // The agency may appear as cargo, origin or destination. The administrator's call below runs
    // with the same session and yet gets no such condition, so the argument decides, not the
    // session's type.
    EXPECT_EQ(consulta(sinNacional, u"1"_s),
              QString::fromUtf8(marzo)
                  + u" and E.V_TIPO_ENV <> 'N' and (E.V_COD_AGE_CARGO = '000001' or E.V_COD_AGE_ORI = '000001' or E.V_COD_AGE_DES = '000001')"_s);
    // An administrator sees every branch; a customer's user type takes no shipment-type filter.
    EXPECT_EQ(consulta(sinNacional, u"3"_s), QString::fromUtf8(marzo) + u" and E.V_TIPO_ENV <> 'N'"_s);
    // The agency set above still applies: a customer is held to that cargo agency and to the
    // customer's own code. Nacional is still off, but adds nothing for this type.
    SesionActiva.TipoUsuario = u"4"_s;
    SesionActiva.CodCliente = u"00001"_s;
    EXPECT_EQ(consulta(sinNacional, u"4"_s),
              QString::fromUtf8(marzo) + u" and E.V_COD_AGE_CARGO = '000001' and (E.V_COD_CLI = '00001')"_s);
}

TEST(FiltroInfEnvios, EveryFailedCheckLeavesItsMessageInOrder)
{
    QStringList mensajes;
    const QString text = consulta(
        [](FiltroInfEnvios& f) {
            // An unchecked box with an empty list is an error, not a filter that matches nothing.
            f.ageCargo = {false, {}};
            f.tipoServ = {false, {}};
            f.envio = f.recogida = f.interciudad = false;
            // A single space is trimmed away, so the range counts as not filled in.
            f.clientes = {false, u" "_s, {}, {}};
            f.pasadoPor = PasadoPorFiltro::Haya;
            // The user type passed is 1, because a customer's type has no shipment-type condition
            // to check.
            f.local = f.regional = f.nacional = false;
        },
        u"1"_s, QDate(2024, 3, 31), &mensajes);
    // The date range was valid, yet no text comes back: a failed check voids the whole fragment.
    EXPECT_EQ(text, QString());
    // The checks do not stop at the first failure. Each group gives one message, so the three
    // transit kinds switched off produce a single line.
    EXPECT_EQ(mensajes, (QStringList{u"Debe indicar al menos una agencia de cargo"_s, u"Debe indicar al menos un tipo de servicio"_s,
                                     u"Debe indicar al menos un tránsito"_s,
                                     u"Debe rellenar al menos un campo en el filtro de clientes"_s,
                                     u"Debe indicar al menos un estado"_s,
                                     u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s}));
}
