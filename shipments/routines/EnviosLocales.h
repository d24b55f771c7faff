#pragma once

#include <QtCore/QString>

// The shipments saved offline: tbEnviosLocal of the maintenance data module and its file in the
// per-login data folder, uploaded after every login. The file is deleted only once the server
// took the upload; a refused login or a failure keeps it, with a message, for the next login.
// UI thread.

// DirectorioUsuario("data") + "tbEnviosLocal.dmt".
QString FicheroEnviosLocales();
// Opens tbEnviosLocal with the rows of the file, or empty when there is no file or it cannot be
// read: such a file is set aside whole with a message that says where (ApartaFicheroDanado).
void CargaEnviosLocales();
// Closes tbEnviosLocal and deletes the file.
void BorraEnviosLocales();
// Uploads the file's shipments, when there are any, under the progress window. Another server
// version raises EgoCambioVersion, before anything was sent; the file stays.
void GrabaEnviosLocales();
