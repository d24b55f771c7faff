/*
 * Builds the SQL tail for incidents per destination branch: row conditions collect in a
 * QueryFragment, while conditions on counts collect in a separate string that must follow "group
 * by". Each failed check adds its message and the rest still run, so the user sees all the
 * problems at once. The result carries either the messages or the SQL, never both.
 */
#include "reports/incidents/statistics/FiltroIncidenciasPorAgencia.h"

#include "data/FiltrosVisibilidad.h"

#include <QtCore/QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// " and (" with the state conditions of a group of two boxes: the first's column = 0 while it is
// unchecked, = 1 while the second is; nothing while both are checked.
void AnadeEstados(QueryFragment& c, const QString& columna, bool primero, bool segundo, const QString& falta)
{
    if (!primero && !segundo) {
        c.fail(falta);
        return;
    }
    if (primero && segundo)
        return;
    c.add(u'(' + columna + (primero ? u" = 1"_s : u" = 0"_s) + u')');
}

} // namespace

QString TituloFechaIncidenciasPorAgencia(FechaIncidenciasPorAgencia fecha)
{
    // Any value but Entrega counts as transit date, the same fallback the query uses; keep the two
    // in step.
    return fecha == FechaIncidenciasPorAgencia::Entrega ? u"Fecha entrega"_s : u"Fecha tránsito"_s;
}

QString TextoPorcentajeMinimo(double porcentaje)
{
    // Two decimals guarantee a point, which shields whole zeros: 100 gives "100.00" and then
    // "100", 12.5 gives "12.5".
    return QString::number(porcentaje, 'f', 2).remove(QRegularExpression(u"\\.?0+$"_s));
}

ConsultaIncidenciasPorAgencia ConsultaInfIncidenciasPorAgencia(const FiltroIncidenciasPorAgencia& f)
{
    QueryFragment c;
    // The dates are dereferenced only once RangoCompleto has accepted them.
    if (f.RangoCompleto(c)) {
        if (f.fecha == FechaIncidenciasPorAgencia::Entrega)
            c.addDateRange(u"D_FEC_ENTR"_s, *f.desde, *f.hasta, DateRange::DayTimes);
        else
            c.addDateRange(u"D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
    }
    AnadeSeleccion(c, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia"_s);
    AnadeSeleccion(c, u"I.V_COD_TIPO_INC"_s, f.tiposInc, u"Debe indicar al menos un tipo de incidencia"_s);
    AnadeEstados(c, u"I.B_RESUELTA"_s, f.resueltas, f.sinResolver, u"Debe marcar al menos un estado de incidencia"_s);
    QString condicionGrupo = f.unaIncidencia ? u" having count(distinct I.I_ID) = 1"_s : u" having count(distinct I.I_ID) > 1"_s;
    AnadeSeleccion(c, u"A.V_COD_TIPO_ACTU"_s, f.tiposActu, u"Debe indicar al menos un tipo de actuación"_s);
    AnadeEstados(c, u"A.B_LEIDA"_s, f.leidas, f.sinLeer, u"Debe marcar al menos un check de lectura"_s);
    condicionGrupo += f.unaActuacion ? u" and count(distinct A.I_ID) = 1"_s : u" and count(distinct A.I_ID) > 1"_s;
    // A branch with 12 shipments, 3 of them with incidents, scores 25.00 and passes a minimum of
    // 12.5.
    condicionGrupo += u" and count(distinct E.V_ALBARAN) <> 0 and round(((count(distinct I.V_ALBARAN) * 100) / count(distinct E.V_ALBARAN)), 2) >= "_s
                      + TextoPorcentajeMinimo(f.porcentaje);
    if (!f.local && !f.regional && !f.nacional)
        c.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);
    else
        c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, u"E"_s));

    ConsultaIncidenciasPorAgencia consulta;
    if (!c.isValid()) {
        consulta.mensajes = c.messages();
        return consulta;
    }
    c.setVisibility(f.visibilidad);
    consulta.addSql = c.text() + u" group by E.V_COD_AGE_DES"_s + condicionGrupo;
    return consulta;
}

} // namespace informes
