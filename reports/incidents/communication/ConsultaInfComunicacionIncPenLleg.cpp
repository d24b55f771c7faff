/*
 * Builds the SQL tail that finds shipments due today at an agency and not yet read there. It is
 * not a whole statement: it starts with an "outer apply" and relies on the query it is appended to
 * for the shipment alias E.
 */
#include "reports/incidents/communication/ConsultaInfComunicacionIncPenLleg.h"

#include "data/QueryFragment.h"

using namespace Qt::Literals::StringLiterals;

namespace comunicaciones {

// The agency is quoted here, but visibilidad is inserted as it comes, straight after a condition:
// it must be empty or start with its own " and".
QString ConsultaInfComunicacionIncPenLleg(const QString& tipoUsuario, const QString& codAgencia, const QString& visibilidad)
{
    // The reading points reserved to administrators are skipped but for an administrator.
    const QString puntos = tipoUsuario == u"3"
        ? QString()
        : u" and not exists(select P.V_COD from PUNTO_LECT P where P.V_COD = T.V_COD_PUN_LEC and P.B_SOLO_ADMIN = 1) "_s;
    // The inner query finds the latest reading time and the outer one fetches that reading, taking
    // the latest recorded when several share the time. The condition on reserved points goes into
    // both: in the inner one so that such a reading does not set the maximum, in the outer one so
    // that it is not picked on a tie. Both name the table T because the condition refers to T.
    // With "outer apply" and "left join", a shipment without readings is kept, with nulls. In the
    // last condition, a point whose code equals the destination agency counts as arrival only if
    // no later reading belongs to another agency's point.
    return u" outer apply  (select top 1 T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, T.V_ALBARAN, T.V_COD_PUN_LEC from ENV_TRAZ T"
           " inner join (select T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, T.V_ALBARAN, max(T.D_FEC_HORA_LEC) as D_FEC_HORA_LEC from ENV_TRAZ T"
           " where T.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = E.V_COD_AGE_ORI and T.V_ALBARAN = E.V_ALBARAN"_s
        + puntos
        + u" group by T.V_COD_AGE_CARGO, T.V_COD_AGE_ORI, T.V_ALBARAN) as T2"
          " on T.V_COD_AGE_CARGO = T2.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = T2.V_COD_AGE_ORI and T.V_ALBARAN = T2.V_ALBARAN"
          " and T.D_FEC_HORA_LEC = T2.D_FEC_HORA_LEC"
          " where T.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = E.V_COD_AGE_ORI and T.V_ALBARAN = E.V_ALBARAN"_s
        + puntos
        + u" order by T.D_FEC_HORA_ALTA desc) as T left join PUNTO_LECT PL on PL.V_COD = T.V_COD_PUN_LEC"
          " where E.D_FEC_ENTR = dbo.FN_D_FECHA(getDate()) and E.V_COD_AGE_DES = "_s
        + querytext::quoted(codAgencia) + visibilidad
        + u" and not exists(select ET.V_COD_AGE_CARGO from ENV_TRAZ ET"
          " where ET.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and ET.V_COD_AGE_ORI = E.V_COD_AGE_ORI and ET.V_ALBARAN = E.V_ALBARAN"
          " and ET.V_COD_PUN_LEC in (select VG.V_COD_PUN_LEC from VAR_GEN_PUNTO_LEC_AUT_TRAZ_TSPL VG))"
          " and not exists(select T.V_COD_AGE_CARGO from ENV_TRAZ T inner join PUNTO_LECT PL on PL.V_COD = T.V_COD_PUN_LEC"
          " where T.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = E.V_COD_AGE_ORI and T.V_ALBARAN = E.V_ALBARAN"
          " and ((PL.V_COD_AGE = E.V_COD_AGE_DES) or (T.V_COD_PUN_LEC = E.V_COD_AGE_DES"
          " and not exists(select T2.V_BUL from ENV_TRAZ T2 inner join PUNTO_LECT PL2 on PL2.V_COD = T2.V_COD_PUN_LEC"
          " where T2.V_COD_AGE_CARGO = T.V_COD_AGE_CARGO and T2.V_COD_AGE_ORI = T.V_COD_AGE_ORI and T2.V_ALBARAN = T.V_ALBARAN"
          " and T2.D_FEC_HORA_LEC > T.D_FEC_HORA_LEC and PL2.V_COD_AGE <> E.V_COD_AGE_DES))))"_s;
}

} // namespace comunicaciones
