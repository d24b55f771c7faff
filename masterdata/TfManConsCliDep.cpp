/*
 * Fills the base list form with the code and name columns of tbConsCliDep.
 */
#include "masterdata/TfManConsCliDep.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsCliDep::TfManConsCliDep(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsCliDep"_s);
    setWindowTitle(u"Consulta de departamentos"_s);
}

void TfManConsCliDep::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsCliDep, u"V_NOM"_s, u"Nombre"_s);
}
