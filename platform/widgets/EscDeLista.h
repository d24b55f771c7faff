#pragma once

namespace widgets {

// Whether the Esc being handled was taken by an open drop-down list (a combo box's, a menu's).
// The window system sends the key to the window, whose focus stays on the combo box while its
// list shows: the list hides on the key's shortcut override, and the window's Esc (a shortcut, a
// key handler) comes after it and must then leave the window open. Noted for the key being
// handled, cleared once the event loop goes on.
bool EscTomadaPorLista();

// Installs the watch on the application (once), before the first key a window handles.
void VigilaEscListas();

} // namespace widgets
