/*
 * Filters the static field rows down to one model and login kind, keeping their order.
 */
#include "framework/forms/ModelosImportacion.h"

#include "base/appGlobales.h"
#include "framework/forms/ModelosImportacionDatos.h"

TArrayCampoModelo CamposModeloImp(TModeloImp modelo, quint8 tipoLogin)
{
    const QString nombre = nombreDe(modelo);
    const char login = tipoLogin == LoginKind::Branch ? 'B' : 'C';
    TArrayCampoModelo campos;
    for (const CampoModeloImp& f : FilasModelosImportacion) {
        // A row with a null login serves both kinds; otherwise its first letter must be B for a
        // branch login or C for any other.
        if (QLatin1StringView(f.modelo) != nombre || (f.login && *f.login != login))
            continue;
        campos.append({QString::fromLatin1(f.campo), f.descripcion ? QString::fromUtf8(f.descripcion) : QString(), QChar::fromLatin1(f.tipo),
                       f.tamanno});
    }
    return campos;
}
