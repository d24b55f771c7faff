/*
 * Supplies the route sheet window with its courier variant: the names, the two tables and the two
 * reports. The base class receives them in its constructor and does the rest.
 */
#include "distribution/prints/TfHojasRutasRep.h"

#include "data/TfcdmConsultas.h"

using namespace Qt::Literals::StringLiterals;

namespace {

DatosHojasRutas datosHojasRutasRep()
{
    DatosHojasRutas d;
    d.nombre = u"fHojasRutasRep"_s;
    d.titulo = u"Hojas de rutas de reparto"_s;
    d.envios = &TfcdmConsultas::tbConsHojasRutasRep;
    d.recogidas = &TfcdmConsultas::tbConsHojasRutasRepRec;
    d.informe = u"ConsRutasRep"_s;
    d.informeRecogidas = u"ConsRutasRepRec"_s;
    return d;
}

} // namespace

TfHojasRutasRep::TfHojasRutasRep(QWidget* parent) : TfHojasRutasBase(datosHojasRutasRep(), parent) {}
