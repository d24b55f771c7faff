/*
 * Turns the window's filter into a fragment of conditions on the shipments, alias "E", and their
 * related tables. ConsultaInfEnvCli starts one QueryFragment and passes it from helper to helper;
 * each adds its condition, adds nothing when its choice narrows nothing, or records a message with
 * fail. A failure does not stop the helpers after it, so the caller tests isValid before using the
 * text. The date's column and its caption come from two switches over the same enum and have to
 * agree.
 */
#include "reports/shipments/customers/FiltroInfEnvCli.h"

#include "reports/shipments/FiltroInfEnviosGeneral.h"

using namespace Qt::Literals::StringLiterals;
using namespace querytext;

namespace informes {

namespace {

// Ties a subquery to the outer shipment by its three-part key. arg fills every "%1" with the
// alias, so "EST" gives "EST.V_COD_AGE_CARGO" and so on; the parenthesis of the subquery stays
// open for further " and " terms.
const QString kDelEnvio = u" where E.V_COD_AGE_CARGO = %1.V_COD_AGE_CARGO and E.V_COD_AGE_ORI = %1.V_COD_AGE_ORI"
                          " and E.V_ALBARAN = %1.V_ALBARAN"_s;

void AnadeClientes(QueryFragment& q, const FiltroInfEnvCli& f, const SesionInfEnvCli& sesion)
{
    // Any login but a branch's is held to its own customer: the return leaves cliDesde and
    // cliHasta unread, whatever they contain.
    if (!sesion.agencia) {
        q.add(equals(u"E.V_COD_CLI"_s, sesion.codCliente));
        if (!f.departamento.trimmed().isEmpty())
            q.add(equals(u"E.V_COD_CLI_DEP"_s, f.departamento.trimmed()));
        return;
    }
    // Each bound is optional and includes its own code; with both blank no condition is added and
    // all customers pass.
    QStringList rango;
    if (!f.cliDesde.trimmed().isEmpty())
        rango.append(u"E.V_COD_CLI >= "_s + quoted(f.cliDesde.trimmed()));
    if (!f.cliHasta.trimmed().isEmpty())
        rango.append(u"E.V_COD_CLI <= "_s + quoted(f.cliHasta.trimmed()));
    if (!rango.isEmpty())
        q.add(u'(' + rango.join(u" and "_s) + u')');
}

void AnadeEstadoUlt(QueryFragment& q, const FiltroInfEnvCli& f)
{
    if (f.estadoUlt.todos)
        return;
    if (f.estadoUlt.codigos.isEmpty()) {
        q.fail(u"Debe indicar al menos un estado"_s);
        return;
    }
    q.add(u"exists (select EST.I_ID from ENV_ESTADOS EST"_s + kDelEnvio.arg(u"EST"_s) + u" and EST.B_ULT = 1 and "_s
          + equalsAny(u"EST.V_COD_TIPO_EST"_s, f.estadoUlt.codigos) + u')');
}

// With one or two of the three boxes: the shipments without incidents and those with one in the
// state the "Con incidencias" boxes ask (either box alone its state, both any), of the types chosen.
void AnadeIncidencias(QueryFragment& q, const FiltroInfEnvCli& f)
{
    const int marcadas = int(f.sinInci) + int(f.conInciRes) + int(f.conInciSinRes);
    if (marcadas == 0 || marcadas == 3)
        return;
    // Left without its closing parenthesis, so that the state and the types can still be appended
    // to the copy in "con".
    const QString existe = u"exists (select INCI.I_ID from ENV_INCIDENCIAS INCI"_s + kDelEnvio.arg(u"INCI"_s);
    QStringList terminos;
    if (f.sinInci)
        terminos.append(u"not "_s + existe + u')');
    if (f.conInciRes || f.conInciSinRes) {
        QString con = existe;
        if (f.conInciRes != f.conInciSinRes)
            con += f.conInciRes ? u" and INCI.B_RESUELTA = 1"_s : u" and INCI.B_RESUELTA = 0"_s;
        if (!f.inci.todos) {
            if (f.inci.codigos.isEmpty()) {
                q.fail(u"Debe indicar al menos una incidencia"_s);
                return;
            }
            con += u" and "_s + equalsAny(u"INCI.V_COD_TIPO_INC"_s, f.inci.codigos);
        }
        terminos.append(con + u')');
    }
    // With sinInci and conInciRes ticked and all types, the terms are "not exists (...)" and
    // "exists (... and INCI.B_RESUELTA = 1)"; a shipment needs to meet only one.
    q.addAnyOf(terminos);
}

void AnadeTransitos(QueryFragment& q, const FiltroInfEnvCli& f)
{
    if (f.puente && f.recogida && f.interciudad)
        return;
    QStringList codigos;
    for (const auto& [marcado, codigo] : {std::pair{f.puente, u"P"_s}, {f.recogida, u"R"_s}, {f.interciudad, u"I"_s}})
        if (marcado)
            codigos.append(codigo);
    // No box ticked is an error here, while in AnadeIncidencias it means no narrowing.
    if (codigos.isEmpty()) {
        q.fail(u"Debe indicar al menos un tránsito"_s);
        return;
    }
    q.add(equalsAny(u"dbo.FN_TRANSITO(E.V_COD_AGE_CARGO, E.V_COD_AGE_ORI, E.V_COD_AGE_DES)"_s, codigos));
}

} // namespace

QString ColumnaFechaInfEnvCli(FechaInfEnvCli fecha)
{
    switch (fecha) {
    case FechaInfEnvCli::Documentacion:
        return u"E.D_FEC_HORA_ALTA"_s;
    case FechaInfEnvCli::Entrega:
        return u"E.D_FEC_ENTR"_s;
    case FechaInfEnvCli::Transito:
        break;
    }
    return u"E.D_FECHA"_s;
}

QString TituloFechaInfEnvCli(FechaInfEnvCli fecha)
{
    switch (fecha) {
    case FechaInfEnvCli::Documentacion:
        return u"Fecha documentación"_s;
    case FechaInfEnvCli::Entrega:
        return u"Fecha entrega"_s;
    case FechaInfEnvCli::Transito:
        break;
    }
    return u"Fecha tránsito"_s;
}

QueryFragment ConsultaInfEnvCli(const FiltroInfEnvCli& f, TModo modo, const SesionInfEnvCli& sesion)
{
    QueryFragment q;
    if (f.RangoCompleto(q))
        q.addDateRange(ColumnaFechaInfEnvCli(f.fecha), *f.desde, *f.hasta, DateRange::DayTimes);
    AnadeClientes(q, f, sesion);
    AnadeEstadoUlt(q, f);
    AnadeIncidencias(q, f);
    q.addExists(f.trazabilidad, u"select TRAZ.V_BUL from ENV_TRAZ TRAZ"_s + kDelEnvio.arg(u"TRAZ"_s));
    AnadeSeleccion(q, u"E.V_COD_AGE_ORI"_s, f.ageOri, u"Debe indicar al menos una agencia de origen"_s);
    AnadeSeleccion(q, u"E.V_COD_AGE_DES"_s, f.ageDes, u"Debe indicar al menos una agencia de destino"_s);
    AnadeSeleccion(q, u"E.V_COD_TIPO_SERV"_s, f.tipoServ, u"Debe indicar al menos un tipo de servicio"_s);
    AnadeTransitos(q, f);
    q.addChain(EnlacesCondiciones(f.campos, ColumnasCamposEnvio()));
    q.addFlag(f.campo5, u"E.B_CAMPO_5"_s);
    q.add(u"(E.B_CLIENTE = 1)"_s);
    q.add(Rasgos(modo).condicion.toString());
    // The charge branch is joined to the visibility for every kind of login, whatever the filter
    // asks.
    q.setVisibility(sesion.visibilidad + u" and "_s + equals(u"E.V_COD_AGE_CARGO"_s, sesion.codAgencia));
    return q;
}

} // namespace informes
