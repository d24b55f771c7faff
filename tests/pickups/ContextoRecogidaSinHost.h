#pragma once

#include "pickups/form/PaginaFormularioRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "data/TableOperations.h"
#include "tests/support/ContextoPaginaSinHost.h"

#include <QtCore/QStringList>

// A page of the pickup form alone, its shown pickup under the pickup's name, for a branch user of
// branch 000001.
struct ContextoRecogidaSinHost : ContextoPaginaSinHost<RecogidaMostrada> {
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

    RecogidaMostrada& recogida = modelo;
};
