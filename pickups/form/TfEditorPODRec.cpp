/*
 * Supplies the pickup-specific part of a proof editor: the image size and the function that sends
 * the JPEG to the server under the GUID set beforehand.
 */
#include "pickups/form/TfEditorPODRec.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

TfEditorPODRec::TfEditorPODRec(QWidget* parent)
    : TfEditorPODBase({QSize(240, 320), "GrabaImgComprobanteRec", [this](const QByteArray& jpeg) { return graba(jpeg); }}, parent)
{
    setObjectName(u"fEditorPODRec"_s);
}

int TfEditorPODRec::graba(const QByteArray& jpeg) const
{
    // The service has to be created before ServicioMantenimientos() is used on the next lines.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    int codigo = 0;
    fClientDataModule->ServicioMantenimientos()->GrabaImgComprobanteRec(m_guidRec, jpeg, codigo);
    return codigo;
}
