/*
 * Turns the filter of the shipment report into SQL conditions and gives the column and caption of
 * the date kind it searches by. AnadeFiltroInfEnvios walks the filter once and adds to the
 * fragment it was handed. The text helpers above it build the subqueries that tie a related table
 * to the current shipment. A rule that is broken records a message through fail and the walk goes
 * on, so one pass can collect several messages. The conditions name the aliases E, EE, ED and EDA,
 * and the date columns also I, so the query that receives them must define these.
 */
#include "shipments/windows/FiltroInfEnvios.h"

#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;
using querytext::equals;
using querytext::quoted;

namespace {

// "E.V_COD_AGE_CARGO = A.V_COD_AGE_CARGO and …": a related table's rows of the shipment.
QString claveFilasEnvio(const QString& alias)
{
    // E is fixed as the alias of the outer shipment, which makes the subquery correlated, so the
    // alias passed in must be a different one. For "P" the first term is "E.V_COD_AGE_CARGO =
    // P.V_COD_AGE_CARGO".
    QStringList terms;
    for (const QString& c : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s})
        terms.append(u"E."_s + c + u" = "_s + alias + u'.' + c);
    return terms.join(u" and "_s);
}

// "select <column> from <table> <alias> where <the shipment's key>".
QString filasDelEnvio(const QString& seleccion, const QString& tabla, const QString& alias)
{
    // The text ends inside the where clause, so a caller can append " and …" to narrow the rows,
    // as the passed-states condition does. The arguments go in unquoted and must be SQL names or
    // expressions, not values.
    return u"select "_s + seleccion + u" from "_s + tabla + u' ' + alias + u" where "_s + claveFilasEnvio(alias);
}

QString mensajesFiltro(int indice, MensajeFiltro eleccion)
{
    // The index carries both channel and type: 0 to 3 are e-mail ("E"), 4 to 7 SMS ("S"), and the
    // remainder by 4 picks the type. Index 6 gives "S" and "GI". The order here must match that of
    // FiltroInfEnvios::mensajes.
    static const char* const tipos[] = {"AE", "EE", "GI", "RI"};
    const QString via = indice < 4 ? u"E"_s : u"S"_s;
    return u"select M.I_ID from MENSAJES M where M.V_COD_ENVIO = E.V_COD_AGE_CARGO + E.V_COD_AGE_ORI + E.V_ALBARAN and "_s
           + equals(u"M.V_VIA"_s, via) + u" and "_s + equals(u"M.V_TIPO"_s, QString::fromLatin1(tipos[indice % 4]))
           + u" and isnull(M.D_FEC_HORA_ENVIADO, 0) "_s + (eleccion == MensajeFiltro::Con ? u"<>"_s : u"="_s) + u" 0"_s;
}

} // namespace

QString ColumnaFechaInfEnvios(TipoFechaInfEnvios tipo)
{
    // Indexed by the enum value, so the order must follow TipoFechaInfEnvios: Entrega is 2 and
    // gives "E.D_FEC_ENTR". A new kind needs an entry at the same position here and in the
    // captions below.
    static const char* const columnas[] = {"E.D_FEC_HORA_ALTA",  "E.D_FECHA",           "E.D_FEC_ENTR",           "EE.D_FEC_HORA_ALTA",
                                           "I.D_FEC_HORA_ALTA",  "ED.D_FEC_HORA_DIG",   "E.D_FEC_HORA_ASIG_REP", "E.D_FEC_ENTR_PREVISTA"};
    return QString::fromLatin1(columnas[int(tipo)]);
}

QString TituloFechaInfEnvios(TipoFechaInfEnvios tipo)
{
    static const char* const titulos[] = {"Fecha documentación", "Fecha tránsito",   "Fecha entrega",    "Fec. últ. estado",
                                          "Fec. últ. inci.",     "Fecha compr.",     "Fecha asignación", "Fecha servicio"};
    // The captions hold accented letters, which fromLatin1 would split into two characters each;
    // the column names are plain ASCII and don't need this.
    return QString::fromUtf8(titulos[int(tipo)]);
}

void AnadeFiltroInfEnvios(QueryFragment& f, const FiltroInfEnvios& filtro, const QString& tipoUsuario)
{
    AnadeSeleccion(f, u"E.V_COD_AGE_CARGO"_s, filtro.ageCargo, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(f, u"E.V_COD_AGE_ORI"_s, filtro.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(f, u"E.V_COD_AGE_DES"_s, filtro.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    AnadeSeleccion(f, u"E.V_COD_TIPO_SERV"_s, filtro.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    AnadeSeleccion(f, u"E.V_COD_SAL_RUTA"_s, filtro.salRuta, u"Debe indicar al menos una salida ruta"_s);

    QStringList transitos;
    for (const auto& [marcado, letra] : {std::pair{filtro.envio, "P"}, {filtro.recogida, "R"}, {filtro.interciudad, "I"}}) {
        if (marcado)
            transitos.append(QString::fromLatin1(letra));
    }
    f.addCodes(u"dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES)"_s, transitos, transitos.size() == 3,
               u"Debe indicar al menos un tránsito"_s);

    f.addFlag(filtro.acuse, u"E.B_ACUSE"_s)
        .addFlag(filtro.sabado, u"E.B_SABADO"_s)
        .addFlag(filtro.tecleDes, u"E.B_TECLE_DES"_s)
        .addFlag(filtro.gestOri, u"E.B_GEST_ORI"_s)
        .addFlag(filtro.gestDes, u"E.B_GEST_DES"_s)
        .addFlag(filtro.retorno, u"E.B_RETORNO"_s);
    f.addAnyOf({amountCondition(filtro.reembolso, u"E.F_REEMBOLSO"_s), amountCondition(filtro.anticipo, u"E.F_ANTICIPO"_s),
                amountCondition(filtro.cobCli, u"E.F_COB_CLI"_s), amountCondition(filtro.porteDeb, u"E.F_PORTE_DEB"_s)});
    f.addAmount(filtro.valor, u"E.F_VALOR"_s)
        .addNull(filtro.comprobante, u"ED.D_FEC_HORA_DIG"_s)
        .addAmount(filtro.pesoSorter, u"E.F_PESO_VOLPES"_s);
    // Indexed by FranjaFiltro. The null entry for Todas means no condition, while SinFranja does
    // add one, a comparison with a single space.
    static const char* const franjas[] = {nullptr, " ", "M", "T"};
    if (const char* franja = franjas[int(filtro.franja)])
        f.add(equals(u"E.V_FRANJA_HORARIA"_s, QString::fromLatin1(franja)));
    // One of the two hours is enough to count as agreed, and both must be null for the opposite.
    // The parentheses keep the "or" together when the condition is joined to others by "and".
    f.addThreeWay(filtro.horaConcertada, u"(E.SD_HORA_ENV_INI is not null or E.SD_HORA_ENV_FIN is not null)"_s,
                  u"E.SD_HORA_ENV_INI is null and E.SD_HORA_ENV_FIN is null"_s);

    if (!filtro.clientes.todos)
        f.addCodeRange(u"E.V_COD_CLI"_s, filtro.clientes.desde, filtro.clientes.hasta, filtro.clientes.lista,
                       u"Debe rellenar al menos un campo en el filtro de clientes"_s);
    if (!filtro.departamentos.todos)
        f.addCodeRange(u"E.V_COD_CLI_DEP"_s, filtro.departamentos.desde, filtro.departamentos.hasta, filtro.departamentos.lista,
                       u"Debe rellenar al menos un campo en el filtro de departamentos"_s);
    f.addFlag(filtro.enRevision, u"EDA.B_ENV_REVISION"_s);

    const QString faltaEstado = u"Debe indicar al menos un estado"_s;
    AnadeSeleccion(f, u"EE.V_COD_TIPO_EST"_s, filtro.estadoUlt, faltaEstado);
    // The state list counts only when one of the two options is chosen, and then it can't be
    // empty. EST.B_ULT is selected but not tested, so a state from anywhere in the shipment's
    // history matches, whereas estadoUlt above tests EE.
    if (filtro.pasadoPor != PasadoPorFiltro::Ninguno) {
        if (filtro.estadosPasados.isEmpty())
            f.fail(faltaEstado);
        else
            f.addExists(filtro.pasadoPor == PasadoPorFiltro::Haya ? ThreeWay::Yes : ThreeWay::No,
                        filasDelEnvio(u"EST.B_ULT"_s, u"ENV_ESTADOS"_s, u"EST"_s) + u" and "_s
                            + querytext::equalsAny(u"EST.V_COD_TIPO_EST"_s, filtro.estadosPasados));
    }

    // CARGOS keeps the shipment key as one string, cut here by position: 1 to 6 cargo agency, 7 to
    // 12 origin agency, 13 to 22 delivery note. That is why filasDelEnvio, which compares three
    // separate columns, can't be used for it.
    f.addExists(filtro.conCargos, u"select C.B_RECLAM from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"
                                  " and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN"_s)
        .addExists(filtro.conPOD, filasDelEnvio(u"P.V_ALBARAN"_s, u"ENV_POD"_s, u"P"_s))
        .addExists(filtro.conTraz, filasDelEnvio(u"T.V_ALBARAN"_s, u"ENV_TRAZ"_s, u"T"_s))
        .addExists(filtro.conTrazRep, filasDelEnvio(u"T.V_ALBARAN"_s, u"ENV_TRAZ_REP"_s, u"T"_s))
        .addExists(filtro.conDoc, filasDelEnvio(u"top 1 EDOC.V_ALBARAN"_s, u"ENV_DOC"_s, u"EDOC"_s))
        .addExists(filtro.conImputacion, filasDelEnvio(u"EIM.V_ALBARAN"_s, u"ENV_IMPUTACIONES"_s, u"EIM"_s));
    f.addExistsInState(filtro.conIncidencias, filtro.resuelta, filasDelEnvio(u"I.B_RESUELTA"_s, u"ENV_INCIDENCIAS"_s, u"I"_s),
                       u"I.B_RESUELTA"_s);
    f.addExistsInState(filtro.conSeguimiento, filtro.grave, filasDelEnvio(u"S.B_GRAVE"_s, u"ENV_SEGUIMIENTO"_s, u"S"_s), u"S.B_GRAVE"_s);

    for (int i = 0; i < int(filtro.mensajes.size()); ++i) {
        if (filtro.mensajes[i] != MensajeFiltro::Todos)
            f.addExists(filtro.mensajes[i] == MensajeFiltro::Con ? ThreeWay::Yes : ThreeWay::No, mensajesFiltro(i, filtro.mensajes[i]));
    }

    f.addChain(EnlacesCondiciones(filtro.campos, {u"E.V_CAMPO_1"_s, u"E.V_CAMPO_2"_s, u"E.V_CAMPO_3"_s, u"E.V_CAMPO_4"_s}));
    f.addFlag(filtro.campo5, u"E.B_CAMPO_5"_s).addFlag(filtro.modifDest, u"E.B_MODIF_DEST"_s);

    // For other user types the three ticks are ignored, so clearing them all raises no message.
    if (tipoUsuario == u"1" || tipoUsuario == u"3") {
        if (!filtro.local && !filtro.regional && !filtro.nacional)
            f.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);
        else
            f.addFragment(FiltroTiposEnvio(filtro.local, filtro.regional, filtro.nacional, u"E"_s));
    }
    // Written as an exclusion, so that an empty or unknown user type still gets the visibility
    // filter.
    if (tipoUsuario != u"3")
        f.setVisibility(FiltroVisibilidadEnvios(u"E"_s));
}
