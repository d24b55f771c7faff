#pragma once

#include "settlements/couriers/prints/CondicionMarcadosFactRep.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>

class QWidget;
struct TMaestroDetalle;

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

// The four requests of the marked courier days' detail, in their order (FACT_REP_DET_AUX,
// FACT_REP_DET, FACT_REP_DET_VARIOS, FACT_REP_DET_EXTRAS), each with its "AddSQL".
QList<TMaestroDetalle> PeticionesDetalleFactRep(const QList<DiaMarcadoFactRep>& dias, const QString& agencia);

// The couriers of the marked days in the order they first occur.
QStringList RepartidoresMarcadosFactRep(const QList<DiaMarcadoFactRep>& dias);

} // namespace liquidaciones
