/*
 * Translates the shipment statistics filter into two SQL texts, one for the grouped master and one
 * for its detail rows. The conditions gather in a QueryFragment, to which the helpers add either a
 * condition or a failure message. ConsultaInfEstEnvios() drives them in stages: dates, then all
 * the other checks together, then the kinds of shipment and the visibility. A stage that fails
 * ends the work with its messages and leaves both texts empty. The helpers rely on the alias E for
 * the shipment, and rows of related tables are tested through exists subqueries tied to it.
 */
#include "reports/statistics/shipments/FiltroInfEstEnvios.h"

#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

// The shipment's key against a related table's alias.
QString mismoEnvio(const QString& alias)
{
    // Branch of charge, branch of origin and "V_ALBARAN" identify a shipment only together, so all
    // three are compared. The alias EE gives "E.V_COD_AGE_CARGO = EE.V_COD_AGE_CARGO and ...".
    return u"E.V_COD_AGE_CARGO = "_s + alias + u".V_COD_AGE_CARGO and E.V_COD_AGE_ORI = "_s + alias + u".V_COD_AGE_ORI and E.V_ALBARAN = "_s
           + alias + u".V_ALBARAN"_s;
}

// This text and the three after it leave the parenthesis of their exists open, so that the user
// can append more conditions on the related row and must then close it. kEstadoPaso even stops
// after "= " and needs a quoted code next.
const QString kEstadosUlt = u"exists(select EE.I_ID from ENV_ESTADOS EE where "_s + mismoEnvio(u"EE"_s);
const QString kEstadoPaso = u"exists(select EST.I_ID from ENV_ESTADOS EST where "_s + mismoEnvio(u"EST"_s) + u" and EST.V_COD_TIPO_EST = "_s;
const QString kIncidencias = u"exists(select I.I_ID from ENV_INCIDENCIAS I where "_s + mismoEnvio(u"I"_s);
const QString kSeguimiento = u"exists (select S.I_ID from ENV_SEGUIMIENTO S where E.V_COD_AGE_CARGO = S.V_COD_AGE_CARGO"_s
                             u" and E.V_COD_AGE_ORI = S.V_COD_AGE_ORI and E.V_ALBARAN = S.V_ALBARAN"_s;

// The related rows of a three-way choice: "exists (select …" for "Sí", "not exists (select …" for "No".
void AnadeExiste(QueryFragment& c, ThreeWay eleccion, const QString& consulta)
{
    if (eleccion == ThreeWay::All)
        return;
    // The text passed in starts with a space and its first selected column, and brings its own
    // closing parenthesis, unlike the open constants above.
    c.add((eleccion == ThreeWay::No ? u"not exists (select"_s : u"exists (select"_s) + consulta);
}

// "(E.COLUMN = 1)" / "(E.COLUMN = 0)".
void AnadeMarca(QueryFragment& c, ThreeWay eleccion, const QString& columna)
{
    // In SQL a null column satisfies neither "= 1" nor "= 0", so such a shipment appears only
    // under All.
    if (eleccion != ThreeWay::All)
        c.add(u"(E."_s + columna + (eleccion == ThreeWay::Yes ? u" = 1)"_s : u" = 0)"_s));
}

// "(E.COLUMN > 0)" / "(E.COLUMN = 0)".
void AnadeImporte(QueryFragment& c, ThreeWay eleccion, const QString& columna)
{
    // A negative or null amount meets neither condition and is found only under All.
    if (eleccion != ThreeWay::All)
        c.add(u"(E."_s + columna + (eleccion == ThreeWay::Yes ? u" > 0)"_s : u" = 0)"_s));
}

QString gravedad(ThreeWay grave)
{
    // All would also come out as "0", so callers rule it out before asking.
    return grave == ThreeWay::Yes ? u"1"_s : u"0"_s;
}

// "Con seguimiento" and "Grave" ("Grave" counts only while "Con seguimiento" is not "No"): with a
// follow-up (of that gravity), without any, or, with "Todos", of that gravity or none at all.
void AnadeSeguimiento(QueryFragment& c, ThreeWay seguimiento, ThreeWay grave)
{
    // Without follow-ups there is no gravity to test; a leftover choice would turn "no follow-up"
    // into "no follow-up of that gravity".
    if (seguimiento == ThreeWay::No)
        grave = ThreeWay::All;
    if (seguimiento != ThreeWay::All) {
        QString texto = (seguimiento == ThreeWay::No ? u"not "_s : QString()) + kSeguimiento;
        if (grave != ThreeWay::All)
            texto += u" and S.B_GRAVE = "_s + gravedad(grave);
        c.add(texto + u')');
    } else if (grave != ThreeWay::All) {
        // Follow-ups of the gravity, or none at all. kSeguimiento is open both times: the first is
        // closed before the "or", the second by the first of the two final parentheses. The last
        // one closes the outer group, which keeps the "or" apart from the neighbouring conditions.
        c.add(u"("_s + kSeguimiento + u" and S.B_GRAVE = "_s + gravedad(grave) + u") or not "_s + kSeguimiento + u"))"_s);
    }
}

// Codes as an OR group inside the related table's exists: " and (COL = 'a' or COL = 'b')".
QString codigos(const QString& columna, const QStringList& lista)
{
    // The list must not be empty: it would give " and ()", which is not valid SQL. Both callers
    // test for that first.
    QStringList partes;
    for (const QString& codigo : lista)
        partes.append(columna + u" = "_s + querytext::quoted(codigo));
    return u" and ("_s + partes.join(u" or "_s) + u')';
}

// A failed check records its message and the method goes on, so the user gets all the messages of
// this stage at once.
void AnadeEstadosIncidencias(QueryFragment& c, const FiltroInfEstEnvios& f)
{
    if (!f.estadoUlt.todos) {
        if (f.estadoUlt.codigos.isEmpty())
            c.fail(u"Debe indicar al menos un estado"_s);
        else
            c.add(kEstadosUlt + codigos(u"EE.V_COD_TIPO_EST"_s, f.estadoUlt.codigos) + u')');
    }
    // Each state needs its own exists, since one row holds one state code: two checked states make
    // two conditions, each met by its own row. With no state checked the loop adds nothing and
    // only the message remains.
    if (f.paso != PasoEstEnvios::Ninguno) {
        if (f.estadosPaso.isEmpty())
            c.fail(u"Debe indicar al menos un estado"_s);
        // "Haya pasado por" asks for every checked state, "No haya pasado por" for none of them.
        for (const QString& codigo : f.estadosPaso)
            c.add((f.paso == PasoEstEnvios::NoHayaPasado ? u"not "_s : QString()) + kEstadoPaso + querytext::quoted(codigo) + u')');
    }
    if (!f.incidencias.todos) {
        if (f.incidencias.codigos.isEmpty())
            c.fail(u"Debe indicar al menos un tipo de incidencia"_s);
        else
            c.add(kIncidencias + codigos(u"I.V_COD_TIPO_INC"_s, f.incidencias.codigos) + u')');
    }
    // With both marked no condition is added, so shipments without incidents stay in. With just
    // one marked, the shipment must have an incident in that condition.
    if (!f.resueltas && !f.sinResolver)
        c.fail(u"Debe marcar al menos un estado de incidencia"_s);
    else if (f.resueltas != f.sinResolver)
        c.add(kIncidencias + (f.resueltas ? u" and I.B_RESUELTA = 1)"_s : u" and I.B_RESUELTA = 0)"_s));

    // CARGOS holds the shipment's key in a single column, cut here by position: in
    // "1111112222223333333333" characters 1 to 6 are the charge branch, 7 to 12 the origin branch
    // and 13 to 22 the "V_ALBARAN".
    AnadeExiste(c, f.combo(ComboEstEnvios::Cargos),
                u" C.V_COD_ENVIO from CARGOS C where substring(C.V_COD_ENVIO, 1, 6) = E.V_COD_AGE_CARGO"_s
                u" and substring(C.V_COD_ENVIO, 7, 6) = E.V_COD_AGE_ORI and substring(C.V_COD_ENVIO, 13, 10) = E.V_ALBARAN)"_s);
    AnadeSeguimiento(c, f.combo(ComboEstEnvios::Seguimto), f.combo(ComboEstEnvios::Grave));
    AnadeExiste(c, f.combo(ComboEstEnvios::POD),
                u" P.V_ALBARAN from ENV_POD P where E.V_COD_AGE_CARGO = P.V_COD_AGE_CARGO"_s
                u" and E.V_COD_AGE_ORI = P.V_COD_AGE_ORI and E.V_ALBARAN = P.V_ALBARAN)"_s);
    AnadeExiste(c, f.combo(ComboEstEnvios::Trazabilidad),
                u" T.V_BUL from ENV_TRAZ T where E.V_COD_AGE_CARGO = T.V_COD_AGE_CARGO and"_s
                u" E.V_COD_AGE_ORI = T.V_COD_AGE_ORI and E.V_ALBARAN = T.V_ALBARAN)"_s);
    AnadeExiste(c, f.combo(ComboEstEnvios::TrazabilidadRep),
                u" TR.V_BUL from ENV_TRAZ_REP TR where E.V_COD_AGE_CARGO = TR.V_COD_AGE_CARGO and"_s
                u" E.V_COD_AGE_ORI = TR.V_COD_AGE_ORI and E.V_ALBARAN = TR.V_ALBARAN)"_s);
    AnadeExiste(c, f.combo(ComboEstEnvios::Liq),
                u" Q.V_ALBARAN from LIQ_CLI Q where E.V_COD_AGE_CARGO = Q.V_COD_AGE_CARGO and"_s
                u" E.V_COD_AGE_ORI = Q.V_COD_AGE_ORI and E.V_ALBARAN = Q.V_ALBARAN)"_s);
    // RECOGIDAS packs the key in the same 6, 6 and 10 characters as CARGOS.
    AnadeExiste(c, f.combo(ComboEstEnvios::Rec),
                u" REC.V_COD from RECOGIDAS REC where substring(REC.V_COD_ENV, 1, 6) = E.V_COD_AGE_CARGO"_s
                u" and substring(REC.V_COD_ENV, 7, 6) = E.V_COD_AGE_ORI and substring(REC.V_COD_ENV, 13, 10) = E.V_ALBARAN)"_s);
}

void AnadeAgenciasValores(QueryFragment& c, const FiltroInfEstEnvios& f)
{
    AnadeSeleccion(c, u"E.V_COD_AGE_CARGO"_s, f.ageCar, u"Debe indicar al menos una agencia de cargo"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(c, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    AnadeSeleccion(c, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    AnadeMarca(c, f.combo(ComboEstEnvios::Acuse), u"B_ACUSE"_s);
    AnadeMarca(c, f.combo(ComboEstEnvios::Sabado), u"B_SABADO"_s);
    AnadeMarca(c, f.combo(ComboEstEnvios::TecleDes), u"B_TECLE_DES"_s);
    AnadeMarca(c, f.combo(ComboEstEnvios::GestOri), u"B_GEST_ORI"_s);
    AnadeMarca(c, f.combo(ComboEstEnvios::GestDes), u"B_GEST_DES"_s);
    AnadeMarca(c, f.combo(ComboEstEnvios::Retorno), u"B_RETORNO"_s);
    AnadeImporte(c, f.combo(ComboEstEnvios::Reembolso), u"F_REEMBOLSO"_s);
    AnadeImporte(c, f.combo(ComboEstEnvios::Anticipo), u"F_ANTICIPO"_s);
    AnadeImporte(c, f.combo(ComboEstEnvios::CobCte), u"F_COB_CLI"_s);
    AnadeImporte(c, f.combo(ComboEstEnvios::PorteDeb), u"F_PORTE_DEB"_s);
    AnadeImporte(c, f.combo(ComboEstEnvios::Valor), u"F_VALOR"_s);
    // Only the upper limit is required; a blank lower one goes in as an empty string. Both are
    // trimmed and inclusive: " 0010 " and "0020" select '0010' to '0020'.
    if (!f.todosClientes) {
        if (f.cliHasta.trimmed().isEmpty())
            c.fail(u"Debe rellenar al menos el campo hasta del filtro de clientes"_s);
        else
            c.add(u"(E.V_COD_CLI >= "_s + querytext::quoted(f.cliDesde.trimmed()) + u" and E.V_COD_CLI <= "_s
                  + querytext::quoted(f.cliHasta.trimmed()) + u')');
    }
}

// The date condition, " where " first.
QueryFragment condicionFechas(const FiltroInfEstEnvios& f)
{
    // RangoCompleto() gets the fragment to leave its messages in, so the result holds either the
    // date conditions or the reasons why there are none.
    QueryFragment c;
    if (f.RangoCompleto(c))
        AnadeFechasDiasEntrega(c, f);
    return c;
}

} // namespace

QString ColumnaAgrupacionEstEnvios(AgrupacionEstEnvios agrupacion)
{
    // There is no default, so that a compiler can warn of an enumerator left out. AgenciasCargo
    // shares the last return with any value outside the enum.
    switch (agrupacion) {
    case AgrupacionEstEnvios::AgenciasOrigen: return u"V_COD_AGE_ORI"_s;
    case AgrupacionEstEnvios::AgenciasDestino: return u"V_COD_AGE_DES"_s;
    case AgrupacionEstEnvios::AgenciasCargo: break;
    }
    return u"V_COD_AGE_CARGO"_s;
}

QString TituloFechaEstEnvios(FechaDiasEntrega fecha)
{
    return fecha == FechaDiasEntrega::Entrega ? u"Fecha entrega"_s : u"Fecha tránsito"_s;
}

ConsultaEstEnvios ConsultaInfEstEnvios(const FiltroInfEstEnvios& f)
{
    ConsultaEstEnvios consulta;
    const QString columna = ColumnaAgrupacionEstEnvios(f.agrupacion);
    const QueryFragment fechas = condicionFechas(f);
    // The total's subquery below appends " and E..." straight after the date text, which therefore
    // has to hold a where clause already.
    if (!fechas.isValid()) {
        consulta.mensajes = fechas.messages();
        return consulta;
    }
    // The total counts every shipment of the branch in the range, whatever the other conditions.
    const QString seleccion = u" E."_s + columna + u" as V_COD_AGE, (select count(E1.V_ALBARAN) from ENVIOS E1"_s + fechas.text()
                              + u" and E."_s + columna + u" = E1."_s + columna + u") as I_TOTAL_ENVIOS from ENVIOS E"_s;
    const QString agrupacion = u" group by E."_s + columna;
    const QString orden = u" order by E."_s + columna;

    // A second fragment with the same dates takes the remaining conditions, while fechas stays
    // limited to the dates for the total.
    QueryFragment c = condicionFechas(f);
    AnadeEstadosIncidencias(c, f);
    AnadeAgenciasValores(c, f);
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
    // Grouped by origin, the master starts " E.V_COD_AGE_ORI as V_COD_AGE" and ends by grouping
    // and ordering on E.V_COD_AGE_ORI. The alias is the same for each grouping, so the master's
    // link column never changes. The detail shares the conditions and the order but is not
    // grouped.
    consulta.maestro = seleccion + c.text() + agrupacion + orden;
    consulta.detalle = c.text() + orden;
    return consulta;
}

} // namespace informes
