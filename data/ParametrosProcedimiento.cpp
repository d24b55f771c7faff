/*
 * Builds a procedure's input parameters from declared tables of sources, and matches its declared
 * outputs with table columns and with the parameters that came back. For each input,
 * ConstruyeEntradas picks the normal or the destination source and valor reads it from a column, a
 * constant, the session or the form. Resolved names and column positions stay in thread-local
 * caches keyed by the address of the declaration, so declarations must neither move nor change
 * once used. Cached positions are checked against the table's current field names before use.
 */
#include "data/ParametrosProcedimiento.h"

#include "data/EjecutaServidor.h"
#include "base/appGlobales.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"

#include <QtCore/QHash>
#include <QtCore/QTime>

#include <cstring>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Only the exact text "true" gives a true Boolean ("True" gives false), and a number that does not
// parse becomes 0 without an error.
core::Variant constante(const char* texto, TipoParametro tipo)
{
    const QString t = QString::fromUtf8(texto);
    switch (tipo) {
    case TipoParametro::Boolean: return t == u"true";
    case TipoParametro::Integer: return t.toInt();
    case TipoParametro::Float: return t.toDouble();
    case TipoParametro::String: return t;
    case TipoParametro::DateTime: break;
    }
    throw core::Exception(u"No date-time constants"_s);
}

// The tables of the inputs: consecutive inputs mostly read the same one, asked for once per run.
class TablasEntradas {
public:
    explicit TablasEntradas(const OrigenesEntradas& origenes) : m_origenes(origenes) {}

    // Each table of a call found once, by its declared name.
    dataset::MemTable& operator()(const char* nombre)
    {
        // Comparing addresses first spares the text comparison when both names are the same
        // literal; strcmp catches equal names stored at different addresses.
        for (const auto& [n, t] : m_tablas)
            if (n == nombre || std::strcmp(n, nombre) == 0)
                return *t;
        dataset::MemTable& tabla = m_origenes.tabla(NombreDeclarado(nombre));
        m_tablas.emplace_back(nombre, &tabla);
        return tabla;
    }

private:
    const OrigenesEntradas& m_origenes;
    // Keeps bare pointers to names and tables, so an instance is meant for one run:
    // ConstruyeEntradas makes a new one each time and finds the tables afresh.
    std::vector<std::pair<const char*, dataset::MemTable*>> m_tablas;
};

// An input's names as texts, resolved once per thread, and where its column stood in its table
// when last read (checked by name on every read: a table may change its fields).
struct EntradaResuelta {
    QString nombre;
    // Index 0 belongs to fuente and 1 to fuenteDestinos, the same k that ConstruyeEntradas hands
    // to valor.
    QString campo[2]; // of the source, of the destination source
    int posicion[2] = {-1, -1};
    QString condicion[2];
    int posicionCondicion[2] = {-1, -1};
};

std::vector<EntradaResuelta>& resueltas(std::span<const EntradaProcedimiento> entradas)
{
    // Keyed by the generated declaration's address, which lives as long as the program.
    thread_local QHash<const EntradaProcedimiento*, std::vector<EntradaResuelta>> planes;
    std::vector<EntradaResuelta>& plan = planes[entradas.data()];
    // A new entry is empty, so the sizes differ on first use and the plan is filled then. Both
    // sources are resolved at once, which lets one plan serve runs with and without destinos.
    if (plan.size() != entradas.size()) {
        plan.assign(entradas.size(), {});
        for (size_t i = 0; i < entradas.size(); ++i) {
            const EntradaProcedimiento& e = entradas[i];
            plan[i].nombre = NombreDeclarado(e.nombre);
            for (const auto& [k, f] : {std::pair{0, &e.fuente}, std::pair{1, &e.fuenteDestinos}})
                if (f->nombre)
                    plan[i].campo[k] = NombreDeclarado(f->nombre);
            for (const auto& [k, f] : {std::pair{0, &e.fuente}, std::pair{1, &e.fuenteDestinos}})
                if (f->condicion)
                    plan[i].condicion[k] = NombreDeclarado(f->condicion);
        }
    }
    return plan;
}

// Where campo stands in tabla, -1 when unknown. Once found, campo shares the field's own name, so
// that the check on the next call compares two pointers rather than two texts.
int posicionCampo(const dataset::MemTable& tabla, QString& campo, int& posicion)
{
    const auto mismoCampo = [&tabla, &campo](int i) {
        const QString& nombre = tabla.field(i).name();
        return (nombre.constData() == campo.constData() && nombre.size() == campo.size()) || nombre == campo;
    };
    // The remembered position is a hint only. If a column was at 3 and a field is inserted before
    // it, the name at 3 no longer matches and the search by name finds 4. The range test must come
    // first, since mismoCampo reads the field at that position. A failed search leaves -1, so the
    // next call searches again.
    if (posicion < 0 || posicion >= tabla.fieldCount() || !mismoCampo(posicion)) {
        posicion = tabla.fieldIndex(campo);
        if (posicion >= 0)
            campo = tabla.field(posicion).name();
    }
    return posicion;
}

core::Variant columna(dataset::MemTable& tabla, QString& campo, int& posicion)
{
    // An unknown column raises the table's own error.
    return posicionCampo(tabla, campo, posicion) < 0 ? tabla.value(campo) : tabla.value(posicion);
}

// k must fit the source passed in: it selects the names and remembered positions in resuelta,
// while fuente supplies the kind of origin and the table.
core::Variant valor(const FuenteParametro& fuente, TipoParametro tipo, const OrigenesEntradas& origenes, TablasEntradas& tablas,
                    EntradaResuelta& resuelta, int k)
{
    switch (fuente.origen) {
    case FuenteParametro::ColumnaGuardada:
        return columna(tablas(fuente.tabla), resuelta.campo[k], resuelta.posicion[k]);
    case FuenteParametro::ColumnaTipada:
        return ValorTipado(columna(tablas(fuente.tabla), resuelta.campo[k], resuelta.posicion[k]), tipo);
    // Takes the raw declared text because constante decodes it as UTF-8, whereas resuelta.campo
    // holds the same bytes read as Latin-1.
    case FuenteParametro::Constante: return constante(fuente.nombre, tipo);
    case FuenteParametro::Sesion: return ValorSesionEntrada(resuelta.campo[k]);
    case FuenteParametro::Formulario: return origenes.formulario(resuelta.campo[k]);
    // The result is text, not a date-time, whatever tipo says: FechaNula, a space, and the hour
    // and minutes. A column holding 09:05:30 loses its seconds.
    case FuenteParametro::ColumnaHora: {
        const core::Variant hora = columna(tablas(fuente.tabla), resuelta.campo[k], resuelta.posicion[k]);
        if (hora.isEmpty())
            return core::Variant::null();
        // Whatever the workstation's locale.
        return QString(FechaNula + u' ' + hora.toDateTime().toText(u"hh:mm"));
    }
    // The mark is a column of the same table. When it is false the input gets an empty string, not
    // a null.
    case FuenteParametro::ColumnaSiMarca: {
        dataset::MemTable& tabla = tablas(fuente.tabla);
        if (!columna(tabla, resuelta.condicion[k], resuelta.posicionCondicion[k]).toBool())
            return QString();
        return columna(tabla, resuelta.campo[k], resuelta.posicion[k]);
    }
    // The reverse of the case above, with the mark on the form: a true mark gives the empty
    // string, and the table is then not even looked up.
    case FuenteParametro::ColumnaSalvoFormulario:
        if (origenes.formulario(resuelta.condicion[k]).toBool())
            return QString();
        return columna(tablas(fuente.tabla), resuelta.campo[k], resuelta.posicion[k]);
    // Igual has a meaning only in fuenteDestinos, where ConstruyeEntradas replaces it with fuente
    // before calling; here both kinds end in a default Variant.
    case FuenteParametro::SinValor:
    case FuenteParametro::Igual: break;
    }
    return {};
}

} // namespace

// Only the date-time case tests for an empty value and keeps it as null; the other types take
// whatever Variant's own conversion makes of it.
core::Variant ValorTipado(const core::Variant& valor, TipoParametro tipo)
{
    switch (tipo) {
    case TipoParametro::Boolean: return valor.toBool();
    case TipoParametro::Integer: return valor.toInt();
    case TipoParametro::Float: return valor.toDouble();
    case TipoParametro::String: return valor.toString();
    case TipoParametro::DateTime: return valor.isEmpty() ? core::Variant::null() : core::Variant(valor.toDateTime());
    }
    return valor;
}

// Names match by exact case. A Department login fills ClienteGraba, DepartamentoGraba and
// AgenciaGraba but not UsuarioGraba; a Branch login fills UsuarioGraba alone of these four. A
// value that does not apply to the login is a default Variant, while an unknown name throws.
core::Variant ValorSesionEntrada(QStringView nombre)
{
    const quint8 tipo = SesionActiva.TipoLogin;
    const bool cliente = tipo == LoginKind::Customer || tipo == LoginKind::Department;
    if (nombre == u"UsuarioGraba"_s)
        return tipo == LoginKind::Branch ? core::Variant(SesionActiva.CodUsuario) : core::Variant();
    if (nombre == u"ClienteGraba"_s)
        return cliente ? core::Variant(SesionActiva.CodCliente) : core::Variant();
    if (nombre == u"DepartamentoGraba"_s)
        return tipo == LoginKind::Department ? core::Variant(SesionActiva.CodDepartamento) : core::Variant();
    if (nombre == u"AgenciaGraba"_s)
        return cliente ? core::Variant(SesionActiva.CodAgencia) : core::Variant();
    if (nombre == u"Usuario"_s)
        return SesionActiva.CodUsuario;
    throw core::Exception(u"Unknown session value "_s + nombre);
}

// Parameters keep the order of the declaration, one for each input, including those without a
// value.
remoting::DataParameterArray ConstruyeEntradas(std::span<const EntradaProcedimiento> entradas, const OrigenesEntradas& origenes)
{
    remoting::DataParameterArray parametros;
    parametros.Resize(int(entradas.size()));
    TablasEntradas tablas(origenes);
    std::vector<EntradaResuelta>& plan = resueltas(entradas);
    for (size_t i = 0; i < entradas.size(); ++i) {
        const EntradaProcedimiento& e = entradas[i];
        // With destinos set, an input whose fuenteDestinos is Igual still uses slot 0, so its
        // value comes from fuente as in a normal run.
        const int k = origenes.destinos && e.fuenteDestinos.origen != FuenteParametro::Igual ? 1 : 0;
        remoting::DataParameter& p = *parametros.ItemAt(int(i));
        p.Name = plan[i].nombre;
        p.Value = valor(k == 1 ? e.fuenteDestinos : e.fuente, e.tipo, origenes, tablas, plan[i], k);
    }
    return parametros;
}

// Gives one position per output, in declaration order, with -1 for an output that has no column.
// The span views this thread's cached plan: a later call with the same declaration and another
// table can change the numbers under it, so use them before that.
std::span<const int> ColumnasSalidas(std::span<const SalidaProcedimiento> salidas, const dataset::MemTable& tabla)
{
    struct Plan {
        std::vector<QString> campos;
        std::vector<int> posiciones;
    };
    // Keyed by the generated declaration's address, which lives as long as the program.
    thread_local QHash<const SalidaProcedimiento*, Plan> planes;
    Plan& plan = planes[salidas.data()];
    if (plan.campos.size() != salidas.size()) {
        plan.campos.assign(salidas.size(), {});
        plan.posiciones.assign(salidas.size(), -1);
        for (size_t i = 0; i < salidas.size(); ++i)
            if (salidas[i].columna)
                plan.campos[i] = NombreDeclarado(salidas[i].columna);
    }
    // Runs on each call, not just the first, because the same declaration may meet another table
    // or changed fields.
    for (size_t i = 0; i < salidas.size(); ++i) {
        // An unknown column raises the table's own error.
        if (salidas[i].columna && posicionCampo(tabla, plan.campos[i], plan.posiciones[i]) < 0)
            tabla.field(plan.campos[i]);
    }
    return plan.posiciones;
}

// Lists, in declaration order, the outputs that seLee accepts and the answer lacks. Presence goes
// by name alone, so an output returned with a null value is not missing.
QStringList SalidasQueFaltan(std::span<const SalidaProcedimiento> salidas, const remoting::DataParameterArray& devueltas,
                             const std::function<bool(CuandoSalida)>& seLee)
{
    QStringList faltan;
    SalidasDevueltas leidas(devueltas);
    for (const SalidaProcedimiento& s : salidas) {
        if (seLee(s.cuando) && !leidas.busca(QLatin1StringView(s.nombre)))
            faltan.append(QString::fromLatin1(s.nombre));
    }
    return faltan;
}

// The address is the key, not the text, so a reused buffer would get the name first stored for it.
// The reference points into the hash, where a later insertion may move the entries: copy the text
// to keep it.
const QString& NombreDeclarado(const char* nombre)
{
    // Keyed by the literal's address: the generated tables name each text once.
    thread_local QHash<const char*, QString> nombres;
    auto found = nombres.constFind(nombre);
    if (found == nombres.cend())
        found = nombres.insert(nombre, QString::fromLatin1(nombre));
    return *found;
}

// Starts after the last match and wraps round, so outputs read in the order they came cost one
// comparison each. With 4 parameters and m_siguiente at 3 it tries 3, 0, 1, 2; a match at 3 sets
// the next start to 0. A miss leaves the start where it was, and an empty array never reaches the
// modulo.
template <class Nombre>
const remoting::DataParameter* SalidasDevueltas::buscaNombre(Nombre nombre)
{
    const int n = m_devueltas.Count();
    for (int k = 0; k < n; ++k) {
        const int i = (m_siguiente + k) % n;
        const remoting::DataParameter* p = m_devueltas.ItemAt(i);
        if (p && p->Name.compare(nombre, Qt::CaseInsensitive) == 0) {
            m_siguiente = (i + 1) % n;
            return p;
        }
    }
    return nullptr;
}

const remoting::DataParameter* SalidasDevueltas::busca(QLatin1StringView nombre)
{
    return buscaNombre(nombre);
}

const remoting::DataParameter* SalidasDevueltas::busca(QStringView nombre)
{
    return buscaNombre(nombre);
}

// Avoids copying the value: the reference is to the parameter's own Value and must not outlive it.
// Absent names share one static Variant.
const core::Variant& SalidasDevueltas::referencia(QLatin1StringView nombre)
{
    static const core::Variant ninguno;
    const remoting::DataParameter* p = busca(nombre);
    return p ? p->Value : ninguno;
}

// An absent output and one returned as a default Variant look the same here; busca tells them
// apart by its null pointer.
core::Variant SalidasDevueltas::valor(QLatin1StringView nombre)
{
    const remoting::DataParameter* p = busca(nombre);
    return p ? p->Value : core::Variant();
}

core::Variant SalidasDevueltas::valor(QStringView nombre)
{
    const remoting::DataParameter* p = busca(nombre);
    return p ? p->Value : core::Variant();
}
