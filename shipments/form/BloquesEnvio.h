#pragma once

#include <QtCore/QString>
#include <QtWidgets/QFrame>

class CampoCodigo;
class EnlacesEnvio;
class QGridLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;

namespace widgets {
class ButtonEdit;
} // namespace widgets

// The origin and destination blocks of the shipment page side by side, and the current extra
// destination's block in the destination's place: each with its name, street, number, town,
// postcode, telephone and serving branch, the recipient's e-mails and country, and the notice
// buttons of the sender and of the recipient. Made in the page's column; the page owns them.
struct BloquesEnvio {
    static constexpr auto PanelOriDest = u"pnEnvioOriDest";
    static constexpr auto PanelDestinos = u"pnEnvioDestinoPosDestinos";
    static constexpr auto Emails = u"cdbeDirEmails";
    static constexpr auto EtiquetaEmails = u"lbEmails";
    static constexpr auto Kilometros = u"edKmsCanDes";
    static constexpr auto BotonAvisosRem = u"bAvisosRem";
    static constexpr auto BotonAvisosDes = u"bAvisosDes";

    // An address block's edits.
    struct Bloque {
        QLineEdit* codPostal = nullptr;
        widgets::ButtonEdit* poblacion = nullptr;
        widgets::ButtonEdit* nombre = nullptr;
        widgets::ButtonEdit* direccion = nullptr;
        QLineEdit* numero = nullptr;
        // The origin's and destination's (the extra destination's is not kept).
        QLineEdit* telefono = nullptr;
        QLineEdit* codPoblacion = nullptr;
    };

    // The code fields belong to dueno; the blocks go at the foot of the column of padre, their
    // editors bound through enlaces.
    BloquesEnvio(QObject& dueno, QWidget& padre, EnlacesEnvio& enlaces);

    QWidget* oriDest = nullptr;
    QFrame* origen = nullptr;
    QWidget* origenPos = nullptr;
    QFrame* destino = nullptr;
    QWidget* destinoPos = nullptr;
    QWidget* destinoDestinos = nullptr;
    QLabel* etiquetaEmails = nullptr;
    QLineEdit* emails = nullptr;
    QLineEdit* kilometros = nullptr;
    QPushButton* avisosRem = nullptr;
    QPushButton* avisosDes = nullptr;
    Bloque bloqueOri, bloqueDes, bloqueDestinos;
    CampoCodigo *ageOri = nullptr, *ageDes = nullptr, *pais = nullptr;
    // The extra destination's.
    CampoCodigo *ageDesDestinos = nullptr, *paisDestinos = nullptr;

private:
    // The destination block's e-mails, country and hidden kilometres, from row filaDes of its grid.
    void completaDestino(QObject& dueno, EnlacesEnvio& enlaces, QGridLayout* fDes, int filaDes);
    // The current extra destination, in place of the shipment's destination while several are shown.
    void creaDestinos(QObject& dueno, EnlacesEnvio& enlaces);
};
