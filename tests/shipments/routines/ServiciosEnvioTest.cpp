/*
 * Checks settlements, the question for an associated service and the question for a kilometres
 * charge. The settlement tests go through serviciosLiquida to a test server, then read its call
 * log and the settlement tables of the maintenance module. The other two tests need no server:
 * MessageBoxRecorder answers the box and keeps what it showed, and ServiciosAbridorRecorder takes
 * the place of the shipment form. Both recorders have to be alive before the routine is called.
 */
#include "shipments/routines/ServiciosEnvio.h"

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/PropiedadVentana.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;

namespace {

// The openings of the shipment form asked for while it lives.
class ServiciosAbridorRecorder : public AbridorEnvios {
public:
    ServiciosAbridorRecorder() : m_registro(core::registerOne<AbridorEnvios*>(this)) {}

    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        // One opening becomes one text, such as 000001/000002/0000000007/moaEnvRetornoOut/tsEnvio,
        // so a test can compare the branches, number, mode and tab at once, and their order too.
        aperturas.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + nombreDe(Modo) + u'/' + Pestana);
    }
    // There is no form behind this recorder; it keeps requests only.
    QWidget* FormularioEnvios() const override { return nullptr; }

    QStringList aperturas;

private:
    // Declared after aperturas, so the list exists before the registration is made and is still
    // there while the registration is undone.
    core::Registration m_registro;
};

core::DateTime serviciosDia(int dia)
{
    // Midnight of a fixed day, so that the logged text of the parameter is known beforehand: day 1
    // is logged as 2024-03-01T00:00:00.000.
    return core::DateTime::fromQDateTime(QDateTime(QDate(2024, 3, dia), QTime(0, 0)));
}

// A settlement of the seed's shipment code through the maintenance module's remote command.
void serviciosLiquida(OnShipmentServer& o, const QString& procedimiento, const QString& envio = u"0000010000010000000001"_s)
{
    // The shipment code joins cargo branch, origin branch and number without separators, 6 + 6 +
    // 10 digits: the default is 000001, 000001 and 0000000001. The flags alternate between true
    // and false, so two neighbours swapped on the way would show in the logged inputs.
    EjecutaLiquidacion(u"ID-SESION"_s, u" "_s, envio, serviciosDia(1), serviciosDia(2), true, false, o.d->mantenimientos.rcRemoteCommand,
                       procedimiento, u"<Root></Root>"_s, u"CLI1"_s, true, false, true, false);
}

} // namespace

TEST(ServiciosEnvioTest, EachSettlementGetsItsOwnInputsInOrderAndAddsTheShipmentsSettlementRow)
{
    OnShipmentServer o;
    ASSERT_TRUE(o.loggedIn);
    // The call list is compared whole further down, so calls logged before the settlements must
    // not be in it.
    o.server->clearCallLog();
    serviciosLiquida(o, u"PA_LIQ_CLI"_s);
    serviciosLiquida(o, u"PA_LIQ_PROVE_COMPLETA"_s);
    // Repeats the first settlement on the same remote command after a procedure with other inputs.
    // Parameters left over from that one, such as bLiqProve, would show in the third log entry,
    // and a settlement that adds instead of replacing would leave two rows in tbLiqCli.
    serviciosLiquida(o, u"PA_LIQ_CLI"_s);

    // The inputs both procedures take, in the order they are sent. PA_LIQ_CLI follows them with
    // the customer filter and bPrecioCerrado; PA_LIQ_PROVE_COMPLETA has no filter and follows
    // bPrecioCerrado with four flags of its own.
    const QString comun = u"vIdSesion=String:ID-SESION;vEnvio=String:0000010000010000000001;dFecIni=DateTime:2024-03-01T00:00:00.000;"
                          "dFecFin=DateTime:2024-03-02T00:00:00.000;vCodCR=String: ;bRecalcular=Boolean:True;arrAgencias=String:<Root></Root>;"_s;
    const QString cliente = u"PA_LIQ_CLI;"_s + comun + u"vFiltroClientes=String:CLI1;bPrecioCerrado=Boolean:False"_s;
    const QStringList golden{
        cliente,
        u"PA_LIQ_PROVE_COMPLETA;"_s + comun +
            u"bPrecioCerrado=Boolean:False;bLiqProve=Boolean:True;bLiqProveTransito=Boolean:False;bLiqProveIncidencias=Boolean:True;"
            "bActualizaCliEsp=Boolean:False"_s,
        cliente,
    };
    EXPECT_EQ(o.procedureCalls(), golden);

    for (dataset::MemTable* t : {&o.d->mantenimientos.tbLiqCli, &o.d->mantenimientos.tbLiqProve}) {
        SCOPED_TRACE(t->objectName().toStdString());
        // The three parts of the default shipment code are the key of both tables, and they have
        // to be set before the table is opened.
        t->setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        t->setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
        t->setParam(u"V_ALBARAN"_s, u"0000000001"_s);
        t->open();
        EXPECT_EQ(t->recordCount(), 1) << "one settlement row however often it runs";
    }
}

TEST(ServiciosEnvioTest, ASettlementIsRefusedToACustomerAndForAShipmentTheSessionCannotSee)
{
    // The first two rows name the shipment that staff can settle in the test above, so only the
    // login can cause the refusal. The last two keep the staff login and change the shipment, so
    // only the shipment can.
    const struct {
        const char* what;
        Login login;
        const char* envio;
        const char* message;
    } cases[] = {
        {"a customer", Login::Customer, "0000010000010000000001", "the session may not settle shipments"},
        {"a department", Login::Department, "0000010000010000000001", "the session may not settle shipments"},
        {"another branch's shipment", Login::Staff, "0000020000020000000002", "the shipment is unknown"},
        {"no such shipment", Login::Staff, "0000010000019999999999", "the shipment is unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnShipmentServer o(c.login);
        ASSERT_TRUE(o.loggedIn);
        for (const char* procedimiento : {"PA_LIQ_CLI", "PA_LIQ_PROVE_COMPLETA"}) {
            // Stays empty when nothing is thrown, and an empty text contains none of the expected
            // messages, so a settlement that goes through fails the check below.
            QString mensaje;
            try {
                serviciosLiquida(o, QString::fromLatin1(procedimiento), QString::fromLatin1(c.envio));
            } catch (const core::Exception& e) {
                mensaje = QString::fromUtf8(e.what());
            }
            EXPECT_TRUE(mensaje.contains(QLatin1StringView(c.message))) << procedimiento << ": " << mensaje.toStdString();
        }
        o.d->mantenimientos.tbLiqCli.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        o.d->mantenimientos.tbLiqCli.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
        o.d->mantenimientos.tbLiqCli.setParam(u"V_ALBARAN"_s, u"0000000001"_s);
        o.d->mantenimientos.tbLiqCli.open();
        EXPECT_TRUE(o.d->mantenimientos.tbLiqCli.isEmpty());
    }
}

TEST(ServiciosEnvioTest, AnAssociatedServiceIsAskedByItsKindAndOpensTheFormInItsOwnMode)
{
    // Kinds 1 to 4 each have their own question and opening mode. Kinds 0 and 5 lie just outside
    // that range: nothing is asked and nothing opens, although the recorder would have answered
    // yes.
    const struct {
        int tipo;
        QMessageBox::StandardButton respuesta;
        const char* pregunta; // empty: nothing asked
        bool abierto;
        const char* modo;
    } cases[] = {
        {1, QMessageBox::Yes, "¿Desea generar el servicio de retorno correspondiente?", true, "moaEnvRetornoOut"},
        {2, QMessageBox::Yes, "¿Desea generar el servicio de acuse correspondiente?", true, "moaEnvAcuseOut"},
        {3, QMessageBox::Yes, "¿Desea generar el servicio de devuelto correspondiente?", true, "moaEnvDevueltoOut"},
        {4, QMessageBox::Yes, "¿Desea generar el servicio de recanalizado correspondiente?", true, "moaEnvRecanalizadoOut"},
        {2, QMessageBox::No, "¿Desea generar el servicio de acuse correspondiente?", false, ""},
        {5, QMessageBox::Yes, "", false, ""},
        {0, QMessageBox::Yes, "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        // Made anew for each row, so openings of an earlier row cannot be counted again.
        ServiciosAbridorRecorder abridor;
        MessageBoxRecorder cajas(c.respuesta);
        // The result holds a value exactly when the service was accepted and the form opened; a
        // declined question and an unknown kind both give none.
        EXPECT_EQ(GeneraServicioAsociado(u"000001"_s, u"000002"_s, u"0000000007"_s, c.tipo).has_value(), c.abierto);
        if (!*c.pregunta) {
            EXPECT_TRUE(cajas.boxes().isEmpty());
        } else {
            // This has to be an ASSERT: it leaves the test when no box was shown, before first()
            // is called on an empty list.
            ASSERT_EQ(cajas.boxes().size(), 1);
            const MessageBoxRecorder::Box& caja = cajas.boxes().first();
            EXPECT_EQ(caja.title, u"Confirmación"_s);
            EXPECT_EQ(caja.text, QString::fromUtf8(c.pregunta));
            EXPECT_EQ(caja.icon, QMessageBox::Question);
            EXPECT_EQ(caja.buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        }
        // The branches and the number reach the form unchanged and the tab is tsEnvio for the four
        // kinds; only the mode differs. Kind 2 accepted gives
        // 000001/000002/0000000007/moaEnvAcuseOut/tsEnvio.
        const QStringList esperadas =
            c.abierto ? QStringList{u"000001/000002/0000000007/"_s + QString::fromLatin1(c.modo) + u"/tsEnvio"_s} : QStringList{};
        EXPECT_EQ(abridor.aperturas, esperadas) << "the form is left alone unless accepted";
    }
}

TEST(ServiciosEnvioTest, TheKilometresChargeIsAskedOnlyForTheSavesKilometresMessage)
{
    const QString mensaje = u"fKmsMan: 1.234,50"_s;
    // PreguntaCargoKms hands back the message itself when accepted and an empty text in the other
    // cases. The row with another text also has Kms, a colon and an amount, so the routine must
    // look for more than those before it asks.
    const struct {
        const char* what;
        QString texto;
        QMessageBox::StandardButton respuesta;
        QString esperado;
        bool pregunta;
    } cases[] = {
        {"accepted", mensaje, QMessageBox::Yes, mensaje, true},
        {"declined", mensaje, QMessageBox::No, QString(), true},
        {"another text", u"Kms: 12,00"_s, QMessageBox::Yes, QString(), false},
        {"empty", QString(), QMessageBox::Yes, QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxRecorder cajas(c.respuesta);
        EXPECT_EQ(PreguntaCargoKms(c.texto), c.esperado);
        // Tells a declined question from one never asked, since both return an empty text.
        ASSERT_EQ(cajas.boxes().size(), c.pregunta ? 1 : 0);
        if (c.pregunta) {
            EXPECT_EQ(cajas.boxes().first().title, u"Información"_s);
            EXPECT_EQ(cajas.boxes().first().text, u"¿Desea generar manualmente el cargo de kilómetros correspondiente a este envío?"_s);
            EXPECT_EQ(cajas.boxes().first().icon, QMessageBox::Information);
            EXPECT_EQ(cajas.boxes().first().buttons, (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        }
    }
}
