#include "platform/remoting/ClassRegistry.h"

#include "platform/remoting/DataParameter.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfo.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"

namespace remoting {

ClassRegistry::ClassRegistry()
    : m_own(std::make_unique<core::Registry<const ClassInfo*>>(core::registryOptions<const ClassInfo*>)), m_classes(*m_own)
{
    registerPlatformClasses();
}

ClassRegistry::ClassRegistry(core::Registry<const ClassInfo*>& classes) : m_classes(classes)
{
    registerPlatformClasses();
}

void ClassRegistry::registerPlatformClasses()
{
    for (const ClassInfo* cls : {&StringArray::staticClass(), &VariantArray::staticClass(), &DataParameter::staticClass(),
                                 &DataParameterArray::staticClass(), &TableRequestInfo::staticClass(),
                                 &TableRequestInfoArray::staticClass()})
        registerClass(*cls);
}

ClassRegistry& ClassRegistry::instance()
{
    static ClassRegistry registry(core::Registry<const ClassInfo*>::global());
    return registry;
}

void ClassRegistry::registerClass(const ClassInfo& cls)
{
    const QString name(cls.name);
    if (const std::optional<const ClassInfo*> held = m_classes.find(name)) {
        if (*held == &cls)
            return;
        throw RemotingError(QStringLiteral("Class \"%1\" is already registered").arg(name));
    }
    m_classes.insert(name, &cls);
}

void ClassRegistry::unregisterClass(const ClassInfo& cls)
{
    const QString name(cls.name);
    if (m_classes.find(name).value_or(nullptr) == &cls)
        m_classes.remove(name);
}

const ClassInfo* ClassRegistry::find(QStringView name) const
{
    return m_classes.find(name).value_or(nullptr);
}

ObjectPtr ClassRegistry::create(QStringView name) const
{
    const ClassInfo* cls = find(name);
    return cls ? cls->create() : ObjectPtr();
}

QStringList ClassRegistry::classNames() const
{
    QStringList names = m_classes.names();
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace remoting
