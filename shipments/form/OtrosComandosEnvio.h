#pragma once

#include <QtCore/QString>

class TfEnvios;

// The shipment form's remaining commands on the shown shipment: a penalty chosen from the
// login's penalties ("tbtnPenalizarEnvio", "PA_PENALIZA_ENVIO"), the recipient on the map
// ("tbtnVerMapaDes"), the recipient's modifications ("tbtnModifDest"), the parcel editor
// ("tbtnBultosEd"). The shipment form owns it.
class OtrosComandosEnvio {
public:
    explicit OtrosComandosEnvio(TfEnvios& form);

    void RegistraComandos();

    // The penalties list's filter for the shipment kind: blank regional centre for "N", the
    // login's regional centre for "R", none otherwise.
    static QString FiltroPenalizaciones(const QString& TipoEnv, const QString& CodCentroRegional);

    void PenalizaEnvio();
    void VerMapaDestinatario();
    void ModificacionesEnvio();
    void ConsolidaBultos();

private:
    TfEnvios& m_form;
};
