#pragma once

#include <QtCore/QObject>

class TfEnvios;

// The shipment form's parcel commands: the detail of the shipment's parcels on the server
// ("tbtnDetalleBultos", TfEnviosBultos) and the editor of the parcels that go with the shipment
// when it is saved (TfEnviosBultosEd). The shipment form owns it.
class BultosEnvio : public QObject {
public:
    explicit BultosEnvio(TfEnvios& form);

    // Registers the detail command on its button of the form.
    void RegistraComandos();

    // Loads the shipment's parcels and shows them modally.
    void DetalleBultos();
    // Shows the parcel editor modally; whether it closed with Aceptar.
    bool EditaBultos();

private:
    TfEnvios& m_form;
};
