/*
 * Writes a table's columns as one definition text, which the parser turns into the field list,
 * beside a fixed array of town names.
 */
#pragma once

#include "platform/dataset/FieldDefParser.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The columns and town names of the benchmarks' 40-column table.
namespace bench {

// 40 columns: 20 texts, 8 integers, 1 64-bit integer, 4 reals, 4 date-times, 3 flags.
inline QList<dataset::Field> benchFields()
{
    QString columns = QStringLiteral("V_COD_AGE t6 K; V_CP t5; V_POB t60; V_NOM t60; V_DIR t60");
    // Starts at 5 because the five named texts fill places 0 to 4; V_T5 to V_T19 add 15, making
    // 20.
    for (int i = 5; i < 20; ++i)
        columns += QStringLiteral("; V_T%1 t30").arg(i);
    for (int i = 0; i < 8; ++i)
        columns += QStringLiteral("; I_N%1 i").arg(i);
    columns += QStringLiteral("; RV_VERSION li");
    columns += QStringLiteral("; F_PESO r; F_R1 r; F_R2 r; F_R3 r");
    for (int i = 0; i < 4; ++i)
        columns += QStringLiteral("; D_F%1 dt").arg(i);
    columns += QStringLiteral("; B_A b; B_B b; B_C b");
    return dataset::FieldDefParser::parse(columns);
}

// Sixteen entries, so an index must stay within 0 to 15, for instance row % 16.
inline const char* const kTowns[] = {"MADRID", "BARCELONA", "SEVILLA", "VALENCIA", "ZARAGOZA", "MALAGA", "MURCIA", "BILBAO",
                                     "ALICANTE", "CORDOBA", "VALLADOLID", "VIGO", "GIJON", "GRANADA", "ELCHE", "OVIEDO"};

} // namespace bench
