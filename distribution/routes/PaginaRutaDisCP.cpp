/*
 * Supplies the postcode tab with its columns and key, and hands the two ends of each posted or
 * deleted row to the route model as one range.
 */
#include "distribution/routes/PaginaRutaDisCP.h"

#include "distribution/routes/RutaDistribucionMostrada.h"

using namespace Qt::Literals::StringLiterals;

namespace distribucion {

PaginaRutaDisCP::PaginaRutaDisCP(ContextoPagina<RutaDistribucionMostrada>& contexto, dataset::MemTable& tabla, Contexto propio,
                                 QWidget* padre)
    : PaginaDetalleRutaDis(u"tsCodigoPostal"_s, u"&Código postal"_s, contexto, tabla, std::move(propio), padre)
{
}

QString PaginaRutaDisCP::Columnas() const
{
    return u"V_CP_INI:CP inicio;V_CP_FIN:CP fin"_s;
}

QStringList PaginaRutaDisCP::CamposClave() const
{
    // Both ends form the key, so a stored range is altered by deleting its row and inserting
    // another.
    return {u"V_CP_INI"_s, u"V_CP_FIN"_s};
}

void PaginaRutaDisCP::FilaGrabada(dataset::MemTable& tabla)
{
    Modelo().AnadeCP(Texto(tabla, u"V_CP_INI"_s), Texto(tabla, u"V_CP_FIN"_s));
}

void PaginaRutaDisCP::FilaBorrada(dataset::MemTable& tabla)
{
    Modelo().BorraCP(Texto(tabla, u"V_CP_INI"_s), Texto(tabla, u"V_CP_FIN"_s));
}

} // namespace distribucion
