#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

// Web pages of a form's record (a tracking page, a proof of delivery) from address templates kept
// in general variables.

// A value put into an address: percent-encoded, every byte but the unreserved letters, digits and
// "-._~", so that it cannot leave its place in the address.
QString CodificaValorDireccion(const QString& valor);

// The template with each "{NAME}" of the values replaced by its value, encoded; marks without a
// value stay as they are. Empty for an empty template.
using ValoresDireccion = QList<std::pair<QString, QString>>;
QString DireccionPlantilla(const QString& plantilla, const ValoresDireccion& valores);

// A record's date as the addresses carry it (dd/MM/yy), the same on every machine; empty without one.
QString FechaDireccion(const core::Variant& fecha);

// Hands the address to the browser when it is an http or https address with a host; any other is
// not opened. True when it was handed.
bool AbreDireccionWeb(const QString& direccion);
