#pragma once

#include <QtCore/QString>

// The shipments saved offline: tbEnviosLocal of the maintenance data module and its file in the
// per-login data folder, uploaded after every login. Once the server took the upload, the rows it
// refused alone stay in the file, with a message that counts the stored and the refused and says
// why; the file is deleted only when none remains. A refused login or a failure keeps it whole,
// with a message, for the next login.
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
