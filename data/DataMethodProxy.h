#pragma once

#include "platform/remoting/ROProxy.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace remoting {
class StringArray;
class VariantArray;
} // namespace remoting

// The data methods that the paged and extra-filter adapters call by the name they are configured
// with (the extra-filter adapters spell it "TraeRegAddSql"), with the parameters of the contract's
// "TraeRegPaginacion" and "TraeRegAddSQL", library "Velda".
class DataMethodProxy final : public remoting::ROProxy {
public:
    DataMethodProxy(std::shared_ptr<remoting::BinMessage> message, std::shared_ptr<remoting::TransportChannel> channel,
                    QString serviceName);

    std::optional<QByteArray> pagedRows(const QString& method, const QString& Tabla, int NReg, int NPag,
                                        const std::optional<remoting::StringArray>& NomParams,
                                        const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL);
    std::optional<QByteArray> filteredRows(const QString& method, const QString& Tabla,
                                           const std::optional<remoting::StringArray>& NomParams,
                                           const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL);

private:
    // page: NReg and NPag, for the paged method.
    std::optional<QByteArray> rows(const QString& method, const QString& Tabla, std::optional<std::pair<int, int>> page,
                                   const std::optional<remoting::StringArray>& NomParams,
                                   const std::optional<remoting::VariantArray>& ValorParams, const QString& AddSQL);
};
