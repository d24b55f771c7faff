#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The program's start-up.

// Never set by the program: the diagnostic log, the unrestricted designer and the reports
// button of the main window.
inline bool ModoDesarrollo = false;

// The working folder from the command line (the program path excluded): the last argument that
// names an existing folder, absolute and clean, with one trailing "/"; empty when none does.
QString DirectorioDeArgumentos(const QStringList& argumentos);
// Where the client works when no argument names a folder: VELDA_WORK_DIR, else
// ~/.local/share/velda-demo, made when missing, with one trailing "/". Never the program's folder.
QString DirectorioTrabajoDefecto();
// Sets the working folder from the application's command line, else the default one. A restart
// gives the folder again as its argument (ArgumentosReinicio).
void LeeDirectorioDatos();
// The client's exception classes, registered with the remote-object layer.
void RegistraExcepcionesCliente();
// The start-up before the message loop: working folder, date format, exception classes, the main
// window and the client data module, the splash. The main window shows when the splash has been
// visible for its second. The caller runs the message loop and then FinalizaArranque.
void Arranca();
void FinalizaArranque();
