/*
 * Checks the two shipment page buttons that lead elsewhere: one sends the shipment to the
 * invoicing application over a local socket, the other opens the collections window through a
 * registered opener. The full fixture logs in, registers the shipments folder and points the
 * socket directory at a temporary one; a recording opener stands in for the collections window.
 * Rights, login kind and opener must be set before a form is created, since the tests make a new
 * form whenever those change. Other tests run the commands on the page alone, or only the function
 * that picks the collection kind.
 */
#include "shipments/form/MantenimientosEnvio.h"

#include "base/appGlobales.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/os/LocalMessageServer.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/form/PestanaEnvioSola.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SocatListener.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The expected text is written out here in full, so a change of wording in the form makes the test
// fail.
const QString rsAplicacionFacturacionCerrada =
    u"Error durante el proceso. Asegúrese de tener la aplicación de facturación abierta para poder cargar el envío en el "
    "mantenimiento de albaranes"_s;

// The collections window's opening as the settlements folder will register it: it notes each call.
struct MantenimientosEnvioAuxiliares : AbridorAuxiliares {
    // The defaulted comparison lets a test check all five arguments of a call at once, including
    // their order and the modal flag.
    struct Llamada {
        QString ageCargo, ageOri, albaran, tipo;
        bool modal;
        bool operator==(const Llamada&) const = default;
    };
    void AbreAuxiliares(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, const QString& Tipo, bool Modal) override
    {
        llamadas.append({AgeCargo, AgeOri, Albaran, Tipo, Modal});
    }
    QList<Llamada> llamadas;
};

// The demo server logged in as a user of type "3" with the rights given, the shipments folder
// registered, the invoicing socket in a folder of the test's own.
struct MantenimientosEnvioFixture {
    // The main menu access and the folder's registrations have to exist before the first form is
    // opened. The collections right starts as "LE"; a test that needs another one calls derechos
    // and then makes a new form.
    MantenimientosEnvioFixture()
    {
        acceso = core::registerOne(AccesoMenuPrincipal{[](const QString&) { return nullptr; },
                                                       [](const QString&) { return u"Envíos"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraEnvios();
        derechos(u"LE"_s);
        SesionActiva.TipoUsuario = u"3"_s;
    }
    ~MantenimientosEnvioFixture()
    {
        // The form goes first, while the registrations it was opened through still exist; deleting
        // a null pointer does nothing when no form was opened. The user type is put back because
        // the session record is shared with other tests.
        delete formulario();
        registros = {};
        SesionActiva.TipoUsuario = tipoUsuario;
    }
    // The shipments' right and, when given, the collections maintenance's.
    void derechos(const QString& auxiliares)
    {
        MemTable& p = s.d->client.tbPerfiles;
        DataModules::openLocal(p);
        QList<dataset::FieldValues> filas{{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}};
        if (!auxiliares.isEmpty())
            filas.append({{u"V_NOM_MENU"_s, u"bbtnAuxMantenimiento"_s}, {u"V_TIPO"_s, auxiliares}});
        p.insertRows(filas, true);
    }
    TfEnvios* formulario() const { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); }
    // The default origin, 000002, differs from the charge branch, 000001, so a command that
    // swapped the two branches or sent the wrong one would be noticed.
    TfEnvios& abre(const QString& ageOri = u"000002"_s, const QString& albaran = u"0000001001"_s)
    {
        AbreEnvio(u"000001"_s, ageOri, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios* f = formulario();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // A new form: the rights are read in its create step.
    TfEnvios& abreNuevo(const QString& ageOri = u"000002"_s, const QString& albaran = u"0000001001"_s)
    {
        delete formulario();
        return abre(ageOri, albaran);
    }

    // Declared before s, so the value is saved before the demo server logs in and can change the
    // session.
    const QString tipoUsuario = SesionActiva.TipoUsuario;
    OnDemoServer s;
    QWidget principal;
    core::Registration acceso;
    core::Registrations registros;
    testsupport::TempDir sockets;
    // Needs the path of sockets and therefore comes after it; on destruction the environment is
    // restored before the directory goes.
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", sockets.path()};
};

// Both programs are needed: socat receives the message and cmp compares it with the expected file.
bool mantenimientosEnvioSocat()
{
    return !QStandardPaths::findExecutable(u"socat"_s).isEmpty() && !QStandardPaths::findExecutable(u"cmp"_s).isEmpty();
}

} // namespace

TEST(MantenimientosEnvio, TheInvoicingApplicationReceivesTheChargeBranchAndDeliveryNote)
{
    if (!mantenimientosEnvioSocat())
        GTEST_SKIP() << "socat or cmp is not installed";
    MantenimientosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Charge branch 000001, origin 000002: only the charge branch goes.
    TfEnvios& form = f.abre();
    EXPECT_EQ(form.Boton(u"tbtnIrMantAlb"_s)->toolTip(), u"Ir al mantenimiento de albaranes"_s);

    const QString socket = os::localSocketPath(u"VELDA_FACTURACION"_s);
    const QString recibido = f.sockets.path() + u"/recibido"_s;
    const QString esperado = f.sockets.path() + u"/esperado"_s;
    QFile e(esperado);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    // The shipment travels as 16 digits: charge branch 000001 and delivery note 0000001001. With
    // both separators and the command name that makes 35 bytes, so the 71 checked below leave 36
    // for the identifier.
    e.write(PipeIdentificador.toLatin1() + ";CargaEnvioMantAlb;0000010000001001");
    e.close();
    ASSERT_EQ(QFileInfo(esperado).size(), 71);

    // The listener has to be ready before the button is pressed, because the command finds the
    // application closed when nothing listens on the socket.
    testsupport::SocatListener listener(socket, u"CREATE:"_s + recibido);
    ASSERT_TRUE(listener.ready()) << listener.errors().toStdString();
    MessageBoxRecorder boxes;
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnIrMantAlb"_s));
    // Waiting for the listener to finish ensures that the received file is complete before it is
    // compared.
    ASSERT_TRUE(listener.finished()) << listener.errors().toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty());

    QProcess comparacion;
    comparacion.start(u"cmp"_s, {esperado, recibido});
    ASSERT_TRUE(comparacion.waitForFinished(10000));
    // cmp returns 0 only for identical files, so a missing or an extra byte, such as a trailing
    // line break, fails as well.
    EXPECT_EQ(comparacion.exitCode(), 0) << comparacion.readAllStandardOutput().toStdString();
}

TEST(MantenimientosEnvio, WithoutTheInvoicingApplicationOrAShipmentNothingIsSent)
{
    MantenimientosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    const QString socket = os::localSocketPath(u"VELDA_FACTURACION"_s);
    {
        MessageBoxRecorder boxes;
        // The press counts as carried out even though nothing could be sent; the user learns of it
        // from the one information box.
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnIrMantAlb"_s));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].title, u"Información"_s);
        EXPECT_EQ(boxes.boxes()[0].text, rsAplicacionFacturacionCerrada);
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);
    }
    // The sender must only connect, never create the socket: a leftover file at that path could
    // get in the way when the application starts to listen.
    EXPECT_FALSE(QFileInfo::exists(socket)) << "nothing was made where the application listens";
    EXPECT_EQ(QDir(f.sockets.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// The handlers are called directly, past the enabled state of the buttons, so the check for a
// shown shipment has to be in the handlers themselves.
TEST(MantenimientosEnvio, AloneOnTheShipmentPageTheCommandsGoOnlyWithAShownShipment)
{
    PestanaEnvioSola p;
    MantenimientosEnvio mantenimientos(p.contexto, *p.pagina);
    mantenimientos.RegistraComandos();
    EXPECT_EQ(p.boton(envios::PaginaEnvio::IrMantAlb)->toolTip(), u"Ir al mantenimiento de albaranes"_s);
    EXPECT_EQ(p.boton(envios::PaginaEnvio::IrMantAux)->toolTip(), u"Ir al mantenimiento de auxiliares"_s);
    MantenimientosEnvioAuxiliares auxiliares;
    // With an opener registered, the empty list of calls below is due to the missing shipment and
    // not to a missing opener.
    const core::Registration abridor = core::registerOne<AbridorAuxiliares*>(&auxiliares);
    testsupport::TempDir sockets;
    testsupport::ScopedEnv runtime{"XDG_RUNTIME_DIR", sockets.path()};

    // With no shipment the command does not even try: no message that the application is closed.
    {
        MessageBoxRecorder boxes;
        mantenimientos.tbtnIrMantAlbClick();
        mantenimientos.tbtnIrMantAuxClick();
        EXPECT_TRUE(auxiliares.llamadas.isEmpty());
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }

    // Only F_COB_CLI has an amount, so the expected kind is "C"; the branches and the delivery
    // note come from the shipment that the helper shows.
    p.muestraEnvio({u"F_COB_CLI"_s}, {2.5});
    MessageBoxRecorder boxes;
    mantenimientos.tbtnIrMantAuxClick();
    ASSERT_EQ(auxiliares.llamadas.size(), 1);
    EXPECT_EQ(auxiliares.llamadas[0], (MantenimientosEnvioAuxiliares::Llamada{u"000001"_s, u"000002"_s, u"0000000007"_s, u"C"_s, false}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// The first amount that is not zero decides, in the order F_REEMBOLSO, F_PORTE_DEB, F_ANTICIPO,
// F_COB_CLI, giving R, P, A or C. For example 0, 3, 1, 1 gives "P" although the later amounts are
// set too. Null counts as zero, a negative amount counts as set, and with no amount at all the
// answer is "R".
TEST(MantenimientosEnvio, TheCollectionKindFollowsTheAmountsInOrder)
{
    MemTable envios;
    envios.setFields(dataset::FieldDefParser::parse(u"F_REEMBOLSO r;F_PORTE_DEB r;F_ANTICIPO r;F_COB_CLI r"_s));
    // The table is filled by hand, so fetching is switched off and opening it needs no server.
    envios.setFetchEnabled(false);
    envios.open();
    struct Caso {
        core::Variant reembolso, porteDeb, anticipo, cobCli;
        const char* letra;
    };
    const core::Variant nulo = core::Variant::null();
    const Caso casos[] = {
        {12.5, 3.0, 1.0, 1.0, "R"}, {0.0, 3.0, 1.0, 1.0, "P"}, {0.0, 0.0, 1.0, 1.0, "A"}, {0.0, 0.0, 0.0, 0.01, "C"},
        {0.0, 0.0, 0.0, 0.0, "R"},  {nulo, nulo, nulo, nulo, "R"}, {nulo, -4.0, nulo, nulo, "P"}, {-2.0, 3.0, nulo, nulo, "R"},
    };
    for (const Caso& c : casos) {
        envios.insertRows({{{u"F_REEMBOLSO"_s, c.reembolso}, {u"F_PORTE_DEB"_s, c.porteDeb}, {u"F_ANTICIPO"_s, c.anticipo},
                            {u"F_COB_CLI"_s, c.cobCli}}},
                          true);
        SCOPED_TRACE(c.letra);
        EXPECT_EQ(MantenimientosEnvio::LetraAuxiliar(envios), QString::fromLatin1(c.letra));
    }
}

TEST(MantenimientosEnvio, TheCollectionsWindowOpensAtTheShipmentNotModal)
{
    MantenimientosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    MantenimientosEnvioAuxiliares auxiliares;
    const core::Registration abridor = core::registerOne<AbridorAuxiliares*>(&auxiliares);
    // The right is changed before the form is made anew, since a form already open would keep the
    // rights it read when created.
    f.derechos(u"SL"_s);
    TfEnvios& form = f.abreNuevo();
    EXPECT_EQ(form.Boton(u"tbtnIrMantAux"_s)->toolTip(), u"Ir al mantenimiento de auxiliares"_s);
    // The demo's shipment has no amounts: cash on delivery.
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnIrMantAux"_s));
    ASSERT_EQ(auxiliares.llamadas.size(), 1);
    EXPECT_EQ(auxiliares.llamadas[0], (MantenimientosEnvioAuxiliares::Llamada{u"000001"_s, u"000002"_s, u"0000001001"_s, u"R"_s, false}));
}

// The two buttons follow different rules. The delivery note button depends on the user type and on
// the cancelled shipment; the collections one on the right, the login kind, a registered opener
// and the cancelled shipment. Each case after the first changes one condition, so a failure points
// at its rule.
TEST(MantenimientosEnvio, TheButtonsFollowTheUserTheRightsAndTheCancelledShipment)
{
    MantenimientosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    MantenimientosEnvioAuxiliares auxiliares;
    struct Caso {
        const char* tipoUsuario;
        quint8 tipoLogin;
        const char* derecho;
        bool registrado;
        bool anulado;
        bool albaranVisible, albaranHabilitado, auxiliaresHabilitado;
    };
    const Caso casos[] = {
        {"3", LoginKind::Branch, "LE", true, false, true, true, true},
        {"3", LoginKind::Branch, "SL", true, false, true, true, true},
        {"3", LoginKind::Branch, "CO", true, false, true, true, false},
        {"3", LoginKind::Branch, "", true, false, true, true, false},
        {"1", LoginKind::Branch, "LE", true, false, false, false, true},
        {"3", LoginKind::Department, "LE", true, false, true, true, true},
        {"3", LoginKind::Other, "LE", true, false, true, true, false},
        {"3", LoginKind::Branch, "LE", false, false, true, true, false},
        {"3", LoginKind::Branch, "LE", true, true, true, false, false},
    };
    // Saved because the loop changes the login kind only while a form is being created, and puts
    // it back straight afterwards.
    const quint8 tipoLogin = SesionActiva.TipoLogin;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipoUsuario << " " << int(c.tipoLogin) << " " << c.derecho << " " << c.registrado << " "
                                        << c.anulado);
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipoUsuario);
        SesionActiva.TipoLogin = c.tipoLogin;
        f.derechos(QString::fromLatin1(c.derecho));
        // Lives for one iteration, so an opener registered for one case is gone in the case that
        // expects none.
        core::Registration abridor;
        if (c.registrado)
            abridor = core::registerOne<AbridorAuxiliares*>(&auxiliares);
        TfEnvios& form = c.anulado ? f.abreNuevo(u"000001"_s, u"0000001009"_s) : f.abreNuevo();
        SesionActiva.TipoLogin = tipoLogin;
        // Confirms that the demo shipment really is in the state the case assumes; otherwise the
        // checks on the buttons would prove nothing.
        ASSERT_EQ(form.EnvioAnulado(), c.anulado);
        const QAction* albaran = form.Boton(u"tbtnIrMantAlb"_s);
        EXPECT_EQ(albaran->isVisible(), c.albaranVisible);
        // A hidden button's enabled state does not matter, so the value in the table is not
        // compared for user type "1".
        if (c.albaranVisible) {
            EXPECT_EQ(albaran->isEnabled(), c.albaranHabilitado);
        }
        EXPECT_EQ(form.Boton(u"tbtnIrMantAux"_s)->isEnabled(), c.auxiliaresHabilitado);
        // While editing the shipment neither goes anywhere.
        if (!c.anulado && c.albaranVisible) {
            // Editing affects the buttons differently: the delivery note one disappears, while the
            // collections one is only disabled.
            form.ActivaEdicionEnvio(true);
            EXPECT_FALSE(albaran->isVisible());
            EXPECT_FALSE(form.Boton(u"tbtnIrMantAux"_s)->isEnabled());
            // Editing is ended before the next iteration deletes this form to make a new one.
            form.ActivaEdicionEnvio(false);
        }
    }
}
