/*
 * Builds the SQL text of a report on pickup incidents. ConsultaInfInciRecogidas turns the filter
 * into four pieces: d, the date condition on actions; x, the action codes; f, the conditions
 * repeated inside joins and subqueries; and f2, the whole outer condition. TextoInfInciRecogidas
 * then glues them between fixed SQL pieces, with union_ choosing the joins. Many pieces leave a
 * parenthesis or a trailing "and" open for the next one, so their order and the leading " and" of
 * the conditions matter. A failed check leaves messages and no text.
 */
#include "reports/incidents/pickups/FiltroInfInciRecogidas.h"

#include "data/FiltrosVisibilidad.h"

#include <QtCore/QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The text starts inside a column list, so the statement it is inserted into must supply the
// select. B_ULT_INCI is 1 on the row whose I_ID is the highest among the pickup's incidents that
// meet the appended condition, and 0 on the others.
const QString kCabeza = u" (case I.I_ID when (select max(I_ID) from REC_INCIDENCIAS I3 where R.V_COD = I3.V_COD_REC and"_s;
// Used only for dates of actions: an incident then competes for B_ULT_INCI only if it has an
// action meeting the condition. TextoInfInciRecogidas closes the parenthesis.
const QString kExiste =
    u" exists(select 1 from REC_INC_ACTUACIONES A3 where I3.V_COD_REC = A3.V_COD_REC  and A3.I_ID_REC_INC = I3.I_ID "_s;
const QString kMedio =
    u" ) then 1 else 0 end) as B_ULT_INCI, R.I_BUL, R.V_NOM_ORI, R.V_POB_ORI, R.V_TIPO_VIA_ORI,  R.V_DIR_ORI, R.V_NUM_ORI, R.V_PISO_ORI,"
    " R.V_REF, SD.V_CP as V_ULT_CP, SD.V_TIPO_VIA as V_ULT_TIPO_VIA, SD.V_DIR as V_ULT_DIR, SD.V_NUM as V_ULT_NUM, SD.V_PISO as V_ULT_PISO,"
    " A.V_COD_TIPO_ACTU, A.V_DES_TIPO_ACTU, A.T_OBS_ACTU, A.V_TIPO, A.V_COD_CARGO_A, A.V_COD_AGE, A.V_COD_AGE_USU, A.B_LEIDA,"
    " (case A.I_ID when (select max(I_ID) from REC_INC_ACTUACIONES A3 where R.V_COD = A3.V_COD_REC and I.I_ID = A3.I_ID_REC_INC and "_s;
// V_COD_ENV is cut by position into the shipment's key, 6 characters of cargo agency, 6 of origin
// agency and 10 of delivery note: 0000010000020000000003 gives 000001, 000002 and 0000000003. The
// outer applies keep pickups for which they find no row. The last subquery stays open until the
// selector that follows, or union_, closes it as I.
const QString kCola =
    u" ) then 1 else 0 end) as B_ULT_ACTU, I.SD_HORA_INC ,RR.V_REF_2  ,RR.V_REF_3  ,ETU.V_COD_PUN_LEC ,ETU.V_DES_PUN_LEC"
    " ,ETU.V_COD_AGE_PUN_LEC ,ETU.V_NOM_AGE_PUN_LEC ,ETU.D_FEC_HORA_LEC ,EDA.B_ALMACEN ,EDA.D_FEC_ESTACIONAMIENTO ,R.V_COD_REP"
    "  ,REP.V_NOM as V_NOM_REP ,R.V_CP_ORI ,R.V_CP_DES  ,R.V_COD_USU_GESTOR, U.V_NOM as V_NOM_USU_GESTOR, A.B_SOLUCIONADO,"
    "  RIAU.V_COD_USU_ALTA, RIAU.V_NOM_USU_ALTA , I.B_PARTE_SINIESTRO from RECOGIDAS R outer apply (  select top 1 RIAU.V_COD_USU_ALTA,"
    " UU.V_NOM AS V_NOM_USU_ALTA  from REC_INC_ACTUACIONES RIAU\tjoin USUARIOS UU on RIAU.V_COD_USU_ALTA = UU.V_COD"
    "  where RIAU.V_COD_REC = R.V_COD  and RIAU.V_COD_TIPO_ACTU = '00'  order by RIAU.D_FEC_HORA_ALTA DESC)  AS RIAU "
    " left join AGENCIAS AG1 on AG1.V_COD = R.V_COD_AGE_CARGO left join AGENCIAS AG2 on AG2.V_COD = R.V_COD_AGE_ORI"
    " left join AGENCIAS AG3 on AG3.V_COD = R.V_COD_AGE_DES left join AGENCIAS AG4 on AG4.V_COD = R.V_COD_AGE_SOL"
    " left join USUARIOS U on U.V_COD = R.V_COD_USU_GESTOR"
    " left join REC_SEGUNDA_DIR SD    on SD.V_COD_REC = R.V_COD    and SD.B_ULT = 1"
    " left join REC_REF RR on R.V_COD = RR.V_COD_REC "
    " left join REPARTIDORES REP on REP.V_COD = R.V_COD_REP AND R.V_COD_AGE_ORI = REP.V_COD_AGE  "
    " outer apply (select top 1 ET.V_COD_PUN_LEC, PL.V_DES as V_DES_PUN_LEC,                 PL.V_COD_AGE as V_COD_AGE_PUN_LEC,"
    " A.V_NOM as V_NOM_AGE_PUN_LEC,                 ET.D_FEC_HORA_LEC, ET.V_COD_AGE_CARGO, ET.V_COD_AGE_ORI, ET.V_ALBARAN "
    "              from ENV_TRAZ ET               left join PUNTO_LECT PL                 on PL.V_COD = ET.V_COD_PUN_LEC "
    "              left join AGENCIAS A                 on A.V_COD = PL.V_COD_AGE "
    "              where ET.V_COD_AGE_CARGO = SUBSTRING(R.V_COD_ENV, 1, 6)                 and ET.V_COD_AGE_ORI = SUBSTRING(R.V_COD_ENV, 7, 6) "
    "                and ET.V_ALBARAN = SUBSTRING(R.V_COD_ENV, 13, 10)               order by ET.D_FEC_HORA_LEC desc) as ETU "
    " outer apply (select B_ALMACEN, D_FEC_ESTACIONAMIENTO               from ENV_DATOS_ADICIONALES "
    "              where V_COD_AGE_CARGO = SUBSTRING(R.V_COD_ENV, 1, 6)                and V_COD_AGE_ORI = SUBSTRING(R.V_COD_ENV, 7, 6)"
    "                and V_ALBARAN = SUBSTRING(R.V_COD_ENV, 13, 10)) as EDA "
    " join (select I1.I_ID, I1.V_COD_TIPO_INC, I1.B_RESUELTA, I1.T_OBS, I1.SD_HORA_INC,"
    " I1.V_COD_REC, I1.D_FEC_HORA_ALTA, I1.D_FEC_HORA_CONCERT, I1.B_LLAMADA_VERIFICADA,"
    " isnull(EPC.B_PARTE_SINIESTRO, 0) as B_PARTE_SINIESTRO  from REC_INCIDENCIAS I1 join RECOGIDAS R2 on R2.V_COD = I1.V_COD_REC"
    " outer apply (  select top 1 1 as B_PARTE_SINIESTRO  from ENV_PARTES_COBERTURA EPC "
    " where EPC.V_COD_AGE_CARGO = SUBSTRING(R2.V_COD_ENV, 1, 6) and EPC.V_COD_AGE_ORI = SUBSTRING(R2.V_COD_ENV, 7, 6) "
    " and EPC.V_ALBARAN = SUBSTRING(R2.V_COD_ENV, 13, 10) ) as EPC"_s;

// Keeps every incident with at least one action that meets d and x; an incident without actions
// drops out even when neither narrows anything, because of the inner join.
const QString kSelectorA =
    u" where I1.I_ID in (select I2.I_ID from REC_INCIDENCIAS I2 join REC_INC_ACTUACIONES A3  on I2.V_COD_REC = A3.V_COD_REC AND"
    " I2.I_ID = A3.I_ID_REC_INC  where I2.V_COD_REC = I1.V_COD_REC  and "_s;
const QString kSelectorB =
    u" where I1.I_ID = (select TOP 1 I2.I_ID from REC_INCIDENCIAS I2 join REC_INC_ACTUACIONES A3  on I2.V_COD_REC = A3.V_COD_REC AND"
    " I2.I_ID = A3.I_ID_REC_INC  where I2.V_COD_REC = I1.V_COD_REC  and "_s;
const QString kSelectorC = u" where I1.I_ID = (select TOP 1 I2.I_ID from REC_INCIDENCIAS I2 where I2.V_COD_REC = I1.V_COD_REC order by"
                           " I2.I_ID desc)) as I on R.V_COD = I.V_COD_REC and"_s;
const QString kSelectorD = u" ) as I on R.V_COD = I.V_COD_REC and"_s;
const QString kEstado = u" join REC_ESTADOS S on R.V_COD = S.V_COD_REC and S.B_ULT = 1"_s;
// V_COD_AGE is the action's own agency and V_COD_AGE_USU that of the user who registered it; the
// filter on own and received actions relies on the difference.
const QString kColumnasActu =
    u" left join (select A1.I_ID, A1.B_LEIDA, A1.V_COD_REC, A1.I_ID_REC_INC, A1.V_COD_TIPO_ACTU, A1.V_DES_TIPO_ACTU,"
    " A1.T_OBS as T_OBS_ACTU, A1.V_TIPO, A1.V_COD_CARGO_A, A1.V_COD_AGE, U.V_COD_AGE as V_COD_AGE_USU,"
    " A1.B_SOLUCIONADO, A1.V_COD_USU_ALTA, U.V_NOM as V_NOM_USU_ALTA  from REC_INC_ACTUACIONES A1 left join USUARIOS U"
    " on A1.V_COD_USU_ALTA = U.V_COD"_s;
// The conditions on A3 are appended inside this choice, so the highest I_ID that meets them is
// kept; kUltima takes the highest of all, whatever the filter asks for.
const QString kUltimaCoincidente = u" where A1.I_ID = (select TOP 1 A3.I_ID from REC_INC_ACTUACIONES A3"
                                   " where A3.V_COD_REC = A1.V_COD_REC and A3.I_ID_REC_INC = A1.I_ID_REC_INC"_s;
const QString kUltima = u" where A1.I_ID = (select TOP 1 A2.I_ID from REC_INC_ACTUACIONES A2 where A2.V_COD_REC = A1.V_COD_REC"
                        " and A2.I_ID_REC_INC = A1.I_ID_REC_INC"_s;
// Completes a left join, so an incident without a chosen action stays with nulls in A unless a
// later condition on A removes it.
const QString kEnlace = u" on R.V_COD = A.V_COD_REC and I.I_ID = A.I_ID_REC_INC"_s;
const QString kTipos = u" left join TIPO_INCIDENCIAS TI on I.V_COD_TIPO_INC = TI.V_COD left join TIPO_ESTADOS TE on S.V_COD_TIPO_EST = TE.V_COD"_s;

// The actions the alert looks at: at the central branch the others' on incidents still holding
// an unsolved action "00" addressed to it; elsewhere those addressed to the branch.
QString parteAlerta(bool alerta, const UsuarioIncidencias& u)
{
    if (!alerta)
        return {};
    const QString propia = querytext::quoted(u.codAgencia);
    if (!u.EsCentral())
        return u" and A3.V_COD_AGE = "_s + propia;
    // RIA is tied to A3's pickup and incident, so an unsolved '00' action on another incident does
    // not count, and once the incident's own are solved none of its actions passes.
    return u" and A3.V_COD_AGE <> "_s + propia + u" and exists (select B_SOLUCIONADO from REC_INC_ACTUACIONES RIA "_s
           + u"where RIA.V_COD_REC = A3.V_COD_REC and RIA.I_ID_REC_INC = A3.I_ID_REC_INC and RIA.V_COD_TIPO_ACTU = '00'"_s
           + u" and RIA.V_COD_AGE = "_s + propia + u" and RIA.B_SOLUCIONADO = 0)"_s;
}

QString union_(const CondicionesInfInciRecogidas& c, bool porActuacion, bool soloInci, bool soloActu, const QString& alerta)
{
    const QString& f = c.f;
    // With dates of actions the range went to d, so f starts with " and" and can follow the on
    // clause directly. With the other dates f starts with the range itself, which is why the
    // branches below put an "and" before it.
    if (porActuacion) {
        const QString incidencias = soloInci ? kSelectorB + c.d + c.x + u" order by I2.I_ID desc)) as I"_s : kSelectorA + c.d + c.x + u" )) as I"_s;
        // Every action with "Todas" of both is the last matching one, as with "Solo la última".
        const bool ultima = soloActu || !soloInci;
        const QString acciones = ultima ? kUltimaCoincidente + alerta + c.x + u" and "_s + c.d + u" order by A3.I_ID desc)) as A"_s : u" ) as A"_s;
        return incidencias + u" on R.V_COD = I.V_COD_REC"_s + f + kEstado + f + kColumnasActu + acciones + kEnlace + f + kTipos;
    }
    const QString acciones = (soloActu ? kUltima + u" order by A2.I_ID desc)) as A"_s : u" ) as A"_s) + kEnlace + u" and"_s + f + kTipos;
    // Here d is " 1 = 1 ", so an incident is kept if it has an action with one of the codes in x,
    // or any action when x is blank.
    if (!soloInci && !soloActu)
        return kSelectorA + c.d + c.x + u" )) as I on R.V_COD = I.V_COD_REC and "_s + f + kEstado + u" and "_s + f + kColumnasActu + acciones;
    return (soloInci ? kSelectorC : kSelectorD) + f + kEstado + u" and"_s + f + kColumnasActu + acciones;
}

QString columnaFecha(FechaInfInciRecogidas fecha)
{
    switch (fecha) {
    case FechaInfInciRecogidas::Alta:
        return u"R.D_FEC_HORA_ALTA"_s;
    case FechaInfInciRecogidas::Recogida:
        return u"R.D_FEC_REC"_s;
    case FechaInfInciRecogidas::AltaIncidencia:
        return u"I.D_FEC_HORA_ALTA"_s;
    case FechaInfInciRecogidas::Servicio:
        return u"R.D_FEC_SERVICIO"_s;
    case FechaInfInciRecogidas::AltaActuacion:
        return u"A3.D_FEC_HORA_ALTA"_s;
    }
    return {};
}

QString sustituye(QString texto, const QString& alias)
{
    static const QRegularExpression columna(u"I\\.D_FEC_HORA_ALTA"_s, QRegularExpression::CaseInsensitiveOption);
    return texto.replace(columna, alias + u".D_FEC_HORA_ALTA"_s);
}

// The codes on the column as " and (C = 'a' or C = 'b')", the message when none is ticked.
QString lista(const SeleccionConTodos& seleccion, const QString& columna, const QString& falta, QueryFragment& consulta)
{
    QueryFragment paso(QueryFragment::Start::And);
    AnadeSeleccion(paso, columna, seleccion, falta);
    return PasoIncidencias(consulta, paso);
}

} // namespace

QStringList TextosFechaInfInciRecogidas()
{
    return {u"Alta"_s, u"Recogida"_s, u"Alta incidencia"_s, u"Fecha de servicio"_s, u"Alta de actuación"_s};
}

QString TituloFechaInfInciRecogidas(FechaInfInciRecogidas fecha)
{
    switch (fecha) {
    case FechaInfInciRecogidas::Alta:
        return u"Fecha solicitud"_s;
    case FechaInfInciRecogidas::Recogida:
        return u"Fecha recogida"_s;
    case FechaInfInciRecogidas::AltaIncidencia:
        return u"Fecha inci."_s;
    case FechaInfInciRecogidas::Servicio:
    case FechaInfInciRecogidas::AltaActuacion:
        break;
    }
    return {};
}

QString TextoInfInciRecogidas(const CondicionesInfInciRecogidas& c, FechaInfInciRecogidas fecha, bool soloUltimaInci, bool soloUltimaActu,
                              bool alerta, const UsuarioIncidencias& usuario)
{
    const bool porActuacion = fecha == FechaInfInciRecogidas::AltaActuacion;
    const QString j = union_(c, porActuacion, soloUltimaInci, soloUltimaActu, parteAlerta(alerta, usuario));
    QString texto;
    if (fecha == FechaInfInciRecogidas::AltaIncidencia)
        texto = kCabeza + sustituye(c.f, u"I3"_s) + kMedio + c.f + kCola + j + u" where "_s + c.f2;
    else if (porActuacion)
    {
        // Nothing left after " where " reads as "1 = 1".
        const QString resto = c.f2.startsWith(u" and"_s) ? c.f2.mid(4) : c.f2;
        // As the range is in d, f2 starts with " and", and dropping those 4 characters lets it
        // follow "where": " and R.V_COD_AGE_ORI = '000001'" becomes " R.V_COD_AGE_ORI = '000001'".
        // The added ")" closes kExiste.
        texto = kCabeza + kExiste + sustituye(c.f, u"A3"_s) + u")"_s + kMedio + c.d + c.f + kCola + j + u" where "_s
                + (resto.trimmed().isEmpty() ? u"1 = 1"_s : resto);
    }
    else
        texto = kCabeza + c.f + kMedio + c.f + kCola + j + u" where "_s + c.f2;
    // RIAU finds no row when the pickup has no '00' action; its user is then null, ISNULL turns it
    // into '' and the pickup drops out.
    if (alerta && porActuacion && usuario.EsCentral())
        texto += u" and ISNULL(RIAU.V_COD_USU_ALTA, '') <> ''"_s;
    return texto;
}

QueryFragment ConsultaInfInciRecogidas(const FiltroInfInciRecogidas& f, TInfIncRecogidasModoApertura modo, const UsuarioIncidencias& usuario)
{
    QueryFragment consulta(QueryFragment::Start::None);
    CondicionesInfInciRecogidas c;
    c.x = u" "_s;
    QString& w = c.f2;
    const QString propia = querytext::quoted(usuario.codAgencia);

    // Dates: from "Desde" up to, not including, the day after "Hasta", as 'yyyymmdd'.
    if (f.RangoCompleto(consulta)) {
        // Start::None gives no leading "and": the range opens either w or d, and both are placed
        // after a "where" or an "and".
        QueryFragment rango(QueryFragment::Start::None);
        rango.addDateRange(columnaFecha(f.fecha), *f.desde, *f.hasta, DateRange::DayTimes);
        (f.fecha == FechaInfInciRecogidas::AltaActuacion ? c.d : w) += u" "_s + rango.text();
    }
    // The SQL pieces put d right after an "and", so it may not be empty.
    if (c.d.isEmpty())
        c.d = u" 1 = 1 "_s;

    w += lista(f.ageCargo, u"R.V_COD_AGE_CARGO"_s, u"Debe indicar al menos una agencia de cargo"_s, consulta);
    w += lista(f.ageOri, u"R.V_COD_AGE_ORI"_s, u"Debe indicar al menos una agencia de origen"_s, consulta);
    w += lista(f.ageDes, u"R.V_COD_AGE_DES"_s, u"Debe indicar al menos una agencia de destino"_s, consulta);
    w += lista(f.ageSol, u"R.V_COD_AGE_SOL"_s, u"Debe indicar al menos una agencia de solicitud"_s, consulta);

    // User type 3 skips the visibility condition, and types 1 and 3 must tick a kind of pickup.
    // That failure returns at once, while the other checks let the later ones run too.
    if (usuario.tipo != u"3")
        w += usuario.visibilidad;
    if (usuario.tipo == u"1" || usuario.tipo == u"3") {
        if (!f.local && !f.regional && !f.nacional) {
            consulta.fail(u"Debe indicar al menos un tipo de recogida (local, regional o nacional)"_s);
            return consulta;
        }
        w += FiltroTiposRecogida(f.local, f.regional, f.nacional, u"R"_s);
    }

    if (!f.actuaciones.todos && !f.actuaciones.codigos.isEmpty()) {
        QStringList codigos;
        for (const QString& codigo : f.actuaciones.codigos)
            codigos.append(u"A3.V_COD_TIPO_ACTU = "_s + querytext::quoted(codigo));
        // Codes 00 and 05 give " and ( A3.V_COD_TIPO_ACTU = '00' or A3.V_COD_TIPO_ACTU = '05' ) ";
        // without the parentheses the "or" would undo the conditions before it.
        c.x = u" and ( "_s + codigos.join(u" or "_s) + u" ) "_s;
    }
    // The copy is taken at this point because f is repeated in joins and subqueries placed before
    // S and A exist; the conditions added below go only to the outer where.
    c.f = w;

    w += lista(f.estadoUlt, u"S.V_COD_TIPO_EST"_s, u"Debe indicar al menos un estado"_s, consulta);
    w += CondicionResolucion(f, consulta);
    if (f.propios && f.recibidos)
        w += u" and (R.V_COD_AGE_CARGO = "_s + propia + u" or R.V_COD_AGE_ORI = "_s + propia + u')';
    else if (f.propios)
        w += u" and R.V_COD_AGE_CARGO = "_s + propia;
    else if (f.recibidos)
        w += u" and R.V_COD_AGE_ORI = "_s + propia;
    w += lista(f.incidencias, u"I.V_COD_TIPO_INC"_s, u"Debe indicar al menos una incidencia"_s, consulta);
    w += CondicionLectura(f, consulta);
    w += CondicionSolucion(f, consulta);
    // Both ticked add nothing, and neither ticked is an error only for users who must choose. One
    // alone also drops incidents without an action, since A is null there and the comparison
    // fails.
    if (f.actuPropias != f.actuRecibidas)
        w += (f.actuPropias ? u" and A.V_COD_AGE_USU = "_s : u" and A.V_COD_AGE = "_s) + propia;
    else if (!f.actuPropias && usuario.DebeIndicarActuacion())
        consulta.fail(u"Debe indicar al menos una actuación"_s);
    w += lista(f.actuaciones, u"A.V_COD_TIPO_ACTU"_s, u"Debe indicar al menos una actuación"_s, consulta);
    w += CondicionClientes(f, u"R.V_COD_CLI"_s, consulta);
    w += CondicionTiposCargo(f, consulta);

    if (consulta.isValid())
        consulta.add(TextoInfInciRecogidas(c, f.fecha, f.soloUltimaInci, f.soloUltimaActu,
                                           modo == TInfIncRecogidasModoApertura::iemaAlertaRecActuaciones, usuario));
    return consulta;
}

} // namespace informes
