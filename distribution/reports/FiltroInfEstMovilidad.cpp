/*
 * Builds the conditions of the mobility statistics and the SQL tails that use them.
 * ConsultaInfEstMovilidad joins the user's dates and branches with fixed conditions on state,
 * service type and destination branch; both AddSQL functions then put "where" in front of its
 * text.
 */
#include "distribution/reports/FiltroInfEstMovilidad.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// "((column >= 'from') and (column <= 'to'))", or "< 'the day after'" for a date-time column.
QString rangoEstMovilidad(const QString& columna, const QDate& desde, const QDate& hasta, bool diaEntero)
{
    // For a range ending 31/03, a date-time column gets "< 01/04" to keep that whole day, and a
    // plain date column gets "<= 31/03".
    const QString fin = diaEntero ? u" < "_s + querytext::dateLiteral(hasta.addDays(1)) : u" <= "_s + querytext::dateLiteral(hasta);
    return u"(("_s + columna + u" >= "_s + querytext::dateLiteral(desde) + u") and ("_s + columna + fin + u"))"_s;
}

} // namespace

QueryFragment ConsultaInfEstMovilidad(const FiltroInfEstMovilidad& f)
{
    // Starts without a leading "and", because the text follows directly after "where".
    QueryFragment c(QueryFragment::Start::None);
    if (f.RangoCompleto(c)) {
        switch (f.fecha) {
        case FiltroInfEstMovilidad::Fecha::Transito: c.add(rangoEstMovilidad(u"E.D_FECHA"_s, *f.desde, *f.hasta, false)); break;
        case FiltroInfEstMovilidad::Fecha::Entrega: c.add(rangoEstMovilidad(u"E.D_FEC_ENTR"_s, *f.desde, *f.hasta, false)); break;
        case FiltroInfEstMovilidad::Fecha::Estado: c.add(rangoEstMovilidad(u"EE.D_FEC_HORA_ALTA"_s, *f.desde, *f.hasta, true)); break;
        }
    }
    c.addCodes(u"E.V_COD_AGE_DES"_s, f.agencias, f.todasAgencias, u"Debe indicar al menos una agencia de destino"_s);
    c.add(u"EE.V_COD_TIPO_EST in ('4','12')"_s);
    c.add(u"EE.B_ULT = 1 "_s);
    c.add(u"E.V_COD_AGE_CARGO <> E.V_COD_AGE_DES"_s);
    c.add(u"E.V_COD_TIPO_SERV in (select V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_EST_MOV)"_s);
    // Leaves out destination branches with B_CHK_1 set; a branch with no row in AGENCIAS stays in.
    c.add(u"not exists(select B_ACTIVA from AGENCIAS"_s + u"                where V_COD = E.V_COD_AGE_DES"_s
          + u"                  and B_CHK_1 = 1)"_s);
    c.setVisibility(f.visibilidad);
    return c;
}

QString AddSQLEstMovilidad(const QueryFragment& consulta)
{
    // Grouping by branch and name gives one summary row per destination.
    return u"where "_s + consulta.text() + u" group by E.V_COD_AGE_DES, A.V_NOM"_s + u" order by E.V_COD_AGE_DES"_s;
}

QString AddSQLEstMovilidadDet(const QueryFragment& consulta)
{
    return u"where "_s + consulta.text() + u"order by E.V_COD_AGE_DES"_s;
}
