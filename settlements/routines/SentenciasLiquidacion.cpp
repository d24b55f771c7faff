/*
 * Builds the SQL conditions, statement tails and unions that settle a branch with its client side
 * and its supplier side, from the dates, period, branch and clients of one EntradaLiquidacion. The
 * small condition builders return fragments, the larger functions join them, and compone either
 * passes the finished text on or replaces it with the first failure among its pieces. Several
 * results start at a "where" or close a parenthesis they never open, so they are continuations of
 * a select that must supply the aliases they use. AnadeAgenciasSinDatos works on the tables
 * instead: run once they are filled, it adds zero rows for branches without one.
 */
#include "settlements/routines/SentenciasLiquidacion.h"

#include "data/QueryFragment.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace liquidaciones {

namespace {

using querytext::quoted;

// Matches a client code that is exactly one blank. SQL Server's = ignores trailing blanks, so a
// plain comparison would also accept an empty code; QuoteName puts a closing quote after the blank
// and makes it count. An empty code gives '' and not ' ', and a null one stays null, so neither
// passes.
const QString PiezaClienteFinal = u" and QuoteName(L.V_COD_CLI_ENV, '''') = QuoteName(' ', '''')"_s;
const QString PiezaCanonAgencia = u" and QuoteName(LC.V_COD_CLI, '''') = QuoteName(' ', '''')"_s;
// Ends with one parenthesis more than it opens: the last one closes the "exists(" that the caller
// has opened before claveEnvioCargo. Used anywhere else it would unbalance the statement.
const QString ConImporte = u" and ((L.F_PRECIO <> 0) or (L.F_TOTAL_INC <> 0)))"_s;
// Only the "when" branch, so each user writes "case" before it and "else 0 end" after it. A branch
// with B_RETENCION = 1 but a null F_RETENCION counts as 0.
const QString CasoRetencion = u" when A.B_RETENCION = 1 then isnull(A.F_RETENCION, 0) "_s;

// A failure carries no SQL, so a caller that concatenates it before testing it gets a shortened
// text, which compone then throws away.
TextoLiquidacion fallido(const QString& texto, const QString& titulo, CampoLiquidacion campo)
{
    return {QString(), FalloLiquidacion{texto, titulo, campo}};
}

// The first failure of the pieces, or the text.
TextoLiquidacion compone(std::initializer_list<const TextoLiquidacion*> piezas, const QString& texto)
{
    // The order of the list decides which failure is reported when several pieces have one. The
    // text has already been built by then, perhaps from empty pieces, and must not be used if this
    // loop returns.
    for (const TextoLiquidacion* pieza : piezas)
        if (!pieza->valido())
            return *pieza;
    return {texto, std::nullopt};
}

TextoLiquidacion condicionFechas(const EntradaLiquidacion& e, const QString& alias, const QString& campo)
{
    // Desde is tested before Hasta, so when both are invalid the failure points to Desde. Nothing
    // here checks that they are in order; a reversed range simply matches no row.
    if (!e.desde.isValid())
        return fallido(QString::fromUtf16(MsgRangoFechasLiq), u"Información"_s, CampoLiquidacion::Desde);
    if (!e.hasta.isValid())
        return fallido(QString::fromUtf16(MsgRangoFechasLiq), u"Información"_s, CampoLiquidacion::Hasta);
    const QString desde = querytext::dateLiteral(e.desde);
    const QString hasta = querytext::dateLiteral(e.hasta);
    if (alias.isEmpty())
        return {u" "_s + campo + u" >= "_s + desde + u" and"_s + u" "_s + campo + u" <= "_s + hasta, std::nullopt};
    return {u" "_s + alias + u"."_s + campo + u" >= "_s + desde + u" and "_s + alias + u"."_s + campo + u" <= "_s + hasta,
            std::nullopt};
}

// The three pieces that tie a charge under the alias to the settlement row L of its shipment.
QString claveEnvioCargo(const QString& alias)
{
    // V_COD_ENVIO is read as fixed-width parts of 6, 6 and 10 characters: "0001010002020000000303"
    // is charging branch 000101, origin 000202 and waybill 0000000303. The text starts with "
    // where", so it has to follow the "from ... L" of a subquery directly.
    return u" where L.V_COD_AGE_CARGO = substring("_s + alias + u".V_COD_ENVIO, 1, 6)"_s
        + u" and L.V_COD_AGE_ORI = substring("_s + alias + u".V_COD_ENVIO, 7, 6)"_s
        + u" and L.V_ALBARAN = substring("_s + alias + u".V_COD_ENVIO, 13, 10)"_s;
}

// The trailing comma means that another column must follow. The last column ahead of "from"
// therefore has to be written by hand.
QString cero(const QString& columna)
{
    return u" 0 as "_s + columna + u","_s;
}

QString ceros(const QStringList& columnas)
{
    QString out;
    for (const QString& c : columnas)
        out += cero(c);
    return out;
}

// The report rounds to a fixed 2 decimals, while the other variant leaves the named parameter
// :I_DEC_MON in the text, which must be bound before the statement runs.
QString precision(VarianteLiquidacion variante)
{
    return variante == VarianteLiquidacion::Informe ? u"2"_s : u":I_DEC_MON"_s;
}

// The members of a statement, joined so that equal rows of two members are all counted.
QString uneMiembros(const QStringList& miembros)
{
    return miembros.join(u" union all "_s);
}

// SQL Server rejects a selected column that is neither aggregated nor grouped, so a plain column
// added to the select in front of this clause has to be added to the list as well.
QString agrupaPor(const QStringList& campos)
{
    return u" group by "_s + campos.join(u", "_s);
}

} // namespace

TextoLiquidacion CondicionFechaEnvio(const EntradaLiquidacion& entrada, const QString& alias)
{
    return condicionFechas(entrada, alias, u"D_FEC_ENV"_s);
}

TextoLiquidacion CondicionFechaCargo(const EntradaLiquidacion& entrada, const QString& alias)
{
    return condicionFechas(entrada, alias, u"D_FECHA"_s);
}

// Unlike the date ranges, a missing month or year fails with an empty text and title, and only the
// field tells what is missing. The month is tested first. Both values are only checked for being
// empty: there is no range check, and a month "3" is not padded to "03" here.
TextoLiquidacion CondicionPeriodoCanon(const EntradaLiquidacion& entrada, const QString& alias)
{
    if (entrada.mes.isEmpty())
        return fallido(QString(), QString(), CampoLiquidacion::Mes);
    if (entrada.anno.isEmpty())
        return fallido(QString(), QString(), CampoLiquidacion::Anno);
    const QString mes = quoted(entrada.mes);
    const QString anno = quoted(entrada.anno);
    if (alias.isEmpty())
        return {u" V_MES = "_s + mes + u" and"_s + u" V_ANNO = "_s + anno, std::nullopt};
    return {u" "_s + alias + u".V_MES = "_s + mes + u" and "_s + alias + u".V_ANNO = "_s + anno, std::nullopt};
}

// Starts with " and", so it can only follow another condition. FiltroAgenciaSesion, by contrast,
// returns a bare comparison to which the caller adds its own joining word.
QString CondicionAgencia(const QString& agencia, const QString& alias, const QString& campo)
{
    return u" and "_s + querytext::column(alias, campo) + u" = "_s + quoted(agencia);
}

QString FiltroAgenciaSesion(const QString& agencia)
{
    return u" V_COD = "_s + quoted(agencia);
}

// Each code is quoted on its own, so A1 and B2 become two literals separated by a comma. Quoting
// the list as a whole would make it a single code. The parentheses of the "in" are left to the
// caller.
QString ListaClientesSQL(const QString& lista)
{
    QStringList codigos;
    for (const QString& codigo : querytext::listItems(lista.trimmed()))
        codigos.append(quoted(codigo));
    return codigos.join(u", "_s);
}

// The conditions name the alias E, so they are valid only where ENVIOS E is in scope.
TextoLiquidacion FiltroClientes(const EntradaLiquidacion& entrada)
{
    // An empty text without a failure means no restriction. That has to stay distinct from the
    // refusal below, where the user asked for a selection but gave none.
    if (entrada.todosClientes)
        return {};
    const QString desde = entrada.cliDesde.trimmed();
    const QString hasta = entrada.cliHasta.trimmed();
    const QString lista = entrada.cliLista.trimmed();
    if (desde.isEmpty() && hasta.isEmpty() && lista.isEmpty())
        return fallido(QString::fromUtf16(MsgFiltroClientesLiq), u"Error"_s, CampoLiquidacion::Clientes);
    // The limits and the list narrow one another, as they are joined by "and". From 100 to 200
    // with the list 150, 300 leaves only client 150. A missing limit leaves that end open, and
    // values made of blanks count as missing.
    QString out;
    if (!desde.isEmpty())
        out += u" and E.V_COD_CLI >= "_s + quoted(desde);
    if (!hasta.isEmpty())
        out += u" and E.V_COD_CLI <= "_s + quoted(hasta);
    if (!lista.isEmpty())
        out += u" and E.V_COD_CLI in ("_s + ListaClientesSQL(lista) + u")"_s;
    return {out, std::nullopt};
}

// Tests the shipment through "exists" rather than a join, so a settlement row L is kept or dropped
// but never multiplied, and its amounts stay right in a sum. Without a filter no subquery is
// added.
QString CondicionClientesEnvios(const QString& filtroClientes)
{
    if (filtroClientes.isEmpty())
        return {};
    return u" and exists(select E.V_COD_AGE_CARGO from ENVIOS E"_s + u" where E.V_COD_AGE_CARGO = L.V_COD_AGE_CARGO"_s
        + u" and E.V_COD_AGE_ORI = L.V_COD_AGE_ORI"_s + u" and E.V_ALBARAN = L.V_ALBARAN "_s + filtroClientes + u")"_s;
}

// The same test for a charge C, which holds its shipment only as V_COD_ENVIO; the positions must
// stay the same as in claveEnvioCargo.
QString CondicionClientesCargos(const QString& filtroClientes)
{
    if (filtroClientes.isEmpty())
        return {};
    return u" and exists(select E.V_COD_AGE_CARGO from ENVIOS E"_s
        + u" where E.V_COD_AGE_CARGO = substring(C.V_COD_ENVIO, 1, 6)"_s
        + u" and E.V_COD_AGE_ORI = substring(C.V_COD_ENVIO, 7, 6)"_s
        + u" and E.V_ALBARAN = substring(C.V_COD_ENVIO, 13, 10) "_s + filtroClientes + u")"_s;
}

// The client side is settled with the branch that charged the shipment, V_COD_AGE_CARGO;
// CondicionLadoProveedor takes V_COD_AGE_COBRA instead. Both include the "where", and callers
// append further conditions with "and".
TextoLiquidacion CondicionLadoCliente(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion fechas = CondicionFechaEnvio(entrada, u"L"_s);
    return compone({&fechas}, u" where "_s + fechas.sql + CondicionAgencia(entrada.agencia, u"L"_s, u"V_COD_AGE_CARGO"_s));
}

TextoLiquidacion CondicionLadoProveedor(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion fechas = CondicionFechaEnvio(entrada, u"L"_s);
    return compone({&fechas}, u" where "_s + fechas.sql + CondicionAgencia(entrada.agencia, u"L"_s, u"V_COD_AGE_COBRA"_s));
}

// The charge's own date limits both types here. A charge of type E needs nothing more; one of type
// A also needs a LIQ_CLI row of its shipment with the one-blank client code and a price or
// increment other than 0. ConImporte closes the "exists", and the two parentheses after it close
// the type A branch and the whole alternative.
TextoLiquidacion CondicionCargosCliente(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion fechas = CondicionFechaCargo(entrada, u"C"_s);
    return compone({&fechas}, u" where C.B_ANULADO = 0 and "_s + fechas.sql + u" and ((TC.V_TIPO = "_s + quoted(u"E"_s)
                                   + u") or "_s + u" (TC.V_TIPO = "_s + quoted(u"A"_s) + u" and"_s
                                   + u" exists(select L.V_COD_AGE_CARGO"_s + u" from LIQ_CLI L"_s + claveEnvioCargo(u"C"_s)
                                   + PiezaClienteFinal + ConImporte + u"))"_s + u" and V_COD_AGE_SOP = "_s
                                   + quoted(entrada.agencia));
}

// The two types follow different dates: type E goes by the date of the charge and type A by the
// shipping date of its LIQ_PROVE row. For a January settlement, a charge dated 2 February on a
// shipment of 30 January is included if it is of type A and left out if it is of type E.
// CondicionCargosCliente would leave out both.
TextoLiquidacion CondicionCargosProveedor(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion fechasCargo = CondicionFechaCargo(entrada, u"C"_s);
    const TextoLiquidacion fechas = CondicionFechaEnvio(entrada, u"L"_s);
    return compone({&fechasCargo, &fechas},
                   u" where C.B_ANULADO = 0 and (("_s + fechasCargo.sql + u" and TC.V_TIPO = "_s + quoted(u"E"_s) + u") or"_s
                       + u" (TC.V_TIPO = "_s + quoted(u"A"_s) + u" and"_s + u" exists(select L.V_COD_AGE_CARGO"_s
                       + u" from LIQ_PROVE L"_s + claveEnvioCargo(u"C"_s) + u" and "_s + fechas.sql + ConImporte + u"))"_s
                       + u" and V_COD_AGE_CARGA = "_s + quoted(entrada.agencia));
}

namespace {

// B_PROVEEDOR separates the two sides, so a fee row with 1 or 0 belongs to one of them only. The
// client side does not test V_COD_CLI here; CanonesCliente adds that condition itself.
TextoLiquidacion condicionCanones(const EntradaLiquidacion& entrada, bool proveedor)
{
    const TextoLiquidacion periodo = CondicionPeriodoCanon(entrada, u"LC"_s);
    return compone({&periodo}, u" where "_s + periodo.sql
                                   + (proveedor ? u" and LC.B_PROVEEDOR = 1 "_s : u" and LC.B_PROVEEDOR = 0 "_s)
                                   + u" and LC.V_COD_AGE = "_s + quoted(entrada.agencia));
}

} // namespace

TextoLiquidacion CondicionCanonesCliente(const EntradaLiquidacion& entrada)
{
    return condicionCanones(entrada, false);
}

TextoLiquidacion CondicionCanonesProveedor(const EntradaLiquidacion& entrada)
{
    return condicionCanones(entrada, true);
}

// Each member fills its own total columns and puts 0 in the rest, so the members can be stacked
// and added up per branch. Lines are rounded to 3 decimals before the sum and the sum is rounded
// again: three prices of 1.0016 count as 1.002 each, 3.006 in all, and give 3.01 at two decimals,
// where the raw sum 3.0048 would give 3.00.
TextoLiquidacion ResumenCliente(const EntradaLiquidacion& entrada, VarianteLiquidacion variante)
{
    const bool informe = variante == VarianteLiquidacion::Informe;
    const QString p = precision(variante);
    const TextoLiquidacion lado = CondicionLadoCliente(entrada);
    const TextoLiquidacion fechasC1 = CondicionFechaCargo(entrada, u"C1"_s);
    const TextoLiquidacion fechasC2 = CondicionFechaCargo(entrada, u"C2"_s);
    // Only the report has a fee member, so only the report demands a month and year. Otherwise the
    // default value counts as valid and compone lets it through.
    const TextoLiquidacion periodo = informe ? CondicionPeriodoCanon(entrada, u"LC"_s) : TextoLiquidacion{};
    const QString clienteFinal = PiezaClienteFinal + u" "_s;

    QStringList miembros;
    // As the first member of the union it gives the result its column names. The following members
    // are matched by position, so their columns must keep this order and number.
    miembros << u"select L.V_COD_AGE_CARGO, isnull(round(sum(round(L.F_PRECIO, 3) + round(L.F_PRECIO_DIF_PESOS, 3)), "_s + p
            + u"), 0) as F_TOTAL_ENV, isnull(round(sum(round(L.F_TOTAL_INC, 3)), "_s + p
            + u"), 0) as F_TOTAL_INC, 0 as F_TOTAL_COBROS, 0 as F_TOTAL_SOP_AD, 0 as F_TOTAL_SOP_EX, 0 as F_TOTAL_CANON_CLI "
              u" from LIQ_CLI L  left join AGENCIAS A on A.V_COD = L.V_COD_AGE_CARGO "_s
            + lado.sql + clienteFinal + u" group by L.V_COD_AGE_CARGO, A.V_COD"_s;
    miembros << u"select L.V_COD_AGE_CARGO,"_s + u" 0 as F_TOTAL_ENV,"_s + u" 0 as F_TOTAL_INC,"_s
            + u" isnull(round(sum(round(L.F_TOTAL_COBROS, 3)), "_s + p + u"), 0) as F_TOTAL_COBROS,"_s
            + u" 0 as F_TOTAL_SOP_AD, 0 as F_TOTAL_SOP_EX,"_s + u" 0 as F_TOTAL_CANON_CLI "_s
            + (informe ? u" from LIQ_COBROS L "_s : u" from LIQ_COBROS L"_s) + lado.sql + clienteFinal
            + u" group by L.V_COD_AGE_CARGO"_s;
    // Type A charges: their own date must lie in the range, and their shipment must have a LIQ_CLI
    // row with an amount. No shipping date is tested, as in CondicionCargosCliente. The closing
    // parenthesis of "exists" comes from ConImporte.
    miembros << u"select C1.V_COD_AGE_SOP as V_COD_AGE_CARGO,"_s
            + ceros({u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_COBROS"_s})
            + u" round(sum(round(C1.F_UNIDADES, 2) * round(C1.F_PRECIO_SOP, 3)), "_s + p + u") as F_TOTAL_SOP_AD,"_s
            + u" 0 as F_TOTAL_SOP_EX, "_s + u" 0 as F_TOTAL_CANON_CLI"_s + u" from CARGOS C1"_s
            + u" join TIPO_CAR TC on TC.V_COD = C1.V_COD_TIPO_CAR"_s + u" and TC.V_TIPO = 'A'"_s + u" where "_s
            + fechasC1.sql + u" and C1.B_ANULADO = 0"_s + CondicionAgencia(entrada.agencia, u"C1"_s, u"V_COD_AGE_SOP"_s)
            + u" and exists(select L.V_COD_AGE_CARGO from LIQ_CLI L"_s + claveEnvioCargo(u"C1"_s) + PiezaClienteFinal
            + ConImporte + u" group by C1.V_COD_AGE_SOP"_s;
    // Type E charges need no settled shipment, only their own date. The report leaves this sum
    // without a name, which the union allows because the names come from the first member.
    miembros << u"select C2.V_COD_AGE_SOP as V_COD_AGE_CARGO,"_s
            + ceros({u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_COBROS"_s, u"F_TOTAL_SOP_AD"_s})
            + u" round(sum(round(C2.F_UNIDADES, 2) * round(C2.F_PRECIO_SOP, 3)), "_s + p
            + (informe ? u"),"_s : u") as F_TOTAL_SOP_EX,"_s) + u" 0 as F_TOTAL_CANON_CLI"_s + u" from CARGOS C2"_s
            + u" join TIPO_CAR TC on TC.V_COD = C2.V_COD_TIPO_CAR"_s + u" and TC.V_TIPO = 'E'"_s + u" where "_s
            + fechasC2.sql + u" and C2.B_ANULADO = 0"_s + CondicionAgencia(entrada.agencia, u"C2"_s, u"V_COD_AGE_SOP"_s)
            + u" group by C2.V_COD_AGE_SOP"_s;
    if (informe)
        miembros << u"select LC.V_COD_AGE as V_COD_AGE_CARGO,"_s + u" 0 as F_TOTAL_ENV, "_s
                + ceros({u"F_TOTAL_INC"_s, u"F_TOTAL_COBROS"_s, u"F_TOTAL_SOP_AD"_s, u"F_TOTAL_SOP_EX"_s})
                + u" round(sum(round(LC.F_PRECIO, 3)), 2) as F_TOTAL_CANON_CLI"_s + u" from LIQ_CANONES LC"_s
                + u" where LC.B_PROVEEDOR = 0"_s + u" and "_s + periodo.sql
                + CondicionAgencia(entrada.agencia, u"LC"_s, u"V_COD_AGE"_s) + PiezaCanonAgencia
                + u" group by LC.V_COD_AGE"_s;

    // Closes the derived table, whose opening parenthesis belongs to the select placed before the
    // first member. The group brings the rows of all members for a branch together, so that select
    // has to add up the total columns.
    const QString cola = u") as L "_s + u"left join AGENCIAS A"_s + u" on A.V_COD = L.V_COD_AGE_CARGO "_s
        + u"group by A.V_COD, A.V_NOM, L.V_COD_AGE_CARGO "_s + u"order by L.V_COD_AGE_CARGO"_s;
    return compone({&lado, &fechasC1, &fechasC2, &periodo}, uneMiembros(miembros) + cola);
}

// Same structure as ResumenCliente, with the branch in V_COD_AGE_COBRA and the retention rate as
// an extra first column. Members that do not look up the rate put 0 there, which does no harm
// because the tail works the rate out again from AGENCIAS.
TextoLiquidacion ResumenProveedor(const EntradaLiquidacion& entrada, VarianteLiquidacion variante)
{
    const bool informe = variante == VarianteLiquidacion::Informe;
    const TextoLiquidacion lado = CondicionLadoProveedor(entrada);
    const TextoLiquidacion fechasL = CondicionFechaEnvio(entrada, u"L"_s);
    const TextoLiquidacion fechasC2 = CondicionFechaCargo(entrada, u"C2"_s);
    const TextoLiquidacion periodo = informe ? CondicionPeriodoCanon(entrada, u"LC"_s) : TextoLiquidacion{};
    // Repeats the case expression of the select, since SQL Server does not accept the alias
    // F_RETENCION in a "group by". A change to one has to be made in the other.
    const QString grupoRetencion = u" group by case "_s + CasoRetencion + u" else 0 "_s + u" end, L.V_COD_AGE_COBRA, A.V_COD"_s;

    QStringList miembros;
    miembros << u"select case  when A.B_RETENCION = 1 then isnull(A.F_RETENCION, 0)  else 0  end as F_RETENCION,"
                u" L.V_COD_AGE_COBRA,  isnull(round(sum(round(L.F_PRECIO, 3)), :I_DEC_MON), 0) as F_TOTAL_ENV,"
                u" isnull(round(sum(round(L.F_TOTAL_INC, 3)), :I_DEC_MON), 0) as F_TOTAL_INC, 0 as F_TOTAL_PAGOS,"
                u" 0 as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX, 0 as F_TOTAL_CANON_PROVE from LIQ_PROVE L "
                u" left join AGENCIAS A  on A.V_COD = L.V_COD_AGE_COBRA "_s
            + lado.sql + grupoRetencion;
    // The last zero ahead of " from" goes without its comma.
    const QString cerosAgrupada = u" 0 as F_TOTAL_PAGOS, 0 as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX, 0 as F_TOTAL_CANON_PROVE"_s;
    const QString sumasAgrupada = u" L.V_COD_AGE_COBRA, "_s
        + u" isnull(round(sum(round(L.F_PRECIO, 3)), :I_DEC_MON), 0) as F_TOTAL_ENV,"_s
        + u" isnull(round(sum(round(L.F_TOTAL_INC, 3)), :I_DEC_MON), 0) as F_TOTAL_INC,"_s + cerosAgrupada
        + u" from LIQ_PROVE_AGRUPADA L "_s + u" left join AGENCIAS A "_s + u" on A.V_COD = L.V_COD_AGE_COBRA "_s + lado.sql;
    // The report looks up the rate for the grouped shipments too, so it must group by the case
    // expression; the other variant selects a constant 0, which needs no grouping.
    if (informe)
        miembros << u"select case "_s + CasoRetencion + u" else 0 "_s + u" end as F_RETENCION,"_s + sumasAgrupada
                + grupoRetencion;
    else
        miembros << u"select 0 as F_RETENCION,"_s + sumasAgrupada + u" group by L.V_COD_AGE_COBRA, A.V_COD"_s;
    miembros << u"select 0 as F_RETENCION,"_s + u" L.V_COD_AGE_COBRA, "_s + ceros({u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s})
            + u" isnull(round(sum(round(L.F_TOTAL_PAGOS, 3)), :I_DEC_MON), 0) as F_TOTAL_PAGOS,"_s
            + u" 0 as F_TOTAL_REP_AD, 0 as F_TOTAL_REP_EX, 0 as F_TOTAL_CANON_PROVE"_s + u" from LIQ_PAGOS L "_s + lado.sql
            + u" group by L.V_COD_AGE_COBRA"_s;
    // Type A charges are chosen by the shipping date of their LIQ_PROVE row, hence fechasL and not
    // a date on C1. The type E member that follows uses the date of the charge itself.
    miembros << u"select 0 as F_RETENCION, C1.V_COD_AGE_CARGA as V_COD_AGE_COBRA,"_s
            + ceros({u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_PAGOS"_s})
            + u" round(sum(round(C1.F_UNIDADES, 2) * round(C1.F_PRECIO_REP, 3)), 2) as F_TOTAL_REP_AD,"_s
            + u" 0 as F_TOTAL_REP_EX, "_s + u" 0 as F_TOTAL_CANON_PROVE"_s + u" from CARGOS C1"_s + u" join TIPO_CAR TC"_s
            + u"   on TC.V_COD = C1.V_COD_TIPO_CAR"_s + u"   and TC.V_TIPO = 'A'"_s + u" where C1.B_ANULADO = 0"_s
            + CondicionAgencia(entrada.agencia, u"C1"_s, u"V_COD_AGE_CARGA"_s) + u" and exists(select L.V_COD_AGE_CARGO"_s
            + u" from LIQ_PROVE L"_s + claveEnvioCargo(u"C1"_s) + u" and "_s + fechasL.sql + ConImporte
            + u" group by C1.V_COD_AGE_CARGA"_s;
    miembros << u"select 0 as F_RETENCION, C2.V_COD_AGE_CARGA as V_COD_AGE_COBRA,"_s
            + ceros({u"F_TOTAL_ENV"_s, u"F_TOTAL_INC"_s, u"F_TOTAL_PAGOS"_s, u"F_TOTAL_REP_AD"_s})
            + u" round(sum(round(C2.F_UNIDADES, 2) * round(C2.F_PRECIO_REP, 3)), :I_DEC_MON) as F_TOTAL_REP_EX, "_s
            + u" 0 as F_TOTAL_CANON_PROVE"_s + u" from CARGOS C2"_s + u" join TIPO_CAR TC on TC.V_COD = C2.V_COD_TIPO_CAR"_s
            + u" and TC.V_TIPO = 'E'"_s + u" where "_s + fechasC2.sql + u" and C2.B_ANULADO = 0"_s
            + CondicionAgencia(entrada.agencia, u"C2"_s, u"V_COD_AGE_CARGA"_s) + u" group by C2.V_COD_AGE_CARGA"_s;
    if (informe)
        miembros << u"select 0 as F_RETENCION, LC.V_COD_AGE as V_COD_AGE_COBRA,"_s + u" 0 as F_TOTAL_ENV, "_s
                + ceros({u"F_TOTAL_INC"_s, u"F_TOTAL_PAGOS"_s, u"F_TOTAL_REP_AD"_s, u"F_TOTAL_REP_EX"_s})
                + u" round(sum(round(LC.F_PRECIO, 3)), :I_DEC_MON) as F_TOTAL_CANON_PROVE"_s + u" from LIQ_CANONES LC"_s
                + u" where LC.B_PROVEEDOR = 1"_s + u" and "_s + periodo.sql
                + CondicionAgencia(entrada.agencia, u"LC"_s, u"V_COD_AGE"_s) + u" group by LC.V_COD_AGE"_s;

    // The rate is taken from the AGENCIAS row joined here and not from the members' F_RETENCION.
    // Grouping by that column would split a branch in two, one row with its rate and another with
    // the 0 of the payments, charges and fees.
    const QString cola = u") as L "_s + u"left join AGENCIAS A"_s + u" on A.V_COD = L.V_COD_AGE_COBRA "_s
        + (informe ? u"group by A.V_COD, A.V_NOM, "_s + u" case "_s : u"group by A.V_COD, A.V_NOM, case "_s)
        + CasoRetencion + u" else 0 "_s + u" end, L.V_COD_AGE_COBRA "_s + u"order by L.V_COD_AGE_COBRA"_s;
    // fechasL need not be listed: it depends on the same two dates as lado, which fails first
    // whenever they are invalid.
    return compone({&lado, &fechasC2, &periodo}, uneMiembros(miembros) + cola);
}

namespace {

// The tail of both tax breakdowns, from the derived table's end on.
QString colaDesglose(const QString& agencia)
{
    // A row without a tax type is given one whose percentage is 0, so it still appears in the
    // breakdown. Grouping is by percentage and not by type: two types at 10 percent come out as
    // one line. The "where" on P also keeps out other branches that a member has let through.
    return u") as P"_s + u" left join AGENCIAS A"_s + u" on A.V_COD = P.V_COD_AGE"_s + u" left join TIPO_IMP TI"_s
        + u" on TI.V_COD = isnull(P.V_COD_TIPO_IMP, (select top 1 V_COD from TIPO_IMP where F_POR = 0))"_s
        + u" where P.V_COD_AGE = "_s + quoted(agencia) + u" group by P.V_COD_AGE, A.V_COD, A.V_NOM, TI.F_POR"_s
        + u" order by P.V_COD_AGE, TI.F_POR"_s;
}

// Contains the last member of the union together with the tail that closes it, so nothing may be
// appended after it. The client side also demands the one-blank client code, and the supplier side
// does not.
QString canonesDesglose(const EntradaLiquidacion& entrada, const QString& periodo, bool proveedor)
{
    return u" select V_COD_AGE as V_COD_AGE, V_COD_TIPO_IMP, isnull(round(sum(round(F_PRECIO, 3)), 2), 0) as F_TOTAL"_s
        + u" from LIQ_CANONES"_s + (proveedor ? u" where B_PROVEEDOR = 1"_s : u" where B_PROVEEDOR = 0"_s)
        + (proveedor ? QString() : u" and QuoteName(V_COD_CLI, '''') = QuoteName(' ', '''')"_s) + u" and "_s + periodo
        + u" and V_COD_AGE = "_s + quoted(entrada.agencia) + u" group by V_COD_AGE, V_COD_TIPO_IMP"_s
        + colaDesglose(entrada.agencia);
}

// Has no blank at its end, so the member that follows must begin with one.
const QString UnionDesglose = u" union all"_s;

} // namespace

// The text begins at the "where" of the first member. The select put before it must open the
// derived table and name its columns V_COD_AGE and V_COD_TIPO_IMP, because the tail reads them
// through P and a union takes its names from the first member. A month and year are required here
// in every case, as the fees are always included.
TextoLiquidacion DesgloseImpuestosCliente(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion fechas = CondicionFechaEnvio(entrada);
    const TextoLiquidacion fechasC = CondicionFechaCargo(entrada, u"C"_s);
    const TextoLiquidacion periodo = CondicionPeriodoCanon(entrada);
    const QString agencia = quoted(entrada.agencia);
    const QString cargos = u" select C.V_COD_AGE_SOP as V_COD_AGE, C.V_COD_TIPO_IMP,"_s
        + u" isnull(round(sum(round(C.F_UNIDADES, 2) * round(C.F_PRECIO_SOP, 3)), 2), 0) as F_TOTAL"_s + u" from CARGOS C"_s
        + u" join TIPO_CAR TC"_s + u" on TC.V_COD = C.V_COD_TIPO_CAR"_s + u" and TC.V_TIPO = "_s;
    // The type A member tests the branch itself, but the type E member groups the charges of all
    // branches in the date range and relies on the "where" of colaDesglose to keep the one asked
    // for. Removing that filter from the tail would mix other branches into the result.
    const QString texto = u" where "_s + fechas.sql + u" and V_COD_AGE_CARGO = "_s + agencia
        + u" and QuoteName(V_COD_CLI_ENV, '''') = QuoteName(' ', '''')"_s + u" group by V_COD_AGE_CARGO, V_COD_TIPO_IMP"_s
        + UnionDesglose + cargos + quoted(u"A"_s) + u" where C.B_ANULADO = 0"_s + u" and "_s + fechasC.sql
        + u" and exists(select L.V_COD_AGE_CARGO"_s + u" from LIQ_CLI L"_s + claveEnvioCargo(u"C"_s) + PiezaClienteFinal
        + ConImporte + u" and C.V_COD_AGE_SOP = "_s + agencia + u" group by C.V_COD_AGE_SOP, C.V_COD_TIPO_IMP"_s
        + UnionDesglose + cargos + quoted(u"E"_s) + u" where C.B_ANULADO = 0"_s + u" and "_s + fechasC.sql
        + u" group by C.V_COD_AGE_SOP, C.V_COD_TIPO_IMP"_s + UnionDesglose + canonesDesglose(entrada, periodo.sql, false);
    return compone({&fechas, &fechasC, &periodo}, texto);
}

// Works like the client breakdown, but takes a charge's tax type from V_COD_TIPO_IMP_REP and its
// price from F_PRECIO_REP. Type A charges again follow the shipping date and type E charges their
// own.
TextoLiquidacion DesgloseImpuestosProveedor(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion fechas = CondicionFechaEnvio(entrada);
    const TextoLiquidacion fechasL = CondicionFechaEnvio(entrada, u"L"_s);
    const TextoLiquidacion fechasC = CondicionFechaCargo(entrada, u"C"_s);
    const TextoLiquidacion periodo = CondicionPeriodoCanon(entrada);
    const QString agencia = quoted(entrada.agencia);
    // Shipments with a group id are left out of the first member because the second adds the
    // grouped amounts from LIQ_PROVE_AGRUPADA; without this condition they would be counted twice.
    // A null id is treated as an empty one.
    const QString texto = u" where "_s + fechas.sql + u" and isnull(V_ID_AGRUPACION, '') = '' "_s
        + u" and V_COD_AGE_COBRA = "_s + agencia + u" group by V_COD_AGE_COBRA, V_COD_TIPO_IMP"_s + UnionDesglose
        + u" select V_COD_AGE_COBRA as V_COD_AGE, V_COD_TIPO_IMP,"_s
        + u" isnull(round(sum(round(F_PRECIO, 3) + round(F_TOTAL_INC, 3)), 2), 0) as F_TOTAL"_s
        + u" from LIQ_PROVE_AGRUPADA"_s + u" where "_s + fechas.sql + u" and V_COD_AGE_COBRA = "_s + agencia
        + u" group by V_COD_AGE_COBRA, V_COD_TIPO_IMP"_s + UnionDesglose
        + u" select C.V_COD_AGE_CARGA as V_COD_AGE, C.V_COD_TIPO_IMP_REP as V_COD_TIPO_IMP,"_s
        + u"   isnull(round(sum(round(C.F_UNIDADES, 2) * round(C.F_PRECIO_REP, 3)), 2), 0) as F_TOTAL"_s
        + u" from CARGOS C"_s + u" join TIPO_CAR TC"_s + u"   on TC.V_COD = C.V_COD_TIPO_CAR"_s + u"   and TC.V_TIPO = "_s
        + quoted(u"A"_s) + u" where C.B_ANULADO = 0"_s + u" and C.V_COD_AGE_CARGA = "_s + agencia
        + u"   and exists(select L.V_COD_AGE_CARGO"_s + u" from LIQ_PROVE L"_s + claveEnvioCargo(u"C"_s) + u" and "_s
        + fechasL.sql + ConImporte + u" group by C.V_COD_AGE_CARGA, C.V_COD_TIPO_IMP_REP"_s + UnionDesglose
        + u" select C.V_COD_AGE_CARGA as V_COD_AGE, C.V_COD_TIPO_IMP_REP as V_COD_TIPO_IMP,"_s
        + u" isnull(round(sum(round(C.F_UNIDADES, 2) * round(C.F_PRECIO_REP, 3)), 2), 0) as F_TOTAL"_s
        + u" from CARGOS C"_s + u" join TIPO_CAR TC"_s + u" on TC.V_COD = C.V_COD_TIPO_CAR"_s + u" and TC.V_TIPO = "_s
        + quoted(u"E"_s) + u" where C.B_ANULADO = 0"_s + u" and "_s + fechasC.sql
        + u" group by C.V_COD_AGE_CARGA, C.V_COD_TIPO_IMP_REP"_s + UnionDesglose + canonesDesglose(entrada, periodo.sql, true);
    return compone({&fechas, &fechasC, &periodo}, texto);
}

// The select in front must supply the aliases A, L, TI, E and Z. Every shipment column is part of
// the group, so rows that agree in all of them come out as one.
TextoLiquidacion DetalleCliente(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion lado = CondicionLadoCliente(entrada);
    const TextoLiquidacion clientes = FiltroClientes(entrada);
    return compone({&lado, &clientes},
                   lado.sql + PiezaClienteFinal + CondicionClientesEnvios(clientes.sql)
                       + u" group by A.V_NOM, L.V_COD_AGE_CARGO, L.V_COD_AGE_ORI, L.V_ALBARAN, L.V_TIPO_ENV,"_s
                       + u" L.V_COD_TIPO_SERV, L.D_FEC_ENV, TI.F_POR, L.F_PESO_ENV, L.F_PRECIO, "_s
                       + u" L.F_TOTAL_INC, L.F_TOTAL_IMP, E.V_COD_CLI, E.V_COD_AGE_DES, E.I_BUL, "_s
                       + u" L.V_COD_ZONA, Z.V_NOM, E.V_NOM_ORI, E.V_NOM_DES, E.V_POB_DES, E.V_REF, L.F_PRECIO_DIF_PESOS"_s);
}

// The report leaves out the shipments that have a group id, which DetalleProveedorAgrupada lists;
// the other variant keeps them here with the rest. The two conditions are exact opposites, with
// null counted as empty, so in the report a shipment falls on one side only.
TextoLiquidacion DetalleProveedor(const EntradaLiquidacion& entrada, VarianteLiquidacion variante)
{
    const TextoLiquidacion lado = CondicionLadoProveedor(entrada);
    const QString sinAgrupar =
        variante == VarianteLiquidacion::Informe ? u" and isnull(L.V_ID_AGRUPACION, '') = ''"_s : QString();
    return compone({&lado},
                   lado.sql + sinAgrupar
                       + agrupaPor({u"A.V_NOM"_s, u"L.V_COD_AGE_COBRA"_s, u"L.V_COD_AGE_CARGO"_s, u"L.V_COD_AGE_ORI"_s,
                                    u"L.V_ALBARAN"_s, u"L.V_TIPO_ENV"_s, u"L.V_TRANSITO"_s, u"L.V_COD_TIPO_SERV"_s,
                                    u"L.D_FEC_ENV"_s, u"TI.F_POR"_s, u"L.F_PESO_ENV"_s, u"L.F_PRECIO"_s,
                                    u"L.F_TOTAL_INC"_s, u"L.F_TOTAL_IMP"_s, u"E.V_COD_CLI"_s, u"E.V_COD_AGE_DES"_s,
                                    u"E.I_BUL"_s, u"E.V_NOM_ORI"_s, u"E.V_NOM_DES"_s, u"E.V_POB_DES"_s, u"E.V_REF"_s,
                                    u"L.V_COD_ZONA"_s, u"L.V_PLAZO"_s, u"E.V_COD_TIPO_SERV"_s}));
}

// Groups by the columns of the grouped row LPA as well as by those of the shipment, so the result
// keeps one line per distinct shipment, with its group's data repeated on each.
TextoLiquidacion DetalleProveedorAgrupada(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion lado = CondicionLadoProveedor(entrada);
    return compone(
        {&lado},
        lado.sql + u" and isnull(L.V_ID_AGRUPACION, '') <> ''"_s
            + agrupaPor({u"LPA.V_ID_AGRUPACION"_s, u"LPA.F_PESO"_s,        u"LPA.F_PESO_TAR"_s,     u"LPA.F_PRECIO"_s,
                         u"LPA.I_NUM_INC"_s,       u"LPA.F_PRECIO_INC"_s,  u"LPA.F_TOTAL_INC"_s,    u"LPA.V_COD_TIPO_IMP"_s,
                         u"LPA.F_TOTAL_IMP"_s,     u"LPA.D_FEC_ENV"_s,     u"LPA.V_COD_AGE_COBRA"_s, u"LPA.V_TIPO_ENV"_s,
                         u"LPA.V_COD_CR"_s,        u"LPA.V_CP"_s,          u"LPA.V_POB"_s,          u"LPA.V_DIR"_s,
                         u"A.V_NOM"_s,             u"L.V_COD_AGE_COBRA"_s, u"L.V_COD_AGE_CARGO"_s,  u"L.V_COD_AGE_ORI"_s,
                         u"L.V_ALBARAN"_s,         u"L.V_TIPO_ENV"_s,      u"L.V_TRANSITO"_s,       u"L.V_COD_TIPO_SERV"_s,
                         u"L.D_FEC_ENV"_s,         u"TI.F_POR"_s,          u"L.F_PESO_ENV"_s,       u"L.F_PRECIO"_s,
                         u"L.F_TOTAL_INC"_s,       u"L.F_TOTAL_IMP"_s,     u"E.V_COD_CLI"_s,        u"E.V_COD_AGE_DES"_s,
                         u"E.I_BUL"_s,             u"E.V_NOM_ORI"_s,       u"E.V_NOM_DES"_s,        u"E.V_POB_DES"_s,
                         u"E.V_REF"_s,             u"L.V_COD_ZONA"_s,      u"E.V_COD_TIPO_SERV"_s,  u"L.V_PLAZO"_s,
                         u"LPA.V_TIPO_VIA"_s,      u"LPA.V_PISO"_s,        u"LPA.V_NUM"_s}));
}

// The client filter is added directly, not through CondicionClientesEnvios, so the select in front
// has to join ENVIOS as E itself whenever clients are restricted.
TextoLiquidacion DetalleCobros(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion lado = CondicionLadoCliente(entrada);
    const TextoLiquidacion clientes = FiltroClientes(entrada);
    const QString filtro = clientes.sql.isEmpty() ? QString() : u" "_s + clientes.sql;
    return compone({&lado, &clientes}, lado.sql + PiezaClienteFinal + filtro
                                           + u" order by L.V_COD_AGE_CARGO, L.D_FEC_ENV, L.V_COD_AGE_ORI, L.V_ALBARAN"_s);
}

TextoLiquidacion DetallePagos(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion lado = CondicionLadoProveedor(entrada);
    return compone({&lado},
                   lado.sql + u" order by L.V_COD_AGE_COBRA, L.D_FEC_ENV, L.V_COD_AGE_CARGO, L.V_COD_AGE_ORI, L.V_ALBARAN"_s);
}

// A refused client filter has an empty text, which CondicionClientesCargos would turn into no
// restriction at all. Passing clientes to compone is what makes the refusal win over a list of all
// clients.
TextoLiquidacion CargosCliente(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion cargos = CondicionCargosCliente(entrada);
    const TextoLiquidacion clientes = FiltroClientes(entrada);
    return compone({&cargos, &clientes}, cargos.sql + CondicionClientesCargos(clientes.sql));
}

TextoLiquidacion CargosProveedor(const EntradaLiquidacion& entrada)
{
    return CondicionCargosProveedor(entrada);
}

// Adds the one-blank client code to the shared fee condition, so fees with another client code are
// left out, as in the summary and the tax breakdown.
TextoLiquidacion CanonesCliente(const EntradaLiquidacion& entrada)
{
    const TextoLiquidacion canones = CondicionCanonesCliente(entrada);
    return compone({&canones}, canones.sql + PiezaCanonAgencia);
}

TextoLiquidacion CanonesProveedor(const EntradaLiquidacion& entrada)
{
    return CondicionCanonesProveedor(entrada);
}

namespace {

// A row of the branch with every amount 0, unless the table has one under its key already.
void anadeSiFalta(dataset::MemTable& tabla, const QString& clave, const QString& codigo, const QString& nombre)
{
    // Makes a second run harmless: a branch that already has its row, with real amounts or with
    // zeros, is left as it is.
    if (tabla.find(clave, {core::Variant(codigo)}))
        return;
    // The added row is filler for display and not a user's change, so logging is off from the
    // append to the post. The earlier setting is kept and put back, since the table may have come
    // with logging off already.
    const bool registro = tabla.logChanges();
    tabla.setLogChanges(false);
    tabla.append();
    // Amounts are recognised by the F_ prefix alone, so a new numeric column with another prefix
    // would not be set to 0 here.
    for (int i = 0; i < tabla.fieldCount(); ++i) {
        const QString campo = tabla.fields().at(i).name();
        if (campo.startsWith(u"F_"_s))
            tabla.setValue(i, core::Variant(0.0));
    }
    if (tabla.hasField(u"V_COD"_s))
        tabla.setValue(u"V_COD"_s, core::Variant(codigo));
    if (tabla.hasField(u"V_NOM"_s))
        tabla.setValue(u"V_NOM"_s, core::Variant(nombre));
    // When the key is V_COD it has been written above; the summary tables have their own key
    // column, which needs the code too, or the next find would miss this row.
    if (clave != u"V_COD"_s)
        tabla.setValue(clave, core::Variant(codigo));
    tabla.post();
    tabla.setLogChanges(registro);
}

} // namespace

// Goes through the branches once and completes each table that is present; a null pointer in
// tablas skips that table. The current row of agencias is restored at the end, but that of the
// completed tables is not.
void AnadeAgenciasSinDatos(dataset::MemTable& agencias, const TablasResumenLiq& tablas)
{
    // The loop moves the current row of agencias, so the position is saved first, and the controls
    // are disabled so that they do not follow each step. The matching enableControls must be
    // reached after the position is restored.
    const dataset::MemTable::Bookmark marca = agencias.bookmark();
    agencias.disableControls();
    for (agencias.first(); !agencias.eof(); agencias.next()) {
        const QString codigo = agencias.value(u"V_COD"_s).toString();
        const QString nombre = agencias.value(u"V_NOM"_s).toString();
        // The key differs by table: the summaries use the branch column of their side, the tax
        // tables plain V_COD. The tax tables may hold several rows per branch, one per percentage,
        // and one is enough for no zero row to be added.
        if (tablas.cliente)
            anadeSiFalta(*tablas.cliente, u"V_COD_AGE_CARGO"_s, codigo, nombre);
        if (tablas.proveedor)
            anadeSiFalta(*tablas.proveedor, u"V_COD_AGE_COBRA"_s, codigo, nombre);
        if (tablas.impuestosCliente)
            anadeSiFalta(*tablas.impuestosCliente, u"V_COD"_s, codigo, nombre);
        if (tablas.impuestosProveedor)
            anadeSiFalta(*tablas.impuestosProveedor, u"V_COD"_s, codigo, nombre);
    }
    if (agencias.bookmarkValid(marca))
        agencias.gotoBookmark(marca);
    agencias.enableControls();
}

} // namespace liquidaciones
