#include "pickups/form/TfRecogidasAvisosDes.h"

#include "base/appStrs.h"
#include "framework/forms/AvisosRecogidaDatos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"

using namespace Qt::Literals::StringLiterals;

TfRecogidasAvisosDes::TfRecogidasAvisosDes(QWidget* parent)
    : DialogoAvisos(ParteAviso::Destinatario, {&rsTeclasCerrarNavega}, parent, FilasAvisosRecogida)
{
    setObjectName(u"fRecogidasAvisosDes"_s);
    setWindowTitle(u"Avisos destinatario"_s);
    dsAvisos->setObjectName(u"dsRecAvisos"_s);
    fRecogidasAvisosDes = this;
}

TfRecogidasAvisosDes::~TfRecogidasAvisosDes()
{
    if (fRecogidasAvisosDes == this)
        fRecogidasAvisosDes = nullptr;
}
