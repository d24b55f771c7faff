#include "data/ParametrosProcedimiento.h"

#include "data/EjecutaServidor.h"
#include "framework/base/appGlobales.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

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

    dataset::MemTable& operator()(const char* nombre)
    {
        if (!m_tabla || std::strcmp(nombre, m_nombre) != 0) {
            m_tabla = &m_origenes.tabla(QString::fromLatin1(nombre));
            m_nombre = nombre;
        }
        return *m_tabla;
    }

private:
    const OrigenesEntradas& m_origenes;
    const char* m_nombre = nullptr;
    dataset::MemTable* m_tabla = nullptr;
};

core::Variant valor(const FuenteParametro& fuente, TipoParametro tipo, const OrigenesEntradas& origenes, TablasEntradas& tablas)
{
    switch (fuente.origen) {
    case FuenteParametro::ColumnaGuardada:
        return tablas(fuente.tabla).value(QString::fromLatin1(fuente.nombre));
    case FuenteParametro::ColumnaTipada:
        return ValorTipado(tablas(fuente.tabla).value(QString::fromLatin1(fuente.nombre)), tipo);
    case FuenteParametro::Constante: return constante(fuente.nombre, tipo);
    case FuenteParametro::Sesion: return ValorSesionEntrada(QString::fromLatin1(fuente.nombre));
    case FuenteParametro::Formulario: return origenes.formulario(QString::fromLatin1(fuente.nombre));
    case FuenteParametro::SinValor:
    case FuenteParametro::Igual: break;
    }
    return {};
}

} // namespace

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

core::Variant ValorSesionEntrada(QStringView nombre)
{
    const quint8 tipo = SesionActiva.TipoLogin;
    const bool cliente = tipo == LoginKind::Customer || tipo == LoginKind::Department;
    if (nombre == u"UsuarioGraba")
        return tipo == LoginKind::Branch ? core::Variant(SesionActiva.CodUsuario) : core::Variant();
    if (nombre == u"ClienteGraba")
        return cliente ? core::Variant(SesionActiva.CodCliente) : core::Variant();
    if (nombre == u"DepartamentoGraba")
        return tipo == LoginKind::Department ? core::Variant(SesionActiva.CodDepartamento) : core::Variant();
    if (nombre == u"AgenciaGraba")
        return cliente ? core::Variant(SesionActiva.CodAgencia) : core::Variant();
    if (nombre == u"Usuario")
        return SesionActiva.CodUsuario;
    throw core::Exception(u"Unknown session value "_s + nombre);
}

remoting::DataParameterArray ConstruyeEntradas(std::span<const EntradaProcedimiento> entradas, const OrigenesEntradas& origenes)
{
    remoting::DataParameterArray parametros;
    TablasEntradas tablas(origenes);
    for (const EntradaProcedimiento& e : entradas) {
        const FuenteParametro& fuente =
            origenes.destinos && e.fuenteDestinos.origen != FuenteParametro::Igual ? e.fuenteDestinos : e.fuente;
        AnadeParametro(parametros, QString::fromLatin1(e.nombre), valor(fuente, e.tipo, origenes, tablas));
    }
    return parametros;
}

QStringList SalidasQueFaltan(std::span<const SalidaProcedimiento> salidas, const remoting::DataParameterArray& devueltas,
                             const std::function<bool(CuandoSalida)>& seLee)
{
    QStringList faltan;
    for (const SalidaProcedimiento& s : salidas) {
        if (!seLee(s.cuando))
            continue;
        const QString nombre = QString::fromLatin1(s.nombre);
        bool esta = false;
        for (int i = 0; i < devueltas.Count() && !esta; ++i)
            esta = devueltas.ItemAt(i) && devueltas.ItemAt(i)->Name.compare(nombre, Qt::CaseInsensitive) == 0;
        if (!esta)
            faltan.append(nombre);
    }
    return faltan;
}
