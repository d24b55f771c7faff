#pragma once

#include "settlements/couriers/invoicing/form/SeleccionFactRep.h"

#include <QtCore/QObject>

namespace dataset {
class MemTable;
}

namespace liquidaciones {

// What "Calcular" would recompute (FacturasRepNumReg).
struct CuentaFactRep {
    int envios = 0;
    int recogidas = 0;
    bool repartidoresLiquidados = false;
};

// The courier invoicing's state beside its controls: the choices its pages write, the computed
// rows (tbFactRep, filled only from FiltroFactRep's stream) and the all-marked flag of "Marcar
// todos".
class ModeloFactRep : public QObject {
    Q_OBJECT

public:
    explicit ModeloFactRep(QObject* padre = nullptr);

    SeleccionFactRep& Seleccion() { return m_seleccion; }
    const SeleccionFactRep& Seleccion() const { return m_seleccion; }
    bool& TodosMarcados() { return m_todosMarcados; }
    dataset::MemTable& Tabla() const;

    // FiltroFactRep for the choices, its stream loaded into the table (empty with its columns when
    // the stream holds none).
    void Aplica();
    // FacturasRepNumReg for the choices.
    CuentaFactRep Cuenta() const;

private:
    SeleccionFactRep m_seleccion;
    bool m_todosMarcados = false;
};

} // namespace liquidaciones
