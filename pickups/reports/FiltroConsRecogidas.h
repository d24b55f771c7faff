#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>



// The filter settings of the pickup search (TfConsRecogidas), as its pages write them into its
// model, and the text it sends as "AddSQL" of CONS_RECOGIDAS: the row numbering's order, the
// pickups' conditions and the page's range.

// " Buscar por: ": "Fecha de recogida" or "Fecha de solicitud".
enum class FechaConsRecogidas { Recogida, Solicitud };

struct FiltroConsRecogidas : FiltroRangoFechas {
    // The first sorted column's field, empty when none is sorted, and its direction.
    QString orden;
    bool descendente = false;
    // The rows of the condition grid, empty ones included.
    QList<FilaCondicion> condiciones;
    // "Incluir rango de fechas y filtro de agencias".
    bool incluirFechasAgencias = true;
    FechaConsRecogidas tipoFecha = FechaConsRecogidas::Recogida;
    SeleccionConTodos cargo, origen, destino;
    ThreeWay campo5 = ThreeWay::All;
    bool tralvo = false;
};

// The ten fixed choices of "Campo", in order; the four custom-field names follow them.
QStringList CamposFijosConsRecogidas();
// The column each "Campo" position filters: the ten fixed ones, then R.V_CAMPO_1 to R.V_CAMPO_4.
QStringList ColumnasConsRecogidas();
// " V_COD, V_COD_AGE_CARGO, …, B_CAMPO_5": the order when no column is sorted.
QString OrdenDefectoConsRecogidas();

// The whole text: the order, ") as ROWNUMBER from RECOGIDAS R left join REC_REF RR on R.V_COD =
// RR.V_COD_REC where 1 = 1", the conditions and ") as RECOGIDAS where ROWNUMBER >= ((:NReg *
// :NPag) + 1) and ROWNUMBER <= (:NReg * (:NPag + 1))".
QString TextoConsRecogidas(const FiltroConsRecogidas& filtro, const QueryFragment& condiciones);
