#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>

// The branch invoices report (TfImprFact) as its filter panel leaves it: the date range, the
// customer boxes under "Todos" and the session's branch.
struct FiltroImprFact : FiltroRangoFechas {
    bool todosClientes = true;
    QString clienteDesde, clienteHasta, listaClientes;
    QString agencia;
};

// The fragments of one application, each under the invoices' alias F: the branch's invoices in the
// range (base), those with a blank customer (sinCliente) and those with a customer, narrowed by the
// customer boxes while "Todos" is off (conCliente).
struct ConsultaImprFact {
    QueryFragment base, sinCliente, conCliente;

    bool Valida() const { return base.isValid() && conCliente.isValid(); }
    // The messages of the check that stopped the application: the dates', else the customers'.
    void MuestraMensajes() const;
};

// A missing date stops before the customers are checked.
ConsultaImprFact ConsultasImprFact(const FiltroImprFact& filtro);
