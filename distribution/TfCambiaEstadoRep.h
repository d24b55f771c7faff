#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"

class CampoCodigo;
class QPushButton;

namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

// "Cambio de estado por repartidor": one state recorded on the server on the shipments of the
// session's branch assigned in a date range to every courier or to those chosen
// ("PA_CAMBIA_ESTADO_REP").
class TfCambiaEstadoRep : public TfFormBase {
    Q_OBJECT

public:
    explicit TfCambiaEstadoRep(QWidget* parent = nullptr);

    void bAplicarClick();

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    widgets::ButtonEdit* beCodEstado = nullptr;
    widgets::TextEdit* edCodEstado = nullptr;
    QPushButton* bAplicar = nullptr;
    QPushButton* bCerrar = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;
    void CompruebaPermisos() override;

private:
    CampoCodigo* m_estado = nullptr;
};
