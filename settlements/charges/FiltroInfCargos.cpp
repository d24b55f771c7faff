/*
 * Turns the charges report's filter into the column list, joins and conditions of its query.
 * ConsultaInfCargos runs the filters one after another on a single QueryFragment, which gathers
 * conditions or a message for the user, and then adds the text from SelectInfCargos. The two
 * halves depend on each other through the table aliases: C is the charge, TC its type, E and R its
 * shipment and pickup, EE and RE the last state of each. Renaming or dropping a join in the select
 * therefore breaks the filters that name its alias.
 */
#include "settlements/charges/FiltroInfCargos.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

using querytext::quoted;

// A null last-state date never reaches a range of recent days: the bounds the null is read as.
const QDate kSinEstadoDesdeCargos(2001, 1, 1);
// A null state date passes only a range that starts on or before 2001-01-01 and ends on or after
// 1999-12-31. For 2024-03-01 to 2024-03-05 it reads as 2001-01-01 in the first test and fails
// there. This also covers a charge whose join found no state row.
const QDate kSinEstadoHastaCargos(1999, 12, 31);

// "((isnull(A.D, 'low') >= 'from') and (isnull(A.D, 'high') < 'to + 1'))" for one state alias.
QString rangoEstadoCargos(const QString& alias, const QDate& desde, const QDate& siguiente)
{
    // The upper test is strict against the day after the range, so the last day counts in full:
    // with an end of 2024-03-05, a state of 23:59 that day is below 2024-03-06 and passes.
    const QString columna = alias + u".D_FEC_HORA_ALTA_EST_ULT"_s;
    return u"((isnull("_s + columna + u", "_s + querytext::dateLiteral(kSinEstadoDesdeCargos) + u") >= "_s
           + querytext::dateLiteral(desde) + u") and (isnull("_s + columna + u", "_s + querytext::dateLiteral(kSinEstadoHastaCargos)
           + u") < "_s + querytext::dateLiteral(siguiente) + u"))"_s;
}

// The own branch on a side, the ticked ones, or the message when none is ticked.
void agenciaCargos(QueryFragment& c, const QString& columna, bool propia, const QString& codAgencia, const SeleccionConTodos& seleccion,
                   const QString& falta)
{
    if (propia)
        c.add(querytext::equals(columna, codAgencia));
    else
        AnadeSeleccion(c, columna, seleccion, falta);
}

// The customer conditions of one alias, each beginning with " and ".
QString clientesCargos(const QString& alias, const ClientesInfCargos& cli)
{
    const QString columna = alias + u".V_COD_CLI"_s;
    // Blank limits add nothing, so one end of the range may be left open; range and list narrow
    // each other when both are filled.
    QString texto;
    if (const QString desde = cli.desde.trimmed(); !desde.isEmpty())
        texto += u" and "_s + columna + u" >= "_s + quoted(desde);
    if (const QString hasta = cli.hasta.trimmed(); !hasta.isEmpty())
        texto += u" and "_s + columna + u" <= "_s + quoted(hasta);
    if (!cli.lista.trimmed().isEmpty())
        texto += u" and "_s + columna + u" in ("_s + ListaClientes(cli.lista) + u')';
    return texto;
}

// "case when <shipment> then e when <pickup> then r else '' end as NAME, ".
const QString kConEnvioCargos = u"isnull(C.V_COD_ENVIO, '') <> ''"_s;
const QString kConRecCargos = u"isnull(C.V_COD_REC, '') <> ''"_s;

// The shipment is tested first, so a charge with both codes takes the shipment's value, and one
// with neither gets ''. The column helpers end in a comma, which lets SelectInfCargos join them as
// they are.
QString asociadoCargos(const QString& envio, const QString& recogida, const QString& nombre)
{
    return u" case when "_s + kConEnvioCargos + u" then "_s + envio + u" when "_s + kConRecCargos + u" then "_s + recogida
           + u" else '' end as "_s + nombre + u',';
}

// "case when <shipment> then e else r end as NAME, ".
QString envioORecCargos(const QString& envio, const QString& recogida, const QString& nombre)
{
    // A charge of neither falls to the pickup side, where the join normally found no row, and gets
    // a null. That suits the date columns: in Transact-SQL a '' beside a date would turn into
    // 1900-01-01.
    return u" case when "_s + kConEnvioCargos + u" then "_s + envio + u" else "_s + recogida + u" end as "_s + nombre + u',';
}

// The courier of the related pickup, else of the shipment, a null read as ''.
QString repartidorCargos(const QString& columna, const QString& nombre)
{
    // The pickup is tested first here, so a charge with both codes shows the pickup's courier,
    // while asociadoCargos would show the shipment's value.
    return u" case when isnull(C.V_COD_REC, '') = '' then isnull(E."_s + columna + u", '') else isnull(R."_s + columna
           + u", '') end as "_s + nombre + u',';
}

// The branch user's price column: the charged price where the branch charges, else the supported one.
QString precioAgenciaCargos(const QString& nombre, const QString& codAgencia, bool total)
{
    // The name sets just the column's alias. For one charge the REP and SOP columns thus carry the
    // same figure: with prices 10 and 8 and 3 units, a charging branch gets 10 and a total of 30,
    // another branch 8 and 24.
    const QString rep = total ? u"(C.F_PRECIO_REP * C.F_UNIDADES)"_s : u"C.F_PRECIO_REP"_s;
    const QString sop = total ? u"(C.F_PRECIO_SOP * C.F_UNIDADES)"_s : u"C.F_PRECIO_SOP"_s;
    return u' ' + nombre + u" = case when C.V_COD_AGE_CARGA = "_s + quoted(codAgencia) + u" then "_s + rep + u" else "_s + sop
           + u" end,"_s;
}

// The three key parts of the charge's shipment on a shipment alias.
QString claveEnvioCargos(const QString& alias)
{
    // A shipment code is 6 + 6 + 10 characters with no separators, and substring counts from 1, so
    // the parts start at 1, 7 and 13. With a null code the parts are null and match no shipment.
    return alias + u".V_COD_AGE_CARGO = substring(C.V_COD_ENVIO, 1, 6) and "_s + alias
           + u".V_COD_AGE_ORI = substring(C.V_COD_ENVIO, 7, 6) and "_s + alias + u".V_ALBARAN = substring(C.V_COD_ENVIO, 13, 10)"_s;
}

const char* const kDireccionesCargos[] = {"V_NOM_ORI", "V_TIPO_VIA_ORI", "V_DIR_ORI", "V_NUM_ORI", "V_PISO_ORI", "V_POB_ORI", "V_CP_ORI",
                                          "V_NOM_DES", "V_TIPO_VIA_DES", "V_DIR_DES", "V_NUM_DES", "V_PISO_DES", "V_POB_DES", "V_CP_DES"};

} // namespace

void FiltroFechas(QueryFragment& c, const FiltroInfCargos& f)
{
    // The dates are dereferenced below, so an incomplete range must leave here.
    if (!f.RangoCompleto(c))
        return;
    if (f.tipoFecha == FechaInfCargos::Cargo) {
        c.addDateRange(u"C.D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
        return;
    }
    const QDate siguiente = f.hasta->addDays(1);
    // Either state may fall in the range. The side a charge lacks has a null date, so for recent
    // ranges the other side decides.
    c.add(u'(' + rangoEstadoCargos(u"EE"_s, *f.desde, siguiente) + u" or "_s + rangoEstadoCargos(u"RE"_s, *f.desde, siguiente) + u')');
}

void FiltroTiposCargo(QueryFragment& c, const FiltroInfCargos& f)
{
    if (f.tipo == TipoInfCargos::Adicional)
        c.add(querytext::equals(u"TC.V_TIPO"_s, u"A"_s));
    else if (f.tipo == TipoInfCargos::Extra)
        c.add(querytext::equals(u"TC.V_TIPO"_s, u"E"_s));
    // The ticked types apply on top of the letter above, so a ticked type of the other letter
    // yields no charges.
    AnadeSeleccion(c, u"C.V_COD_TIPO_CAR"_s, f.tipos, u"Debe elegir al menos un tipo de cargo."_s);
    c.addFlag(f.reclamados, u"C.B_RECLAM"_s);
    c.addFlag(f.anulados, u"C.B_ANULADO"_s);
    c.addNull(f.resolucion, u"C.D_FEC_HORA_RESOL"_s);
    // Any other origin adds no condition.
    if (f.origen == OrigenInfCargos::Automatico)
        c.add(u"I_TIPO_AUTO <> 0"_s);
    else if (f.origen == OrigenInfCargos::Manual)
        c.add(u"I_TIPO_AUTO = 0"_s);
}

void FiltroAgencias(QueryFragment& c, const FiltroInfCargos& f, const UsuarioInfCargos& u)
{
    // "Repercutidos" leaves the charging side to the own branch, "Soportados" the supporting one.
    const bool cargaPropia = u.agencia && f.cargos == CargosInfCargos::Repercutidos;
    // On the side fixed to the user's own branch the ticks are ignored, and having none there
    // raises no message. At most one side is fixed; the other, or both for a user who is not of a
    // branch, follows the ticks.
    const bool sopPropia = u.agencia && f.cargos == CargosInfCargos::Soportados;
    agenciaCargos(c, u"C.V_COD_AGE_CARGA"_s, cargaPropia, u.codAgencia, f.ageCarga, u"Debe elegir al menos una agencia que carga."_s);
    agenciaCargos(c, u"C.V_COD_AGE_SOP"_s, sopPropia, u.codAgencia, f.ageSop, u"Debe elegir al menos una agencia que soporta."_s);
}

QString ListaClientes(const QString& lista)
{
    QStringList piezas;
    // Pieces are trimmed and quoted one by one, so "12, 34" becomes two literals for the in (...)
    // list and not one literal holding a comma.
    for (const QString& pieza : lista.split(u','))
        piezas.append(quoted(pieza.trimmed()));
    return piezas.join(u", "_s);
}

void FiltroClientes(QueryFragment& c, const FiltroInfCargos& f)
{
    const ClientesInfCargos& cli = f.clientes;
    if (cli.todos)
        return;
    // Blanks are trimmed as in clientesCargos, so a filter of spaces is refused here instead of
    // passing as one with no conditions.
    if (cli.desde.trimmed().isEmpty() && cli.hasta.trimmed().isEmpty() && cli.lista.trimmed().isEmpty()) {
        c.fail(u"Debe rellenar al menos un campo en el filtro de clientes"_s);
        return;
    }
    // Both branches need a related code, so a charge of neither never passes.
    c.add(u"((isnull(C.V_COD_ENVIO, '') <> '' and (1 = 1"_s + clientesCargos(u"E"_s, cli) + u")) or (isnull(C.V_COD_REC, '') <> '' and (1 = 1"_s
          + clientesCargos(u"R"_s, cli) + u")))"_s);
}

void FiltroEstadoUlt(QueryFragment& c, const FiltroInfCargos& f)
{
    if (f.estados.todos)
        return;
    if (f.estados.codigos.isEmpty()) {
        c.fail(u"Debe indicar al menos un estado"_s);
        return;
    }
    // Each code is tested against both states and the tests are joined by or, so one match on
    // either side is enough. The outer brackets keep those ors apart from the other conditions.
    QStringList terminos;
    for (const QString& codigo : f.estados.codigos)
        terminos.append(u"((EE.V_COD_TIPO_EST_ULT = "_s + quoted(codigo) + u") or (RE.V_COD_TIPO_EST_ULT = "_s + quoted(codigo) + u"))"_s);
    c.add(u'(' + terminos.join(u" or "_s) + u')');
}

// Returns the columns and the from clause without the word select. The column pieces carry their
// own trailing comma except the last block before from, so a new column belongs ahead of that
// block.
QString SelectInfCargos(const UsuarioInfCargos& u)
{
    QString s;
    if (u.agencia) {
        s = precioAgenciaCargos(u"F_PRECIO_REP"_s, u.codAgencia, false) + precioAgenciaCargos(u"F_PRECIO_SOP"_s, u.codAgencia, false)
            + precioAgenciaCargos(u"F_TOTAL_PRECIO_REP"_s, u.codAgencia, true)
            + precioAgenciaCargos(u"F_TOTAL_PRECIO_SOP"_s, u.codAgencia, true);
    } else {
        s = u" C.F_PRECIO_REP, C.F_PRECIO_SOP, (C.F_PRECIO_REP * C.F_UNIDADES) as F_TOTAL_PRECIO_REP,"
            " (C.F_PRECIO_SOP * C.F_UNIDADES) as F_TOTAL_PRECIO_SOP,"_s;
    }
    s += u" C.D_FECHA, C.V_COD_ENVIO, C.B_RECLAM, C.D_FEC_HORA_RECLAM, C.B_ANULADO, C.D_FEC_HORA_RESOL, C.V_COD_REC, C.I_TIPO_AUTO,"
         " C.V_OBS,"_s;
    s += asociadoCargos(u"E.V_COD_TIPO_SERV"_s, u"R.V_COD_TIPO_SERV"_s, u"V_COD_TIPO_SERV_ASOC"_s);
    s += asociadoCargos(u"E.V_COD_CLI"_s, u"R.V_COD_CLI"_s, u"V_COD_CLI_ASOC"_s);
    s += envioORecCargos(u"E.V_NOM_CLI"_s, u"R.V_NOM_CLI"_s, u"V_NOM_CLI_ASOC"_s);
    // Leaves out the middle part of the code: 000001, 000002 and 1234567890 run together give
    // 0000011234567890. The isnull makes a charge without a shipment yield '' and not a null.
    s += u" substring(isnull(C.V_COD_ENVIO, ''), 1, 6) + substring(isnull(C.V_COD_ENVIO, ''), 13, 10) as V_COD_AGE_CARGO_ALBARAN,"_s;
    s += envioORecCargos(u"E.D_FECHA"_s, u"R.D_FEC_REC"_s, u"D_FEC_ENV_REC"_s);
    for (const char* campo : {"V_COD_TIPO_EST_ULT", "V_DES_TIPO_EST_ULT", "D_FEC_HORA_ALTA_EST_ULT"}) {
        const QString nombre = QString::fromLatin1(campo);
        s += envioORecCargos(u"EE."_s + nombre, u"RE."_s + nombre, nombre);
    }
    s += envioORecCargos(u"E.V_REF"_s, u"R.V_REF"_s, u"V_REF_ASOC"_s);
    s += repartidorCargos(u"V_COD_REP"_s, u"V_COD_REP"_s);
    s += repartidorCargos(u"V_NOM_REP"_s, u"V_NOM_REP"_s);
    for (const char* campo : kDireccionesCargos)
        s += u" E."_s + QString::fromLatin1(campo) + u',';
    s += u" C.V_COD_REP as V_COD_REP_CARGO, C.V_COD_AGE_REP as V_COD_AGE_REP_CARGO, RC.V_NOM as V_NOM_REP_CARGO,"
         " AC.V_NOM as V_NOM_AGE_REP_CARGO"_s;

    // The left joins inside keep a shipment whose customer or courier is not found, with '' for
    // the names. Both are looked up by branch and code together; the courier's branch is the
    // destination here and the origin for pickups.
    QString envio = u"select EN.V_COD_AGE_CARGO, EN.V_COD_AGE_ORI, EN.V_ALBARAN, EN.V_COD_TIPO_SERV, EN.V_COD_CLI, EN.D_FECHA, EN.V_REF"_s;
    for (const char* campo : kDireccionesCargos)
        envio += u", EN."_s + QString::fromLatin1(campo);
    envio += u", isnull(CL.V_NOM, '') as V_NOM_CLI, isnull(RP.V_COD, '') as V_COD_REP, isnull(RP.V_NOM, '') as V_NOM_REP"
             " from ENVIOS EN"
             " left join CLIENTES CL on CL.V_COD = EN.V_COD_CLI and CL.V_COD_AGE = EN.V_COD_AGE_CARGO"
             " left join REPARTIDORES RP on RP.V_COD_AGE = EN.V_COD_AGE_DES and RP.V_COD = EN.V_COD_REP"_s;
    const QString recogida =
        u"select RG.V_COD, RG.V_COD_TIPO_SERV, RG.V_COD_CLI, RG.D_FEC_REC, RG.V_REF,"
        " isnull(CL.V_NOM, '') as V_NOM_CLI, isnull(RP.V_COD, '') as V_COD_REP, isnull(RP.V_NOM, '') as V_NOM_REP"
        " from RECOGIDAS RG"
        " left join CLIENTES CL on CL.V_COD = RG.V_COD_CLI and CL.V_COD_AGE = RG.V_COD_AGE_CARGO"
        " left join REPARTIDORES RP on RP.V_COD_AGE = RG.V_COD_AGE_ORI and RP.V_COD = RG.V_COD_REP"_s;
    const QString estados = u"ES.B_ULT, ES.V_COD_TIPO_EST as V_COD_TIPO_EST_ULT, TE.V_DES as V_DES_TIPO_EST_ULT,"
                            " ES.D_FEC_HORA_ALTA as D_FEC_HORA_ALTA_EST_ULT"_s;
    // The joins to courier and branch are left joins, so a charge without them stays in the
    // report; the inner join to TIPO_CAR drops a charge whose type does not exist.
    s += u" from CARGOS C"
         " left join REPARTIDORES RC on RC.V_COD_AGE = C.V_COD_AGE_REP and RC.V_COD = C.V_COD_REP"
         " left join AGENCIAS AC on AC.V_COD = C.V_COD_AGE_REP"
         " inner join TIPO_CAR TC on TC.V_COD = C.V_COD_TIPO_CAR"_s;
    s += u" left join ("_s + envio + u") E on "_s + claveEnvioCargos(u"E"_s);
    s += u" left join ("_s + recogida + u") R on R.V_COD = C.V_COD_REC"_s;
    // The B_ULT = 1 test sits in the join condition, since in a where clause it would drop charges
    // with no last state. It relies on one state per shipment being marked last; two would repeat
    // the charge. The pickup states below work alike.
    s += u" left join (select ES.V_COD_AGE_CARGO, ES.V_COD_AGE_ORI, ES.V_ALBARAN, "_s + estados
         + u" from ENV_ESTADOS ES left join TIPO_ESTADOS TE on TE.V_COD = ES.V_COD_TIPO_EST) EE on "_s + claveEnvioCargos(u"EE"_s)
         + u" and EE.B_ULT = 1"_s;
    s += u" left join (select ES.V_COD_REC, "_s + estados
         + u" from REC_ESTADOS ES left join TIPO_ESTADOS TE on TE.V_COD = ES.V_COD_TIPO_EST) RE on RE.V_COD_REC = C.V_COD_REC"
           " and RE.B_ULT = 1"_s;
    return s;
}

ConsultaCargos ConsultaInfCargos(const FiltroInfCargos& filtro, const UsuarioInfCargos& usuario, const QString& visibilidad)
{
    ConsultaCargos c;
    // A filter that fails does not stop those after it, and the columns are built all the same, so
    // the caller has to look at donde for a message before running the query.
    FiltroFechas(c.donde, filtro);
    FiltroTiposCargo(c.donde, filtro);
    FiltroAgencias(c.donde, filtro, usuario);
    FiltroClientes(c.donde, filtro);
    FiltroEstadoUlt(c.donde, filtro);
    c.columnas = SelectInfCargos(usuario);
    c.donde.setVisibility(visibilidad);
    return c;
}

} // namespace liquidaciones
