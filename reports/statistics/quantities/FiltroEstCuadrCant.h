#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>

#include <span>

struct TablaEstCuadrCant;

// The quantities pivot (TfEstCuadrCant) as its filter tabs leave it, and the query built from it:
// the report table of the pair of dimensions and the quantity, and its "AddSQL" (the date range,
// the service types, the kinds of shipment left out, the session's visibility, then the pair's
// grouping and order), E the shipment, AC, AO, AD its charge, origin and destination branches, TS
// its service type and CR the charge branch's regional centre.
struct FiltroEstCuadrCant : FiltroRangoFechas {
    // The dimensions of "Filas" and "Columnas", in the radio groups' order.
    enum Dimension { AgenciasCargo, AgenciasOrigen, AgenciasDestino, TiposServicio, CenRegionalesCargo };
    // "Datos a mostrar".
    enum Cantidad { Envios, Bultos, Kilogramos };
    // "Buscar por fecha de".
    enum class Fecha { Transito, Entrega };

    Fecha fecha = Fecha::Transito;
    int filas = AgenciasCargo;
    int columnas = AgenciasOrigen;
    int datos = Envios;
    SeleccionConTodos tiposServicio;
    bool local = false;
    bool regional = true;
    bool nacional = true;
    // FiltroVisibilidadEnvios of the session, without an alias.
    QString visibilidad;
};

// The table's column of each dimension and of each quantity.
QString ColumnaDimension(int dimension);
QString ColumnaCantidad(int cantidad);

// Every report table of the window, one a pair of dimensions and a quantity.
std::span<const TablaEstCuadrCant> TablasCuadrante();
// The table of the pair (in either order) and the quantity; null for the same dimension twice or
// an index out of range.
const TablaEstCuadrCant* TablaCuadrante(int filas, int columnas, int datos);

// The table chosen and its "AddSQL"; the table is null, and the fragment holds the messages of
// every check that failed in their order, when the query cannot run.
struct ConsultaEstCuadrCant {
    const TablaEstCuadrCant* tabla = nullptr;
    QueryFragment consulta;
};
ConsultaEstCuadrCant ConsultaCuadrante(const FiltroEstCuadrCant& filtro);

// The messages of the checks.
inline constexpr auto kFilasColumnasCoinciden = u"Los datos para Filas y para Columnas no pueden coincidir";
inline constexpr auto kFaltaTipoEnvio = u"Debe indicar al menos un tipo de envío(local, regional o nacional)";
inline constexpr auto kFaltaTipoServicio = u"Debe indicar al menos un tipo de servicio";
