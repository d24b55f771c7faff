/*
 * Offers the route groups as a two-column pick list over tbConsGruposRutaDis: FormCreate attaches
 * the table and its columns, and FormShow hides the print button once the base form has done its
 * part.
 */
#include "distribution/routes/TfManConsGruposRutaDis.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManConsGruposRutaDis::TfManConsGruposRutaDis(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsGruposRutaDis"_s);
    setWindowTitle(u"Consulta de grupos de rutas de distribución"_s);
}

void TfManConsGruposRutaDis::FormCreate()
{
    TfManBase::FormCreate();
    widgets::GridTableView* vista = grdManBaseDatosVista();
    // The data module must exist by now, as the grid is given the address of its table.
    vista->setTable(&fcdmConsultas->tbConsGruposRutaDis);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Cód. grupo"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Des. grupo"_s);
}

void TfManConsGruposRutaDis::FormShow()
{
    TfManBase::FormShow();
    // A lookup to pick from: nothing to print either.
    boton(u"bbtnImprimir"_s)->setVisible(false);
}
