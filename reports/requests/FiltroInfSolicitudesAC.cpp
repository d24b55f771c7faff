#include "reports/requests/FiltroInfSolicitudesAC.h"

#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;
using querytext::quoted;

namespace solicitudes {

namespace {

// The two texts being built and the messages of the checks.
struct Textos {
    QString m;
    QString a;
    QList<FilterMessage> mensajes;

    void ambos(const QString& texto)
    {
        m += texto;
        a += texto;
    }
    void falla(const QString& texto, const QString& titulo = rsgError) { mensajes.append({titulo, texto, nullptr}); }
};

// opening code1 continuation code2 … closing; nothing while the box is checked, the message when
// no item is.
std::optional<QString> listaO(const CodigosMarcados& lista, const QString& apertura, const QString& continuacion, const QString& cierre,
                              const QString& mensaje, Textos& t)
{
    if (lista.Todos)
        return QString();
    if (lista.Codigos.isEmpty()) {
        t.falla(mensaje);
        return std::nullopt;
    }
    QString texto = apertura + quoted(lista.Codigos.first());
    for (qsizetype i = 1; i < lista.Codigos.size(); ++i)
        texto += continuacion + quoted(lista.Codigos[i]);
    return texto + cierre;
}

// The same list under the aliases of each text ("SM." and "SA.").
void listaPorAlias(const CodigosMarcados& lista, const QString& apertura, const QString& continuacion, const QString& cierre,
                   const QString& mensaje, Textos& t)
{
    const auto con = [](QString texto, const QString& alias) { return texto.replace(u"{A}"_s, alias); };
    if (const std::optional<QString> m = listaO(lista, con(apertura, u"SM"_s), con(continuacion, u"SM"_s), cierre, mensaje, t)) {
        t.m += *m;
        t.a += *listaO(lista, con(apertura, u"SA"_s), con(continuacion, u"SA"_s), cierre, mensaje, t);
    }
}

void listaComun(const CodigosMarcados& lista, const QString& apertura, const QString& continuacion, const QString& cierre,
                const QString& mensaje, Textos& t)
{
    if (const std::optional<QString> texto = listaO(lista, apertura, continuacion, cierre, mensaje, t))
        t.ambos(*texto);
}

QString existe(ThreeWay eleccion, const QString& subconsulta)
{
    if (eleccion == ThreeWay::All)
        return {};
    return u" and "_s + (eleccion == ThreeWay::No ? u"not "_s : QString()) + u"exists("_s + subconsulta;
}

QString relacionada(const QString& seleccion, const QString& alias, const QString& alPadre)
{
    return seleccion + u" where "_s + alias + u".V_COD_AGE_CARGO = "_s + alPadre + u".V_COD_AGE_CARGO"_s + u" and "_s + alias
        + u".V_COD_AGE_ORI = "_s + alPadre + u".V_COD_AGE_ORI"_s + u" and "_s + alias + u".V_ALBARAN = "_s + alPadre + u".V_ALBARAN)"_s;
}

void fechas(const FiltroInfSolicitudesAC& f, Textos& t)
{
    if (!f.Desde || !f.Hasta) {
        t.falla(u"Debe indicar un rango de fechas"_s, rsgInformacion);
        return;
    }
    static const QString columnas[] = {u"D_FEC_HORA_ALTA"_s, u"D_FEC_HORA_LEIDA"_s, u"D_FEC_HORA_PENDIENTE"_s, u"D_FEC_HORA_REALIZADA"_s};
    if (f.Fechas == TipoFechaSolicitud::TransitoEnvio) {
        t.ambos(QueryFragment().addDateRange(u"E.D_FECHA"_s, *f.Desde, *f.Hasta, DateRange::Dates).text());
        return;
    }
    const QString& columna = columnas[int(f.Fechas)];
    t.m += QueryFragment().addDateRange(u"SM."_s + columna, *f.Desde, *f.Hasta, DateRange::DayTimes).text();
    t.a += QueryFragment().addDateRange(u"SA."_s + columna, *f.Desde, *f.Hasta, DateRange::DayTimes).text();
}

void incidencias(const FiltroInfSolicitudesAC& f, const QString& agencia, Textos& t)
{
    if (f.Incidencias.Todos && f.Resueltas && f.SinResolver && f.ServiciosPropios && f.ServiciosRecibidos)
        return;
    QString c = u" and exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN"_s;
    c += listaO(f.Incidencias, u" and (EI.V_COD_TIPO_INC = "_s, u" or EI.V_COD_TIPO_INC = "_s, u")"_s,
                u"Debe indicar al menos una incidencia"_s, t)
             .value_or(QString());
    if (f.Resueltas != f.SinResolver)
        c += f.Resueltas ? u" and EI.B_RESUELTA = 1"_s : u" and EI.B_RESUELTA = 0"_s;
    else if (!f.Resueltas)
        t.falla(u"Debe marcar al menos un estado de incidencia"_s);
    if (f.ServiciosPropios && f.ServiciosRecibidos)
        c += u" and (EI.V_COD_AGE_CARGO = "_s + agencia + u" or E.V_COD_AGE_DES = "_s + agencia + u")"_s;
    else if (f.ServiciosPropios)
        c += u" and EI.V_COD_AGE_CARGO = "_s + agencia;
    else if (f.ServiciosRecibidos)
        c += u" and E.V_COD_AGE_DES = "_s + agencia;
    t.ambos(c + u")"_s);
}

void actuaciones(const FiltroInfSolicitudesAC& f, const QString& agencia, const QString& tipoUsuario, Textos& t)
{
    if (f.Actuaciones.Todos && f.Leidas && f.NoLeidas && f.ActuPropias && f.ActuRecibidas && f.Solucionadas && f.NoSolucionadas)
        return;
    QString c = u" and exists(select EIA.I_ID from ENV_INC_ACTUACIONES EIA"_s;
    if (f.ActuPropias)
        c += u" inner join USUARIOS U on U.V_COD = EIA.V_COD_USU_ALTA"_s;
    c += u" where EIA.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and EIA.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EIA.V_ALBARAN = E.V_ALBARAN"_s;
    c += listaO(f.Actuaciones, u" and (EIA.V_COD_TIPO_ACTU = "_s, u" or EIA.V_COD_TIPO_ACTU = "_s, u")"_s,
                u"Debe indicar al menos una actuación"_s, t)
             .value_or(QString());
    if (f.Leidas != f.NoLeidas)
        c += f.Leidas ? u" and EIA.B_LEIDA = 1"_s : u" and EIA.B_LEIDA = 0"_s;
    else if (!f.Leidas)
        t.falla(u"Debe marcar al menos un check de lectura"_s);
    if (f.Solucionadas != f.NoSolucionadas)
        c += f.Solucionadas ? u" and EIA.B_SOLUCIONADO = 1"_s : u" and EIA.B_SOLUCIONADO = 0"_s;
    else if (!f.Solucionadas)
        t.falla(u"Debe marcar al menos un check de solución"_s);
    if (f.ActuPropias && !f.ActuRecibidas)
        c += u" and U.V_COD_AGE = "_s + agencia;
    else if (!f.ActuPropias && f.ActuRecibidas)
        c += u" and EIA.V_COD_AGE = "_s + agencia;
    else if (!f.ActuPropias && !f.ActuRecibidas && tipoUsuario == u"1")
        t.falla(u"Debe indicar al menos una actuación"_s);
    t.ambos(c + u")"_s);
}

void camposSolicitados(const FiltroInfSolicitudesAC& f, Textos& t)
{
    static const QString solicitado[] = {QString(), u"= E.V_COD_AGE_CARGO"_s, u"= E.V_COD_AGE_ORI"_s, u"= E.V_COD_AGE_DES"_s};
    if (f.Solicitado != SolicitadoPor::Todos)
        t.m += u" and UA.V_COD_AGE "_s + solicitado[int(f.Solicitado)];
    if (f.Sorter == ThreeWay::Yes)
        t.m += u" and (E.F_PESO_VOLPES <> 0 or (E.F_ANCHO_VOLPES <> 0 or E.F_ALTO_VOLPES <> 0 or E.F_LARGO_VOLPES <> 0))"_s;
    else if (f.Sorter == ThreeWay::No)
        t.m += u" and E.F_PESO_VOLPES = 0 and E.F_ANCHO_VOLPES = 0 and E.F_ALTO_VOLPES = 0 and E.F_LARGO_VOLPES = 0"_s;
    if (const std::optional<QString> campos = listaO(f.CamposSolicitados, u" and (SM.V_NOM_CAMPO = "_s, u" or SM.V_NOM_CAMPO = "_s, u")"_s,
                                                     u"Debe indicar al menos un campo solicitado"_s, t))
        t.m += *campos;
}

// The cancellation requests kept with the archived cancelled shipments, under the same conditions.
QString conArchivadas(const QString& a)
{
    return a
        + u" union all"
          " select SA.V_COD_AGE_CARGO, SA.V_COD_AGE_ORI, SA.V_ALBARAN, SA.I_ID,"
          "   SA.V_MOTIVO, SA.V_RESOLUCION, SA.V_ESTADO, SA.V_COD_USU_ALTA,"
          "   SA.D_FEC_HORA_ALTA, SA.D_FEC_HORA_LEIDA, SA.D_FEC_HORA_PENDIENTE,"
          "   SA.D_FEC_HORA_REALIZADA, SA.V_COD_USU_GESTOR, SA.V_COD_TIPO_RESOL,"
          "   UA.V_NOM as V_NOM_USU_ALTA, UG.V_NOM as V_NOM_USU_GESTOR,"
          "   TR.V_DES as V_DES_TIPO_RESOL, E.D_FECHA as D_FECHA_ENVIO,"
          "   SA.V_COD_USU_LEIDA, UL.V_NOM as V_NOM_USU_LEIDA,"
          "   SA.V_COD_USU_PENDIENTE, UP.V_NOM as V_NOM_USU_PENDIENTE,"
          "   SA.V_COD_USU_REALIZADA, UR.V_NOM as V_NOM_USU_REALIZADA"
          " from ENV_ANULACIONES_ANUL SA"
          " inner join ENVIOS_ANUL E"
          "   on E.V_COD_AGE_CARGO = SA.V_COD_AGE_CARGO"
          "  and E.V_COD_AGE_ORI = SA.V_COD_AGE_ORI"
          "  and E.V_ALBARAN = SA.V_ALBARAN"
          " left join USUARIOS UA"
          "   on UA.V_COD = SA.V_COD_USU_ALTA"
          " left join USUARIOS UG"
          "   on UG.V_COD = SA.V_COD_USU_GESTOR"
          " left join USUARIOS UL"
          "   on UL.V_COD = SA.V_COD_USU_LEIDA"
          " left join USUARIOS UP"
          "   on UP.V_COD = SA.V_COD_USU_PENDIENTE"
          " left join USUARIOS UR"
          "   on UR.V_COD = SA.V_COD_USU_REALIZADA"
          " left join TIPO_RESOLUCIONES TR"
          "   on TR.V_COD = SA.V_COD_TIPO_RESOL"_s
        + a;
}

} // namespace

ConsultasSolicitudesAC ConsultaInfSolicitudesAC(const FiltroInfSolicitudesAC& f, const SesionConsultaSolicitudes& sesion)
{
    Textos t;
    const auto paro = [&t] { return !t.mensajes.isEmpty(); };
    const QString agencia = quoted(sesion.CodAgencia);

    fechas(f, t);
    if (paro())
        return {{}, {}, t.mensajes};
    if (!f.Estado.isEmpty()) {
        t.m += u" and SM.V_ESTADO = "_s + quoted(f.Estado);
        t.a += u" and SA.V_ESTADO = "_s + quoted(f.Estado);
    }
    listaPorAlias(f.UsuariosGestores, u" and ({A}.V_COD_USU_GESTOR = "_s, u" or {A}.V_COD_USU_GESTOR = "_s, u")"_s,
                  u"Debe indicar al menos un usuario gestor"_s, t);
    if (paro())
        return {{}, {}, t.mensajes};
    t.ambos(sesion.Visibilidad);
    const struct {
        const CodigosMarcados& lista;
        QString apertura, continuacion, cierre, mensaje;
        bool porAlias;
    } listas[] = {
        {f.AgenciasCargo, u" and (({A}.V_COD_AGE_CARGO = "_s, u" or {A}.V_COD_AGE_CARGO = "_s, u"))"_s,
         u"Debe indicar al menos una agencia de cargo"_s, true},
        {f.AgenciasOrigen, u" and ({A}.V_COD_AGE_ORI = "_s, u" or {A}.V_COD_AGE_ORI = "_s, u")"_s, u"Debe indicar al menos una agencia de origen"_s,
         true},
        {f.AgenciasDestino, u" and ((E.V_COD_AGE_DES = "_s, u" or E.V_COD_AGE_DES = "_s, u"))"_s, u"Debe indicar al menos una agencia de destino"_s,
         false},
        {f.TiposServ, u" and (E.V_COD_TIPO_SERV = "_s, u" or E.V_COD_TIPO_SERV = "_s, u")"_s, u"Debe indicar al menos un tipo de servicio"_s,
         false},
        {f.UltimosEstados,
         u" and exists(select EE.B_ULT from ENV_ESTADOS EE where EE.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
         " and EE.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EE.V_ALBARAN = E.V_ALBARAN and EE.B_ULT = 1 and (EE.V_COD_TIPO_EST = "_s,
         u" or EE.V_COD_TIPO_EST = "_s, u"))"_s, u"Debe indicar al menos un estado"_s, false},
    };
    for (const auto& l : listas) {
        if (l.porAlias)
            listaPorAlias(l.lista, l.apertura, l.continuacion, l.cierre, l.mensaje, t);
        else
            listaComun(l.lista, l.apertura, l.continuacion, l.cierre, l.mensaje, t);
        if (paro())
            return {{}, {}, t.mensajes};
    }

    const std::pair<ThreeWay, QString> importes[] = {{f.Reembolso, u" and E.F_REEMBOLSO "_s},
                                                     {f.Anticipo, u" and E.F_ANTICIPO "_s},
                                                     {f.PorteDeb, u" and E.F_PORTE_DEB "_s},
                                                     {f.CobroCte, u" and E.F_COB_CLI "_s}};
    for (const auto& [eleccion, literal] : importes)
        if (eleccion != ThreeWay::All)
            t.ambos(literal + (eleccion == ThreeWay::Yes ? u"<> 0"_s : u"= 0"_s));
    for (const auto& [eleccion, seleccion, alias] : {std::tuple{f.Trazabilidad, u"select T.V_ALBARAN from ENV_TRAZ T"_s, u"T"_s},
                                                     std::tuple{f.Digitalizado, u"select D.V_ALBARAN from ENV_DIG D"_s, u"D"_s}}) {
        if (eleccion == ThreeWay::All)
            continue;
        t.m += existe(eleccion, relacionada(seleccion, alias, u"SM"_s));
        t.a += existe(eleccion, relacionada(seleccion, alias, u"SA"_s));
    }

    incidencias(f, agencia, t);
    if (paro())
        return {{}, {}, t.mensajes};
    actuaciones(f, agencia, sesion.TipoUsuario, t);
    if (paro())
        return {{}, {}, t.mensajes};
    camposSolicitados(f, t);
    if (paro())
        return {{}, {}, t.mensajes};
    return {t.m, conArchivadas(t.a), {}};
}

} // namespace solicitudes
