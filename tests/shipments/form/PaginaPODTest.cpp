/*
 * Tests the proof-of-delivery page in two settings: inside the real shipment form against the demo
 * server, and alone on local tables with call-backs that note what it asks of the form. The first
 * setting covers rights checked on both sides, server calls and keyboard focus; the second covers
 * button states, saving, cancelling, addresses and the rules on who may change what. Both depend
 * on the global session, so tests write it before running a rule. An entry goes from Editar, which
 * puts the proof table in insert or edit state, to Grabar or Cancelar, which end it unless the
 * form refuses.
 */
#include "shipments/form/PaginaPOD.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using envios::PaginaPOD;

namespace {

// The demo server, the shipment form open at the demo shipment on its proof-of-delivery tab.
struct PaginaPODFixture {
    PaginaPODFixture()
    {
        // The members below are built before this body runs, so the server is up and the forms are
        // registered by the time the shipment is opened.
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
        form().pcGeneral->setCurrentWidget(form().Pestana(u"tsPOD"_s));
    }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    bool pulsa(const char* boton) const
    {
        QAction* b = form().Boton(QString::fromLatin1(boton));
        // The button is forced visible and enabled so that the press reaches the command itself.
        // The tests can then see the command's own check of the right, whatever the button's state
        // was.
        b->setVisible(true);
        b->setEnabled(true);
        return form().Comandos().pulsa(QString::fromLatin1(boton));
    }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : o.server->callLog())
            n += e.method == metodo;
        return n;
    }

    testsupport::SesionActivaGuard sesion;
    // The order of these members matters: the forms are registered with the server's client, so
    // the server must be built before them and destroyed after them.
    reportstest::ReportsOnDemoServer o;
    EnviosRegistrados registrados{o.m->client};
};

} // namespace

TEST(PaginaPOD, EditarWithoutTheRightChangesNothingAndCancelarLeavesTheRowAsItWas)
{
    PaginaPODFixture f;
    MessageBoxRecorder cajas;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    if (!pod.isActive())
        f.form().POD().CargaPODEnvio();
    const int filas = pod.recordCount();
    // A type 1 user of a branch that is not the shipment's destination has no right to the proof,
    // so the command must stop before it touches the table.
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.CodAgencia = u"999999"_s;
    ASSERT_TRUE(f.pulsa("tbtnEditarPOD"));
    EXPECT_EQ(pod.recordCount(), filas);
    EXPECT_EQ(pod.state(), MemTable::State::Browse);
    ASSERT_EQ(cajas.texts().size(), 1);
    // Only the start is compared, because the rest of the sentence depends on whether a proof
    // would be inserted or modified.
    EXPECT_TRUE(cajas.texts().first().startsWith(u"El usuario no tiene permisos para"_s)) << cajas.texts().first().toStdString();

    // Type 3 is the administrator, allowed from another branch, so the branch code can stay as it
    // is.
    SesionActiva.TipoUsuario = u"3"_s;
    ASSERT_TRUE(f.pulsa("tbtnEditarPOD"));
    // The state may be insert or edit, depending on whether the shipment already has a proof;
    // either one means the entry began.
    EXPECT_NE(pod.state(), MemTable::State::Browse);
    EXPECT_TRUE(f.form().Boton(u"tbtnGrabarPOD"_s)->isEnabled());
    ASSERT_TRUE(f.pulsa("tbtnCancelarPOD"));
    EXPECT_EQ(pod.state(), MemTable::State::Browse);
    // If the entry was an insert, Cancelar must also take the new row away, which the equal row
    // count shows.
    EXPECT_EQ(pod.recordCount(), filas);
    EXPECT_FALSE(f.form().Boton(u"tbtnGrabarPOD"_s)->isEnabled());
}

TEST(PaginaPOD, TheDigitisedProofCommandsNeedTheDestinationAgencyOrTheProfile)
{
    PaginaPODFixture f;
    // The recorder would answer Yes to a question, so an unchanged call count means that no
    // question was asked, not that it was declined.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    SesionActiva.CodAgencia = u"999999"_s;
    const int antes = f.llamadas(u"BorraImgComprobante"_s);
    ASSERT_TRUE(f.pulsa("tbtnBorrarPOD"));
    ASSERT_TRUE(f.pulsa("tbtnAgregaPOD"));
    EXPECT_TRUE(cajas.texts().isEmpty()) << "another agency without the profile's right: no question, no message";
    EXPECT_EQ(f.llamadas(u"BorraImgComprobante"_s), antes);
    EXPECT_EQ(f.llamadas(u"ConsPODEnvio"_s), 0);
}

TEST(PaginaPOD, BorrarComprobanteShowsTheServersAnswerToItsOwnCheckOfTheRight)
{
    PaginaPODFixture f;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    SesionActiva.CodAgencia = envios.value(u"V_COD_AGE_DES"_s).toString();
    ASSERT_TRUE(f.pulsa("tbtnBorrarPOD"));
    // Two boxes are expected in order: the question, answered Yes by the recorder, and then the
    // server's reply shown as information.
    ASSERT_EQ(cajas.texts().size(), 2) << cajas.texts().join(u'|').toStdString();
    EXPECT_EQ(cajas.texts().at(0), u"¿Desea borrar el comprobante digitalizado?"_s);
    EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
    EXPECT_EQ(cajas.boxes().value(1).title, u"Información"_s);
    // Only the client took itself for the destination agency: the server's own check refuses.
    EXPECT_EQ(cajas.texts().at(1), u"El usuario no tiene permiso para borrar el comprobante digitalizado"_s);
    EXPECT_EQ(f.llamadas(u"BorraImgComprobante"_s), 1);

    // Answered No: nothing is sent.
    cajas.queue(QMessageBox::No);
    const int antes = f.llamadas(u"BorraImgComprobante"_s);
    ASSERT_TRUE(f.pulsa("tbtnBorrarPOD"));
    EXPECT_EQ(f.llamadas(u"BorraImgComprobante"_s), antes);
}

TEST(PaginaPOD, TheDeliveryMapNeedsARealPosition)
{
    PaginaPODFixture f;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    f.form().POD().CargaPODEnvio();
    // The row must be in insert or edit state before its coordinates can be set. The cancel at the
    // end drops the changes, so the demo shipment keeps its own position.
    if (pod.isEmpty())
        pod.append();
    else
        pod.edit();
    QAction* mapa = f.form().Boton(u"tbtnMapPOD"_s);
    // Both coordinates must be real. A single 0, the text null or an empty string is enough to
    // disable the map, even when the other coordinate is good.
    for (const auto& [lat, lon, habilitado] : {std::tuple{"40.41", "-3.70", true}, std::tuple{"0", "-3.70", false},
                                               std::tuple{"40.41", "null", false}, std::tuple{"", "-3.70", false}}) {
        pod.setValue(u"V_LATITUD"_s, QString::fromLatin1(lat));
        pod.setValue(u"V_LONGITUD"_s, QString::fromLatin1(lon));
        f.form().POD().HabilitaMapaPOD();
        EXPECT_EQ(mapa->isEnabled(), habilitado) << lat << " " << lon;
    }
    pod.cancel();
}

TEST(PaginaPOD, EnterInTheDeliveryTimeMovesOnOrWithQuickSavingMarksGrabar)
{
    PaginaPODFixture f;
    TfEnvios& form = f.form();
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    if (!pod.isActive())
        form.POD().CargaPODEnvio();
    // Recorded by a user, not a courier: its delivery time may change. The shipment is delivered
    // by another branch, so the proof is saved by the demo's administrator.
    EscribeSinRegistrar(pod, {u"V_COD_REP_ALTA"_s}, {core::Variant(QString())});
    // The client takes a new identity and logs in again because the server does its own check of
    // the right. Changing only the session's fields, as other tests here do, would get the save
    // refused.
    clienttest::renewClientId(f.o.m->client);
    ASSERT_TRUE(clienttest::loginDemo(f.o.m->client, nullptr, nullptr, u"ADM01"_s));
    SesionActiva.CodUsuario = u"ADM01"_s;
    MessageBoxRecorder cajas;
    SesionActiva.TipoUsuario = u"3"_s;
    form.show();
    form.activateWindow();
    // Keyboard focus is given only in an active window, so the focus checks below would fail if
    // the test did not wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(f.pulsa("tbtnEditarPOD"));
    auto* hora = form.findChild<widgets::TimeEdit*>(u"tedbHoraEntrPOD"_s);
    ASSERT_NE(hora, nullptr);
    EXPECT_EQ(hora->time(), QTime(10, 45)) << "the time of the delivery date";
    QAction* grabar = form.Boton(u"tbtnGrabarPOD"_s);
    // Quick saving is off in the first pass and on in the last. The save at the end of the test
    // relies on it still being on.
    for (const bool rapida : {false, true}) {
        SCOPED_TRACE(rapida);
        form.POD().GrabacionRapidaPOD().setChecked(rapida);
        // The mark is cleared in each pass, so a true value afterwards comes from this Enter and
        // not from an earlier one.
        grabar->setProperty("marcado", false);
        ASSERT_TRUE(hora->isEnabled() && hora->isVisible());
        hora->setFocus();
        ASSERT_TRUE(hora->hasFocus());
        const auto* texto = hora->findChild<QLineEdit*>();
        ASSERT_NE(texto, nullptr);
        // On receiving the focus the editor puts its cursor at the start with nothing selected,
        // which is also why the Up key below changes the hour.
        EXPECT_EQ(texto->cursorPosition(), 0);
        EXPECT_FALSE(texto->hasSelectedText());
        QTest::keyClick(hora, Qt::Key_Return);
        EXPECT_FALSE(hora->hasFocus());
        EXPECT_EQ(grabar->property("marcado").toBool(), rapida);
        EXPECT_EQ(form.findChild<QToolBar*>(u"tbarPOD"_s)->hasFocus(), rapida);
    }
    // Another key is the edit's own.
    hora->setFocus();
    QTest::keyClick(hora, Qt::Key_Up);
    EXPECT_TRUE(hora->hasFocus());
    // The cursor is in the hour section, so one step up takes 10:45 to 11:45.
    EXPECT_EQ(hora->time(), QTime(11, 45));

    // Enter on the marked "Grabar" saves the proof with its new time.
    QTest::keyClick(hora, Qt::Key_Return);
    // The key goes to the toolbar because the previous Enter moved the focus there and marked
    // Grabar. Exactly one save command must reach the server.
    QTest::keyClick(form.findChild<QToolBar*>(u"tbarPOD"_s), Qt::Key_Return);
    EXPECT_EQ(f.llamadas(u"ExecuteCommandEx"_s), 1);
    EXPECT_EQ(pod.value(u"D_FEC_HORA_ENTR"_s).toDateTime().time(), QTime(11, 45));
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

namespace {

// The proof page alone on a fake context: the shown shipment (destination branch 000001, the
// session's, a branch user's of type 1) on local tables, and call-backs that note what the page
// asks of the form; the boxes it shows are recorded.
struct PaginaPODSola : testsupport::SesionActivaGuard, ContextoPaginaSola {
    PaginaPODSola()
    {
        // These defaults give the right to enter the proof: a type 1 branch user whose branch is
        // the shipment's destination. Tests take the right away by changing the user type or the
        // row.
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        muestraEnvio({u"V_COD_AGE_DES"_s}, {u"000001"_s});
        // The call-backs read the fixture's members when they run, so a test can set the outcome
        // of a save or a cancel after construction. The save hands its information code back
        // through the reference even when it reports a refusal.
        pagina = crea<PaginaPOD>(PaginaPOD::Contexto{
            [this](int& codigo) {
                ++grabaciones;
                codigo = codigoInfo;
                return grabado;
            },
            [this] { return descarta; },
            [this](bool edicion) { bloqueos.append(edicion); },
            [this] { ++enfoquesClave; },
            [this] { ++asociados; },
            [this](int tipo) { ofertas.append(tipo); },
            [this](const QString& opcion) { return opcion == u"EdCompEntr" ? std::optional(perfil) : std::nullopt; }});
    }

    // The shown shipment's proof on these rows, as the server gave them (none: an empty proof).
    void comprobante(const QList<dataset::FieldValues>& filas = {})
    {
        // The digitised table is reopened empty along with the proof, so the page finds both open
        // and does not ask the context to fetch them.
        MemTable& digitalizado = dm.mantenimientos.tbEnvDig;
        digitalizado.close();
        DataModules::openLocal(digitalizado);
        MemTable& t = pod();
        t.close();
        DataModules::openLocal(t);
        t.setReadOnly(false);
        for (const dataset::FieldValues& fila : filas) {
            // Each row carries only the fields its test cares about, so the names and values are
            // split into two parallel lists in the same order; the other fields stay unset.
            QStringList campos;
            QList<core::Variant> valores;
            for (const dataset::FieldValue& v : fila) {
                campos.append(v.fieldName);
                valores.append(v.value);
            }
            AnadeSinRegistrar(t, campos, valores);
        }
        // Appending leaves the last row current, so the table goes back to the first, which is the
        // proof the page reads.
        t.first();
    }
    MemTable& pod() { return dm.mantenimientos.tbEnvPOD; }
    QAction* boton(const char16_t* nombre) const { return pagina->Boton(QString::fromUtf16(nombre)); }
    bool habilitado(const char16_t* nombre) const { return boton(nombre)->isEnabled(); }
    template <class Control = QWidget>
    Control* control(const char16_t* nombre) const
    {
        return pagina->findChild<Control*>(QString::fromUtf16(nombre));
    }
    bool pulsa(const char16_t* nombre) { return comandos.pulsa(QString::fromUtf16(nombre)); }

    PaginaPOD* pagina = nullptr;
    bool grabado = true;
    // Given to the page by the save call-back. The cases below show that 6 leads to the associated
    // shipment, while 0 and 2 are passed on as an offer.
    int codigoInfo = 0;
    bool descarta = true;
    bool perfil = false;
    MessageBoxRecorder cajas;
    int grabaciones = 0;
    // One entry is added per call, so comparing the whole list also checks how many times the page
    // asked.
    QList<bool> bloqueos;
    int enfoquesClave = 0;
    int asociados = 0;
    QList<int> ofertas;
};

} // namespace

TEST(PaginaPOD, ItsButtonsFollowTheRightTheCancelledModeAndTheEntryWithoutTheForm)
{
    // The columns edicion, anulado and entrada are the input; editar and otros are the states
    // expected once ActivaEdicionPOD has run. A read-only right disables Editar alone, whereas
    // cancelling or an entry in progress disables the others too.
    const struct {
        const char* what;
        bool edicion, anulado, entrada;
        bool editar, otros;
    } casos[] = {
        {"editing right", true, false, false, true, true},
        {"read-only right", false, false, false, false, true},
        {"a cancelled shipment", true, true, false, false, false},
        {"the proof being entered", true, false, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        PaginaPODSola p;
        p.envio.setPermisos(c.edicion, c.edicion, false);
        p.envio.setAnulado(c.anulado);
        // Quick saving is switched on first, so that finding it off afterwards shows that the
        // cancelled mode cleared it.
        p.pagina->GrabacionRapidaPOD().setChecked(true);
        p.pagina->MarcaAnulado(c.anulado);
        EXPECT_EQ(p.pagina->GrabacionRapidaPOD().isEnabled(), !c.anulado);
        EXPECT_EQ(p.pagina->GrabacionRapidaPOD().isChecked(), !c.anulado) << "a cancelled shipment leaves quick saving";
        // This is checked before the entry state is applied: at this point Editar depends only on
        // the right and the cancelled mode, so it is still enabled in the last case.
        EXPECT_EQ(p.habilitado(PaginaPOD::Editar), c.edicion && !c.anulado);
        p.pagina->ActivaEdicionPOD(c.entrada);
        EXPECT_EQ(p.habilitado(PaginaPOD::Editar), c.editar);
        for (const char16_t* b : {PaginaPOD::Refrescar, PaginaPOD::Ver, PaginaPOD::Agrega, PaginaPOD::Borrar})
            EXPECT_EQ(p.habilitado(b), c.otros) << QString::fromUtf16(b).toStdString();
        for (const char16_t* b : {PaginaPOD::Grabar, PaginaPOD::Cancelar})
            EXPECT_EQ(p.habilitado(b), c.entrada) << QString::fromUtf16(b).toStdString();
        EXPECT_EQ(p.control(PaginaPOD::PanelDatos)->isEnabled(), c.entrada);
        // The list must hold exactly one value: MarcaAnulado must not ask the form for anything,
        // and ActivaEdicionPOD must ask once.
        EXPECT_EQ(p.bloqueos, QList<bool>{c.entrada}) << "the rest of the form follows the entry";
        EXPECT_EQ(p.enfoquesClave, c.entrada ? 0 : 1) << "an entry that ends gives the focus back to the key";
    }
}

TEST(PaginaPOD, ACouriersProofKeepsItsDeliveryDateAndTimeWhileItIsEntered)
{
    const char16_t* const entrega[] = {PaginaPOD::FechaEntrega, PaginaPOD::EtiquetaFechaEntrega, PaginaPOD::HoraEntrega,
                                       PaginaPOD::EtiquetaHoraEntrega};
    for (const bool repartidor : {true, false}) {
        SCOPED_TRACE(repartidor);
        PaginaPODSola p;
        // The two passes differ only in which field holds the code: the courier field locks the
        // delivery date and time, the user field leaves them editable.
        p.comprobante({{{repartidor ? u"V_COD_REP_ALTA"_s : u"V_COD_USU_ALTA"_s, u"R01"_s}}});
        p.pagina->ActivaEdicionPOD(true);
        for (const char16_t* n : entrega) {
            ASSERT_NE(p.control(n), nullptr) << QString::fromUtf16(n).toStdString();
            EXPECT_EQ(p.control(n)->isEnabled(), !repartidor) << QString::fromUtf16(n).toStdString();
        }
        EXPECT_TRUE(p.control(PaginaPOD::Receptor)->isEnabled());
        p.pagina->ActivaEdicionPOD(false);
        // Outside an entry the whole panel is disabled, so isEnabled would be false for each
        // control. Asking relative to the panel shows that the control's own lock was lifted and
        // will not leak into the next entry.
        for (const char16_t* n : entrega)
            EXPECT_TRUE(p.control(n)->isEnabledTo(p.control(PaginaPOD::PanelDatos))) << "outside an entry the panel alone is disabled";
    }
}

TEST(PaginaPOD, ACustomersProfileShowsTheTabAndHidesTheCommandsThatChangeTheProof)
{
    for (const bool cliente : {true, false}) {
        SCOPED_TRACE(cliente);
        PaginaPODSola p;
        p.paginas.show();
        p.pagina->setVisibleEnPaginas(false);
        p.envio.setPermisos(true, true, false);
        p.pagina->MarcaAnulado(false);
        // The customer code is what makes the difference here. The login kind stays that of a
        // branch in both passes, and with an empty code the commands stay visible although the
        // profile answers false.
        SesionActiva.CodCliente = cliente ? u"00001"_s : QString();
        p.pagina->PasoPerfil([](const QString&) { return std::optional(false); });
        EXPECT_TRUE(p.pagina->VisibleEnPaginas());
        for (const char16_t* b : {PaginaPOD::Editar, PaginaPOD::Agrega, PaginaPOD::Borrar}) {
            EXPECT_EQ(p.boton(b)->isVisible(), !cliente) << QString::fromUtf16(b).toStdString();
            EXPECT_EQ(p.habilitado(b), !cliente) << QString::fromUtf16(b).toStdString();
        }
        EXPECT_TRUE(p.boton(PaginaPOD::Ver)->isVisible());
    }
}

TEST(PaginaPOD, QuickSavingSwapsTheDigitisedProofForTheAddressesAndEntersTheProofOfEachShipmentShown)
{
    PaginaPODSola p;
    p.envio.setPermisos(true, true, false);
    p.pagina->MarcaAnulado(false);
    // As the form's show step leaves it.
    p.pagina->ActivaEdicionPOD(false);
    QWidget* direcciones = p.control(PaginaPOD::PanelOriDest);
    QWidget* digitalizado = p.control(PaginaPOD::PanelComprobante);
    ASSERT_TRUE(direcciones && digitalizado);
    // These checks use isHidden because the page's window is not shown: isVisible would be false
    // for both panels, while isHidden tells which one was hidden on purpose.
    EXPECT_TRUE(direcciones->isHidden());
    EXPECT_FALSE(digitalizado->isHidden());

    p.pagina->TrasMostrarEnvio();
    EXPECT_TRUE(p.peticiones.isEmpty()) << "without quick saving a shown shipment's proof is not entered";
    EXPECT_FALSE(p.habilitado(PaginaPOD::Grabar));

    p.pagina->GrabacionRapidaPOD().setChecked(true);
    EXPECT_FALSE(direcciones->isHidden());
    EXPECT_TRUE(digitalizado->isHidden());
    p.pagina->TrasMostrarEnvio();
    // With quick saving on, showing a shipment starts an entry: the closed tables are requested,
    // the proof comes back empty, and so a new row is inserted rather than an existing one edited.
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvPOD"_s, u"tbEnvDig"_s})) << "a closed proof is fetched first";
    EXPECT_TRUE(p.cajas.boxes().isEmpty()) << "the session may enter the proof";
    EXPECT_EQ(p.pod().state(), MemTable::State::Insert);
    EXPECT_EQ(p.envio.ModoDatos(), EnvioMostrado::TModoDatos::modInsercion);
    EXPECT_TRUE(p.habilitado(PaginaPOD::Grabar));

    p.pagina->GrabacionRapidaPOD().setChecked(false);
    EXPECT_TRUE(direcciones->isHidden());
    EXPECT_FALSE(digitalizado->isHidden());
}

TEST(PaginaPOD, EditarAsksTheRightToInsertOrToModifyAndARefusalChangesNothing)
{
    // Without a proof the table is left closed and Editar has to load it before it can choose
    // between inserting and modifying. With one row it goes straight to the right to modify.
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe);
        PaginaPODSola p;
        p.envio.setPermisos(true, true, false);
        p.pagina->MarcaAnulado(false);
        if (existe)
            p.comprobante({{{u"V_NOM"_s, u"Ana"_s}}});
        // Type 7 is a user type the rules do not know, so the right is refused even though the
        // branch is the destination.
        SesionActiva.TipoUsuario = u"7"_s;
        EXPECT_TRUE(p.pulsa(PaginaPOD::Editar));
        EXPECT_EQ(p.cajas.texts(), QStringList{existe ? u"El usuario no tiene permisos para modificar este POD"_s
                                                 : u"El usuario no tiene permisos para insertar este POD"_s});
        EXPECT_EQ(p.enfoquesClave, existe ? 0 : 1) << "a refused new proof gives the focus to the key";
        EXPECT_TRUE(p.bloqueos.isEmpty());
        // The table may be closed at this point, and a closed table counts as not being edited.
        EXPECT_EQ(p.pod().isActive() ? p.pod().state() : MemTable::State::Browse, MemTable::State::Browse);

        SesionActiva.TipoUsuario = u"1"_s;
        // The recorded refusal is cleared so that the next check sees only boxes from the allowed
        // attempt. No rows are reset: the refusal must have left the page able to start the entry.
        p.cajas.clear();
        EXPECT_TRUE(p.pulsa(PaginaPOD::Editar));
        EXPECT_TRUE(p.cajas.boxes().isEmpty());
        EXPECT_EQ(p.pod().state(), existe ? MemTable::State::Edit : MemTable::State::Insert);
        EXPECT_EQ(p.envio.ModoDatos(), existe ? EnvioMostrado::TModoDatos::modEdicion : EnvioMostrado::TModoDatos::modInsercion);
        EXPECT_EQ(p.bloqueos, QList<bool>{true});
    }
}

TEST(PaginaPOD, ASavedProofEndsTheEntryAndShowsTheAssociatedShipmentOrOffersItsService)
{
    // A refused save calls neither call-back. After a good one the page does one or the other:
    // code 6 shows the associated shipment and makes no offer, while codes 0 and 2 make an offer
    // with that same number.
    const struct {
        const char* what;
        bool nuevo, grabado;
        int codigoInfo;
        int asociados;
        QList<int> ofertas;
    } casos[] = {
        {"a refused save", true, false, 0, 0, {}},
        {"a new proof", true, true, 0, 0, {0}},
        {"a changed proof", false, true, 0, 0, {0}},
        {"an associated service to offer", false, true, 2, 0, {2}},
        {"an associated shipment", true, true, 6, 1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        PaginaPODSola p;
        p.envio.setPermisos(true, true, false);
        p.pagina->MarcaAnulado(false);
        if (!c.nuevo)
            p.comprobante({{{u"V_NOM"_s, u"Ana"_s}}});
        // The status and incident tables are opened first so that closing them can be seen. Only a
        // new proof that was saved closes them, which makes them load again later; a changed proof
        // leaves them open.
        TfcdmMantenimientos& m = p.dm.mantenimientos;
        for (MemTable* t : {&m.tbEnvEstados, &m.tbEnvIncidencias, &m.tbEnvIncActuaciones})
            DataModules::openLocal(*t);
        ASSERT_TRUE(p.pulsa(PaginaPOD::Editar));
        p.grabado = c.grabado;
        p.codigoInfo = c.codigoInfo;
        EXPECT_TRUE(p.pulsa(PaginaPOD::Grabar));
        // The form is asked to save once even when it refuses, and the page must not try again by
        // itself.
        EXPECT_EQ(p.grabaciones, 1);
        EXPECT_EQ(p.habilitado(PaginaPOD::Grabar), !c.grabado) << "a refused save keeps the entry";
        EXPECT_EQ(p.asociados, c.asociados);
        EXPECT_EQ(p.ofertas, c.ofertas);
        for (MemTable* t : {&m.tbEnvEstados, &m.tbEnvIncidencias, &m.tbEnvIncActuaciones})
            EXPECT_EQ(t->isActive(), !(c.grabado && c.nuevo)) << "a new proof makes " << t->objectName().toStdString() << " load again";
    }
}

TEST(PaginaPOD, CancelarDropsTheEntryOnlyWhenTheFormLetsIt)
{
    for (const bool descarta : {false, true}) {
        SCOPED_TRACE(descarta);
        PaginaPODSola p;
        p.envio.setPermisos(true, true, false);
        p.pagina->MarcaAnulado(false);
        p.comprobante({{{u"V_NOM"_s, u"Ana"_s}}});
        ASSERT_TRUE(p.pulsa(PaginaPOD::Editar));
        // The change gives the two outcomes different values: the old name must return when the
        // entry is dropped, and the new one must remain when the form keeps it.
        p.pod().setValue(u"V_NOM"_s, u"Luis"_s);
        p.descarta = descarta;
        EXPECT_TRUE(p.pulsa(PaginaPOD::Cancelar));
        EXPECT_EQ(p.pod().state(), descarta ? MemTable::State::Browse : MemTable::State::Edit);
        EXPECT_EQ(p.pod().value(u"V_NOM"_s).toString(), descarta ? u"Ana"_s : u"Luis"_s);
        // When the form does not let the entry go, Cancelar stays enabled so that the user can try
        // again or save.
        EXPECT_EQ(p.habilitado(PaginaPOD::Cancelar), !descarta);
    }
}

TEST(PaginaPOD, EnterInTheDeliveryTimeOrTheObservationsLeadsToAMarkedGrabarThatEnterSaves)
{
    // The page's window, which outlives it.
    QWidget marco;
    PaginaPODSola p;
    auto* capa = new QVBoxLayout(&marco);
    capa->addWidget(&p.paginas);
    marco.show();
    marco.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&marco));
    p.envio.setPermisos(true, true, false);
    p.pagina->MarcaAnulado(false);
    p.comprobante({{{u"V_NOM"_s, u"Ana"_s}, {u"V_OBS"_s, u"Portal"_s}}});
    ASSERT_TRUE(p.pulsa(PaginaPOD::Editar));
    auto* hora = p.control(PaginaPOD::HoraEntrega);
    auto* obs = p.control<widgets::Memo>(PaginaPOD::Observaciones);
    auto* barra = p.control<QToolBar>(PaginaPOD::Barra);
    ASSERT_TRUE(hora && obs && barra);
    QAction* grabar = p.boton(PaginaPOD::Grabar);
    // The observations lead to Grabar with or without quick saving, the time only with it. In the
    // first case the focus merely moves on, so nothing is marked and the entry is still open for
    // the second.
    const struct {
        const char* what;
        QWidget* editor;
        bool rapida;
        bool marca;
    } casos[] = {
        {"the time without quick saving", hora, false, false},
        {"the time with quick saving", hora, true, true},
        {"the observations without quick saving", obs, false, true},
        {"the observations with quick saving", obs, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // A save ends the entry: the next case enters the proof again.
        if (!p.habilitado(PaginaPOD::Grabar)) {
            ASSERT_TRUE(p.pulsa(PaginaPOD::Editar));
        }
        p.pagina->GrabacionRapidaPOD().setChecked(c.rapida);
        grabar->setProperty("marcado", false);
        c.editor->setFocus();
        ASSERT_TRUE(c.editor->hasFocus());
        QTest::keyClick(c.editor, Qt::Key_Return);
        EXPECT_EQ(grabar->property("marcado").toBool(), c.marca);
        EXPECT_EQ(barra->hasFocus(), c.marca);
        EXPECT_EQ(obs->toPlainText(), u"Portal"_s) << "Enter never breaks the line";
        const int grabaciones = p.grabaciones;
        // IntroGrabar uses up the mark: the first call saves and clears it, so the second returns
        // false and saves nothing. Without a mark neither call saves.
        EXPECT_EQ(p.pagina->IntroGrabar(), c.marca) << "Enter on the toolbar saves only with Grabar marked";
        EXPECT_EQ(p.grabaciones, grabaciones + (c.marca ? 1 : 0));
        EXPECT_FALSE(grabar->property("marcado").toBool());
        EXPECT_FALSE(p.pagina->IntroGrabar()) << "and once";
    }
}

TEST(PaginaPOD, GrabadoPorTellsTheKindOfWhoRecordedTheProof)
{
    PaginaPODSola p;
    // When a proof has both codes the user's wins: USU02 with R02 is shown as USU02, a user. The
    // courier's code is used only when the user's is empty.
    const struct {
        const char16_t *usuario, *repartidor, *grabadoPor, *tipo;
    } filas[] = {
        {u"USU01", u"", u"USU01", u"Usuario"},
        {u"", u"R01", u"R01", u"Repartidor"},
        {u"USU02", u"R02", u"USU02", u"Usuario"},
    };
    // Rows posted with the table's handlers on, which work out who recorded each.
    p.comprobante();
    for (const auto& f : filas) {
        p.pod().append();
        p.pod().setValue(u"V_COD_USU_ALTA"_s, QString::fromUtf16(f.usuario));
        p.pod().setValue(u"V_COD_REP_ALTA"_s, QString::fromUtf16(f.repartidor));
        p.pod().post();
    }
    p.pod().first();
    auto* tipo = p.control<QLabel>(PaginaPOD::TipoAlta);
    ASSERT_NE(tipo, nullptr);
    // The rows are visited in the order they were added, and moving the cursor with next is what
    // must refresh the two controls, as the page itself is not called in the loop.
    for (const auto& f : filas) {
        SCOPED_TRACE(QString::fromUtf16(f.grabadoPor).toStdString());
        EXPECT_EQ(p.control<QLineEdit>(PaginaPOD::GrabadoPor)->text(), QString::fromUtf16(f.grabadoPor));
        EXPECT_EQ(tipo->text(), QString::fromUtf16(f.tipo));
        p.pod().next();
    }
    p.pod().first();
    p.pod().next();
    // The label is emptied by hand with the second row current, so the text can return only if
    // Muestra works the kind out from that row.
    tipo->clear();
    p.pagina->Muestra();
    EXPECT_EQ(tipo->text(), u"Repartidor"_s) << "shown, the page reads the current proof's kind";
    p.pod().close();
    p.pagina->Muestra();
    // Nothing was requested before this, because the tables had been opened by the fixture;
    // closing the proof is what makes Muestra fetch.
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvPOD"_s, u"tbEnvDig"_s}));
    EXPECT_TRUE(tipo->text().isEmpty()) << "shown without a proof, the kind is cleared";
}

TEST(PaginaPOD, ShownItFetchesItsClosedTablesOnceAndEachLoadJudgesTheDeliveryMapAgain)
{
    PaginaPODSola p;
    p.envio.setAnulado(true);
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvPOD"_s, u"tbEnvDig"_s})) << "a cancelled shipment's proof too";
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 2) << "open tables are not fetched again";

    p.envio.setAnulado(false);
    p.pagina->MarcaAnulado(false);
    p.comprobante({{{u"V_LATITUD"_s, u"40.41"_s}, {u"V_LONGITUD"_s, u"-3.70"_s}}});
    // The map is enabled first from a row with both coordinates, so that finding it disabled after
    // the reload shows that the load ran the rule again.
    p.pagina->HabilitaMapaPOD();
    EXPECT_TRUE(p.habilitado(PaginaPOD::Mapa));
    EXPECT_TRUE(p.pulsa(PaginaPOD::Refrescar));
    // Refreshing fetches both tables even though they are open: the two requests of the first
    // showing plus two more make four.
    EXPECT_EQ(p.peticiones.size(), 4);
    EXPECT_FALSE(p.habilitado(PaginaPOD::Mapa)) << "the reloaded proof has no position";
}

TEST(PaginaPOD, VerPODOpensTheProofsPageOfTheGeneralVariablesTemplate)
{
    PaginaPODSola p;
    p.envio.setPermisos(true, true, false);
    p.pagina->MarcaAnulado(false);
    MemTable& variables = p.dm.consultas.tbConsVarGen;
    DataModules::openLocal(variables, {{{u"V_NOM"_s, u"URLPOD"_s}, {u"V_VALOR"_s, u"https://pod.velda.example/?e={ENVIO}"_s}}});
    testsupport::TempDir dir;
    // The registry variable points at a file in the temporary folder that is not created here, so
    // stored settings cannot change which browser is opened.
    testsupport::ScopedEnv registro("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    testsupport::RecordingProgram navegador(dir, u"x-www-browser"_s);
    // The search path is reduced to the recorder's folder, so the browser name resolves to the
    // recording program. These guards are declared after the folder and are therefore undone
    // before it is removed.
    testsupport::ScopedEnv path("PATH", navegador.folder());
    EXPECT_TRUE(p.pulsa(PaginaPOD::Ver));
    // The shipment key is the charge branch, the origin branch and the delivery note number joined
    // together: 000001, 000002 and 0000000007. The final line break belongs to the recorder's
    // output.
    EXPECT_EQ(navegador.waitForArguments(), u"https://pod.velda.example/?e=0000010000020000000007\n"_s);
    EXPECT_TRUE(p.cajas.boxes().isEmpty()) << p.cajas.texts().join(u'|').toStdString();
}

TEST(PaginaPOD, TheShipmentOrItsProofMayBeChangedByLoginAndUserTypeWithoutTheForm)
{
    // Branches 000001 and 000002 share the centre CR0001, which the test gives the session; 000003
    // and 000004 belong to another. The regional cases depend on this split.
    const QList<dataset::FieldValues> agencias{{{u"V_COD"_s, u"000001"_s}, {u"V_COD_CR"_s, u"CR0001"_s}},
                                               {{u"V_COD"_s, u"000002"_s}, {u"V_COD_CR"_s, u"CR0001"_s}},
                                               {{u"V_COD"_s, u"000003"_s}, {u"V_COD_CR"_s, u"CR0002"_s}},
                                               {{u"V_COD"_s, u"000004"_s}, {u"V_COD_CR"_s, u"CR0002"_s}}};
    // For an agency user, creating the shipment or being its origin gives the shipment, being its
    // destination gives only the proof, and being its charge branch gives neither. A named creator
    // is judged by that user's own branch: USU1 counts as 000001 although the row says 000003, and
    // an unknown user fails although the row says 000001.
    const struct {
        const char* name;
        quint8 login;
        const char* tipo;
        const char* alta;
        const char* usuarioAlta; // its branch in tbConsUsuarios is 000001
        const char* cargo;
        const char* origen;
        const char* destino;
        bool envio;
        bool pod;
    } casos[] = {
        {"agency user, created by its branch", LoginKind::Branch, "1", "000001", "", "000003", "000003", "000003", true, false},
        {"agency user, created by a user of its branch", LoginKind::Branch, "1", "000003", "USU1", "000003", "000003", "000003", true, false},
        {"agency user, created by an unknown user", LoginKind::Branch, "1", "000001", "OTRO", "000003", "000003", "000003", false, false},
        {"agency user, its branch the origin", LoginKind::Branch, "1", "000003", "", "000003", "000001", "000003", true, false},
        {"agency user, its branch the destination", LoginKind::Branch, "1", "000003", "", "000003", "000003", "000001", false, true},
        {"agency user, its branch the charge", LoginKind::Branch, "1", "000003", "", "000001", "000003", "000003", false, false},
        {"regional, charge in its centre", LoginKind::Branch, "2", "000003", "", "000002", "000003", "000004", true, true},
        {"regional, origin in its centre", LoginKind::Branch, "2", "000003", "", "000003", "000002", "000004", true, true},
        {"regional, destination in its centre", LoginKind::Branch, "2", "000003", "", "000003", "000004", "000002", true, true},
        {"regional, none in its centre", LoginKind::Branch, "2", "000001", "", "000003", "000004", "000003", false, false},
        {"administrator", LoginKind::Branch, "3", "000003", "", "000003", "000003", "000003", true, true},
        {"unknown user type", LoginKind::Branch, "7", "000001", "", "000001", "000001", "000001", false, false},
        {"customer of the creating branch", LoginKind::Customer, "4", "000001", "", "000003", "000003", "000001", true, false},
        {"customer of another branch", LoginKind::Customer, "4", "000003", "", "000001", "000003", "000001", false, false},
        {"department of the origin branch", LoginKind::Department, "5", "000003", "", "000003", "000001", "000001", true, false},
        {"another login kind", LoginKind::Other, "3", "000001", "", "000001", "000001", "000001", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        PaginaPODSola p;
        // The session is written after the fixture is built, since the fixture's constructor sets
        // the login kind and user type itself and would overwrite the case.
        SesionActiva.CodCentroRegional = u"CR0001"_s;
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        DataModules::openLocal(p.dm.consultas.tbConsAgencias, agencias);
        DataModules::openLocal(p.dm.consultas.tbConsUsuarios, {{{u"V_COD"_s, u"USU1"_s}, {u"V_COD_AGE"_s, u"000001"_s}}});
        DataModules::openLocal(p.dm.mantenimientos.tbEnvios, {{{u"V_COD_AGE_CARGO"_s, QString::fromLatin1(c.cargo)},
                                                              {u"V_COD_AGE_ORI"_s, QString::fromLatin1(c.origen)},
                                                              {u"V_COD_AGE_DES"_s, QString::fromLatin1(c.destino)},
                                                              {u"V_ALBARAN"_s, u"0000000001"_s},
                                                              {u"V_COD_AGE_ALTA"_s, QString::fromLatin1(c.alta)},
                                                              {u"V_COD_USU_ALTA"_s, QString::fromLatin1(c.usuarioAlta)}}});
        // The same question is put twice, first without the show flag and then with it: the answer
        // must be equal, and only the second call may open a box.
        EXPECT_EQ(p.envio.PuedeModificar(u"No puede"_s, false), c.envio);
        EXPECT_TRUE(p.cajas.boxes().isEmpty()) << "nothing shown without the show flag";
        EXPECT_EQ(p.envio.PuedeModificar(u"No puede modificar"_s, true), c.envio);
        EXPECT_EQ(p.pagina->PuedeModificarPOD(u"No puede el POD"_s), c.pod);
        // The expected messages are built in the order of the calls, shipment first and proof
        // second. A regional user with no branch in the centre gets both, an administrator none.
        QStringList esperadas;
        if (!c.envio)
            esperadas.append(u"No puede modificar"_s);
        if (!c.pod)
            esperadas.append(u"No puede el POD"_s);
        EXPECT_EQ(p.cajas.texts(), esperadas);
        for (const auto& caja : p.cajas.boxes())
            EXPECT_EQ(caja.title, u"Información"_s);
    }
    PaginaPODSola p;
    // Even an administrator, who passes in each case with a shipment, is refused when the shipment
    // table is closed.
    SesionActiva.TipoUsuario = u"3"_s;
    p.dm.mantenimientos.tbEnvios.close();
    EXPECT_FALSE(p.envio.PuedeModificar(QString(), false)) << "no shipment";
    EXPECT_FALSE(p.pagina->PuedeModificarPOD(u"Sin envío"_s));
}

TEST(PaginaPOD, TheProofsAddressCarriesTheShownShipmentWithTheOldBranchCodesBeforeTheCutOff)
{
    // Before 12 November 2010 the leading 0 of both branch codes becomes 9: 012345 and 000001 turn
    // into 912345 and 900001, and the delivery note number is unchanged. A missing date counts as
    // after the cut-off and leaves its parameter empty.
    const struct {
        const char* name;
        QDate fecha; // none: no date
        const char* cargo;
        const char* origen;
        const char* direccion;
    } casos[] = {
        {"before the cut-off", {2010, 11, 11}, "012345", "000001", "https://pod.example/?g=1A2B&e=9123459000010000000007&d=11%2F11%2F10"},
        {"the cut-off day", {2010, 11, 12}, "012345", "000001", "https://pod.example/?g=1A2B&e=0123450000010000000007&d=12%2F11%2F10"},
        {"no date", {}, "012345", "000001", "https://pod.example/?g=1A2B&e=0123450000010000000007&d="},
        {"a value that would leave the query", {2011, 1, 2}, "0&x=1#", "1", "https://pod.example/?g=1A2B&e=0%26x%3D1%2310000000007&d=02%2F01%2F11"},
    };
    // Each value is escaped before it replaces its mark, so a branch code holding an ampersand, an
    // equals sign or a hash cannot start another parameter or cut the query short. The codes are
    // not padded either: an origin of 1 stays one digit.
    const QString plantilla = u"https://pod.example/?g={GUID}&e={ENVIO}&d={FECHA}"_s;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        PaginaPODSola p;
        dataset::FieldValues fila{{u"V_COD_AGE_CARGO"_s, QString::fromLatin1(c.cargo)},
                                  {u"V_COD_AGE_ORI"_s, QString::fromLatin1(c.origen)},
                                  {u"V_ALBARAN"_s, u"0000000007"_s},
                                  {u"U_GUID"_s, u"{1A2B}"_s}};
        // For the case without a date the field is left out of the row, so the page meets an unset
        // value instead of an invalid date.
        if (c.fecha.isValid())
            fila.append({u"D_FECHA"_s, core::Variant(core::DateTime::fromDate(c.fecha))});
        DataModules::openLocal(p.dm.mantenimientos.tbEnvios, {fila});
        EXPECT_EQ(p.pagina->DireccionComprobantePOD(plantilla), QString::fromLatin1(c.direccion));
        // An empty template gives an empty address even with a shipment shown; below, a closed
        // shipment table does the same with a good template.
        EXPECT_TRUE(p.pagina->DireccionComprobantePOD(QString()).isEmpty());
        p.dm.mantenimientos.tbEnvios.close();
        EXPECT_TRUE(p.pagina->DireccionComprobantePOD(plantilla).isEmpty()) << "no shipment";
    }
}

TEST(PaginaPOD, AfterAShipmentIsShownItsRuleJudgesTheDeliveryMapWithoutTheForm)
{
    const struct {
        const char* what;
        bool conComprobante;
        const char* latitud;
        bool mapa;
    } casos[] = {
        {"a proof at a real position", true, "40.41", true},
        {"a proof without a position", true, "0", false},
        {"no proof", false, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        PaginaPODSola p;
        if (c.conComprobante)
            p.comprobante({{{u"V_LATITUD"_s, QString::fromLatin1(c.latitud)}, {u"V_LONGITUD"_s, u"-3.70"_s}}});
        // The button starts opposite to the expected state, so the rule has to change it in each
        // case. In the last one the proof table was not opened, and the map must still end up
        // disabled.
        p.boton(PaginaPOD::Mapa)->setEnabled(!c.mapa);
        p.pagina->ReglasTrasMostrar();
        EXPECT_EQ(p.habilitado(PaginaPOD::Mapa), c.mapa);
    }
}
