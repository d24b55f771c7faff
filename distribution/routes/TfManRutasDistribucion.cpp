/*
 * Maintains the distribution routes of the session's branch, joining the base list to its edit
 * dialog and its report. The constructor switches off the base form's opening of the table;
 * FormShow loads it through AbreParaAgencia.
 */
#include "distribution/routes/TfManRutasDistribucion.h"

#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/AgenciaRutasDis.h"
#include "distribution/routes/TfEdRutasDistribucion.h"
#include "framework/forms/appReports.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManRutasDistribucion::TfManRutasDistribucion(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManRutasDistribucion"_s);
    setWindowTitle(u"Mantenimientos rutas de distribución"_s);
    setAbreTabla(false);
    setClaseEdForm<TfEdRutasDistribucion>();
    setImprime([this] { bbtnImprimirClick(); });
}

void TfManRutasDistribucion::FormCreate()
{
    TfManBase::FormCreate();
    // The columns are added without checking for existing ones, so this method is meant to run
    // once per form.
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmMantenimientos->tbRutasDistribucion);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    vista->addColumn(u"grdManBaseDatosV_DES_2"_s, u"V_DES_2"_s, u"Descripción 2"_s);
    vista->addColumn(u"grdManBaseDatosV_COD_GRUPO_RUTA_DIS"_s, u"V_COD_GRUPO_RUTA_DIS"_s, u"Cód. grupo de distribución"_s);
    vista->addColumn(u"grdManBaseDatosB_ASIGNACION_AUTOMATICA"_s, u"B_ASIGNACION_AUTOMATICA"_s, u"Asignación automática"_s);
}

void TfManRutasDistribucion::FormShow()
{
    TfManBase::FormShow();
    // Follows the base FormShow, so whatever the base does on showing happens before the branch's
    // rows are requested.
    AbreParaAgencia(fcdmMantenimientos->tbRutasDistribucion);
}

void TfManRutasDistribucion::bbtnImprimirClick()
{
    // The report is given the grid's view itself, not the table behind it.
    ImprimeInforme(u"MantRutasDis"_s, grdManBaseDatosVista(), 0, false, true, false, true);
}
