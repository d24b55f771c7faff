#include "settlements/couriers/prints/TfImprFactRep.h"

#include <QtWidgets/QCheckBox>

TfImprFactRep::TfImprFactRep(QWidget* parent)
    : TfFormBase(parent)
{
    setObjectName(QString::fromUtf16(Clase));
}

TfImprFactRep::~TfImprFactRep() = default;

bool TfImprFactRep::Resumida() const
{
    return m_chbFacturas && m_chbFacturas->isChecked();
}

bool TfImprFactRep::Detallada() const
{
    return m_chbFacturasDet && m_chbFacturasDet->isChecked();
}
