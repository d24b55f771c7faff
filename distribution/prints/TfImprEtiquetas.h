#pragma once

#include "framework/forms/TfFormBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Impresión de etiquetas": prints the parcel labels of the shipment loaded in the maintenance
// data module (tbEnvios) on the workstation's label printer, for a range of parcels, with the
// template of the shipment's customer and transit kind, optionally on A4 sheets, and the labels of
// the shipment's return when asked and the customer wants them. UI thread only.
class TfImprEtiquetas : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprEtiquetas(QWidget* parent = nullptr);

    bool ImprimeA4() const { return m_imprimeA4; }
    void setImprimeA4(bool a4) { m_imprimeA4 = a4; }
    bool ImprimeDevolucion() const { return m_imprimeDevolucion; }
    void setImprimeDevolucion(bool devolucion) { m_imprimeDevolucion = devolucion; }
    // "I" internal labels, "R" pickup labels, anything else the standard ones.
    const QString& Transito() const { return m_transito; }
    void setTransito(const QString& transito) { m_transito = transito; }
    // The total and the range 1 to it, as the showing sets them from the shipment.
    void setTotalBultos(int total);

    // "Imprimir" (F12). A second press while one runs is ignored.
    void bAceptaClick();

    QLabel* lbTB = nullptr;
    QLineEdit* meDesde = nullptr;
    QLineEdit* meHasta = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The labels of the range; whether they were printed.
    bool imprimeEtiquetas(int& saltadas);
    void imprimeDevoluciones();

    bool m_imprimeA4 = false;
    bool m_imprimeDevolucion = false;
    QString m_transito;
    bool m_imprimiendo = false;
};

// Loads the shipment (charge branch and delivery note, the user choosing among several) and prints
// its labels: a shipment of one parcel at once, any other through the window for the range. The
// window takes the caller's menu name and caption and the transit kind; nothing when not found.
void ImprimeEtiquetasEnvio(const QString& ageCargo, const QString& albaran, const QString& nomMenu, const QString& captionMenu,
                           const QString& transito = {});
