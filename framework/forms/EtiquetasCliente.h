#pragma once

#include <QtCore/QString>

// Which label templates a customer's shipments print with, and the local settings window that the
// label printing opens when no label printer is set.

// Report template identifiers of the label catalogue; 0 is none.
struct TEtiquetasCliente {
    int Etiqueta = 0;
    int EtiquetaDev = 0;
    bool ImprimeEtiquetaDev = false;
    int EtiquetaRec = 0;
    int EtiquetaInt = 0;
    bool operator==(const TEtiquetasCliente&) const = default;
};

// The local label models, then, for branch, customer and department logins, the customer's own:
// the return label when the customer prints return labels for associated returns; for a customer
// or department login the customer's exception of label printing, else (with no local shipment
// label) the customer's labels; for a branch user the shipment label only without a local one, the
// pickup and international labels always.
TEtiquetasCliente ObtieneEtiquetasCliente(const QString& ageCargo, const QString& cliente);

// Loads the label report of the transit kind with the customer's template of that kind:
// "ConsImprEtiqInt" for "I", "ConsImprEtiqRec" for "R", "ConsImprEtiq" otherwise; the report
// reads the label rows of tbConsImprEtiq.
void CargaInformeEtiquetas(const QString& transito, const TEtiquetasCliente& etiquetas);

// Opens the local settings window modally with the menu name and caption (its title and rights);
// whether the user accepted.
bool AbreConfiguracionLocal(const QString& nomMenu, const QString& captionMenu);
