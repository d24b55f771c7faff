#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>

// The agencies report (TfInfAgencias) as its filter groups leave it, and the text it sends as
// "AddSQL" of INF_AGENCIAS (the branches under the alias A).

namespace liquidaciones {

struct FiltroInfAgencias {
    // " Filtro de poblaciones ": "Todas" and the range of town names typed.
    bool todasPob = true;
    QString pobDesde, pobHasta;
    // " Filtro de agencias ".
    SeleccionConTodos agencias;
};

// The fragment: a single blank with both "Todas" ticked, else "where " and the towns' range and the
// ticked branches; invalid (with "Debe indicar al menos una agencia") when no branch is ticked.
struct ConsultaAgencias {
    QString texto;
    QList<FilterMessage> mensajes;
    bool isValid() const { return mensajes.isEmpty(); }
};
ConsultaAgencias ConsultaInfAgencias(const FiltroInfAgencias& filtro);

} // namespace liquidaciones
