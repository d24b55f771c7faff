#pragma once

#include <QtCore/QString>

class QLineEdit;
class EnvioMostrado;
template <class Modelo>
struct ContextoPagina;

namespace envios {
class PaginaEnvio;
} // namespace envios

// The shipment form's prints of the shown shipment: its labels on the label printer or on A4
// sheets ("tbtnImprEtiqueta", "tbtnImprEtiquetaA4": the label window TfImprEtiquetas and the
// quadrant dialog TfSelecCuadranteA4, both through the window registry) and its delivery proof
// ("tbtnImprJust", report "AlbaranEntrPDA"). The shipment form owns it; UI thread only.
class ImpresionesEnvio {
public:
    // envio: the shipment page, whose toolbar holds the buttons and whose transit box the labels
    // print; cargo, origen, albaran: the header's key edits, whose shipment the proof prints.
    ImpresionesEnvio(ContextoPagina<EnvioMostrado>& pagina, envios::PaginaEnvio& envio, const QLineEdit& cargo, const QLineEdit& origen,
                     const QLineEdit& albaran);

    // The commands on their buttons, each naming the windows of other folders it opens.
    void RegistraComandos();

    // One parcel prints at once; more open the label window to ask the range.
    void tbtnImprEtiquetaClick(const QString& boton);
    void tbtnImprJustClick();

private:
    // The opening of a command on the shown shipment: false without one.
    bool preparaComando() const;

    ContextoPagina<EnvioMostrado>& m_pagina;
    envios::PaginaEnvio& m_envio;
    const QLineEdit& m_cargo;
    const QLineEdit& m_origen;
    const QLineEdit& m_albaran;
};
