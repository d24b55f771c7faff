/*
 * Turns the settings of the pending-issue filter into the query fragment for the report, adding a
 * condition only where a setting calls for one.
 */
#include "reports/incidents/communication/FiltroInfComunicacionPenEmision.h"

#include "base/gorbTextos.h"

using namespace Qt::Literals::StringLiterals;

namespace comunicaciones {

namespace {

// Delivery notes are compared as text, where "9" sorts after "10"; a common length makes that
// order match the numeric one.
constexpr int kLongitudAlbaran = 10;

} // namespace

// "123" becomes "0000000123". Empty text is returned untouched, because ten zeros would be taken
// as a real limit.
QString AlbaranRelleno(const QString& texto)
{
    return texto.isEmpty() ? texto : RellenaIzquierda(texto, u"0"_s, kLongitudAlbaran);
}

QueryFragment ConsultaInfComunicacionPenEmision(const FiltroInfComunicacionPenEmision& filtro, const QString& tipoUsuario,
                                                const QString& codAgencia)
{
    QueryFragment consulta;
    // Both columns are date-times: the last day is bounded by "<" the next one.
    if (filtro.RangoCompleto(consulta))
        consulta.addDateRange(filtro.fecha == FechaPenEmision::Transito ? u"E.D_FECHA"_s : u"E.D_FEC_ENTR"_s, *filtro.desde,
                              *filtro.hasta, DateRange::DayTimes);
    // Each end is optional: with only the first one given, the range is open upwards. Blanks alone
    // count as empty.
    if (!filtro.albaranDesde.trimmed().isEmpty())
        consulta.add(u"E.V_ALBARAN >= "_s + querytext::quoted(filtro.albaranDesde));
    if (!filtro.albaranHasta.trimmed().isEmpty())
        consulta.add(u"E.V_ALBARAN <= "_s + querytext::quoted(filtro.albaranHasta));
    if (tipoUsuario != u"3") {
        consulta.add(querytext::equals(u"E.V_COD_AGE_CARGO"_s, codAgencia));
        consulta.add(querytext::equals(u"E.V_COD_AGE_ORI"_s, codAgencia));
    }
    // The customer texts are ignored while all customers are chosen, even if something is still
    // typed in them.
    if (!filtro.todosClientes)
        consulta.addCodeRange(u"E.V_COD_CLI"_s, filtro.cliDesde, filtro.cliHasta, filtro.cliLista,
                              u"Debe rellenar al menos un campo en el filtro de clientes"_s);
    return consulta;
}

} // namespace comunicaciones
