/*
 * Turns a filter and a user into the SQL of three parcel reports: surplus, missing at destination
 * and not read at origin. Each Consulta function collects conditions in a QueryFragment, testing
 * isValid between groups of checks so that a failure keeps later groups from adding messages. The
 * matching Cabecera function joins the fixed text pieces into the select, and sentencia puts the
 * two together or passes on the messages alone. The conditions use the aliases E, S, T and P of
 * those headers, so header and conditions must change together. The date kinds with their columns,
 * ranges and labels are kept here as well.
 */
#include "reports/traceability/parcels/FiltroBultos.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// Pieces of the statements, each as the server expects it.

const QString kSobras1 =
    u" select E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES,   S.V_COD_TIPO_EST, T.V_COD_PUN_LEC,"
    u" P.V_COD_AGE as V_COD_AGE_PUN,   E.D_FEC_ENTR, E.I_BUL, T.V_BUL, E.V_NOM_ORI, E.V_NOM_DES,   E.V_POB_DES, E.V_"
    u"COD_TIPO_SERV, AC.V_NOM as V_NOM_AGE_CARGO,    AO.V_NOM as V_NOM_AGE_ORI, AD.V_NOM as V_NOM_AGE_DES,    AP.V_N"
    u"OM as V_NOM_AGE_PUN_LEC, cast(case                                    when EI.V_COD_TIPO_IMPUT is null then 0 "
    u"                                   else 1                                  end as bit) as B_IMPUTADO, E.B_EXCL"
    u"UIR_SOBRA from ENVIOS E join ENV_ESTADOS S   on S.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO   and S.V_COD_AGE_ORI = "
    u"E.V_COD_AGE_ORI   and S.V_ALBARAN = E.V_ALBARAN   and S.B_ULT = 1 outer apply (select T1.V_COD_AGE_CARGO, T1.V"
    u"_COD_AGE_ORI, T1.V_ALBARAN,                T1.V_BUL, T1.D_FEC_HORA_LEC, max(T1.V_COD_PUN_LEC) as V_COD_PUN_LEC"
    u"              from ENV_TRAZ T1              join (select ETT1.V_COD_AGE_CARGO, ETT1.V_COD_AGE_ORI, ETT1.V_ALBA"
    u"RAN,                      max(ETT1.D_FEC_HORA_LEC) as D_FEC_HORA_LEC                    from ENV_TRAZ ETT1    "
    u"                inner join PUNTO_LECT PT                      on PT.V_COD = ETT1.V_COD_PUN_LEC                "
    u"      and PT.V_TIPO = 'D'                    where ETT1.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO                   "
    u"   and ETT1.V_COD_AGE_ORI = E.V_COD_AGE_ORI                      and ETT1.V_ALBARAN = E.V_ALBARAN"_s;

// Extends the where of the innermost query, which kSobras1 leaves open. It names ETT1, so it fits
// only between kSobras1 and kSobras3.
const QString kSobrasSoloAdmin =
    u"                    and exists(select PL.B_ACTIVO from PUNTO_LECT PL                               where PL.V_"
    u"COD = ETT1.V_COD_PUN_LEC                                 and PL.B_SOLO_ADMIN = 0)"_s;

// Closes the innermost query. Grouping by V_BUL takes the latest time per parcel, so a shipment
// with parcels 1 and 2 read at different hours yields two times.
const QString kSobras3 =
    u"                    group by ETT1.V_COD_AGE_CARGO, ETT1.V_COD_AGE_ORI, ETT1.V_ALBARAN, ETT1.V_BUL) as T2      "
    u"          on T2.V_COD_AGE_CARGO = T1.V_COD_AGE_CARGO                and T2.V_COD_AGE_ORI = T1.V_COD_AGE_ORI   "
    u"             and T2.V_ALBARAN = T1.V_ALBARAN                and T2.D_FEC_HORA_LEC = T1.D_FEC_HORA_LEC"_s;

// Requires the reading found to be at a type D point of a branch that is neither origin nor
// destination. It restricts T1, after the latest time has been chosen.
const QString kSobras4 =
    u"              inner join PUNTO_LECT PT                on PT.V_COD = T1.V_COD_PUN_LEC                and PT.V_T"
    u"IPO = 'D'                and PT.V_COD_AGE <> E.V_COD_AGE_ORI                and PT.V_COD_AGE <> E.V_COD_AGE_DE"
    u"S"_s;

// Ties the apply to the current shipment. The grouping lets max(T1.V_COD_PUN_LEC) settle on one
// point when a parcel has two readings at the same instant, instead of returning two rows.
const QString kSobras5 =
    u"              where T1.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO                and T1.V_COD_AGE_ORI = E.V_COD_AGE_O"
    u"RI                and T1.V_ALBARAN = E.V_ALBARAN              group by T1.V_COD_AGE_CARGO, T1.V_COD_AGE_ORI, T"
    u"1.V_ALBARAN,                T1.V_BUL, T1.D_FEC_HORA_LEC) as T"_s;

// Left joins keep a row whose point or agency is not found. P has to come before AP, which is
// joined through P.V_COD_AGE.
const QString kSobras6 =
    u" left join PUNTO_LECT P   on P.V_COD = T.V_COD_PUN_LEC left join AGENCIAS AC   on AC.V_COD = E.V_COD_AGE_CARGO"
    u" left join AGENCIAS AO   on AO.V_COD = E.V_COD_AGE_ORI left join AGENCIAS AD   on AD.V_COD = E.V_COD_AGE_DES l"
    u"eft join AGENCIAS AP   on AP.V_COD = P.V_COD_AGE"_s;

// The top 1 keeps a shipment with three imputations from being repeated three times. kSobras1
// reduces the value to B_IMPUTADO, 0 when null and 1 otherwise.
const QString kSobras7 =
    u" outer apply (select top 1 EI.V_COD_TIPO_IMPUT              from ENV_IMPUTACIONES EI              where EI.V_C"
    u"OD_AGE_CARGO = E.V_COD_AGE_CARGO                and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI                and EI.V"
    u"_ALBARAN = E.V_ALBARAN) as EI"_s;

// The incident with the highest I_ID counts as the last one. Its alias INC is the one
// ConsultaInfSobras hands to estados.
const QString kSobras8 =
    u" outer apply(select top 1 INC.V_COD_TIPO_INC             from ENV_INCIDENCIAS INC             where INC.V_COD_"
    u"AGE_CARGO = E.V_COD_AGE_CARGO               and INC.V_COD_AGE_ORI = E.V_COD_AGE_ORI               and INC.V_AL"
    u"BARAN = E.V_ALBARAN             order by INC.I_ID desc) as INC"_s;

// A search mark, not a piece to append: it must match the text inside kSobras1 character for
// character, spaces included. If it were not found, indexOf would give -1 and the insertion would
// land inside the select list.
const QString kSobrasTipoD =
    u"                      and PT.V_TIPO = 'D'"_s;

const QString kSobrasOtraAgencia =
    u"                      and PT.V_COD_AGE <> E.V_COD_AGE_ORI                      and PT.V_COD_AGE <> E.V_COD_AGE"
    u"_DES"_s;

// Ends in the middle of the argument list of FN_ENV_TRAZ_FALTAS_DES; the quoted user type and the
// bracket opening kFaltas3 complete the call. With cross apply, a shipment for which the function
// returns no rows drops out of the report.
const QString kFaltas1 =
    u"select E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES,   S.V_COD_TIPO_EST, T.V_COD_PUN_LEC, "
    u"P.V_COD_AGE as V_COD_AGE_PUN_LEC, E.D_FEC_ENTR,   E.I_BUL, T.V_BUL, E.V_NOM_ORI, E.V_NOM_DES,   E.V_POB_DES, A"
    u"C.V_NOM as V_NOM_AGE_CARGO, AO.V_NOM as V_NOM_AGE_ORI,   AD.V_NOM as V_NOM_AGE_DES, AP.V_NOM as V_NOM_AGE_PUN_"
    u"LEC, E.V_COD_TIPO_SERV,   T.D_FEC_HORA_LEC, E.B_EXCLUIR_FALTA from ENVIOS E join ENV_ESTADOS S   on E.V_COD_AG"
    u"E_CARGO = S.V_COD_AGE_CARGO   and E.V_COD_AGE_ORI = S.V_COD_AGE_ORI   and E.V_ALBARAN = S.V_ALBARAN   and S.B_"
    u"ULT = 1 cross apply dbo.FN_ENV_TRAZ_FALTAS_DES(   E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE"
    u"_DES, E.I_BUL, "_s;

const QString kFaltas3 =
    u") as T left join PUNTO_LECT P   on P.V_COD = T.V_COD_PUN_LEC left join AGENCIAS AC   on AC.V_COD = E.V_COD_AGE"
    u"_CARGO left join AGENCIAS AO   on AO.V_COD = E.V_COD_AGE_ORI left join AGENCIAS AD   on AD.V_COD = E.V_COD_AGE"
    u"_DES left join AGENCIAS AP   on AP.V_COD = P.V_COD_AGE"_s;

// Here EI is the last incident, whereas in the surplus statement EI is the imputation and INC the
// incident. The alias given to estados has to follow the header in use.
const QString kFaltas4 =
    u" outer apply(select top 1 EI.V_COD_TIPO_INC             from ENV_INCIDENCIAS EI             where EI.V_COD_AGE"
    u"_CARGO = E.V_COD_AGE_CARGO               and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI               and EI.V_ALBARAN"
    u" = E.V_ALBARAN             order by EI.I_ID desc) as EI"_s;

// Built like kFaltas1, around FN_ENV_TRAZ_FALTAS_ORI. No incident is joined in this statement, so
// it cannot be filtered by one.
const QString kOri1 =
    u"select E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES,   S.V_COD_TIPO_EST, T.V_COD_PUN_LEC, "
    u"P.V_COD_AGE as V_COD_AGE_PUN_LEC, E.D_FEC_ENTR,   E.I_BUL, T.V_BUL, E.V_NOM_ORI, E.V_NOM_DES,   E.V_POB_DES, A"
    u"C.V_NOM as V_NOM_AGE_CARGO, AO.V_NOM as V_NOM_AGE_ORI,   AD.V_NOM as V_NOM_AGE_DES, AP.V_NOM as V_NOM_AGE_PUN_"
    u"LEC, E.D_FEC_HORA_ALTA from ENVIOS E join ENV_ESTADOS S   on E.V_COD_AGE_CARGO = S.V_COD_AGE_CARGO   and E.V_C"
    u"OD_AGE_ORI = S.V_COD_AGE_ORI   and E.V_ALBARAN = S.V_ALBARAN   and S.B_ULT = 1 cross apply dbo.FN_ENV_TRAZ_FAL"
    u"TAS_ORI(   E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES, E.I_BUL, "_s;

const QString kOri3 =
    u") as T left join PUNTO_LECT P   on P.V_COD = T.V_COD_PUN_LEC left join AGENCIAS AC   on AC.V_COD = E.V_COD_AGE"
    u"_CARGO left join AGENCIAS AO   on AO.V_COD = E.V_COD_AGE_ORI left join AGENCIAS AD   on AD.V_COD = E.V_COD_AGE"
    u"_DES left join AGENCIAS AP   on AP.V_COD = P.V_COD_AGE"_s;

// Leaves the bracket of exists open; pasado appends the list of states and closes it.
const QString kPasado =
    u" exists(select EST.B_ULT from ENV_ESTADOS EST        where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO          an"
    u"d E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI          and E.V_ALBARAN = EST.V_ALBARAN"_s;

// Lectura depends on the alias T and AltaUltEstado on S, the state row with B_ULT = 1, so the
// result is usable just in statements that define both, as the three headers here do.
QString columnaFecha(FechaBultos fecha)
{
    switch (fecha) {
    case FechaBultos::Documentacion:
        return u"E.D_FEC_HORA_ALTA"_s;
    case FechaBultos::Transito:
        return u"E.D_FECHA"_s;
    case FechaBultos::Entrega:
        return u"E.D_FEC_ENTR"_s;
    case FechaBultos::Lectura:
        return u"T.D_FEC_HORA_LEC"_s;
    case FechaBultos::AltaUltEstado:
        return u"S.D_FEC_HORA_ALTA"_s;
    }
    return {};
}

// Transit and delivery are days; the others times, taken up to the day after "Hasta".
DateRange tipoRango(FechaBultos fecha)
{
    // Comparing a time column with the bare last day would lose a reading made at 18:30 on that
    // day, hence the separate range for times.
    return fecha == FechaBultos::Transito || fecha == FechaBultos::Entrega ? DateRange::Dates : DateRange::DayTimes;
}

void fechas(const FiltroBultos& f, QueryFragment& w)
{
    // desde and hasta are dereferenced only after RangoCompleto has confirmed the range.
    if (f.RangoCompleto(w))
        w.addDateRange(columnaFecha(f.fecha), *f.desde, *f.hasta, tipoRango(f.fecha));
}

const QString kFaltaEstado = u"Debe indicar al menos un estado"_s;

// The states passed or not passed: an exists over the shipment's states, its list closing both.
void pasado(const FiltroBultos& f, QueryFragment& w)
{
    if (f.pasado == ParBultos::Ninguno)
        return;
    // A mode without codes is refused, since the joined list would otherwise leave a comparison
    // with nothing after the equals sign.
    if (f.estadosPasados.isEmpty()) {
        w.fail(kFaltaEstado);
        return;
    }
    QStringList terminos;
    for (const QString& codigo : f.estadosPasados)
        terminos.append(querytext::quoted(codigo));
    // With NoSea and the codes 10 and 20 this gives not exists(... and (EST.V_COD_TIPO_EST = '10'
    // or EST.V_COD_TIPO_EST = '20')), which keeps shipments that had neither state. The inner
    // brackets hold the alternatives together against the preceding "and"; mid(1) drops the
    // leading space of kPasado.
    w.add((f.pasado == ParBultos::NoSea ? u"not "_s : QString()) + kPasado.mid(1) + u" and (EST.V_COD_TIPO_EST = "_s
          + terminos.join(u" or EST.V_COD_TIPO_EST = "_s) + u"))"_s);
}

// The last incident, a shipment without any comparing as an empty type.
void incidencia(const FiltroBultos& f, const QString& alias, QueryFragment& w)
{
    if (f.incidencia == ParBultos::Ninguno)
        return;
    if (f.incidencias.isEmpty()) {
        w.fail(u"Debe indicar al menos un tipo de incidencia"_s);
        return;
    }
    QStringList terminos;
    // Without isnull, a shipment with no incident would compare as unknown, and "not" of unknown
    // is still unknown, so NoSea would drop exactly the shipments that have no incident at all.
    for (const QString& codigo : f.incidencias)
        terminos.append(u"(isnull("_s + alias + u".V_COD_TIPO_INC, '') = "_s + querytext::quoted(codigo) + u')');
    // The outer brackets make "not" apply to the whole list and not just to its first term.
    w.add((f.incidencia == ParBultos::NoSea ? u"not "_s : QString()) + u'(' + terminos.join(u" or "_s) + u')');
}

void cargoOrigen(const FiltroBultos& f, QueryFragment& w)
{
    AnadeSeleccion(w, u"E.V_COD_AGE_CARGO"_s, f.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
    // The origin is checked only once the charge branch has passed, so the user gets one message
    // at a time from this pair.
    if (w.isValid())
        AnadeSeleccion(w, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
}

void destino(const FiltroBultos& f, QueryFragment& w)
{
    AnadeSeleccion(w, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
}

void tipoServicio(const FiltroBultos& f, QueryFragment& w)
{
    AnadeSeleccion(w, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
}

// Last state, states passed, service types (while both passed) and last incident.
void estados(const FiltroBultos& f, const QString& aliasIncidencia, QueryFragment& w)
{
    // Nothing tests w between this check and pasado, so a missing last state and missing passed
    // states can be reported together.
    AnadeSeleccion(w, u"S.V_COD_TIPO_EST"_s, f.estadoUlt, kFaltaEstado);
    pasado(f, w);
    if (w.isValid())
        tipoServicio(f, w);
    // An empty alias means that the statement joins no incident; a condition on it would name an
    // unknown alias. Unlike the service type, this check also runs after an earlier failure.
    if (!aliasIncidencia.isEmpty())
        incidencia(f, aliasIncidencia, w);
}

// The headers end without an outer where, so the text of w has to bring it along. The result
// starts as None because the header already opens the statement.
QueryFragment sentencia(const QString& cabecera, const QueryFragment& w)
{
    QueryFragment consulta(QueryFragment::Start::None);
    // Messages are copied with caption and focus. One of them is enough to make the result
    // invalid, and then no SQL is added, so a partly built condition cannot leave this function.
    for (const FilterMessage& m : w.messages())
        consulta.fail(m.text, m.caption, m.focus);
    if (consulta.isValid())
        consulta.add(cabecera + w.text());
    return consulta;
}

} // namespace

// Also used by TfInfFaltas, so a kind added here appears in both reports.
QList<FechaBultos> FechasInfSobras()
{
    return {FechaBultos::Transito, FechaBultos::Entrega, FechaBultos::Lectura, FechaBultos::AltaUltEstado};
}

// Adds Documentacion to the other four; its column E.D_FEC_HORA_ALTA is also selected by kOri1.
QList<FechaBultos> FechasInfFaltasOri()
{
    return {FechaBultos::Documentacion, FechaBultos::Transito, FechaBultos::Entrega, FechaBultos::Lectura, FechaBultos::AltaUltEstado};
}

// Short names of the date kinds; TituloFechaBultos gives the longer headings. A new FechaBultos
// value needs a case in both and in columnaFecha, which otherwise return an empty string.
QString TextoFechaBultos(FechaBultos fecha)
{
    switch (fecha) {
    case FechaBultos::Documentacion:
        return u"Documentación"_s;
    case FechaBultos::Transito:
        return u"Tránsito"_s;
    case FechaBultos::Entrega:
        return u"Entrega"_s;
    case FechaBultos::Lectura:
        return u"Lectura"_s;
    case FechaBultos::AltaUltEstado:
        return u"Alta últ. estado"_s;
    }
    return {};
}

QString TituloFechaBultos(FechaBultos fecha)
{
    switch (fecha) {
    case FechaBultos::Documentacion:
        return u"Fecha documentación"_s;
    case FechaBultos::Transito:
        return u"Fecha tránsito"_s;
    case FechaBultos::Entrega:
        return u"Fecha entrega"_s;
    case FechaBultos::Lectura:
        return u"Fecha lectura"_s;
    case FechaBultos::AltaUltEstado:
        return u"Fec. últ. estado"_s;
    }
    return {};
}

// The historic variant moves the other-branch condition into the search for the latest time. Take
// a one-parcel shipment read at a third branch at 10:00 and at its destination at 12:00, both at
// type D points: the current variant picks 12:00, which kSobras4 rejects, so no reading is left;
// the historic one looks at third branches alone and finds 10:00.
QString CabeceraInfSobras(bool historico, const QString& tipoUsuario)
{
    QString cabecera = kSobras1;
    if (historico) {
        // Drops the leading space of kSobras1. This comes before the search below, since it shifts
        // the later positions by one.
        cabecera.remove(0, 1);
        const qsizetype tipoD = cabecera.indexOf(kSobrasTipoD) + kSobrasTipoD.size();
        cabecera.insert(tipoD, kSobrasOtraAgencia);
    }
    // For user types other than 2 and 3, readings at points reserved by B_SOLO_ADMIN do not count
    // towards the latest time. It has to follow kSobras1 directly, while the innermost where is
    // still open.
    if (tipoUsuario != u"2" && tipoUsuario != u"3")
        cabecera += kSobrasSoloAdmin;
    cabecera += kSobras3;
    if (!historico)
        cabecera += kSobras4;
    return cabecera + kSobras5 + kSobras6 + kSobras7 + kSobras8;
}

// The user type goes to the server function as its last argument, so the function itself can tell
// users apart; quoted turns it into an SQL literal.
QString CabeceraInfFaltas(const QString& tipoUsuario)
{
    return kFaltas1 + querytext::quoted(tipoUsuario) + kFaltas3 + kFaltas4;
}

QString CabeceraInfFaltasOri(const QString& tipoUsuario)
{
    return kOri1 + querytext::quoted(tipoUsuario) + kOri3;
}

// No visibility condition: a branch user keeps to the readings of the own branch.
QueryFragment ConsultaInfSobras(const FiltroBultos& f, const UsuarioBultos& usuario)
{
    QueryFragment w;
    fechas(f, w);
    // The header uses outer apply, which keeps shipments without a matching reading and leaves T
    // null; this condition removes them.
    w.add(u"T.V_COD_PUN_LEC is not null"_s);
    if (w.isValid()) {
        cargoOrigen(f, w);
        if (w.isValid())
            destino(f, w);
        if (w.isValid()) {
            // For a branch user the reading branch is fixed and f.ageLect is not consulted, so an
            // empty list there raises no message.
            if (usuario.EsAgencia())
                w.add(u"P.V_COD_AGE = "_s + querytext::quoted(usuario.codAgencia));
            else
                AnadeSeleccion(w, u"P.V_COD_AGE"_s, f.ageLect, u"Debe indicar al menos una agencia de lectura"_s);
        }
    }
    if (w.isValid()) {
        estados(f, u"INC"_s, w);
        // Tested again because estados may have recorded a failure.
        if (w.isValid())
            w.addFlag(f.excluidos, u"E.B_EXCLUIR_SOBRA"_s);
    }
    return sentencia(CabeceraInfSobras(f.historico, usuario.tipo), w);
}

QueryFragment ConsultaInfFaltas(const FiltroBultos& f, const UsuarioBultos& usuario)
{
    QueryFragment w;
    fechas(f, w);
    if (w.isValid()) {
        cargoOrigen(f, w);
        if (w.isValid()) {
            // The own branch takes the place of the destination list; charge and origin lists
            // still apply to a branch user.
            if (usuario.EsAgencia())
                w.add(u"E.V_COD_AGE_DES = "_s + querytext::quoted(usuario.codAgencia));
            else
                destino(f, w);
        }
        // Points are compared on T, the reading returned by the server function, not on a column
        // of the shipment.
        if (w.isValid())
            AnadeSeleccion(w, u"T.V_COD_PUN_LEC"_s, f.puntos, u"Debe indicar al menos un punto de lectura"_s);
    }
    if (w.isValid()) {
        estados(f, u"EI"_s, w);
        if (w.isValid())
            w.addFlag(f.excluidos, u"E.B_EXCLUIR_FALTA"_s);
    }
    // Visibility is set only on a filter that passed every check; on a failed one sentencia would
    // discard the text anyway.
    if (w.isValid())
        w.setVisibility(usuario.visibilidad);
    return sentencia(CabeceraInfFaltas(usuario.tipo), w);
}

// The state checks come before the branch ones, so their messages come first.
QueryFragment ConsultaInfFaltasOri(const FiltroBultos& f, const UsuarioBultos& usuario)
{
    QueryFragment w;
    fechas(f, w);
    // The empty alias skips the incident condition, as kOri1 and kOri3 join no incident.
    if (w.isValid())
        estados(f, QString(), w);
    if (w.isValid()) {
        // cargoOrigen is not used here because the origin check differs by user: a branch user is
        // tied to the own branch as origin, and others choose from the list.
        AnadeSeleccion(w, u"E.V_COD_AGE_CARGO"_s, f.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
        if (w.isValid()) {
            if (usuario.EsAgencia())
                w.add(u"E.V_COD_AGE_ORI = "_s + querytext::quoted(usuario.codAgencia));
            else
                AnadeSeleccion(w, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
        }
        if (w.isValid())
            destino(f, w);
    }
    if (w.isValid())
        w.setVisibility(usuario.visibilidad);
    return sentencia(CabeceraInfFaltasOri(usuario.tipo), w);
}

} // namespace informes
