#include "settlements/reports/settlement/ModeloInformesLiq.h"

namespace liquidaciones {

ModeloInformesLiq::ModeloInformesLiq(dataset::MemTable& agencias, const QString& agencia, QObject* padre)
    : QObject(padre), m_agencias(agencias), m_agencia(agencia), m_filtroLista(FiltroListaAgencias(agencia))
{
    m_filtro.agencia = agencia;
}

void ModeloInformesLiq::setTodosClientes(bool todos)
{
    if (todos == m_todosClientes)
        return;
    m_todosClientes = todos;
    m_filtro.todosClientes = todos;
    Q_EMIT todosClientesCambiado(todos);
}

} // namespace liquidaciones
