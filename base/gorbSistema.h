#pragma once

#include "platform/core/Variant.h"
#include "platform/os/Registry.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Folders, files, the desktop's opener, the registry stand-in, system information and the
// message box of the gorb library.

// Message-box flags and results: the Windows codes, which callers add up and compare.
inline constexpr int MB_OK = 0;
inline constexpr int MB_OKCANCEL = 1;
inline constexpr int MB_YESNOCANCEL = 3;
inline constexpr int MB_YESNO = 4;
inline constexpr int MB_ICONERROR = 16;
inline constexpr int MB_ICONQUESTION = 32;
inline constexpr int MB_ICONWARNING = 48;
inline constexpr int MB_ICONINFORMATION = 64;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The working folder with a trailing "/": the one the start-up chose, else the program's folder.
QString DirectorioAplicacion();
// Set by the start-up from the command line; an empty folder goes back to the program's folder.
void setDirectorioAplicacion(const QString& folder);

QString IncluyeBarra(const QString& path);
QString IncluyeBarraURL(const QString& address);

// What a restart gives the program: the working folder the start-up chose, so that the new process
// works in the same one; none while the program's folder is the working folder.
QStringList ArgumentosReinicio();
// Starts the program again with ArgumentosReinicio and ends this process at once with exit code 0.
[[noreturn]] void ReiniciaAplicacion();
// Failures to hand the name over are shown in a box titled "Información".
void AbreFichero(const QString& fileName);
// Only http and https addresses are opened; anything else is ignored.
void AbreURL(const QString& address);
// Deletes the files directly inside the folder, then the folder when it is left empty.
void BorraDirectorio(const QString& folder);
// Overwrites the destination and creates its missing folders; failures are not reported. The
// copy goes to a temporary name first, so a failed copy leaves the old destination in place.
void CopiaFichero(const QString& source, const QString& destination);
// Empty when the file cannot be read.
QByteArray LeeFichero(const QString& fileName);
// Size in whole KB; -1 when there is no such file.
qint64 TamanoFicheroKB(const QString& fileName);
// At most 15 characters; core::Exception when the system refuses.
QString NombreEquipo();
QString DireccionIPLocal();
// The folder above the program's own unless the registry store says otherwise, with a trailing "/".
QString DirectorioProgramas();
// Text or integer; the empty text when the key or value is missing or of another kind.
core::Variant LeeValorRegistro(os::RootKey root, const QString& keyPath, const QString& valueName);
// The default printer; empty when there is none.
QString ImpresoraActual();
// On Linux the major version of the kernel.
int VersionWindows();
// A modal box with the sum of an icon flag and a button flag; returns the code of the button
// pressed (IDOK, IDCANCEL, IDYES, IDNO). The text is plain; a carriage return alone, as a line
// feed or both, breaks the line.
int MuestraMensaje(const QString& caption, const QString& text, int iconFlags, int buttonFlags);
