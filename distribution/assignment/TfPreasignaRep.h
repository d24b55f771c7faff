#pragma once

#include "distribution/assignment/TfProcesoRepBase.h"

namespace widgets {
class DateEdit;
}

// "Preasignación de repartidores": the shipments the session's branch delivers on a day given the
// couriers of their routes on the server ("PA_PREASIGNA_REP"), counted first and applied once the
// count is accepted.
class TfPreasignaRep : public TfProcesoRepBase {
    Q_OBJECT

public:
    explicit TfPreasignaRep(QWidget* parent = nullptr);

    // The text of the code a run that applies answers; a code of no known meaning still names it.
    static QString TextoErrorPreasignacion(int codigo);

    void bAplicarClick() override;

    widgets::DateEdit* cdeFechaEntrega = nullptr;

protected:
    void FormShow() override;
    void CargaAyudasTeclado() override;
};
