#include "masterdata/RegistraMaestros.h"

#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "masterdata/TfCargaCliDirHab.h"
#include "masterdata/TfGrabaCliDirHab.h"
#include "masterdata/TfManCliDep.h"
#include "masterdata/TfManClientes.h"
#include "masterdata/TfManConsAgencias.h"
#include "masterdata/TfManConsBancos.h"
#include "masterdata/TfManConsBancosAge.h"
#include "masterdata/TfManConsTipoCar.h"
#include "masterdata/TfManConsCalles.h"
#include "masterdata/TfManConsCliDep.h"
#include "masterdata/TfManConsCliDirHab.h"
#include "masterdata/TfManConsClientes.h"
#include "masterdata/TfManConsPaises.h"
#include "masterdata/TfManConsPobla.h"
#include "masterdata/TfManConsPuntoLect.h"
#include "masterdata/TfManConsSalRuta.h"
#include "masterdata/TfManConsRepartidores.h"
#include "masterdata/TfManRepartidores.h"
#include "masterdata/TfManConsTipoActu.h"
#include "masterdata/TfManConsTipoEstados.h"
#include "masterdata/TfManConsTipoInc.h"
#include "masterdata/TfManConsTipoResoluciones.h"
#include "masterdata/TfManConsTipoServ.h"
#include "masterdata/TfManConsVehiculos.h"

#include <memory>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// A list of the class with its create step run, owned by the lookup that opens it.
template <class Lista>
core::Registration registraLista(const QString& clase)
{
    return RegistraFormularioLista(clase, [] { return std::unique_ptr<ListFormInterface>(TfFormBase::Nuevo<Lista>()); });
}

// The town and street lists of the address lookups: made on first use, kept hidden for the next
// one, freed with the registrations.
struct ListasDireccion {
    std::unique_ptr<TfManConsPobla> poblaciones;
    std::unique_ptr<TfManConsCalles> calles;
};

// A fresh dialog for each load.
std::optional<ClaveDirHab> cargaCliDirHab()
{
    const std::unique_ptr<TfCargaCliDirHab> dialogo(TfFormBase::Nuevo<TfCargaCliDirHab>());
    if (dialogo->exec() != QDialog::Accepted)
        return std::nullopt;
    return ClaveDirHab{dialogo->Codigo(), dialogo->Referencia()};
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
    r += registraLista<TfManConsVehiculos>(u"TfManConsVehiculos"_s);
    r += registraLista<TfManConsPaises>(u"TfManConsPaises"_s);
    r += registraLista<TfManConsCliDirHab>(u"TfManConsCliDirHab"_s);
    r += registraLista<TfManConsTipoEstados>(u"TfManConsTipoEstados"_s);
    r += registraLista<TfManConsPuntoLect>(u"TfManConsPuntoLect"_s);
    r += registraLista<TfManConsTipoActu>(u"TfManConsTipoActu"_s);
    r += registraLista<TfManConsRepartidores>(u"TfManConsRepartidores"_s);
    // The couriers' list: the courier boxes' lookup and, read-only, the main window's "Repartidores".
    r += registraLista<TfManRepartidores>(QString::fromUtf16(TfManRepartidores::Clase));
    r += RegistroVentanas::global().registra(QString::fromUtf16(TfManRepartidores::Clase), RegistroVentana<TfManRepartidores>());
    r += registraLista<TfManConsBancosAge>(u"TfManConsBancosAge"_s);
    r += registraLista<TfManConsBancos>(u"TfManConsBancos"_s);
    // The incident and resolution types of a pickup's incidents and interventions.
    r += registraLista<TfManConsTipoInc>(u"TfManConsTipoInc"_s);
    r += registraLista<TfManConsTipoResoluciones>(u"TfManConsTipoResoluciones"_s);
    // The charge types of the charge window.
    r += registraLista<TfManConsTipoCar>(u"TfManConsTipoCar"_s);
    r += RegistraCargaDireccionHabitual(cargaCliDirHab);
    const auto listas = std::make_shared<ListasDireccion>();
    r += RegistraBusquedaPoblacion([listas](MemTable* tabla, const QStringList& camposLista, const QStringList& camposDestino,
                                            const QStringList& camposListaEdits, const QList<QLineEdit*>& edits,
                                            const QString& dato, int tipoBusqueda, bool porPoblacion) {
        if (!listas->poblaciones)
            listas->poblaciones.reset(TfFormBase::Nuevo<TfManConsPobla>());
        return listas->poblaciones->BuscaPoblacion(tabla, camposLista, camposDestino, camposListaEdits, edits, dato,
                                                   tipoBusqueda, porPoblacion);
    });
    r += RegistraBusquedaCalle([listas](const QString& poblacion, MemTable* tabla, const QStringList& camposLista,
                                        const QStringList& camposDestino, const QStringList& camposListaEdits,
                                        const QList<QLineEdit*>& edits, const QString& campoNumero, const QString& filtro,
                                        const QString& dato, int tipoBusqueda) {
        if (!listas->calles)
            listas->calles.reset(TfFormBase::Nuevo<TfManConsCalles>());
        listas->calles->setPoblacion(poblacion);
        return listas->calles->BuscaCalle(tabla, camposLista, camposDestino, camposListaEdits, edits, campoNumero, filtro,
                                          dato, tipoBusqueda);
    });
    r += RegistroVentanas::global().registra(
        u"TfGrabaCliDirHab"_s, RegistroVentana<TfGrabaCliDirHab>().propiedad(props::Estructura, &TfGrabaCliDirHab::setEstructura));
    return r;
}
