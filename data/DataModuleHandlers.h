#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class RemoteDataAdapter;
class RemoteService;

namespace dataset {
class Field;
class MemTable;
}

// The steps the data modules' new-row and computed-field handlers are made of.
namespace datamodule {

// Writes the field when the table has it.
void setIfPresent(dataset::MemTable& table, const QString& field, const core::Variant& value);
inline void setIfPresent(dataset::MemTable& table, const char* field, const core::Variant& value)
{
    setIfPresent(table, QString::fromLatin1(field), value);
}
// The indexes of named fields of a table (-1 for one it lacks), looked up again only when the
// table's fields are others than last time: a handler run on every row of a load reads and
// writes its fields without a lookup by name. The fields last seen are held, so that the same
// list can only be the same fields.
class FieldIndexes {
public:
    explicit FieldIndexes(QStringList names) : m_names(std::move(names)) {}
    const std::vector<int>& of(const dataset::MemTable& table);

private:
    QStringList m_names;
    QList<dataset::Field> m_fields;
    std::vector<int> m_indexes;
};
// The master's current value (null kept) into the target field of the new row.
void copyField(dataset::MemTable& table, const dataset::MemTable& master, const char* source, const char* target);
void copyFields(dataset::MemTable& table, const dataset::MemTable& master, const QStringList& fields);
// The table's tag counts down from 0 and the new row takes it as I_ID: -1, -2, -3...
void temporaryId(dataset::MemTable& table);
// V_COD_USU_ALTA and the given name field of the current user.
void userCreator(dataset::MemTable& table, const char* nameField);
// The creator of the current login: the user, or the customer (and department) with the branch.
void creatorByLogin(dataset::MemTable& table);
// U_GUID_DOC: a new GUID with braces and hyphens.
void newDocumentGuid(dataset::MemTable& table);
// V_VALOR of the general variable named exactly so; unassigned when there is none.
core::Variant generalVariable(const dataset::MemTable& variables, const QString& name);

// The order in which the creator fields are tried by CI_TIPO_ALTA and CV_COD_ALTA.
enum class CreatorOrder { Full, UserCourier, NoCourier };
struct CreatorFields {
    const char* user = "V_COD_USU_ALTA";
    const char* courier = "V_COD_REP_ALTA";
    const char* customer = "V_COD_CLI_ALTA";
    const char* department = "V_COD_CLI_DEP_ALTA";
};
void creatorKind(dataset::MemTable& table, CreatorOrder order, const CreatorFields& fields);
inline void creatorKind(dataset::MemTable& table, CreatorOrder order, const char* userField)
{
    CreatorFields fields;
    fields.user = userField;
    creatorKind(table, order, fields);
}
// A 22-character shipment code as its 16-character short form: characters 1 to 6 and 13 to 22.
QString CodigoCorto(const QString& code);
// The target gets the short code of a non-blank source; a blank one leaves it unset, or empty
// when emptyWhenBlank.
void shortCodeField(dataset::MemTable& table, const char* source, const char* target, bool emptyWhenBlank);
// CF_PRECIO, CV_TIPO and CF_TOTAL of a charge for a branch user; CF_TOTAL_REP and CF_TOTAL_SOP
// for administrators.
void chargePrices(dataset::MemTable& table);
// Value x 100 / total rounded to the percentage decimals; null when the total is 0.
core::Variant percentage(double value, double total);

// Binds the module's service to the current main channel and gives its adapters the update-error
// handler.
void attachModule(RemoteService& service, const QList<RemoteDataAdapter*>& adapters);

} // namespace datamodule
