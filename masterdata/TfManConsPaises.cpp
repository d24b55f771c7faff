/*
 * Fills the base list form with the code and name columns of tbConsPaises.
 */
#include "masterdata/TfManConsPaises.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsPaises::TfManConsPaises(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsPaises"_s);
    setWindowTitle(u"Consulta de países"_s);
}

void TfManConsPaises::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsPaises, u"V_NOM"_s, u"Nombre"_s);
}
