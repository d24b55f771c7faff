#pragma once

#include "reports/statistics/deliverydays/FiltroDiasEntrega.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The filter of "Cuadrante estadístico de envíos por días de entrega" (TfEstCuadrDiasEntr) as its
// tabs leave it, and the table and "AddSQL" of the pivot's rows it gives (E the shipment).
namespace informes {

// " Filas ", in the order of its items.
enum class FilasDiasEntr { AgenciasCargo, AgenciasOrigen, AgenciasDestino, ClientesAgeUsuario, FechaEntrega };

struct FiltroEstCuadrDiasEntr : FiltroDiasEntrega {
    FilasDiasEntr filas = FilasDiasEntr::AgenciasCargo;
    // " Datos a mostrar ": "Suma bultos", "Nº envíos", "Porcentaje".
    bool bultos = true, envios = true, porcentaje = true;
    // The session's own branch.
    QString agenciaUsuario;
};

// The report table of a row dimension (its logical name) and the column its rows are.
struct TablaFilasDiasEntr {
    QString tabla;
    QString columna;
};
TablaFilasDiasEntr TablaFilasCuadrDiasEntr(FilasDiasEntr filas);

// The table and the text of a valid filter; none, with the messages in order, else. Nothing to
// show stops at once; the dates, service types, branches (the charge branches not for the user's
// own customers) and customers are checked together; the kinds of shipment only when all passed.
struct ConsultaCuadrDiasEntr {
    TablaFilasDiasEntr filas;
    QString addSql;
    QList<FilterMessage> mensajes;
    bool valida() const { return mensajes.isEmpty(); }
};
ConsultaCuadrDiasEntr ConsultaEstCuadrDiasEntr(const FiltroEstCuadrDiasEntr& filtro);

} // namespace informes
