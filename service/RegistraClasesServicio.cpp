/*
 * Enters the contract's classes, proxies and event handlers in four registries and takes them out
 * again. The start-up and shut-down functions count their calls and hand the shared registry
 * instances to registerContract and unregisterContract. Both of these walk the same tables, so an
 * entry added there is registered and removed without a change here.
 */
#include "service/RegistraClasesServicio.h"

#include "platform/remoting/ClassRegistry.h"
#include "platform/remoting/EventInvokerRegistry.h"
#include "platform/remoting/EventWriterRegistry.h"
#include "platform/remoting/ProxyRegistry.h"
#include "service/ContractTables.h"
#include "service/IEventosServer.h"
#include "service/TEventosServer_Invoker.h"
#include "service/TEventosServer_Writer.h"

namespace {

// Start-up calls not yet balanced by a shut-down. It is a plain int, so these calls must not run
// at the same time.
int registrations = 0;

contract::Registries globalRegistries()
{
    return {remoting::ClassRegistry::instance(), remoting::ProxyRegistry::instance(), remoting::EventWriterRegistry::instance(),
            remoting::EventInvokerRegistry::instance()};
}

} // namespace

namespace contract {

void registerContract(const Registries& r)
{
    for (const Record& record : records())
        r.classes.registerClass(record.classInfo());
    for (const Array& array : arrays())
        r.classes.registerClass(array.classInfo());
    for (const Service& service : services())
        r.proxies.registerProxy(QString::fromLatin1(service.interfaceId), QString::fromLatin1(service.proxyClass), service.createProxy);
    // The writer is filed under the interface identifier but the invoker under the sink's name;
    // unregisterContract has to use the same keys.
    r.writers.registerWriter(QString(IEventosServer::InterfaceId), QStringLiteral("TEventosServer_Writer"), &TEventosServer_Writer::create);
    r.invokers.registerInvoker(QString(IEventosServer::SinkName), QStringLiteral("TEventosServer_Invoker"), &TEventosServer_Invoker::create);
}

void unregisterContract(const Registries& r)
{
    for (const Record& record : records())
        r.classes.unregisterClass(record.classInfo());
    for (const Array& array : arrays())
        r.classes.unregisterClass(array.classInfo());
    for (const Service& service : services())
        r.proxies.unregisterProxy(QString::fromLatin1(service.interfaceId));
    r.writers.unregisterWriter(QString(IEventosServer::InterfaceId));
    r.invokers.unregisterInvoker(QString(IEventosServer::SinkName));
}

} // namespace contract

void RegistraClasesServicio()
{
    if (registrations++ > 0)
        return;
    contract::registerContract(globalRegistries());
}

void DesregistraClasesServicio()
{
    // The test for 0 comes first, so a shut-down without a start-up does nothing and the count
    // stays out of the negatives. After two start-ups, the first shut-down lowers it to 1 and the
    // second unregisters.
    if (registrations == 0 || --registrations > 0)
        return;
    contract::unregisterContract(globalRegistries());
}
