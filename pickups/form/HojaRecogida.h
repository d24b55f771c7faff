#pragma once

#include <QtCore/QString>

class RecogidaMostrada;

namespace recogidas {

// The pickup toolbar's sheet and sender map commands over the shown pickup.
class HojaRecogida {
public:
    // "Imprimir hoja de recogida": the shown pickup's row in the query module's print table
    // (tbImpresionRecogidas), the report "Recogida" previewed, then the print table emptied and
    // closed, whatever the preview did.
    static void Imprime(const RecogidaMostrada& recogida);
    // "Ver Mapa": the sender's position of the plan row ("planRecogida", described by the sender's
    // address) while its latitude and longitude are set and neither is "0", "0.0" or "null"; its
    // street, town and postcode otherwise.
    static void VerMapaOri(const RecogidaMostrada& recogida);
    // Whether a plan coordinate names a position.
    static bool PosicionPlan(const QString& valor);
};

} // namespace recogidas
