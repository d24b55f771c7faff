#pragma once

#include "tests/support/ServerTestClient.h"

#include <QtCore/QString>

namespace servertest {

// What the shipment procedures read beside testSeed: three shipments (the first of branch 000001
// and customer CLI1 with its department DEP1, three parcels and an incident; the second charged
// by 000001 for 000002 without a customer; the third of branch 000002 and customer CLI3), state
// types, reading points and couriers (one of each inactive), the route types between 000001 and
// 000002, two distribution routes of 000001 for 28001-28009 (RD1 only for service type 24) in
// group G1, and the town of the first shipment's destination.
inline const QString shipmentRows = QStringLiteral(
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tV_COD_AGE_DES=000001\tV_COD_CLI=CLI1"
    "\tV_COD_CLI_DEP=DEP1\tI_BUL=3\tV_CP_DES=28001\tV_POB_DES=Madrid\tV_COD_RUTA_DIS=RD1\tV_DES_RUTA_DIS=Centro"
    "\tD_FEC_ENTR=2024-03-01T00:00:00\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000003\tV_COD_AGE_DES=000002\tI_BUL=1\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000000002\tV_COD_AGE_DES=000002\tV_COD_CLI=CLI3\tI_BUL=2\n"
    "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000001\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=0\n"
    "row\tCLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tV_EMAILS=cliente@uno.es\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=ENT\tV_DES=Entregado\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=REP\tV_DES=En reparto\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=OLD\tV_DES=Antiguo\tB_ACTIVO=0\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
    "row\tCONS_PUNTO_LECT\tV_COD=PL1\tV_DES=Muelle\tV_COD_AGE=000001\tB_ACTIVO=1\tV_TIPO=O\tB_SOLO_ADMIN=0\n"
    "row\tCONS_PUNTO_LECT\tV_COD=PL0\tV_DES=Cerrado\tV_COD_AGE=000001\tB_ACTIVO=0\tV_TIPO=O\tB_SOLO_ADMIN=0\n"
    "row\tREPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tV_NOM=Repartidor Uno\tB_ACTIVO=1\n"
    "row\tREPARTIDORES\tV_COD=REP09\tV_COD_AGE=000001\tV_NOM=De baja\tB_ACTIVO=0\n"
    "row\tRUTAS_AGENCIAS\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_TIPO_CONTENEDOR=Jaula\tV_TIPO_RUTA=Troncal\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD1\tV_DES=Centro\tV_COD_GRUPO_RUTA_DIS=G1\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD2\tV_DES=Exprés\tV_COD_GRUPO_RUTA_DIS=G1\n"
    "row\tRUTAS_DIS_CP\tV_COD_AGE=000001\tV_COD_RUT_DIS=RD1\tV_CP_INI=28001\tV_CP_FIN=28009\n"
    "row\tRUTAS_DIS_CP\tV_COD_AGE=000001\tV_COD_RUT_DIS=RD2\tV_CP_INI=28001\tV_CP_FIN=28009\n"
    "row\tRUTAS_DIS_TIPO_SERV\tV_COD_AGE=000001\tV_COD_RUT_DIS=RD1\tV_COD_TIPO_SERV=24\n"
    "row\tGRUPOS_RUTA_DIS\tV_COD_AGE=000001\tV_COD=G1\tV_DES=Madrid capital\n"
    "row\tCONS_POBLA\tV_POB=Madrid\tV_COD_PRO=28\tV_CP=28001\tV_COD_ZONA=Z1\n");

// testSeed with the shipment rows, its logins writing from every window (writeRightsSeed).
inline const QString shipmentSeed = testSeed + writeRightsSeed + shipmentRows;

inline testsupport::VeldaServer::Options shipmentSeeded()
{
    testsupport::VeldaServer::Options options;
    options.seed = shipmentSeed;
    return options;
}

} // namespace servertest
