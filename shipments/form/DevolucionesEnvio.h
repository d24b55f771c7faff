#pragma once

#include "framework/base/appGlobales.h"

#include <QtCore/QString>

class TfEnvios;

// The shipment form's return commands: the return label e-mailed to the recipient or prepared in
// the return-label window ("tbtnGenEtiqDev"), the return pickup of a delivered shipment in the
// pickup form ("tbtnGenRec") and the associated shipment shown in the form
// ("tbtnVerEnvioAsoc"). The shipment form owns it.
class DevolucionesEnvio {
public:
    explicit DevolucionesEnvio(TfEnvios& form);

    // Registers every command on its button of the form.
    void RegistraComandos();
    // The return-label window's class, opened by class name from the window registry.
    static QString VentanaEtiqueta();

    void GeneraEtiquetaDevolucion();
    void GeneraRecogidaDevolucion();
    void VerEnvioAsociado();

    // The shown shipment's data for its return pickup, sides and notices crossed: the pickup
    // collects at the shipment's recipient and takes the goods back to its sender, on the next
    // working day of the collection place (asked from the server, Saturday excluded), with the
    // service type of "ServGenAutoDevD" and the shipment's return delivery note as CodEnvDev,
    // prefixed by the shipment's charge and origin branches as a 22-character shipment code.
    void PreparaDatosRecogida(TStructEnvioARec& Datos) const;

private:
    TfEnvios& m_form;
};
