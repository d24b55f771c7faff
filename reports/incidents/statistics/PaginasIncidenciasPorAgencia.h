#pragma once

#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/PaginaRangoFechasPor.h"
#include "reports/incidents/statistics/FiltroIncidenciasPorAgencia.h"

class QCheckBox;

namespace widgets {
class CurrencyEdit;
class RadioGroup;
} // namespace widgets

// The filter tabs of "Estadística de incidencias"; each writes its settings into the filter (Lee).
namespace informes {

// "Rango de fechas": " Buscar por fecha de " ("Tránsito", "Entrega"), "&Desde" and "Hasta".
class PaginaFechasIncPorAge : public PaginaRangoFechasPor {
    Q_OBJECT

public:
    explicit PaginaFechasIncPorAge(QWidget* padre = nullptr);
    void Lee(FiltroIncidenciasPorAgencia& filtro) const;
    FechaIncidenciasPorAgencia Fecha() const;
};

// "Desti&no": the destination branches under "Todas".
class PaginaDestinoIncPorAge : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    explicit PaginaDestinoIncPorAge(QWidget* padre = nullptr);
};

// "&Incidencias" and "&Actuaciones": the two states of the records (" Estado de las incidencias "
// "Resueltas"/"Sin resolver", " Estado de las actuaciones " "Leídas"/"Sin leer", the second checked),
// how many a shipment has (" Número de … " "Sólo una"/"Más de una") and their types under "Todas".
class PaginaEstadosIncPorAge : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    struct Nombres {
        NombresListaConTodos lista;
        QString grupo;
        std::pair<QString, QString> primero, segundo;
        QString numero, textoNumero;
    };
    static Nombres Incidencias();
    static Nombres Actuaciones();

    PaginaEstadosIncPorAge(const Nombres& nombres, QWidget* padre = nullptr);
    // The first box checked, the second, and "Sólo una".
    bool Primero() const;
    bool Segundo() const;
    bool SoloUna() const;

    QCheckBox* chbPrimero = nullptr;
    QCheckBox* chbSegundo = nullptr;
    widgets::RadioGroup* rgNumero = nullptr;
};

// "Tipo de en&víos": "Local" (unchecked), "Regional" and "Nacional" (checked).
class PaginaTiposEnvioIncPorAge : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaTiposEnvioIncPorAge(QWidget* padre = nullptr);
    void Lee(FiltroIncidenciasPorAgencia& filtro) const;

    QCheckBox* chbLocal = nullptr;
    QCheckBox* chbReg = nullptr;
    QCheckBox* chbNac = nullptr;
};

// "&Porcentaje mínimo": "Porcentaje mínimo a mostrar" (cePorcentaje, a number in the session's
// money format).
class PaginaPorcentajeIncPorAge : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaPorcentajeIncPorAge(QWidget* padre = nullptr);
    // The value typed (the text being typed taken first), 0 when empty.
    double Porcentaje() const;

    widgets::CurrencyEdit* cePorcentaje = nullptr;
};

} // namespace informes
