#pragma once

#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ContextoPagina.h"
#include "framework/forms/TfFormBase.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QTabWidget>

#include <utility>

// What a page of a record form needs to run alone: a window of its own, the shown record's model on
// the local data modules, the commands, a page control to sit in and a tab loader whose fetch only
// opens the tables it is given empty and notes them (their names and the entries asked for).
struct ModulosSinHost {
    DataModules dm;
};

// The model of the record a page shows alone, on the local data modules; a record whose model
// takes more (tables of another module) specialises it in its form's fixture.
template <class Modelo>
struct ModeloSinHost {
    explicit ModeloSinHost(DataModules& dm) : modelo{dm.mantenimientos, dm.consultas} {}
    Modelo modelo;
};

template <class Modelo>
struct ContextoPaginaSinHost : ModulosSinHost, ModeloSinHost<Modelo> {
    ContextoPaginaSinHost() : ModeloSinHost<Modelo>(dm) {}
    using ModeloSinHost<Modelo>::modelo;

    // The page made on the context, added to the page control and through its create step.
    template <class Pagina, class... Argumentos>
    Pagina* crea(Argumentos&&... argumentos)
    {
        auto* pagina = new Pagina(contexto, std::forward<Argumentos>(argumentos)..., &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        return pagina;
    }

    TfFormBase ventana;
    ComandosFormulario comandos{&ventana};
    QStringList peticiones;
    QList<TMaestroDetalle> entradas;
    CargadorPestanas cargador{{[this] { return modelo.Cargado(); },
                               [](dataset::MemTable&) {},
                               {},
                               [this](const QList<TMaestroDetalle>& pedidas) {
                                   entradas += pedidas;
                                   for (const TMaestroDetalle& e : pedidas) {
                                       peticiones.append(e.Tabla->objectName());
                                       DataModules::openLocal(*e.Tabla);
                                   }
                               }}};
    ContextoPagina<Modelo> contexto{ventana, modelo, &comandos, &cargador, nullptr};
    QTabWidget paginas;
};
