/*
 * Sets up a lookup window whose grid MuestraCodigoYNombre fills from tbConsTipoEstados once the
 * base form is created.
 */
#include "masterdata/TfManConsTipoEstados.h"

#include "data/TfcdmConsultas.h"
#include "masterdata/ListasMaestros.h"

using namespace Qt::Literals::StringLiterals;

TfManConsTipoEstados::TfManConsTipoEstados(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsTipoEstados"_s);
    setWindowTitle(u"Consulta de estados"_s);
}

void TfManConsTipoEstados::FormCreate()
{
    TfManBase::FormCreate();
    // The next statement dereferences fcdmConsultas, which must therefore already exist.
    Q_ASSERT(fcdmConsultas);
    MuestraCodigoYNombre(*this, fcdmConsultas->tbConsTipoEstados, u"V_DES"_s, u"Descripción"_s);
}
