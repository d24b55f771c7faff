/*
 * Keeps three address lookups in the core registry, each wrapped in its own struct type, by which
 * it is found again. The calling functions fetch the wrapper and forward their arguments
 * unchanged, or give false or nothing when its function is empty. For towns and streets, false can
 * thus mean no lookup or no choice, and the HayBusqueda functions tell the two apart.
 */
#include "framework/forms/BusquedasDireccion.h"

core::Registration RegistraBusquedaPoblacion(BuscaPoblacionFn busca)
{
    return core::registerOne(BusquedaPoblacion{std::move(busca)});
}

core::Registration RegistraBusquedaCalle(BuscaCalleFn busca)
{
    return core::registerOne(BusquedaCalle{std::move(busca)});
}

core::Registration RegistraCargaDireccionHabitual(CargaCliDirHabFn carga)
{
    return core::registerOne(CargaDireccionHabitual{std::move(carga)});
}

bool BuscaPoblacion(dataset::MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                    const QStringList& camposListaEdits, const QList<QLineEdit*>& edits, const QString& dato,
                    int tipoBusqueda, bool porPoblacion)
{
    // The local keeps the function alive through the call. It is tested first because calling an
    // empty std::function throws std::bad_function_call.
    const BusquedaPoblacion b = core::registered<BusquedaPoblacion>();
    return b.busca && b.busca(tabla, camposLista, camposDestino, camposListaEdits, edits, dato, tipoBusqueda, porPoblacion);
}

bool BuscaCalle(const QString& poblacion, dataset::MemTable* tabla, const QStringList& camposLista,
                const QStringList& camposDestino, const QStringList& camposListaEdits, const QList<QLineEdit*>& edits,
                const QString& campoNumero, const QString& filtro, const QString& dato, int tipoBusqueda)
{
    const BusquedaCalle b = core::registered<BusquedaCalle>();
    return b.busca
        && b.busca(poblacion, tabla, camposLista, camposDestino, camposListaEdits, edits, campoNumero, filtro, dato, tipoBusqueda);
}

std::optional<ClaveDirHab> CargaCliDirHab()
{
    const CargaDireccionHabitual c = core::registered<CargaDireccionHabitual>();
    if (!c.carga)
        return std::nullopt;
    return c.carga();
}

bool HayBusquedaPoblacion()
{
    // std::function converts to bool only explicitly in a return, hence the cast.
    return static_cast<bool>(core::registered<BusquedaPoblacion>().busca);
}

bool HayBusquedaCalle()
{
    return static_cast<bool>(core::registered<BusquedaCalle>().busca);
}
