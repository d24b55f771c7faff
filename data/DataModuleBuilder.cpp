#include "data/DataModuleBuilder.h"

#include "data/RecordHandlers.h"
#include "data/RemoteDataAdapter.h"
#include "platform/dataset/FieldDefParser.h"

namespace datamodule {

QStringList splitList(const char* joined)
{
    if (!*joined)
        return {};
    return QString::fromLatin1(joined).split(u';');
}

void setupTable(dataset::MemTable& table, const TableInfo& info, const Adapters& adapters)
{
    table.setObjectName(QString::fromLatin1(info.name));
    table.setLogicalName(QString::fromLatin1(info.logicalName));
    if (*info.columns)
        table.setFields(dataset::FieldDefParser::parse(QString::fromUtf8(info.columns)));
    for (const QString& param : splitList(info.params))
        table.setParam(param, param == QLatin1String("RV_VERSION") ? core::Variant(qint64(0)) : core::Variant::null());
    switch (info.adapter) {
    case Adapter::Standard: table.setFetcher(adapters.standard); break;
    case Adapter::Paged: table.setFetcher(adapters.paged); break;
    case Adapter::Filtered: table.setFetcher(adapters.filtered); break;
    case Adapter::Local: table.setFetcher(nullptr); break;
    }
    table.setReadOnly(info.flags & F_ReadOnly);
    table.setFetchEnabled(!(info.flags & F_NoFetch) && info.adapter != Adapter::Local);
    table.setLogChanges(!(info.flags & F_NoLog));
    for (const QString& field : splitList(info.timeFields))
        table.setFieldChangeHandler(field, AjustaCampoHora);
}

} // namespace datamodule
