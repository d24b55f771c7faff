#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace dataset {
class GridView;
}

// Sorting a grid view and moving its filter into its table's filter expression.

void LimpiaOrdenRejilla(dataset::GridView& view);
// The columns bound to the fields, in the order given, all ascending or all descending.
void OrdenaRejilla(dataset::GridView& view, const QStringList& campos, bool ascendente, bool limpiarAntes);
// Ascending by the primary key of the view's table, in field order, replacing any sorting.
void OrdenaRejillaPorClave(dataset::GridView& view);
// Hands back the table's filter flag and text, then makes the view's filter the table's filter,
// after the table's own one when anadirAlFiltro. A view without conditions, or one that handles
// its filter itself, changes nothing. A filter the table cannot evaluate is refused with a message
// titled "Error" and the table keeps its filter: false.
bool AplicaFiltroRejilla(dataset::GridView& view, bool anadirAlFiltro, bool& filtradoAnterior, QString& filtroAnterior);
