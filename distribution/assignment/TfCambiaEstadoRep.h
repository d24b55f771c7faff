#pragma once

#include "distribution/assignment/TfProcesoRepBase.h"
#include "framework/forms/ListaConTodos.h"

class CampoCodigo;

namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

// "Cambio de estado por repartidor": one state recorded on the server on the shipments of the
// session's branch assigned in a date range to every courier or to those chosen
// ("PA_CAMBIA_ESTADO_REP").
class TfCambiaEstadoRep : public TfProcesoRepBase {
    Q_OBJECT

public:
    explicit TfCambiaEstadoRep(QWidget* parent = nullptr);

    void bAplicarClick() override;

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;
    ListaConTodos Repartidores;
    widgets::ButtonEdit* beCodEstado = nullptr;
    widgets::TextEdit* edCodEstado = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    CampoCodigo* m_estado = nullptr;
};
