/*
 * Derives the login's folder from the session record at the moment of the call, so the same
 * argument gives another path after a new login. DirectorioUsuario adds the creation of the folder
 * to what userFolderPath computes.
 */
#include "base/DirectorioUsuario.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"

#include <QtCore/QDir>

namespace {

QString component(const char* prefix, QString code)
{
    // Works on its own copy of the code: "a/b" with the prefix "USU" gives "USUa_b/".
    code.replace(QLatin1Char('/'), QLatin1Char('_'));
    code.replace(QLatin1Char('\\'), QLatin1Char('_'));
    code.replace(QChar(0), QLatin1Char('_'));
    return QLatin1String(prefix) + code + QLatin1Char('/');
}

} // namespace

QString userFolderPath(const QString& carpeta)
{
    QString path = DirectorioAplicacion() + carpeta + QLatin1Char('/');
    if (!SesionActiva.CodAgencia.trimmed().isEmpty()) {
        path += component("AGE", SesionActiva.CodAgencia);
        // For "ini", branch 001, customer 25 and department 3, a department login gets
        // ini/AGE001/CLI25/DEP3/.
        switch (SesionActiva.TipoLogin) {
        case LoginKind::Branch: path += component("USU", SesionActiva.CodUsuario); break;
        case LoginKind::Customer: path += component("CLI", SesionActiva.CodCliente); break;
        case LoginKind::Department:
            path += component("CLI", SesionActiva.CodCliente) + component("DEP", SesionActiva.CodDepartamento);
            break;
        default: break;
        }
    }
    return path;
}

QString DirectorioUsuario(const QString& carpeta)
{
    const QString path = userFolderPath(carpeta);
    // mkpath also creates missing parent folders and accepts one that exists.
    QDir().mkpath(path);
    return path;
}
