/*
 * Turns the collections filter into SQL conditions, and holds the fixed tables of states, types,
 * dates and mode rules that go with it. ConsultaInfAux passes one fragment through the date, state
 * and branch functions; each adds conditions or records a failure in it, and the next one runs
 * either way. The mode decides how the state boxes are joined and whether a branch login is tied
 * to its own shipments. Several tables are indexed directly by enum value, so their order has to
 * follow the enums.
 */
#include "settlements/collections/FiltroInfAux.h"

#include "base/gorbStrs.h"
#include "data/FiltrosVisibilidad.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

using querytext::quoted;

// "(C = 'a' or C = 'b' …)": the spaced OR group of the report's lists.
QString grupoInfAux(const QString& columna, const QStringList& codigos)
{
    // An empty list would give "()", which is not valid SQL, so callers check for that before
    // coming here.
    QStringList terminos;
    for (const QString& codigo : codigos)
        terminos.append(columna + u" = "_s + quoted(codigo));
    return u'(' + terminos.join(u" or "_s) + u')';
}

// A list whose "Todas" is unchecked: its group, or the message when nothing is checked.
void listaInfAux(QueryFragment& c, const QString& columna, const SeleccionConTodos& s, const QString& falta)
{
    // "Todas" adds no condition, even if codes are still ticked.
    if (s.todos)
        return;
    if (s.codigos.isEmpty())
        c.fail(falta);
    else
        c.add(grupoInfAux(columna, s.codigos));
}

// primera leaves one parenthesis open, which FiltroEstadosInfAux closes after the last box;
// siguiente is balanced. A new entry has to keep to this or the whole query breaks.
struct CondicionEstadoAux {
    const char* primera;
    const char* siguiente;
};

// Each box's condition opening the group, and joined after another one.
constexpr CondicionEstadoAux kCondicionesEstadoAux[NumEstadosAux] = {
    {"((A.D_FEC_ING is not NULL)", " (A.D_FEC_ING is not NULL)"},
    {"(A.D_FEC_ING is NULL", " A.D_FEC_ING is NULL"},
    {"((A.D_FEC_VAL is not NULL)", " (A.D_FEC_VAL is not NULL)"},
    {"((A.D_FEC_ING is not null and A.D_FEC_VAL is NULL)", " (A.D_FEC_ING is not null and A.D_FEC_VAL is NULL)"},
    {"(A.D_FEC_PAGO is not NULL", " A.D_FEC_PAGO is not NULL"},
    {"((A.D_FEC_PAGO is NULL)", " (A.D_FEC_PAGO is NULL)"},
};

struct FechaColumnaInfAux {
    const char* columna;
    DateRange rango;
    // Null where the date has no caption of its own; TextoFechaInfAux then keeps the previous one.
    const char* texto;
};

// Indexed by the value of FechaInfAux without a range check: a new date needs its row at the
// matching position.
constexpr FechaColumnaInfAux kFechasInfAux[] = {
    {"E.D_FECHA", DateRange::Dates, "Fecha tránsito"},
    {"E.D_FEC_ENTR", DateRange::Dates, "Fecha entrega"},
    {"A.D_FEC_ING", DateRange::Dates, "Fecha ingreso"},
    {"A.D_FEC_VAL", DateRange::Dates, "Fecha valor"},
    {"A.D_FEC_PAGO", DateRange::Dates, "Fecha pago"},
    {"P.D_FEC_HORA_ENTR", DateRange::DayTimes, "Fecha POD"},
    {"T.D_FEC_HORA_ALTA", DateRange::DayTimes, "Fec. últ. estado"},
    {"E.D_FEC_HORA_ASIG_REP", DateRange::DayTimes, "Fecha servicio"},
    {"E.D_FEC_ENTR_PREVISTA", DateRange::DayTimes, nullptr},
};

// Starts with all states off, so only the ones listed are set.
EstadosAux solo(std::initializer_list<EstadoAux> estados)
{
    EstadosAux e{};
    for (EstadoAux x : estados)
        e[size_t(x)] = true;
    return e;
}

} // namespace

QString TextoEstadoAux(EstadoAux estado)
{
    static const char* const textos[NumEstadosAux] = {"Ingresado",          "Pendiente de ingreso",    "Validado",
                                                      "Pendiente de validación", "Pagado", "Pendiente de pago"};
    return QString::fromUtf8(textos[int(estado)]);
}

const std::array<TipoAux, 4>& TiposAux()
{
    static const std::array<TipoAux, 4> tipos{{{u"Reembolso"_s, u'R', u"F_REEMBOLSO"_s},
                                               {u"Porte Debido"_s, u'P', u"F_PORTE_DEB"_s},
                                               {u"Anticipo"_s, u'A', u"F_ANTICIPO"_s},
                                               {u"Cobro Cuenta Cliente"_s, u'C', u"F_COB_CLI"_s}}};
    return tipos;
}

// An unknown letter gives 0, the same as 'R', so the result is always a valid index into TiposAux.
// 'C' gives 3; a lower-case 'c' gives 0.
int IndiceTipoAux(QChar letra)
{
    for (size_t i = 0; i < TiposAux().size(); ++i)
        if (TiposAux()[i].letra == letra)
            return int(i);
    return 0;
}

void FiltroFechasInfAux(QueryFragment& c, const FiltroInfAux& f)
{
    // desde and hasta are dereferenced below, so an incomplete range has to stop here.
    if (!f.RangoCompleto(c))
        return;
    const FechaColumnaInfAux& k = kFechasInfAux[int(f.tipoFecha)];
    c.addDateRange(QString::fromLatin1(k.columna), *f.desde, *f.hasta, k.rango);
}

void FiltroEstadosInfAux(QueryFragment& c, const FiltroInfAux& f, TModoInfAux modo)
{
    if (!f.ultEstado.todos) {
        if (f.ultEstado.codigos.isEmpty())
            c.fail(u"Debe indicar al menos un estado"_s);
        else
            c.add(grupoInfAux(u"T.V_COD_TIPO_EST"_s, f.ultEstado.codigos));
    }
    // Looks through the shipment's whole state history, unlike the condition above, which tests
    // the single state joined as T. One matching row among the chosen codes is enough; "not" in
    // front keeps the shipments that have none.
    if (f.pasadoPor != PasadoInfAux::Ninguno) {
        if (f.pasado.codigos.isEmpty()) {
            c.fail(u"Debe indicar al menos un estado"_s);
        } else {
            const QString existe = u"exists(select EST.B_ULT from ENV_ESTADOS EST where E.V_COD_AGE_CARGO = EST.V_COD_AGE_CARGO"
                                   " and E.V_COD_AGE_ORI = EST.V_COD_AGE_ORI and E.V_ALBARAN = EST.V_ALBARAN and "_s
                                   + grupoInfAux(u"EST.V_COD_TIPO_EST"_s, f.pasado.codigos) + u')';
            c.add(f.pasadoPor == PasadoInfAux::NoHayaPasado ? u"not "_s + existe : existe);
        }
    }
    // The type is chosen by its amount: 'P' gives "E.F_PORTE_DEB <> 0", which in SQL also drops
    // rows where the amount is NULL.
    c.add(u"E."_s + TiposAux()[size_t(IndiceTipoAux(f.tipo))].campo + u" <> 0"_s);
    if (!f.local && !f.regional && !f.nacional)
        c.fail(u"Debe indicar al menos un tipo de envío(local, regional o nacional)"_s);
    else
        c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, u"E"_s));

    // The report adds the boxes up, the other modes demand them all. Ingresado with Pendiente de
    // ingreso gives "((A.D_FEC_ING is not NULL) or A.D_FEC_ING is NULL)", which matches
    // everything; joined by "and" it would match nothing.
    const QString union_ = modo == TModoInfAux::moInforme ? u" or"_s : u" and"_s;
    QString grupo;
    for (int i = 0; i < NumEstadosAux; ++i) {
        if (!f.estados[size_t(i)])
            continue;
        grupo += grupo.isEmpty() ? QString::fromUtf8(kCondicionesEstadoAux[i].primera)
                                 : union_ + QString::fromUtf8(kCondicionesEstadoAux[i].siguiente);
    }
    if (grupo.isEmpty())
        c.fail(u"Debe seleccionar al menos un estado auxiliar"_s, rsgError, f.focoEstados);
    else
        c.add(grupo + u')');

    // A NULL document number counts as blank; ThreeWay::All adds no condition.
    if (f.numDoc == ThreeWay::Yes)
        c.add(u"isnull(A.V_NUM_DOC, '') <> ''"_s);
    else if (f.numDoc == ThreeWay::No)
        c.add(u"isnull(A.V_NUM_DOC, '') = ''"_s);
}

void FiltroAgenciasInfAux(QueryFragment& c, const FiltroInfAux& f, TModoInfAux modo, const UsuarioInfAux& u)
{
    // The outer parentheses keep these "or" terms together when they are joined to the other
    // conditions. Type 'A' also accepts the login's branch as origin. The lists below still apply
    // and can only narrow the result.
    if (modo == TModoInfAux::moInforme && u.agencia) {
        const QString propia = quoted(u.codAgencia);
        QString t = u"(E.V_COD_AGE_CARGO = "_s + propia + u" or E.V_COD_AGE_DES = "_s + propia;
        if (f.tipo == u'A')
            t += u" or E.V_COD_AGE_ORI = "_s + propia;
        c.add(t + u')');
    }
    listaInfAux(c, u"E.V_COD_AGE_CARGO"_s, f.cargo, u"Debe indicar al menos una agencia de cargo"_s);
    listaInfAux(c, u"E.V_COD_AGE_DES"_s, f.destino, u"Debe indicar al menos una agencia de destino"_s);
    listaInfAux(c, u"E.V_COD_AGE_ORI"_s, f.origen, u"Debe indicar al menos una agencia de origen"_s);
}

QueryFragment ConsultaInfAux(const FiltroInfAux& filtro, TModoInfAux modo, const UsuarioInfAux& usuario, const QString& visibilidad)
{
    QueryFragment c(QueryFragment::Start::And);
    FiltroFechasInfAux(c, filtro);
    FiltroEstadosInfAux(c, filtro, modo);
    FiltroAgenciasInfAux(c, filtro, modo, usuario);
    // The visibility text applies only to logins that are not a branch. A branch that validates or
    // pays is limited to shipments of type 'L' instead.
    if (!usuario.agencia)
        c.setVisibility(visibilidad);
    else if (modo == TModoInfAux::moValidar || modo == TModoInfAux::moPagar)
        c.add(querytext::equals(u"E.V_TIPO_ENV"_s, u"L"_s));
    return c;
}

QString TextoFechaInfAux(FechaInfAux tipo, const QString& anterior)
{
    const char* texto = kFechasInfAux[int(tipo)].texto;
    return texto ? QString::fromUtf8(texto) : anterior;
}

// Indexed by the mode's value, in the order report, enter, validate, pay. The table is built on
// the first call and lives until the program ends, so the reference stays valid. Validar presets
// two states, which its "and" join makes both required: entered, and entered but not yet
// validated.
const ReglasModoInfAux& ReglasModo(TModoInfAux modo)
{
    using E = EstadoAux;
    static const ReglasModoInfAux reglas[] = {
        {u"tbInfAux"_s, u"Auxiliares -- Informe"_s, u"Marcar"_s, true, {}, true, ThreeWay::All, true, true,
         {u"bbtnImprimir"_s}, QString(), false, false, false},
        {u"tbInfAuxIng"_s, u"Auxiliares -- Ingresar"_s, u"Ingresar"_s, false, solo({E::PendIngreso}), false, ThreeWay::All, false, false,
         {u"bbtnIngresar"_s, u"bbtnMarcarTodos"_s, u"bbtnImpHojaIng"_s}, u"Datos de ingreso"_s, true, false, false},
        {u"tbInfAuxVal"_s, u"Auxiliares -- Validar"_s, u"Validar"_s, false, solo({E::PendValidacion, E::Ingresado}), false, ThreeWay::All,
         false, false, {u"bbtnValidar"_s, u"bbtnMarcarTodos"_s}, QString::fromUtf8("Datos de validación"), false, false, false},
        {u"tbInfAuxPagar"_s, u"Auxiliares -- Pagar"_s, u"Pagar"_s, false, solo({E::PendPago}), false, ThreeWay::No, false, false,
         {u"bbtnPagar"_s, u"bbtnPagarAlRemitente"_s, u"bbtnMarcarTodos"_s}, u"Datos de pago"_s, true, true, true},
    };
    return reglas[int(modo)];
}

} // namespace liquidaciones
