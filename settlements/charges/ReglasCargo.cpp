/*
 * Decides the rules of a charge without touching any window: which types a user may choose, which
 * branches and prices are proposed, who may claim or resolve, and whether the branches fit the
 * shipment or pickup. The functions keep no state between calls and work from their arguments, so
 * callers must pass current values. Several of them depend on the relation letter that
 * LetraRelacion gets from the three branches. An empty optional or string is a regular answer
 * here, meaning no proposal, no icon or no error.
 */
#include "settlements/charges/ReglasCargo.h"

#include "data/BranchLookups.h"


using namespace Qt::Literals::StringLiterals;

namespace cargos {

namespace {

// Doubles inner quotes so that a code cannot end the literal early: O'B becomes 'O''B'. The copy
// is needed because replace changes the string in place.
QString entreComillas(const QString& texto)
{
    QString doblado = texto;
    return u'\'' + doblado.replace(u'\'', u"''"_s) + u'\'';
}

// Each code as " 'X', ", the list without its last two characters.
QString listaCodigos(const QStringList& codigos)
{
    QString lista;
    for (const QString& c : codigos)
        lista += u' ' + entreComillas(c) + u", "_s;
    // Drops the final comma and space: A and B give " 'A', 'B'". An empty list would give an empty
    // string and so an invalid IN (), which is why the caller checks first.
    lista.chop(2);
    return lista;
}

bool enBlanco(const QString& texto) { return texto.trimmed().isEmpty(); }

} // namespace

QString LetraRelacion(const AgenciasRelacion& agencias)
{
    return TipoRelacionAgencia(agencias.cargo, agencias.origen, agencias.destino);
}

AgenciasCargo AgenciasPropuestas(OrigenCargo origen, const AgenciasRelacion& agencias, const QString& codAgeCentral)
{
    const QString letra = LetraRelacion(agencias);
    // The origin bears the charge for letter R, and outside shipments also for a blank letter. In
    // the remaining cases the destination bears it; the charging branch is always the central one.
    const bool soportaOrigen = origen == OrigenCargo::Envio ? letra == u"R"_s : (letra == u"R"_s || letra == u" "_s);
    return {codAgeCentral, soportaOrigen ? agencias.origen : agencias.destino};
}

// One branch can hold several roles: with charge 01, origin 02 and destination 01, branch 01 gives
// true, false, true. Codes are compared exactly, without trimming.
AmbitoAgencia Ambito(const AgenciasRelacion& agencias, const QString& codAgencia)
{
    return {agencias.cargo == codAgencia, agencias.origen == codAgencia, agencias.destino == codAgencia};
}

QString FiltroTiposCargo(const QString& tipoUsuario, const std::optional<AmbitoAgencia>& ambito,
                         const QList<ExcepcionAgencia>& excepciones, const QString& codAgencia)
{
    // This user type sees all active types; neither roles nor branch exceptions narrow the list.
    if (tipoUsuario == u"3"_s)
        return u"B_ACTIVO = '1' "_s;
    QString filtro = u"B_GEN_AUT = 0 and B_SOLO_ADMIN = 0 and B_ACTIVO = '1' "_s;
    if (ambito) {
        const bool c = ambito->cargo, o = ambito->origen, d = ambito->destino;
        // Combinations are tested from most roles to fewest, since testing a single role first
        // would hide the types allowed by the others. A branch with no role at all adds no
        // condition.
        if (c && o && d)
            filtro += u"and (B_TIPO_CAR_AGE_CARGO = '1' OR B_TIPO_CAR_AGE_ORI = '1' OR B_TIPO_CAR_AGE_DES = '1') "_s;
        else if (c && o)
            filtro += u"and (B_TIPO_CAR_AGE_CARGO = '1' OR B_TIPO_CAR_AGE_ORI = '1') "_s;
        else if (c && d)
            filtro += u"and (B_TIPO_CAR_AGE_CARGO = '1' OR B_TIPO_CAR_AGE_DES = '1') "_s;
        else if (o && d)
            filtro += u"and (B_TIPO_CAR_AGE_ORI = '1' OR B_TIPO_CAR_AGE_DES = '1') "_s;
        else if (c)
            filtro += u"and (B_TIPO_CAR_AGE_CARGO = '1')"_s;
        else if (o)
            filtro += u"and (B_TIPO_CAR_AGE_ORI = '1') "_s;
        else if (d)
            filtro += u"and (B_TIPO_CAR_AGE_DES = '1') "_s;
    }
    if (excepciones.isEmpty())
        return filtro;
    // A type with exceptions is reserved for the branches named in them. With T1 for branch 01 and
    // T2 for branch 02, branch 01 gets "not in T1, T2, or in T1": it keeps T1, loses T2 and still
    // sees types without exceptions.
    QStringList todos, propios;
    for (const ExcepcionAgencia& e : excepciones) {
        if (!todos.contains(e.tipo))
            todos.append(e.tipo);
        if (e.agencia == codAgencia && !propios.contains(e.tipo))
            propios.append(e.tipo);
    }
    filtro += u"and (not(V_COD IN ("_s + listaCodigos(todos) + u")) "_s;
    filtro += propios.isEmpty() ? u")"_s : u"OR (V_COD IN ("_s + listaCodigos(propios) + u"))) "_s;
    return filtro;
}

// Looks from the most specific price to the most general: the branch's exception for the customer,
// the branch's exception without customer, then the type's own prices. No value means nothing to
// propose, either because the type is priced by hand or because there is no type.
std::optional<Precios> PreciosPropuestos(const std::optional<TipoCargo>& tipo, const QString& agencia, const QString& cliente,
                                         const QList<ExcepcionPrecio>& excepciones)
{
    if (tipo && tipo->precioManual)
        return std::nullopt;
    const QString codigo = tipo ? tipo->codigo : QString();
    // Finds the first exception for the type and branch whose centre is blank. An empty cli
    // matches only rows with a blank customer, so another customer's price is never taken as the
    // general one.
    const auto excepcion = [&](const QString& cli) -> std::optional<Precios> {
        for (const ExcepcionPrecio& e : excepciones)
            if (e.tipo == codigo && enBlanco(e.centro) && e.agencia == agencia && (cli.isEmpty() ? enBlanco(e.cliente) : e.cliente == cli))
                return Precios{e.prePag, e.preCob};
        return std::nullopt;
    };
    if (!codigo.isEmpty() && !agencia.isEmpty()) {
        if (!cliente.isEmpty())
            if (auto p = excepcion(cliente))
                return p;
        if (auto p = excepcion(QString()))
            return p;
    }
    if (tipo)
        return Precios{tipo->prePag, tipo->preCob};
    return std::nullopt;
}

bool TomaDatosRelacionados(const QString& tipoRegistro)
{
    return tipoRegistro == u"N"_s || tipoRegistro == u"R"_s;
}

bool PuedeReclamar(TModoAperturaCargos modo, bool tablaAbierta, const QString& agenciaSoporta, const QString& codAgencia,
                   bool tipoReclamable)
{
    return modo == TModoAperturaCargos::moacEdicion && tablaAbierta && agenciaSoporta == codAgencia && tipoReclamable;
}

bool PuedeResolver(TModoAperturaCargos modo, bool tablaAbierta, const QString& tipoUsuario, bool resCargos)
{
    return modo == TModoAperturaCargos::moacEdicion && tablaAbierta && tipoUsuario == u"3"_s && resCargos;
}

// Resolution wins over the claim: a cancelled charge or a non-blank resolution text gives 1 even
// when it is also claimed. A text of spaces alone does not count.
std::optional<int> IconoReclamacion(bool anulado, const QString& desResolucion, bool reclamado)
{
    if (anulado || !enBlanco(desResolucion))
        return 1;
    if (reclamado)
        return 0;
    return std::nullopt;
}

// Returns the message of the first mismatch, the charging branch being checked before the bearing
// one. Codes are trimmed on both sides, so padding does not count as a difference. Letters other
// than R and P check only the charging branch.
QString ErrorAgencias(const QString& letra, const AgenciasCargo& cargo, const AgenciasRelacion& agencias, bool relacionado,
                      bool libre)
{
    if (!relacionado || libre || letra.isEmpty() || letra == u" "_s)
        return {};
    const QString carga = cargo.carga.trimmed();
    const QString soporta = cargo.soporta.trimmed();
    if (carga != agencias.cargo.trimmed())
        return u"La agencia que carga debe ser la agencia cargo del envío/recogida."_s;
    if (letra == u"R"_s && soporta != agencias.origen.trimmed())
        return u"La agencia que soporta el cargo debe ser la agencia origen de la recogida."_s;
    if (letra == u"P"_s && soporta != agencias.destino.trimmed())
        return u"La agencia que soporta el cargo debe ser la agencia destino del envío."_s;
    return {};
}

// Pads on the left, so "42" with width 5 becomes "00042". Blank input stays empty instead of
// turning into zeros, and text longer than the width is not cut.
QString CodigoConCeros(const QString& texto, int ancho)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? t : t.rightJustified(ancho, u'0');
}

QString TextoTipoAlta(std::optional<int> tipo)
{
    static const QStringList tipos{u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
    // value() gives an empty string for an index outside the list, so an unknown kind shows
    // nothing; 2 gives "Cliente".
    return tipo ? tipos.value(*tipo) : QString();
}

} // namespace cargos
