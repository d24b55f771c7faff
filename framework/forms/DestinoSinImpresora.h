#pragma once

#include "platform/core/Registry.h"

#include <QtCore/QString>

class QWidget;

// Where a print goes on a workstation without an installed printer: after saying so, the PDF file
// the user names (reporting::NoPrinterDestination).
extern const QString kSinImpresoraInstalada;
QString FicheroPdfSinImpresora(const QString& documento, QWidget* padre);
core::Registration RegistraDestinoSinImpresora();
