/*
 * Fills the base list form with the code and name columns of tbCliDep.
 */
#include "masterdata/TfManCliDep.h"

#include "data/TfcdmMantenimientos.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManCliDep::TfManCliDep(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManCliDep"_s);
    setWindowTitle(u"Mantenimiento de departamentos"_s);
}

void TfManCliDep::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmMantenimientos);
    MuestraCodigoYNombre(*this, fcdmMantenimientos->tbCliDep, u"V_NOM"_s, u"Nombre"_s);
}
