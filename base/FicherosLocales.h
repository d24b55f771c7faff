#pragma once

#include <QtCore/QString>

#include <functional>

// The workstation's local files: where its settings live, and what becomes of a local file that
// cannot be read. Such a file is set aside whole (renamed beside itself with the date and time,
// never deleted), the user is told which file it was and where it went, and the program goes on
// as if it were missing. UI thread.

// The working folder + "ini/general.ini".
QString FicheroConfiguracionLocal();

// What a file set aside held.
enum class TipoFicheroLocal {
    // A copy of what the server gives again, or settings with defaults.
    Recuperable,
    // The shipments recorded offline: only this computer has them.
    EnviosLocales,
};

// Renames the file to its name + "." + yyyyMMdd-HHmmss (a number after a second one of the same
// second); the new path, or empty when it could not be renamed (it then stays as it was).
QString ApartaFichero(const QString& fichero);
// Sets the file aside and says so in a box titled "Información".
void ApartaFicheroDanado(const QString& fichero, TipoFicheroLocal tipo = TipoFicheroLocal::Recuperable);
// Runs lee, which reads the file; when the file cannot be read or decoded (core::IoError,
// core::FormatError, core::ConversionError, dataset::DatasetError) it is set aside and the answer is
// false. Other failures pass.
bool LeeFicheroLocal(const QString& fichero, const std::function<void()>& lee,
                     TipoFicheroLocal tipo = TipoFicheroLocal::Recuperable);
// The same for a settings file in INI form, which must be text first: a control character other
// than a tab or a line end (a broken or overwritten file) is a core::FormatError.
bool LeeIniLocal(const QString& fichero, const std::function<void()>& lee);
// core::FormatError when the file holds such a character; core::IoError when it cannot be read.
void CompruebaTextoIni(const QString& fichero);
