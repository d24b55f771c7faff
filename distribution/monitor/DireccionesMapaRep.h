#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

#include <optional>

namespace dataset {
class MemTable;
}

// The addresses of the couriers' map pages under the base address of the general variable
// "URLMapas": one position, or a route of markers. Only an http or https base with a host gives
// an address.

// A coordinate as the positions store it: a decimal number with an optional leading minus.
bool CoordenadaMapa(const QString& valor);
// A position's date and time as the pages write it: the short date, a blank and "hh:mm:ss".
QString FechaHoraMapa(const core::Variant& fechaHora);

// One route marker, each value escaped: <marker fh="…" lat="…" lon="…" tipo="R"/>.
QString MarcadorRuta(const QString& fechaHora, const QString& latitud, const QString& longitud);
// "<markers>", the markers and "</markers>" in Windows-1252, in Base64 with the URL-safe alphabet
// ("-" and "_") and without padding.
QString CodificaMarcadores(const QString& marcadores);

// base?lat=…&lon=…&fecha=…&tipo=R&desc=Posición repartidor&dir=, every value percent-encoded, no
// "/" added before the "?"; none when the base is no web address or a coordinate no number.
std::optional<QString> DireccionPosicionRep(const QString& base, const QString& latitud, const QString& longitud, const QString& fechaHora);
// The base with a final "/", then "?b64=" and the encoded markers; none when the base is no web
// address.
std::optional<QString> DireccionRutaRep(const QString& base, const QString& marcadores);

// The value of "URLMapas" (V_NOM, V_VALOR) when it is a web address; otherwise none, after "No se
// encuentra la url de los mapas" (titled "Error").
std::optional<QString> BaseMapas(dataset::MemTable& variablesGenerales);
