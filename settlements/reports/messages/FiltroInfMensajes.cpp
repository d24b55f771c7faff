/*
 * Builds the SQL condition of the messages report from its filter in four steps that add to one
 * shared QueryFragment. A step that fails leaves its message there and the following steps still
 * run, so the caller has to check the fragment before using it.
 */
#include "settlements/reports/messages/FiltroInfMensajes.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

// Quoted once and used on both sides of the comparison: null and empty text count alike as having
// no value.
const QString kVacioMensajes = querytext::quoted(QString());

// "isnull(COLUMN, '') <> ''" for Yes, "... = ''" for No.
QString vacioMensajes(const QString& columna, bool conValor)
{
    return u"isnull("_s + columna + u", "_s + kVacioMensajes + u") "_s + (conValor ? u"<> "_s : u"= "_s) + kVacioMensajes;
}

void tresEstadosMensajes(QueryFragment& consulta, ThreeWay opcion, const QString& columna)
{
    consulta.addThreeWay(opcion, vacioMensajes(columna, true), vacioMensajes(columna, false));
}

} // namespace

void FiltroFechasMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro)
{
    // The two dates are dereferenced below, so an incomplete range must leave here.
    if (!filtro.RangoCompleto(consulta))
        return;
    consulta.add(u'(' + querytext::dateBetween(u"dbo.FN_D_FECHA(D_FEC_HORA_ALTA)"_s, *filtro.desde, *filtro.hasta) + u')');
}

void FiltroAgenciasMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro)
{
    AnadeSeleccion(consulta, u"V_COD_AGE_ALTA"_s, filtro.agencias, u"Debe indicar al menos una agencia"_s);
}

void FiltroTiposMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro)
{
    AnadeSeleccion(consulta, u"V_TIPO"_s, filtro.tipos, u"Debe indicar al menos un tipo"_s);
}

void FiltroOtrosMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro)
{
    // An empty code adds no condition, while "S" adds one on V_VIA.
    if (!filtro.via.isEmpty())
        consulta.add(querytext::equals(u"V_VIA"_s, filtro.via));
    if (!filtro.recep.isEmpty())
        consulta.add(querytext::equals(u"V_RECEP"_s, filtro.recep));
    tresEstadosMensajes(consulta, filtro.enviados, u"D_FEC_HORA_ENVIADO"_s);
    consulta.addFlag(filtro.validado, u"B_VALIDADO"_s);
    if (filtro.relacion == RelacionInfMensajes::Envio)
        consulta.add(vacioMensajes(u"V_COD_ENVIO"_s, true));
    else if (filtro.relacion == RelacionInfMensajes::Recogida)
        consulta.add(vacioMensajes(u"V_COD_REC"_s, true));
    tresEstadosMensajes(consulta, filtro.conError, u"V_ERROR"_s);
}

QueryFragment ConsultaInfMensajes(const FiltroInfMensajes& filtro, const QString& visibilidad)
{
    QueryFragment consulta;
    FiltroFechasMensajes(consulta, filtro);
    FiltroAgenciasMensajes(consulta, filtro);
    FiltroTiposMensajes(consulta, filtro);
    FiltroOtrosMensajes(consulta, filtro);
    consulta.setVisibility(visibilidad);
    return consulta;
}

} // namespace liquidaciones
