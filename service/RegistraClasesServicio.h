#pragma once

namespace remoting {
class ClassRegistry;
class EventInvokerRegistry;
class EventWriterRegistry;
class ProxyRegistry;
} // namespace remoting

// Start-up of the contract: enters its 136 record classes and 141 array classes in the class list,
// its thirteen proxies under their interface identifiers, the event sink's writer and invoker.
// Counted: only the first call registers, and only the shut-down call that balances it removes
// the entries again (in the same order). Called on the main thread before any other exists.
void RegistraClasesServicio();
void DesregistraClasesServicio();

namespace contract {

struct Registries {
    remoting::ClassRegistry& classes;
    remoting::ProxyRegistry& proxies;
    remoting::EventWriterRegistry& writers;
    remoting::EventInvokerRegistry& invokers;
};

// The two steps on the given registries, uncounted. registerContract raises RemotingError
// "Class "<name>" is already registered" when another class holds a contract class's name.
void registerContract(const Registries& registries);
void unregisterContract(const Registries& registries);

} // namespace contract
