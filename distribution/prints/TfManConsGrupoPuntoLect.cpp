/*
 * Binds the base form's grid to the shared tbConsGrupoPuntoLect table and adds its two columns
 * once the base class has created the form.
 */
#include "distribution/prints/TfManConsGrupoPuntoLect.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfManConsGrupoPuntoLect::TfManConsGrupoPuntoLect(QWidget* parent) : TfManBase(parent)
{
    setObjectName(u"fManConsGrupoPuntoLect"_s);
    setWindowTitle(u"Consulta grupos punto de lectura"_s);
}

void TfManConsGrupoPuntoLect::FormCreate()
{
    TfManBase::FormCreate();
    Q_ASSERT(fcdmConsultas);
    widgets::GridTableView* vista = grdManBaseDatosVista();
    // The view is given the address of the shared table, so fcdmConsultas has to exist before this
    // form is created.
    vista->setTable(&fcdmConsultas->tbConsGrupoPuntoLect);
    vista->addColumn(u"grdManBaseDatosV_COD"_s, u"V_COD"_s, u"Código"_s);
    vista->addColumn(u"grdManBaseDatosV_DES"_s, u"V_DES"_s, u"Descripción"_s);
}
