#pragma once

#include <QtCore/QString>

// The FTP password of the automatic pickup import, never written to the window's settings file:
// kept in the desktop's Secret Service when one answers, else held by this process alone, so that
// it is typed again once each time the program starts. Keyed by the site's user and host.
class ContrasennaFTP {
public:
    static QString Lee(const QString& usuario, const QString& host);
    static void Guarda(const QString& usuario, const QString& host, const QString& contrasenna);
    // A password an older settings file holds in clear (the section of the password field): read,
    // removed from the file and handed back; empty when there is none.
    static QString RecuperaDeFichero(const QString& fichero);

    static constexpr const char* SeccionFichero = "edContrasenna";
};
