/*
 * Turns the report's filter into the SQL that follows a statement on shipments: the joins first,
 * then the conditions and the grouping. ConsultaInfTrazabilidad leads: UnionLado writes the join
 * of one side after another, and a QueryFragment collects the conditions. The two halves are tied
 * by the aliases ETORI, ETOTRAS and ETDES, which the joins define and the conditions name again.
 * The text also leans on E, EE, ETL, C and CD, which the statement it is added to has to define.
 */
#include "reports/traceability/readings/FiltroInfTrazabilidad.h"

#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

namespace trazabilidad {

namespace {

struct DatosLado {
    const char* alias;
    const char* sinPuntos; // the message of an empty points list
    const char* condicionAgencia; // the tail's join on the point's branch
};

const DatosLado& datos(Lado cual)
{
    static const DatosLado origen{"ETORI", "Debe indicar al menos un punto de lectura de agencia origen",
                                  " and ETORI.V_COD_AGE = E.V_COD_AGE_ORI"};
    // The other two sides are tied to one branch by equality, while this one takes in whatever
    // branch is neither: a shipment from A to B read at C and D joins two rows here, one per
    // branch.
    static const DatosLado otras{"ETOTRAS", "Debe indicar al menos un punto de lectura de otras agencias",
                                 " and ETOTRAS.V_COD_AGE <> E.V_COD_AGE_ORI and ETOTRAS.V_COD_AGE <> E.V_COD_AGE_DES"};
    static const DatosLado destino{"ETDES", "Debe indicar al menos un punto de lectura de agencia destino",
                                   " and ETDES.V_COD_AGE = E.V_COD_AGE_DES"};
    return cual == Lado::Origen ? origen : cual == Lado::Otras ? otras : destino;
}

// Begins with " and ", so it can only go after a condition that is already open, such as a join's
// on or a where.
QString soloAdmin(const QString& alias, bool administrador)
{
    return administrador ? QString() : u" and "_s + alias + u".B_SOLO_ADMIN = 0"_s;
}

// " where " and the side's points: the checked codes and the typed pattern; empty when neither
// narrows.
QString puntosLado(const LadoTraz& lado, Lado cual, QList<FilterMessage>* mensajes)
{
    const QString patron = lado.avanzadoPuntos.trimmed();
    if (lado.puntos.todas && patron.isEmpty())
        return {};
    QString condicion;
    if (!lado.puntos.todas) {
        if (lado.puntos.codigos.isEmpty()) {
            if (mensajes)
                mensajes->append({rsgError, QString::fromUtf8(datos(cual).sinPuntos), nullptr});
        } else
            condicion = querytext::orChain(querytext::equalsEach(u"ET.V_COD_PUN_LEC"_s, lado.puntos.codigos));
    }
    if (!patron.isEmpty()) {
        const QString like = querytext::like(u"ET.V_COD_PUN_LEC"_s, patron);
        // The parentheses keep the or chain together, since and binds tighter in SQL: with codes
        // 10 and 20 checked and a pattern typed, both codes have to match the pattern, not just
        // the last.
        condicion = condicion.isEmpty() ? like : u"("_s + condicion + u") and "_s + like;
    }
    return condicion.isEmpty() ? QString() : u" where "_s + condicion;
}

} // namespace

QString TituloFecha(TipoFecha tipo)
{
    switch (tipo) {
    case TipoFecha::Documentacion:
        return u"Fecha documentación"_s;
    case TipoFecha::Transito:
        return u"Fecha tránsito"_s;
    case TipoFecha::Entrega:
        return u"Fecha entrega"_s;
    case TipoFecha::LecturaOrigen:
        return u"Fec. lect. origen"_s;
    case TipoFecha::LecturaOtras:
        return u"Fec. lect. otras"_s;
    case TipoFecha::LecturaDestino:
        return u"Fec. lect. destino"_s;
    }
    return {};
}

// True for the kinds whose times of day count: ConsultaInfTrazabilidad uses desdeHora and
// hastaHora for the same three.
bool EsFechaLectura(TipoFecha tipo)
{
    return tipo == TipoFecha::LecturaOrigen || tipo == TipoFecha::LecturaOtras || tipo == TipoFecha::LecturaDestino;
}

QString UnionLado(const LadoTraz& lado, Lado cual, bool administrador, QList<FilterMessage>* mensajes)
{
    const QString alias = QString::fromLatin1(datos(cual).alias);
    // With a list of points the derived table has a row per point instead of one per branch:
    // readings at P1 at 10:00 and P2 at 12:00 give two rows, otherwise just the one of 12:00. The
    // column has to enter the select and the group by together.
    const bool conPunto = lado.lectura == Lectura::Todos && !lado.puntos.todas;
    QString texto;
    switch (lado.lectura) {
    case Lectura::Si:
        texto = u" inner join (select ET.V_COD_AGE_CARGO, ET.V_COD_AGE_ORI, ET.V_ALBARAN, PL.V_COD_AGE, max(ET.D_FEC_HORA_LEC) as D_FEC_HORA_LEC"_s;
        break;
    case Lectura::No:
        // A derived row that never matches: the condition leaves out the shipments read there.
        texto = u" left join (select null as V_COD_AGE_CARGO, null as V_COD_AGE_ORI, null as V_ALBARAN, null as V_COD_AGE, max('19000101') as D_FEC_HORA_LEC"_s;
        break;
    case Lectura::Todos:
        texto = u" left join (select ET.V_COD_AGE_CARGO, ET.V_COD_AGE_ORI, ET.V_ALBARAN, PL.V_COD_AGE, max(ET.D_FEC_HORA_LEC) as D_FEC_HORA_LEC"_s
                + (conPunto ? u", ET.V_COD_PUN_LEC"_s : QString());
        break;
    }
    texto += u" from ENV_TRAZ ET inner join PUNTO_LECT PL on PL.V_COD = ET.V_COD_PUN_LEC"_s + soloAdmin(u"PL"_s, administrador);
    // The points condition sits inside the derived table, so under a left join it narrows the
    // readings and not the shipments. For No it is left out, and an empty points list then gives
    // no message.
    if (lado.lectura != Lectura::No)
        texto += puntosLado(lado, cual, mensajes);
    texto += u" group by ET.V_COD_AGE_CARGO, ET.V_COD_AGE_ORI, ET.V_ALBARAN, PL.V_COD_AGE"_s + (conPunto ? u", ET.V_COD_PUN_LEC "_s : QString());
    texto += u") as "_s + alias + u" on "_s + alias + u".V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and "_s + alias
             + u".V_COD_AGE_ORI = E.V_COD_AGE_ORI and "_s + alias + u".V_ALBARAN = E.V_ALBARAN"_s + QString::fromLatin1(datos(cual).condicionAgencia);
    if (cual != Lado::Otras && lado.bultosHabilitado && lado.lectura == Lectura::Si) {
        texto += lado.bultos == Bultos::Todos ? u" and E.I_BUL = (select count(distinct V_BUL)"_s : u" and E.I_BUL > (select count(distinct V_BUL)"_s;
        texto += u" from ENV_TRAZ ETR inner join PUNTO_LECT PUN on ETR.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and ETR.V_COD_AGE_ORI = E.V_COD_AGE_ORI"
                 " and ETR.V_ALBARAN = E.V_ALBARAN and ETR.V_COD_PUN_LEC = PUN.V_COD"_s
                 + soloAdmin(u"PUN"_s, administrador)
                 + (cual == Lado::Origen ? u" and PUN.V_COD_AGE = E.V_COD_AGE_ORI) "_s : u" and PUN.V_COD_AGE = E.V_COD_AGE_DES) "_s);
    }
    return texto;
}

// A failed check does not stop the ones after it, so one run can give several messages. The text
// is filled in even then, so valida() has to be asked before it is sent.
ConsultaTraz ConsultaInfTrazabilidad(const FiltroInfTrazabilidad& f, bool administrador, const QString& visibilidad)
{
    ConsultaTraz consulta;
    // One side after the other, so that their messages keep this order.
    QString uniones = UnionLado(f.origen, Lado::Origen, administrador, &consulta.mensajes);
    uniones += UnionLado(f.otras, Lado::Otras, administrador, &consulta.mensajes);
    uniones += UnionLado(f.destino, Lado::Destino, administrador, &consulta.mensajes);

    QueryFragment condicion(QueryFragment::Start::Where);
    if (!f.desde.isValid() || !f.hasta.isValid()) {
        condicion.fail(u"Debe indicar un rango de fechas"_s, rsgInformacion);
        consulta.faltanFechas = true;
    } else {
        // The column is the latest reading of the derived table: a shipment read at one point on
        // the 1st and the 5th is not found by a range from the 1st to the 3rd. A shipment without
        // a reading there has a null date and drops out, even under a left join.
        const auto lectura = [&](const char* alias) {
            const QString columna = QString::fromLatin1(alias) + u".D_FEC_HORA_LEC"_s;
            condicion.add(columna + u" >= "_s + querytext::dateTimeLiteral(f.desde, f.desdeHora) + u" and "_s + columna + u" <= "_s
                          + querytext::dateTimeLiteral(f.hasta, f.hastaHora));
        };
        switch (f.tipoFecha) {
        case TipoFecha::Documentacion:
            condicion.addDateRange(u"E.D_FEC_HORA_ALTA"_s, f.desde, f.hasta, DateRange::DayTimes);
            break;
        case TipoFecha::Transito:
            condicion.addDateRange(u"E.D_FECHA"_s, f.desde, f.hasta, DateRange::Dates);
            break;
        case TipoFecha::Entrega:
            condicion.addDateRange(u"E.D_FEC_ENTR"_s, f.desde, f.hasta, DateRange::Dates);
            break;
        case TipoFecha::LecturaOrigen:
            lectura("ETORI");
            break;
        case TipoFecha::LecturaOtras:
            lectura("ETOTRAS");
            break;
        case TipoFecha::LecturaDestino:
            lectura("ETDES");
            break;
        }
    }
    condicion.addCodes(u"EE.V_COD_TIPO_EST"_s, f.estados.codigos, f.estados.todas, u"Debe indicar al menos un estado"_s);
    if (!f.clientesTodos)
        condicion.addCodeRange(u"E.V_COD_CLI"_s, f.clienteDesde, f.clienteHasta, QString(),
                               u"Debe rellenar al menos un campo en el filtro de clientes"_s);
    condicion.addCodes(u"E.V_COD_TIPO_SERV"_s, f.tiposServicio.codigos, f.tiposServicio.todas, u"Debe indicar al menos un tipo de servicio"_s);
    condicion.addCodes(u"E.V_COD_AGE_CARGO"_s, f.cargo.codigos, f.cargo.todas, u"Debe indicar al menos una agencia de cargo"_s);
    const struct {
        const LadoTraz& lado;
        const char* columna;
        const char* sinAgencias;
    } agencias[] = {
        {f.origen, "E.V_COD_AGE_ORI", "Debe indicar al menos una agencia de origen"},
        {f.destino, "E.V_COD_AGE_DES", "Debe indicar al menos una agencia de destino"},
        {f.otras, "ETOTRAS.V_COD_AGE", "Debe indicar al menos una agencia que no sea de cargo, origen o destino"},
    };
    for (const auto& a : agencias) {
        const QString columna = QString::fromLatin1(a.columna);
        condicion.addCodes(columna, a.lado.agencias.codigos, a.lado.agencias.todas, QString::fromUtf8(a.sinAgencias));
        // The pattern counts even while "Todas" is ticked, so it can narrow the branches by
        // itself.
        if (!a.lado.avanzadoAgencias.trimmed().isEmpty())
            condicion.add(querytext::like(columna, a.lado.avanzadoAgencias.trimmed()));
    }
    const struct {
        const LadoTraz& lado;
        const char* agencia;
    } sinLectura[] = {
        {f.origen, " and PL.V_COD_AGE = E.V_COD_AGE_ORI)"},
        {f.otras, " and PL.V_COD_AGE <> E.V_COD_AGE_ORI and PL.V_COD_AGE <> E.V_COD_AGE_DES)"},
        {f.destino, " and PL.V_COD_AGE = E.V_COD_AGE_DES)"},
    };
    // The join written for No matches nothing, so this is what leaves out the shipments read
    // there. It looks at the branch's points whatever the points list says. For a login that is no
    // administrator, a shipment read only at reserved points counts as unread. The last piece
    // closes the parenthesis of the not exists.
    for (const auto& s : sinLectura)
        if (s.lado.lectura == Lectura::No)
            condicion.add(u"not exists(select 1 from ENV_TRAZ T inner join PUNTO_LECT PL on PL.V_COD = T.V_COD_PUN_LEC"
                          " where T.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO and T.V_COD_AGE_ORI = E.V_COD_AGE_ORI and T.V_ALBARAN = E.V_ALBARAN"_s
                          + soloAdmin(u"PL"_s, administrador) + QString::fromLatin1(s.agencia));
    condicion.setVisibility(visibilidad);
    // ETOTRAS is not in the grouping, so the rows of several other branches fold into one per
    // shipment, while different dates in ETORI or ETDES stay separate rows.
    condicion.setOrder(u" group by E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_ALBARAN, E.V_COD_AGE_DES, EE.V_COD_TIPO_EST, E.D_FECHA, E.D_FEC_ENTR,"
                       " ETORI.D_FEC_HORA_LEC, ETDES.D_FEC_HORA_LEC, E.V_COD_CLI, E.V_NOM_ORI, E.V_NOM_DES, E.V_POB_DES, E.V_COD_TIPO_SERV, E.I_BUL,"
                       " E.V_CP_DES, E.D_FEC_HORA_ALTA, isnull(ETL.I_BULTOS_LEIDOS, 0), (E.I_BUL - isnull(ETL.I_BULTOS_LEIDOS, 0)), C.V_NOM,"
                       " E.V_COD_CLI_DEP, CD.V_NOM, E.V_REF"_s);
    consulta.mensajes.append(condicion.messages());
    consulta.texto = uniones + condicion.text();
    return consulta;
}

} // namespace trazabilidad
