#pragma once

#include "data/TableOperations.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QStringList>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

namespace shipmentstest {

// A page of the shipment form alone: a window of its own, the shown shipment on local tables, the
// commands, and a tab loader whose fetch only notes the tables it is given and opens them empty.
// The session is put back afterwards.
struct ContextoPaginaSola {
    ContextoPaginaSola() { SesionActiva.CodAgencia = QStringLiteral("000001"); }

    // The shown shipment: one row of these fields (its key is 000001 000002 0000000007).
    void muestraEnvio(const QStringList& campos = {}, const QList<core::Variant>& valores = {})
    {
        dataset::MemTable& envios = dm.mantenimientos.tbEnvios;
        envios.close();
        DataModules::openLocal(envios);
        AnadeSinRegistrar(envios,
                          QStringList{QStringLiteral("V_COD_AGE_CARGO"), QStringLiteral("V_COD_AGE_ORI"), QStringLiteral("V_ALBARAN")} + campos,
                          QList<core::Variant>{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("0000000007")} + valores);
    }

    // The page made on the context, added to the page control and through its create step.
    template <class Pagina, class... Argumentos>
    Pagina* crea(Argumentos&&... argumentos)
    {
        auto* pagina = new Pagina(contexto, std::forward<Argumentos>(argumentos)..., &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        return pagina;
    }

    DataModules dm;
    TfFormBase ventana;
    EnvioMostrado envio{dm.mantenimientos, dm.consultas};
    ComandosFormulario comandos{&ventana};
    // The tables of each fetch, by their component names, and the entries asked for.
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
    ContextoPaginaEnvio contexto{ventana, envio, comandos, cargador, nullptr};
    QTabWidget paginas;
};

} // namespace shipmentstest
