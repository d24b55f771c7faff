#include "pickups/standing/GrabacionRecFija.h"

#include "platform/remoting/DataParameterArray.h"

namespace recfijas {

QList<core::Variant> EntradasGrabaRecFija(const dataset::MemTable&, TModoAperturaRecFijas)
{
    return {};
}

remoting::DataParameterArray ParametrosGrabaRecFija(const dataset::MemTable&, TModoAperturaRecFijas)
{
    return {};
}

ResultadoRecFija GrabaRecFija(dataset::MemTable&, TModoAperturaRecFijas)
{
    return {};
}

void MuestraErrorRecFija(QWidget*, const ResultadoRecFija&) {}

bool BorraRecFija(QWidget*, dataset::MemTable&)
{
    return false;
}

} // namespace recfijas
