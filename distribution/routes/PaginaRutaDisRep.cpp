/*
 * Passes the courier grid's posted and deleted rows to the route model and clears the other
 * default ticks when a ticked row is posted. That clearing runs later, from the event loop, and
 * posts rows of the same table, so its changes reach the model through the same handler as the
 * clerk's. m_quitando is set during the walk to keep those posts from starting another one.
 */
#include "distribution/routes/PaginaRutaDisRep.h"

#include "data/LookupOperations.h"
#include "distribution/routes/RutaDistribucionMostrada.h"

#include <QtCore/QMetaObject>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace distribucion {

PaginaRutaDisRep::PaginaRutaDisRep(ContextoPagina<RutaDistribucionMostrada>& contexto, MemTable& tabla, MemTable& repartidores,
                                   Contexto propio, QWidget* padre)
    : PaginaDetalleRutaDis(u"tsRepartidores"_s, u"&Repartidores"_s, contexto, tabla, std::move(propio), padre), m_repartidores(repartidores)
{
}

QString PaginaRutaDisRep::Columnas() const
{
    return u"V_COD_REP:Cód. repartidor;V_NOM_REP:Nombre repartidor;B_PREDETERMINADO:Predeterminado recogidas"_s;
}

QStringList PaginaRutaDisRep::CamposClave() const
{
    return {u"V_COD_REP"_s};
}

std::optional<PaginaDetalleRutaDis::Busqueda> PaginaRutaDisRep::BusquedaClave() const
{
    return Busqueda{u"TfManConsRepartidores"_s, {u"V_COD"_s, u"V_NOM"_s}, {u"V_COD_REP"_s, u"V_NOM_REP"_s}};
}

void PaginaRutaDisRep::BuscaNombre(MemTable& tabla, const QString& cod)
{
    ValidaCodigoCampos(m_repartidores, &tabla, {cod}, u"V_COD"_s, QString(), true, {u"V_COD"_s, u"V_NOM"_s}, {u"V_COD_REP"_s, u"V_NOM_REP"_s});
}

void PaginaRutaDisRep::FilaGrabada(MemTable& tabla)
{
    const QString cod = Texto(tabla, u"V_COD_REP"_s);
    const bool predeterminado = tabla.value(u"B_PREDETERMINADO"_s).toBool();
    Modelo().AnadeRepartidor(cod, predeterminado);
    // Queued because the table is still posting this row, while the walk needs it in Browse and
    // moves its cursor. The code is captured by value since it is used after this method has
    // returned.
    if (predeterminado && !m_quitando && !cod.trimmed().isEmpty())
        QMetaObject::invokeMethod(this, [this, cod] { QuitaOtrosPredeterminados(cod); }, Qt::QueuedConnection);
}

void PaginaRutaDisRep::FilaBorrada(MemTable& tabla)
{
    Modelo().BorraRepartidor(Texto(tabla, u"V_COD_REP"_s));
}

void PaginaRutaDisRep::QuitaOtrosPredeterminados(const QString& marcado)
{
    MemTable& t = Tabla();
    // The table may have been closed or put into another edit before the queued call ran; moving
    // the cursor would then disturb that row.
    if (!t.isActive() || t.state() != MemTable::State::Browse)
        return;
    m_quitando = true;
    const MemTable::Bookmark marca = t.bookmark();
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
        // With A and B ticked and B just posted, only A is edited; rows already unticked are not
        // posted again.
        if (Texto(t, u"V_COD_REP"_s) == marcado || !t.value(u"B_PREDETERMINADO"_s).toBool())
            continue;
        t.edit();
        t.setValue(u"B_PREDETERMINADO"_s, false);
        t.post();
    }
    if (t.bookmarkValid(marca))
        t.gotoBookmark(marca);
    t.enableControls();
    m_quitando = false;
}

} // namespace distribucion
