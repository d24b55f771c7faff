#pragma once

#include "distribution/assignment/TfProcesoRepBase.h"
#include "framework/forms/ListaConTodos.h"

class CampoCodigo;

namespace widgets {
class ButtonEdit;
class DateEdit;
class TextEdit;
} // namespace widgets

// "Cambio de repartidor de envíos asignados": the shipments that one courier of the session's
// branch was assigned on a day, of the route exits and service types chosen, moved to another
// courier on the server ("PA_CAMBIA_REP").
class TfCambiaRepEnvAsig : public TfProcesoRepBase {
    Q_OBJECT

public:
    explicit TfCambiaRepEnvAsig(QWidget* parent = nullptr);

    void bAplicarClick() override;

    widgets::ButtonEdit* beCodRepOri = nullptr;
    widgets::TextEdit* edNomRepOri = nullptr;
    widgets::ButtonEdit* beCodRepDes = nullptr;
    widgets::TextEdit* edNomRepDes = nullptr;
    widgets::DateEdit* cdeFechaAsignacion = nullptr;
    ListaConTodos SalRuta;
    ListaConTodos TipoServ;

protected:
    void FormCreate() override;
    void FormShow() override;
    void CargaAyudasTeclado() override;

private:
    CampoCodigo* m_repOri = nullptr;
    CampoCodigo* m_repDes = nullptr;
};
