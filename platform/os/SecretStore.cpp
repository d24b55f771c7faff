/*
 * Stores, finds and deletes text secrets through libsecret's blocking calls. Each operation first
 * looks for a session bus and gives up before any libsecret call when there is none. The key then
 * travels as UTF-8 under the single attribute of the shared schema. A GError is freed and folded
 * into the plain result, so callers cannot tell an error from a missing secret.
 */
#include "platform/os/SecretStore.h"

#include <QtCore/QByteArray>

// glib's headers name struct members after Qt's keywords.
#undef signals
#undef slots
#include <libsecret/secret.h>

namespace os {

namespace {

const SecretSchema* esquema()
{
    // The entry with the null name ends the attribute list. With SECRET_SCHEMA_NONE the schema's
    // name takes part in matching, so renaming it would hide the secrets already stored.
    static const SecretSchema schema = {"es.velda.VeldaClient.Secret",
                                        SECRET_SCHEMA_NONE,
                                        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

bool busDeSesion()
{
    // Without a session bus libsecret would try to start one.
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace

bool SecretStore::available()
{
    if (!busDeSesion())
        return false;
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) {
        g_error_free(error);
        return false;
    }
    g_object_unref(service);
    return true;
}

std::optional<QString> SecretStore::lookup(const QString& key)
{
    if (!busDeSesion())
        return std::nullopt;
    const QByteArray k = key.toUtf8();
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(esquema(), nullptr, &error, "key", k.constData(), nullptr);
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    // Null without an error means that no item has this key.
    if (!secret)
        return std::nullopt;
    const QString out = QString::fromUtf8(secret);
    // Unlike g_free, this wipes the text before freeing it.
    secret_password_free(secret);
    return out;
}

bool SecretStore::store(const QString& key, const QString& label, const QString& secret)
{
    if (!busDeSesion())
        return false;
    const QByteArray k = key.toUtf8();
    const QByteArray l = label.toUtf8();
    QByteArray s = secret.toUtf8();
    GError* error = nullptr;
    const gboolean ok = secret_password_store_sync(esquema(), SECRET_COLLECTION_DEFAULT, l.constData(), s.constData(), nullptr, &error,
                                                   "key", k.constData(), nullptr);
    // Wipes the UTF-8 copy before the error check, so that both outcomes pass through it; the
    // caller's QString is untouched.
    s.fill('\0');
    if (error) {
        g_error_free(error);
        return false;
    }
    return ok;
}

void SecretStore::remove(const QString& key)
{
    if (!busDeSesion())
        return;
    const QByteArray k = key.toUtf8();
    GError* error = nullptr;
    secret_password_clear_sync(esquema(), nullptr, &error, "key", k.constData(), nullptr);
    if (error)
        g_error_free(error);
}

} // namespace os
