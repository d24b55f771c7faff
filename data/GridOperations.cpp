#include "data/GridOperations.h"

#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"

#include <optional>

void LimpiaOrdenRejilla(dataset::GridView& view)
{
    QStringList sorted = view.sortedFields();
    while (!sorted.isEmpty()) {
        view.setSortOrder(sorted.first(), dataset::GridView::SortOrder::None);
        const QStringList left = view.sortedFields();
        Q_ASSERT(left.size() < sorted.size());
        if (left.size() >= sorted.size())
            break;
        sorted = left;
    }
}

void OrdenaRejilla(dataset::GridView& view, const QStringList& campos, bool ascendente, bool limpiarAntes)
{
    if (limpiarAntes)
        LimpiaOrdenRejilla(view);
    const auto order = ascendente ? dataset::GridView::SortOrder::Ascending : dataset::GridView::SortOrder::Descending;
    for (const QString& campo : campos)
        if (view.hasColumn(campo))
            view.setSortOrder(campo, order);
}

void OrdenaRejillaPorClave(dataset::GridView& view)
{
    const dataset::MemTable* table = view.table();
    Q_ASSERT(table);
    QStringList keys;
    for (int index : table->keyFieldIndexes())
        keys.append(table->field(index).name());
    OrdenaRejilla(view, keys, true, true);
}

bool AplicaFiltroRejilla(dataset::GridView& view, bool anadirAlFiltro, bool& filtradoAnterior, QString& filtroAnterior)
{
    dataset::MemTable* table = view.table();
    Q_ASSERT(table);
    filtradoAnterior = table->isFiltered();
    filtroAnterior = table->filter();
    const dataset::GridFilter gridFilter = view.filter();
    if (gridFilter.isEmpty() || view.handlesFilterChanges())
        return true;

    const dataset::FrozenControls frozen(*table);
    QString text;
    if (table->isFiltered()) {
        table->setFiltered(false);
        if (anadirAlFiltro && !filtroAnterior.isEmpty())
            text = QLatin1Char('(') + filtroAnterior + QStringLiteral(") and ");
    }
    text += QLatin1Char('(') + gridFilter.text() + QLatin1Char(')');
    text.replace(QStringLiteral("= NULL"), QStringLiteral("IS NULL"));
    text.replace(QStringLiteral("<> NULL"), QStringLiteral("IS NOT NULL"));

    if (const std::optional<QString> refusal = dataset::FilterExpression::gridFilterRefusal(text, table->fields())) {
        MuestraMensaje(rsgError, *refusal, MB_ICONINFORMATION, MB_OK);
        table->setFilter(filtroAnterior);
        table->setFiltered(filtradoAnterior);
        return false;
    }
    table->setFilter(text);
    table->setFiltered(true);
    return true;
}
