/*
 * Fills the base list form with the code and description (V_DES) columns of tbConsPuntoLect.
 */
#include "masterdata/TfManConsPuntoLect.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsPuntoLect::TfManConsPuntoLect(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsPuntoLect"_s);
    setWindowTitle(u"Consulta de puntos de lectura"_s);
}

void TfManConsPuntoLect::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsPuntoLect, u"V_DES"_s, u"Descripción"_s);
}
