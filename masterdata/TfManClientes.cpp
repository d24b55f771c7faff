/*
 * Fills the base list form with the code and name columns of tbClientes.
 */
#include "masterdata/TfManClientes.h"

#include "data/TfcdmMantenimientos.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManClientes::TfManClientes(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManClientes"_s);
    setWindowTitle(u"Mantenimiento de clientes"_s);
}

void TfManClientes::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmMantenimientos);
    MuestraCodigoYNombre(*this, fcdmMantenimientos->tbClientes, u"V_NOM"_s, u"Nombre"_s);
}
