/*
 * Tests the return commands of the shipment form: the return label, the return pickup and the jump
 * to the associated shipment. DevolucionesFixture starts the demo server with seeded shipments,
 * opens the list of delivered states locally and shows the form with the return buttons made
 * usable. A test then presses a command and reads the effect from the server's call log, the
 * message boxes, the windows noted by DialogoRegistrado or the request kept by
 * RecogidaDevolucionVista. The pickup looks at the shipment's last state, so its states are loaded
 * before the command is pressed.
 */
#include "shipments/form/DevolucionesEnvio.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>

#include <gtest/gtest.h>

#include <optional>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Shipment 0000001090 with the recipient's e-mail list and last state, and 0000001091, its
// return (associated to it by V_ASOCIADO_RET).
QString devolucionesSemilla(const QString& emails, const QString& ultimoEstado)
{
    QString seed;
    // V_ASOCIADO_RET holds the source's three key fields run together: 000001, 000001 and
    // 0000001090 give 0000010000010000001090. The source itself has the field empty, so from there
    // the return can only be found by searching for the shipment that points to it.
    for (const auto& [albaran, asociado] : {std::pair{u"0000001090"_s, QString()}, {u"0000001091"_s, u"0000010000010000001090"_s}})
        seed += u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=%1\tV_COD_AGE_DES=000002\tV_COD_USU_ALTA=DEMO"
                u"\tV_COD_AGE_ALTA=000001\tI_DOC=1\tI_PAQ=0\tI_BUL=1\tD_FECHA=2024-03-05T00:00:00\tB_ANULADO=0\tV_NOM_DES=Ferretería Ruiz"
                u"\tV_ASOCIADO_RET=%2\n"_s.arg(albaran, asociado);
    // The notices and the state belong to 0000001090 alone. An empty ultimoEstado leaves the
    // shipment without a state row.
    seed += u"row\tENV_AVISOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001090\tV_DES_DIR_EMAILS=%1\n"_s.arg(emails);
    if (!ultimoEstado.isEmpty())
        seed += u"row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001090\tI_ID=1\tV_COD_TIPO_EST=%1"
                u"\tD_FEC_HORA_ALTA=2024-03-06T10:00:00\tV_COD_AGE_ALTA=000001\tB_ULT=1\n"_s.arg(ultimoEstado);
    return seed;
}

// The pickups folder as far as the return pickup goes (its opener and its form's class): what it
// was opened with.
class RecogidaDevolucionVista : public AbridorRecogidas {
public:
    // Offers this object as the pickups opener, together with a plain form under the class name
    // TfRecogidas. Both registrations are kept as members, and being declared last they are
    // released before the recorded data is destroyed.
    RecogidaDevolucionVista()
    {
        registro = core::registerOne<AbridorRecogidas*>(this);
        ventana = RegistroVentanas::global().registra(u"TfRecogidas"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
    }
    void AbreRecogidas(const QString&, int, const QString&, int) override {}
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }
    // Opens nothing and only keeps what it was given. Since envio stays empty until this is
    // called, the tests use it to tell a refused pickup from a requested one.
    void AbreRecogidaDevolucion(const QString& NomMenu, const QString&, const TStructEnvioARec& Envio) override
    {
        nomMenu = NomMenu;
        envio = Envio;
    }
    QString nomMenu;
    std::optional<TStructEnvioARec> envio;
    core::Registration registro;
    core::Registration ventana;
};

// Shipment 0000001031, delivered from branch 000001 to 000002, with its notices and its return
// delivery note 0000009031.
const QString entregadoSemilla =
    u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001031\tD_FECHA=2024-04-06T00:00:00\tV_COD_AGE_DES=000002"
    u"\tV_COD_TIPO_SERV=24\tV_COD_CLI=00001\tV_NOM_ORI=Cliente de demostración\tV_TIPO_VIA_ORI=CL\tV_DIR_ORI=Calle de la Industria"
    u"\tV_NUM_ORI=4\tV_PISO_ORI=1A\tV_POB_ORI=Valdemora\tV_CP_ORI=28001\tV_TLF_ORI=910001014\tV_COD_PRO_ORI=28"
    u"\tV_NOM_DES=Talleres del Monte\tV_TIPO_VIA_DES=AV\tV_DIR_DES=Avenida del Monte\tV_NUM_DES=12\tV_PISO_DES=BJ"
    u"\tV_POB_DES=Monteviejo de Arriba\tV_CP_DES=28020\tV_TLF_DES=910002020\tV_COD_PRO_DES=28\tV_REF=DEV-1031\tI_DOC=0\tI_PAQ=2"
    u"\tI_BUL=2\tB_ANULADO=0\tV_COD_USU_ALTA=DEMO\tV_COD_AGE_ALTA=000001\n"
    u"row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001031\tI_ID=1\tV_COD_TIPO_EST=ENT"
    u"\tD_FEC_HORA_ALTA=2024-04-07T10:00:00\tV_COD_AGE_ALTA=000002\tB_ULT=1\n"
    u"row\tENV_AVISOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001031\tV_REM_MOVILES=600000011"
    u"\tV_REM_DIR_EMAILS=remite@example.com\tB_REM_ALTA_EMAIL=1\tB_REM_REP_SMS=1\tB_REM_TRANSITO_SMS=1\tV_DES_MOVILES=600000022"
    u"\tV_DES_DIR_EMAILS=destino@example.com\tB_DES_ALTA_SMS=1\tB_DES_INCI_EMAIL=1\tB_DES_ENTREGA_EMAIL=1\n"
    u"row\tENV_ALB_DEV\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001031\tV_ALBARAN_DEV=0000009031"
    u"\tD_FECHA=2024-04-06T00:00:00\n"_s;

struct DevolucionesFixture {
    // The default state ENT makes 0000001090 a delivered shipment; mas appends further seed rows,
    // such as a whole extra shipment. The server member is built before this body runs, which the
    // use of fcdmConsultas relies on.
    explicit DevolucionesFixture(const QString& emails = QString(), const QString& ultimoEstado = u"ENT"_s, const QString& mas = QString())
        : s(devolucionesSemilla(emails, ultimoEstado) + mas)
    {
        // The list of noted windows is static and outlives a test, so it is emptied here and again
        // in the destructor.
        DialogoRegistrado::limpia();
        // The delivered states, read when the form is shown.
        MemTable& v = fcdmConsultas->tbConsVarGen;
        v.close();
        DataModules::openLocal(v);
        v.setReadOnly(false);
        // Three codes count as delivered: ENT, ENR and ENP. A last state such as TRA is in none of
        // these rows. The table is writable only while they are inserted.
        v.insertRows({{{u"V_NOM"_s, u"EstEntregado"_s}, {u"V_VALOR"_s, u"ENT"_s}},
                      {{u"V_NOM"_s, u"EstEntrRep"_s}, {u"V_VALOR"_s, u"ENR"_s}},
                      {{u"V_NOM"_s, u"EstEntrRepPar"_s}, {u"V_VALOR"_s, u"ENP"_s}}},
                     false);
        v.setReadOnly(true);
    }
    ~DevolucionesFixture() { DialogoRegistrado::limpia(); }
    // The form at the shipment, the return buttons shown (the customer logins' own).
    TfEnvios& abre(const QString& albaran = u"0000001090"_s)
    {
        TfEnvios& form = EnviosRegistrados::abre(albaran);
        // Enabling the label button here is not the last word: with no label window registered and
        // no valid recipient list, it is still expected to be disabled when abre returns.
        for (const QString& b : {u"tbtnGenEtiqDev"_s, u"tbtnGenRec"_s}) {
            form.Boton(b)->setVisible(true);
            form.Boton(b)->setEnabled(true);
        }
        return form;
    }
    // Gives the details of the calls to one server method in the order they were logged, or an
    // empty list if it was not called.
    QStringList notas(const QString& metodo) const
    {
        QStringList n;
        for (const auto& e : s.server->callLog())
            if (e.method == metodo)
                n << e.detail;
        return n;
    }

    // The session guard comes first so that it is destroyed last, and registrados follows s
    // because it needs the client of s. The recorder answers the boxes with Ok.
    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
    MessageBoxRecorder boxes{QMessageBox::Ok};
};

} // namespace

TEST(DevolucionesEnvio, TheReturnLabelGoesByEMailOnlyToAWhollyValidListElseToTheLabelWindow)
{
    // Registered outside the loop, so the window is available in all three cases and the recipient
    // list alone decides between e-mail and window.
    const core::Registration ventana = DialogoRegistrado::registra(DevolucionesEnvio::VentanaEtiqueta());
    struct Caso {
        const char16_t* emails;
        bool enviado;
    };
    for (const Caso& c : {Caso{u"ana@ruiz.es;pedidos@ruiz.es", true}, Caso{u"ana@ruiz.es;sin-arroba", false}, Caso{u"", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.emails).toStdString());
        DevolucionesFixture f(QString::fromUtf16(c.emails));
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre();
        // Forgets whatever opening the form noted, so vistas afterwards holds only what the
        // command opened.
        DialogoRegistrado::limpia();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenEtiqDev"_s));
        if (c.enviado) {
            // The detail joins its parts with semicolons and the list has one of its own, so the
            // two addresses look like separate parts though they are a single list.
            EXPECT_EQ(f.notas(u"EnviaEtiquetaDevolucion"_s), QStringList{u"000001;000001;0000001090;ana@ruiz.es;pedidos@ruiz.es"_s});
            EXPECT_EQ(f.boxes.texts(), QStringList{u"La etiqueta se ha enviado al email del destinatario correctamente."_s});
            EXPECT_TRUE(DialogoRegistrado::vistas.isEmpty());
        } else {
            EXPECT_TRUE(f.notas(u"EnviaEtiquetaDevolucion"_s).isEmpty()) << "nothing is sent";
            ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
            EXPECT_EQ(DialogoRegistrado::vistas[0].clase, u"TfGeneraEtiqDevEnvio"_s);
            // Compares addresses: the window has to receive the live shipments table, not a copy
            // of it.
            EXPECT_EQ(DialogoRegistrado::vistas[0].tabla, &fcdmMantenimientos->tbEnvios);
            EXPECT_EQ(DialogoRegistrado::vistas[0].nomMenu, u"bbtnEnviosAge"_s);
        }
    }
}

TEST(DevolucionesEnvio, AReturnPickupNeedsTheDeliveredLastState)
{
    struct Caso {
        const char16_t* ultimo;
        bool abre;
    };
    // ENP shows that any of the configured delivered states will do, not just ENT, while TRA is
    // refused.
    for (const Caso& c : {Caso{u"ENT", true}, Caso{u"ENP", true}, Caso{u"TRA", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.ultimo).toStdString());
        DevolucionesFixture f(QString(), QString::fromUtf16(c.ultimo));
        ASSERT_TRUE(f.s.loggedIn);
        RecogidaDevolucionVista recogidas;
        TfEnvios& form = f.abre();
        form.Estados().CargaEstadosEnvio();
        // The command reports true in the refused case as well: it did run, and the refusal is
        // told by a message box.
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenRec"_s));
        if (c.abre) {
            ASSERT_TRUE(recogidas.envio) << f.boxes.texts().join(u'|').toStdString() << " entregados: " << form.EstadosEntregado().join(u',').toStdString();
            EXPECT_EQ(recogidas.nomMenu, u"bbtnEnviosAge"_s);
            EXPECT_EQ(recogidas.envio->CodAgeCargo, u"000001"_s);
            EXPECT_EQ(recogidas.envio->CodEnvDev, QString()) << "the shipment has no return delivery note";
            EXPECT_EQ(recogidas.envio->NomOri, u"Ferretería Ruiz"_s) << "the pickup collects at the recipient";
            EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
        } else {
            EXPECT_FALSE(recogidas.envio);
            EXPECT_EQ(f.boxes.texts(), QStringList{u"Para solicitar la recogida el estado debe ser entregado"_s});
        }
    }
}

TEST(DevolucionesEnvio, AReturnPickupOfAShipmentWhoseStatesAreClosedIsRefused)
{
    DevolucionesFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    RecogidaDevolucionVista recogidas;
    TfEnvios& form = f.abre();
    // The seeded last state is ENT, so the shipment would qualify on the server. With the table
    // closed the command finds no last state, treats the shipment as not delivered and gives the
    // usual refusal.
    fcdmMantenimientos->tbEnvEstados.close();
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenRec"_s));
    EXPECT_FALSE(recogidas.envio);
    EXPECT_EQ(f.boxes.texts(), QStringList{u"Para solicitar la recogida el estado debe ser entregado"_s});
}

TEST(DevolucionesEnvio, TheAssociatedShipmentIsTheReturnsSourceOrTheSourcesReturn)
{
    DevolucionesFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre(u"0000001091"_s);
    // The presses form a chain. From 0000001091 the first follows the key in its own field to
    // 0000001090; the second starts from there, where the field is empty, and finds the shipment
    // whose field names it.
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerEnvioAsoc"_s));
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001090"_s) << "the return shows its source";
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerEnvioAsoc"_s));
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001091"_s) << "the source finds its return";

    // This shipment has no counterpart in either direction, so a message is shown and the form
    // stays where it was.
    TfEnvios& otro = EnviosRegistrados::abre(u"0000001003"_s);
    f.boxes.clear();
    EXPECT_TRUE(otro.Comandos().pulsa(u"tbtnVerEnvioAsoc"_s));
    EXPECT_EQ(f.boxes.texts(), QStringList{u"No se encuentra ningún envío asociado"_s});
    EXPECT_EQ(fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString(), u"0000001003"_s);
}

// The delivery went from 000001 to 000002, so the pickup goes from 000002 to 000001 with
// addresses, phones and notices exchanged: the recipient's mobile 600000022 becomes the sender's,
// and B_DES_ALTA_SMS turns into RemAltaSMS. The sender's transit notice and the recipient's
// delivery notice are seeded as well but have no place in the expected text. CodEnvDev is the key
// with the return note's number, 0000009031, as its last part.
TEST(DevolucionesEnvio, TheReturnPickupOfADeliveredShipmentCrossesItsSidesAndNotices)
{
    // The text fields of the record, in its order.
    const QString dorado =
        u"CodAgeCargo=000001 CodAgeOri=000002 CodAgeDes=000001 NomOri=Talleres del Monte TipoViaOri=AV DirOri=Avenida del Monte"
        u" NumOri=12 PisoOri=BJ PobOri=Monteviejo de Arriba CPOri=28020 TlfOri=910002020 CodProOri=28 NomDes=Cliente de demostración"
        u" TipoViaDes=CL DirDes=Calle de la Industria NumDes=4 PisoDes=1A PobDes=Valdemora CPDes=28001 TlfDes=910001014"
        u" CodProDes=28 CodCli=00001 Ref=DEV-1031 RemMoviles=600000022 RemDirEmails=destino@example.com RemAltaSMS=True"
        u" RemInciEmail=True DesMoviles=600000011 DesDirEmails=remite@example.com DesAltaEmail=True DesRepSMS=True"
        u" CodEnvDev=0000010000010000009031"_s;
    // The demo's calendar: weekends and 6 January 2025.
    QDate siguiente = QDate::currentDate().addDays(1);
    // Days 6 and 7 are Saturday and Sunday. Starting from Friday 3 January 2025, the loop passes
    // the weekend and the holiday on Monday and stops at Tuesday the 7th.
    while (siguiente.dayOfWeek() > 5 || siguiente == QDate(2025, 1, 6))
        siguiente = siguiente.addDays(1);
    // Run without and with the variable ServGenAutoDevD: the service type of the pickup is empty
    // in the first pass and DV in the second, with all other text fields equal.
    for (const QString& tipo : {QString(), u"DV"_s}) {
        SCOPED_TRACE(tipo.toStdString());
        DevolucionesFixture f(QString(), u"ENT"_s, entregadoSemilla);
        ASSERT_TRUE(f.s.loggedIn);
        if (!tipo.isEmpty()) {
            MemTable& v = fcdmConsultas->tbConsVarGen;
            // The variable is added after the fixture has filled the table and before the form is
            // opened. The table is read-only, so it is unlocked just for the insert.
            v.setReadOnly(false);
            v.insertRows({{{u"V_NOM"_s, u"ServGenAutoDevD"_s}, {u"V_VALOR"_s, tipo}}}, false);
            v.setReadOnly(true);
        }
        RecogidaDevolucionVista recogidas;
        TfEnvios& form = f.abre(u"0000001031"_s);
        form.Estados().CargaEstadosEnvio();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnGenRec"_s));
        ASSERT_TRUE(recogidas.envio) << f.boxes.texts().join(u'|').toStdString();
        const TStructEnvioARec& e = *recogidas.envio;
        QStringList campos;
        // Lists the fields that carry something, in record order, so a field filled by mistake
        // appears as an extra word and fails the comparison. Dates and the service type are left
        // out because they change with the day and the pass; the collection date and the type are
        // compared on their own below.
        for (int i = 0; i < int(CamposEnvioARec.size()); ++i) {
            const QString valor = ValorCampo(e, i).toString();
            if (CamposEnvioARec[i].tipo != TipoCampoRegistro::Fecha && !valor.isEmpty() && valor != u"False"
                && QStringView(CamposEnvioARec[i].campo) != u"CodTipoServ")
                campos.append(QString::fromUtf16(CamposEnvioARec[i].campo) + u'=' + valor);
        }
        EXPECT_EQ(campos.join(u' '), dorado);
        EXPECT_EQ(e.CodTipoServ, tipo);
        EXPECT_EQ(e.FecRec.date(), siguiente);
        const QStringList llamada = f.notas(u"DevuelveSiguienteDiaHabil"_s);
        EXPECT_EQ(llamada.size(), 1) << "asked once, for the collection place";
    }
}

// While no folder offers the return-label window, the button stays usable only where it e-mails
// the label: a recipient without a valid list finds it disabled instead of a click that does nothing.
TEST(DevolucionesEnvio, WithoutTheLabelWindowTheButtonServesOnlyAValidRecipientList)
{
    struct Caso {
        const char16_t* emails;
        bool habilitado;
    };
    for (const Caso& c : {Caso{u"ana@ruiz.es;pedidos@ruiz.es", true}, Caso{u"ana@ruiz.es;sin-arroba", false}, Caso{u"", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.emails).toStdString());
        // Unlike in the first test, no label window is registered here, so a list that cannot be
        // e-mailed leaves the command with nothing to do.
        DevolucionesFixture f(QString::fromUtf16(c.emails));
        ASSERT_TRUE(f.s.loggedIn);
        TfEnvios& form = f.abre();
        QAction* boton = form.Boton(u"tbtnGenEtiqDev"_s);
        EXPECT_EQ(boton->isEnabled(), c.habilitado);
        // For the disabled button the press itself returns false, unlike the refused pickup, whose
        // command runs and shows a message.
        EXPECT_EQ(form.Comandos().pulsa(u"tbtnGenEtiqDev"_s), c.habilitado);
        EXPECT_EQ(f.notas(u"EnviaEtiquetaDevolucion"_s).size(), c.habilitado ? 1 : 0);
        EXPECT_TRUE(DialogoRegistrado::vistas.isEmpty());
    }
}

// The rule follows the shipment shown: a recipient list that becomes invalid disables the button
// at the next showing of the buttons, though the button was enabled already.
TEST(DevolucionesEnvio, TheReturnLabelButtonFollowsTheRecipientListOfTheShipmentShown)
{
    DevolucionesFixture f(u"ana@ruiz.es"_s);
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    QAction* boton = form.Boton(u"tbtnGenEtiqDev"_s);
    ASSERT_TRUE(boton->isEnabled());
    // Changes the loaded notices row directly, which does not refresh the button; the call to
    // ActivaEdicionEnvio that follows makes the form judge the list again.
    EscribeSinRegistrar(fcdmMantenimientos->tbEnvAvisos, {u"V_DES_DIR_EMAILS"_s}, {core::Variant(u"sin-arroba"_s)});
    form.ActivaEdicionEnvio(false);
    EXPECT_FALSE(boton->isEnabled());
    // The valid list is put back to show that the rule works both ways and that a disabled button
    // does not stay so.
    EscribeSinRegistrar(fcdmMantenimientos->tbEnvAvisos, {u"V_DES_DIR_EMAILS"_s}, {core::Variant(u"ana@ruiz.es"_s)});
    form.ActivaEdicionEnvio(false);
    EXPECT_TRUE(boton->isEnabled());
}
