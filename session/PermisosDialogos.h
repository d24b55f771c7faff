#pragma once

#include <QtCore/QString>

class QPushButton;

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
}

// What the two profile dialogs ("Configurar perfiles", "Asignación de perfiles por usuario")
// share.

// The grid's standard set-up, rows neither inserted, appended nor deleted, no cancel on exit.
void PreparaRejillaPermisos(widgets::Grid& rejilla);
// The close query: OK is refused while "Aceptar" is disabled; with pending changes the user is
// asked to apply or to cancel them ("Confirmación", Yes and No) and the dialog closes only on Yes.
bool CierrePermitido(bool aceptar, const QPushButton& bAcepta, const dataset::MemTable& tabla);
// Sends the batch through the maintenance module's SQL command; a failure is shown and answers
// false.
bool EnviaSentencias(const QString& sql);
