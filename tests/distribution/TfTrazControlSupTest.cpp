/*
 * Drives the supervisor tracing window against a seeded shipment server and checks what a reading
 * sends, shows and plays. ControlSup logs in, gives the window its right, opens it and empties the
 * server's call log. Its lee method then types a label and presses Return, and the tests look at
 * the counters, the message boxes, the error windows, the sounds and the procedure calls that came
 * out of it. Session data is shared through SesionActiva, so each test holds a guard around it.
 */
#include "distribution/assignment/TfTrazControlSup.h"

#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "tests/shipments/EnvErrorRecorder.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;

namespace {

// The label of parcel bulto of the seed's first shipment (3 parcels).
QString etiquetaControlSup(const char* bulto)
{
    // Sixteen digits for the shipment, three for the parcel and five at the end make 24
    // characters: "001" gives 000001000000000100128001. Pass exactly three digits, because a label
    // of another length such as 20 is refused before it is sent.
    return u"0000010000000001"_s + QString::fromLatin1(bulto) + u"28001"_s;
}

// The window on the shipment-seeded server (and a branch 000007) for that login, with the right
// given on its menu entry, at the seed's reading point PL1; the sounds played, the boxes and error
// windows noted.
struct ControlSup {
    // The order matters: the server and login come first, then the profile row, then the window.
    // The row's V_NOM_MENU must equal the name given to setNomMenu, since the right is tied to the
    // menu entry by that text.
    explicit ControlSup(Login login, const QString& derecho = u"LE"_s) : o(login, u"row\tCONS_AGENCIAS\tV_COD=000007\tV_NOM=Siete\tB_ACTIVA=1\n"_s)
    {
        // The two files hold different bytes, so a test can tell from the played data which sound
        // was heard.
        SesionActiva.FicheroSonidoOk = o.dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnTrazControlSup"_s}, {u"V_TIPO"_s, derecho}}}, true);
        form.reset(new TfTrazControlSup);
        form->setNomMenu(u"bbtnTrazControlSup"_s);
        form->setCaptionMenu(u"Trazabilidad control supervisor"_s);
        form->Crea();
        form->show();
        // Focus and key events are sent to the fields later, so the window has to be on screen
        // before any test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->beCodPuntoLect->setText(u"PL1"_s);
        // Calls made by the login and by opening the window are dropped here, so the tests count
        // from zero.
        o.server->clearCallLog();
    }
    // Performs one reading as a user would: text in the label field, then Return. The sounds and
    // boxes are emptied first and so belong to this reading alone. The error windows and the call
    // log are not, so a test that reads several times clears those itself.
    void lee(const QString& texto)
    {
        o.played.clear();
        cajas.clear();
        form->meEnvio->setFocus();
        form->meEnvio->setText(texto);
        QTest::keyClick(form->meEnvio, Qt::Key_Return);
    }
    QStringList contadores() const { return {form->lbTB->text(), form->lbL->text(), form->lbR->text()}; }
    // Counts by the procedure's name up to the semicolon, so calls to other procedures do not
    // disturb the number.
    int lecturasEnviadas() const
    {
        int n = 0;
        for (const QString& c : o.procedureCalls())
            n += c.startsWith(u"PA_GRABA_TRAZ_CONTROL_SUP;"_s) ? 1 : 0;
        return n;
    }

    // Members are built in this order and destroyed in reverse. The guard therefore encloses the
    // login and the sound settings, and the form goes first, while the server and the recorders
    // still exist.
    testsupport::SesionActivaGuard session;
    shipmentstest::OnShipmentServer o;
    MessageBoxRecorder cajas;
    EnvErrorRecorder errores;
    std::unique_ptr<TfTrazControlSup> form;
};

} // namespace

// Calls the static filter directly, with no window or server. The filter is built from the
// session's branch, customer, login kind and user type.
TEST(TfTrazControlSupTest, TheReadingPointsByLoginKindAndUserType)
{
    testsupport::SesionActivaGuard sesion;
    // Both codes carry an apostrophe so that the quoting is exercised: 00'001 must come out as
    // '00''001' in the filter.
    SesionActiva.CodAgencia = u"00'001"_s;
    SesionActiva.CodCliente = u"C'1"_s;
    const QString comun = u"V_COD_AGE = '00''001' and B_ACTIVO = True"_s;
    // A branch login gets the points with no customer, whether that column is null or empty, while
    // customer and department logins get those of their own customer.
    const QString deAgencia = comun + u" and (V_COD_CLI is null or V_COD_CLI = '')"_s;
    const QString deCliente = comun + u" and V_COD_CLI = 'C''1'"_s;
    // Added for user types 1, 4 and 5. Types 2 and 3 also see the points reserved for
    // administrators.
    const QString soloAdmin = u" and B_SOLO_ADMIN = False"_s;
    const struct {
        quint8 login;
        const char16_t* tipo;
        QString filtro;
    } casos[] = {
        {LoginKind::Branch, u"1", deAgencia + soloAdmin}, {LoginKind::Branch, u"2", deAgencia},
        {LoginKind::Branch, u"3", deAgencia},             {LoginKind::Customer, u"4", deCliente + soloAdmin},
        {LoginKind::Department, u"5", deCliente + soloAdmin},
    };
    for (const auto& c : casos) {
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipo);
        EXPECT_EQ(TfTrazControlSup::FiltroPuntosLectura(), c.filtro) << SesionActiva.TipoUsuario.toStdString();
    }
}

// A staff login may open the window and type, and the refusal comes at the reading itself: a box,
// no call, no sound and the counters still at zero.
TEST(TfTrazControlSupTest, OnlyAnAdministratorReadsAndTheLabelStays)
{
    ControlSup c(Login::Staff);
    ASSERT_TRUE(c.o.loggedIn);
    EXPECT_EQ(c.form->windowTitle(), u"Trazabilidad control supervisor"_s);
    EXPECT_TRUE(c.form->meEnvio->isEnabled()) << "the window opens and its right lets it read";
    c.lee(etiquetaControlSup("001"));
    ASSERT_EQ(c.cajas.texts(), QStringList{u"Solo un usuario administrador puede trazar"_s});
    EXPECT_EQ(c.cajas.boxes().front().title, u"Información"_s);
    EXPECT_EQ(c.form->meEnvio->text(), etiquetaControlSup("001"));
    EXPECT_EQ(c.lecturasEnviadas(), 0);
    EXPECT_TRUE(c.o.played.isEmpty());
    EXPECT_EQ(c.contadores(), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
}

// Reads the three parcels of one shipment in turn. The first counter stays at 3 while the second
// climbs and the third falls, 1 and 2, then 2 and 1, then 3 and 0.
TEST(TfTrazControlSupTest, EachReadingShowsTheShipmentsCountsAndItsWarning)
{
    ControlSup c(Login::Admin);
    ASSERT_TRUE(c.o.loggedIn);
    TfTrazControlSup& f = *c.form;

    c.lee(etiquetaControlSup("001"));
    EXPECT_EQ(c.contadores(), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
    EXPECT_TRUE(c.cajas.texts().isEmpty());
    EXPECT_TRUE(f.meEnvio->text().isEmpty());
    EXPECT_EQ(c.o.played, QList<QByteArray>{"RIFF-ok"});

    // The seed's shipment goes to 000001: asking for 000002 answers the warning 1.
    f.chbAgeDes->setChecked(true);
    f.beCodAgeDes->setText(u"000002"_s);
    // A warning does not refuse the reading: the parcel is counted and the label field is emptied,
    // with the box as the only difference.
    c.lee(etiquetaControlSup("002"));
    EXPECT_EQ(c.contadores(), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(c.cajas.texts(), QStringList{u"No se ha modificado la agencia de destino porque va vacía"_s});
    EXPECT_TRUE(f.meEnvio->text().isEmpty());

    // Another delivery day: the warning 2.
    f.chbAgeDes->setChecked(false);
    f.chbFecEntr->setChecked(true);
    f.cdeFecEntr->setDate(core::DateTime::fromDate(QDate(2024, 3, 2)));
    c.lee(etiquetaControlSup("003"));
    EXPECT_EQ(c.contadores(), (QStringList{u"3"_s, u"3"_s, u"0"_s}));
    EXPECT_EQ(c.cajas.texts(), QStringList{u"No se ha modificado la fecha de entrega porque va vacía"_s});
    // Three readings must give three calls in all, so index 1 is the branch change and index 2 the
    // date change.
    const QStringList llamadas = c.o.procedureCalls();
    ASSERT_EQ(llamadas.size(), 3);
    // An unticked date travels as Unassigned, and an unticked branch as an empty string, each next
    // to its False switch.
    EXPECT_TRUE(llamadas[1].contains(u";bCodAgeDes=Boolean:True;vCodAgeDes=String:000002;bFecEntr=Boolean:False;dFecEntr=Unassigned"_s))
        << llamadas[1].toStdString();
    EXPECT_TRUE(llamadas[2].contains(u";bCodAgeDes=Boolean:False;vCodAgeDes=String:;bFecEntr=Boolean:True;dFecEntr=DateTime:2024-03-02T00:00:00.000"_s))
        << llamadas[2].toStdString();
    EXPECT_TRUE(c.errores.vistas.isEmpty());
}

// Starts from one good reading, 3, 1 and 2, so that a counter wrongly reset or advanced by a
// failed one would show.
TEST(TfTrazControlSupTest, ARefusedOrMissingReadingKeepsTheCounters)
{
    ControlSup c(Login::Admin);
    ASSERT_TRUE(c.o.loggedIn);
    TfTrazControlSup& f = *c.form;
    c.lee(etiquetaControlSup("001"));
    ASSERT_EQ(c.contadores(), (QStringList{u"3"_s, u"1"_s, u"2"_s}));

    // The first label fails on its length and never reaches the server. The other two are well
    // formed and sent, and the error code comes back with the answer.
    const struct {
        const char* what;
        QString etiqueta;
        const char* punto;
        int error; // the error window's code
        bool enviada;
    } casos[] = {
        {"20 characters", u"00000100000000010020"_s, "PL1", ReadingError::NotAParcelLabel, false},
        {"an unknown reading point", etiquetaControlSup("002"), "PLX", 2, true},
        {"an unknown shipment", u"000001999999999900128001"_s, "PL1", 4, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.what);
        c.errores.vistas.clear();
        // Both logs are emptied for each case, otherwise the calls and windows of the previous one
        // would be counted again.
        c.o.server->clearCallLog();
        f.beCodPuntoLect->setText(QString::fromLatin1(caso.punto));
        c.lee(caso.etiqueta);
        ASSERT_EQ(c.errores.vistas.size(), 1);
        EXPECT_EQ(c.errores.vistas.front().error, caso.error);
        EXPECT_EQ(c.errores.vistas.front().operacion, TOperacionEnvError::Traza);
        EXPECT_EQ(c.errores.vistas.front().nomMenu, u"bbtnTrazControlSup"_s);
        EXPECT_EQ(c.o.played, QList<QByteArray>{"RIFF-error"});
        EXPECT_EQ(c.lecturasEnviadas(), caso.enviada ? 1 : 0);
        EXPECT_TRUE(f.meEnvio->text().isEmpty());
        EXPECT_EQ(c.contadores(), (QStringList{u"3"_s, u"1"_s, u"2"_s}));
    }

    // A ticked delivery date left empty asks for it and sends nothing; the label stays.
    c.errores.vistas.clear();
    c.o.server->clearCallLog();
    f.beCodPuntoLect->setText(u"PL1"_s);
    f.chbFecEntr->setChecked(true);
    c.lee(etiquetaControlSup("002"));
    EXPECT_EQ(c.cajas.texts(), QStringList{u"Debe indicar una fecha correcta"_s});
    EXPECT_EQ(c.lecturasEnviadas(), 0);
    EXPECT_EQ(f.meEnvio->text(), etiquetaControlSup("002"));
    EXPECT_TRUE(c.errores.vistas.isEmpty());
}

// Ticking a switch enables its fields, and unticking it disables and empties them, so a value
// typed earlier cannot linger behind an unticked box.
TEST(TfTrazControlSupTest, TheSwitchesEnableAndEmptyTheirFieldsAndABranchIsPadded)
{
    ControlSup c(Login::Admin);
    ASSERT_TRUE(c.o.loggedIn);
    TfTrazControlSup& f = *c.form;
    EXPECT_FALSE(f.chbAgeDes->isChecked());
    EXPECT_FALSE(f.beCodAgeDes->isEnabled());
    EXPECT_FALSE(f.cdeFecEntr->isEnabled());

    f.chbAgeDes->setChecked(true);
    EXPECT_TRUE(f.beCodAgeDes->isEnabled());
    EXPECT_TRUE(f.lbCodAgeDes->isEnabled());
    // The code is completed when the focus leaves the field: "7" becomes 000007, and the name
    // Siete comes from the extra branch row that ControlSup seeds.
    f.beCodAgeDes->setFocus();
    QTest::keyClicks(f.beCodAgeDes, u"7"_s);
    f.meEnvio->setFocus();
    EXPECT_EQ(f.beCodAgeDes->text(), u"000007"_s);
    EXPECT_EQ(f.edCodAgeDes->text(), u"Siete"_s);
    f.beCodAgeDes->setFocus();
    f.beCodAgeDes->clear();
    f.meEnvio->setFocus();
    EXPECT_TRUE(f.beCodAgeDes->text().isEmpty()) << "an empty code stays empty";

    f.beCodAgeDes->setText(u"000001"_s);
    f.chbAgeDes->setChecked(false);
    EXPECT_TRUE(f.beCodAgeDes->text().isEmpty());
    EXPECT_FALSE(f.edCodAgeDes->isEnabled());

    f.chbFecEntr->setChecked(true);
    f.cdeFecEntr->setDate(core::DateTime::fromDate(QDate(2024, 3, 2)));
    f.chbFecEntr->setChecked(false);
    EXPECT_FALSE(f.cdeFecEntr->date());
    EXPECT_FALSE(f.lbFecEntr->isEnabled());

    // The help line depends on the control asked about. Return reads the parcel in the label
    // field, moves on in the others shown, and closes on the cancel button.
    EXPECT_EQ(f.AyudaTeclado(f.meEnvio), u"[Intro] Leer bulto, [Esc] Cerrar"_s);
    EXPECT_EQ(f.AyudaTeclado(f.beCodPuntoLect), u"[F3] Buscar pto. de lectura, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.chbAgeDes), u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.beCodAgeDes),
              u"[F3] Buscar agencia, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    EXPECT_EQ(f.AyudaTeclado(f.bCancela), u"[Intro, Esc] Cerrar"_s);
}

// With the right SL in place of LE the label field is disabled, although the login is an
// administrator.
TEST(TfTrazControlSupTest, ALookOnlyProfileReadsNoLabel)
{
    ControlSup c(Login::Admin, u"SL"_s);
    ASSERT_TRUE(c.o.loggedIn);
    EXPECT_FALSE(c.form->meEnvio->isEnabled());
    EXPECT_TRUE(c.form->beCodPuntoLect->isEnabled()) << "the window still opens";
}
