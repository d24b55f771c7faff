#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

class QCheckBox;
class QPushButton;

namespace widgets {
class DateEdit;
}

// "Impresión de etiquetas de Recogidas": the labels of the shipments born of pickups, chosen by
// distribution route groups, routes and couriers for a date
// (ConsultasService.ConsultaImpresionEtiquetasAsociadas), printed on the label printer or on A4
// sheets. While a print runs its buttons are disabled and a second press does nothing.
class TfImprEtiquetasAsociadas : public TfFormBase {
    Q_OBJECT

public:
    explicit TfImprEtiquetasAsociadas(QWidget* parent = nullptr);

    // "Imprimir" (a4 false) and "Imprimir en A4".
    void bImprimirClick(bool a4);
    bool Imprimiendo() const { return m_imprimiendo; }

    ListaConTodos GruposRutaDis;
    ListaConTodos RutasDis;
    ListaConTodos Repartidores;
    widgets::DateEdit* cdeFecha = nullptr;
    QCheckBox* chbImprimirTodas = nullptr;
    QPushButton* bImprimir = nullptr;
    QPushButton* bImprimirA4 = nullptr;
    QPushButton* bCerrar = nullptr;

    void done(int result) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    // The labels of the table on the label printer, asking for one first when none is set; nothing
    // when the user cancels the local configuration.
    void imprime(bool a4);

    bool m_imprimiendo = false;
};
