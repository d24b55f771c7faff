/*
 * Fills the base list form with the code and name columns of tbConsClientes.
 */
#include "masterdata/TfManConsClientes.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsClientes::TfManConsClientes(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsClientes"_s);
    setWindowTitle(u"Consulta de clientes"_s);
}

void TfManConsClientes::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsClientes, u"V_NOM"_s, u"Nombre"_s);
}
