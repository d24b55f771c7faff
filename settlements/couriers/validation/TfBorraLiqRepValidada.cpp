#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"

#include <memory>

TfBorraLiqRepValidada::TfBorraLiqRepValidada(QWidget* parent)
    : TfFormBase(parent)
{
    setObjectName(QString::fromUtf16(Clase));
}

TfBorraLiqRepValidada::~TfBorraLiqRepValidada() = default;

void TfBorraLiqRepValidada::FormCreate()
{
    TfFormBase::FormCreate();
}

void TfBorraLiqRepValidada::FormShow()
{
    TfFormBase::FormShow();
}

void AbreBorraLiqRepValidada(QWidget* padre, const QString& nomMenu, const QString& captionMenu)
{
    std::unique_ptr<TfBorraLiqRepValidada> ventana(TfFormBase::Nuevo<TfBorraLiqRepValidada>(padre));
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    ventana->exec();
}
