/*
 * Sets up a lookup window that binds tbConsTipoResoluciones through the helper its sibling lookups
 * use, so just the table and titles differ.
 */
#include "masterdata/TfManConsTipoResoluciones.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsTipoResoluciones::TfManConsTipoResoluciones(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsTipoResoluciones"_s);
    setWindowTitle(u"Consulta de tipos de resoluciones"_s);
}

void TfManConsTipoResoluciones::FormCreate()
{
    TfManBase::FormCreate();
    // Q_ASSERT checks nothing in release builds; the module must really exist here.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsTipoResoluciones, u"V_DES"_s, u"Descripción"_s);
}
