/*
 * Fills the base list form with the code and description (V_DES) columns of tbConsTipoActu.
 */
#include "masterdata/TfManConsTipoActu.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsTipoActu::TfManConsTipoActu(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsTipoActu"_s);
    setWindowTitle(u"Consulta de actuaciones"_s);
}

void TfManConsTipoActu::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist before this form is created.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsTipoActu, u"V_DES"_s, u"Descripción"_s);
}
