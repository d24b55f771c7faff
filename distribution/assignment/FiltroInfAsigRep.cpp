/*
 * Builds the courier assignment's conditions twice over: as SQL for the server's two lists, and as
 * an in-memory filter for the assignable list once it is loaded. The SQL side gathers the user's
 * choices in one fragment, copies it, and adds to each copy the rules that make a shipment
 * assignable or not. The in-memory side repeats only the choices on courier, dates and state, so a
 * row updated after an assignment can drop out without a new fetch.
 */
#include "distribution/assignment/FiltroInfAsigRep.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using querytext::quoted;

namespace {

// Holds when the last state is not listed in VAR_GEN_EST_ASIG_REP; it is added to the assignable
// fragment.
const QString kEstadoNoAsignable = u"not exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE"
                                   " where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)"_s;
const QString kServicioNoAsignable = u"not exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS"
                                     " where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)"_s;
const QString kIncidenciaResuelta = u"exists(select EI.I_ID from ENV_INCIDENCIAS EI where EI.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                                    " and EI.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EI.V_ALBARAN = E.V_ALBARAN"
                                    " and EI.B_RESUELTA = 1)"_s;
const QString kBloqueado = u"exists(select EB.V_COD_AGE_CARGO from ENV_BLOQUEADOS EB where EB.V_COD_AGE_CARGO = E.V_COD_AGE_CARGO"
                           " and EB.V_COD_AGE_ORI = E.V_COD_AGE_ORI and EB.V_ALBARAN = E.V_ALBARAN)"_s;
// Today by the server's clock, not the workstation's.
const QString kHoy = u"dbo.FN_D_FECHA(getDate())"_s;

// Scalar subquery, so V_NOM must match one row at most. With no row it gives null, and a <>
// against it lets no shipment through.
QString VarGen(const QString& nombre)
{
    return u"(select V_VALOR from VAR_GEN where V_NOM = "_s + quoted(nombre) + u")"_s;
}

QString ExcluyeCrearInci()
{
    return u"V_COD_TIPO_EST <> "_s + VarGen(u"EstCrearInci"_s);
}

// A shipment whose delivery the customer or the consignee moved to another day, or to be
// collected at the branch.
QString EntregaAplazada()
{
    // D_FEC_ENTR_CLI counts only while D_FEC_ENTR_MOD_DES is null and B_REC_DEL_DES is 0. With
    // D_FEC_ENTR_MOD_DES today and D_FEC_ENTR_CLI tomorrow nothing is postponed: the first branch
    // fails on the date, the last on the null test.
    return u"((E.D_FEC_ENTR_MOD_DES is not null and (E.D_FEC_ENTR_MOD_DES <> "_s + kHoy + u")) or (E.B_REC_DEL_DES = 1) or"
                                                                                           " (E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0"
                                                                                           " and E.D_FEC_ENTR_CLI is not null and (E.D_FEC_ENTR_CLI <> "_s
           + kHoy + u")))"_s;
}

// No date set, or the date that counts is today, and no collection at the branch. A resolved
// incident passes whatever the dates say, which CondicionNoAsignable mirrors by excepting it from
// the postponed shipments.
QString CondicionAsignable()
{
    return u"((E.D_FEC_ENTR_CLI is null and E.D_FEC_ENTR_MOD_DES is null and E.B_REC_DEL_DES = 0) or"
           " ((E.D_FEC_ENTR_CLI = "_s
           + kHoy + u") and (E.D_FEC_ENTR_MOD_DES is null) and (E.B_REC_DEL_DES = 0)) or ((E.D_FEC_ENTR_MOD_DES = "_s + kHoy
           + u") and (E.B_REC_DEL_DES = 0)) or "_s + kIncidenciaResuelta + u")"_s;
}

QString CondicionNoAsignable()
{
    return u"((exists(select VGE.V_COD_TIPO_EST from VAR_GEN_EST_ASIG_REP VGE where VGE.V_COD_TIPO_EST = EE.V_COD_TIPO_EST)) or"
           " (exists(select VGTS.V_COD_TIPO_SERV from VAR_GEN_TIPO_SERV_NO_PERM_ASIG_REP VGTS"
           " where VGTS.V_COD_TIPO_SERV = E.V_COD_TIPO_SERV)) or ("_s
           + EntregaAplazada() + u" and not "_s + kIncidenciaResuelta + u") or ("_s + kBloqueado + u"))"_s;
}

// An empty list would leave "in ()", so callers need at least one code; ConsultaInfAsigRep demands
// one state when "all" is off.
QString ListaCitada(const QStringList& valores)
{
    QStringList citados;
    for (const QString& v : valores)
        citados << quoted(v);
    return citados.join(u", "_s);
}

QString DiaFiltro(const QDate& d)
{
    return quoted(d.toString(u"yyyy-MM-dd"_s));
}

} // namespace

ConsultasInfAsigRep ConsultaInfAsigRep(const FiltroInfAsigRep& f, const QString& agencia, const QString& visibilidad)
{
    QueryFragment c;
    if (f.RangoCompleto(c)) {
        if (f.tipoFecha == FechaInfAsigRep::Asignacion) {
            c.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *f.desde, *f.hasta, DateRange::DayTimes);
        } else {
            const QString columna = f.tipoFecha == FechaInfAsigRep::Entrega ? u"E.D_FEC_ENTR"_s : u"E.D_FECHA"_s;
            c.addDateRange(columna, *f.desde, *f.hasta, DateRange::Dates);
        }
    }
    c.add(querytext::equals(u"V_COD_AGE_DES"_s, agencia));
    c.addCodes(u"E.V_COD_TIPO_SERV"_s, f.tiposServ.codigos, f.tiposServ.todos, u"Debe indicar al menos un tipo de servicio"_s);
    c.addCodes(u"E.V_COD_SAL_RUTA"_s, f.salidasRuta.codigos, f.salidasRuta.todos, u"Debe indicar al menos una salida ruta"_s);
    c.addCodes(u"EE.V_COD_TIPO_EST"_s, f.estados.codigos, f.estados.todos, u"Debe indicar al menos un estado"_s,
               QueryFragment::ListForm::In);

    const bool todosEstados = f.estados.todos;
    // The state variables narrow the list only while every state is accepted; once the user picks
    // states, those decide. SinAsignar then adds no condition of its own, whereas Asignado still
    // requires a courier.
    switch (f.estadoRep) {
    case EstadoRepInfAsigRep::Todos:
        if (todosEstados)
            c.add(ExcluyeCrearInci());
        break;
    case EstadoRepInfAsigRep::Asignado:
        if (todosEstados)
            c.add(ExcluyeCrearInci());
        c.add(u"isnull(E.V_COD_REP, '') <> ''"_s);
        break;
    case EstadoRepInfAsigRep::SinAsignar:
        if (todosEstados) {
            c.add(u"V_COD_TIPO_EST in (select V_VALOR from VAR_GEN where V_NOM in ("_s
                  + ListaCitada({u"EstTransito"_s, u"EstRecCenDis"_s, u"EstPenNuevoRep"_s}) + u"))"_s);
            c.add(ExcluyeCrearInci());
        }
        break;
    }

    switch (f.franja) {
    case FranjaInfAsigRep::Todos:
        break;
    case FranjaInfAsigRep::SinFranja:
        c.add(u"(E.V_FRANJA_HORARIA = ' ')"_s);
        break;
    case FranjaInfAsigRep::Manana:
        c.add(u"(E.V_FRANJA_HORARIA = 'M')"_s);
        break;
    case FranjaInfAsigRep::Tarde:
        c.add(u"(E.V_FRANJA_HORARIA = 'T')"_s);
        break;
    }
    c.addThreeWay(f.concertado, u"((E.SD_HORA_ENV_INI is not null) or (E.SD_HORA_ENV_FIN is not null))"_s,
                  u"((E.SD_HORA_ENV_INI is null) and (E.SD_HORA_ENV_FIN is null))"_s);
    c.addFlag(f.modificados, u"E.B_MODIF_DEST"_s);

    // Both lists start from the same user conditions and differ only in what follows.
    ConsultasInfAsigRep r{c, c};
    r.asignable.add(kEstadoNoAsignable);
    r.asignable.add(kServicioNoAsignable);
    r.asignable.add(CondicionAsignable());
    r.asignable.add(u"not "_s + kBloqueado);
    r.noAsignable.add(CondicionNoAsignable());
    r.asignable.setVisibility(visibilidad);
    r.noAsignable.setVisibility(visibilidad);
    return r;
}

QString TituloFechaInfAsigRep(FechaInfAsigRep tipo)
{
    return tipo == FechaInfAsigRep::Transito ? u"Fecha tránsito"_s : u"Fecha entrega"_s;
}

// Service types, routes and time slots are left out because ActualizaFilaAsignacion changes only
// courier, delivery date and state. For SinAsignar with all states, a row given the asigRep state
// leaves the list unless that value is also one of the three accepted.
QString FiltroListaAsignacion(const FiltroInfAsigRep& f, const EstadosInfAsigRep& e)
{
    QStringList partes;
    if (f.estadoRep == EstadoRepInfAsigRep::Asignado)
        partes << u"isnull(V_COD_REP, '') <> ''"_s;
    else if (f.estadoRep == EstadoRepInfAsigRep::SinAsignar && f.estados.todos)
        partes << u"V_COD_TIPO_EST in ("_s + ListaCitada({e.transito, e.recCenDis, e.penNuevoRep}) + u") and V_COD_TIPO_EST <> "_s
                      + quoted(e.crearInci);
    if (f.desde && f.hasta) {
        switch (f.tipoFecha) {
        case FechaInfAsigRep::Transito:
            partes << u"D_FECHA >= "_s + DiaFiltro(*f.desde) + u" and D_FECHA <= "_s + DiaFiltro(*f.hasta);
            break;
        case FechaInfAsigRep::Entrega:
            partes << u"D_FEC_ENTR >= "_s + DiaFiltro(*f.desde) + u" and D_FEC_ENTR <= "_s + DiaFiltro(*f.hasta);
            break;
        // This column carries a time, so the upper bound is the next day, exclusive: up to
        // 2024-05-10 becomes below 2024-05-11, and an assignment at 18:30 on the 10th stays in.
        case FechaInfAsigRep::Asignacion:
            partes << u"D_FEC_HORA_ASIG_REP >= "_s + DiaFiltro(*f.desde) + u" and D_FEC_HORA_ASIG_REP < "_s
                          + DiaFiltro(f.hasta->addDays(1));
            break;
        }
    }
    if (!f.estados.todos)
        partes << u"(V_COD_TIPO_EST in ("_s + ListaCitada(f.estados.codigos) + u"))"_s;
    return partes.join(u" and "_s);
}
