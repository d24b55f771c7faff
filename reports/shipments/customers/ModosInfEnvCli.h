#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "framework/forms/TModoApertura.h"

#include <QtCore/QString>

#include <array>

namespace dataset {
class MemTable;
}

// The three uses of the customers' shipments window (TfInfEnvCli) by its property "Modo".
namespace informes {

enum class TModo { moInf, moInfValEnv, moInfValPorDeb };

// What each mode means to the window: one row per mode.
struct RasgosModoInfEnvCli {
    QStringView caption;
    // The logical table of the result and the data module's table that holds it.
    QStringView tabla;
    // The mode's condition after the customers' shipments one, without its joiner; empty for none.
    QStringView condicion;
    QStringView informe;
    // The action that opened the window, unchecked when it closes.
    QStringView accion;
    // How a listed shipment opens, and whether the list waits for it.
    TModoApertura apertura;
    bool modal;
    // "Validar todos" is shown.
    bool validarTodos;
};

const RasgosModoInfEnvCli& Rasgos(TModo modo);
// The data module's result table of the mode (tbInfEnvCli, tbInfValEnv, tbInfValPorDeb).
dataset::MemTable& TablaModo(TModo modo);

} // namespace informes

template <>
struct NombresEnum<informes::TModo> {
    static constexpr std::array<QStringView, 3> nombres{u"moInf", u"moInfValEnv", u"moInfValPorDeb"};
};

namespace props {
inline constexpr Propiedad<informes::TModo> ModoInfEnvCli{u"Modo"};
} // namespace props
