/*
 * Turns the incidents report's filter into one SQL statement, or into failure messages when a
 * needed choice is missing. ConsultaInfIncidencias sorts the conditions by the place where they
 * must act: inside the actions CTE, inside the incidents CTE, on one of three joins, or in the
 * final where. SentenciaInfIncidencias then sets those texts between the constant pieces, whose
 * aliases the conditions rely on. A condition inside a CTE also decides which row ranks as the
 * last one, so moving it elsewhere changes the result.
 */
#include "reports/incidents/report/FiltroInfIncidencias.h"

#include "data/FiltrosVisibilidad.h"

#include <QtCore/QStringList>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The shipment's key of the alias against E's.
QString claveEnvio(const QString& alias)
{
    // The text starts with a space and ends without one, so it can follow a bare alias, and
    // whatever comes next must bring its own space. For S it begins " ON S.V_COD_AGE_CARGO =
    // E.V_COD_AGE_CARGO".
    return u" ON "_s + alias + u".V_COD_AGE_CARGO = E.V_COD_AGE_CARGO AND "_s + alias + u".V_COD_AGE_ORI = E.V_COD_AGE_ORI AND "_s + alias
           + u".V_ALBARAN = E.V_ALBARAN"_s;
}

// The statement around the seven condition texts, in order: actions X, incidents N, J1, J2, J3,
// then the main condition and the visibility.
const QString kActuaciones =
    u";WITH CTE_ACTUACIONES AS (SELECT A.V_COD_AGE_CARGO, A.V_COD_AGE_ORI, A.V_ALBARAN, A.I_ID_ENV_INC, A.I_ID, A.V_COD_TIPO_ACTU,"
    " A.V_DES_TIPO_ACTU, A.D_FEC_HORA_ALTA, A.T_OBS, A.V_TIPO, A.V_COD_CARGO_A, A.V_COD_AGE, A.B_LEIDA, A.B_SOLUCIONADO,"
    " A.V_COD_USU_ALTA, U.V_NOM AS V_NOM_USU_ALTA, U.V_COD_AGE AS V_COD_AGE_USU,"
    " ROW_NUMBER() OVER (PARTITION BY A.V_COD_AGE_CARGO, A.V_COD_AGE_ORI, A.V_ALBARAN, A.I_ID_ENV_INC ORDER BY A.I_ID DESC) AS RN_ULTIMA_ACTU,"
    " ROW_NUMBER() OVER (PARTITION BY A.V_COD_AGE_CARGO, A.V_COD_AGE_ORI, A.V_ALBARAN ORDER BY A.I_ID_ENV_INC DESC, A.I_ID DESC) AS RN_ULTIMA_INC"
    " FROM ENV_INC_ACTUACIONES A LEFT JOIN USUARIOS U ON A.V_COD_USU_ALTA = U.V_COD WHERE 1 = 1 "_s;
// The leading parenthesis closes CTE_ACTUACIONES once the action conditions have been added to it.
// The EXISTS drops an incident with none of its actions left there, so action conditions narrow
// the incidents too. The DISTINCT keeps several coverage records of one shipment from repeating
// its incidents.
const QString kIncidencias =
    u"), CTE_INCIDENCIAS_COMPLETAS AS ( SELECT I.I_ID, I.V_COD_AGE_CARGO, I.V_COD_AGE_ORI, I.V_ALBARAN, I.V_COD_TIPO_INC, I.B_RESUELTA,"
    " I.T_OBS, I.SD_HORA_INC, I.D_FEC_HORA_ALTA, I.D_FEC_HORA_CONCERT, I.B_LLAMADA_VERIFICADA,"
    " ISNULL(EPC.B_PARTE_SINIESTRO, 0) AS B_PARTE_SINIESTRO,"
    " ROW_NUMBER() OVER (PARTITION BY I.V_COD_AGE_CARGO, I.V_COD_AGE_ORI, I.V_ALBARAN ORDER BY I.I_ID DESC) AS RN_ULTIMA"
    " FROM ENV_INCIDENCIAS I LEFT JOIN (SELECT DISTINCT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, 1 AS B_PARTE_SINIESTRO"
    " FROM ENV_PARTES_COBERTURA) EPC ON EPC.V_COD_AGE_CARGO = I.V_COD_AGE_CARGO AND EPC.V_COD_AGE_ORI = I.V_COD_AGE_ORI"
    " AND EPC.V_ALBARAN = I.V_ALBARAN WHERE EXISTS (SELECT 1 FROM CTE_ACTUACIONES AC WHERE AC.V_COD_AGE_CARGO = I.V_COD_AGE_CARGO"
    " AND AC.V_COD_AGE_ORI = I.V_COD_AGE_ORI AND AC.V_ALBARAN = I.V_ALBARAN AND AC.I_ID_ENV_INC = I.I_ID) "_s;
// CTE_ULTIMA_ACTU_00 reads the actions table itself and not CTE_ACTUACIONES, so the filter's
// action conditions do not hide a '00' action from it. TOP (60000) works with the final order by:
// a larger result loses the rows at the end of the key order. The text stops right after the alias
// I, where claveEnvio continues.
const QString kResto =
    u"), CTE_ULTIMA_ACTU_00 AS ( SELECT A.V_COD_AGE_CARGO, A.V_COD_AGE_ORI, A.V_ALBARAN, A.V_COD_USU_ALTA, U.V_NOM AS V_NOM_USU_ALTA,"
    " ROW_NUMBER() OVER (PARTITION BY A.V_COD_AGE_CARGO, A.V_COD_AGE_ORI, A.V_ALBARAN ORDER BY A.D_FEC_HORA_ALTA DESC) AS RN"
    " FROM ENV_INC_ACTUACIONES A INNER JOIN USUARIOS U ON A.V_COD_USU_ALTA = U.V_COD WHERE A.V_COD_TIPO_ACTU = '00'), "
    "CTE_ULTIMO_SEGUIMIENTO AS ( SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, T_OBS, ISNULL(B_GRAVE, 0) AS B_GRAVE, D_FEC_HORA_ALTA,"
    " ROW_NUMBER() OVER (PARTITION BY V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN ORDER BY D_FEC_HORA_ALTA DESC) AS RN FROM ENV_SEGUIMIENTO), "
    "CTE_INTENTOS_ENTREGA AS ( SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, COUNT(DISTINCT B_Estacionar) AS I_NUM_INTENTOS"
    " FROM ENV_INTENTOS_ENTREGA WHERE B_CONTAR_CIERRE = 1 GROUP BY V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN), "
    "CTE_INTENTOS_FALTA AS ( SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, COUNT(B_RESUELTA) AS I_NUM_INTENTOS_REP_FALTA_TIEMPO"
    " FROM ENV_INCIDENCIAS WHERE V_COD_TIPO_INC IN (SELECT V_VALOR FROM VAR_GEN WHERE V_NOM IN ('TipoInciSigDia', 'IncRepDiaSig'))"
    " GROUP BY V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN) "
    "SELECT TOP (60000) E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES, S.V_COD_TIPO_EST, TE.V_DES AS V_DES_TIPO_EST,"
    " E.D_FECHA, E.D_FEC_ENTR, E.V_COD_TIPO_SERV, E.V_COD_CLI, E.V_NOM_ORI, AG1.V_NOM AS V_NOM_AGE_CARGO, AG2.V_NOM AS V_NOM_AGE_ORI,"
    " AG3.V_NOM AS V_NOM_AGE_DES, I.V_COD_TIPO_INC, TI.V_DES, I.B_RESUELTA, I.D_FEC_HORA_ALTA AS D_FEC_HORA_ALTA_INCI, I.T_OBS,"
    " E.F_PESO_VOLPES, E.F_ALTO_VOLPES, E.F_ANCHO_VOLPES, E.F_LARGO_VOLPES, I.D_FEC_HORA_CONCERT, I.B_LLAMADA_VERIFICADA, I.I_ID AS I_ID_INCI,"
    " CASE WHEN I.RN_ULTIMA = 1 THEN 1 ELSE 0 END AS B_ULT_INCI, E.I_BUL, E.V_NOM_DES, E.V_POB_DES, E.V_TIPO_VIA_DES, E.V_DIR_DES,"
    " E.V_NUM_DES, E.V_PISO_DES, E.V_REF, SD.V_CP AS V_ULT_CP, SD.V_TIPO_VIA AS V_ULT_TIPO_VIA, SD.V_DIR AS V_ULT_DIR,"
    " SD.V_NUM AS V_ULT_NUM, SD.V_PISO AS V_ULT_PISO, A.V_COD_TIPO_ACTU, A.V_DES_TIPO_ACTU, A.D_FEC_HORA_ALTA AS D_FEC_HORA_ALTA_ACTU,"
    " A.T_OBS AS T_OBS_ACTU, A.V_TIPO, A.V_COD_CARGO_A, A.V_COD_AGE, A.V_COD_AGE_USU, A.B_LEIDA,"
    " CASE WHEN A.RN_ULTIMA_ACTU = 1 THEN 1 ELSE 0 END AS B_ULT_ACTU, I.SD_HORA_INC, E.V_PERS_CONTACTO, SE.T_OBS AS T_OBS_SEG,"
    " ISNULL(SE.B_GRAVE, 0) AS B_GRAVE_SEG, SE.D_FEC_HORA_ALTA AS D_FEC_HORA_ALTA_SEG, ER.V_REF_2, ER.V_REF_3,"
    " ISNULL(IE.I_NUM_INTENTOS, 0) AS I_NUM_INTENTOS, ISNULL(IF_T.I_NUM_INTENTOS_REP_FALTA_TIEMPO, 0) AS I_NUM_INTENTOS_REP_FALTA_TIEMPO,"
    " EDA.B_ALMACEN, EDA.D_FEC_ESTACIONAMIENTO, ETU.V_COD_PUN_LEC, ETU.V_DES_PUN_LEC, ETU.V_COD_AGE_PUN_LEC, ETU.V_NOM_AGE_PUN_LEC,"
    " ETU.D_FEC_HORA_LEC, E.V_COD_REP, REP.V_NOM AS V_NOM_REP, E.V_CP_ORI, E.V_CP_DES, EDA.V_COD_USU_GESTOR, U.V_NOM AS V_NOM_USU_GESTOR,"
    " A.B_SOLUCIONADO, EIAU.V_COD_USU_ALTA, EIAU.V_NOM_USU_ALTA, I.B_PARTE_SINIESTRO FROM ENVIOS E "
    "INNER JOIN CTE_INCIDENCIAS_COMPLETAS I "_s;

// The date column of each kind; the first two narrow the shipments, the others the incidents and actions.
QString columnaFecha(FechaInfIncidencias fecha)
{
    switch (fecha) {
    case FechaInfIncidencias::Transito:
        return u"E.D_FECHA"_s;
    case FechaInfIncidencias::Entrega:
        return u"E.D_FEC_ENTR"_s;
    case FechaInfIncidencias::AltaIncidencia:
        return u"I.D_FEC_HORA_ALTA"_s;
    case FechaInfIncidencias::AltaActuacion:
        return u"A.D_FEC_HORA_ALTA"_s;
    case FechaInfIncidencias::Servicio:
        return u"E.D_FEC_ENTR_PREVISTA"_s;
    }
    return {};
}

QueryFragment y()
{
    return QueryFragment(QueryFragment::Start::And);
}

} // namespace

// The position of each text is the value of its enumerator, from Transito at 0 to Servicio at 4; a
// new kind goes in at the same place in both.
QStringList TextosFechaInfIncidencias()
{
    return {u"Tránsito"_s, u"Entrega"_s, u"Alta de incidencia"_s, u"Alta de actuación"_s, u"Fecha de servicio"_s};
}

QString TituloFechaInfIncidencias(FechaInfIncidencias fecha)
{
    switch (fecha) {
    case FechaInfIncidencias::Transito:
        return u"Fecha tránsito"_s;
    case FechaInfIncidencias::Entrega:
        return u"Fecha entrega"_s;
    case FechaInfIncidencias::AltaIncidencia:
        return u"Fecha inci."_s;
    case FechaInfIncidencias::AltaActuacion:
        return u"Fecha actu."_s;
    case FechaInfIncidencias::Servicio:
        return u"Fecha servicio"_s;
    }
    // Null rather than empty: setTextosImpresion takes a null caption as a sign to keep the
    // previous one.
    return {};
}

QString SentenciaInfIncidencias(const CondicionesInfIncidencias& c)
{
    // The inner joins drop a shipment without a matching incident, action or last state; the left
    // joins and the OUTER APPLY keep it, with nulls. Inside the OUTER APPLY, A is the branch of
    // the reading point and hides the action alias A.
    return kActuaciones + c.x + kIncidencias + c.n + kResto + claveEnvio(u"I"_s) + c.j1 + u" INNER JOIN CTE_ACTUACIONES A "_s
           + claveEnvio(u"A"_s) + u" AND I.I_ID = A.I_ID_ENV_INC"_s + c.j2 + u" INNER JOIN ENV_ESTADOS S "_s + claveEnvio(u"S"_s)
           + u" AND S.B_ULT = 1"_s + c.j3 + u" LEFT JOIN CTE_ULTIMA_ACTU_00 EIAU"_s + claveEnvio(u"EIAU"_s) + u" AND EIAU.RN = 1"_s
           + u" LEFT JOIN ENV_DATOS_ADICIONALES EDA"_s + claveEnvio(u"EDA"_s) + u" LEFT JOIN USUARIOS U ON U.V_COD = EDA.V_COD_USU_GESTOR "_s
           + u"LEFT JOIN CTE_ULTIMO_SEGUIMIENTO SE"_s + claveEnvio(u"SE"_s) + u" AND SE.RN = 1"_s + u" LEFT JOIN ENV_SEGUNDA_DIR SD"_s
           + claveEnvio(u"SD"_s) + u" AND SD.B_ULT = 1"_s + u" LEFT JOIN CTE_INTENTOS_ENTREGA IE"_s + claveEnvio(u"IE"_s)
           + u" LEFT JOIN CTE_INTENTOS_FALTA IF_T"_s + claveEnvio(u"IF_T"_s) + u" LEFT JOIN ENV_REF ER"_s + claveEnvio(u"ER"_s)
           + u" LEFT JOIN REPARTIDORES REP ON E.V_COD_REP = REP.V_COD AND E.V_COD_AGE_DES = REP.V_COD_AGE "_s
           + u"LEFT JOIN AGENCIAS AG1 ON AG1.V_COD = E.V_COD_AGE_CARGO LEFT JOIN AGENCIAS AG2 ON AG2.V_COD = E.V_COD_AGE_ORI "_s
           + u"LEFT JOIN AGENCIAS AG3 ON AG3.V_COD = E.V_COD_AGE_DES LEFT JOIN TIPO_INCIDENCIAS TI ON I.V_COD_TIPO_INC = TI.V_COD "_s
           + u"LEFT JOIN TIPO_ESTADOS TE ON S.V_COD_TIPO_EST = TE.V_COD "_s
           + u"OUTER APPLY ( SELECT TOP 1 ET.V_COD_PUN_LEC, PL.V_DES AS V_DES_PUN_LEC, PL.V_COD_AGE AS V_COD_AGE_PUN_LEC,"_s
           + u" A.V_NOM AS V_NOM_AGE_PUN_LEC, ET.D_FEC_HORA_LEC FROM ENV_TRAZ ET LEFT JOIN PUNTO_LECT PL ON PL.V_COD = ET.V_COD_PUN_LEC"_s
           + u" LEFT JOIN AGENCIAS A ON A.V_COD = PL.V_COD_AGE WHERE ET.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"_s
           + u" AND ET.V_COD_AGE_ORI = E.V_COD_AGE_ORI AND ET.V_ALBARAN = E.V_ALBARAN ORDER BY ET.D_FEC_HORA_LEC DESC) AS ETU "_s
           + u" where 1 = 1 "_s + c.w + u" order by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN"_s;
}

QueryFragment ConsultaInfIncidencias(const FiltroInfIncidencias& f, TInfIncidenciasModoApertura modo, const UsuarioInfIncidencias& usuario)
{
    // Does two jobs: it gathers the failures of the steps and, at the end, receives the statement.
    // Start::None because that text stands alone and continues no condition.
    QueryFragment consulta(QueryFragment::Start::None);
    QString w, x, n, j1, j2, j3, v;
    // Set by an action date range or by restricted action types, not by the read, solved or branch
    // conditions; two later steps depend on it.
    bool xIniciada = false;
    const QString propia = querytext::quoted(usuario.codAgencia);

    // Dates: the range from "Desde" up to, not including, the day after "Hasta", as 'yyyymmdd'.
    if (f.RangoCompleto(consulta)) {
        QueryFragment rango = y();
        rango.addDateRange(columnaFecha(f.fecha), *f.desde, *f.hasta, DateRange::DayTimes);
        // Kept inside the CTE, the range also decides the last incident: with incidents 7 and 9
        // and only 7 in range, 7 gets RN_ULTIMA = 1.
        if (f.fecha == FechaInfIncidencias::AltaIncidencia)
            n += rango.text();
        else if (f.fecha == FechaInfIncidencias::AltaActuacion) {
            x += rango.text();
            xIniciada = true;
        } else
            w += rango.text();
    }

    QueryFragment agencias = y();
    AnadeSeleccion(agencias, u"E.V_COD_AGE_CARGO"_s, f.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(agencias, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(agencias, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    w += PasoIncidencias(consulta, agencias);

    // Incidents: their state, whose shipments, their types.
    n += CondicionResolucion(f, consulta);
    // With both boxes on, the parentheses hold the or together; without them it would let rows
    // past the other conditions. With both off, no condition on the branch is added.
    if (f.propios && f.recibidos)
        w += u" and (E.V_COD_AGE_CARGO = "_s + propia + u" or E.V_COD_AGE_DES = "_s + propia + u')';
    else if (f.propios)
        w += u" and I.V_COD_AGE_CARGO = "_s + propia;
    else if (f.recibidos)
        w += u" and E.V_COD_AGE_DES = "_s + propia;
    QueryFragment tiposInc = y();
    AnadeSeleccion(tiposInc, u"I.V_COD_TIPO_INC"_s, f.incidencias, u"Debe indicar al menos una incidencia"_s, QueryFragment::ListForm::In);
    n += PasoIncidencias(consulta, tiposInc);

    // Actions: read, solved, own and received.
    x += CondicionLectura(f, consulta);
    x += CondicionSolucion(f, consulta);
    {
        const QString eq = u" and A.V_COD_AGE = "_s + propia;
        const QString ne = u" and A.V_COD_AGE <> "_s + propia;
        // With both p and r on, neither branch below runs and x takes no condition on the branch.
        const bool p = f.actuPropias, r = f.actuRecibidas, sp = f.sinActuPropias, sr = f.sinActuRecibidas;
        if (p != r) {
            // One of the two: the branch's own, plus the others' when the opposite "Sin" box asks.
            const bool sinOpuesta = p ? sr : sp;
            const bool sinMisma = p ? sp : sr;
            x += !sinMisma ? (sinOpuesta ? eq + ne : eq) : (sinOpuesta ? ne : QString());
        } else if (!p) {
            // Own and received are both off here. Exactly one "Sin" box leaves the other branches'
            // actions, two add nothing, and none is a failure for users who must choose an action.
            if (sp != sr)
                x += ne;
            else if (!sp && usuario.DebeIndicarActuacion())
                consulta.fail(u"Debe indicar al menos una actuación"_s);
        }
    }
    if (!f.actuaciones.todos) {
        // Restricted types keep to the unsolved actions unless the action dates narrow them already;
        // the conditions built above stay.
        if (!xIniciada) {
            x = u" and A.B_SOLUCIONADO = 0 "_s + x;
            xIniciada = true;
        }
        // An empty list cannot become SQL, since "in ( )" is a syntax error, so it ends as a
        // message.
        if (f.actuaciones.codigos.isEmpty())
            consulta.fail(u"Debe indicar al menos una actuación"_s);
        else {
            QStringList codigos;
            for (const QString& codigo : f.actuaciones.codigos)
                codigos.append(querytext::quoted(codigo));
            x += u" and A.V_COD_TIPO_ACTU in ( "_s + codigos.join(u", "_s) + u')';
        }
    }

    // The rank was numbered over the actions that met x: if an incident has actions 11, 12 and 13
    // and 13 fails, 12 is the last one. It is tested at the join because a window number cannot be
    // filtered in the SELECT that computes it.
    j2 = f.soloUltimaActu ? u" and A.RN_ULTIMA_ACTU = 1 "_s : QString();
    j1 = f.soloUltimaInci ? u" and I.RN_ULTIMA = 1 "_s : QString();

    // The states go on the join that already demands S.B_ULT = 1, so a shipment matches by its
    // last state and not by an earlier one.
    QueryFragment estados = y();
    AnadeSeleccion(estados, u"S.V_COD_TIPO_EST"_s, f.estadoUlt, u"Debe indicar al menos un estado"_s, QueryFragment::ListForm::In);
    j3 = PasoIncidencias(consulta, estados);

    w += CondicionClientes(f, u"E.V_COD_CLI"_s, consulta);

    x += CondicionTiposCargo(f, consulta);

    // Type 3 skips the visibility text and type 1 has it together with the kinds below; other
    // types get visibility alone and their kind boxes are ignored.
    if (usuario.tipo != u"3")
        v += usuario.visibilidad;
    if (usuario.tipo == u"1" || usuario.tipo == u"3") {
        if (!f.local && !f.regional && !f.nacional)
            consulta.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);
        else
            v += FiltroTiposEnvio(f.local, f.regional, f.nacional, u"E"_s);
    }

    // EIAU comes from a left join, so its user is null for a shipment without a '00' action;
    // isnull turns that into '' and the row drops out. Without action dates or restricted types
    // the alert adds nothing here.
    if (modo == TInfIncidenciasModoApertura::iemaAlertaEnvActuaciones && xIniciada && usuario.EsCentral())
        w += u" and isnull(EIAU.V_COD_USU_ALTA, '') <> ''"_s;

    // The braces fill CondicionesInfIncidencias by position and all its members are QString, so a
    // swapped pair would compile and land in the wrong place of the statement.
    if (consulta.isValid())
        consulta.add(SentenciaInfIncidencias({x, n, j1, j2, j3, w + v}));
    return consulta;
}

} // namespace informes
