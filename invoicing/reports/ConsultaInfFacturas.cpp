/*
 * Builds the SQL text that selects invoices and their details for the invoice reports; nothing is
 * run here. ConsultaInfFacturas turns the user's filter into conditions,
 * ConsultaDetallesInfFacturas selects the details of a set of invoices, and
 * ConsultaImpresionFactura prepares the texts for printing one. The pieces are joined by plain
 * concatenation, so each carries its own leading space, and the "and" pieces must follow a
 * "where". The aliases F, FA, A, C, CD and AR must exist in the queries that receive them.
 */
#include "invoicing/reports/ConsultaInfFacturas.h"

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

using querytext::quoted;

const QString kOrdenImprFacturas = u" order by F.V_COD_CLI, F.I_NUM, F.V_SERIE, F.V_TIPO, F.V_COD_CONF_FACT"_s;

// The departments' columns of the summary invoice's services: none when the invoice is a
// department's own.
const QString kDepArticulosImpr = u"(case when isnull(F.V_COD_CLI_DEP, '') <> '' then '' else isnull(A.V_COD_CLI_DEP, '') end)"_s;
const QString kNomDepArticulosImpr = u"(case when isnull(F.V_COD_CLI_DEP, '') <> '' then '' else isnull(CD.V_NOM, '') end)"_s;

// The four fields together identify an invoice, so the same number in another series or type does
// not match. The prefix is an alias with its dot, or empty.
QString claveFacturaTexto(const ClaveFactura& c, const QString& prefijo)
{
    return prefijo + u"I_NUM_FACT = "_s + QString::number(c.num) + u" and "_s + prefijo + u"V_SERIE_FACT = "_s + quoted(c.serie)
           + u" and "_s + prefijo + u"V_TIPO_FACT = "_s + quoted(c.tipo) + u" and "_s + prefijo + u"V_COD_CONF_FACT = "_s
           + quoted(c.empresa);
}

// " where ((P.V_COD_AGE = 'a' and P.I_NUM... = n ... ))" of one invoice of the branch.
QString facturaImpr(const QString& prefijo, const QString& agencia, const ClaveFactura& c, bool cabecera)
{
    // With cabecera the columns are the invoice's own, as in F.I_NUM; otherwise they are the
    // detail tables' references, as in FA.I_NUM_FACT. V_COD_CONF_FACT has the same name in both,
    // so it takes no suffix.
    const QString sufijo = cabecera ? QString() : u"_FACT"_s;
    return u" where (("_s + prefijo + u"V_COD_AGE = "_s + quoted(agencia) + u" and "_s + prefijo + u"I_NUM"_s + sufijo + u" = "_s
           + QString::number(c.num) + u" and "_s + prefijo + u"V_SERIE"_s + sufijo + u" = "_s + quoted(c.serie) + u" and "_s + prefijo
           + u"V_TIPO"_s + sufijo + u" = "_s + quoted(c.tipo) + u" and "_s + prefijo + u"V_COD_CONF_FACT = "_s + quoted(c.empresa)
           + u"))"_s;
}

} // namespace

TipoInfFacturas TipoInfFacturasDe(const QString& texto)
{
    if (texto == u"Normal")
        return TipoInfFacturas::Normal;
    if (texto == u"Rectificativa")
        return TipoInfFacturas::Rectificativa;
    return TipoInfFacturas::Todos;
}

QueryFragment ConsultaInfFacturas(const FiltroInfFacturas& f)
{
    QueryFragment c;
    c.add(querytext::equals(u"F.V_COD_AGE"_s, f.agencia));
    c.add(querytext::equals(u"F.V_COD_CLI"_s, f.cliente));
    if (f.esDepartamento)
        c.add(querytext::equals(u"F.V_COD_CLI_DEP"_s, f.departamento));
    // The dates are dereferenced only once RangoCompleto has accepted the range.
    if (f.RangoCompleto(c))
        c.addDateRange(u"F.D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    if (!f.serie.isEmpty())
        c.add(querytext::equals(u"F.V_SERIE"_s, f.serie));
    if (f.tipo != TipoInfFacturas::Todos)
        c.add(querytext::equals(u"F.V_TIPO"_s, f.tipo == TipoInfFacturas::Normal ? u"N"_s : u"R"_s));
    if (!f.numDesde.isEmpty())
        c.add(u"F.I_NUM >= "_s + quoted(f.numDesde));
    if (!f.numHasta.isEmpty())
        c.add(u"F.I_NUM <= "_s + quoted(f.numHasta));
    return c;
}

// An empty list gives an empty text, without "where". Two keys under FA give " where ((FA...) or
// (FA...))"; the outer brackets keep the "or" together when " and ..." is appended.
QString ListaClavesFacturas(const QList<ClaveFactura>& claves, const QString& alias)
{
    if (claves.isEmpty())
        return {};
    const QString prefijo = alias.isEmpty() ? QString() : alias + u'.';
    QString texto = u" where (("_s + claveFacturaTexto(claves.first(), prefijo) + u')';
    for (qsizetype i = 1; i < claves.size(); ++i)
        texto += u" or ("_s + claveFacturaTexto(claves[i], prefijo) + u')';
    return texto + u')';
}

// The client's V_IMPR_ARTI_CERO overrides the flag. A line with total 0 is dropped under true only
// if the client has 'N', and kept under false only if it has 'S'; the flag thus decides for other
// non-null values. Lines with a total other than 0 pass either way.
QString CondicionArticulosCero(bool imprArtiCero)
{
    return imprArtiCero ? u" and not ((FA.F_TOTAL = 0) and (C.V_IMPR_ARTI_CERO = "_s + quoted(u"N"_s) + u"))"_s
                        : u" and ((FA.F_TOTAL <> 0) or (C.V_IMPR_ARTI_CERO = "_s + quoted(u"S"_s) + u"))"_s;
}

QString CondicionAlbaranesCero(bool imprArtiCero)
{
    // The text ends with one bracket more than it opens: it closes the group that both variants
    // below open with "((". A note counts as having a total when at least one of its lines is not
    // 0, so lines of 5 and -5 still qualify.
    const QString conLineas = u"exists(select FAA.I_NUM_FACT from FACT_ALB_ARTICULOS FAA "_s
                              u"where FAA.V_ALBARAN = FA.V_ALBARAN "_s
                              u"and FAA.V_SUBALBARAN = FA.V_SUBALBARAN "_s
                              u"and FAA.F_TOTAL <> 0))"_s;
    return imprArtiCero ? u" and not ((C.V_IMPR_ARTI_CERO = "_s + quoted(u"N"_s) + u") and not "_s + conLineas
                        : u" and ((C.V_IMPR_ARTI_CERO = "_s + quoted(u"S"_s) + u") or "_s + conLineas;
}

DetallesInfFacturas ConsultaDetallesInfFacturas(const QList<ClaveFactura>& claves, bool imprArtiCero, const QString& consultaFacturas)
{
    // Few keys, or no query text to use instead, are written out one by one. Beyond
    // kMaxClavesDetalles the caller's text replaces the list, and as conditions starting with "
    // and" are appended to it, it must already hold its "where".
    const bool porLista = claves.size() <= kMaxClavesDetalles || consultaFacturas.isEmpty();
    const QString fa = porLista ? ListaClavesFacturas(claves, u"FA"_s) : consultaFacturas;
    const QString cero = CondicionArticulosCero(imprArtiCero);
    return {fa + cero + u" group by FA.I_NUM_FACT, FA.V_SERIE_FACT, FA.V_TIPO_FACT, FA.V_COD_CONF_FACT,"_s
                + u" FA.V_ALBARAN, FA.V_SUBALBARAN, A.D_FECHA"_s,
            fa + cero, fa, porLista ? ListaClavesFacturas(claves, QString()) : consultaFacturas};
}

QString ModoInfFacturas::CondicionFacturas() const
{
    return configurado ? u" and C.B_IMPR_FACT = 1 "_s : QString();
}

QString ModoInfFacturas::CondicionDetalladas() const
{
    return configurado ? u" and C.B_IMPR_FACT_DET = 1"_s : QString();
}

// The invoice is matched by branch as well as by its key, once for each form of the columns: F for
// the headers, FA for the details and no prefix for the due dates. Only the header texts take the
// conditions of modo, and only the article and note texts the zero-amount ones.
ImpresionFactura ConsultaImpresionFactura(const QString& agencia, const ClaveFactura& clave, const ModoInfFacturas& modo,
                                          bool imprArtiCero)
{
    const QString f = facturaImpr(u"F."_s, agencia, clave, true);
    const QString fa = facturaImpr(u"FA."_s, agencia, clave, false);
    const QString plano = facturaImpr(QString(), agencia, clave, false);
    const QString cero = CondicionArticulosCero(imprArtiCero);
    ImpresionFactura i;
    i.facturas = f + modo.CondicionFacturas() + kOrdenImprFacturas;
    // The department expressions are repeated whole in the grouping and the order. For a
    // department's own invoice they are blank, so its articles are not split by department.
    i.articulos = fa + cero
                  + u" group by FA.I_NUM_FACT, FA.V_SERIE_FACT, FA.V_TIPO_FACT, FA.V_COD_CONF_FACT, FA.V_COD_ARTI, AR.V_DES, "_s
                  + kDepArticulosImpr + u',' + kNomDepArticulosImpr + u" order by "_s + kDepArticulosImpr + u" asc"_s;
    i.porcImp = fa;
    i.vencimientos = plano;
    i.detalladas = f + modo.CondicionDetalladas() + kOrdenImprFacturas;
    i.detAlbaranes = fa + CondicionAlbaranesCero(imprArtiCero);
    i.detArticulos = fa + cero;
    i.detPorcImp = fa;
    i.detVencimientos = plano;
    return i;
}

} // namespace facturacion
