#pragma once

class QLabel;
class QPushButton;

namespace widgets {
class TextEdit;
}

// The shipment form's header controls that its parts work on: the key's three edits, the search
// and reload buttons, the delivery note of a new shipment, the second addresses' button and the
// associated pickup.
struct CabeceraEnvio {
    widgets::TextEdit& meCodAgeCargo;
    widgets::TextEdit& meCodAgeOri;
    widgets::TextEdit& meAlbaran;
    QPushButton& bBuscarEnvio;
    QPushButton& bRefrescaTodo;
    QLabel& lbAlbaran;
    widgets::TextEdit& medbAlbaran;
    QPushButton& bVerDirecciones;
    widgets::TextEdit& cdbeCodRecAsoc;
    QPushButton& bRecAsoc;
};
