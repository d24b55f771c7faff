#include "data/DataMethodAdapter.h"

#include "data/DataMethodProxy.h"
#include "data/RemoteService.h"
#include "platform/dataset/DatasetError.h"

#include <utility>

DataMethodAdapter::DataMethodAdapter(RemoteService& service, QString method) : RemoteDataAdapter(service), m_method(std::move(method))
{
}

QByteArray DataMethodAdapter::rowsOf(const QString& Tabla, const std::function<std::optional<QByteArray>(DataMethodProxy&)>& call)
{
    DataMethodProxy proxy(service().message(), service().channel(), service().serviceName());
    const std::optional<QByteArray> rows = call(proxy);
    if (!rows)
        throw dataset::DatasetError(QStringLiteral("The server sent no rows of %1").arg(Tabla));
    return *rows;
}
