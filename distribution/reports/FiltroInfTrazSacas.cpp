/*
 * Builds the condition and order for the sack readings, where a sack without a reading has null TS
 * columns.
 */
#include "distribution/reports/FiltroInfTrazSacas.h"

using namespace Qt::Literals::StringLiterals;

QueryFragment ConsultaInfTrazSacas(const FiltroInfTrazSacas& f)
{
    QueryFragment c;
    if (f.RangoCompleto(c)) {
        const QString rango = u"TS.D_FEC_HORA_LEC >= "_s + querytext::dateTimeLiteral(*f.desde, f.de) + u" and TS.D_FEC_HORA_LEC <= "_s
                              + querytext::dateTimeLiteral(*f.hasta, f.a);
        // A comparison with null is never true in SQL, so the range alone would drop the unread
        // sacks; "is null" lets them through unless only read ones are asked for.
        c.add(f.leidas == ThreeWay::Yes ? rango : u"(("_s + rango + u") or TS.D_FEC_HORA_LEC is null)"_s);
    }
    const QString sinLeer = u"(TS.V_COD_AGE is null and TS.V_ID_SACA is null)"_s;
    if (f.leidas == ThreeWay::All)
        c.add(u'(' + sinLeer + u" or (TS.V_COD_AGE is not null and TS.V_ID_SACA is not null))"_s);
    else if (f.leidas == ThreeWay::No)
        c.add(sinLeer);
    // One subquery serves both answers: %1 becomes <> for a reading point of another branch, = for
    // the same branch.
    const QString otra = u"exists (select PL1.V_COD from PUNTO_LECT PL1 where PL1.V_COD = TS.V_COD_PUN_LEC and PL1.V_COD_AGE %1 TS.V_COD_AGE)"_s;
    c.addThreeWay(f.otrasAgencias, otra.arg(u"<>"_s), otra.arg(u"="_s));
    c.addCodes(u"TS.V_COD_AGE"_s, f.agencias, f.todasAgencias, u"Debe indicar al menos una agencia de cargo"_s);
    c.setOrder(u" order by TS.V_COD_AGE, TS.V_ID_SACA, TS.V_COD_PUN_LEC, TS.D_FEC_HORA_LEC"_s);
    return c;
}
