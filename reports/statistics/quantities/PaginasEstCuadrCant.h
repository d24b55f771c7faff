#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechas.h"

class QCheckBox;
struct FiltroEstCuadrCant;

namespace widgets {
class ComboBox;
class RadioGroup;
} // namespace widgets

// The filter tabs of the quantities pivot (TfEstCuadrCant), each writing its part of the settings.

// "Rango de fechas": the date searched by (cbbFechas "Tránsito" or "Entrega" in the group
// " Buscar por fecha de ") and the range ("&Desde" cdeDesde, "Hasta" cdeHasta).
class PaginaFechasCuadrante : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasCuadrante(QWidget* padre = nullptr);
    void Lee(FiltroEstCuadrCant& filtro) const;

    widgets::ComboBox* cbbFechas = nullptr;
};

// "&Datos": the dimension of the rows (rgFilas) and of the columns (rgColumnas), and the quantity
// (rgDatos).
class PaginaDatosCuadrante : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaDatosCuadrante(QWidget* padre = nullptr);
    void Lee(FiltroEstCuadrCant& filtro) const;

    widgets::RadioGroup* rgFilas = nullptr;
    widgets::RadioGroup* rgColumnas = nullptr;
    widgets::RadioGroup* rgDatos = nullptr;
};

// "&Tipo de servicio": the active service types by code (chlbTipoServ, a fixed-pitch font) under
// "Todos" (chbTipoServ).
class PaginaTipoServCuadrante : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaTipoServCuadrante(QWidget* padre = nullptr);
    // Fills the list from tbConsTipoServ, each item as "Todos" is.
    void Carga();
    void Lee(FiltroEstCuadrCant& filtro) const;
};

// "Tipo de envío": "Local" (chbLocal, unchecked), "Regional" (chbReg) and "Nacional" (chbNac).
class PaginaTipoEnvioCuadrante : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaTipoEnvioCuadrante(QWidget* padre = nullptr);
    void Lee(FiltroEstCuadrCant& filtro) const;

    QCheckBox* chbLocal = nullptr;
    QCheckBox* chbReg = nullptr;
    QCheckBox* chbNac = nullptr;
};
