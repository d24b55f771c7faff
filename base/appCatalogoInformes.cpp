/*
 * Finds report captions by a linear scan of fixed tables, comparing keys exactly, case included.
 */
#include "base/appCatalogoInformes.h"

#include "base/CatalogoInformes.h"

namespace {

// N is deduced from the argument, so tables of different lengths share this one search.
template <std::size_t N>
std::optional<QString> firstCaption(const std::array<TResStrDB, N>& table, const QString& key)
{
    for (const TResStrDB& row : table)
        if (key == QLatin1String(row.Clave))
            return row.Texto.text();
    return std::nullopt;
}

} // namespace

std::optional<QString> CaptionCategoriaInforme(const QString& grupo)
{
    return firstCaption(CategoriasInforme, grupo);
}

std::optional<QString> CaptionInforme(const QString& clave)
{
    return firstCaption(CatalogoInformes, clave);
}
