/*
 * Maintains the ramps of the session's branch and adds a toolbar action that opens the export
 * window. The constructor attaches the table and the actions, FormCreate adds the columns, and
 * FormShow sets the branch before the base form goes on.
 */
#include "distribution/routes/TfManRampas.h"

#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/TfEdRampas.h"
#include "distribution/routes/TfExpRampas.h"
#include "base/appGlobales.h"
#include "framework/forms/appReports.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <memory>

using namespace Qt::Literals::StringLiterals;

TfManRampas::TfManRampas(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManRampas"_s);
    setWindowTitle(u"Mantenimientos de rampas"_s);
    if (fcdmMantenimientos)
        grdManBaseDatosVista()->setTable(&fcdmMantenimientos->tbRampas);
    auto* exportar = new QAction(u"Exportar rampas"_s, this);
    exportar->setObjectName(u"bbtnExportarRampas"_s);
    // insertAction puts the new action just before the refresh button.
    barmngManBase()->bar(u"barBotones"_s)->insertAction(boton(u"bbtnRefrescar"_s), exportar);
    connect(exportar, &QAction::triggered, this, [this] { EjecutaComando([this] { bbtnExportarRampasClick(); }); });
    setImprime([this] { bbtnImprimirClick(); });
    setClaseEdForm<TfEdRampas>();
}

TfManRampas::~TfManRampas() = default;

void TfManRampas::FormCreate()
{
    TfManBase::FormCreate();
    widgets::GridTableView* vista = grdManBaseDatosVista();
    // V_COD stands for all three columns: if it is there, none is added again.
    if (vista->columnByField(u"V_COD"_s) == nullptr) {
        vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Cód. rampa"_s);
        vista->addColumn(u"grdManBaseDatosV_OPERATIVA"_s, u"V_OPERATIVA"_s, u"Operativa"_s);
        vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
    }
}

void TfManRampas::FormShow()
{
    // A parameter not yet set counts as an empty string, so the first showing for a branch sets
    // it. With an unchanged branch the table is left as it is; going from "001" to "002" closes it
    // and changes the parameter. This must precede the base FormShow, as nothing here reopens the
    // table.
    if (dataset::MemTable* t = tabla(); t && t->param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() != SesionActiva.CodAgencia) {
        t->close();
        t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
    TfManBase::FormShow();
}

void TfManRampas::bbtnImprimirClick()
{
    ImprimeInforme(u"MantRampas"_s, grdManBaseDatosVista(), 0, false, true, false, true);
}

void TfManRampas::bbtnExportarRampasClick()
{
    // The pointer destroys the window on return, even though it has a parent; without it, each
    // export would leave a window alive until the list is destroyed.
    const std::unique_ptr<TfExpRampas> ventana(new TfExpRampas(this));
    ventana->setNomMenu(NomMenu());
    ventana->setCaptionMenu(CaptionMenu());
    ventana->Crea();
    ventana->exec();
}
