#include "pickups/reports/PaginaListaRecogidas.h"

#include "pickups/reports/ModeloInfRecogidas.h"
#include "platform/widgets/CheckList.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace recogidas {

PaginaListaRecogidas::PaginaListaRecogidas(const Definicion& definicion, ContextoPagina<ModeloInfRecogidas> contexto,
                                           std::function<void(widgets::CheckList&)> carga, QWidget* padre)
    : PaginaFiltroRecogidas(definicion.pagina, definicion.caption, contexto, padre), m_ajuste(definicion.ajuste),
      m_soloCon(definicion.soloCon), m_carga(std::move(carga))
{
    auto* fila = new QHBoxLayout(this);
    auto* columna = new QVBoxLayout;
    m_lista = NuevaLista(this, *columna, definicion.lista, definicion.caja, definicion.textoCaja);
    fila->addLayout(columna, 1);
    m_columna = fila;
    if (m_soloCon)
        connect(&m_contexto.modelo, &ModeloInfRecogidas::recogidasCambiado, this, [this] { HabilitaBotones(); });
}

void PaginaListaRecogidas::HabilitaBotones()
{
    if (m_soloCon)
        setHabilitadaEnPaginas(!m_contexto.modelo.ConsultaPorAgencia() || m_contexto.modelo.Recogidas() == *m_soloCon);
}

void PaginaListaRecogidas::Crea(ComandosFormulario& comandos)
{
    PaginaFiltroRecogidas::Crea(comandos);
    if (m_carga)
        m_carga(*m_lista);
}

void PaginaListaRecogidas::Lee(FiltroInfRecogidas& filtro) const
{
    filtro.*m_ajuste = Lista(*m_lista);
}

void PaginaListaRecogidas::AnadeLista(QueryFragment& consulta, const ListaRecogidas& lista, const QString& columna, const QString& falta)
{
    consulta.addCodes(columna, lista.codigos, lista.todos, falta);
}

} // namespace recogidas
