/*
 * Sets up a lookup window that passes tbConsTipoInc to MuestraCodigoYNombre, with V_DES as the
 * description field.
 */
#include "masterdata/TfManConsTipoInc.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsTipoInc::TfManConsTipoInc(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsTipoInc"_s);
    setWindowTitle(u"Consulta de tipos de incidencias"_s);
}

void TfManConsTipoInc::FormCreate()
{
    // The base step runs first, since the shared helper then works on this form.
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsTipoInc, u"V_DES"_s, u"Descripción"_s);
}
