#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"

#include <memory>

TfLiqRepPendienteFact::TfLiqRepPendienteFact(QWidget* parent)
    : TfFormBase(parent)
{
    setObjectName(QString::fromUtf16(Clase));
}

TfLiqRepPendienteFact::~TfLiqRepPendienteFact() = default;

void TfLiqRepPendienteFact::FormCreate()
{
    TfFormBase::FormCreate();
}

void TfLiqRepPendienteFact::FormShow()
{
    TfFormBase::FormShow();
}

bool AbreLiqRepPendienteFact(QWidget* padre, const QString& nomMenu, const QString& captionMenu)
{
    std::unique_ptr<TfLiqRepPendienteFact> ventana(TfFormBase::Nuevo<TfLiqRepPendienteFact>(padre));
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    return ventana->exec() == QDialog::Accepted;
}
