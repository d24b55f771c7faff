/*
 * Puts the date and branch conditions into base first, then starts both customer fragments as
 * copies of it.
 */
#include "invoicing/reports/FiltroImprFact.h"

using namespace Qt::Literals::StringLiterals;

// With an invalid base the customer boxes were never checked, so only base has something to tell.
void ConsultaImprFact::MuestraMensajes() const
{
    (base.isValid() ? conCliente : base).showMessages();
}

ConsultaImprFact ConsultasImprFact(const FiltroImprFact& f)
{
    ConsultaImprFact c;
    // Leaves both customer fragments empty; Valida is false through base alone.
    if (!f.RangoCompleto(c.base))
        return c;
    c.base.addDateRange(u"F.D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    c.base.add(u"("_s + querytext::equals(u"F.V_COD_AGE"_s, f.agencia) + u")"_s);
    c.sinCliente = c.base;
    c.sinCliente.add(u"QuoteName(F.V_COD_CLI, '''') = QuoteName(' ', '''')"_s);
    c.conCliente = c.base;
    c.conCliente.add(u"QuoteName(F.V_COD_CLI, '''') <> QuoteName(' ', '''')"_s);
    if (!f.todosClientes)
        c.conCliente.addCodeRange(u"F.V_COD_CLI"_s, f.clienteDesde, f.clienteHasta, f.listaClientes,
                                  u"Debe rellenar al menos un campo en el filtro de clientes"_s);
    return c;
}
