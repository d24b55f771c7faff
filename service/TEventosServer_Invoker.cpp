/*
 * Turns a received event message into a call on a handler object. invoke picks the static function
 * by the event's name; that function reads the parameters into local variables, finishes the
 * message, and only then asks sink for the target's IEventosServer and calls it.
 */
#include "service/TEventosServer_Invoker.h"

#include "platform/remoting/BinMessage.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/StringArray.h"
#include "service/IEventosServer.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// IEventosServer derives virtually from Interface, so only a dynamic_cast can go down to it. The
// pointer form gives null on failure, which becomes a RemotingError instead of std::bad_cast.
IEventosServer& sink(remoting::Interface& target)
{
    auto* events = dynamic_cast<IEventosServer*>(&target);
    if (!events)
        throw remoting::RemotingError(QStringLiteral("Interface not supported"));
    return *events;
}

} // namespace

std::unique_ptr<remoting::ROEventInvoker> TEventosServer_Invoker::create()
{
    return std::make_unique<TEventosServer_Invoker>();
}

void TEventosServer_Invoker::invoke(remoting::BinMessage& eventMessage, remoting::Interface& target)
{
    // Names are compared exactly, including case, and an unknown one is refused before any
    // parameter is read.
    const QString& event = eventMessage.methodName();
    if (event == u"RecargaTablasLocales")
        Invoke_RecargaTablasLocales(eventMessage, target);
    else if (event == u"RefrescaTablonAnun")
        Invoke_RefrescaTablonAnun(eventMessage, target);
    else
        throw remoting::RemotingError(QStringLiteral("Unknown event \"%1\" of \"%2\"").arg(event, QString(IEventosServer::SinkName)));
}

void TEventosServer_Invoker::Invoke_RecargaTablasLocales(remoting::BinMessage& eventMessage, remoting::Interface& target)
{
    std::optional<remoting::StringArray> arrLogicalNames;
    QString strServicio, strCodAge, strCodUsu, strCodCli, strCodCliDep;
    // The parameters are read in the order IEventosServer declares them; a change here must match
    // what the sender writes.
    eventMessage.readArray("arrLogicalNames"_L1, arrLogicalNames);
    eventMessage.readAnsiString("strServicio"_L1, strServicio);
    eventMessage.readAnsiString("strCodAge"_L1, strCodAge);
    eventMessage.readAnsiString("strCodUsu"_L1, strCodUsu);
    eventMessage.readAnsiString("strCodCli"_L1, strCodCli);
    eventMessage.readAnsiString("strCodCliDep"_L1, strCodCliDep);
    eventMessage.finishReading();
    sink(target).RecargaTablasLocales(arrLogicalNames, strServicio, strCodAge, strCodUsu, strCodCli, strCodCliDep);
}

void TEventosServer_Invoker::Invoke_RefrescaTablonAnun(remoting::BinMessage& eventMessage, remoting::Interface& target)
{
    QString strCodAge;
    eventMessage.readAnsiString("strCodAge"_L1, strCodAge);
    eventMessage.finishReading();
    sink(target).RefrescaTablonAnun(strCodAge);
}
