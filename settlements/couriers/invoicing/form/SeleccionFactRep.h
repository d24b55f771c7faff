#pragma once

#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace liquidaciones {

// "Liquidado" of the filter panel, by its item index as the server takes it.
enum class LiquidadoFactRep { Todos = 0, Si = 1, No = 2 };

// The courier invoicing's choices as the window's controls give them: the delivery days, the
// couriers and the providers under their "Todos" boxes, and the settled filter.
struct SeleccionFactRep : FiltroRangoFechas {
    SeleccionConTodos repartidores;
    SeleccionConTodos proveedores;
    LiquidadoFactRep liquidado = LiquidadoFactRep::Todos;
};

// The check of the lists ("Aplicar filtro" and "Calcular"): the message of the first list left
// without a ticked item while its box is unticked, couriers first; none when both are chosen.
std::optional<QString> FaltaSeleccionFactRep(const SeleccionFactRep& seleccion);
// The check of the dates of "Aplicar filtro" after both are given: the message when "Hasta" is
// before "Desde".
std::optional<QString> RangoInvertidoFactRep(const SeleccionFactRep& seleccion);

// A list as the server's XML selection (ListaXMLSeleccion over EscapaXML): empty while its box is
// ticked, else "<Root>", " <Item Valor = '…'/>" per ticked code in list order and " </Root>".
QString ListaXMLFactRep(const SeleccionConTodos& lista);
// A list as FiltroFactRep's array: the ticked codes, none while its box is ticked.
QStringList CodigosFactRep(const SeleccionConTodos& lista);

// "Calcular"'s question for the counts FacturasRepNumReg gave: the warning on the settled couriers
// when one of the range is.
QString ConfirmacionFactRep(int envios, int recogidas, bool repartidoresLiquidados);

} // namespace liquidaciones
