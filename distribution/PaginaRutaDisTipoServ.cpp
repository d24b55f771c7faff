#include "distribution/PaginaRutaDisTipoServ.h"

#include "data/LookupOperations.h"
#include "distribution/RutaDistribucionMostrada.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

PaginaRutaDisTipoServ::PaginaRutaDisTipoServ(MemTable& tabla, MemTable& tiposServ, RutaDistribucionMostrada& modelo,
                                             ContextoPaginaRutaDis contexto, QWidget* padre)
    : PaginaDetalleRutaDis(u"tsTipoServicio"_s, u"&Tipo servicio"_s, tabla, modelo, std::move(contexto), padre), m_tiposServ(tiposServ)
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

bool PaginaRutaDisTipoServ::Busca()
{
    MemTable& t = Tabla();
    if (t.state() == MemTable::State::Browse)
        t.edit();
    if (!Contexto().elige || !Contexto().elige(u"TfManConsTipoServ"_s, t, {u"V_COD"_s, u"V_DES"_s}, {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s}))
        return false;
    m_ultimo = Texto(t, u"V_COD_TIPO_SERV"_s);
    return true;
}

void PaginaRutaDisTipoServ::AntesGrabar(MemTable& tabla)
{
    // A code changes only in a row being inserted (the key cells of the others take no value).
    const QString cod = Texto(tabla, u"V_COD_TIPO_SERV"_s);
    if (tabla.state() != MemTable::State::Insert || cod == m_ultimo)
        return;
    m_ultimo = cod;
    if (cod != u" "_s)
        ValidaCodigoCampos(m_tiposServ, &tabla, {cod}, u"V_COD"_s, QString(), true, {u"V_COD"_s, u"V_DES"_s},
                           {u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s});
}

void PaginaRutaDisTipoServ::FilaGrabada(MemTable& tabla)
{
    Modelo().AnadeTipoServ(Texto(tabla, u"V_COD_TIPO_SERV"_s));
}

void PaginaRutaDisTipoServ::FilaBorrada(MemTable& tabla)
{
    Modelo().BorraTipoServ(Texto(tabla, u"V_COD_TIPO_SERV"_s));
}
