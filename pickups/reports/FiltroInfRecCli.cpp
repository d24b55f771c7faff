/*
 * Maps the kind of date searched to its print caption; whatever is not Recogida takes the request
 * caption.
 */
#include "pickups/reports/FiltroInfRecCli.h"

using namespace Qt::Literals::StringLiterals;

QString TituloFechaInfRecCli(FechaInfRecCli tipo)
{
    return tipo == FechaInfRecCli::Recogida ? u"Fecha recogida"_s : u"Fecha solicitud"_s;
}
