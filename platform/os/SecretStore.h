#pragma once

#include <QtCore/QString>

#include <optional>

namespace os {

// Secrets of the user kept by the desktop's Secret Service (libsecret, the login keyring), each
// under an attribute key of this program; never in a file of ours. Without a session bus or a
// service that answers, nothing is kept: lookup finds nothing and store answers false, and the
// caller asks the user instead.
class SecretStore {
public:
    static bool available();
    static std::optional<QString> lookup(const QString& key);
    // True once the service kept it.
    static bool store(const QString& key, const QString& label, const QString& secret);
    static void remove(const QString& key);
};

} // namespace os
