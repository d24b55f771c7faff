#include "shipments/form/TfLiqCargosRep.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfLiqCargosRep::TfLiqCargosRep(QWidget* parent) : ListaCargosLiquidacion(parent, u"fLiqCargosRep"_s, u"F_PRECIO_REP"_s)
{
    fLiqCargosRep = this;
}

TfLiqCargosRep::~TfLiqCargosRep()
{
    if (fLiqCargosRep == this)
        fLiqCargosRep = nullptr;
}

void TfLiqCargosRep::FormShow()
{
    ListaCargosLiquidacion::FormShow();
    if (fcdmConsultas)
        tvLiqCargos->setTable(m_dis ? &fcdmConsultas->tbConsLiqCargosRepD : &fcdmConsultas->tbConsLiqCargosRepR);
}
