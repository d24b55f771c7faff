#pragma once

#include "settlements/reports/settlement/FiltroInformesLiq.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace dataset {
class MemTable;
}
struct TMaestroDetalle;

namespace liquidaciones {

// What a print of the settlement reports works on: the query module's tables by component name,
// the agencies lookup the summary runs over, the one multi-table request, the currency's decimals
// and the preview of a loaded report (CargaInforme, the memos, PrevisualizaInforme).
struct ContextoImpresionLiq {
    std::function<dataset::MemTable*(const QString&)> tabla;
    dataset::MemTable* agencias = nullptr;
    QString agencia;
    int decimalesMoneda = 2;
    std::function<void(const QList<TMaestroDetalle>&)> trae;
    std::function<void(const InformeLiq&)> imprime;
};

// The reports of a valid plan, one preview after the other; a failure of the server ends the run
// (those previewed stay done) with every index field, filter and handler put back.
void ImprimeInformesLiq(const PlanInformesLiq& plan, const ContextoImpresionLiq& contexto);

// The tables, the key and the memos of a report: loaded, set and previewed.
void PrevisualizaInformeLiq(const InformeLiq& informe);

} // namespace liquidaciones
