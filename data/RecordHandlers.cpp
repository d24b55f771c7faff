/*
 * Turns refused changes, empty required fields and time-of-day values into the forms the data
 * modules work with, through free functions attached as table and adapter events.
 * MapeaErrorActualizacion and CompruebaCamposRequeridos report by throwing, and
 * GrabaTablaConResultado catches those exceptions and picks a message and a follow-up for each
 * kind. The other two functions alter the table itself. None keeps state between calls.
 */
#include "data/RecordHandlers.h"

#include "base/AppCom.h"
#include "base/appStrs.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/ChangeLog.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QScopeGuard>

void MapeaErrorActualizacion(dataset::TableAdapter&, const dataset::Change& change, const QString& message,
                             dataset::MemTable& table)
{
    // The server's text is read only to tell the tbEnvIncidencias case apart; otherwise the kind
    // of change alone selects the exception.
    if (change.status != dataset::ChangeStatus::Failed)
        return;
    switch (change.type) {
    case dataset::ChangeType::Insert:
        if (table.objectName() == QLatin1String("tbEnvIncidencias") && message.contains(QLatin1String("ERCT-9")))
            throw EgoClaveDuplicada(rsIncidenciaTrazabilidadDestino);
        throw EgoClaveDuplicada::crea();
    case dataset::ChangeType::Update:
        throw EgoUpdateModificado::crea();
    case dataset::ChangeType::Delete:
        throw EgoDeleteNoExiste::crea();
    }
}

namespace {

// Whether the value's text is empty: a number or a flag never is, so only texts and the kinds
// whose text needs building (and may fail) are turned into one.
bool textoVacio(const core::Variant& value)
{
    // The kind is tested first so that the common cases build no text: 0 and false count as
    // filled, while a null or an unassigned value counts as empty.
    switch (value.kind()) {
    case core::VariantKind::Unassigned:
    case core::VariantKind::Null: return true;
    case core::VariantKind::Boolean:
    case core::VariantKind::Integer:
    case core::VariantKind::Int64:
    case core::VariantKind::Double: return false;
    case core::VariantKind::String: return value.valueIf<QString>()->isEmpty();
    default: return value.toString().isEmpty();
    }
}

} // namespace

void CompruebaCamposRequeridos(dataset::MemTable& table)
{
    const QList<dataset::Field>& fields = table.fields();
    for (int i = 0; i < fields.size(); ++i) {
        const dataset::Field& field = fields[i];
        if (field.isRequired() && textoVacio(table.value(i)))
            throw EgoCampoRequerido::crea(field.displayLabel(), table.objectName(), field.name());
    }
}

void AjustaCampoHora(dataset::MemTable& table, const dataset::Field& field)
{
    const core::Variant value = table.value(field.name());
    if (value.isEmpty())
        return;
    // For example, 14:37:52 on any day becomes 1900-01-01 14:37.
    const QTime time = value.toDateTime().time();
    const core::DateTime adjusted = *core::DateTime::fromParts(1900, 1, 1, time.hour(), time.minute());

    // The handler is off while the value is put back, so that this assignment does not come here again.
    const auto suspended = qScopeGuard([&table, name = field.name(), handler = table.fieldChangeHandler(field.name())] {
        // Runs on an exception from setValue too, so the field does not lose its handler.
        table.setFieldChangeHandler(name, handler);
    });
    table.setFieldChangeHandler(field.name(), {});
    table.setValue(field.name(), adjusted);
}

void CancelaAntesBorrar(dataset::MemTable& table)
{
    if (table.state() == dataset::MemTable::State::Edit || table.state() == dataset::MemTable::State::Insert)
        table.cancel();
}
