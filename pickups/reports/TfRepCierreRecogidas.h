#pragma once

#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ListaConTodos.h"

#include <optional>

class QPushButton;

namespace widgets {
class DateEdit;
}

// "Cierre de recogidas": the server closes by hand the pickups of the ticked couriers of the
// session's branch for a day (MantenimientosService.CierreRecogidasManual). Shown modally.
class TfRepCierreRecogidas : public TfFormBase {
    Q_OBJECT

public:
    explicit TfRepCierreRecogidas(QWidget* parent = nullptr);

    // "Cerrar recogida".
    void bCierreRecClick();

    // The code a refusal of the closing carries at the end of its message, if any.
    static std::optional<int> CodigoRechazo(const QString& mensaje);
    // What the user reads for a refusal code, titled "Error".
    static QString TextoRechazo(int codigo);

    ListaConTodos Repartidores;
    widgets::DateEdit* cdeFecha = nullptr;
    QPushButton* bCierreRec = nullptr;
    QPushButton* bSalir = nullptr;

    void done(int result) override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
};
