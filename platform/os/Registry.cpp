#include "platform/os/Registry.h"

#include "platform/core/IniFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <optional>

namespace os {

namespace {

QString sectionName(RootKey root, const QString& keyPath)
{
    QString path = keyPath;
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path.isEmpty() ? rootKeyName(root) : rootKeyName(root) + QLatin1Char('\\') + path;
}

QString valueKey(const QString& valueName)
{
    return valueName.isEmpty() ? QStringLiteral("@") : valueName;
}

bool sameKey(RootKey root, const QString& keyPath, RootKey expectedRoot, const QString& expectedPath)
{
    return root == expectedRoot
        && sectionName(root, keyPath).compare(sectionName(expectedRoot, expectedPath), Qt::CaseInsensitive) == 0;
}

std::optional<QString> builtInValue(RootKey root, const QString& keyPath, const QString& valueName)
{
    if (sameKey(root, keyPath, RootKey::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"))
        && valueName.compare(QStringLiteral("ProgramFilesDir"), Qt::CaseInsensitive) == 0) {
        QDir dir(QCoreApplication::applicationDirPath());
        dir.cdUp();
        return dir.absolutePath();
    }
    if (sameKey(root, keyPath, RootKey::LocalMachine, QStringLiteral("SOFTWARE\\Classes\\HTTP\\shell\\open\\command"))
        && valueKey(valueName) == QStringLiteral("@")
        && !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        return QStringLiteral("xdg-open %1");
    }
    return std::nullopt;
}

core::Variant typedValue(const QString& stored)
{
    static const QString dword = QStringLiteral("dword:");
    if (stored.startsWith(dword, Qt::CaseInsensitive)) {
        bool ok = false;
        const int value = stored.mid(dword.size()).trimmed().toInt(&ok);
        return ok ? core::Variant(value) : core::Variant();
    }
    if (stored.startsWith(QStringLiteral("hex:"), Qt::CaseInsensitive)
        || stored.startsWith(QStringLiteral("hex("), Qt::CaseInsensitive))
        return {};
    return core::Variant(stored);
}

} // namespace

QString rootKeyName(RootKey root)
{
    switch (root) {
    case RootKey::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RootKey::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RootKey::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case RootKey::Users: return QStringLiteral("HKEY_USERS");
    case RootKey::CurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    }
    Q_UNREACHABLE();
}

Registry::Registry() : m_storeFile(defaultStoreFile()) {}

Registry::Registry(const QString& storeFile) : m_storeFile(storeFile) {}

QString Registry::defaultStoreFile()
{
    const QString fromEnv = qEnvironmentVariable("VELDA_REGISTRY_FILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("registry.ini"));
}

core::Variant Registry::readValue(RootKey root, const QString& keyPath, const QString& valueName) const
{
    const QFileInfo info(m_storeFile);
    const core::IniFile store = info.isFile() && info.isReadable() ? core::IniFile(m_storeFile) : core::IniFile();
    const QString section = sectionName(root, keyPath);
    if (store.valueExists(section, valueKey(valueName)))
        return typedValue(store.readString(section, valueKey(valueName)));
    if (const auto builtIn = builtInValue(root, keyPath, valueName))
        return core::Variant(*builtIn);
    return {};
}

} // namespace os
