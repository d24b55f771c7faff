#pragma once

#include <QtCore/QString>

// The statements of GrabaRecogida's save that name no table by the request (server/PickupSave.cpp).
// Header-only, so that a benchmark's SQLite peer runs the texts the server runs.
namespace server::pickupsql {

// The town map's branch and province of a postcode (?1), the named town (?2) first.
inline QString town()
{
    return QStringLiteral("SELECT V_COD_AGE, V_COD_PRO FROM \"CONS_POBLA\" WHERE V_CP = ?1 ORDER BY (V_POB = ?2) DESC, I_COD LIMIT 1");
}

// The first active admission rule met by a Saturday pickup (?1) or a declared value (?2).
inline QString admissionRule()
{
    return QStringLiteral("SELECT I_ID FROM \"CONS_VAR_GEN_NO_ADMISION_RECOGIDAS\" WHERE B_ACTIVA = 1"
                          " AND (V_SABADO = 'S' OR V_VALOR = 'S')"
                          " AND (coalesce(V_SABADO, '') <> 'S' OR ?1) AND (coalesce(V_VALOR, '') <> 'S' OR ?2) ORDER BY I_ID LIMIT 1");
}

inline QString holiday()
{
    return QStringLiteral("SELECT 1 FROM \"DIAS_FESTIVOS\" WHERE CAST(D_FECHA AS INTEGER) = ?1");
}

inline QString branch()
{
    return QStringLiteral("SELECT 1 FROM \"AGENCIAS\" WHERE V_COD = ?1");
}

// The code the login (?1) stored under a reserved code (?2), and the digest of that call's rows.
inline QString reservedCode()
{
    return QStringLiteral("SELECT cod, huella FROM srv_recogidas_reservadas WHERE login = ?1 AND reservado = ?2");
}

// A row when a pickup, a Tralvo pickup or a reservation holds the code ?1.
inline QString codeInUse()
{
    return QStringLiteral("SELECT 1 FROM \"RECOGIDAS\" WHERE V_COD = ?1 UNION ALL SELECT 1 FROM \"REC_TRALVO\" WHERE V_COD = ?1"
                          " UNION ALL SELECT 1 FROM srv_recogidas_reservadas WHERE cod = ?1");
}

inline QString noteReservation()
{
    return QStringLiteral("INSERT OR REPLACE INTO srv_recogidas_reservadas (login, reservado, cod, huella) VALUES (?1, ?2, ?3, ?4)");
}

// The U_GUID of a pickup's notices or references row, by the pickup's code (?1).
inline QString detailGuid(const QString& table)
{
    return QStringLiteral("SELECT U_GUID FROM \"%1\" WHERE V_COD_REC = ?1 LIMIT 1").arg(table);
}

inline QString nextDestinationId()
{
    return QStringLiteral("SELECT coalesce(max(I_ID), 0) + 1 FROM \"REC_DESTINOS\"");
}

// The stored pickup's columns that the reply carries, by its code (?1).
inline QString replyRow(const QString& table)
{
    return QStringLiteral("SELECT V_COD, D_FEC_HORA_ALTA, U_GUID, V_TIPO_REC, V_COD_AGE_ORI, V_COD_PRO_ORI, V_COD_AGE_DES, V_COD_PRO_DES,"
                          " F_PORTE_DEB, V_COD_ENV FROM \"%1\" WHERE V_COD = ?1")
        .arg(table);
}

} // namespace server::pickupsql
