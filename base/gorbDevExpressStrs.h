#pragma once

// The Spanish texts of the UI platform: each routine installs one table of replacements into the
// widget library (the texts it shows in English until then), each text loaded through the message
// catalogue in force. The client data module runs the six once, in this order, at start.

void TraduceTextosRejilla();
void TraduceTextosFiltro();
// Also puts Qt's own Spanish texts (standard dialogs, buttons, the edit menus) in force.
void TraduceTextosEditores();
void TraduceTextosBarras();
void TraduceTextosPivot();
void TraduceTextosImpresion();
// The six above, in their order.
void TraduceTextosPlataforma();

// Takes Qt's Spanish texts out again (tests that installed them).
void removeQtSpanishTranslations();
