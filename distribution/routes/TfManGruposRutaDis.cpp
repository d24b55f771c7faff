/*
 * Maintains the route groups of the session's branch, joining the base list to its edit dialog and
 * its report. The constructor switches off the base form's opening of the table because the rows
 * depend on a branch parameter, which FormShow supplies.
 */
#include "distribution/routes/TfManGruposRutaDis.h"

#include "data/TableOperations.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/TfEdGruposRutaDis.h"
#include "base/appGlobales.h"
#include "framework/forms/appReports.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManGruposRutaDis::TfManGruposRutaDis(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManGruposRutaDis"_s);
    setWindowTitle(u"Mantenimiento de grupos de ruta de distribución"_s);
    setAbreTabla(false);
    setClaseEdForm<TfEdGruposRutaDis>();
    setImprime([this] { bbtnImprimirClick(); });
}

void TfManGruposRutaDis::FormCreate()
{
    TfManBase::FormCreate();
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmMantenimientos->tbGruposRutaDis);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    vista->addColumn(u"grdManBaseDatosV_COD_PUN_LEC"_s, u"V_COD_PUN_LEC"_s, u"Cód. punto lectura"_s);
}

void TfManGruposRutaDis::FormShow()
{
    TfManBase::FormShow();
    // The branch is read from the session at each showing, so after a change of branch the next
    // showing asks for the new one. Names and values are parallel lists and must keep the same
    // order.
    AbreTablaParametros(fcdmMantenimientos->tbGruposRutaDis, {u"V_COD_AGE"_s}, {SesionActiva.CodAgencia});
}

void TfManGruposRutaDis::bbtnImprimirClick()
{
    ImprimeInforme(u"MantGrupoRutDis"_s, grdManBaseDatosVista(), 0, false, true, false, true);
}
