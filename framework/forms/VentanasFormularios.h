#pragma once

#include <QtCore/QStringList>

// The framework's windows that the main window's actions open, in the window registry: the
// default report templates (TfRepDefecto) and the user's or branch's report variants
// (TfRepUsuAge). Registered at start-up; the classes registered are returned.
QStringList RegistraVentanasFormularios();
void DesregistraVentanasFormularios();
