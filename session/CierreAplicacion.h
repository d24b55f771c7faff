#pragma once

class QDialog;
class QEvent;

// What the dialogs that stand between the user and the program (re-login, reconnection) do when
// left without OK: ask "¿Está seguro de que desea cerrar la aplicación?" and on Yes end the
// process at once with exit code 0 (no logout, nothing saved), through the client data module's
// way of ending when there is one. Answers whether the user said Yes; it returns only where the
// process end was replaced (tests), and the dialog is then rejected.
bool ConfirmaCierreAplicacion(QDialog& dialogo);

// Minimising such a dialog minimises the whole application: call from its changeEvent.
void MinimizaAplicacion(QDialog& dialogo, const QEvent* event);
