/*
 * Sets up a lookup window over tbConsVehiculos, with the grid prepared by MuestraCodigoYNombre
 * after the base creation step.
 */
#include "masterdata/TfManConsVehiculos.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsVehiculos::TfManConsVehiculos(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsVehiculos"_s);
    setWindowTitle(u"Consulta de vehículos"_s);
}

void TfManConsVehiculos::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    // V_DES names the table field, while the last argument is the text shown to the user.
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsVehiculos, u"V_DES"_s, u"Descripción"_s);
}
