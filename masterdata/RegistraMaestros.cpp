#include "masterdata/RegistraMaestros.h"

#include "framework/forms/FormulariosLista.h"
#include "masterdata/TfManCliDep.h"
#include "masterdata/TfManClientes.h"
#include "masterdata/TfManConsAgencias.h"
#include "masterdata/TfManConsCliDep.h"
#include "masterdata/TfManConsClientes.h"
#include "masterdata/TfManConsPaises.h"
#include "masterdata/TfManConsSalRuta.h"
#include "masterdata/TfManConsTipoServ.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A list of the class with its create step run, owned by the lookup that opens it.
template <class Lista>
core::Registration registraLista(const QString& clase)
{
    return RegistraFormularioLista(clase, [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<Lista>()); });
}

} // namespace

core::Registrations RegistraMaestros()
{
    core::Registrations r;
    r += registraLista<TfManConsAgencias>(u"TfManConsAgencias"_s);
    r += registraLista<TfManConsClientes>(u"TfManConsClientes"_s);
    r += registraLista<TfManClientes>(u"TfManClientes"_s);
    r += registraLista<TfManConsCliDep>(u"TfManConsCliDep"_s);
    r += registraLista<TfManCliDep>(u"TfManCliDep"_s);
    r += registraLista<TfManConsTipoServ>(u"TfManConsTipoServ"_s);
    r += registraLista<TfManConsSalRuta>(u"TfManConsSalRuta"_s);
    r += registraLista<TfManConsPaises>(u"TfManConsPaises"_s);
    return r;
}
