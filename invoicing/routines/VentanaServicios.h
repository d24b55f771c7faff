#pragma once

#include "invoicing/routines/TModoAperturaServ.h"

#include <QtCore/QString>

// What the service routines ask of the services form: the form implements it, and the routines
// reach the open form through the window registry.
class VentanaServicios {
public:
    virtual void setModoApertura(TModoAperturaServ modo) = 0;
    // The number box shows the service's number; empty for none.
    virtual void MuestraCodigoServicio(const QString& codigo) = 0;
    // The name boxes filled from the loaded header's codes, or emptied.
    virtual void RellenaNombres() = 0;
    virtual void LimpiaNombres() = 0;
    // Browse state: the number panel enabled, the header's boxes not.
    virtual void EstadoNavegacion() = 0;
    // The form's "Cancelar": the changes of the service and its lines dropped.
    virtual void CancelaServicio() = 0;

protected:
    ~VentanaServicios() = default;
};
