#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

class QWidget;

namespace dataset {
class GridView;
class MemTable;
} // namespace dataset

namespace liquidaciones {

// What "Imprimir" of the courier invoicing works on: the computed rows (tbFactRep, B_MARCAR the
// mark), the grid that shows them (the summary prints over it, sorted as it is), the filter's two
// days and the session's branch, which heads the detail fetch.
struct ContextoImpresionFactRep {
    dataset::MemTable* factRep = nullptr;
    dataset::GridView* rejilla = nullptr;
    QDate desde;
    QDate hasta;
    QString agencia;
};

// "Imprimir" of the courier invoicing, for a table holding rows: TfImprFactRep asks for the modes,
// then "FactRepRes" over the grid and one "FactRepDet" per courier of the marked rows, appended in
// one preview in the order the couriers first occur; the table's filter, current row and marks come
// back as they were.
void ImprimeFactRep(QWidget* padre, const ContextoImpresionFactRep& contexto);

} // namespace liquidaciones
