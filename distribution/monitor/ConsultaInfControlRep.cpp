#include "distribution/monitor/ConsultaInfControlRep.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString contadoresYCruces(const QString& d, const QString& n, const QString& a)
{
    return u"(select count(*) from ENV_ESTADOS EREP  join ENVIOS E  on E.V_COD_AGE_CARGO = EREP.V_COD_AGE_CARGO  "
           "and E.V_COD_AGE_ORI = EREP.V_COD_AGE_ORI  and E.V_ALBARAN = EREP.V_ALBARAN  and E.V_COD_AGE_DES = "
           "R.V_COD_AGE  and E.V_COD_REP = R.V_COD  and (E.D_FEC_HORA_ASIG_REP >= "_s
        + d
        + u" and E.D_FEC_HORA_ASIG_REP < "_s
        + n
        + u")  where EREP.B_ULT = 1  and EREP.V_COD_TIPO_EST = (select V.V_VALOR from VAR_GEN V  where V.V_NOM "
           "= 'EstAsigRep')) as I_ENV_REP,  (select count(*) from ENV_ESTADOS EREA  join ENVIOS E  on "
           "E.V_COD_AGE_CARGO = EREA.V_COD_AGE_CARGO  and E.V_COD_AGE_ORI = EREA.V_COD_AGE_ORI  and E.V_ALBARAN "
           "= EREA.V_ALBARAN  and E.V_COD_AGE_DES = R.V_COD_AGE  and E.V_COD_REP = R.V_COD  and "
           "(E.D_FEC_HORA_ASIG_REP >= "_s
        + d
        + u" and E.D_FEC_HORA_ASIG_REP < "_s
        + n
        + u")  where EREA.B_ULT = 1  and EREA.V_COD_TIPO_EST = (select V.V_VALOR from VAR_GEN V  where V.V_NOM "
           "= 'EstEntrRep')) as I_ENV_REA,  (select count(*) from ENV_ESTADOS EINC  join ENVIOS E  on "
           "E.V_COD_AGE_CARGO = EINC.V_COD_AGE_CARGO  and E.V_COD_AGE_ORI = EINC.V_COD_AGE_ORI  and E.V_ALBARAN "
           "= EINC.V_ALBARAN  and E.V_COD_AGE_DES = R.V_COD_AGE  and E.V_COD_REP = R.V_COD  and "
           "(E.D_FEC_HORA_ASIG_REP >= "_s
        + d
        + u" and E.D_FEC_HORA_ASIG_REP < "_s
        + n
        + u")  where EINC.B_ULT = 1  and EINC.V_COD_TIPO_EST = (select V.V_VALOR from VAR_GEN V  where V.V_NOM "
           "= 'EstCrearInci')) as I_ENV_INC,  (select count(distinct E.V_ALBARAN) from ENVIOS E  where "
           "E.V_COD_AGE_DES = R.V_COD_AGE  and E.V_COD_REP = R.V_COD  and (E.D_FEC_HORA_ASIG_REP >= "_s
        + d
        + u" and E.D_FEC_HORA_ASIG_REP < "_s
        + n
        + u")) as I_TOTAL_ENV,  (select count(DISTINCT(RINC.V_COD_REC))  from RECOGIDAS REC  left join "
           "REC_ESTADOS RINC  on RINC.V_COD_REC = REC.V_COD  and RINC.B_ULT = 1  and RINC.V_COD_TIPO_EST = "
           "(select V.V_VALOR from VAR_GEN V where V.V_NOM = 'EstCrearInciR')  where REC.V_COD_AGE_ORI = "_s
        + a
        + u" and REC.V_COD_REP = R.V_COD  and REC.D_FEC_REC = "_s
        + d
        + u" ) as I_REC_INC,  (select count(DISTINCT(RREA.V_COD_REC))  from RECOGIDAS REC  left join "
           "REC_ESTADOS RREA  on RREA.V_COD_REC = REC.V_COD  and RREA.B_ULT = 1  and RREA.V_COD_TIPO_EST = "
           "(select V.V_VALOR from VAR_GEN V where V.V_NOM = 'EstReaRep')  where REC.V_COD_AGE_ORI = "_s
        + a
        + u" and REC.V_COD_REP = R.V_COD  and REC.D_FEC_REC = "_s
        + d
        + u" ) as I_REC_REA,  (select count(DISTINCT(RL.V_COD_REC))  from RECOGIDAS REC  left join REC_ESTADOS "
           "RL  on RL.V_COD_REC = REC.V_COD  and EXISTS (select RL2.V_COD_TIPO_EST from REC_ESTADOS RL2  where "
           "RL.V_COD_REC = RL2.V_COD_REC  and RL2.V_COD_TIPO_EST = (select V.V_VALOR from VAR_GEN V where "
           "V.V_NOM = 'EstLeidoRep'))  where REC.V_COD_AGE_ORI = "_s
        + a
        + u" and REC.V_COD_REP = R.V_COD  and REC.D_FEC_REC = "_s
        + d
        + u" ) AS I_REC_LEI,  (select count(DISTINCT(RNL.V_COD_REC))  from RECOGIDAS REC  left join REC_ESTADOS "
           "RNL  on RNL.V_COD_REC = REC.V_COD  and NOT EXISTS (select RNL2.V_COD_TIPO_EST from REC_ESTADOS RNL2 "
           " where RNL.V_COD_REC = RNL2.V_COD_REC  and RNL2.V_COD_TIPO_EST = (select V.V_VALOR from VAR_GEN V "
           "where V.V_NOM = 'EstLeidoRep'))  where REC.V_COD_AGE_ORI = "_s
        + a
        + u" and REC.V_COD_REP = R.V_COD  and REC.D_FEC_REC = "_s
        + d
        + u" ) as I_REC_NO_LEI,  (select count(REC.V_COD)  from RECOGIDAS REC  where REC.V_COD_AGE_ORI = "_s
        + a
        + u" and REC.V_COD_REP = R.V_COD  and REC.D_FEC_REC = "_s
        + d
        + u" ) as I_TOTAL_REC,  B_LIQUIDADO = case when RL.D_FECHA is not null then cast(1 as bit) else cast(0 "
           "as bit) end,  RL.D_FEC_HORA_ALTA as D_FEC_HORA_LIQ,  B_REPARTO_CERRADO = case when CR.D_FECHA is "
           "not null then cast(1 as bit) else cast(0 as bit) end,  CR.D_FEC_HORA_ALTA as D_FEC_HORA_CIERRE  "
           "from REPARTIDORES R  left join REP_MOVIL RM  on RM.V_COD_AGE = R.V_COD_AGE  and RM.V_COD = R.V_COD  "
           "left join REP_MOVIL RMC  on RMC.V_COD_AGE = R.V_COD_AGE  and RMC.V_COD = R.V_COD  and "
           "RMC.D_FEC_HORA_ULT_LOGIN >= "_s
        + d
        + u" and RMC.D_FEC_HORA_ULT_LOGIN < dateadd(dd, 1, "_s
        + d
        + u")  left join REP_MOVIL RMD  on RMD.V_COD_AGE = R.V_COD_AGE  and RMD.V_COD = R.V_COD  and "
           "RMD.D_FEC_HORA_ULT_LOGOUT >= "_s
        + d
        + u" and RMD.D_FEC_HORA_ULT_LOGOUT < dateadd(dd, 1, "_s
        + d
        + u")  left join REP_MOVIL RMS  on RMS.V_COD_AGE = R.V_COD_AGE  and RMS.V_COD = R.V_COD  and "
           "RMS.D_FEC_HORA_ULT_SINC >= "_s
        + d
        + u" and RMS.D_FEC_HORA_ULT_SINC < dateadd(dd, 1, "_s
        + d
        + u")  left join REP_POSICION_GPS RGPS  on RGPS.V_COD_AGE = R.V_COD_AGE  and RGPS.V_COD_REP = R.V_COD  "
           "and RGPS.D_FEC_HORA >= "_s
        + d
        + u" and RGPS.D_FEC_HORA < dateadd(dd, 1, "_s
        + d
        + u")  left join CIERRE_REPARTO CR  on CR.V_COD_AGE = R.V_COD_AGE  and CR.V_COD_REP = R.V_COD  and "
           "CR.D_FECHA = "_s
        + d
        + u" left join REP_LIQUIDADOS RL  on RL.V_COD_AGE = R.V_COD_AGE  and RL.V_COD_REP = R.V_COD  and "
           "RL.D_FECHA = "_s
        + d
        + u" where R.B_ACTIVO = 1  and R.V_COD_AGE = "_s
        + a;
}

} // namespace

QueryFragment ConsultaInfControlRep(const FiltroInfControlRep& f)
{
    const QString d = querytext::dateLiteral(f.fecha);
    const QString n = querytext::dateLiteral(f.fecha.addDays(1));
    const QString a = querytext::quoted(f.agencia);
    // Start None: the conditions' joiner " and " opens the route groups' condition.
    QueryFragment c(QueryFragment::Start::None);
    c.add(contadoresYCruces(d, n, a));
    if (!f.todosGrupos && f.grupos.isEmpty())
        c.fail(u"Debe indicar al menos un grupo de ruta de distribución"_s, u"Error"_s);
    else if (!f.todosGrupos)
        c.add(u"exists(select RDR.V_COD_AGE from RUTAS_DIS_REP RDR inner join RUTAS_DISTRIBUCION RD on RD.V_COD_AGE = RDR.V_COD_AGE "
              "and RD.V_COD = RDR.V_COD_RUT_DIS where RDR.V_COD_AGE = "_s
              + a + u" and RDR.V_COD_REP = R.V_COD  and "_s + querytext::equalsAny(u"RD.V_COD_GRUPO_RUTA_DIS"_s, f.grupos) + u")"_s);
    c.setOrder(u" group by R.V_COD_AGE, R.V_COD, R.V_NOM, RM.D_FEC_HORA_ULT_LOGIN,  RM.D_FEC_HORA_ULT_LOGOUT, "
                "RM.I_NIVEL_BATERIA, RL.D_FECHA,  RL.D_FEC_HORA_ALTA, CR.D_FECHA, CR.D_FEC_HORA_ALTA"_s);
    return c;
}
