#pragma once

#include <QtCore/QString>

namespace shipmentstest {

// A shipment charged by branch 000002 for a customer and department of that branch, delivered by
// branch 000001 (the demo user's), with its proof recorded by user CR01 and one open incident
// whose unread action is addressed to branch 000002.
inline const QString envioAgenciaNorteSemilla = QStringLiteral(
    "row\tENVIOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000002001\tD_FECHA=2024-03-04T00:00:00"
    "\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=48\tV_COD_CLI=00011\tV_COD_CLI_DEP=LOG\tV_COD_SAL_RUTA=T"
    "\tV_NOM_ORI=Almacenes Norte S.A.\tV_NOM_DES=Librería Centro\tV_DIR_DES=Plaza Nueva\tV_POB_DES=Valdemora\tV_CP_DES=28001"
    "\tI_DOC=0\tI_PAQ=1\tI_BUL=1\tF_PESO_ORI=2\tB_ANULADO=0\n"
    "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000002001\tI_ID=1\tV_COD_TIPO_EST=TRA\tB_ULT=1\n"
    "row\tENV_POD\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000002001\tV_NOM=Marta Gil\tV_DNI=87654321X"
    "\tD_FEC_HORA_ENTR=2024-03-05T11:00:00\tD_FEC_HORA_ALTA=2024-03-05T11:05:00\tV_COD_USU_ALTA=CR01\n"
    "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000002001\tI_ID=1\tV_COD_TIPO_INC=AUS"
    "\tD_FEC_HORA_ALTA=2024-03-04T12:00:00\n"
    "row\tENV_INC_ACTUACIONES\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_ALBARAN=0000002001\tI_ID_ENV_INC=1\tI_ID=1"
    "\tV_COD_AGE=000002\tV_COD_TIPO_ACTU=LLA\tV_DES_TIPO_ACTU=Llamada al destinatario\tD_FEC_HORA_ALTA=2024-03-04T12:30:00\n");

} // namespace shipmentstest
