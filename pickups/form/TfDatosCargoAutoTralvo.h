#pragma once

#include "framework/forms/TfFormBase.h"

class QLineEdit;
class QPushButton;

namespace widgets {
class CurrencyEdit;
}

// "Datos del cargo": the number of shipments, the parcels and the weight a finishing state of a
// Tralvo pickup asks for, filled by the caller and read back on the OK result.
class TfDatosCargoAutoTralvo : public TfFormBase {
    Q_OBJECT

public:
    struct Datos {
        int envios = 0;
        double peso = 0;
        int bultos = 0;
    };

    explicit TfDatosCargoAutoTralvo(QWidget* parent = nullptr);

    void setDatos(const Datos& datos);
    // What the edits hold; a count that is no number reads 0.
    Datos datos() const;

    // The dialog shown modally over datos; true, with the values read back, on the OK result.
    static bool Pide(QWidget* padre, Datos& datos);

    QLineEdit* meNumEnvios = nullptr;
    QLineEdit* meBul = nullptr;
    widgets::CurrencyEdit* cePeso = nullptr;
    QPushButton* bAcepta = nullptr;
    QPushButton* bCancela = nullptr;
};
