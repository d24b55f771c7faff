/*
 * Reads shipment labels through BuscaEnvioLeido against a test server and checks the shipment
 * found, the error text and whether the server was asked at all. The session guard and the
 * logged-in server come first, since the lookup uses the session's user values. After the label
 * cases, the parameters left in tbConsEnvio are compared with that session.
 */
#include "distribution/assignment/EnvioLeidoAsignacion.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(EnvioLeidoAsignacionTest, ALabelFindsItsShipmentAsTheSessionSeesIt)
{
    // Declared before the server object, so it is destroyed after it.
    testsupport::SesionActivaGuard session;
    shipmentstest::OnShipmentServer o;
    ASSERT_TRUE(o.loggedIn);
    const struct {
        QString etiqueta;
        QString error;
        // The first label splits as 000001, 0000000001, 002 and 28001, which is 6 + 10 + 3 + 5 =
        // 24 digits. The parcel count 3 is not in the label and comes from the shipment found.
        QStringList envio; // charge branch, origin, delivery note, parcel, postcode, parcels
        bool preguntado;
    } casos[] = {
        {u"000001000000000100228001"_s, QString(),
         {u"000001"_s, u"000001"_s, u"0000000001"_s, u"002"_s, u"28001"_s, u"3"_s}, true},
        // Another branch's shipment the branch user does not see.
        {u"000002000000000200128001"_s, u"El envío no existe"_s, {}, true},
        {u"000001999999999900128001"_s, u"El envío no existe"_s, {}, true},
        {u"00000100000000010012800"_s, u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s, {}, false},
        {u"00000100000000010012"_s, u"El número de dígitos es incorrecto. Debe indicar 24 dígitos."_s, {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.etiqueta.toStdString());
        // A longer call log after the lookup means the server was asked; labels of 23 and 20
        // digits must be refused without a call.
        const qsizetype antes = o.server->callLog().size();
        EnvioLeidoAsignacion e;
        EXPECT_EQ(BuscaEnvioLeido(c.etiqueta, e), c.error);
        if (c.error.isEmpty()) {
            EXPECT_EQ((QStringList{e.ageCargo, e.ageOri, e.albaran, e.bulto, e.cpDes, QString::number(e.bultos)}), c.envio);
        }
        EXPECT_EQ(o.server->callLog().size() > antes, c.preguntado);
    }
    // The lookup carries the session's user values, never a fixed user type.
    const dataset::MemTable& tabla = fcdmMantenimientos->tbConsEnvio;
    // Stops here on an empty user type, since a missing parameter also reads as empty and would
    // match it.
    ASSERT_FALSE(SesionActiva.TipoUsuario.isEmpty());
    EXPECT_EQ(tabla.param(u"V_TIPO_USU"_s).value_or(core::Variant()).toString(), SesionActiva.TipoUsuario);
    EXPECT_EQ(tabla.param(u"V_COD_AGE_USU"_s).value_or(core::Variant()).toString(), SesionActiva.CodAgencia);
    EXPECT_EQ(tabla.param(u"V_COD_AGE_ORI"_s).value_or(core::Variant()).toString(), u" "_s);
    EXPECT_EQ(tabla.param(u"B_BUSCA_CARGO_ALBARAN"_s).value_or(core::Variant()), core::Variant(true));
}

} // namespace
