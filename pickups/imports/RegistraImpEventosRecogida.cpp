/*
 * Makes the three pickup event import windows openable by name through the global window registry,
 * all with the same four opening properties. The separate registrations are joined into one
 * core::Registrations that goes to the caller.
 */
#include "pickups/imports/RegistraImpEventosRecogida.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/imports/TfImpRecEstados.h"
#include "pickups/imports/TfImpRecIncidencias.h"
#include "pickups/imports/TfImpRecSeguimiento.h"

using namespace Qt::Literals::StringLiterals;

namespace {

template <class Form>
RegistroVentana<Form> registroImpEventos()
{
    // The setters are taken through Form, so a window type without one of these four, its own or
    // inherited, does not compile here.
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
    r += RegistroVentanas::global().registra(u"TfImpRecSeguimiento"_s, registroImpEventos<TfImpRecSeguimiento>());
    r += RegistroVentanas::global().registra(u"TfImpRecIncidencias"_s, registroImpEventos<TfImpRecIncidencias>());
    r += RegistroVentanas::global().registra(u"TfImpRecEstados"_s, registroImpEventos<TfImpRecEstados>());
    return r;
}
