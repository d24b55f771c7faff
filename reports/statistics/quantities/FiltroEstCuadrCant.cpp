/*
 * Turns a choice of row dimension, column dimension and quantity into a table description plus the
 * conditions to query it. The choices are plain indexes: into the column names here, and into the
 * entries of TablasEstCuadrCant, which is searched linearly.
 */
#include "reports/statistics/quantities/FiltroEstCuadrCant.h"

#include "data/FiltrosVisibilidad.h"
#include "reports/statistics/quantities/TablasEstCuadrCant.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::array<const char16_t*, 5> kColumnasDimension{u"V_COD_AGE_CARGO", u"V_COD_AGE_ORI", u"V_COD_AGE_DES",
                                                           u"V_COD_TIPO_SERV", u"V_COD_CR"};
constexpr std::array<const char16_t*, 3> kColumnasCantidad{u"I_ENVIOS", u"I_BULTOS", u"F_KILOS"};

} // namespace

// Valid indexes run from 0 to 4, so 3 gives V_COD_TIPO_SERV, while -1 or 5 gives a null string
// instead of reading outside the array.
QString ColumnaDimension(int dimension)
{
    return dimension >= 0 && dimension < int(kColumnasDimension.size()) ? QString::fromUtf16(kColumnasDimension[size_t(dimension)])
                                                                        : QString();
}

QString ColumnaCantidad(int cantidad)
{
    return cantidad >= 0 && cantidad < int(kColumnasCantidad.size()) ? QString::fromUtf16(kColumnasCantidad[size_t(cantidad)])
                                                                    : QString();
}

std::span<const TablaEstCuadrCant> TablasCuadrante()
{
    return TablasEstCuadrCant;
}

const TablaEstCuadrCant* TablaCuadrante(int filas, int columnas, int datos)
{
    // Entries are matched with the lower dimension first, so rows 3 by columns 1 and rows 1 by
    // columns 3 both find the entry with dimension1 1 and dimension2 3. A new entry must keep that
    // order to be found.
    const int primera = std::min(filas, columnas);
    const int segunda = std::max(filas, columnas);
    for (const TablaEstCuadrCant& t : TablasEstCuadrCant)
        if (t.dimension1 == primera && t.dimension2 == segunda && t.cantidad == datos)
            return &t;
    return nullptr;
}

ConsultaEstCuadrCant ConsultaCuadrante(const FiltroEstCuadrCant& f)
{
    ConsultaEstCuadrCant r;
    QueryFragment& c = r.consulta;
    const TablaEstCuadrCant* tabla = TablaCuadrante(f.filas, f.columnas, f.datos);
    // A failed check does not stop the function, so one call can gather several messages.
    if (f.filas == f.columnas)
        c.fail(QString::fromUtf16(kFilasColumnasCoinciden));
    if (f.RangoCompleto(c))
        c.addDateRange(f.fecha == FiltroEstCuadrCant::Fecha::Entrega ? u"E.D_FEC_ENTR"_s : u"E.D_FECHA"_s, *f.desde, *f.hasta,
                       DateRange::Dates);
    AnadeSeleccion(c, u"E.V_COD_TIPO_SERV"_s, f.tiposServicio, QString::fromUtf16(kFaltaTipoServicio));
    if (!f.local && !f.regional && !f.nacional)
        c.fail(QString::fromUtf16(kFaltaTipoEnvio));
    else
        c.addFragment(FiltroTiposEnvio(f.local, f.regional, f.nacional, u"E"_s));
    c.setVisibility(f.visibilidad);
    if (tabla)
        c.setOrder(QString::fromUtf16(tabla->agrupacion));
    // The table is handed over only if the checks passed.
    if (c.isValid())
        r.tabla = tabla;
    return r;
}
