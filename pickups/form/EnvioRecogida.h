#pragma once

#include "base/RegistrosRecogidaEnvio.h"

#include <QtCore/QString>

class RecogidaMostrada;

template <class Modelo>
struct ContextoPagina;

namespace recogidas {


// The shipment of the shown pickup. "Generar envío" hands the pickup to the shipment form: the
// single-destination pickup whose shipment exists opens it, any other becomes a new shipment (one
// per destination with extra destinations), non-modal when the pickup is B_AUT_KM. "Ir a envío"
// opens the shipment of the pickup's own destination or, while the destinations show, of the
// destination row shown. Both first move the focus to the form's command control and do nothing
// without a pickup.
class EnvioRecogida {
public:
    // The shipment form's record of the pickup: each field from its column of the pickup row, the
    // recipients' lists from the notices row (times copied as they are, empty staying empty).
    static TStructRecAEnvio CargaStructRecAEnvio(const RecogidaMostrada& recogida);

    // realizada: the shipment is generated right after the pickup was marked done.
    static void GeneraEnvio(ContextoPagina<RecogidaMostrada>& contexto, bool realizada);
    // destinosMultiples: the destination panel shows the destinations table, not the pickup's own.
    static void IrEnvio(ContextoPagina<RecogidaMostrada>& contexto, bool destinosMultiples);

    // The 22-character code "Ir a envío" opens: the current destination row's while the panel
    // shows the pickup's extra destinations, else the pickup's own; empty for none.
    static QString CodigoEnvio(const RecogidaMostrada& recogida, bool destinosMultiples);
};

} // namespace recogidas
