#include "invoicing/notes/form/AvisosAlbaran.h"

#include "framework/forms/AvisosAlbaranDatos.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

const EntidadAvisos& AvisosDeAlbaran()
{
    static const EntidadAvisos albaran{FilasAvisosAlbaran, ParteAviso::Remitente, {}, {}};
    return albaran;
}

ParteAviso ParteListasAlbaran(const dataset::MemTable& albaranes)
{
    const bool recogida = albaranes.isActive() && albaranes.value(u"V_TRANSITO"_s).toString() == u"R";
    return recogida ? ParteAviso::Destinatario : ParteAviso::Remitente;
}

} // namespace facturacion
