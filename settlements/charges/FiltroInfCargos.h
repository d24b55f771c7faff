#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>

// The charges report (TfInfCargos) as its filter tabs leave it, and the text it sends as "AddSQL"
// of INF_CARGOS: the column part that continues the server's first six columns (C the charge, TC
// its type) with the FROM clause, then the where part.

namespace liquidaciones {

// " Buscar por fecha de ": "Cargo" or "Alta últ. estado".
enum class FechaInfCargos { Cargo, AltaUltEstado };
// " Tipo ": "Adicional" (kind "A"), the kind "E", "Todos"; numbered as the visibility takes it.
enum class TipoInfCargos { Adicional = 0, Extra = 1, Todos = 2 };
// " Auto. o manual ".
enum class OrigenInfCargos { Automatico, Manual, Todos };
// " Elija cargos a consultar " (branch users only).
enum class CargosInfCargos { Soportados, Repercutidos, Todos };

// "C&lientes": "Todos" and the codes typed.
struct ClientesInfCargos {
    bool todos = true;
    QString desde, hasta, lista;
};

struct FiltroInfCargos : FiltroRangoFechas {
    FechaInfCargos tipoFecha = FechaInfCargos::Cargo;
    TipoInfCargos tipo = TipoInfCargos::Todos;
    SeleccionConTodos tipos, ageCarga, ageSop, estados;
    OrigenInfCargos origen = OrigenInfCargos::Todos;
    ThreeWay reclamados = ThreeWay::All, anulados = ThreeWay::All, resolucion = ThreeWay::All;
    CargosInfCargos cargos = CargosInfCargos::Todos;
    ClientesInfCargos clientes;
};

// Who asks: a branch user (TipoUsuario "1") and the session's branch.
struct UsuarioInfCargos {
    bool agencia = false;
    QString codAgencia;
};

// The steps of the where part, in the order the report runs them.
void FiltroFechas(QueryFragment& consulta, const FiltroInfCargos& filtro);
void FiltroTiposCargo(QueryFragment& consulta, const FiltroInfCargos& filtro);
void FiltroAgencias(QueryFragment& consulta, const FiltroInfCargos& filtro, const UsuarioInfCargos& usuario);
// The typed list cut at each comma, each piece trimmed and quoted, joined by ", ".
QString ListaClientes(const QString& lista);
void FiltroClientes(QueryFragment& consulta, const FiltroInfCargos& filtro);
void FiltroEstadoUlt(QueryFragment& consulta, const FiltroInfCargos& filtro);
// The column part: the prices as the user sees them, the related shipment's or pickup's columns,
// the charge's courier, and the FROM clause with its joins.
QString SelectInfCargos(const UsuarioInfCargos& usuario);

// The whole text, or the messages of the steps that failed.
struct ConsultaCargos {
    QString columnas;
    QueryFragment donde;
    bool isValid() const { return donde.isValid(); }
    QString text() const { return columnas + donde.text(); }
};
// visibilidad: the session's charges visibility (FiltroVisibilidadCargos) for "C".
ConsultaCargos ConsultaInfCargos(const FiltroInfCargos& filtro, const UsuarioInfCargos& usuario, const QString& visibilidad);

} // namespace liquidaciones
