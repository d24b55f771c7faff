/*
 * Builds the complete select of the final client shipments' traceability report, with the captions
 * for its date choice. SentenciaInfTrazEnvCli joins the constant pieces into a statement that ends
 * inside its where part, and ConsultaInfTrazEnvCli appends the filter's conditions to it, each
 * opened by "and". The pieces fit together in one order, since parentheses opened in one are
 * closed in another. A shipment gives one row for each agency where its parcels were last read, or
 * a single row with 0 read if it has no readings.
 */
#include "reports/traceability/finalclient/FiltroInfTrazEnvCli.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The shipment, its last state and its parcels read per agency: each parcel once, at the point
// of its latest reading.
const QString kCabecera = QStringLiteral(
    "select E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES,   S.V_COD_TIPO_EST, "
    "E.V_COD_TIPO_SERV, E.D_FECHA, E.D_FEC_ENTR, E.V_COD_CLI,   C.V_NOM, E.V_COD_CLI_DEP, E.I_BUL, "
    "isnull(ET.I_LEIDOS, 0) as I_LEIDOS,   (E.I_BUL - isnull(ET.I_LEIDOS, 0)) as I_PENDIENTES, "
    "E.D_FEC_HORA_ALTA as D_FEC_HORA_DOC, E.V_CP_DES from ENVIOS E join ENV_ESTADOS S   on "
    "E.V_COD_AGE_CARGO = S.V_COD_AGE_CARGO   and E.V_COD_AGE_ORI = S.V_COD_AGE_ORI   and E.V_ALBARAN = "
    "S.V_ALBARAN   and S.B_ULT <> 0 left join (select T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, "
    "T.V_ALBARAN,              max(T.D_FEC_HORA_LEC) as D_FEC_HORA_LEC, count(*) as "
    "I_LEIDOS,              P.V_COD_AGE as V_COD_AGE_PUN_LEC            from (select T1.V_COD_AGE_CARGO, "
    "T1.V_COD_AGE_ORI, T1.V_ALBARAN,                    T1.V_COD_PUN_LEC, T1.V_BUL,                    "
    "max(T1.D_FEC_HORA_LEC) as D_FEC_HORA_LEC                  from ENV_TRAZ T1                  where 1 "
    "= 1");
// Only readings at points open to every user.
const QString kPuntoVisibleT1 = QStringLiteral(
    "                  and exists(select PL.B_ACTIVO from PUNTO_LECT PL"
    "                             where PL.V_COD = T1.V_COD_PUN_LEC"
    "                               and PL.B_SOLO_ADMIN = 0)");
// Drops a reading when the same parcel has a later one at another point. A parcel read at point A
// at 9:00 and at point B at 11:00 counts at B. Repeated readings at one point survive this test
// and are merged by the grouping in kCierre. The not in stays open here so that kPuntoVisibleT2
// can still be added inside it.
const QString kSinLecturaPosterior = QStringLiteral(
    "                    and T1.V_BUL not in("
    "                      select T2.V_BUL from ENV_TRAZ T2"
    "                      where T2.D_FEC_HORA_LEC > T1.D_FEC_HORA_LEC"
    "                        and T2.V_COD_PUN_LEC <> T1.V_COD_PUN_LEC"
    "                        and T2.V_BUL = T1.V_BUL"
    "                        and T2.V_COD_AGE_CARGO = T1.V_COD_AGE_CARGO"
    "                        and T2.V_COD_AGE_ORI = T1.V_COD_AGE_ORI"
    "                        and T2.V_ALBARAN = T1.V_ALBARAN");
// Applies the point restriction to the later readings as well. Otherwise a later reading at a
// restricted point would discard the parcel's last visible one, and the parcel would count as
// unread for this user.
const QString kPuntoVisibleT2 = QStringLiteral(
    "                      and exists(select PL.B_ACTIVO from PUNTO_LECT PL"
    "                                 where PL.V_COD = T2.V_COD_PUN_LEC"
    "                                   and PL.B_SOLO_ADMIN = 0)");
// Closes the not in, then groups twice: first to one row per parcel and point, so that the outer
// count(*) counts parcels and not readings, then by the point's agency. For 5 parcels, 3 last read
// at one agency and 2 at another, the rows show 3 read and 2 pending, and 2 read and 3 pending.
const QString kCierre = QStringLiteral(
    ")"
    "                  group by T1.V_COD_AGE_CARGO, T1.V_COD_AGE_ORI, T1.V_ALBARAN,"
    "                    T1.V_COD_PUN_LEC, T1.V_BUL) as T"
    "            left join PUNTO_LECT P"
    "              on T.V_COD_PUN_LEC = P.V_COD"
    "            group by T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, T.V_ALBARAN,"
    "              P.V_COD_AGE) as ET"
    "   on E.V_COD_AGE_CARGO = ET.V_COD_AGE_CARGO"
    "   and E.V_COD_AGE_ORI = ET.V_COD_AGE_ORI"
    "   and E.V_ALBARAN = ET.V_ALBARAN"
    " join CLIENTES C"
    "   on E.V_COD_CLI = C.V_COD"
    "   and E.V_COD_AGE_CARGO = C.V_COD_AGE"
    " where E.B_CLIENTE <> 0");

// TituloFechaInfTrazEnvCli names the same choice for the user, so a change in one belongs in the
// other. Transito shares the final return with a value outside the enum.
QString columnaFecha(FechaInfTrazEnvCli fecha)
{
    switch (fecha) {
    case FechaInfTrazEnvCli::Documentacion:
        return u"E.D_FEC_HORA_ALTA"_s;
    case FechaInfTrazEnvCli::Entrega:
        return u"E.D_FEC_ENTR"_s;
    case FechaInfTrazEnvCli::Transito:
        break;
    }
    return u"E.D_FECHA"_s;
}

// One end given bounds the customers on that side alone.
QString condicionClientes(const QString& desde, const QString& hasta)
{
    // Trimmed first, so an end holding just spaces counts as not given. With both blank the
    // condition comes back empty and the customers are not bounded.
    const QString d = desde.trimmed(), h = hasta.trimmed();
    if (!d.isEmpty() && !h.isEmpty())
        return u"E.V_COD_CLI between "_s + querytext::quoted(d) + u" and "_s + querytext::quoted(h);
    if (!d.isEmpty())
        return u"E.V_COD_CLI >= "_s + querytext::quoted(d);
    if (!h.isEmpty())
        return u"E.V_COD_CLI <= "_s + querytext::quoted(h);
    return {};
}

} // namespace

QString SentenciaInfTrazEnvCli(bool administrador)
{
    if (administrador)
        return kCabecera + kSinLecturaPosterior + kCierre;
    // The two visibility pieces go in together, each behind the alias it restricts. The "1 = 1"
    // that ends kCabecera lets either the first of them or kSinLecturaPosterior follow with its
    // "and".
    return kCabecera + kPuntoVisibleT1 + kSinLecturaPosterior + kPuntoVisibleT2 + kCierre;
}

QueryFragment ConsultaInfTrazEnvCli(const FiltroInfTrazEnvCli& f, const UsuarioInfTrazEnvCli& usuario)
{
    QueryFragment condiciones(QueryFragment::Start::And);
    // The two dates are dereferenced just when RangoCompleto has answered true; the remaining
    // checks run either way, so their messages are gathered too.
    if (f.RangoCompleto(condiciones))
        condiciones.addDateRange(columnaFecha(f.fecha), *f.desde, *f.hasta, DateRange::DayTimes);
    AnadeSeleccion(condiciones, u"S.V_COD_TIPO_EST"_s, f.estadoUlt, u"Debe indicar al menos un estado"_s);
    AnadeSeleccion(condiciones, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    condiciones.add(condicionClientes(f.cliDesde, f.cliHasta));
    // The count is null for a shipment without readings, and a comparison with null would drop it;
    // as 0 it is kept among the pending ones, 5 > 0 for 5 parcels.
    if (f.lecturas == LecturasInfTrazEnvCli::ConPendientes)
        condiciones.add(u"E.I_BUL > ISNULL(ET.I_LEIDOS, 0)"_s);
    else if (f.lecturas == LecturasInfTrazEnvCli::SinPendientes)
        condiciones.add(u"E.I_BUL = ISNULL(ET.I_LEIDOS, 0)"_s);
    if (f.validados == ValidadosInfTrazEnvCli::Validados)
        condiciones.add(u"E.B_VALIDADO <> 0"_s);
    else if (f.validados == ValidadosInfTrazEnvCli::NoValidados)
        condiciones.add(u"E.B_VALIDADO = 0"_s);
    // The charge branch comes from the user and not from the filter, for administrators too.
    condiciones.add(querytext::equals(u"E.V_COD_AGE_CARGO"_s, usuario.codAgencia));
    AnadeSeleccion(condiciones, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(condiciones, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    condiciones.setVisibility(usuario.visibilidad);

    // A second fragment with no leading "and", as it holds a whole statement. If a condition
    // failed it gets no text, just the messages copied over, so the caller sees an invalid query
    // with its reasons.
    QueryFragment consulta(QueryFragment::Start::None);
    if (condiciones.isValid())
        consulta.add(SentenciaInfTrazEnvCli(usuario.Administrador()) + condiciones.text());
    for (const FilterMessage& m : condiciones.messages())
        consulta.fail(m.text, m.caption, m.focus);
    return consulta;
}

QString TituloFechaInfTrazEnvCli(FechaInfTrazEnvCli fecha)
{
    switch (fecha) {
    case FechaInfTrazEnvCli::Documentacion:
        return u"Fecha documentación"_s;
    case FechaInfTrazEnvCli::Entrega:
        return u"Fecha entrega"_s;
    case FechaInfTrazEnvCli::Transito:
        break;
    }
    return u"Fecha tránsito"_s;
}

QStringList TextosFechaInfTrazEnvCli()
{
    return {u"Documentación"_s, u"Tránsito"_s, u"Entrega"_s};
}

} // namespace informes
