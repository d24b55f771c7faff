#pragma once

#include "settlements/reports/settlement/FiltroInformesLiq.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace dataset {
class MemTable;
}

namespace liquidaciones {

// The settlement reports' state besides their controls: the settings a print reads, the session
// branch, the agencies lists' filter, whether the customers' "Todos" holds, and the lookup the
// lists and the summary's zero rows come from.
class ModeloInformesLiq : public QObject {
    Q_OBJECT

public:
    ModeloInformesLiq(dataset::MemTable& agencias, const QString& agencia, QObject* padre = nullptr);

    dataset::MemTable& Agencias() const { return m_agencias; }
    const QString& Agencia() const { return m_agencia; }
    // "B_ACTIVA <> 0 and V_COD = 'branch'".
    const QString& FiltroLista() const { return m_filtroLista; }

    FiltroInformesLiq& Filtro() { return m_filtro; }
    const FiltroInformesLiq& Filtro() const { return m_filtro; }

    bool TodosClientes() const { return m_todosClientes; }
    void setTodosClientes(bool todos);

    // Whether the agencies lists were filled.
    bool Cargado() const { return m_cargado; }
    void setCargado(bool cargado) { m_cargado = cargado; }

Q_SIGNALS:
    void todosClientesCambiado(bool todos);

private:
    dataset::MemTable& m_agencias;
    QString m_agencia;
    QString m_filtroLista;
    FiltroInformesLiq m_filtro;
    bool m_todosClientes = true;
    bool m_cargado = false;
};

} // namespace liquidaciones
