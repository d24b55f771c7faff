#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>

class RecDestinosOutStructArray;

namespace dataset {
class MemTable;
}

// The texts of the pickup procedures' and methods' error codes and the boxes that show them. Each
// text is one lookup in the named tables of the contract's error texts; every box has the
// information icon and the caption "Error".

QString TextoErrorRecogida(int codigo);
// Led, for a destination number above 0, by "Error en el destino nº %s:" and two line breaks.
QString TextoErrorDestinoRecogida(int codigo, int numDestino);
QString TextoErrorEstadoRecogida(int codigo);
QString TextoErrorPODRecogida(int codigo);
QString TextoErrorRecFija(int codigo);
QString TextoErrorEdicionRecogida(int codigo);
QString TextoErrorIncidenciaRec(int codigo);
QString TextoErrorActuacionRec(int codigo);
QString TextoErrorLeeActuacionRec(int codigo);
QString TextoErrorResuelveIncRec(int codigo);
QString TextoErrorGrabaComprobanteRec(int codigo);
QString TextoErrorBorraComprobanteRec(int codigo);

// The texts the boxes below show. An error text is "code" or "code - rule id" (the non-admission
// rule's I_ID in reglas, tbConsVarGenNoAdmisionRecogidas); an empty text is code -1. A text, or a
// part of it, that is no number is a core::ConversionError.
// Codes 1 to 14 and 16 to 38: TextoErrorRecogida; 15: the pickup's admission message with the
// rule's conditions; any other: "Excepción no controlada".
QString TextoMuestraErrorRecogida(const QString& error, const dataset::MemTable& reglas);
// Every code of TextoErrorDestinoRecogida but 3: its text; 3: "Error en la admisión del destino
// nº %s:" with the destination's rule; any other: "Excepción no controlada".
QString TextoMuestraErrorDestinoRecogida(const QString& error, const dataset::MemTable& reglas, int numDestino);
// Codes 1 to 13: TextoErrorRecFija; any other: "Excepción no controlada".
QString TextoMuestraErrorRecFija(int codigo);

void MuestraErrorRecogida(const QString& error, const dataset::MemTable& reglas);
void MuestraErrorDestinoRecogida(const QString& error, const dataset::MemTable& reglas, int numDestino);
// The code as text (a core::ConversionError when it is no number).
void MuestraErrorEstadoRecogida(const QString& codigo);
void MuestraErrorPODRecogida(const QString& codigo);
void MuestraErrorRecFija(int codigo);

// What the refusal of a pickup save shows it with: the non-admission rules, the destinations
// (tbRecDestinos, the pickup's own recipient being destination 1 before them) and the positioning
// of the destination panel on a destination's I_ID.
struct ContextoErroresRecogida {
    const dataset::MemTable& reglas;
    const dataset::MemTable& destinos;
    std::function<void(int idDestino)> seleccionaDestino;
};

// The refusal of GrabaRecogida: the pickup's code (with intIdNoAdmOut for 15) when it is not 0,
// then the first destination whose code is not 0 (with its intIdNoAdmOut for 3), after the panel
// was positioned on it, with its number: its row in destinos plus one. The caller puts its rows
// back into edit mode.
void MuestraErroresRecogida(int intCodErrorOut, int intIdNoAdmOut, const std::optional<RecDestinosOutStructArray>& arrRecDestinosOut,
                            const ContextoErroresRecogida& contexto);
