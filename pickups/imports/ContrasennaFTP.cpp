/*
 * Keeps a password per user and host in process memory and in the secret store. Guarda writes to
 * both, Lee asks memory first, and RecuperaDeFichero moves a password out of a settings file,
 * leaving it to the caller to save it.
 */
#include "pickups/imports/ContrasennaFTP.h"

#include "platform/core/IniFile.h"
#include "platform/os/SecretStore.h"

#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>

#include <exception>

namespace {

// Both parts are trimmed, so stray blanks still lead to the same entry.
QString ClaveContrasennaFTP(const QString& usuario, const QString& host)
{
    return QStringLiteral("ftp-importacion-recogidas:%1@%2").arg(usuario.trimmed(), host.trimmed());
}

// The passwords of this process, where no Secret Service answers.
QHash<QString, QString>& ContrasennasDelProceso()
{
    static QHash<QString, QString> contrasennas;
    return contrasennas;
}

} // namespace

QString ContrasennaFTP::Lee(const QString& usuario, const QString& host)
{
    const QString clave = ClaveContrasennaFTP(usuario, host);
    // An empty password saved in this run is found here too and ends the search before the store
    // is asked.
    if (const auto it = ContrasennasDelProceso().constFind(clave); it != ContrasennasDelProceso().cend())
        return *it;
    return os::SecretStore::lookup(clave).value_or(QString());
}

void ContrasennaFTP::Guarda(const QString& usuario, const QString& host, const QString& contrasenna)
{
    const QString clave = ClaveContrasennaFTP(usuario, host);
    ContrasennasDelProceso().insert(clave, contrasenna);
    if (contrasenna.isEmpty())
        os::SecretStore::remove(clave);
    else
        os::SecretStore::store(clave, QStringLiteral("VeldaClient: FTP de la importación automática de recogidas"), contrasenna);
}

QString ContrasennaFTP::RecuperaDeFichero(const QString& fichero)
{
    if (!QFileInfo::exists(fichero))
        return {};
    try {
        core::IniFile ini(fichero);
        const QString seccion = QString::fromLatin1(SeccionFichero);
        if (!ini.sectionExists(seccion))
            return {};
        QString contrasenna;
        for (const QString& clave : ini.keys(seccion))
            if (contrasenna.isEmpty())
                contrasenna = ini.readString(seccion, clave);
        // The section is erased even if its values were empty, and the password is returned only
        // once the file has been saved without it.
        ini.eraseSection(seccion);
        ini.save();
        return contrasenna;
    } catch (const std::exception&) {
        return {};
    }
}
