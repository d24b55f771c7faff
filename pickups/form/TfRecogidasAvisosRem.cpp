#include "pickups/form/TfRecogidasAvisosRem.h"

#include "base/appStrs.h"
#include "framework/forms/AvisosRecogidaDatos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"

using namespace Qt::Literals::StringLiterals;

TfRecogidasAvisosRem::TfRecogidasAvisosRem(QWidget* parent)
    : DialogoAvisos(ParteAviso::Remitente, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar, &rsTeclasSiguiente, &rsTeclasAnterior}, parent, FilasAvisosRecogida)
{
    setObjectName(u"fRecogidasAvisosRem"_s);
    setWindowTitle(u"Avisos remitente"_s);
    dsAvisos->setObjectName(u"dsRecAvisos"_s);
    fRecogidasAvisosRem = this;
}

TfRecogidasAvisosRem::~TfRecogidasAvisosRem()
{
    if (fRecogidasAvisosRem == this)
        fRecogidasAvisosRem = nullptr;
}
