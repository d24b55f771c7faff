/*
 * Shows tbCliDirHab in the base form's grid with code, name and four address columns. The table
 * belongs to the maintenance data module and is the same one TfGrabaCliDirHab appends to, so both
 * forms share its rows and state.
 */
#include "masterdata/TfManConsCliDirHab.h"

#include "data/TfcdmMantenimientos.h"
#include "masterdata/ListasMaestros.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManConsCliDirHab::TfManConsCliDirHab(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsCliDirHab"_s);
    setWindowTitle(u"Consulta de direcciones habituales"_s);
}

void TfManConsCliDirHab::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmMantenimientos);
    MuestraCodigoYNombre(*this, fcdmMantenimientos->tbCliDirHab, u"V_NOM"_s, u"Nombre"_s);
    // These columns extend the view that the helper call has just set up.
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->addColumn(u"grdManBaseDatosV_REF"_s, u"V_REF"_s, u"Ref. código"_s);
    vista->addColumn(u"grdManBaseDatosV_DIR"_s, u"V_DIR"_s, u"Dirección"_s);
    vista->addColumn(u"grdManBaseDatosV_POB"_s, u"V_POB"_s, u"Población"_s);
    vista->addColumn(u"grdManBaseDatosV_CP"_s, u"V_CP"_s, u"Código postal"_s);
}
