#pragma once

#include "base/DirectorioUsuario.h"

#include <QtCore/QString>

namespace dataset {
class MemTable;
}
namespace widgets {
class BarManager;
}

// The local files of a working folder: the per-login folders, the workstation's settings
// ("ini/general.ini"), the last login ("ini/login.ini"), the bar layouts, the user configuration
// read from CONF_USUARIO and the single-session lock. UI thread only.

// "ini/general.ini" into the label printer, label models and scan sounds. A label model that is
// not an integer is a core::ConversionError.
void LeeConfiguracionLocal();
// "ini/login.ini" into the last-login codes; without the file nothing changes.
void LeeLoginIni();
void GuardaLoginIni();
// Empties the three keys (they stay in the file).
void BorraLoginIni();

// The bar layout in the per-login "ini" folder + nombre + extension.
void GuardaBarras(const widgets::BarManager& barras, const QString& nombre, const QString& extension);
// False when the folder or the file does not exist.
bool CargaBarras(widgets::BarManager& barras, const QString& nombre, const QString& extension);

// Fetches the login's user configuration, keeps its rows in line with the login's models (the
// changes reach the server only in the current database) and reads the window settings from it.
void CargaConfUsuario(dataset::MemTable& tabla);

// The lock name of the login on the working folder; empty for login kinds 3 and above.
QString NombreSesionUnica();
// Takes the login's single-session lock for the rest of the process; true when another process
// holds it already or it cannot be taken.
bool CompruebaSesionUnica();
// Gives the lock back (re-login as someone else; tests).
void LiberaSesionUnica();
// The text of the information box that refuses a second session ("Información"), translated.
QString TextoSesionUnica();
