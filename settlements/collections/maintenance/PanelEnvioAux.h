#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace widgets {
class CurrencyEdit;
class TextEdit;
} // namespace widgets

namespace liquidaciones {

class AuxiliarMostrado;

// "Datos del envío": the shipment of the collection shown, read only: its dates, courier, weight,
// parcels, the amount of the kind, the service type and the sender's and recipient's blocks, with
// the names of their codes (MuestraDescripciones).
class PanelEnvioAux : public QWidget {
    Q_OBJECT

public:
    static constexpr auto Titulo = u"Datos del envío";

    PanelEnvioAux(AuxiliarMostrado& auxiliar, QWidget* padre = nullptr);

    // The shipment's values, or empty boxes without one.
    void Muestra();
    // The proof-of-delivery date of the shipment's key (dd/MM/yy), empty without one.
    static QString FechaPOD(const QString& ageCargo, const QString& ageOri, const QString& albaran);

    widgets::TextEdit* Campo(const QString& nombre) const;
    widgets::CurrencyEdit* cedbImporte = nullptr;

private:
    AuxiliarMostrado& m_auxiliar;
};

} // namespace liquidaciones
