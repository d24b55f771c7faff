/*
 * Sets up a lookup window over tbConsTipoServ, leaving the display of code and description to
 * MuestraCodigoYNombre.
 */
#include "masterdata/TfManConsTipoServ.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsTipoServ::TfManConsTipoServ(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsTipoServ"_s);
    setWindowTitle(u"Consulta de tipos de servicios"_s);
}

void TfManConsTipoServ::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    // The table belongs to the shared data module; the form passes it on and keeps no pointer.
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsTipoServ, u"V_DES"_s, u"Descripción"_s);
}
