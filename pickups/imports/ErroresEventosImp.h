#pragma once

#include <QtCore/QString>

// The "Error" text of a refused row of the incident and state imports: -1 a file without rows,
// -2 a user outside the pickup's destination branch, any other code the text of the event's own
// table.
QString TextoErrorEventoImp(int codigo, QString (*textoCodigo)(int));
