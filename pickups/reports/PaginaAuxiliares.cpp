/*
 * Offers four yes, no or all choices about a pickup's amounts and turns them into one condition.
 * Lee copies the choices into the filter, and AnadeImportes works from that filter only, so it
 * needs no page.
 */
#include "pickups/reports/PaginaAuxiliares.h"

#include <QtWidgets/QGridLayout>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

PaginaAuxiliares::PaginaAuxiliares(ContextoPagina<ModeloInfRecogidas> contexto, QWidget* padre)
    : PaginaFiltroRecogidas(u"tsAuxiliares"_s, u"Au&xiliares"_s, contexto, padre)
{
    auto* rejilla = new QGridLayout(this);
    const QStringList items = {u"Sí"_s, u"No"_s, u"Todos"_s};
    m_anticipo = new OpcionesRecogidas(this, u"rgAnticipo"_s, u" Con anticipo "_s, items);
    m_reembolso = new OpcionesRecogidas(this, u"rgReembolso"_s, u" Con reembolso "_s, items);
    m_cobCli = new OpcionesRecogidas(this, u"rgCobCli"_s, u" Con cob. cte. "_s, items);
    m_porteDeb = new OpcionesRecogidas(this, u"rgPorteDeb"_s, u" Con porte deb. "_s, items);
    rejilla->addWidget(m_anticipo, 0, 0);
    rejilla->addWidget(m_reembolso, 0, 1);
    rejilla->addWidget(m_cobCli, 1, 0);
    rejilla->addWidget(m_porteDeb, 1, 1);
    // The empty third row takes the spare height, which keeps the four groups together at the top.
    rejilla->setRowStretch(2, 1);
}

QList<QObject*> PaginaAuxiliares::OpcionesPerfil() const
{
    return {m_anticipo, m_reembolso, m_cobCli, m_porteDeb};
}

void PaginaAuxiliares::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.anticipo = m_anticipo->Opcion();
    filtro.reembolso = m_reembolso->Opcion();
    filtro.cobCli = m_cobCli->Opcion();
    filtro.porteDeb = m_porteDeb->Opcion();
}

void PaginaAuxiliares::AnadeImportes(QueryFragment& consulta, const FiltroInfRecogidas& filtro)
{
    const auto termino = [](ThreeWay opcion, const QString& columna) -> QString {
        return opcion == ThreeWay::Yes ? columna + u" <> 0"_s : opcion == ThreeWay::No ? columna + u" = 0"_s : QString();
    };
    // The terms are alternatives, not requirements. With anticipo at Yes, reembolso at No and the
    // others at All, the group holds R.F_ANTICIPO <> 0 or R.F_REEMBOLSO = 0, so a pickup with no
    // advance still matches if its reembolso is 0.
    consulta.addAnyOf({termino(filtro.anticipo, u"R.F_ANTICIPO"_s), termino(filtro.reembolso, u"R.F_REEMBOLSO"_s),
                       termino(filtro.cobCli, u"R.F_COB_CLI"_s), termino(filtro.porteDeb, u"R.F_PORTE_DEB"_s)});
}

} // namespace recogidas
