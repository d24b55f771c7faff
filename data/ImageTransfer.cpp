#include "data/ImageTransfer.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "base/AppCom.h"
#include "service/IMantenimientosService.h"

namespace {

// The maintenance proxy on the main channel, made when missing.
IMantenimientosService& servicio()
{
    if (!fClientDataModule)
        throw EgoNoHayConexion::crea();
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

} // namespace

ImageTransfer::Resultado ImageTransfer::TransfImg(const Imagen& imagen)
{
    Resultado r;
    r.grabada = servicio().TransfImg(imagen.guidImg, imagen.guid, imagen.nomFic, imagen.tipoFic, imagen.obs,
                                     imagen.tipoFicOld, imagen.fecHoraAltaOld, imagen.nomTabla, imagen.bytes, r.guidImg,
                                     r.fecHoraAlta);
    return r;
}

void ImageTransfer::BorraImg(const QString& guidImg, const QString& tipoFic, core::DateTime fecHoraAlta, const QString& nomTabla)
{
    servicio().BorraImg(guidImg, tipoFic, fecHoraAlta, nomTabla);
}

QString ImageTransfer::SinLlaves(const QString& guid)
{
    QString out = guid;
    out.remove(QLatin1Char('{'));
    out.remove(QLatin1Char('}'));
    return out;
}
