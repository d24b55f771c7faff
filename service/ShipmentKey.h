#pragma once

#include <QtCore/QString>

namespace contract {

// A shipment named by its key: charge branch (6 characters), origin branch (6) and delivery-note
// number (10). Joined in that order they are the 22-character shipment code.
struct ShipmentKey {
    QString strCodAgeCargo;
    QString strCodAgeOri;
    QString strAlbaran;

    // The key cut from a shipment's service code (V_SERVICIO of a row whose V_TIPO_SERVICIO is
    // "E"): characters 1 to 6, 7 to 12 and 13 to 22. A shorter code gives shorter or empty parts.
    static ShipmentKey fromServiceCode(const QString& code);

    QString code() const { return strCodAgeCargo + strCodAgeOri + strAlbaran; }

    friend bool operator==(const ShipmentKey&, const ShipmentKey&) = default;
};

} // namespace contract
