#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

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

    // The code of a refusal of the closing: a server exception of the class "CodedServerError"
    // whose message ends with the code; none for any other failure.
    static std::optional<int> CodigoRechazo(const QString& claseServidor, const QString& mensaje);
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
