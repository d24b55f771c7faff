#include "pickups/reports/FiltroInfRecCli.h"

#include "data/FiltrosVisibilidad.h"
#include "framework/base/appGlobales.h"

#include <QtCore/QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kExisteIncidencia = u"exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC"_s;

void anadeClientesInfRecCli(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department) {
        consulta.add(querytext::equals(u"R.V_COD_CLI"_s, SesionActiva.CodCliente));
        if (!f.departamento.trimmed().isEmpty())
            consulta.add(querytext::equals(u"R.V_COD_CLI_DEP"_s, f.departamento.trimmed()));
        return;
    }
    QStringList rango;
    if (!f.clienteDesde.trimmed().isEmpty())
        rango.append(u"R.V_COD_CLI >= "_s + querytext::quoted(f.clienteDesde.trimmed()));
    if (!f.clienteHasta.trimmed().isEmpty())
        rango.append(u"R.V_COD_CLI <= "_s + querytext::quoted(f.clienteHasta.trimmed()));
    if (!rango.isEmpty())
        consulta.add(u"("_s + rango.join(u" and "_s) + u")"_s);
}

void anadeEstadoInfRecCli(QueryFragment& consulta, const ListaFiltroRecogidas& estados)
{
    if (estados.todas)
        return;
    if (estados.codigos.isEmpty()) {
        consulta.fail(u"Debe indicar al menos un estado"_s);
        return;
    }
    consulta.add(u"exists (select EST.I_ID from REC_ESTADOS EST where (R.V_COD = EST.V_COD_REC) and (EST.B_ULT = 1 and "_s
                 + querytext::equalsAny(u"EST.V_COD_TIPO_EST"_s, estados.codigos) + u"))"_s);
}

void anadeIncidenciasInfRecCli(QueryFragment& consulta, const FiltroInfRecCli& f)
{
    const int marcadas = int(f.sinIncidencias) + int(f.incResueltas) + int(f.incSinResolver);
    if (marcadas == 0 || marcadas == 3)
        return;
    // Without incidents: none exists; with resolved or unresolved ones: one in that state (of
    // the types checked) exists; both choices taken, either.
    QString parte;
    if (f.sinIncidencias)
        parte = u"not "_s + kExisteIncidencia + u")"_s;
    if (f.incResueltas || f.incSinResolver) {
        QString existe = kExisteIncidencia;
        if (f.incResueltas != f.incSinResolver)
            existe += f.incResueltas ? u" and INCI.B_RESUELTA = 1"_s : u" and INCI.B_RESUELTA = 0"_s;
        if (!f.tiposInc.todas) {
            if (f.tiposInc.codigos.isEmpty()) {
                consulta.fail(u"Debe indicar al menos una incidencia"_s);
                return;
            }
            existe += u" and "_s + querytext::equalsAny(u"INCI.V_COD_TIPO_INC"_s, f.tiposInc.codigos);
        }
        existe += u")"_s;
        parte = parte.isEmpty() ? existe : parte + u" or "_s + existe;
    }
    consulta.add(u"("_s + parte + u")"_s);
}

} // namespace

QString TituloFechaInfRecCli(FechaInfRecCli tipo)
{
    return tipo == FechaInfRecCli::Recogida ? u"Fecha recogida"_s : u"Fecha solicitud"_s;
}

QueryFragment ConsultaInfRecCli(const FiltroInfRecCli& f)
{
    QueryFragment consulta;
    if (!f.desde || !f.hasta)
        consulta.fail(u"Debe indicar un rango de fechas"_s, u"Información"_s, !f.desde ? f.focoDesde : f.focoHasta);
    else if (f.tipoFecha == FechaInfRecCli::Recogida)
        consulta.addDateRange(u"R.D_FEC_REC"_s, *f.desde, *f.hasta, DateRange::Dates);
    else
        consulta.addDateRange(u"R.D_FEC_HORA_ALTA"_s, *f.desde, *f.hasta, DateRange::DayTimes);
    anadeClientesInfRecCli(consulta, f);
    anadeEstadoInfRecCli(consulta, f.estados);
    anadeIncidenciasInfRecCli(consulta, f);
    AnadeListaFiltro(consulta, u"R.V_COD_AGE_ORI"_s, f.origen, u"Debe indicar al menos una agencia de origen"_s);
    AnadeListaFiltro(consulta, u"R.V_COD_AGE_DES"_s, f.destino, u"Debe indicar al menos una agencia de destino"_s);
    AnadeListaFiltro(consulta, u"R.V_COD_TIPO_SERV"_s, f.tiposServ, u"Debe indicar al menos un tipo de servicio"_s);
    consulta.addChain(EnlacesCondiciones(f.condiciones, {u"R.V_CAMPO_1"_s, u"R.V_CAMPO_2"_s, u"R.V_CAMPO_3"_s, u"R.V_CAMPO_4"_s}));
    consulta.addThreeWay(f.campo5, u"(R.B_CAMPO_5 = 1)"_s, u"(R.B_CAMPO_5 = 0)"_s);
    consulta.add(u"(R.B_VALIDADA = 0)"_s);
    consulta.add(querytext::equals(u"R.V_COD_AGE_CARGO"_s, SesionActiva.CodAgencia));
    consulta.setVisibility(FiltroVisibilidadRecogidas(u"R"_s));
    return consulta;
}
