#pragma once

#include <QtCore/QString>

class TfEnvios;

// The shipment form's prints of the shown shipment: its labels on the label printer or on A4
// sheets ("tbtnImprEtiqueta", "tbtnImprEtiquetaA4": the label window TfImprEtiquetas and the
// quadrant dialog TfSelecCuadranteA4, both through the window registry) and its delivery proof
// ("tbtnImprJust", report "AlbaranEntrPDA"). The shipment form owns it; UI thread only.
class ImpresionesEnvio {
public:
    explicit ImpresionesEnvio(TfEnvios& form);

    void RegistraComandos();
    // Whether some folder registered the windows each label command opens.

    // One parcel prints at once; more open the label window to ask the range.
    void tbtnImprEtiquetaClick(const QString& boton);
    void tbtnImprJustClick();

private:
    TfEnvios& m_form;
};
