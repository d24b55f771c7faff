#include "pickups/imports/RegistraImpEventosRecogida.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/WindowRegistry.h"
#include "pickups/imports/TfImpRecEstados.h"
#include "pickups/imports/TfImpRecIncidencias.h"
#include "pickups/imports/TfImpRecSeguimiento.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <class Form>
RegistroVentana<Form> registroImpEventos()
{
    return RegistroVentana<Form>()
        .propiedad(props::ModeloImp, &Form::setModeloImp)
        .propiedad(props::NomOpcion, &Form::setNomOpcion)
        .propiedad(props::Plant, &Form::setPlant)
        .propiedad(props::PlantAge, &Form::setPlantAge);
}

} // namespace

core::Registrations RegistraImpEventosRecogida()
{
    core::Registrations r;
    r += WindowRegistry::global().registerWindow(u"TfImpRecSeguimiento"_s, registroImpEventos<TfImpRecSeguimiento>());
    r += WindowRegistry::global().registerWindow(u"TfImpRecIncidencias"_s, registroImpEventos<TfImpRecIncidencias>());
    r += WindowRegistry::global().registerWindow(u"TfImpRecEstados"_s, registroImpEventos<TfImpRecEstados>());
    return r;
}
