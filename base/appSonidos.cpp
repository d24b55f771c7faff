#include "base/appSonidos.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "platform/os/TReproduccionSonidoWav.h"

namespace {

void reproduce(const QString& fichero, std::optional<QByteArray>& datos)
{
    if (!SesionActiva.SonidosActivos)
        return;
    if (!datos)
        datos = LeeFichero(fichero);
    if (!datos->isEmpty())
        os::ReproduceSonido(*datos);
}

} // namespace

void ReproduceSonidoOk()
{
    reproduce(SesionActiva.FicheroSonidoOk, SesionActiva.DatosSonidoOk);
}

void ReproduceSonidoError()
{
    reproduce(SesionActiva.FicheroSonidoError, SesionActiva.DatosSonidoError);
}
