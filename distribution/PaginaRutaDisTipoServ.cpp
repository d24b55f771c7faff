/*
 * Supplies the service type details of a distribution route to the general detail page: its
 * columns, its key field and the lookup that fills them. The base class PaginaDetalleRutaDis takes
 * these answers through overrides, and the row hooks validate a new code and pass each saved or
 * deleted one to the route model.
 */
#include "distribution/PaginaRutaDisTipoServ.h"

#include "data/LookupOperations.h"
#include "distribution/RutaDistribucionMostrada.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

// The service type table is kept by reference, so it must outlive the page.
PaginaRutaDisTipoServ::PaginaRutaDisTipoServ(MemTable& tabla, MemTable& tiposServ, RutaDistribucionMostrada& modelo,
                                             ContextoPaginaRutaDis contexto, QWidget* padre)
    : PaginaDetalleRutaDis(u"tsTipoServicio"_s, u"&Tipo servicio"_s, tabla, modelo, std::move(contexto), padre), m_tiposServ(tiposServ)
{
}

QString PaginaRutaDisTipoServ::Columnas() const
{
    return u"V_COD_TIPO_SERV:Cód. tipo serv.;V_DES_TIPO_SERV:Tipo serv."_s;
}

QList<std::pair<QString, QString>> PaginaRutaDisTipoServ::CamposClave() const
{
    return {{u"V_COD_TIPO_SERV"_s, u"Cód. tipo serv."_s}};
}

std::optional<PaginaDetalleRutaDis::Busqueda> PaginaRutaDisTipoServ::BusquedaClave() const
{
    // The two lists pair up by position: V_COD fills V_COD_TIPO_SERV and V_DES fills
    // V_DES_TIPO_SERV.
    return Busqueda{u"TfManConsTipoServ"_s, {u"V_COD"_s, u"V_DES"_s}, {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s}};
}

void PaginaRutaDisTipoServ::AntesGrabar(MemTable& tabla)
{
    // A new row's code is looked up unless its description came with it (a lookup list's choice).
    const QString cod = Texto(tabla, u"V_COD_TIPO_SERV"_s);
    // Rows being edited are not looked up again, only inserted ones.
    if (tabla.state() != MemTable::State::Insert || !Texto(tabla, u"V_DES_TIPO_SERV"_s).isEmpty())
        return;
    // A blank code is left alone here and starts no lookup.
    if (!cod.trimmed().isEmpty())
        ValidaCodigoCampos(m_tiposServ, &tabla, {cod}, u"V_COD"_s, QString(), true, {u"V_COD"_s, u"V_DES"_s},
                           {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s});
}

void PaginaRutaDisTipoServ::FilaGrabada(MemTable& tabla)
{
    // Keeps the route model in step with the table; FilaBorrada is the counterpart and reads the
    // code from the row it is handed.
    Modelo().AnadeTipoServ(Texto(tabla, u"V_COD_TIPO_SERV"_s));
}

void PaginaRutaDisTipoServ::FilaBorrada(MemTable& tabla)
{
    Modelo().BorraTipoServ(Texto(tabla, u"V_COD_TIPO_SERV"_s));
}
