#include "pickups/standing/ServiciosRecFija.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"

namespace serviciosrecfija {

bool Graba(QWidget* padre, dataset::MemTable& tabla, TModoAperturaRecFijas modo)
{
    (void)padre;
    (void)tabla;
    (void)modo;
    return false;
}

bool Borra(QWidget* padre, dataset::MemTable& tabla)
{
    (void)padre;
    (void)tabla;
    return false;
}

std::optional<QString> Busca(QWidget* padre, TModoAperturaRecFijas modo)
{
    (void)padre;
    (void)modo;
    return std::nullopt;
}

void RefrescaBusqueda()
{
    if (fcdmConsultas && fcdmConsultas->tbInfRecFijas.isActive())
        RefrescaTabla(fcdmConsultas->tbInfRecFijas);
}

} // namespace serviciosrecfija
