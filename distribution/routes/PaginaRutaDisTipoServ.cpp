/*
 * Supplies the service type tab with its columns, its key and the lookup that turns a code into a
 * description. A typed code is resolved against the lookup table given to the constructor, a
 * chosen one through the lookup list, and both fill the same two fields of the row.
 */
#include "distribution/routes/PaginaRutaDisTipoServ.h"

#include "data/LookupOperations.h"
#include "distribution/routes/RutaDistribucionMostrada.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace distribucion {

PaginaRutaDisTipoServ::PaginaRutaDisTipoServ(ContextoPagina<RutaDistribucionMostrada>& contexto, MemTable& tabla, MemTable& tiposServ,
                                             Contexto propio, QWidget* padre)
    : PaginaDetalleRutaDis(u"tsTipoServicio"_s, u"&Tipo servicio"_s, contexto, tabla, std::move(propio), padre), m_tiposServ(tiposServ)
{
}

QString PaginaRutaDisTipoServ::Columnas() const
{
    return u"V_COD_TIPO_SERV:Cód. tipo serv.;V_DES_TIPO_SERV:Tipo serv."_s;
}

QStringList PaginaRutaDisTipoServ::CamposClave() const
{
    return {u"V_COD_TIPO_SERV"_s};
}

std::optional<PaginaDetalleRutaDis::Busqueda> PaginaRutaDisTipoServ::BusquedaClave() const
{
    // The two lists pair by position: V_COD fills V_COD_TIPO_SERV and V_DES fills V_DES_TIPO_SERV,
    // so they must keep the same order and length.
    return Busqueda{u"TfManConsTipoServ"_s, {u"V_COD"_s, u"V_DES"_s}, {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s}};
}

void PaginaRutaDisTipoServ::BuscaNombre(MemTable& tabla, const QString& cod)
{
    ValidaCodigoCampos(m_tiposServ, &tabla, {cod}, u"V_COD"_s, QString(), true, {u"V_COD"_s, u"V_DES"_s},
                       {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s});
}

void PaginaRutaDisTipoServ::FilaGrabada(MemTable& tabla)
{
    // The code alone identifies the row in the model; the description never leaves the grid's
    // table.
    Modelo().AnadeTipoServ(Texto(tabla, u"V_COD_TIPO_SERV"_s));
}

void PaginaRutaDisTipoServ::FilaBorrada(MemTable& tabla)
{
    Modelo().BorraTipoServ(Texto(tabla, u"V_COD_TIPO_SERV"_s));
}

} // namespace distribucion
