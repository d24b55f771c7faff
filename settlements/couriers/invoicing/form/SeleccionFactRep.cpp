#include "settlements/couriers/invoicing/form/SeleccionFactRep.h"

#include "base/gorbTextos.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

std::optional<QString> FaltaSeleccionFactRep(const SeleccionFactRep& seleccion)
{
    if (!seleccion.repartidores.todos && seleccion.repartidores.codigos.isEmpty())
        return u"Debe indicar al menos un repartidor"_s;
    if (!seleccion.proveedores.todos && seleccion.proveedores.codigos.isEmpty())
        return u"Debe indicar al menos un proveedor"_s;
    return std::nullopt;
}

std::optional<QString> RangoInvertidoFactRep(const SeleccionFactRep& seleccion)
{
    // Equal days pass, so a range of one day is valid; with either day missing there is nothing to
    // compare.
    if (seleccion.desde && seleccion.hasta && *seleccion.hasta < *seleccion.desde)
        return u"La fecha inicio no puede ser mayor a la fecha fin"_s;
    return std::nullopt;
}

QString ListaXMLFactRep(const SeleccionConTodos& lista)
{
    return lista.todos ? QString() : ListaXMLSeleccion({}, lista.codigos, true);
}

QStringList CodigosFactRep(const SeleccionConTodos& lista)
{
    return lista.todos ? QStringList() : lista.codigos;
}

QString ConfirmacionFactRep(int envios, int recogidas, bool repartidoresLiquidados)
{
    const QString texto = repartidoresLiquidados
                              ? QString::fromUtf8("Se verán afectados %1 envíos, %2 recogidas.\n\n¡ATENCIÓN! Existen repartidores liquidados en el "
                                                  "rango de fechas seleccionado. Estos no se recalcularán.\n\n¿Desea continuar?")
                              : QString::fromUtf8("Se verán afectados %1 envíos, %2 recogidas. \n\n¿Desea continuar?");
    // The first arg fills %1 and the second %2: 12 and 3 give "12 envíos, 3 recogidas".
    return texto.arg(envios).arg(recogidas);
}

} // namespace liquidaciones
