#pragma once

#include <QtCore/QString>

#include <optional>
#include <span>

namespace dataset {
class MemTable;
}

// An error text split at its first " - ": the code, and the rule identifier after it. A part that
// is no number is none; an empty text is code -1.
struct PartesErrorAdmision {
    std::optional<int> codigo;
    bool conRegla = false; // the text holds " - "
    std::optional<int> regla;
};
PartesErrorAdmision LeeErrorAdmision(const QString& texto);

// One condition line of a non-admission rule, by the column it reads (its display label leads
// the line).
struct CondicionAdmision {
    enum class Tipo {
        TipoServicio, // the column's value and the yes/no line of `otro`, when both are set
        Valor,        // the column's value, when set
        SiNo,         // "Sí" for "S", else "No", when set
        TipoUsuario,  // "Agencia", "Centro regional" or "Administrador" for "1" to "3", when set
        Transito,     // "Envío", "Recogida" or "Interciudad" for "P", "R" or "I", when set
        Comparacion,  // "mayor que", "menor que" or "igual que" and the amount of `otro`, when both are set
    };
    Tipo tipo;
    const char* campo;
    const char* otro = nullptr;
};

// base, followed, when the rules table holds the rule (I_ID), by two line breaks, the rule's
// description (V_DES) and one line for each condition it sets, in the order given; every line
// break a carriage return alone. The table's cursor does not move.
QString TextoReglaAdmision(const QString& base, std::optional<int> regla, const dataset::MemTable& reglas,
                           std::span<const CondicionAdmision> condiciones);

// The shipment save's admission error, given as text: the code, or for code 17 "17 - " and the
// identifier of the rule that refused the shipment (I_ID of the rules table
// tbConsVarGenNoAdmisionEnvios). Codes 1 to 59 give TextoErrorImportacion, 17 its detailed text:
// "Error en la admisión del envío", then, one line each after a carriage return, an empty line,
// the rule's description and each condition the rule sets, labelled with the field's display
// label; a rule the table does not hold adds nothing. An empty text, another code or a text that
// is no number gives "Excepción no controlada".
QString admissionErrorText(const QString& codigo, const dataset::MemTable& tablaNoAdmision);

// Shows admissionErrorText in a box titled "Error", with the error icon.
void MuestraErrorAdmision(const QString& codigo, const dataset::MemTable& tablaNoAdmision);
// The field of the destination group (the same name in the shipment row and a destination row)
// that a refusal code is about, where it is about one.
std::optional<QString> CampoErrorAdmision(int codigo);
