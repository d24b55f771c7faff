/*
 * Keeps the global list TablasPendientes, where an entry exists as long as its table is being
 * edited. Entries are added unmarked, and releasing one reads the EventoRecibido mark that other
 * code may have set in between.
 */
#include "framework/forms/appTablasPendientes.h"

#include "data/AlmacenTablasLocales.h"
#include "data/TfClientDataModule.h"

#include <algorithm>

namespace {

QList<TTablaPendiente>::iterator buscaPendiente(const QString& nombre)
{
    return std::find_if(TablasPendientes.begin(), TablasPendientes.end(),
                        [&nombre](const TTablaPendiente& p) { return p.NombreLogico == nombre; });
}

} // namespace

void RegistraTablasPendientes(const QStringList& nombres)
{
    for (const QString& nombre : nombres)
        if (buscaPendiente(nombre) == TablasPendientes.end())
            TablasPendientes.append({nombre, false});
}

void RefrescaTablasPendientes(const QStringList& nombres, const RefrescoTablasLocales& refresco)
{
    QStringList refrescar;
    for (const QString& nombre : nombres) {
        const auto p = buscaPendiente(nombre);
        if (p == TablasPendientes.end())
            continue;
        if (p->EventoRecibido)
            refrescar.append(p->NombreLogico);
        // Erasing invalidates p, so the name was copied out first. The entry must also be gone
        // before the refresh below, since a table still pending would only be marked again.
        TablasPendientes.erase(p);
    }
    if (refrescar.isEmpty())
        return;
    const QString servicio = QStringLiteral("MantenimientosService");
    if (refresco)
        refresco(refrescar, servicio);
    else if (fClientDataModule)
        fClientDataModule->RefrescaTablasLocales(refrescar, servicio);
}
