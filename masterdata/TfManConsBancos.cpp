/*
 * Ties the base form's grid to tbConsBancos and adds its two columns directly on the view.
 */
#include "masterdata/TfManConsBancos.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManConsBancos::TfManConsBancos(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsBancos"_s);
    setWindowTitle(u"Consulta de bancos"_s);
}

void TfManConsBancos::FormCreate()
{
    TfManBase::FormCreate();
    // The data module must exist by now, as the grid keeps working on its table.
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmConsultas->tbConsBancos);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_NOM_BAN"_s, u"V_NOM_BAN"_s, u"Banco"_s);
}
