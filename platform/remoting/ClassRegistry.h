#pragma once

#include "platform/core/Registry.h"
#include "platform/remoting/ObjectPtr.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace remoting {

struct ClassInfo;

} // namespace remoting

template <>
inline constexpr core::RegistryOptions core::registryOptions<const remoting::ClassInfo*>{Qt::CaseInsensitive, core::Duplicates::Ignore};

namespace remoting {

// The class list: record and array classes by name, found without regard to letter case, kept in
// a core::Registry. The message layer makes the records of a reply from the class the message
// names. It holds the platform's own classes (the Data Abstract lists and their records) from the
// start. Classes are registered at start-up; lookups may run on any thread.
class ClassRegistry {
public:
    // Over classes of its own.
    ClassRegistry();
    explicit ClassRegistry(core::Registry<const ClassInfo*>& classes);
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // Over the process's classes.
    static ClassRegistry& instance();

    // The same class again is ignored; another class under a name already held (in any letter
    // case) is refused with RemotingError "Class "<name>" is already registered".
    void registerClass(const ClassInfo& cls);
    // Removing a class that is not registered does nothing.
    void unregisterClass(const ClassInfo& cls);

    const ClassInfo* find(QStringView name) const;
    // A new empty object of the named class; empty when no class has that name.
    ObjectPtr create(QStringView name) const;
    QStringList classNames() const;

private:
    void registerPlatformClasses();

    std::unique_ptr<core::Registry<const ClassInfo*>> m_own;
    core::Registry<const ClassInfo*>& m_classes;
};

} // namespace remoting
