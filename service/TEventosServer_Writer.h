#pragma once

#include "platform/remoting/ROEventWriter.h"

#include <QtCore/QString>

#include <optional>

namespace remoting {
class StringArray;
} // namespace remoting

// Publishes the events of "EventosServer" into an event repository (a server's end of the sink).
class TEventosServer_Writer final : public remoting::ROEventWriter {
public:
    using ROEventWriter::ROEventWriter;

    // For the event writer registry.
    static std::unique_ptr<remoting::ROEventWriter> create(std::shared_ptr<remoting::BinMessage> message,
                                                           remoting::EventRepository& repository);

    void RecargaTablasLocales(const QUuid& senderSessionId, const std::optional<remoting::StringArray>& arrLogicalNames,
                              const QString& strServicio, const QString& strCodAge, const QString& strCodUsu,
                              const QString& strCodCli, const QString& strCodCliDep);
    void RefrescaTablonAnun(const QUuid& senderSessionId, const QString& strCodAge);
};
