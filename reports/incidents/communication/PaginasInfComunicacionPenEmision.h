#pragma once

#include "framework/forms/PaginaRangoFechas.h"
#include "framework/forms/RangoClientes.h"
#include "reports/incidents/communication/FiltroInfComunicacionPenEmision.h"

class QCheckBox;
class QLineEdit;

namespace widgets {
class RadioGroup;
}

// The three groups of the pending-issue communication's filter panel, each writing its settings
// into FiltroInfComunicacionPenEmision (Lee).
namespace comunicaciones {

// " Rango de fechas": " Buscar por fecha de " ("Tránsito", "Entrega"; "Entrega" to begin with),
// "&Desde" and "Hasta".
class PaginaFechasPenEmision : public PaginaRangoFechas {
    Q_OBJECT

public:
    explicit PaginaFechasPenEmision(QWidget* padre = nullptr);

    void Lee(FiltroInfComunicacionPenEmision& filtro) const;

    widgets::RadioGroup* rgBusqFecha = nullptr;
};

// " Clientes ": "Todos" (checked) disables "Desde", "Hasta" and "Lista" with their labels.
class PaginaClientesPenEmision : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaClientesPenEmision(QWidget* padre = nullptr);

    void chbClientesClick();
    void Lee(FiltroInfComunicacionPenEmision& filtro) const;

    QCheckBox* chbClientes = nullptr;
    RangoClientes clientes;
};

// " Rango de albaranes ": "Desde" and "Hasta", digits only, each padded with zeros to 10 when left.
class PaginaAlbaranesPenEmision : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaAlbaranesPenEmision(QWidget* padre = nullptr);

    // The exit of either edit: a text typed short gets its leading zeros.
    static void meDesdeAlbaranExit(QLineEdit& edit);
    void Lee(FiltroInfComunicacionPenEmision& filtro) const;

    QLineEdit* meDesdeAlbaran = nullptr;
    QLineEdit* meHastaAlbaran = nullptr;
};

} // namespace comunicaciones
