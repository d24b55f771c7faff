#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <span>

namespace dataset {
class MemTable;
}

namespace remoting {
class DataParameter;
class DataParameterArray;
}

// The inputs and outputs of a stored procedure as its data file declares them (a pa_*.tsv of
// service/catalogues, generated into Parametros<Name>.h and checked by velda-server on every
// call), and the building of a call from them.

enum class TipoParametro { String, Integer, Float, Boolean, DateTime };

struct FuenteParametro {
    enum Origen {
        Igual,           // (destination source) the same as the shipment's
        ColumnaGuardada, // the column's value as it is: null stays null
        ColumnaTipada,   // through the column's typed accessor: null gives false, 0 or ""
        Constante,       // nombre is the constant's text
        Sesion,          // nombre: UsuarioGraba, ClienteGraba, DepartamentoGraba, AgenciaGraba, Usuario
        Formulario,      // nombre: a value that the calling form gives
        SinValor,        // travels with no value
        ColumnaHora,     // the column's time of day as the text "01/01/1900 hh:mm", null when null
        ColumnaSiMarca,  // the column's value when the row's Boolean column condicion is true, else ""
        ColumnaSalvoFormulario, // "" when the form's Boolean value condicion is true, else the column's
    };
    Origen origen;
    const char* tabla;
    const char* nombre;
    const char* condicion = nullptr;
};

struct EntradaProcedimiento {
    const char* nombre;
    TipoParametro tipo;
    FuenteParametro fuente;
    FuenteParametro fuenteDestinos; // while the form shows an extra destination
};

enum class CuandoSalida { Siempre, Error17, Insercion, Exito, EnvioUnico };

struct SalidaProcedimiento {
    const char* nombre;
    TipoParametro tipo;
    CuandoSalida cuando;
    const char* tabla;   // nullptr: written by no rule of the file
    const char* columna;
};

struct OrigenesEntradas {
    // The memory table of a name (tbEnvios…); throws for a table the caller does not give.
    std::function<dataset::MemTable&(QStringView tabla)> tabla;
    // A form value by name; throws for a name the caller does not know.
    std::function<core::Variant(QStringView nombre)> formulario;
    // Read the destination sources.
    bool destinos = false;
};

// The inputs in the declared order.
remoting::DataParameterArray ConstruyeEntradas(std::span<const EntradaProcedimiento> entradas, const OrigenesEntradas& origenes);
// The value of a session source: the saving party of the login kind (none for the other kinds),
// or the session's user.
core::Variant ValorSesionEntrada(QStringView nombre);
// The value converted to the kind: what a typed accessor gives.
core::Variant ValorTipado(const core::Variant& valor, TipoParametro tipo);
// A name of the generated declarations (a parameter, table or column: their literals live as long
// as the program) as a QString, made once per thread and shared after that.
const QString& NombreDeclarado(const char* nombre);

// The outputs the server returned, looked up by name, ignoring case. Each search starts after the
// output found last, so that outputs read in the order they came back cost one comparison each.
class SalidasDevueltas {
public:
    explicit SalidasDevueltas(const remoting::DataParameterArray& devueltas) : m_devueltas(devueltas) {}

    // Null when the server did not return it.
    const remoting::DataParameter* busca(QLatin1StringView nombre);
    const remoting::DataParameter* busca(QStringView nombre);
    // Unassigned when the server did not return it.
    core::Variant valor(QLatin1StringView nombre);
    core::Variant valor(QStringView nombre);
    // The returned value where it lies; an unassigned one when the server did not return it.
    const core::Variant& referencia(QLatin1StringView nombre);

private:
    template <class Nombre>
    const remoting::DataParameter* buscaNombre(Nombre nombre);

    const remoting::DataParameterArray& m_devueltas;
    int m_siguiente = 0;
};

// Where each output's column stands in the table it is written to, -1 for an output of no column:
// found once per thread and checked by name on every call, as a table may change its fields. An
// unknown column raises the table's error.
std::span<const int> ColumnasSalidas(std::span<const SalidaProcedimiento> salidas, const dataset::MemTable& tabla);

// The names of the outputs that the server did not return, of those read when the rule holds.
QStringList SalidasQueFaltan(std::span<const SalidaProcedimiento> salidas, const remoting::DataParameterArray& devueltas,
                             const std::function<bool(CuandoSalida)>& seLee);
