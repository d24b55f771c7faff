/*
 * Fills the base list form with the code and name columns of tbConsRepartidores.
 */
#include "masterdata/TfManConsRepartidores.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsRepartidores::TfManConsRepartidores(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsRepartidores"_s);
    setWindowTitle(u"Consulta de repartidores"_s);
}

void TfManConsRepartidores::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsRepartidores, u"V_NOM"_s, u"Nombre"_s);
}
