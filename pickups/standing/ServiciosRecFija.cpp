/*
 * Forwards the form's save, delete and search requests to the functions that do them, adding only
 * the error notice of a failed save.
 */
#include "pickups/standing/ServiciosRecFija.h"

#include "pickups/standing/GrabacionRecFija.h"
#include "pickups/standing/TfInfRecFijas.h"

namespace serviciosrecfija {

// The caller needs only the result: a refusal has already been shown over padre when this returns
// false.
bool Graba(QWidget* padre, dataset::MemTable& tabla, TModoAperturaRecFijas modo, const QString& clave)
{
    const recfijas::ResultadoRecFija r = recfijas::GrabaRecFija(tabla, modo, clave);
    if (!r.grabada)
        recfijas::MuestraErrorRecFija(padre, r);
    return r.grabada;
}

bool Borra(QWidget* padre, dataset::MemTable& tabla)
{
    return recfijas::BorraRecFija(padre, tabla);
}

std::optional<QString> Busca(QWidget* padre, TModoAperturaRecFijas modo)
{
    return BuscaRecFija(padre, modo);
}

void RefrescaBusqueda()
{
    RefrescaBusquedaRecFijas();
}

} // namespace serviciosrecfija
