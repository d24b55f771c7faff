/*
 * Copies out the catalogue rows matching a party, and a channel when one is given, so callers may
 * reorder the result without touching the catalogue.
 */
#include "framework/forms/BanderasAvisos.h"

QList<BanderaAviso> banderasParte(ParteAviso parte, std::optional<CanalAviso> canal)
{
    return banderasParte(FilasAvisosEnvio, parte, canal);
}

QList<BanderaAviso> banderasParte(CatalogoAvisos catalogo, ParteAviso parte, std::optional<CanalAviso> canal)
{
    QList<BanderaAviso> avisos;
    for (const BanderaAviso& f : catalogo)
        if (f.parte == parte && (!canal || f.canal == *canal))
            avisos.append(f);
    return avisos;
}
