#pragma once

#include <QtCore/QString>

// The texts of the pickup procedures' error codes and the boxes that show them.

// The text of a code of "PA_GRABA_ESTADO_RECOGIDA"; "Error desconocido" for another code.
QString TextoErrorEstadoRecogida(int codigo);
// The text of the code (a number in text) in an "Error" box.
void MuestraErrorEstadoRecogida(const QString& codigo);
