#pragma once

#include <QtCore/QString>

namespace dataset {
class MemTable;
}

// The shipment save's admission error, given as text: the code, or for code 17 "17 - " and the
// identifier of the rule that refused the shipment (I_ID of the rules table
// tbConsVarGenNoAdmisionEnvios). Codes 1 to 59 give TextoErrorImportacion, 17 its detailed text:
// "Error en la admisión del envío", then, one line each after a carriage return, an empty line,
// the rule's description and each condition the rule sets, labelled with the field's display
// label; a rule the table does not hold adds nothing. An empty text, another code or a text that
// is no number gives "Excepción no controlada".
QString admissionErrorText(const QString& codigo, const dataset::MemTable& tablaNoAdmision);

// Shows admissionErrorText in a box titled "Error".
void MuestraErrorAdmision(const QString& codigo, const dataset::MemTable& tablaNoAdmision);
