#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

// The half-day delivery notes' fragments as the server receives them: the conditions C shared by
// the notes and their parcels, the notes' order after the courier.
namespace testsupport {

// The assignment days from..to, the service type and the further conditions.
inline QString albaranSMDCondiciones(const QDate& desde, const QDate& hasta, const QString& tipo, const QString& mas = QString())
{
    return QStringLiteral(" and E.D_FEC_HORA_ASIG_REP >= '%1' and E.D_FEC_HORA_ASIG_REP < '%2' and E.V_COD_TIPO_SERV = '%3'")
               .arg(desde.toString(QStringLiteral("yyyyMMdd")), hasta.addDays(1).toString(QStringLiteral("yyyyMMdd")), tipo)
           + mas;
}

inline QString albaranSMDNotas(const QString& c, const QString& orden = QString())
{
    return QStringLiteral(" where 1 = 1") + c + QStringLiteral(" order by E.V_COD_REP") + orden;
}

inline QString albaranSMDBultos(const QString& c)
{
    return QStringLiteral(" where exists(select E.B_SABADO from ENVIOS E where E.V_COD_AGE_CARGO = EB.V_COD_AGE_CARGO"
                          " and E.V_COD_AGE_ORI = EB.V_COD_AGE_ORI and E.V_ALBARAN = EB.V_ALBARAN ")
           + c + QStringLiteral(")");
}

// The shipments of the regional centre's branches.
inline QString albaranSMDCentro(const QString& centro)
{
    return QStringLiteral("dbo.FN_CR(E.V_COD_AGE_CARGO) = '%1' or dbo.FN_CR(E.V_COD_AGE_ORI) = '%1' or dbo.FN_CR(E.V_COD_AGE_DES) = '%1'")
        .arg(centro);
}

} // namespace testsupport
