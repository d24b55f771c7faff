#pragma once

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PaginaRangoFechasPor.h"
#include "reports/statistics/agencies/FiltroEnviosPorAgencia.h"

class QCheckBox;

namespace widgets {
class RadioGroup;
}

// The filter panel of "Detalle de envíos por agencia de cargo, origen o destino"; each part writes
// its settings into the filter (Lee).
namespace informes {

// " Buscar por fecha de " ("Documentación", "Tránsito", "Entrega"; "Tránsito" chosen), "Desde" and
// "Hasta".
class PaginaFechasEnvPorAge : public PaginaRangoFechasPor {
    Q_OBJECT

public:
    explicit PaginaFechasEnvPorAge(QWidget* padre = nullptr);
    void Lee(FiltroEnviosPorAgencia& filtro) const;
    FechaEnviosPorAgencia Fecha() const;
};

// The branch grouped by (" Agencia ": "Agencias cargo", "Agencias origen", "Agencias destino"), the
// branches shown (" Mostrar agencias ": "Solo con envíos", "Solo sin envíos", "Todas"), the branches
// under "Todas" (group " Agencia ") and the kinds of shipment (" Tipo de envío ": "Local" unchecked,
// "Regional" and "Nacional" checked).
class PaginaAgenciasEnvPorAge : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaAgenciasEnvPorAge(QWidget* padre = nullptr);
    void Lee(FiltroEnviosPorAgencia& filtro) const;

    widgets::RadioGroup* rgAge = nullptr;
    widgets::RadioGroup* rgMostrar = nullptr;
    ListaConTodos Agencias;
    QCheckBox* chbLocal = nullptr;
    QCheckBox* chbReg = nullptr;
    QCheckBox* chbNac = nullptr;
};

} // namespace informes
