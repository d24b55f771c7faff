#pragma once

#include "platform/remoting/Interface.h"

#include <QtCore/QLatin1StringView>
#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting

// The server event sink "EventosServer": tables to reload and a bulletin board to refresh. In this
// client no object implements it and nothing connects it; the contract carries it.
class IEventosServer : public virtual remoting::Interface {
public:
    static constexpr QLatin1StringView InterfaceId{"{EB6C6FB4-EE4A-4B43-B323-B12D628EF20A}"};
    static constexpr QLatin1StringView SinkName{"EventosServer"};

    virtual void RecargaTablasLocales(const std::optional<remoting::StringArray>& arrLogicalNames, const QString& strServicio,
                                      const QString& strCodAge, const QString& strCodUsu, const QString& strCodCli,
                                      const QString& strCodCliDep) = 0;
    virtual void RefrescaTablonAnun(const QString& strCodAge) = 0;
};
