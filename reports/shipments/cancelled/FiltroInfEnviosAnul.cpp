/*
 * Turns the filter read from the report's pages into the SQL conditions of the cancelled
 * shipments, all of them written against the shipment under the alias E. One function gathers
 * dates, code selections, custom fields, related tables and visibility into a single fragment. Two
 * small switches give the column and the caption of the chosen date kind, so that the condition
 * and the printed heading speak of the same date.
 */
#include "reports/shipments/cancelled/FiltroInfEnviosAnul.h"

#include "reports/shipments/FiltroInfEnviosGeneral.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The rows of the table under the alias that belong to the shipment E.
QString filasDelEnvioAnulado(const QString& seleccion, const QString& tabla, const QString& alias)
{
    // The three key columns tie each related row to the shipment of the outer query. For ENV_POD
    // under P the condition begins "P.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO", so the alias must
    // differ from E.
    return u"select "_s + seleccion + u" from "_s + tabla + u' ' + alias + u" where "_s + alias + u".V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and "_s
           + alias + u".V_COD_AGE_ORI = E.V_COD_AGE_ORI and "_s + alias + u".V_ALBARAN = E.V_ALBARAN"_s;
}

} // namespace

QString ColumnaFechaEnviosAnul(FechaEnviosAnul fecha)
{
    switch (fecha) {
    case FechaEnviosAnul::Documentacion:
        return u"E.D_FEC_HORA_ALTA"_s;
    case FechaEnviosAnul::Entrega:
        return u"E.D_FEC_ENTR"_s;
    case FechaEnviosAnul::Transito:
        break;
    }
    // Reached by Transito, and by a value outside the enum, so a column always comes back.
    return u"E.D_FECHA"_s;
}

QString TituloFechaEnviosAnul(FechaEnviosAnul fecha)
{
    switch (fecha) {
    case FechaEnviosAnul::Documentacion:
        return u"Fecha documentación"_s;
    case FechaEnviosAnul::Entrega:
        return u"Fecha entrega"_s;
    case FechaEnviosAnul::Transito:
        break;
    }
    return u"Fecha tránsito"_s;
}

QueryFragment ConsultaInfEnviosAnul(const FiltroInfEnviosAnul& f)
{
    QueryFragment q;
    // desde and hasta are dereferenced only once the range is complete. Otherwise no date
    // condition is added and the checks below still run.
    if (f.RangoCompleto(q))
        q.addDateRange(ColumnaFechaEnviosAnul(f.fecha), *f.desde, *f.hasta, DateRange::DayTimes);
    AnadeSeleccion(q, u"E.V_COD_AGE_CARGO"_s, f.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(q, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(q, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    AnadeSeleccion(q, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    q.addChain(EnlacesCondiciones(f.campos, ColumnasCamposEnvio()));
    q.addFlag(f.campo5, u"E.B_CAMPO_5"_s);
    // The charge's whole shipment code against the shipment's, so that its index finds them.
    q.addExists(f.cargos, u"select C.V_COD from CARGOS C where C.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN"_s);
    q.addExists(f.pod, filasDelEnvioAnulado(u"P.V_COD_AGE_CARGO"_s, u"ENV_POD"_s, u"P"_s));
    q.addExists(f.trazabilidad, filasDelEnvioAnulado(u"T.V_COD_AGE_CARGO"_s, u"ENV_TRAZ"_s, u"T"_s));
    q.addExists(f.trazabilidadRep, filasDelEnvioAnulado(u"TR.V_COD_AGE_CARGO"_s, u"ENV_TRAZ_REP"_s, u"TR"_s));
    // The state column is passed twice: as what the subquery selects and as the column on which
    // f.resuelta is tested.
    q.addExistsInState(f.incidencias, f.resuelta, filasDelEnvioAnulado(u"I.B_RESUELTA"_s, u"ENV_INCIDENCIAS"_s, u"I"_s), u"I.B_RESUELTA"_s);
    q.addExistsInState(f.seguimiento, f.grave, filasDelEnvioAnulado(u"S.B_GRAVE"_s, u"ENV_SEGUIMIENTO"_s, u"S"_s), u"S.B_GRAVE"_s);
    q.setVisibility(f.visibilidad);
    return q;
}

} // namespace informes
