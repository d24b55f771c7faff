#pragma once

#include "platform/core/Variant.h"

class QString;

namespace widgets {
class GridTableView;
}

// The creator columns of the detail grids: the "CV_COD_ALTA" cells drawn with the picture of the
// creator kind (CI_TIPO_ALTA in imlstAlta) 5 pixels in and the code beside it, and the order of
// the states' grids, whose equal times keep the order in which they were recorded.

// How the code sits beside the picture.
enum class TextoAlta {
    // Centred in the row's height, from 26 pixels in.
    Centrado,
    // In the box 26 pixels in and 3 below the top, 250 wide and 50 high.
    Caja,
};

// The grid's own drawing of the cell is replaced (a grid without the column is left alone); with
// primeraEnBlanco the cells stay blank while it is the first visible column.
void DibujaColumnaAlta(widgets::GridTableView& vista, TextoAlta texto, bool primeraEnBlanco);

// After each change of the sorting by the user, I_ID takes the sort direction of D_FEC_HORA_ALTA
// and, when the time is sorted, the second sort position (a grid without both columns is left
// alone).
void OrdenaEstadosPorId(widgets::GridTableView& vista);

// The value of a field of the table's row a cell of the grid shows (fila: the data row in the
// grid's order); unassigned without the field or the table.
core::Variant ValorFilaRejilla(const widgets::GridTableView& vista, int fila, const QString& campo);
