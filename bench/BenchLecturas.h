#pragma once

#include <QtCore/QString>

namespace bench {

// The table the parcel readings are stored in, as the reports read them.
inline const QString kTablaLecturas = QStringLiteral("ENV_TRAZ");

// "INSERT … SELECT" of one reading of each shipment the condition picks (a condition on ENVIOS,
// "V_ALBARAN LIKE '8%'"): reading number id of parcel bulto at the point, at the shipment's transit
// date plus the fraction of a day given. The one place the benchmarks write readings.
inline QString lecturasSql(const QString& condicion, int id, const QString& bulto, const QString& punto, double fraccionDia)
{
    return QStringLiteral("INSERT INTO %1 (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, I_ID, V_BUL, V_COD_PUN_LEC, D_FEC_HORA_LEC) "
                          "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, %2, '%3', '%4', D_FECHA + %5 FROM ENVIOS WHERE %6")
        .arg(kTablaLecturas)
        .arg(id)
        .arg(bulto, punto)
        .arg(fraccionDia, 0, 'f', 6)
        .arg(condicion);
}

} // namespace bench
