#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"

#include <memory>

TfFactRepDistribucionExtras::TfFactRepDistribucionExtras(QWidget* parent)
    : TfFormBase(parent)
{
    setObjectName(QString::fromUtf16(Clase));
}

TfFactRepDistribucionExtras::~TfFactRepDistribucionExtras() = default;

void TfFactRepDistribucionExtras::FormCreate()
{
    TfFormBase::FormCreate();
}

void TfFactRepDistribucionExtras::FormShow()
{
    TfFormBase::FormShow();
}

void AbreFactRepDistribucionExtras(QWidget* padre, const QString& nomMenu, const QString& captionMenu,
                                   const core::Variant& fecha, const QString& codRep)
{
    std::unique_ptr<TfFactRepDistribucionExtras> ventana(TfFormBase::Nuevo<TfFactRepDistribucionExtras>(padre));
    ventana->setNomMenu(nomMenu);
    ventana->setCaptionMenu(captionMenu);
    ventana->setFecha(fecha);
    ventana->setCodRep(codRep);
    ventana->exec();
}
