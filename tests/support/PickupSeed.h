#pragma once

#include "tests/support/ShipmentSeed.h"

#include <QtCore/QString>

namespace servertest {

// One row of a table as its stream, as the pickup form sends it: the fields those of the values
// (texts of 4000 characters unless the value is of another kind).
inline QByteArray rowStream(const QString& table, const QList<std::pair<QString, core::Variant>>& values)
{
    using dataset::FieldType;
    dataset::MemTable t;
    t.setLogicalName(table);
    for (const auto& [name, value] : values) {
        const core::VariantKind kind = value.kind();
        const FieldType type = kind == core::VariantKind::Boolean    ? FieldType::Boolean
                               : kind == core::VariantKind::DateTime ? FieldType::DateTime
                               : kind == core::VariantKind::Integer  ? FieldType::Integer
                               : kind == core::VariantKind::Double   ? FieldType::Float
                                                                     : FieldType::String;
        t.addField(dataset::Field(name, type, type == FieldType::String ? 4000 : 0));
    }
    t.open();
    t.append();
    for (const auto& [name, value] : values)
        t.setValue(name, value);
    t.post();
    return dataset::TableStream::write(t, {});
}

// Pickups beside the shipment seed (its logins USU1, CLI1 and DEP1 of branch 000001):
// 0000000101 of CLI1 and DEP1, charged to 000001, with rows in every table the pickup form loads
// (three incidents of types A, C and B, an action on the first and the last, three destinations);
// 0000000102 of CLI3, charged to 000002, which only staff of 000002 and the administrators see;
// the Tralvo pickup 0000000201 of CLI1 with its twins' rows. CLI1 may see the incident types A and
// B; the pickups' states are "ALR" (registered, the general variable "EstAltaRec") and "FIN"
// (final). USU2 is staff of 000002. Every login may keep pickups in the pickup form ("LE"), and the staff
// of 000001 validate them. The pickups' counter stands past every code seeded.
inline const QString pickupSeed = QStringLiteral(
    "login\tu2\tkind=user\tcod=USU2\tnom=Usuario Dos\tpass=x\tage=000002\ttipo=1\n"
    "right\tu1\tmenu=bbtnRecogidas\ttipo=LE\n"
    "right\tu1\tmenu=bbtnValRec\ttipo=LE\n"
    "right\tcr\tmenu=bbtnValRec\ttipo=LE\n"
    "right\tadm\tmenu=bbtnValRec\ttipo=LE\n"
    "right\tu2\tmenu=bbtnRecogidas\ttipo=LE\n"
    "right\tcr\tmenu=bbtnRecogidas\ttipo=LE\n"
    "right\tadm\tmenu=bbtnRecogidas\ttipo=LE\n"
    "right\tc1\tmenu=bbtnRecogidasCli\ttipo=LE\n"
    "right\td1\tmenu=bbtnRecogidasCli\ttipo=LE\n"
    "row\tCONTADORES\tV_NOM=RECOGIDAS\tI_VALOR=1000\n"
    "row\tCONS_VAR_GEN\tV_NOM=EstAltaRec\tV_VALOR=ALR\tV_TIPO=TEXTO\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=ALR\tV_DES=Alta de recogida\tB_ACTIVO=1\tB_FINAL=0\tV_APLICABLE=R\tB_AUTOMATICO=1\n"
    "row\tCONS_TIPO_ESTADOS\tV_COD=FIN\tV_DES=Realizada\tB_ACTIVO=1\tB_FINAL=1\tV_APLICABLE=R\tB_AUTOMATICO=0\n"
    "row\tCLI_TIPO_INC\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD_INC=A\n"
    "row\tCLI_TIPO_INC\tV_COD_AGE=000001\tV_COD_CLI=CLI1\tV_COD_INC=B\n"
    "row\tRECOGIDAS\tV_COD=0000000101\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tV_COD_CLI_DEP=DEP1\tV_NOM_ORI=Almacenes O'Brien\tV_POB_ORI=Madrid\tV_CP_ORI=28001\tI_BUL=2\tF_PESO=3.5"
    "\tI_NUM_ENVIOS=1\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tRECOGIDAS\tV_COD=0000000102\tV_COD_AGE_CARGO=000002\tV_COD_AGE_ORI=000002\tV_COD_AGE_DES=000002\tV_COD_AGE_SOL=000002"
    "\tV_COD_CLI=CLI3\tV_NOM_ORI=Talleres Tres\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tREC_AVISOS\tV_COD_REC=0000000101\n"
    "row\tREC_AVISOS\tV_COD_REC=0000000102\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000101\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000102\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tCARGOS_REC\tV_COD=0000000501\tV_COD_REC=0000000101\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000001\tF_UNIDADES=1\n"
    "row\tCARGOS_REC\tV_COD=0000000502\tV_COD_REC=0000000102\tV_COD_AGE_CARGA=000002\tV_COD_AGE_SOP=000002\tF_UNIDADES=1\n"
    "row\tREC_POD\tV_COD_REC=0000000101\tV_NOM=Ana\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000101\tI_ID=1\tV_COD_TIPO_INC=A\tB_RESUELTA=1\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000101\tI_ID=2\tV_COD_TIPO_INC=C\tB_RESUELTA=0\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000101\tI_ID=3\tV_COD_TIPO_INC=B\tB_RESUELTA=0\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000102\tI_ID=1\tV_COD_TIPO_INC=A\tB_RESUELTA=0\n"
    "row\tREC_INC_ACTUACIONES\tV_COD_REC=0000000101\tI_ID_REC_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=LL\tB_LEIDA=0\n"
    "row\tREC_INC_ACTUACIONES\tV_COD_REC=0000000101\tI_ID_REC_INC=2\tI_ID=1\tV_COD_TIPO_ACTU=LL\tB_LEIDA=0\n"
    "row\tREC_INC_ACTUACIONES\tV_COD_REC=0000000101\tI_ID_REC_INC=3\tI_ID=1\tV_COD_TIPO_ACTU=LL\tB_LEIDA=0\n"
    "row\tCONS_SEG_DIR_REC\tV_COD_REC=0000000101\tI_ID=1\tV_DIR=Calle Segunda\tB_ULT=1\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000101\tI_ID=1\tV_NOM=Destino uno\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000101\tI_ID=2\tV_NOM=Destino dos\n"
    "row\tREC_DESTINOS\tV_COD_REC=0000000101\tI_ID=3\tV_NOM=Destino tres\n"
    "row\tMENSAJES_RECOGIDA\tI_ID=1\tV_COD_REC=0000000101\tV_VIA=E\tB_VALIDADO=1\tV_RECEP=R\n"
    "row\tREC_INTERVENCIONES\tV_COD_REC=0000000101\tI_ID=1\tV_COD_TIPO_MOTIVO=M1\n"
    "row\tREC_INTERV_TIPO_GESTION\tV_COD_REC=0000000101\tI_ID_REC_INTERV=1\tV_COD_TIPO_GESTION=G1\n"
    "row\tREC_INTERV_RESOLUCIONES\tV_COD_REC=0000000101\tI_ID_REC_INTERV=1\tI_ID=1\n"
    "row\tREC_PLAN_RECOGIDAS\tV_COD_REC=0000000101\tB_PRIOR_REC_MAX=0\tB_NOTIFICADA_PREVISION=0\tB_NOTIFICADO_RETRASO=0\n"
    "row\tREC_REF\tV_COD_REC=0000000101\tV_REF_2=REF-2\n"
    "row\tREC_TRALVO\tV_COD=0000000201\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tV_COD_CLI=CLI1\tV_NOM_ORI=Tralvo Uno\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\n"
    "row\tREC_AVISOS\tV_COD_REC=0000000201\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000201\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"
    "row\tREC_INCIDENCIAS\tV_COD_REC=0000000201\tI_ID=1\tV_COD_TIPO_INC=A\tB_RESUELTA=0\n");

} // namespace servertest
