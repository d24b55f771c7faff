#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

namespace os {

enum class RootKey { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// "HKEY_LOCAL_MACHINE" and so on.
QString rootKeyName(RootKey root);

// Stand-in of the Windows registry, read-only: an INI store whose sections are the full key
// paths ("HKEY_LOCAL_MACHINE\SOFTWARE\Classes\HTTP\shell\open\command") and whose keys are the
// value names, "@" being the default value. A value "dword:<n>" (n decimal) is an integer,
// "hex:..." and "hex(<k>):..." are binary kinds, anything else is text. Names are found without
// regard to case. The store is read on every lookup.
class Registry {
public:
    // The file named by VELDA_REGISTRY_FILE, else "registry.ini" beside the program.
    Registry();
    explicit Registry(const QString& storeFile);

    static QString defaultStoreFile();

    const QString& storeFile() const { return m_storeFile; }

    // A text value as a string, a dword as an integer; unassigned when the key or value is
    // missing or of another kind. Built-in values stand in for the ones Windows always has:
    // "ProgramFilesDir" of HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion (the folder above the
    // program's folder, so sibling programs are found) and, when xdg-open is on PATH, the
    // default of HKLM\SOFTWARE\Classes\HTTP\shell\open\command ("xdg-open %1").
    // An unreadable store counts as empty.
    core::Variant readValue(RootKey root, const QString& keyPath, const QString& valueName) const;

private:
    QString m_storeFile;
};

} // namespace os
