/*
 * Checks the charges page in two settings: inside the whole shipments form against a demo server,
 * and alone on a fake context. In the first, DialogoRegistrado takes the place of the charge form
 * under the class name TfCargos, notes how it was opened in vistas and answers through accion.
 * Those are static, so the fixture clears them before and after each test. In the second,
 * PaginaSola sets rights and cancelled state directly and reads the buttons back. The last two
 * tests call the page's static rules for editing a charge and filtering penalties with no page at
 * all.
 */
#include "shipments/form/PaginaCargos.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "data/TableOperations.h"
#include "framework/forms/CargadorPestanas.h"
#include "shipments/form/EnvioMostrado.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/DataModulesSupport.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/DialogoRegistrado.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using envios::PaginaCargos;

namespace {

// A third charge of the demo's delivered shipment, supported by another branch.
const QString cargosEnvioSemilla = QStringLiteral(
    "row\tCARGOS_ENVIO\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tV_COD=C105\tV_COD_ENVIO=0000010000001003"
    "\tV_COD_TIPO_CAR=SEG\tV_COD_AGE_CARGA=000001\tV_COD_AGE_SOP=000002\tF_UNIDADES=1\tF_PRECIO_REP=3\tF_PRECIO_SOP=3\tB_RECLAM=0"
    "\tB_ANULADO=0\tD_FEC_HORA_ALTA=2024-03-07T12:00:00\n");

// The demo server with that charge, the shipments folder registered, an advanced administrator
// (whose charge buttons are on) of a branch user with the "LE" right.
struct PaginaCargosFixture {
    PaginaCargosFixture() : s(cargosEnvioSemilla)
    {
        SesionActiva.AdminAvanzado = true;
        DialogoRegistrado::limpia();
    }
    ~PaginaCargosFixture() { DialogoRegistrado::limpia(); }
    TfEnvios& abre() { return EnviosRegistrados::abre(u"0000001003"_s); }
    MemTable& cargos() const { return fcdmMantenimientos->tbCargosEnvio; }
    // Also moves the table to the charge it finds; the tests use it to choose the row that
    // "Editar" and "Borrar" then act on.
    bool enCargo(const QString& codigo) const { return cargos().locate(u"V_COD"_s, {core::Variant(codigo)}); }
    // Counts the fetches that name CARGOS_ENVIO. The settlement fetch names CONS_LIQ_CARGOS_SOP
    // and its like, which do not contain that text, so it is not counted.
    int cargasCargos() const
    {
        int n = 0;
        for (const QString& f : s.fetches())
            n += f.contains(u"CARGOS_ENVIO"_s);
        return n;
    }
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == metodo;
        return n;
    }
    // The charges the server holds for the shipment, fetched again by "Refrescar".
    int cargosServidor(TfEnvios& form) const
    {
        // The press replaces the local rows, so the count afterwards is the server's and not what
        // a deletion left in memory. It also adds one fetch to cargasCargos.
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnRefrescarCargos"_s));
        return cargos().recordCount();
    }

    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    EnviosRegistrados registrados{s.d->client};
    // Yes is the standing reply; a test that wants another one queues it for the next box.
    MessageBoxRecorder boxes{QMessageBox::Yes};
};

} // namespace

// Goes through the same form twice, first with no TfCargos registered and then with it, and
// follows a new charge that is accepted and an edit that is cancelled.
TEST(PaginaCargos, TheChargeFormOpensWithTheShipmentOrTheFocusedChargeOnceItsFolderRegistersIt)
{
    PaginaCargosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    {
        TfEnvios& form = f.abre();
        EXPECT_FALSE(form.Boton(u"tbtnNuevoCargo"_s)->isEnabled()) << "nobody registers the charge form";
        EXPECT_FALSE(form.Boton(u"tbtnEditarCargo"_s)->isEnabled());
        EXPECT_TRUE(form.Boton(u"tbtnBorrarCargo"_s)->isEnabled());
        // pulsa returns false when the button is disabled, so no opening is noted.
        EXPECT_FALSE(form.Comandos().pulsa(u"tbtnNuevoCargo"_s));
    }
    // Deleted so that the next opening builds a form with the class already registered.
    delete EnviosRegistrados::formulario();
    // Kept in a local so that the registration object lives to the end of the test.
    const core::Registration cargos = DialogoRegistrado::registra(u"TfCargos"_s);
    TfEnvios& form = f.abre();
    ASSERT_TRUE(form.Boton(u"tbtnNuevoCargo"_s)->isEnabled());
    ASSERT_TRUE(form.Boton(u"tbtnEditarCargo"_s)->isEnabled());

    // Opening the form fetches charges too, so the count is taken now and the later checks are
    // relative to it.
    const int cargas = f.cargasCargos();
    // Accepted stands for a saved charge, which is what makes the page reload.
    DialogoRegistrado::accion = [](DialogoRegistrado&) { return int(QDialog::Accepted); };
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevoCargo"_s));
    ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
    const DialogoRegistrado::Vista nuevo = DialogoRegistrado::vistas[0];
    EXPECT_EQ(nuevo.clase, u"TfCargos"_s);
    EXPECT_EQ(nuevo.nomMenu, u"bbtnEnviosAge"_s);
    EXPECT_EQ(nuevo.modoCargos, std::optional(TModoAperturaCargos::moacInsercion));
    EXPECT_EQ(nuevo.modal, std::optional<bool>(true));
    // The key is the two branch codes and the albarán run together: 000001, 000001 and 0000001003,
    // 22 digits. It is not the 16-digit V_COD_ENVIO of the seed, which has one branch code only.
    EXPECT_EQ(nuevo.envio, u"0000010000010000001003"_s);
    EXPECT_TRUE(nuevo.codCargo.isEmpty());
    EXPECT_FALSE(nuevo.barOtrosOculta);
    EXPECT_EQ(f.cargasCargos(), cargas + 1) << "a saved charge reloads the charges";
    EXPECT_EQ(f.s.fetches().count(u"GetDataTablas CONS_LIQ_CARGOS_SOP,CONS_LIQ_CARGOS_REP_R,CONS_LIQ_CARGOS_REP_D"_s), 1)
        << "and the settlement charges";

    // Puts the table on C104, the row the edit must hand over.
    ASSERT_TRUE(f.enCargo(u"C104"_s));
    // With no action set the dialog does not end as accepted, so the edit counts as cancelled.
    DialogoRegistrado::accion = {};
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnEditarCargo"_s));
    ASSERT_EQ(DialogoRegistrado::vistas.size(), 2);
    const DialogoRegistrado::Vista edicion = DialogoRegistrado::vistas[1];
    EXPECT_EQ(edicion.modoCargos, std::optional(TModoAperturaCargos::moacEdicion));
    EXPECT_EQ(edicion.modal, std::optional<bool>(true));
    EXPECT_EQ(edicion.envio, u"0000010000010000001003"_s);
    EXPECT_EQ(edicion.codCargo, u"C104"_s);
    // The loading and supporting branches differ in C104, so passing them in the wrong order would
    // show here.
    EXPECT_EQ(edicion.ageCarga, u"000002"_s);
    EXPECT_EQ(edicion.ageSop, u"000001"_s);
    EXPECT_TRUE(edicion.barOtrosOculta) << "modal, its bar of other windows is hidden";
    EXPECT_EQ(f.cargasCargos(), cargas + 1) << "a cancelled edit reloads nothing";
    EXPECT_TRUE(f.boxes.boxes().isEmpty()) << f.boxes.texts().join(u'|').toStdString();
}

// A charge form already open in consultation must not be reused or left behind when a new charge
// is started.
TEST(PaginaCargos, ASecondNewClosesTheChargeFormLeftOpenFirst)
{
    PaginaCargosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    const core::Registration cargos = DialogoRegistrado::registra(u"TfCargos"_s);
    TfEnvios& form = f.abre();
    RegistroVentanas::Apertura consulta;
    consulta.clase = u"TfCargos"_s;
    // Opened through the global window registry and not by the page, as another part of the
    // program would do it.
    RegistroVentanas::global().abre(consulta);
    // A QPointer turns null when its object is destroyed, so it can still be asked after the form
    // has gone.
    QPointer<TfFormBase> abierta = RegistroVentanas::global().instancia(u"TfCargos"_s);
    ASSERT_TRUE(abierta);
    ASSERT_TRUE(abierta->isVisible());
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevoCargo"_s));
    EXPECT_EQ(DialogoRegistrado::cierres, 1) << "the open form went through its close";
    EXPECT_FALSE(abierta) << "and is gone";
    // The consultation opening leaves no entry in vistas; the single one is the modal opening for
    // the new charge.
    ASSERT_EQ(DialogoRegistrado::vistas.size(), 1);
    EXPECT_EQ(DialogoRegistrado::vistas[0].modoCargos, std::optional(TModoAperturaCargos::moacInsercion));
}

// Type 1 may edit charges that its own branch supports, type 2 only returns (kind R) of its
// regional centre, and other types any charge. A refusal shows one box and opens nothing.
TEST(PaginaCargos, EditingAChargeFollowsTheUserType)
{
    PaginaCargosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    const core::Registration cargos = DialogoRegistrado::registra(u"TfCargos"_s);
    TfEnvios& form = f.abre();
    // The charge branch's regional centre, as the cached branches give it.
    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    // The cached branches are replaced by one local row that places branch 000001 in centre
    // CR0001. A regional user of CR0001 therefore passes, and one of CR0009 does not.
    agencias.close();
    agencias.setReadOnly(false);
    DataModules::openLocal(agencias);
    agencias.insertRows({{{u"V_COD"_s, u"000001"_s}, {u"V_COD_CR"_s, u"CR0001"_s}}}, true);
    SesionActiva.CodCentroRegional = u"CR0001"_s;
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* cargo;
        const char* tipoEnvio;
        const char* centro;
        bool abre;
    };
    // C105 is the seeded charge, supported by 000002. It is refused to the branch user in the
    // second row, yet opens in the third, where kind R and an equal centre decide. "X" is neither
    // 1 nor 2, so it ends up with the administrators.
    const Caso casos[] = {
        {"a branch user, a charge its branch supports", "1", "C103", "N", "CR0001", true},
        {"a branch user, a charge another branch supports", "1", "C105", "N", "CR0001", false},
        {"a regional user, a return of its centre", "2", "C105", "R", "CR0001", true},
        {"a regional user, a return of another centre", "2", "C105", "R", "CR0009", false},
        {"a regional user, not a return", "2", "C103", "N", "CR0001", false},
        {"an administrator", "3", "C105", "N", "CR0009", true},
        {"a user type that is no number", "X", "C105", "N", "CR0009", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        SesionActiva.CodCentroRegional = QString::fromLatin1(c.centro);
        // Written straight into the form's open shipment, so one form serves all the cases.
        EscribeSinRegistrar(fcdmMantenimientos->tbEnvios, {u"V_TIPO_ENV"_s}, {QString::fromLatin1(c.tipoEnvio)});
        ASSERT_TRUE(f.enCargo(QString::fromLatin1(c.cargo)));
        // Both records are emptied for each case, so the sizes checked below belong to this press
        // alone.
        DialogoRegistrado::vistas.clear();
        f.boxes.clear();
        // True even when the user is refused: the button stays enabled and the permission is
        // checked inside the command.
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnEditarCargo"_s));
        EXPECT_EQ(DialogoRegistrado::vistas.size(), c.abre ? 1 : 0);
        if (c.abre) {
            EXPECT_TRUE(f.boxes.boxes().isEmpty());
            continue;
        }
        ASSERT_EQ(f.boxes.boxes().size(), 1);
        EXPECT_EQ(f.boxes.boxes()[0].title, u"Error"_s);
        EXPECT_EQ(f.boxes.boxes()[0].text, u"No tiene permisos para realizar esta acción."_s);
        EXPECT_EQ(f.boxes.boxes()[0].icon, QMessageBox::Information);
    }
}

// Each button is first answered No, which must change nothing, and then Yes. The local table and
// the server are checked separately.
TEST(PaginaCargos, DeletingOneOrEveryChargeReachesTheServerOnlyOnYes)
{
    PaginaCargosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    ASSERT_EQ(f.cargos().recordCount(), 6);
    for (const char* boton : {"tbtnBorrarCargo", "tbtnBorrarTodosCargo"}) {
        SCOPED_TRACE(boton);
        // Used up by the next box; later questions get the recorder's standing Yes again.
        f.boxes.queue(QMessageBox::No);
        EXPECT_TRUE(form.Comandos().pulsa(QString::fromLatin1(boton)));
        EXPECT_EQ(f.cargos().recordCount(), 6);
        EXPECT_EQ(f.llamadas(u"UpdateData"_s), 0);
    }
    f.boxes.clear();
    ASSERT_TRUE(f.enCargo(u"C104"_s));
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarCargo"_s));
    ASSERT_EQ(f.boxes.boxes().size(), 1);
    EXPECT_EQ(f.boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(f.boxes.boxes()[0].text, u"¿Desea eliminar el cargo?"_s);
    EXPECT_EQ(f.cargos().recordCount(), 5);
    EXPECT_FALSE(f.enCargo(u"C104"_s));
    // No pending change means the deletion was applied at once and not left in the table for a
    // later save.
    EXPECT_FALSE(f.cargos().hasChanges());
    EXPECT_TRUE(f.cargos().isReadOnly()) << "the consultation copy stays read-only";
    EXPECT_EQ(f.cargosServidor(form), 5);

    f.boxes.clear();
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarTodosCargo"_s));
    ASSERT_EQ(f.boxes.boxes().size(), 1);
    EXPECT_EQ(f.boxes.boxes()[0].text, u"¿Desea eliminar todos los registros?"_s);
    EXPECT_EQ(f.cargos().recordCount(), 0);
    EXPECT_FALSE(f.cargos().hasChanges());
    // The second command removes five rows in one apply, so the total is two and not six.
    EXPECT_EQ(f.llamadas(u"UpdateData"_s), 2) << "one apply for each command";
    EXPECT_EQ(f.cargosServidor(form), 0);
}

// The form still holds a charge that is already gone from the server, so applying its deletion
// fails and must leave nothing pending.
TEST(PaginaCargos, ADeletionTheServerRefusesIsTakenBack)
{
    PaginaCargosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = f.abre();
    // Chosen while the charge still exists; the other session's deletion does not touch this
    // table, so the row stays current.
    ASSERT_TRUE(f.enCargo(u"C105"_s));
    // Another session deletes the charge first.
    {
        servertest::ServerTestClient otro(*f.s.server);
        ASSERT_TRUE(otro.loginSimple(u"DEMO"_s, u"demo"_s));
        // A hand-made change set: the field list holds just the key V_COD, and oldValues gives one
        // value for it, enough for the server to find the row.
        dataset::Delta delta;
        delta.tableName = u"CARGOS_ENVIO"_s;
        delta.fields.append(f.cargos().field(u"V_COD"_s));
        dataset::DeltaChange borrado;
        borrado.id = 1;
        borrado.type = dataset::ChangeType::Delete;
        borrado.oldValues = {u"C105"_s};
        delta.changes = {borrado};
        const auto r = dataset::TableStream::readResults(*otro.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
        // Makes sure the row is really gone before the press; otherwise the form's own deletion
        // would succeed and the test would show nothing.
        ASSERT_EQ(r.value(0).status, dataset::ChangeStatus::Resolved);
    }
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarCargo"_s));
    EXPECT_GE(f.boxes.boxes().size(), 2) << "the question and the server's refusal";
    EXPECT_FALSE(f.cargos().hasChanges()) << "no deletion waits for a later apply";
    EXPECT_TRUE(f.cargos().isReadOnly());
}

namespace {

// The charges page alone on a fake context.
struct PaginaSola : ContextoPaginaSola {
    explicit PaginaSola(const QString& tipoEnv = u"N"_s)
    {
        muestraEnvio({u"V_TIPO_ENV"_s}, {tipoEnv});
        pagina = crea<PaginaCargos>(PaginaCargos::Contexto{[this] { ++cambios; }});
    }

    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }
    bool visible(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isVisible(); }

    PaginaCargos* pagina = nullptr;
    int cambios = 0;
};

} // namespace

// "Nuevo" and "Borrar" need a profile entry, the edit right and a shipment that is not cancelled.
// "Refrescar" needs the profile and an advanced administrator, whatever the edit right, and is
// also off when cancelled.
TEST(PaginaCargos, ItsButtonsFollowTheProfileTheRightsAndTheCancelledModeWithoutTheForm)
{
    // Without this registration "Nuevo" and "Editar" would be off in every case, whatever the
    // rights.
    const core::Registration dialogo = DialogoRegistrado::registra(u"TfCargos"_s);
    const struct {
        const char* what;
        bool tienePerfil, adminAvanzado, edicion, anulado;
        bool nuevo, refrescar;
    } casos[] = {
        {"no profile entry", false, true, true, false, false, false},
        {"profile, not an advanced administrator", true, false, true, false, true, false},
        {"profile, advanced administrator", true, true, true, false, true, true},
        {"read-only right", true, true, false, false, false, true},
        {"a cancelled shipment", true, true, true, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // A new page for each case, so no button state carries over from the one before.
        PaginaSola p;
        SesionActiva.AdminAvanzado = c.adminAvanzado;
        // Rights and cancelled state go in before CompruebaPermisos, which works the buttons out
        // from them.
        p.envio.setPermisos(c.edicion, c.edicion, false);
        p.envio.setAnulado(c.anulado);
        p.pagina->CompruebaPermisos(c.tienePerfil);
        if (!c.tienePerfil) {
            for (const char16_t* b : {PaginaCargos::Nuevo, PaginaCargos::Editar, PaginaCargos::Borrar, PaginaCargos::Refrescar})
                EXPECT_FALSE(p.habilitado(b));
            continue;
        }
        p.pagina->MarcaAnulado(c.anulado);
        EXPECT_EQ(p.habilitado(PaginaCargos::Nuevo), c.nuevo);
        EXPECT_EQ(p.habilitado(PaginaCargos::Borrar), c.nuevo);
        EXPECT_EQ(p.habilitado(PaginaCargos::Refrescar), c.refrescar);
        EXPECT_FALSE(p.habilitado(PaginaCargos::Editar)) << "no charge to edit";
        // A charge arrives: "Editar" follows the row, and not while it is being edited.
        MemTable& cargos = p.dm.mantenimientos.tbCargosEnvio;
        // The table starts closed, so it is opened locally and unlocked before a row can be added.
        DataModules::openLocal(cargos);
        cargos.setReadOnly(false);
        AnadeSinRegistrar(cargos, {u"V_COD"_s}, {u"C1"_s});
        EXPECT_EQ(p.habilitado(PaginaCargos::Editar), c.nuevo);
        // The test calls nothing on the page from here on: the button has to follow the table's
        // own change of state, off during the edit and back after the cancel.
        cargos.edit();
        EXPECT_FALSE(p.habilitado(PaginaCargos::Editar));
        cargos.cancel();
        EXPECT_EQ(p.habilitado(PaginaCargos::Editar), c.nuevo);
    }
}

TEST(PaginaCargos, NewAndEditStayDisabledWhileNoFolderRegistersTheChargeForm)
{
    DialogoRegistrado::limpia();
    PaginaSola p;
    p.envio.setPermisos(true, true, false);
    p.pagina->MarcaAnulado(false);
    EXPECT_FALSE(p.habilitado(PaginaCargos::Nuevo));
    EXPECT_FALSE(p.habilitado(PaginaCargos::Editar));
    EXPECT_TRUE(p.habilitado(PaginaCargos::Borrar));
    EXPECT_FALSE(p.comandos.pulsa(QString::fromUtf16(PaginaCargos::Nuevo)));
}

// All four conditions must hold together. Each refused row breaks just one of them, so a failure
// points to the condition that was dropped.
TEST(PaginaCargos, APenaltyNeedsTheRightTheProfileSwitchAndAShipmentOfKindNOrR)
{
    const struct {
        const char* what;
        const char16_t* tipo;
        bool edicion, pena, anulado, habilitado;
    } casos[] = {
        {"kind N", u"N", true, true, false, true},
        {"kind R", u"R", true, true, false, true},
        {"kind E", u"E", true, true, false, false},
        {"no penalty switch", u"N", true, false, false, false},
        {"read only", u"N", false, true, false, false},
        {"cancelled", u"N", true, true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        PaginaSola p(QString::fromUtf16(c.tipo));
        p.envio.setPermisos(c.edicion, c.edicion, false);
        p.envio.setPermisoPenaEnvio(c.pena);
        p.envio.setAnulado(c.anulado);
        // Called after the setters, since it reads their values at that moment.
        p.pagina->HabilitaPenalizarEnvio();
        EXPECT_EQ(p.habilitado(PaginaCargos::Penalizar), c.habilitado);
    }
}

// peticiones lists the tables the page asks its context for, so its size tells a fetch from a
// plain redisplay.
TEST(PaginaCargos, ShownWithItsChargesClosedItFetchesThemOnceAndACancelledShipmentFetchesNothing)
{
    PaginaSola p;
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, QStringList{u"tbCargosEnvio"_s});
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 1) << "open charges are not fetched again";
    // "Refrescar" asks again even though the charges are open, unlike showing the page.
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaCargos::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 2);

    PaginaSola anulado;
    // Set before Muestra, which decides there and then whether to fetch.
    anulado.envio.setAnulado(true);
    anulado.pagina->Muestra();
    EXPECT_TRUE(anulado.peticiones.isEmpty());
}

// The option decides the tab alone; the commands are hidden whether it is on or off.
TEST(PaginaCargos, ACustomersProfileShowsTheTabByItsOptionAndHidesTheCommands)
{
    for (const bool opcion : {true, false}) {
        SCOPED_TRACE(opcion);
        PaginaSola p;
        // In Qt a child of a window that is not shown reports isVisible() as false, so without
        // this the button checks would pass whatever the page did.
        p.paginas.show();
        // The lookup answers for PesCargos only; nullopt for other names means the profile says
        // nothing about them.
        p.pagina->PasoPerfil([opcion](const QString& nombre) -> std::optional<bool> {
            return nombre == u"PesCargos" ? std::optional(opcion) : std::nullopt;
        });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), opcion);
        for (const QString& b : p.pagina->BotonesReglas())
            EXPECT_FALSE(p.pagina->Boton(b)->isVisible()) << b.toStdString();
    }
}

// Calls the rule directly on three tables; the user's type and branch come from the global
// SesionActiva.
TEST(PaginaCargos, WhoMayEditAChargeFollowsTheUserType)
{
    DataModules dm;
    MemTable& cargos = dm.mantenimientos.tbCargosEnvio;
    MemTable& envios = dm.mantenimientos.tbEnvios;
    DataModules::openLocal(cargos);
    DataModules::openLocal(envios);
    cargos.setReadOnly(false);
    AnadeSinRegistrar(cargos, {u"V_COD_AGE_SOP"_s}, {u"000002"_s});
    AnadeSinRegistrar(envios, {u"V_COD_AGE_CARGO"_s, u"V_TIPO_ENV"_s}, {u"000001"_s, u"N"_s});
    const struct {
        const char16_t *tipoUsuario, *agencia;
        bool puede;
    } casos[] = {
        {u"1", u"000002", true}, {u"1", u"000001", false}, {u"2", u"000001", false}, {u"3", u"000001", true}, {u"", u"000001", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.tipoUsuario).toStdString());
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        SesionActiva.CodAgencia = QString::fromUtf16(c.agencia);
        EXPECT_EQ(PaginaCargos::PuedeEditarCargo(cargos, envios, dm.consultas.tbConsAgencias), c.puede);
    }
}

// Kind N offers the penalties with a blank centre, kind R those of the given centre, and other
// kinds get an empty filter.
TEST(PaginaCargos, ThePenaltiesOfferedFollowTheShipmentKind)
{
    struct Caso {
        // A quote inside the centre is doubled, so O'R becomes 'O''R'; left single, it would end
        // the literal early and break the filter.
        const char16_t *tipo, *centro, *filtro;
    } casos[] = {
        {u"N", u"CR0001", u"V_COD_CR = ' '"},
        {u"R", u"CR0001", u"V_COD_CR = 'CR0001'"},
        {u"R", u"O'R", u"V_COD_CR = 'O''R'"},
        {u"E", u"CR0001", u""},
        {u"", u"CR0001", u""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PaginaCargos::FiltroPenalizaciones(QString::fromUtf16(c.tipo), QString::fromUtf16(c.centro)),
                  QString::fromUtf16(c.filtro))
            << QString::fromUtf16(c.tipo).toStdString();
}
