#pragma once

#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QTabWidget>

// What a page of the shipment form needs to run alone: a window of its own, the shown shipment on
// the local data modules, the commands, a page control to sit in and a tab loader whose fetch only
// opens the tables it is given empty and notes them (their names and the entries asked for).
struct ContextoSinHost {
    DataModules dm;
    TfFormBase ventana;
    EnvioMostrado envio{dm.mantenimientos, dm.consultas};
    ComandosFormulario comandos{&ventana};
    QStringList peticiones;
    QList<TMaestroDetalle> entradas;
    CargadorPestanas cargador{{[this] { return envio.Cargado(); },
                               [](dataset::MemTable&) {},
                               {},
                               [this](const QList<TMaestroDetalle>& pedidas) {
                                   entradas += pedidas;
                                   for (const TMaestroDetalle& e : pedidas) {
                                       peticiones.append(e.Tabla->objectName());
                                       DataModules::openLocal(*e.Tabla);
                                   }
                               }}};
    ContextoPagina<EnvioMostrado> contexto{ventana, envio, &comandos, &cargador, nullptr};
    QTabWidget paginas;
};
