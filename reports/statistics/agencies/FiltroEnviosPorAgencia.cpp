/*
 * Turns the settings of the panel into the SQL text that lists shipments grouped by one branch
 * column. ConsultaInfEnviosPorAgencia gathers conditions and failure messages in a single
 * QueryFragment and writes the text only if no check failed. The column chosen by
 * ColumnaEnviosPorAgencia serves the branch condition, the select list, the grouping and the order
 * alike, so they cannot disagree.
 */
#include "reports/statistics/agencies/FiltroEnviosPorAgencia.h"

#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

QString TituloFechaEnviosPorAgencia(FechaEnviosPorAgencia fecha)
{
    switch (fecha) {
    case FechaEnviosPorAgencia::Documentacion: return u"Fecha documentación"_s;
    case FechaEnviosPorAgencia::Entrega: return u"Fecha entrega"_s;
    // Tránsito leaves the switch for the final return, which also answers for a value outside the
    // enumeration.
    case FechaEnviosPorAgencia::Transito: break;
    }
    return u"Fecha tránsito"_s;
}

QString ColumnaEnviosPorAgencia(AgrupaEnviosPorAgencia agrupa)
{
    switch (agrupa) {
    case AgrupaEnviosPorAgencia::Origen: return u"V_COD_AGE_ORI"_s;
    case AgrupaEnviosPorAgencia::Destino: return u"V_COD_AGE_DES"_s;
    case AgrupaEnviosPorAgencia::Cargo: break;
    }
    return u"V_COD_AGE_CARGO"_s;
}

ConsultaEnviosPorAgencia ConsultaInfEnviosPorAgencia(const FiltroEnviosPorAgencia& f)
{
    const QString columna = ColumnaEnviosPorAgencia(f.agrupa);
    QueryFragment c;
    // The range dates are dereferenced only after RangoCompleto has returned true.
    if (f.RangoCompleto(c)) {
        const QString fecha = f.fecha == FechaEnviosPorAgencia::Documentacion ? u"D_FEC_HORA_ALTA"_s
                              : f.fecha == FechaEnviosPorAgencia::Entrega     ? u"D_FEC_ENTR"_s
                                                                              : u"D_FECHA"_s;
        c.addDateRange(fecha, *f.desde, *f.hasta, DateRange::DayTimes);
    }
    AnadeSeleccion(c, columna, f.agencias, u"Debe indicar al menos una agencia"_s);
    // The kinds are asked once the earlier checks passed.
    if (c.isValid() && !f.local && !f.regional && !f.nacional)
        c.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);

    ConsultaEnviosPorAgencia consulta;
    if (!c.isValid()) {
        consulta.mensajes = c.messages();
        return consulta;
    }
    c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, QString()));
    c.setVisibility(f.visibilidad);
    const QString mostrar = f.mostrar == MostrarEnviosPorAgencia::ConEnvios   ? u" having count(V_ALBARAN) > 0"_s
                            : f.mostrar == MostrarEnviosPorAgencia::SinEnvios ? u" having count(V_ALBARAN) = 0"_s
                                                                             : QString();
    // For Origen with ConEnvios the text is " V_COD_AGE_ORI as V_COD_AGE from ENVIOS", the
    // conditions, then " group by V_COD_AGE_ORI having count(V_ALBARAN) > 0 order by
    // V_COD_AGE_ORI". With Todas there is no having part.
    consulta.addSql = u" "_s + columna + u" as V_COD_AGE from ENVIOS"_s + c.text() + u" group by "_s + columna + mostrar
                      + u" order by "_s + columna;
    return consulta;
}

} // namespace informes
