#pragma once

#include <QtCore/QString>

namespace bench {

// A branch of the demo (000001) with couriers couriers of its own, its two demo couriers off: each
// with 40 shipments assigned this morning (their last states cycling through assigned, delivered
// and incident, 37 of them counted by the monitor), 10 pickups of the day (half done, half read)
// and 12 GPS positions of the day.
inline QString controlRepSeed(int couriers)
{
    static const char* const shipmentStates[] = {"REP", "ENT", "CRI", "TRA"};
    QString seed = QStringLiteral("row\tREPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tB_ACTIVO=0\n"
                                  "row\tREPARTIDORES\tV_COD=REP02\tV_COD_AGE=000001\tB_ACTIVO=0\n");
    int position = 0;
    for (int c = 0; c < couriers; ++c) {
        const QString courier = QStringLiteral("B%1").arg(c, 4, 10, QChar(u'0'));
        seed += QStringLiteral("row\tREPARTIDORES\tV_COD=%1\tV_COD_AGE=000001\tV_NOM=Repartidor %1\tB_ACTIVO=1\n").arg(courier);
        for (int s = 0; s < 40; ++s) {
            const QString note = courier + QStringLiteral("%1").arg(s, 5, 10, QChar(u'0'));
            seed += QStringLiteral("row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000001"
                                   "\tV_COD_CLI=00001\tV_COD_REP=%2\tD_FEC_HORA_ASIG_REP=todayT%3:%4\n")
                        .arg(note, courier)
                        .arg(8 + s / 20, 2, 10, QChar(u'0'))
                        .arg(s % 20 * 3, 2, 10, QChar(u'0'));
            seed += QStringLiteral("row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tI_ID=1\tV_COD_TIPO_EST=%2"
                                   "\tB_ULT=1\n")
                        .arg(note, QString::fromLatin1(shipmentStates[s % 4]));
        }
        for (int p = 0; p < 10; ++p) {
            const QString pickup = courier + QStringLiteral("R%1").arg(p, 4, 10, QChar(u'0'));
            seed += QStringLiteral("row\tRECOGIDAS\tV_COD=%1\tV_COD_AGE_CARGO=000001\tV_COD_AGE_SOL=000001\tV_COD_AGE_ORI=000001"
                                   "\tB_VALIDADA=1\tV_COD_CLI=00001\tV_COD_REP=%2\tD_FEC_REC=today\n")
                        .arg(pickup, courier);
            seed += QStringLiteral("row\tREC_ESTADOS\tV_COD_REC=%1\tI_ID=1\tV_COD_TIPO_EST=%2\tB_ULT=1\n")
                        .arg(pickup, p % 2 ? QStringLiteral("RRP") : QStringLiteral("LRP"));
        }
        for (int g = 0; g < 12; ++g)
            seed += QStringLiteral("row\tREP_POSICION_GPS\tI_ID=%1\tV_COD_AGE=000001\tV_COD_REP=%2\tD_FEC_HORA=todayT%3:%4\n")
                        .arg(++position)
                        .arg(courier)
                        .arg(8 + g / 4, 2, 10, QChar(u'0'))
                        .arg(g % 4 * 15, 2, 10, QChar(u'0'));
    }
    return seed;
}

} // namespace bench
