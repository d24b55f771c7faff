#include "data/DataMethodProxy.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/VariantArray.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QLatin1StringView library{"Velda"};

} // namespace

DataMethodProxy::DataMethodProxy(std::shared_ptr<remoting::BinMessage> message, std::shared_ptr<remoting::TransportChannel> channel,
                                 QString serviceName)
    : ROProxy(std::move(message), std::move(channel), "DataMethods"_L1, std::move(serviceName))
{
}

std::optional<QByteArray> DataMethodProxy::pagedRows(const QString& method, const QString& Tabla, int NReg, int NPag,
                                                     const std::optional<remoting::StringArray>& NomParams,
                                                     const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL)
{
    return rows(method, Tabla, std::pair(NReg, NPag), NomParams, ValorParams, AddSQL);
}

std::optional<QByteArray> DataMethodProxy::filteredRows(const QString& method, const QString& Tabla,
                                                        const std::optional<remoting::StringArray>& NomParams,
                                                        const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL)
{
    return rows(method, Tabla, std::nullopt, NomParams, ValorParams, AddSQL);
}

std::optional<QByteArray> DataMethodProxy::rows(const QString& method, const QString& Tabla, std::optional<std::pair<int, int>> page,
                                                const std::optional<remoting::StringArray>& NomParams,
                                                const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL)
{
    const QByteArray name = method.toLatin1();
    Call call(*this, library, QLatin1StringView(name));
    remoting::BinMessage& msg = call.message();
    msg.writeAnsiString("Tabla"_L1, Tabla);
    if (page) {
        msg.writeInteger("NReg"_L1, page->first);
        msg.writeInteger("NPag"_L1, page->second);
    }
    msg.writeArray("NomParams"_L1, NomParams);
    msg.writeArray("ValorParams"_L1, ValorParams);
    msg.writeAnsiString("AddSQL"_L1, AddSQL);
    return call.completeBinary();
}
