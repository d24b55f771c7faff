#pragma once

#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "data/TableOperations.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QStringList>
#include <QtWidgets/QTabWidget>

// What a page of the pickup form needs to run alone: a window of its own, the shown pickup on the
// local data modules, the commands, a page control to sit in and a tab loader whose fetch only
// opens the tables it is given empty and notes their names.
struct ContextoRecogidaSinHost {
    ContextoRecogidaSinHost()
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = QStringLiteral("1");
        SesionActiva.CodAgencia = QStringLiteral("000001");
    }

    // The shown pickup: one row of these fields in the mode's pickup table.
    void muestra(const QList<std::pair<QString, core::Variant>>& campos)
    {
        QStringList nombres;
        QList<core::Variant> valores;
        for (const auto& [campo, valor] : campos) {
            nombres.append(campo);
            valores.append(valor);
        }
        dataset::MemTable& tabla = recogida.Recogidas();
        tabla.close();
        DataModules::openLocal(tabla);
        // As the load leaves it: a row that is no change.
        AnadeSinRegistrar(tabla, nombres, valores);
    }

    DataModules dm;
    TfFormBase ventana;
    RecogidaMostrada recogida{dm.mantenimientos, dm.consultas};
    ComandosFormulario comandos{&ventana};
    QStringList peticiones;
    CargadorPestanas cargador{{[this] { return recogida.Cargado(); },
                               [](dataset::MemTable&) {},
                               {},
                               [this](const QList<TMaestroDetalle>& pedidas) {
                                   for (const TMaestroDetalle& e : pedidas) {
                                       peticiones.append(e.Tabla->objectName());
                                       DataModules::openLocal(*e.Tabla);
                                   }
                               }}};
    ContextoPagina<RecogidaMostrada> contexto{ventana, recogida, &comandos, &cargador, nullptr};
    QTabWidget paginas;
};
