#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>

// The messages report (TfInfMensajes) as its filter tabs leave it, and the text it sends as "AddSQL"
// of INF_MENSAJES.

namespace liquidaciones {

// "Relacionado con": "Todos", "Envío", "Recogida".
enum class RelacionInfMensajes { Todos, Envio, Recogida };

struct FiltroInfMensajes : FiltroRangoFechas {
    SeleccionConTodos agencias, tipos;
    // "Vía" and "Receptor": the code chosen, empty at "Todos".
    QString via, recep;
    ThreeWay enviados = ThreeWay::All, validado = ThreeWay::All, conError = ThreeWay::All;
    RelacionInfMensajes relacion = RelacionInfMensajes::Todos;
};

// The steps of the fragment, in the order the report runs them; each leaves its message when it fails.
void FiltroFechasMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro);
void FiltroAgenciasMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro);
void FiltroTiposMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro);
void FiltroOtrosMensajes(QueryFragment& consulta, const FiltroInfMensajes& filtro);

// The whole fragment, the visibility (FiltroVisibilidadMensajes without alias) last.
QueryFragment ConsultaInfMensajes(const FiltroInfMensajes& filtro, const QString& visibilidad);

} // namespace liquidaciones
