#pragma once

#include <QtCore/QString>

namespace bench {

// The table the parcel readings are stored in, and the view the reports' texts read them by.
inline const QString kTablaLecturas = QStringLiteral("ENV_TRAZ_DET_BUL");
inline const QString kVistaLecturas = QStringLiteral("ENV_TRAZ");

// "INSERT … SELECT" of one reading of each shipment the condition picks (a condition on ENVIOS,
// "V_ALBARAN LIKE '8%'"): a reading of parcel bulto at the point, at the shipment's transit
// date plus the fraction of a day given (the view numbers the readings by row). The one place the
// benchmarks write readings.
inline QString lecturasSql(const QString& condicion, const QString& bulto, const QString& punto, double fraccionDia)
{
    return QStringLiteral("INSERT INTO %1 (V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, V_BUL, V_COD_PUN_LEC, D_FEC_HORA_LEC) "
                          "SELECT V_COD_AGE_CARGO, V_COD_AGE_ORI, V_ALBARAN, '%2', '%3', D_FECHA + %4 FROM ENVIOS WHERE %5")
        .arg(kTablaLecturas)
        .arg(bulto, punto)
        .arg(fraccionDia, 0, 'f', 6)
        .arg(condicion);
}

} // namespace bench
