#pragma once

#include "framework/forms/TfMarcaActuInciErrorBase.h"

class EnviosErrorStructArray;

// "Listado de errores": the shipments the server did not communicate pending arrival, each with its
// key, its code (hidden) and the text of the code; "Cerrar" closes it.
class TfListadoErrorComIncPenLleg : public TfMarcaActuInciErrorBase {
    Q_OBJECT

public:
    explicit TfListadoErrorComIncPenLleg(QWidget* parent = nullptr);

    // The text of a refusal's code: -1 and -2 the communication's own, any other the state-change
    // text of the shipment routines.
    static QString TextoError(int codigo);
    void setListadoErrorComIncPenLLeg(const EnviosErrorStructArray& rechazados);
};
