#pragma once

#include <QtCore/QStringList>

class MainClientMenu;

// The session layer's windows that the main window's actions open, in the window registry: the
// historical database, the local workstation settings and the branch profiles (which list the
// branch user's main menu and its exceptions as they stand when the window opens). Registered at
// start-up with the other folders' windows; the classes registered are returned.
QStringList RegistraVentanasSesion(const MainClientMenu& menu);
void DesregistraVentanasSesion();

// Every folder's windows (the composition root's call).
QStringList RegistraVentanas(const MainClientMenu& menu);
void DesregistraVentanas();
