#include "data/LookupOperations.h"

#include "data/GridOperations.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "base/gorbFormatos.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <optional>

using dataset::MemTable;

namespace {

// A field's value as a control shows it.
QString fieldText(const MemTable& table, const QString& field)
{
    const core::Variant value = table.value(field);
    if (value.kind() != core::VariantKind::DateTime)
        return value.toString();
    return shortDateTimeText(value.toDateTime());
}

void showInControls(const MemTable* lookup, const QList<QLineEdit*>& controls, const QStringList& fields)
{
    Q_ASSERT(controls.size() == fields.size());
    for (qsizetype i = 0; i < controls.size() && i < fields.size(); ++i)
        controls[i]->setText(lookup ? fieldText(*lookup, fields[i]) : QString());
}

// Puts back an earlier filter, staying on the row when it is still shown.
void restoreFilter(MemTable& table, bool filtered, const QString& text)
{
    const dataset::FrozenControls frozen(table);
    const MemTable::Bookmark position = table.bookmark();
    table.setFiltered(false);
    table.setFilter(text);
    table.setFiltered(filtered);
    if (table.bookmarkValid(position) && table.bookmark() != position)
        table.gotoBookmark(position);
}

void applyFilter(MemTable& table, const QString& filter)
{
    table.setFiltered(false);
    if (!filter.isEmpty()) {
        table.setFilter(filter);
        table.setFiltered(true);
    }
}

bool hasCode(const QList<core::Variant>& codigo)
{
    return std::any_of(codigo.begin(), codigo.end(), [](const core::Variant& v) {
        return !v.isEmpty() && !(v.kind() == core::VariantKind::String && v.toString().isEmpty());
    });
}

} // namespace

bool SeleccionaRegistro(const ListFormFactory& listForm, MemTable* target, const QStringList& sourceFields,
                        const QStringList& targetFields, const QStringList& controlFields,
                        const QList<QLineEdit*>& controls, const QString& nomMenu, const QString& captionMenu,
                        const QString& sortColumn, const QString& filter, bool restaurarFiltro)
{
    Q_ASSERT(sourceFields.size() == targetFields.size());
    std::unique_ptr<ListFormInterface> form = listForm();
    dataset::GridView& view = form->grdManBaseDatos();
    MemTable* const lookup = view.table();
    Q_ASSERT(lookup);
    form->setModo(TipoServicioTabla(*lookup) == ServiceKind::ConsultasService ? TModo::moBusqCons : TModo::moBusqMant);
    form->setNomMenu(nomMenu);
    form->setCaptionMenu(captionMenu);

    const bool filterChanges = filter.isEmpty() || lookup->filter() != filter;
    bool oldFiltered = false;
    QString oldFilter;
    if (filterChanges || !sortColumn.isEmpty()) {
        view.beginUpdate();
        const auto update = qScopeGuard([&view] { view.endUpdate(); });
        std::optional<dataset::FrozenControls> frozen;
        if (!lookup->controlsDisabled())
            frozen.emplace(*lookup);
        if (filterChanges) {
            oldFiltered = lookup->isFiltered();
            oldFilter = lookup->filter();
            applyFilter(*lookup, filter);
        }
        if (!sortColumn.isEmpty()) {
            OrdenaRejilla(view, {sortColumn}, true, true);
            view.focusFirstRow();
            view.setFocusedColumn(sortColumn);
        }
    }

    const bool chosen = form->muestraModal();
    form.reset();

    if (chosen) {
        if (target) {
            const dataset::FrozenControls frozen(*target);
            for (qsizetype i = 0; i < sourceFields.size() && i < targetFields.size(); ++i)
                target->setValue(targetFields[i], lookup->value(sourceFields[i]));
        }
        showInControls(lookup, controls, controlFields);
    }
    if (restaurarFiltro && filterChanges)
        restoreFilter(*lookup, oldFiltered, oldFilter);
    return chosen;
}

bool SeleccionaRegistroCampos(const ListFormFactory& listForm, MemTable* target, const QStringList& sourceFields,
                              const QStringList& targetFields, const QString& nomMenu, const QString& captionMenu,
                              const QString& sortColumn, const QString& filter, bool restaurarFiltro)
{
    return SeleccionaRegistro(listForm, target, sourceFields, targetFields, {}, {}, nomMenu, captionMenu, sortColumn,
                              filter, restaurarFiltro);
}

bool SeleccionaRegistroEdits(const ListFormFactory& listForm, const QStringList& controlFields,
                             const QList<QLineEdit*>& controls, const QString& nomMenu, const QString& captionMenu,
                             const QString& sortColumn, const QString& filter, bool restaurarFiltro)
{
    return SeleccionaRegistro(listForm, nullptr, {}, {}, controlFields, controls, nomMenu, captionMenu, sortColumn,
                              filter, restaurarFiltro);
}

bool ValidaCodigo(MemTable& lookup, MemTable* target, const QList<core::Variant>& codigo, const QString& keyFields,
                  const QString& filter, bool restaurarFiltro, const QStringList& sourceFields,
                  const QStringList& targetFields, const QList<QLineEdit*>& controls, const QStringList& controlFields,
                  const QList<QLineEdit*>& controls2, const QStringList& controlFields2)
{
    Q_ASSERT(sourceFields.size() == targetFields.size());
    const bool code = hasCode(codigo);
    bool found = false;
    bool oldFiltered = false;
    QString oldFilter;
    if (code) {
        if (!lookup.isActive())
            lookup.open();
        oldFiltered = lookup.isFiltered();
        oldFilter = lookup.filter();
        applyFilter(lookup, filter);
        found = lookup.locate(keyFields, codigo);
    }
    if (target) {
        for (qsizetype i = 0; i < sourceFields.size() && i < targetFields.size(); ++i) {
            if (found) {
                target->setValue(targetFields[i], lookup.value(sourceFields[i]));
            } else {
                const core::Variant& byDefault = target->field(targetFields[i]).defaultValue();
                target->setValue(targetFields[i], byDefault.isUnassigned() ? core::Variant(QString()) : byDefault);
            }
        }
    }
    showInControls(found ? &lookup : nullptr, controls, controlFields);
    showInControls(found ? &lookup : nullptr, controls2, controlFields2);
    if (code && restaurarFiltro)
        restoreFilter(lookup, oldFiltered, oldFilter);
    return found;
}

bool ValidaCodigoTabla(MemTable& lookup, MemTable* target, const QList<core::Variant>& codigo, const QString& keyFields,
                       const QString& filter, bool restaurarFiltro, const QStringList& sourceFields,
                       const QStringList& targetFields, const QList<QLineEdit*>& controls,
                       const QStringList& controlFields)
{
    return ValidaCodigo(lookup, target, codigo, keyFields, filter, restaurarFiltro, sourceFields, targetFields, controls,
                        controlFields, {}, {});
}

bool ValidaCodigoEdits(MemTable& lookup, const QList<core::Variant>& codigo, const QString& keyFields,
                       const QString& filter, bool restaurarFiltro, const QList<QLineEdit*>& controls,
                       const QStringList& controlFields)
{
    return ValidaCodigo(lookup, nullptr, codigo, keyFields, filter, restaurarFiltro, {}, {}, controls, controlFields, {},
                        {});
}

bool ValidaCodigoCampos(MemTable& lookup, MemTable* target, const QList<core::Variant>& codigo,
                        const QString& keyFields, const QString& filter, bool restaurarFiltro,
                        const QStringList& sourceFields, const QStringList& targetFields)
{
    return ValidaCodigo(lookup, target, codigo, keyFields, filter, restaurarFiltro, sourceFields, targetFields, {}, {},
                        {}, {});
}

void FiltraDetalle(MemTable& table, const QStringList& campos, const QString& operador,
                   const QList<core::Variant>& valores)
{
    Q_ASSERT(campos.size() == valores.size());
    const dataset::FrozenControls frozen(table);
    table.setFiltered(false);
    table.setFilter(QString());
    QueryFragment conditions(QueryFragment::Start::None);
    for (qsizetype k = 0; k < campos.size(); ++k) {
        const QString& name = campos[k];
        const core::Variant value = valores.value(k);
        switch (table.field(name).type()) {
        case dataset::FieldType::String:
        case dataset::FieldType::Guid:
            conditions.add(querytext::anyOf({name + u' ' + operador + u' ' + querytext::quoted(value.toString()),
                                             querytext::equals(name, QStringLiteral(" "))}));
            break;
        case dataset::FieldType::Integer:
        case dataset::FieldType::LargeInt:
        case dataset::FieldType::AutoInc:
            // As a number: only digits reach the expression.
            conditions.add(QStringLiteral("(%1 %2 %3 or %1 < 0)").arg(name, operador, QString::number(value.toInt64())));
            break;
        default:
            break;
        }
    }
    table.setFilter(conditions.text());
    table.setFiltered(true);
}
