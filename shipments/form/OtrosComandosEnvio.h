#pragma once

#include <QtCore/QString>

class TfEnvios;

// The shipment form's remaining commands on the shown shipment: the recipient on the map
// ("tbtnVerMapaDes"), the recipient's modifications ("tbtnModifDest"), the parcel editor
// ("tbtnBultosEd"). The shipment form owns it.
class OtrosComandosEnvio {
public:
    explicit OtrosComandosEnvio(TfEnvios& form);

    void RegistraComandos();

    void VerMapaDestinatario();
    void ModificacionesEnvio();
    void ConsolidaBultos();

private:
    TfEnvios& m_form;
};
