#include "masterdata/ListasMaestros.h"

#include "framework/forms/TfManBase.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

void MuestraCodigoYNombre(TfManBase& lista, dataset::MemTable& tabla, const QString& campoNombre, const QString& tituloNombre)
{
    widgets::GridTableView* vista = lista.grdManBaseDatosVista();
    vista->setTable(&tabla);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatos"_s + campoNombre, campoNombre, tituloNombre);
}
