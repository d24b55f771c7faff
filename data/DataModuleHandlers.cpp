#include "data/DataModuleHandlers.h"

#include "data/AppComCanales.h"
#include "data/RecordHandlers.h"
#include "data/RemoteDataAdapter.h"
#include "data/RemoteService.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "platform/dataset/MemTable.h"
#include "service/LoginCodes.h"

#include <QtCore/QUuid>

using dataset::MemTable;

namespace datamodule {

void setIfPresent(MemTable& table, const QString& field, const core::Variant& value)
{
    if (table.hasField(field))
        table.setValue(field, value);
}

const std::vector<int>& FieldIndexes::of(const MemTable& table)
{
    const QList<dataset::Field>& fields = table.fields();
    if (m_indexes.empty() || fields.constData() != m_fields.constData() || fields.size() != m_fields.size()) {
        m_fields = fields;
        m_indexes.clear();
        for (const QString& name : std::as_const(m_names))
            m_indexes.push_back(table.fieldIndex(name));
    }
    return m_indexes;
}

void copyField(MemTable& table, const MemTable& master, const char* source, const char* target)
{
    const QString from = QString::fromLatin1(source);
    const core::Variant value = master.hasField(from) ? master.value(from) : core::Variant();
    setIfPresent(table, QString::fromLatin1(target), value.isUnassigned() ? core::Variant::null() : value);
}

void copyFields(MemTable& table, const MemTable& master, const QStringList& fields)
{
    for (const QString& field : fields) {
        const QByteArray name = field.toLatin1();
        copyField(table, master, name.constData(), name.constData());
    }
}

void temporaryId(MemTable& table)
{
    table.setTag(table.tag() - 1);
    setIfPresent(table, "I_ID", table.tag());
}

void userCreator(MemTable& table, const char* nameField)
{
    setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
    setIfPresent(table, nameField, SesionActiva.NomUsuario);
}

void creatorByLogin(MemTable& table)
{
    if (SesionActiva.TipoLogin == LoginKind::Branch) {
        setIfPresent(table, "V_COD_USU_ALTA", SesionActiva.CodUsuario);
        setIfPresent(table, "V_NOM_ALTA", SesionActiva.NomUsuario);
        return;
    }
    setIfPresent(table, "V_COD_CLI_ALTA", SesionActiva.CodCliente);
    setIfPresent(table, "V_NOM_ALTA", SesionActiva.NomCliente);
    setIfPresent(table, "V_COD_AGE_ALTA", SesionActiva.CodAgencia);
    if (SesionActiva.TipoLogin == LoginKind::Department) {
        setIfPresent(table, "V_COD_CLI_DEP_ALTA", SesionActiva.CodDepartamento);
        setIfPresent(table, "V_NOM_ALTA", SesionActiva.NomDepartamento);
    }
}

void newDocumentGuid(MemTable& table)
{
    setIfPresent(table, "U_GUID_DOC", QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

core::Variant generalVariable(const MemTable& variables, const QString& name)
{
    if (!variables.isActive() || !variables.hasField(QStringLiteral("V_NOM")) || !variables.hasField(QStringLiteral("V_VALOR")))
        return {};
    const std::optional<int> row = variables.find(QStringLiteral("V_NOM"), {core::Variant(name)});
    if (!row)
        return {};
    return variables.valueAt(*row - 1, variables.fieldIndex(QStringLiteral("V_VALOR")));
}

void creatorKind(MemTable& table, CreatorOrder order, const CreatorFields& fields)
{
    auto text = [&table](const char* field) {
        const QString name = QString::fromLatin1(field);
        return table.hasField(name) ? table.value(name).toString() : QString();
    };
    auto result = [&table](int kind, const QString& code) {
        setIfPresent(table, "CI_TIPO_ALTA", kind);
        setIfPresent(table, "CV_COD_ALTA", code);
    };
    if (const QString user = text(fields.user); !user.isEmpty())
        return result(3, user);
    if (order != CreatorOrder::NoCourier) {
        if (const QString courier = text(fields.courier); !courier.isEmpty())
            return result(0, courier);
        if (order == CreatorOrder::UserCourier)
            return;
    }
    const QString customer = text(fields.customer);
    if (customer.isEmpty())
        return;
    if (const QString department = text(fields.department); !department.isEmpty())
        return result(1, department);
    result(2, customer);
}

QString CodigoCorto(const QString& code)
{
    return code.left(6) + code.mid(12, 10);
}

void shortCodeField(MemTable& table, const char* source, const char* target, bool emptyWhenBlank)
{
    const QString code = table.value(QString::fromLatin1(source)).toString();
    if (!code.trimmed().isEmpty())
        setIfPresent(table, target, CodigoCorto(code));
    else if (emptyWhenBlank)
        setIfPresent(table, target, QString());
}

void chargePrices(MemTable& table)
{
    auto number = [&table](const char* field) { return table.value(QString::fromLatin1(field)).toDouble(); };
    auto r = [](double value) { return Redondea(SesionActiva.DecimalesMoneda, value); };
    const double units = number("F_UNIDADES");
    if (SesionActiva.TipoUsuario != contract::UserType::Branch) {
        setIfPresent(table, "CF_TOTAL_REP", r(units * r(number("F_PRECIO_REP"))));
        setIfPresent(table, "CF_TOTAL_SOP", r(units * r(number("F_PRECIO_SOP"))));
        return;
    }
    double price = 0;
    if (table.value(QStringLiteral("V_COD_AGE_CARGA")).toString() == SesionActiva.CodAgencia) {
        price = r(number("F_PRECIO_REP"));
        setIfPresent(table, "CF_PRECIO", price);
        setIfPresent(table, "CV_TIPO", QStringLiteral("Rep."));
    } else if (table.value(QStringLiteral("V_COD_AGE_SOP")).toString() == SesionActiva.CodAgencia) {
        price = r(number("F_PRECIO_SOP"));
        setIfPresent(table, "CF_PRECIO", price);
        setIfPresent(table, "CV_TIPO", QStringLiteral("Sop."));
    }
    setIfPresent(table, "CF_TOTAL", r(price * units));
}

core::Variant percentage(double value, double total)
{
    if (total == 0)
        return core::Variant::null();
    return Redondea(SesionActiva.DecimalesPorcentaje, value * 100.0 / total);
}

void attachModule(RemoteService& service, const QList<RemoteDataAdapter*>& adapters)
{
    service.setChannel(CanalPrincipal());
    for (RemoteDataAdapter* adapter : adapters)
        adapter->setRecordErrorHandler(MapeaErrorActualizacion);
}

} // namespace datamodule
