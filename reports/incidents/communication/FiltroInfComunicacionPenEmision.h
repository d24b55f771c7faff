#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>

// The pending-issue communication report (TfInfComunicacionPenEmision) as its filter leaves it, and
// the text it sends as "AddSQL" of INF_COMUNICACION_PEN_EMISION.

namespace comunicaciones {

// " Buscar por fecha de ": "Tránsito" (D_FECHA) or "Entrega" (D_FEC_ENTR).
enum class FechaPenEmision { Transito, Entrega };

struct FiltroInfComunicacionPenEmision : FiltroRangoFechas {
    FechaPenEmision fecha = FechaPenEmision::Entrega;
    // " Rango de albaranes ": the texts as shown, padded when the edits were left.
    QString albaranDesde, albaranHasta;
    // " Clientes ": "Todos", or "Desde", "Hasta" and "Lista" as typed.
    bool todosClientes = true;
    QString cliDesde, cliHasta, cliLista;
};

// A delivery note typed short: left-padded with "0" to its 10 digits; an empty text stays empty.
QString AlbaranRelleno(const QString& texto);

// The whole fragment: the date range (the last day whole), the delivery notes, the login's agency
// as charge and origin for every user type but "3", the customers; each failed check leaves its
// message.
QueryFragment ConsultaInfComunicacionPenEmision(const FiltroInfComunicacionPenEmision& filtro, const QString& tipoUsuario,
                                                const QString& codAgencia);

} // namespace comunicaciones
