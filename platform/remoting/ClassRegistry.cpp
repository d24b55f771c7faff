#include "platform/remoting/ClassRegistry.h"

#include "platform/remoting/DataParameter.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfo.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "platform/remoting/VariantArray.h"

#include <mutex>

namespace remoting {

ClassRegistry::ClassRegistry()
{
    for (const ClassInfo* cls : {&StringArray::staticClass(), &VariantArray::staticClass(), &DataParameter::staticClass(),
                                 &DataParameterArray::staticClass(), &TableRequestInfo::staticClass(),
                                 &TableRequestInfoArray::staticClass()})
        registerClass(*cls);
}

ClassRegistry& ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const ClassInfo& cls)
{
    const QString key = QString(cls.name).toUpper();
    std::unique_lock lock(m_mutex);
    const auto it = m_classes.constFind(key);
    if (it != m_classes.cend()) {
        if (it.value() == &cls)
            return;
        throw RemotingError(QStringLiteral("Class \"%1\" is already registered").arg(QString(cls.name)));
    }
    m_classes.insert(key, &cls);
}

void ClassRegistry::unregisterClass(const ClassInfo& cls)
{
    const QString key = QString(cls.name).toUpper();
    std::unique_lock lock(m_mutex);
    const auto it = m_classes.find(key);
    if (it != m_classes.end() && it.value() == &cls)
        m_classes.erase(it);
}

const ClassInfo* ClassRegistry::find(QStringView name) const
{
    const QString key = name.toString().toUpper();
    std::shared_lock lock(m_mutex);
    return m_classes.value(key, nullptr);
}

ObjectPtr ClassRegistry::create(QStringView name) const
{
    const ClassInfo* cls = find(name);
    return cls ? cls->create() : ObjectPtr();
}

QStringList ClassRegistry::classNames() const
{
    std::shared_lock lock(m_mutex);
    QStringList names;
    for (const ClassInfo* cls : m_classes)
        names.append(QString(cls->name));
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace remoting
