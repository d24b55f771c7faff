#pragma once

#include <QtCore/QString>

// The per-login folder under the working folder's kind folder ("ini" or "data"), with a trailing
// "/", created when missing: AGE<branch>/ then USU<user>/ (staff), CLI<customer>/ (customer),
// CLI<customer>/DEP<department>/ (department), nothing more for other kinds; the kind folder alone
// before a login. A separator inside a code becomes "_", so no code leads out of the folder.
QString DirectorioUsuario(const QString& carpeta);
// The same path without creating anything.
QString userFolderPath(const QString& carpeta);
