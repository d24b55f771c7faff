/*
 * Builds one SQL condition from the filter, part by part: dates, branches, operation, reading
 * point type and shipment types. A failed check leaves its message in the fragment, which then
 * goes back before the later parts are added. The session's visibility comes last.
 */
#include "distribution/reports/FiltroInfLecturasPorAgencia.h"

#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;

QueryFragment ConsultaInfLecturasPorAgencia(const FiltroInfLecturasPorAgencia& f)
{
    QueryFragment c;
    if (f.RangoCompleto(c)) {
        if (f.porLectura)
            c.add(u"ET.D_FEC_HORA_LEC >= "_s + querytext::dateTimeLiteral(*f.desde, f.de) + u" and ET.D_FEC_HORA_LEC <= "_s
                  + querytext::dateTimeLiteral(*f.hasta, f.a));
        else
            c.addDateRange(u"E.D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    }
    // Runs even when the range failed, so one pass can report both problems.
    c.addCodes(u"PL.V_COD_AGE"_s, f.agencias, f.todasAgencias, u"Debe indicar al menos una agencia"_s);
    if (f.operativa.isEmpty())
        c.add(u"PL.V_OPERATIVA is null"_s);
    else if (f.operativa != u"TOD")
        c.add(querytext::equals(u"PL.V_OPERATIVA"_s, f.operativa));
    // The subtype counts only under "OT": with "O" or "D" any value left in subtipo is ignored.
    if (f.tipo != u"T") {
        QString tipo = querytext::equals(u"PL.V_TIPO"_s, f.tipo);
        if (f.tipo == u"OT" && f.subtipo != u"T")
            tipo += u" and "_s + querytext::equals(u"PL.V_SUBTIPO"_s, f.subtipo);
        c.add(u'(' + tipo + u')');
    }
    // The shipment types are checked only once the dates and the branches passed.
    if (!c.isValid())
        return c;
    if (!f.local && !f.regional && !f.nacional) {
        c.fail(QString::fromUtf8(kSinTipoEnvioLecturas));
        return c;
    }
    c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, QString()));
    c.setVisibility(f.visibilidad);
    return c;
}
