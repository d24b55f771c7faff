#pragma once

#include "platform/remoting/ObjectPtr.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <shared_mutex>

namespace remoting {

struct ClassInfo;

// The class list: record and array classes by name, found without regard to letter case. The
// message layer makes the records of a reply from the class the message names. It holds the
// platform's own classes (the Data Abstract lists and their records) from the start. Classes are
// registered at start-up; lookups may run on any thread.
class ClassRegistry {
public:
    ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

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
    mutable std::shared_mutex m_mutex;
    QHash<QString, const ClassInfo*> m_classes; // by upper-case name
};

} // namespace remoting
