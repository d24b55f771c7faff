/*
 * Stores an edited proof image through the maintenance service. The caller sets the shipment's key
 * before the base editor calls back into graba.
 */
#include "shipments/form/TfEditorPOD.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "platform/remoting/HttpChannel.h"
#include "service/IMantenimientosService.h"

using namespace Qt::Literals::StringLiterals;

// The callback captures this while the key strings are not yet constructed, so it must not run
// before construction ends.
TfEditorPOD::TfEditorPOD(QWidget* parent)
    : TfEditorPODBase({QSize(480, 320), "GrabaImgComprobante", [this](const QByteArray& jpeg) { return graba(jpeg); }}, parent)
{
    setObjectName(u"fEditorPOD"_s);
    fEditorPOD = this;
}

TfEditorPOD::~TfEditorPOD()
{
    if (fEditorPOD == this)
        fEditorPOD = nullptr;
}

int TfEditorPOD::graba(const QByteArray& jpeg) const
{
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    int codigo = 0;
    fClientDataModule->ServicioMantenimientos()->GrabaImgComprobante(m_ageCargo, m_ageOri, m_albaran, jpeg, SesionActiva.CodUsuario, codigo);
    return codigo;
}
