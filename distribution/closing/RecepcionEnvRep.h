#pragma once

#include "distribution/closing/FiltroInfRecepEnvRep.h"
#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace dataset {
class MemTable;
}
namespace remoting {
class DataParameterArray;
}

// The reception of one listed shipment ("PA_RECEP_ENV_REP"): the server's refusals shown by their
// texts, the associated service it names offered, and the shipment's row changed in memory as
// the filter last applied asks. It knows the list, not the window.
class RecepcionEnvRep {
public:
    // The reception panel as it stands.
    struct Datos {
        QString Observaciones;
        std::optional<core::DateTime> FechaRecep;
        bool PasarEntregado = true;
        bool Marcar = true;
    };
    // What the part asks of its owner: the list, the filter last applied, the value of
    // "EstEntregado" (none when missing), how a procedure runs and how a service is offered.
    struct Contexto {
        std::function<dataset::MemTable&()> tabla;
        std::function<const FiltroInfRecepEnvRep&()> aplicado;
        std::function<std::optional<QString>()> estEntregado;
        std::function<remoting::DataParameterArray(const QString&, remoting::DataParameterArray)> ejecuta;
        std::function<void(const QString& ageCargo, const QString& ageOri, const QString& albaran, int tipo)> ofreceServicio;
    };

    explicit RecepcionEnvRep(Contexto contexto) : m_contexto(std::move(contexto)) {}

    // The eleven inputs, in order.
    static remoting::DataParameterArray Entrada(const QString& ageCargo, const QString& ageOri, const QString& albaran,
                                                bool porCargoAlbaran, const Datos& datos, const std::optional<QString>& estEntregado);

    // Receives the shipment when the list is open and holds it (by charge agency and delivery note
    // alone with porCargoAlbaran); whether the server took it.
    bool RecibeEnvio(const QString& ageCargo, const QString& ageOri, const QString& albaran, bool porCargoAlbaran, const Datos& datos);

private:
    void actualizaFila(const Datos& datos);

    Contexto m_contexto;
};
