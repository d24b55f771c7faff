#pragma once

#include "platform/remoting/FtpClient.h"

#include <QtCore/QString>

// The backup server of the delivery notes as the general variables name it: "FTPHost",
// "FTPPort", "FTPUser", "FTPPassword" and "FTPDirectorio". A variable that is missing leaves its
// setting empty, the port at the standard one.
struct SitioBackup {
    remoting::FtpSite sitio;
    QString directorio; // used when not blank after trimming
};

// What a download of the backup file ended in.
enum class ResultadoDescarga { Descargado, ErrorConexion, ErrorDescarga };

// The site read from the server's general variables at each call: never from the cached ones,
// and the rows read are dropped afterwards. The authorities of the site's certificate are those
// the main channel trusts (the system's when it names none).
SitioBackup LeeSitioBackup();

// The backup file's name: the branch code and ".dmt"; empty for a code that is no plain name.
QString NombreFicheroBackup(const QString& codAgencia);

// Connects over explicit TLS, enters the remote folder when one is set and fetches the file into
// the folder under a temporary name, renamed onto carpeta/nombre when complete; the client is
// always disconnected. Nothing is shown or logged here.
ResultadoDescarga DescargaFicheroBackup(const SitioBackup& sitio, const QString& nombre, const QString& carpeta);
