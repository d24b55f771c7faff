#pragma once

#include "data/TableOperations.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "tests/support/DataModulesSupport.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <utility>

namespace shipmentstest {

// A page of the shipment form alone: a window of its own, the shown shipment on local tables
// (charged by 000001 from 000001 to 000002), the commands, and a tab loader whose fetch notes the
// tables it is given and opens them empty. No host, no server.
template <class Pagina>
struct PaginaEnvioSola {
    template <class... Propio>
    explicit PaginaEnvioSola(Propio&&... propio)
    {
        DataModules::openLocal(dm.mantenimientos.tbEnvios);
        AnadeSinRegistrar(dm.mantenimientos.tbEnvios,
                          {QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN"), QStringLiteral("V_COD_AGE_DES")},
                          {QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("0000000007"), QStringLiteral("000002")});
        pagina = new Pagina(contexto, std::forward<Propio>(propio)..., &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }

    // Opens a table of the page on local rows, each given by its fields.
    static void filas(dataset::MemTable& tabla, const QList<dataset::FieldValues>& filas)
    {
        tabla.close();
        DataModules::openLocal(tabla);
        const bool soloLectura = tabla.isReadOnly();
        tabla.setReadOnly(false);
        tabla.insertRows(filas, true);
        tabla.setReadOnly(soloLectura);
        tabla.first();
    }

    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }

    DataModules dm;
    TfFormBase ventana;
    EnvioMostrado envio{dm.mantenimientos, dm.consultas};
    ComandosFormulario comandos{&ventana};
    QStringList peticiones;
    CargadorPestanas cargador{{[this] { return envio.Cargado(); },
                               [](dataset::MemTable&) {},
                               {},
                               [this](const QList<TMaestroDetalle>& entradas) {
                                   for (const TMaestroDetalle& e : entradas) {
                                       peticiones.append(e.Tabla->objectName());
                                       DataModules::openLocal(*e.Tabla);
                                   }
                               }}};
    ContextoPaginaEnvio contexto{ventana, envio, comandos, cargador, nullptr};
    QTabWidget paginas;
    Pagina* pagina = nullptr;
};

} // namespace shipmentstest
