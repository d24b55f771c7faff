#include "reports/statistics/deliverydays/FiltroEstCuadrDiasEntr.h"

#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

const QString kDiasCuadrDiasEntr = u"dbo.FN_DIAS_ENTREGA(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN)"_s;

} // namespace

TablaFilasDiasEntr TablaFilasCuadrDiasEntr(FilasDiasEntr filas)
{
    switch (filas) {
    case FilasDiasEntr::AgenciasCargo: return {u"EST_CUADR_DIAS_ENTR_AGE_CAR"_s, u"V_COD_AGE_CARGO"_s};
    case FilasDiasEntr::AgenciasOrigen: return {u"EST_CUADR_DIAS_ENTR_AGE_ORI"_s, u"V_COD_AGE_ORI"_s};
    case FilasDiasEntr::AgenciasDestino: return {u"EST_CUADR_DIAS_ENTR_AGE_DES"_s, u"V_COD_AGE_DES"_s};
    case FilasDiasEntr::ClientesAgeUsuario: return {u"EST_CUADR_DIAS_ENTR_CLI"_s, u"V_COD_CLI"_s};
    case FilasDiasEntr::FechaEntrega: break;
    }
    return {u"EST_CUADR_DIAS_ENTR_FEC"_s, u"D_FEC_ENTR"_s};
}

ConsultaCuadrDiasEntr ConsultaEstCuadrDiasEntr(const FiltroEstCuadrDiasEntr& f)
{
    ConsultaCuadrDiasEntr consulta;
    consulta.filas = TablaFilasCuadrDiasEntr(f.filas);
    QueryFragment c;
    if (!f.bultos && !f.envios && !f.porcentaje) {
        c.fail(u"Debe indicar al menos un dato a mostrar(bultos, envíos o porcentaje)."_s);
        consulta.mensajes = c.messages();
        return consulta;
    }
    if (f.RangoCompleto(c)) {
        // The delivery date is a date-time, taken to the end of its last day.
        QueryFragment rango(QueryFragment::Start::None);
        if (f.fecha == FechaDiasEntrega::Transito)
            rango.addDateRange(u"D_FECHA"_s, *f.desde, *f.hasta, DateRange::Dates);
        else
            rango.addDateRange(u"D_FEC_ENTR"_s, *f.desde, *f.hasta, DateRange::DayTimes);
        c.add(u'(' + rango.text() + u')');
    }
    AnadeSeleccion(c, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    // The user's own customers are those of its own charge branch, whatever the charge list says.
    if (f.filas != FilasDiasEntr::ClientesAgeUsuario)
        AnadeSeleccion(c, u"E.V_COD_AGE_CARGO"_s, f.ageCar, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    if (!f.todosClientes) {
        if (f.cliHasta.trimmed().isEmpty())
            c.fail(u"Debe rellenar al menos el campo hasta del filtro de clientes"_s);
        else
            c.add(u"(E.V_COD_CLI >= "_s + querytext::quoted(f.cliDesde.trimmed()) + u" and E.V_COD_CLI <= "_s
                  + querytext::quoted(f.cliHasta.trimmed()) + u')');
    }
    if (!c.isValid()) {
        consulta.mensajes = c.messages();
        return consulta;
    }
    if (!f.local && !f.regional && !f.nacional) {
        c.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);
        consulta.mensajes = c.messages();
        return consulta;
    }
    c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, u"E"_s));
    c.setVisibility(f.visibilidad);
    const QString columna = u"E."_s + consulta.filas.columna;
    QString agrupacion;
    if (f.filas == FilasDiasEntr::ClientesAgeUsuario)
        agrupacion = u" and E.V_COD_AGE_CARGO = "_s + querytext::quoted(f.agenciaUsuario);
    agrupacion += u" group by "_s + columna + u", "_s + kDiasCuadrDiasEntr + u" order by "_s + kDiasCuadrDiasEntr + u", "_s + columna;
    consulta.addSql = c.text() + agrupacion;
    return consulta;
}

} // namespace informes
