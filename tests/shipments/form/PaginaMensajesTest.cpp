/*
 * Exercises the messages page at two levels: one test drives the whole shipment form against the
 * demo server, the rest put the page alone on a fake context with local tables. The server test
 * tells a reload from the number of logged calls whose name starts with GetData. The lone-page
 * tests prepare the shipment row and the global session first, then run a rule of the page and
 * look at its buttons or its tab. Commands are run by name through the command registry, so a
 * disabled one shows up as a false result.
 */
#include "shipments/form/PaginaMensajes.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/windows/TfGrabaMensaje.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using envios::PaginaMensajes;

TEST(PaginaMensajes, EnviarMensajeSendsForTheShownShipmentAndReloadsOnlyAfterOk)
{
    // The guard is declared before the server and the registered forms, so it is destroyed after
    // them and covers the session for their whole life.
    testsupport::SesionActivaGuard sesion;
    reportstest::ReportsOnDemoServer o;
    EnviosRegistrados registrados{o.m->client};
    AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
    // Calls are counted by prefix, whichever table they read. The checks compare a count taken
    // just before the command with one taken after it, so calls logged while the form opened do
    // not matter.
    const auto llamadasGetData = [&o] {
        int n = 0;
        for (const auto& e : o.server->callLog())
            n += e.method.startsWith(u"GetData"_s);
        return n;
    };
    MessageBoxRecorder cajas;
    TfEnvios& form = *EnviosRegistrados::formulario();
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsMensajes"_s));
    QAction* enviar = form.Boton(u"tbtnGeneraMensaje"_s);
    ASSERT_TRUE(enviar);
    EXPECT_EQ(enviar->text(), u"Enviar mensaje"_s);
    EXPECT_TRUE(form.findChild<QToolBar*>(u"tbarMensajes"_s)->actions().contains(enviar));
    MemTable& mensajes = fcdmMantenimientos->tbMensajesEnvio;
    const int antes = mensajes.recordCount();
    // The charges table is opened beforehand to act as a marker: it must still be active after
    // Cancelar and closed after an accepted message.
    form.Cargos().CargaCargosEnvio();
    ASSERT_TRUE(fcdmMantenimientos->tbCargosEnvio.isActive());

    // Closed with "Cancelar": nothing is read again.
    QStringList codigos;
    // Pressing the command does not return until the dialog closes, so the clicks are queued first
    // and run from the dialog's event loop. Without the queued click the test would hang. An
    // ASSERT in here leaves the lambda alone, not the test.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(fGrabaMensaje);
        codigos = fGrabaMensaje->EnviosMensaje();
        fGrabaMensaje->bCancela->click();
    });
    int lecturas = llamadasGetData();
    ASSERT_TRUE(form.Comandos().pulsa(u"tbtnGeneraMensaje"_s));
    // The dialog gets the shipment as one key, the three codes it was opened with joined without
    // separators: 000001, 000001 and 0000001003 give 22 digits.
    EXPECT_EQ(codigos, QStringList{u"0000010000010000001003"_s});
    EXPECT_EQ(llamadasGetData(), lecturas);
    EXPECT_TRUE(fcdmMantenimientos->tbCargosEnvio.isActive());
    EXPECT_EQ(fGrabaMensaje, nullptr) << "the dialog is freed";

    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(fGrabaMensaje);
        fGrabaMensaje->rbtnEmail->click();
        fGrabaMensaje->edEmails->setText(u"pedidos@ferreteriaruiz.es"_s);
        fGrabaMensaje->bAcepta->click();
    });
    // The count is taken again because the second run must be measured on its own; here a rise is
    // required, where the cancelled run had to leave it equal.
    lecturas = llamadasGetData();
    ASSERT_TRUE(form.Comandos().pulsa(u"tbtnGeneraMensaje"_s));
    EXPECT_EQ(cajas.texts(), QStringList{u"Se han generado 1 mensajes"_s});
    EXPECT_GT(llamadasGetData(), lecturas);
    EXPECT_EQ(mensajes.recordCount(), antes + 1) << "the messages are read again";
    EXPECT_FALSE(fcdmMantenimientos->tbCargosEnvio.isActive());
}

namespace {

// The messages page alone on a fake context, its advanced profile answering PesMensajes as set.
struct MensajesSolo : ContextoPaginaSola {
    MensajesSolo()
    {
        // The call-back reads the member when the page asks, so a test can set the answer after
        // construction. Options other than PesMensajes get no value, which is different from an
        // answer of false.
        pagina = crea<PaginaMensajes>(PaginaMensajes::Contexto{[this](const QString& nombre) -> std::optional<bool> {
            return nombre == u"PesMensajes" ? pesMensajes : std::nullopt;
        }});
        paginas.show();
    }

    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }

    PaginaMensajes* pagina = nullptr;
    std::optional<bool> pesMensajes;
};

} // namespace

TEST(PaginaMensajes, EnviarMensajeWantsAShipmentOfTheSessionsChargeBranchNotCancelledAndTheMessageWindow)
{
    // The registration is held for the whole test. Without it the send button stays disabled
    // whatever the shipment is, as the next test shows, and the second case would fail.
    const core::Registration ventana = DialogoRegistrado::registra(u"TfGrabaMensaje"_s);
    // The two buttons follow different rules: refreshing needs only that the shipment is not
    // cancelled, while sending also needs a loaded shipment whose charge branch is 000001. A
    // charge branch of 000009 therefore disables one and leaves the other.
    const struct {
        const char* what;
        bool cargado;
        const char16_t* cargo;
        bool anulado, enviar, refrescar;
    } casos[] = {
        {"no shipment", false, u"000001", false, false, true},
        {"the session's charge branch", true, u"000001", false, true, true},
        {"another charge branch", true, u"000009", false, false, true},
        {"a cancelled shipment", true, u"000001", true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        MensajesSolo p;
        if (c.cargado) {
            p.muestraEnvio();
            EscribeSinRegistrar(p.dm.mantenimientos.tbEnvios, {u"V_COD_AGE_CARGO"_s}, {QString::fromUtf16(c.cargo)});
        }
        p.envio.setAnulado(c.anulado);
        p.pagina->MarcaAnulado(c.anulado);
        EXPECT_EQ(p.habilitado(PaginaMensajes::GeneraMensaje), c.enviar);
        EXPECT_EQ(p.habilitado(PaginaMensajes::Refrescar), c.refrescar);
        p.pagina->Muestra();
        EXPECT_EQ(p.habilitado(PaginaMensajes::GeneraMensaje), c.enviar) << "the same when shown";
    }
}

TEST(PaginaMensajes, EnviarMensajeStaysDisabledAndRunsNothingWhileNobodyRegistersTheMessageWindow)
{
    MensajesSolo p;
    p.muestraEnvio();
    // The rule is run on a shipment that would qualify, so the disabled button is the rule's
    // result and not just its initial state.
    p.pagina->HabilitaGeneraMensaje();
    EXPECT_FALSE(p.habilitado(PaginaMensajes::GeneraMensaje));
    EXPECT_FALSE(p.comandos.pulsa(QString::fromUtf16(PaginaMensajes::GeneraMensaje)));
    // Every option is answered true here, and the button still goes away.
    p.pagina->PasoPerfil([](const QString&) { return std::optional(true); });
    EXPECT_FALSE(p.pagina->Boton(QString::fromUtf16(PaginaMensajes::GeneraMensaje))->isVisible()) << "a customer's profile hides it";
}

TEST(PaginaMensajes, TheTabShowsWithoutAShipmentForItsChargeBranchAndAnAdministratorAndACustomersProfileHasTheLastWord)
{
    // The branch rule decides first and the option can only take the tab away. For a customer,
    // 000001 with false hides it; for a department, 000009 with true stays hidden. A branch login
    // is not affected by the option.
    const struct {
        const char* what;
        quint8 login;
        const char16_t* tipoUsuario;
        bool cargado;
        const char16_t* cargo;
        std::optional<bool> pesMensajes;
        bool visible;
    } casos[] = {
        {"no shipment", LoginKind::Branch, u"1", false, u"000001", std::nullopt, true},
        {"the charge branch", LoginKind::Branch, u"1", true, u"000001", std::nullopt, true},
        {"another branch", LoginKind::Branch, u"1", true, u"000009", std::nullopt, false},
        {"an administrator of another branch", LoginKind::Branch, u"3", true, u"000009", std::nullopt, true},
        {"a branch ignores the option", LoginKind::Branch, u"1", true, u"000001", false, true},
        {"a customer without the option", LoginKind::Customer, u"4", true, u"000001", std::nullopt, true},
        {"a customer the option hides it from", LoginKind::Customer, u"4", true, u"000001", false, false},
        {"the option never shows it to another branch", LoginKind::Department, u"4", true, u"000009", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        MensajesSolo p;
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        p.pesMensajes = c.pesMensajes;
        if (c.cargado) {
            p.muestraEnvio();
            EscribeSinRegistrar(p.dm.mantenimientos.tbEnvios, {u"V_COD_AGE_CARGO"_s}, {QString::fromUtf16(c.cargo)});
        }
        // The tab starts in the opposite state, so a rule that did nothing would fail each case.
        p.pagina->setVisibleEnPaginas(!c.visible);
        p.pagina->ConfiguraTabMensajes();
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.visible);
    }
    MensajesSolo otro;
    SesionActiva.TipoLogin = LoginKind::Other;
    // Hidden beforehand and without a shipment: a branch login would get the tab shown here, as in
    // the first case, so staying hidden proves the rule left it alone.
    otro.pagina->setVisibleEnPaginas(false);
    otro.pagina->ConfiguraTabMensajes();
    EXPECT_FALSE(otro.pagina->VisibleEnPaginas()) << "a session without a profile leaves the tab";
}

TEST(PaginaMensajes, ShownWithItsMessagesClosedItFetchesThemOnceAndRefrescarFetchesThemAgain)
{
    MensajesSolo p;
    p.muestraEnvio();
    p.pagina->Muestra();
    // The fake context notes each table the page asks for. The first showing leaves the table
    // open, which is why the second adds no request.
    EXPECT_EQ(p.peticiones, QStringList{u"tbMensajesEnvio"_s});
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 1);
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaMensajes::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 2);
}
