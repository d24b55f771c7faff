/*
 * Fills the base list form with the code and name columns of tbConsAgencias.
 */
#include "masterdata/TfManConsAgencias.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsAgencias::TfManConsAgencias(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsAgencias"_s);
    setWindowTitle(u"Consulta de agencias"_s);
}

void TfManConsAgencias::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsAgencias, u"V_NOM"_s, u"Nombre"_s);
}
