/*
 * Checks the field lists that map records between pickups and shipments. Fields are counted by
 * kind, the column names of the return pickup are compared with their crossed counterparts, and
 * one record is written and read by position. The lists and the positional access belong together,
 * since a position is an index into the fields.
 */
#include "base/RegistrosRecogidaEnvio.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The array length is deduced, so lists of different sizes can be counted. A kind without fields
// gets no key, so comparing whole maps also shows that no other kind is present.
template <std::size_t N>
QMap<TipoCampoRegistro, int> porTipo(const std::array<CampoRegistro, N>& campos)
{
    QMap<TipoCampoRegistro, int> n;
    for (const CampoRegistro& c : campos)
        ++n[c.tipo];
    return n;
}

} // namespace

TEST(RegistrosRecogidaEnvio, EachRecordHoldsItsFieldsByKind)
{
    using T = TipoCampoRegistro;
    EXPECT_EQ(CamposRecAEnvio.size(), 54u);
    EXPECT_EQ(porTipo(CamposRecAEnvio),
              (QMap<T, int>{{T::Texto, 36}, {T::Entero, 1}, {T::Real, 8}, {T::Logico, 7}, {T::Hora, 2}}));
    EXPECT_EQ(CamposEnvioARec.size(), 46u);
    EXPECT_EQ(porTipo(CamposEnvioARec), (QMap<T, int>{{T::Texto, 29}, {T::Logico, 16}, {T::Fecha, 1}}));
}

TEST(RegistrosRecogidaEnvio, TheReturnPickupCrossesTheShipmentsSidesAndNotices)
{
    int cruzados = 0;
    for (const CampoRegistro& c : CamposEnvioARec) {
        if (!c.columnaEnvio)
            continue;
        const QString recogida = QString::fromUtf16(c.columnaRecogida);
        const QString envio = QString::fromUtf16(c.columnaEnvio);
        // Builds the expected shipment column: a "V_" name ending in "_ORI" ends in "_DES" instead
        // and vice versa, and "V_REM_X" becomes "V_DES_X". Both loops test the unchanged pickup
        // name, so the second pair cannot undo the first.
        QString cruzado = recogida;
        for (const auto& [a, b] : {std::pair{u"_ORI"_s, u"_DES"_s}, {u"_DES"_s, u"_ORI"_s}})
            if (recogida.endsWith(a) && recogida.startsWith(u"V_") && !recogida.startsWith(u"V_DES_") && !recogida.startsWith(u"V_REM_"))
                cruzado = recogida.chopped(4) + b;
        for (const auto& [a, b] : {std::pair{u"_REM_"_s, u"_DES_"_s}, {u"_DES_"_s, u"_REM_"_s}})
            if (recogida.mid(1, 5) == a)
                cruzado = recogida.left(1) + b + recogida.mid(6);
        if (cruzado != recogida) {
            EXPECT_EQ(envio, cruzado) << QString::fromUtf16(c.campo).toStdString();
            ++cruzados;
        }
    }
    // Without this count the loop would also pass if no column were crossed.
    EXPECT_EQ(cruzados, 40) << "both branches, both addresses and both parties' notices";
}

TEST(RegistrosRecogidaEnvio, AFieldIsReadAndWrittenByItsPosition)
{
    TStructRecAEnvio r;
    AsignaCampo(r, 3, core::Variant(5));
    AsignaCampo(r, 53, core::Variant(u"0000009999"_s));
    AsignaCampo(r, 47, core::Variant());
    EXPECT_EQ(r.Bultos, 5);
    EXPECT_EQ(r.CodEnvDev, u"0000009999"_s);
    EXPECT_TRUE(r.HoraConcIni.isUnassigned());
    EXPECT_EQ(ValorCampo(r, 3).toInt(), 5);
    // 54 equals the number of fields; reading there gives an unassigned value.
    EXPECT_TRUE(ValorCampo(r, 54).isUnassigned());
}
