/*
 * Offers the distribution routes as a pick list of code and description. The constructor switches
 * off the base form's opening of the table, and FormShow loads it through AbreParaAgencia instead.
 */
#include "distribution/routes/TfManConsRutasDistribucion.h"

#include "data/TfcdmConsultas.h"
#include "distribution/routes/AgenciaRutasDis.h"
#include "platform/widgets/GridTableView.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;

TfManConsRutasDistribucion::TfManConsRutasDistribucion(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsRutasDistribucion"_s);
    setWindowTitle(u"Consulta de rutas de distribución"_s);
    setAbreTabla(false);
}

void TfManConsRutasDistribucion::FormCreate()
{
    TfManBase::FormCreate();
    widgets::GridTableView* vista = grdManBaseDatosVista();
    vista->setTable(&fcdmConsultas->tbConsRutasDistribucion);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Cód. rutas distribución"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Rutas distribución"_s);
}

void TfManConsRutasDistribucion::FormShow()
{
    // Comes before the base FormShow, so the table already belongs to the session's branch when
    // the base form goes on.
    AbreParaAgencia(fcdmConsultas->tbConsRutasDistribucion);
    TfManBase::FormShow();
    // A lookup to pick from: nothing to print either.
    boton(u"bbtnImprimir"_s)->setVisible(false);
}
