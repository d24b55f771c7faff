/*
 * Fills the base list form with the code and description (V_DES) columns of tbConsSalRuta.
 */
#include "masterdata/TfManConsSalRuta.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsSalRuta::TfManConsSalRuta(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsSalRuta"_s);
    setWindowTitle(u"Consulta de salidas de ruta"_s);
}

void TfManConsSalRuta::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsSalRuta, u"V_DES"_s, u"Descripción"_s);
}
