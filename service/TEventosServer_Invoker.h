#pragma once

#include "platform/remoting/ROEventInvoker.h"

#include <memory>

// Hands an event of "EventosServer" that arrived to a target implementing IEventosServer (a
// receiving client's end of the sink). The array read for RecargaTablasLocales lives only for the
// handler's call: a handler that keeps the table names copies them.
class TEventosServer_Invoker final : public remoting::ROEventInvoker {
public:
    // For the event invoker registry.
    static std::unique_ptr<remoting::ROEventInvoker> create();

    // Calls the handler named "Invoke_" and the event's name; an unknown event is a RemotingError.
    void invoke(remoting::BinMessage& eventMessage, remoting::Interface& target) override;

    // A target without IEventosServer fails with RemotingError "Interface not supported" after the
    // parameters were read and before any handler runs.
    static void Invoke_RecargaTablasLocales(remoting::BinMessage& eventMessage, remoting::Interface& target);
    static void Invoke_RefrescaTablonAnun(remoting::BinMessage& eventMessage, remoting::Interface& target);
};
