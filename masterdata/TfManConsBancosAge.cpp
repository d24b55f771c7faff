/*
 * Ties the base form's grid to tbConsBancosAge and shows the bank name alone.
 */
#include "masterdata/TfManConsBancosAge.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManConsBancosAge::TfManConsBancosAge(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsBancosAge"_s);
    setWindowTitle(u"Consulta de bancos"_s);
}

void TfManConsBancosAge::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmConsultas->tbConsBancosAge);
    // I_ID gets no column, so the user tells banks apart by name only.
    vista->addColumn(u"grdManBaseDatosV_NOM_BAN"_s, u"V_NOM_BAN"_s, u"Banco"_s);
}
