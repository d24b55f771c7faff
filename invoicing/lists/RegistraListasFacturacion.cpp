/*
 * Describes the lookup lists as data and registers a form factory for each. ListasFacturacion
 * gives every list a class name, a caption, a function that finds its table and its grid columns;
 * RegistraListasFacturacion turns each entry into a factory that builds a TfManConsSincFactu from
 * it. The tables belong to the data module fcdmSincFactu and are looked up only when a list's
 * FormCreate calls tabla(), so registering does not need the module yet.
 */
#include "invoicing/lists/RegistraListasFacturacion.h"

#include "data/TfcdmSincFactu.h"
#include "framework/forms/FormulariosLista.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The lookup table of the invoicing data module, which exists by the time a list is made.
template <MemTable TfcdmSincFactu::*Tabla>
MemTable& tablaSincFactu()
{
    // Taking the member pointer as a template argument makes each instantiation a plain function
    // without state, which fits the tabla field. The assertion works in debug builds only, so the
    // module must exist before a list is created.
    Q_ASSERT(fcdmSincFactu);
    return fcdmSincFactu->*Tabla;
}

} // namespace

QList<TfManConsSincFactu::Descripcion> ListasFacturacion()
{
    // Shared first column of the lists that caption V_COD as "Código"; customers and articles
    // write their own pair because they caption the same field differently.
    const auto codigo = std::pair{u"V_COD"_s, u"Código"_s};
    return {
        {u"TfManConsRepartidoresSincFactu"_s, u"Consulta de repartidores de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsRepartidores>, {codigo, {u"V_NOM"_s, u"Nombre"_s}}},
        {u"TfManConsCliDepSincFactu"_s, u"Consulta de departamentos de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsCliDep>, {codigo, {u"V_NOM"_s, u"Nombre"_s}, {u"V_EMAIL"_s, u"Email"_s}}},
        {u"TfManConsPrioridadesSincFactu"_s, u"Consulta de prioridades de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsPrioridades>, {codigo, {u"V_DES"_s, u"Descripción"_s}}},
        {u"TfManConsVehiculosSincFactu"_s, u"Consulta de vehículos de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsVehiculos>, {codigo, {u"V_DES"_s, u"Descripción"_s}}},
        {u"TfManConsClientesSincFactu"_s, u"Consulta de clientes de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsClientes>, {{u"V_COD"_s, u"Cliente"_s}, {u"V_NOM"_s, u"Nombre"_s}}},
        {u"TfManConsArticulosSincFactu"_s, u"Consulta de artículos de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsArticulos>, {{u"V_COD"_s, u"Cód. Servicio"_s}, {u"V_DES"_s, u"Desc. Servicio"_s}}},
        {u"TfManConsRutasSincFactu"_s, u"Consulta de rutas de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsRutas>,
         {codigo, {u"V_NOM"_s, u"Nombre"_s}, {u"V_COD_AGE_RUTA"_s, u"Agencia"_s}}},
        {u"TfManConsSalRutaSincFactu"_s, u"Consulta de salidas de rutas de facturación"_s,
         tablaSincFactu<&TfcdmSincFactu::tbConsSalRuta>, {codigo, {u"V_DES"_s, u"Descripción"_s}}},
    };
}

core::Registrations RegistraListasFacturacion()
{
    core::Registrations r;
    // The factory captures the description by value: the list being walked is a temporary that
    // ends with the loop, while the factory runs later, when a form is made.
    for (const TfManConsSincFactu::Descripcion& d : ListasFacturacion())
        r += RegistraFormularioLista(d.clase, [d] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<TfManConsSincFactu>(d)); });
    return r;
}
