#pragma once

#include "data/TableOperations.h"
#include "tests/shipments/ContextoSinHost.h"

#include <QtGui/QAction>

#include <utility>

namespace shipmentstest {

// A page of the shipment form alone: a window of its own, the shown shipment on local tables
// (charged by 000001 from 000001 to 000002), the commands, and a tab loader whose fetch notes the
// tables it is given and opens them empty. No host, no server.
template <class Pagina>
struct PaginaEnvioSola : ContextoSinHost {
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

    Pagina* pagina = nullptr;
};

} // namespace shipmentstest
