#include "shipments/form/TfLiqCargosSop.h"

#include "data/TfcdmConsultas.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;

TfLiqCargosSop::TfLiqCargosSop(QWidget* parent) : ListaCargosLiquidacion(parent, u"fLiqCargosSop"_s, u"F_PRECIO_SOP"_s)
{
    fLiqCargosSop = this;
}

TfLiqCargosSop::~TfLiqCargosSop()
{
    if (fLiqCargosSop == this)
        fLiqCargosSop = nullptr;
}

void TfLiqCargosSop::FormCreate()
{
    ListaCargosLiquidacion::FormCreate();
    if (fcdmConsultas)
        tvLiqCargos->setTable(&fcdmConsultas->tbConsLiqCargosSop);
}
