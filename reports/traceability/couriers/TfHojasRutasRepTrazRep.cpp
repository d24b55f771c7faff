/*
 * Sets up the courier traceability variant of the route sheets by handing TfHojasRutasBase the
 * names, tables and reports to work with, and adds a window size of its own.
 */
#include "reports/traceability/couriers/TfHojasRutasRepTrazRep.h"

#include "data/TfcdmConsultas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A free function, since the base constructor needs the settings before this class's body runs.
DatosHojasRutas datosHojasRutasRepTrazRep()
{
    DatosHojasRutas d;
    d.nombre = u"fHojasRutasRepTrazRep"_s;
    d.titulo = u"Hojas de rutas de reparto - Trazabilidad repartidor"_s;
    d.envios = &TfcdmConsultas::tbConsHojasRutasRepTrazRep;
    d.recogidas = &TfcdmConsultas::tbConsHojasRutasRepRecTrazRep;
    d.informe = u"ConsRutRepTR"_s;
    d.informeRecogidas = u"ConsRutRepRecTR"_s;
    // The last day's pickups are taken whole, as its shipments are.
    d.recogidasHastaDiaSiguiente = true;
    d.todosLosMensajes = true;
    d.repartidoresAjenos = true;
    return d;
}

} // namespace

TfHojasRutasRepTrazRep::TfHojasRutasRepTrazRep(QWidget* parent) : TfHojasRutasBase(datosHojasRutasRepTrazRep(), parent)
{
    resize(736, 498);
}
