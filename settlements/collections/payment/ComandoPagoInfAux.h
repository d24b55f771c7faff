#pragma once

#include "settlements/collections/payment/PagoInfAux.h"

#include <QtCore/QObject>

#include <optional>

class ComandosFormulario;
class QAction;
class TfInfAux;

namespace liquidaciones {

// "Pago" and "Pago al remitente" of the collections window in its payment mode: the marked rows
// the grid shows paid by transfer, or by cheques printed with their payment letters or alone, each
// run recorded by PA_GRABA_PAGOS_ENV_AUX with the numbers printed; the letters of the cheques
// printed alone follow from the server's records once their run is saved. The rows of a run the
// server refused stay in the list, refreshed, and the message says nothing was paid.
class ComandoPagoInfAux : public QObject {
    Q_OBJECT

public:
    explicit ComandoPagoInfAux(TfInfAux& ventana);

    // Binds the two buttons to the command.
    void Registra(ComandosFormulario& comandos, QAction& pago, QAction& alRemitente);
    // Enabled in the payment mode with "LE" on the window's entry.
    void HabilitaBotones(bool escritura);

    void Paga(bool alRemitente);

private:
    struct Datos;

    QList<TEnvioAPagar> CargaEnviosAPagar(bool alRemitente, bool agruparCli, core::Amount& total) const;
    bool ImprimeTalones(const Datos& d, const RepartoTalones& reparto);
    bool ImprimeTalonesRun(const Datos& d, const QList<TEnvioAPagar>& envios, bool conCartas);
    void CargaDatosCartasPago(const Datos& d, const QList<TImporteAgrupado>& talones);
    void ImprimeCartasPago(const Datos& d, const QList<TEnvioAPagar>& envios);
    // Records a run; false when the server refused it or could not be reached (the list refreshed).
    bool PagaEnvios(const Datos& d, const QList<TEnvioAPagar>& envios, bool talon, const QStringList& numeros);
    void DesmarcaNoSeleccionados(const QList<TEnvioAPagar>& envios);

    TfInfAux& m_ventana;
    QAction* m_pago = nullptr;
    QAction* m_alRemitente = nullptr;
};

} // namespace liquidaciones
