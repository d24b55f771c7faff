/*
 * Builds a lookup window over tbConsTipoCar, adding its two grid columns one by one after
 * TfManBase has created the form.
 */
#include "masterdata/TfManConsTipoCar.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManConsTipoCar::TfManConsTipoCar(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsTipoCar"_s);
    setWindowTitle(u"Consulta de tipos de cargo"_s);
}

void TfManConsTipoCar::FormCreate()
{
    TfManBase::FormCreate();
    // The table's address is taken from fcdmConsultas, so that module must exist before the form
    // is created.
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmConsultas->tbConsTipoCar);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
}
