/*
 * Presses the settlement button of an open shipment form against the demo server and checks the
 * command that reaches the server, the message shown and the total on the tab. The fixture logs
 * in, fills the session record and opens the shipment; a test then presses the button and reads
 * the server's call log, the recorded message boxes and the form's own edits. One test covers a
 * closed price, which must send nothing, the other an open price settled under three shipment
 * kinds. The log and the boxes accumulate, so they are cleared before each of those three presses.
 */
#include "shipments/form/LiquidacionEnvio.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/remoting/BinMessage.h"
#include "platform/widgets/CurrencyEdit.h"
#include "service/ILoginService.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo's 0000001001 with a closed price; 0000001002 with an open one, two increments of 1.255
// not yet totalled, and a charge of 3.333 borne by its branch.
const QString liquidaEnvioSeed =
    u"row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001001\tF_PRECIO=20\tI_NUM_INC=0\tF_PRECIO_INC=0"
    "\tF_TOTAL_INC=0\tB_PRECIO_CERRADO=1\n"
    "row\tLIQ_CLI\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001002\tF_PRECIO=10.004\tI_NUM_INC=2"
    "\tF_PRECIO_INC=1.255\tF_TOTAL_INC=0\n"
    "row\tCONS_LIQ_CARGOS_SOP\tV_COD_ENVIO=0000010000001002\tV_COD_AGE_SOP=000001\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001"
    "\tV_ALBARAN=0000001002\tV_COD_TIPO_CAR=SEG\tV_DES=Seguro\tF_UNIDADES=1\tF_PRECIO_SOP=3.333\tF_TOTAL=3.333\tI_NUM=1\n"_s;

// The demo server logged in as its administrator, the shipment form on a shipment of branch 000001
// at its settlement tab.
struct LiquidaEnvioFixture {
    // The login hands its results back in local variables, so the session record is filled by hand
    // before the form opens. CodCentroRegional matters later: it is the value expected in the
    // command for a shipment of kind "R".
    explicit LiquidaEnvioFixture(const QString& albaran)
    {
        std::optional<QByteArray> perfil;
        QString cod, nom, age, cr, tipo, version, url, error;
        bool multi = false, demo = false;
        int dias = 0, duracion = 0;
        clienttest::renewClientId(s.d->client);
        entrado = s.d->client.ServicioLogin()->Login(u"ADM01"_s, u"demo"_s, u"CLIENT"_s, false, u"PC-TEST"_s, u"127.0.0.1"_s, false,
                                                      QString(), perfil, cod, nom, age, cr, tipo, multi, version, url, dias, duracion,
                                                      demo, error);
        SesionActiva.TipoUsuario = u"3"_s;
        SesionActiva.CodUsuario = u"ADM01"_s;
        SesionActiva.CodCentroRegional = u"000001"_s;
        SesionActiva.DecimalesMoneda = 2;
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsLiquidacion"_s);
    }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    double total() const { return form().Pestana(u"tsLiquidacion"_s)->findChild<widgets::CurrencyEdit*>(u"ceTotal"_s)->value().toDouble(); }
    // Keeps only the calls whose detail starts with the settlement command's name, so table
    // fetches and other commands in the log do not disturb an exact comparison.
    QStringList liquidaciones() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && e.detail.startsWith(u"PA_LIQ_CLI;"))
                out.append(e.detail);
        return out;
    }

    // The order of these members matters: registrados takes the client owned by s, so s is built
    // first and destroyed last. The recorder exists before the constructor body runs and so also
    // covers the login and the opening.
    OnDemoServer s{liquidaEnvioSeed};
    EnviosRegistrados registrados{s.d->client};
    MessageBoxRecorder cajas;
    bool entrado = false;
};

} // namespace

TEST(LiquidaEnvio, AClosedPriceIsNotSettledAgain)
{
    LiquidaEnvioFixture f(u"0000001001"_s);
    ASSERT_TRUE(f.entrado);
    ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
    // A true result means the press was carried out, not that anything was settled; the refusal
    // shows in the message and in the empty list of commands.
    ASSERT_TRUE(f.form().Comandos().pulsa(u"tbtnLiqEnv"_s));
    EXPECT_EQ(f.cajas.texts(), QStringList{u"El precio de este envío está cerrado y no se puede recalcular"_s});
    EXPECT_TRUE(f.liquidaciones().isEmpty());
}

TEST(LiquidaEnvio, SettlingSendsTheShipmentsCodeForTodayAndShowsTheNewTotals)
{
    LiquidaEnvioFixture f(u"0000001002"_s);
    ASSERT_TRUE(f.entrado);
    ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
    // Each part is rounded to the session's two decimals before adding: 10.004 gives 10.00 and
    // 3.333 gives 3.33, so 13.33. Adding first would give 13.337, which falls outside the
    // tolerance.
    EXPECT_NEAR(f.total(), 10 + 0 + 3.33, 0.005) << "the tab shown before settling";

    const QString hoy = QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u"T00:00:00.000"_s;
    const QString id = fClientDataModule->Message->clientId().mid(1, 36);
    // The shipment code here has 22 digits: charge branch 000001, origin branch 000001 and
    // delivery note 0000001002. Both dates are today at midnight, and %1 is left for the regional
    // centre of each case.
    const QString resto = u"vEnvio=String:0000010000010000001002;dFecIni=DateTime:"_s + hoy + u";dFecFin=DateTime:"_s + hoy
                          + u";vCodCR=String:%1;bRecalcular=Boolean:True;arrAgencias=String:;vFiltroClientes=String:<Root></Root>;"
                            "bPrecioCerrado=Boolean:False"_s;
    // The regional centre by the shipment kind: a blank for "N", the login's for "R", none otherwise.
    const struct {
        const char* tipo;
        QString centro;
    } casos[] = {{"N", u" "_s}, {"R", u"000001"_s}, {"I", QString()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Changing the kind in the open table lets one form serve the three cases without opening
        // the shipment again.
        EscribeSinRegistrar(fcdmMantenimientos->tbEnvios, {u"V_TIPO_ENV"_s}, {core::Variant(QString::fromLatin1(c.tipo))});
        f.s.server->clearCallLog();
        f.cajas.clear();
        ASSERT_TRUE(f.form().Comandos().pulsa(u"tbtnLiqEnv"_s));
        EXPECT_EQ(f.liquidaciones(), QStringList{u"PA_LIQ_CLI;vIdSesion=String:"_s + id + u';' + resto.arg(c.centro)});
        EXPECT_EQ(f.cajas.texts(), QStringList{u"Proceso finalizado"_s});
        // The increments totalled by the server: 10.004 + 2.51 + 3.333, each rounded.
        EXPECT_NEAR(fcdmMantenimientos->tbLiqCli.value(u"F_TOTAL_INC"_s).toDouble(), 2.51, 0.005);
        EXPECT_NEAR(f.total(), 15.84, 0.005);
    }
}
