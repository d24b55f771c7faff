/*
 * Drives the shipment form's request grids against a demo server and checks what each button press
 * does to the local tables, the message boxes and the server's call log. A fixture logs in, grants
 * rights and registers one recording dialog class under six names; a test then opens a shipment,
 * presses buttons by name and compares counts taken before and after. The session flags, the data
 * modules and the recorder's statics are shared by the whole process, so the fixture resets the
 * flags and statics for each test. Flags or rows changed after the form is open take effect on the
 * buttons once the pages are asked to enable them again.
 */
#include "shipments/form/RejillaSolicitud.h"

#include "data/TableOperations.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/Delta.h"
#include "platform/dataset/TableStream.h"
#include "platform/widgets/GridTableView.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ServerTestClient.h"

#include <QtGui/QAction>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using Tipo = RejillaSolicitud::Tipo;

namespace {

// The requests of the demo's delivered shipment and of its cancelled one (in the twins).
const QString solicitudesEnvioSeed = QStringLiteral(
    "row\tENV_MODIFICACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1\tV_NOM_CAMPO=V_NOM_DES"
    "\tV_VALOR_NUEVO=Otro nombre\tV_ESTADO=A\tV_COD_USU_ALTA=DEMO\n"
    "row\tENV_ANULACIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1\tV_ESTADO=A\n"
    "row\tENV_INTERVENCIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1\tV_COD_TIPO_MOTIVO=M1"
    "\tV_ESTADO=A\n"
    "row\tENV_INTERV_RESOLUCIONES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_ENV_INTERV=1\tI_ID=1\n"
    "row\tENV_GARANTIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1\tV_ESTADO=R\n"
    "row\tENV_GARANTIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=2\tV_ESTADO=R\n"
    "row\tENV_GARANTIAS_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_GARANTIA=1\tI_ID=1\n"
    "row\tENV_GARANTIAS_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_GARANTIA=2\tI_ID=2\n"
    "row\tENV_GARANTIAS_ACTU\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_GARANTIA=2\tI_ID=1\n"
    "row\tENV_PARTES_COBERTURA\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1\tV_ESTADO=A\n"
    "row\tENV_PARTES_COBERTURA\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=2\tV_ESTADO=A\n"
    "row\tENV_PARTES_COBERTURA_ACTU\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_PARTE_COBERTURA=1\tI_ID=1\n"
    "row\tENV_PARTES_COBERTURA_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_PARTE_COBERTURA=2\tI_ID=1\n"
    "row\tENV_PARTES_COBERTURA_ACTU\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID_PARTE_COBERTURA=2\tI_ID=2\n"
    "row\tCONS_ENV_MODIFICACIONES_ANUL\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001009\tI_ID=1"
    "\tV_NOM_CAMPO=V_NOM_DES\tV_VALOR_NUEVO=Anulado\tV_ESTADO=A\n"
    "row\tCONS_ENV_MODIFICACIONES_ANUL\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001009\tI_ID=2"
    "\tV_NOM_CAMPO=V_REF\tV_VALOR_NUEVO=Segunda\tV_ESTADO=A\n");

// A request dialog as the claims folder will register it: it notes what the opening set and then
// runs the test's action (saving through GrabaTabla, or not), without being shown.
class SolicitudesEnvioDialogo : public TfFormBase {
public:
    // Snapshots the properties before running the action, so a view shows what the opening set and
    // not what the action changed. With no action installed the dialog counts as cancelled.
    int exec() override
    {
        vistas.append(*this);
        return accion ? accion(*this) : int(QDialog::Rejected);
    }

    // Points at a table the dialog does not own; it stays null when the opening hands over no data
    // source.
    MemTable* tabla = nullptr;
    // Empty means that the opening did not set the property, which the tests tell apart from one
    // set to false or to a given mode.
    std::optional<TModoDatos> modo;
    std::optional<bool> anulado, nuevoParte;
    QString nomCampo, valorNuevo;

    // A copy of the dialog's values, so that a test can read them after the press without
    // depending on how long the dialog lives.
    struct Vista {
        QString clase, nomMenu;
        MemTable* tabla;
        std::optional<TModoDatos> modo;
        std::optional<bool> anulado, nuevoParte;
        QString nomCampo, valorNuevo;
        // Left implicit on purpose of the call in exec: appending the dialog itself to the list
        // converts it through this constructor.
        Vista(const SolicitudesEnvioDialogo& d)
            : clase(d.objectName()), nomMenu(d.NomMenu()), tabla(d.tabla), modo(d.modo), anulado(d.anulado), nuevoParte(d.nuevoParte)
            , nomCampo(d.nomCampo), valorNuevo(d.valorNuevo)
        {
        }
    };
    // Shared by every dialog whatever name it was registered under; one entry is added per exec,
    // in opening order. Tests that count entries clear it before the press.
    static inline QList<Vista> vistas;
    // Decides the result of the next exec calls. It may capture references to a test's tables, so
    // the fixture drops it at both ends of its life.
    static inline std::function<int(SolicitudesEnvioDialogo&)> accion;
};

// The form on the demo server with the request rows, its folder registered, the write right and
// the six dialogs registered.
struct SolicitudesEnvioFixture {
    // Runs with the demo session already logged in, because the member holding it is initialised
    // first. Rights, variables and dialogs are all in place before a test opens the form.
    SolicitudesEnvioFixture()
    {
        // These flags outlive a test, and several tests raise them; without the reset a button's
        // state would depend on which test ran before.
        SesionActiva.GestSolicitudAC = false;
        SesionActiva.AdminAvanzado = false;
        // The third callback captures this fixture and returns its own widget as the main window,
        // so the registration must not outlast the fixture.
        acceso = core::registerOne(AccesoMenuPrincipal{[](const QString&) { return nullptr; },
                                                       [](const QString&) { return u"Envíos"_s; },
                                                       [this]() -> QWidget* { return &principal; }});
        registros = RegistraEnvios();
        // The rows go into the client's local tables, so the rights hold for this session without
        // a change to the server's seed.
        MemTable& p = d->client.tbPerfiles;
        DataModules::openLocal(p);
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        MemTable& av = d->client.tbPerfilesAv;
        DataModules::openLocal(av);
        av.insertRows({{{u"V_NOM"_s, u"GestSiniestros"_s}, {u"V_VALOR"_s, u"True"_s}}}, true);
        // The cover claims are the central branch's.
        MemTable& variables = fcdmConsultas->tbConsVarGen;
        DataModules::openLocal(variables);
        // The table is normally read-only; the lock is lifted for this one insert and put back at
        // once, so the form meets it as usual.
        variables.setReadOnly(false);
        variables.insertRows({{{u"V_NOM"_s, u"CodAgeCentral"_s}, {u"V_VALOR"_s, u"000001"_s}}}, false);
        variables.setReadOnly(true);
        // Statics survive the previous fixture, so its views and action are cleared before a
        // dialog can run.
        SolicitudesEnvioDialogo::vistas.clear();
        SolicitudesEnvioDialogo::accion = {};
        // The class names come from the grid's own mapping, so the tests register exactly the
        // names the grid will look up. The handles gather in one member, which lets a test
        // withdraw all six together.
        for (const Tipo t : {Tipo::Modificacion, Tipo::Anulacion, Tipo::Intervencion, Tipo::Resolucion, Tipo::Garantia, Tipo::ParteCobertura})
            dialogos += registraDialogo(RejillaSolicitud::Dialogo(t));
    }
    // The form goes first, while the registrations, the tables and the server session it was built
    // on still exist as members. Deleting null does nothing, so a test that stopped before opening
    // the form ends the same way.
    ~SolicitudesEnvioFixture()
    {
        delete formulario();
        SolicitudesEnvioDialogo::accion = {};
        registros = {};
    }

    // Registers a factory and one setter per property under the given name. Each setter merely
    // stores its value, so a property the opening skips leaves its field null, empty or blank.
    static core::Registration registraDialogo(const QString& clase)
    {
        return RegistroVentanas::global().registra(
            clase, RegistroVentana<SolicitudesEnvioDialogo>([clase] {
                       // All six registrations build the same C++ class; the object name is what
                       // tells them apart later, through the view's clase.
                       auto* d = TfFormBase::Nuevo<SolicitudesEnvioDialogo>();
                       d->setObjectName(clase);
                       return d;
                   })
                       .propiedad(props::DataSource, [](SolicitudesEnvioDialogo& d, MemTable* t) { d.tabla = t; })
                       .propiedad(props::Modo, [](SolicitudesEnvioDialogo& d, TModoDatos m) { d.modo = m; })
                       .propiedad(props::EnvioAnulado, [](SolicitudesEnvioDialogo& d, bool a) { d.anulado = a; })
                       .propiedad(props::NuevoParte, [](SolicitudesEnvioDialogo& d, bool n) { d.nuevoParte = n; })
                       .propiedad(props::NomCampoMod, [](SolicitudesEnvioDialogo& d, const QString& v) { d.nomCampo = v; })
                       .propiedad(props::ValorNuevo, [](SolicitudesEnvioDialogo& d, const QString& v) { d.valorNuevo = v; }));
    }

    // Asks the registry each time instead of keeping a pointer, so the answer follows the form's
    // real life; the cast yields null when there is no instance or it is of another class.
    TfEnvios* formulario() const { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); }
    // The default shipment is the one that carries a row of every request kind in the seed;
    // 0000001009 has its two modifications in the cancelled table instead.
    TfEnvios& abre(const QString& albaran = u"0000001003"_s)
    {
        AbreEnvio(u"000001"_s, u"000001"_s, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
        TfEnvios* f = formulario();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Counts over the server's whole call log, which is not reset between cases. Tests therefore
    // either expect an absolute number from a new server or take the count before a press and
    // expect that plus one.
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : server->callLog())
            n += e.method == metodo;
        return n;
    }

    // Must stay the first member: the next three are initialised from it, and members are
    // destroyed in reverse order, so the server and data modules outlive the registrations and the
    // main widget.
    OnDemoServer s{solicitudesEnvioSeed};
    testsupport::VeldaServer* const server = s.server.get();
    DataModules* const d = s.d.get();
    const bool loggedIn = s.loggedIn;
    QWidget principal;
    core::Registration acceso;
    core::Registrations registros;
    core::Registrations dialogos;
    // Answers Yes unless a test queues something else, so a confirmation goes through by default
    // and is still recorded for counting.
    MessageBoxRecorder boxes{QMessageBox::Yes};
};

bool solicitudesEnvioHabilitado(TfEnvios& f, const QString& boton)
{
    return f.Boton(boton)->isEnabled();
}

// The buttons of every request grid after a change the test made to their tables.
void solicitudesEnvioHabilita(TfEnvios& f)
{
    // The element type is spelled out because the four pages are of different classes; a plain
    // braced list of their addresses would have no common type to deduce.
    for (envios::PaginaFormularioEnvio* p :
         std::initializer_list<envios::PaginaFormularioEnvio*>{&f.SolicitudAC(), &f.IntervencionesAC(), &f.Garantias(), &f.PartesCobertura()})
        p->HabilitaBotones();
}

// The dialog's save as a claims dialog does it: fill what the table requires, GrabaTabla.
int solicitudesEnvioGraba(SolicitudesEnvioDialogo& d, MemTable& t)
{
    // Values are filled in for a new row alone; an edited row goes straight to the save. The
    // fields are probed by name because one helper serves tables with different columns.
    if (t.state() == MemTable::State::Insert) {
        for (const QString& campo : {u"V_NOM_CAMPO"_s, u"V_COD_TIPO_MOTIVO"_s, u"V_ESTADO"_s})
            if (t.hasField(campo))
                t.setValue(campo, u"X"_s);
        // The number 50 keeps clear of the seeded ids 1 and 2, so the new row cannot collide with
        // an existing request.
        if (t.hasField(u"I_ID"_s))
            t.setValue(u"I_ID"_s, 50);
    }
    // The dialog's result follows the save, so a refused save looks to the caller like a cancelled
    // dialog.
    return GrabaTabla(t) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    Q_UNUSED(d);
}

// Another session of the demo user deletes a request first, so that the form's delete finds no
// row on the server.
void solicitudesEnvioBorraAntes(const testsupport::VeldaServer& server, const MemTable& tabla, const QString& logica, int id)
{
    // A separate login on the same server: the form's own tables know nothing of the delete and
    // still show the row.
    servertest::ServerTestClient otro(server);
    // The assertions need a function returning void, and a failure leaves this helper, not the
    // calling test.
    ASSERT_TRUE(otro.loginSimple(u"DEMO"_s, u"demo"_s));
    dataset::Delta delta;
    delta.tableName = logica;
    // The four key columns take their definitions from the form's table. Their order here must
    // match the order of the old values below, since the two lists are paired by position.
    for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"I_ID"_s})
        delta.fields.append(tabla.field(campo));
    dataset::DeltaChange borrado;
    borrado.id = 1;
    borrado.type = dataset::ChangeType::Delete;
    // A delete carries its key as old values and no new ones; for id 2 the row is agency 000001
    // twice, shipment 0000001003 and 2.
    borrado.oldValues = {u"000001"_s, u"000001"_s, u"0000001003"_s, id};
    delta.changes = {borrado};
    const QList<dataset::ChangeResult> r = dataset::TableStream::readResults(*otro.mantenimientos->UpdateData(dataset::TableStream::writeDelta(delta)));
    // If the list of results is empty, value(0) gives a default result instead of reading out of
    // range, and the status is compared all the same. The row has to be really gone, or the
    // refusal the caller wants to provoke would not happen.
    ASSERT_EQ(r.value(0).status, dataset::ChangeStatus::Resolved);
}

} // namespace

TEST(RejillaSolicitud, FinishAndFollowUpWriteTheServersValuesWithoutAChangeLogEntry)
{
    SolicitudesEnvioFixture f;
    ASSERT_TRUE(f.loggedIn);
    TfEnvios& form = f.abre();
    // A manager puts a read intervention under follow-up.
    SesionActiva.GestSolicitudAC = true;
    // Writes the state without a change log entry, so the later checks for no pending changes
    // measure the buttons alone. The buttons are recomputed next, because both this state and the
    // manager flag changed after the form opened.
    EscribeSinRegistrar(fcdmMantenimientos->tbEnvIntervenciones, {u"V_ESTADO"_s}, {u"L"_s});
    solicitudesEnvioHabilita(form);
    struct Caso {
        const char* boton;
        MemTable* tabla;
        const char* metodo;
        const char* estado;
    };
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // The order matters for the two intervention cases, which work on the same single row: the
    // first takes it from L to S, the second starts from that S and takes it to R.
    const Caso casos[] = {
        {"tbtnRealizadaModificacion", &m.tbEnvModificaciones, "MarcaRealizadaEnvModificacion", "R"},
        {"tbtnRealizadaAnulacion", &m.tbEnvAnulaciones, "MarcaRealizadaEnvAnulacion", "R"},
        {"tbtnSeguimientoIntervencion", &m.tbEnvIntervenciones, "PonerEnSeguimientoEnvIntervencion", "S"},
        {"tbtnRealizadaIntervencion", &m.tbEnvIntervenciones, "MarcaRealizadaEnvIntervencion", "R"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        const QString boton = QString::fromLatin1(c.boton);
        MemTable& t = *c.tabla;
        ASSERT_EQ(t.recordCount(), 1);
        ASSERT_TRUE(solicitudesEnvioHabilitado(form, boton));
        // No: nothing is asked of the server.
        f.boxes.queue(QMessageBox::No);
        // The press counts as handled although the answer was No; it is the call count that shows
        // nothing was done.
        EXPECT_TRUE(form.Comandos().pulsa(boton));
        EXPECT_EQ(f.llamadas(QString::fromLatin1(c.metodo)), 0);
        // Forgets the box of the refused press, so the single box expected below belongs to the
        // confirmed one.
        f.boxes.clear();
        EXPECT_TRUE(form.Comandos().pulsa(boton));
        EXPECT_EQ(f.llamadas(QString::fromLatin1(c.metodo)), 1);
        // Exactly one box means the question alone, with no error message after it.
        ASSERT_EQ(f.boxes.boxes().size(), 1) << f.boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(f.boxes.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(t.value(u"V_ESTADO"_s).toString(), QString::fromLatin1(c.estado));
        // Comparing with a QString compares the text, not the pointers. R looks at the user who
        // finished the request, S at the one who put it under follow-up.
        const QString usuario = c.estado == QStringLiteral("R") ? u"V_COD_USU_REALIZADA"_s : u"V_COD_USU_SEGUIMIENTO"_s;
        EXPECT_EQ(t.value(usuario).toString(), u"DEMO"_s);
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_FALSE(t.hasChanges()) << "the server's values are not sent again";
        // Writing the server's values has to leave logging switched on, or the user's next edit
        // would not be recorded and sent.
        EXPECT_TRUE(t.logChanges());
        EXPECT_FALSE(solicitudesEnvioHabilitado(form, boton)) << "a finished request or one under follow-up is not offered again";
    }
    EXPECT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnNuevaIntervencion"_s)) << "every intervention is finished";
    // The states travelled through the dedicated methods counted above; a general table update
    // would mean the same values were sent twice.
    EXPECT_EQ(f.llamadas(u"UpdateData"_s), 0);
}

TEST(RejillaSolicitud, ADialogThatDoesNotSaveLeavesNoPendingRowAndOneThatSavesSendsIt)
{
    SolicitudesEnvioFixture f;
    ASSERT_TRUE(f.loggedIn);
    // Set before the form opens here, so the manager's rights already count when the buttons are
    // first worked out.
    SesionActiva.GestSolicitudAC = true;
    TfEnvios& form = f.abre();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    struct Caso {
        const char* boton;
        MemTable* tabla;
        const char* dialogo;
        bool conTabla; // the dialog is handed its table and mode
    };
    const Caso casos[] = {
        {"tbtnNuevaModificacion", &m.tbEnvModificaciones, "TfEnviosModificaciones", true},
        {"tbtnNuevaAnulacion", &m.tbEnvAnulaciones, "TfEnviosAnulaciones", true},
        {"tbtnNuevaResolucion", &m.tbEnvIntervResoluciones, "TfEnviosResoluciones", true},
        {"tbtnNuevaGarantia", &m.tbEnvGarantias, "TfEnviosGarantias", false},
        {"tbtnNuevoParteCobertura", &m.tbEnvPartesCobertura, "TfEnviosPartesCobertura", false},
    };
    // Read by the manager: it takes resolutions.
    EscribeSinRegistrar(m.tbEnvIntervenciones, {u"V_ESTADO"_s}, {u"L"_s});
    // A second cancellation request is never offered: the shipment's one goes.
    BorraFilaSinRegistrar(m.tbEnvAnulaciones);
    solicitudesEnvioHabilita(form);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        const QString boton = QString::fromLatin1(c.boton);
        MemTable& t = *c.tabla;
        // Both baselines are taken per case, because each earlier case has left one more row in
        // its table and one more update in the log.
        const int filas = t.recordCount();
        const int envios = f.llamadas(u"UpdateData"_s);
        ASSERT_TRUE(solicitudesEnvioHabilitado(form, boton));
        SolicitudesEnvioDialogo::vistas.clear();
        SolicitudesEnvioDialogo::accion = [](SolicitudesEnvioDialogo&) { return int(QDialog::Rejected); };
        EXPECT_TRUE(form.Comandos().pulsa(boton));
        // Has to stop the test on failure, as the next line reads the first element.
        ASSERT_EQ(SolicitudesEnvioDialogo::vistas.size(), 1);
        // Refers into the static list, so it may be used only up to the second press: that exec
        // appends another view, which can move the elements.
        const SolicitudesEnvioDialogo::Vista& v = SolicitudesEnvioDialogo::vistas[0];
        EXPECT_EQ(v.clase, QString::fromLatin1(c.dialogo));
        EXPECT_EQ(v.nomMenu, u"bbtnEnviosAge"_s);
        EXPECT_EQ(v.anulado, std::optional<bool>(false));
        // Guarantees and cover claims get neither table nor mode, so null and an empty mode are
        // the expected values there, not an omission.
        EXPECT_EQ(v.tabla, c.conTabla ? &t : nullptr);
        EXPECT_EQ(v.modo, c.conTabla ? std::optional(TModoDatos::moInsercion) : std::nullopt);
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_EQ(t.recordCount(), filas);
        EXPECT_FALSE(t.hasChanges());
        // The row count alone would not reveal a leftover entry in the change log; an extra save
        // would send it, and the unchanged update count shows there is none.
        EXPECT_TRUE(GrabaTabla(t));
        EXPECT_EQ(f.llamadas(u"UpdateData"_s), envios) << "a later save sends nothing";

        // Captures the table because two of the dialogs are handed none. The helper adds no row
        // itself, so reaching filas + 1 shows that the press had already put the table in insert
        // state when the dialog ran.
        SolicitudesEnvioDialogo::accion = [&t](SolicitudesEnvioDialogo& d) { return solicitudesEnvioGraba(d, t); };
        EXPECT_TRUE(form.Comandos().pulsa(boton));
        EXPECT_EQ(t.recordCount(), filas + 1);
        EXPECT_EQ(f.llamadas(u"UpdateData"_s), envios + 1);
        EXPECT_FALSE(t.hasChanges());
    }
    // The cover claim is the last case, so the last view is its saved opening, which must be
    // marked as a new claim.
    EXPECT_EQ(SolicitudesEnvioDialogo::vistas.last().nuevoParte, std::optional<bool>(true));
}

TEST(RejillaSolicitud, EditingHandsTheDialogTheRequestAndACancelledShipmentsTwin)
{
    SolicitudesEnvioFixture f;
    ASSERT_TRUE(f.loggedIn);
    for (const bool anulado : {false, true}) {
        SCOPED_TRACE(anulado);
        TfEnvios& form = f.abre(anulado ? u"0000001009"_s : u"0000001003"_s);
        ASSERT_EQ(form.EnvioAnulado(), anulado);
        MemTable& t = fcdmMantenimientos->tbEnvModificaciones;
        MemTable& gemela = fcdmConsultas->tbConsEnvModificacionesAnul;
        // For the cancelled shipment the form's table holds both rows seeded in the cancelled
        // twin; the delivered one has a single modification.
        ASSERT_EQ(t.recordCount(), anulado ? 2 : 1);
        // A cancelled shipment takes no new request, yet its existing ones can still be opened.
        EXPECT_EQ(solicitudesEnvioHabilitado(form, u"tbtnNuevaModificacion"_s), !anulado);
        ASSERT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnEditarModificacion"_s));
        t.last();
        // Sets the twin's cursor apart from the grid's. The grid is on row 2 (V_REF, Segunda) and
        // the twin on row 1 (V_NOM_DES, Anulado), so the values expected below appear only if the
        // edit moves the twin to the focused request.
        if (anulado)
            gemela.first();
        SolicitudesEnvioDialogo::vistas.clear();
        SolicitudesEnvioDialogo::accion = [](SolicitudesEnvioDialogo&) { return int(QDialog::Rejected); };
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnEditarModificacion"_s));
        ASSERT_EQ(SolicitudesEnvioDialogo::vistas.size(), 1);
        const SolicitudesEnvioDialogo::Vista& v = SolicitudesEnvioDialogo::vistas[0];
        EXPECT_EQ(v.tabla, anulado ? &gemela : &t);
        EXPECT_EQ(v.anulado, std::optional<bool>(anulado));
        EXPECT_EQ(v.modo, std::optional(TModoDatos::moEdicion));
        EXPECT_EQ(v.nomCampo, anulado ? u"V_REF"_s : u"V_NOM_DES"_s) << "the focused request";
        EXPECT_EQ(v.valorNuevo, anulado ? u"Segunda"_s : u"Otro nombre"_s);
        // The refused edit must not leave the form's table in edit state, whichever of the two
        // tables the dialog received.
        EXPECT_EQ(t.state(), MemTable::State::Browse);
        EXPECT_FALSE(t.hasChanges());
    }
}

TEST(RejillaSolicitud, DeletingAnAppendedUnsavedRowSendsNothing)
{
    SolicitudesEnvioFixture f;
    ASSERT_TRUE(f.loggedIn);
    TfEnvios& form = f.abre();
    MemTable& t = fcdmMantenimientos->tbEnvModificaciones;
    // The row exists only in the client and has not been posted, so deleting it amounts to
    // abandoning the insert.
    t.append();
    ASSERT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnBorrarModificacion"_s));
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarModificacion"_s));
    EXPECT_EQ(f.boxes.texts(), QStringList{u"¿Desea eliminar el registro activo?"_s});
    EXPECT_EQ(t.state(), MemTable::State::Browse);
    // The one row left is the seeded modification: the delete took the new row and did not fall
    // through to its neighbour.
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_EQ(f.llamadas(u"UpdateData"_s), 0);
}

TEST(RejillaSolicitud, AGuaranteeOrClaimTakesItsDetailsOnlyWhenTheServerDeletedIt)
{
    struct Caso {
        const char* boton;
        bool garantia;
        bool rechazado;
    };
    // Each case builds its own fixture, since a delete changes the server's rows and the next case
    // needs all of them again.
    for (const Caso& c : {Caso{"tbtnBorrarGarantia", true, false}, Caso{"tbtnBorrarGarantia", true, true},
                          Caso{"tbtnBorrarParteCobertura", false, false}, Caso{"tbtnBorrarParteCobertura", false, true}}) {
        SCOPED_TRACE(std::string(c.boton) + (c.rechazado ? " refused" : ""));
        SolicitudesEnvioFixture f;
        ASSERT_TRUE(f.loggedIn);
        // Claims, every one closed, are an advanced administrator's to delete.
        SesionActiva.AdminAvanzado = true;
        TfEnvios& form = f.abre();
        TfcdmMantenimientos& m = *fcdmMantenimientos;
        MemTable& t = c.garantia ? m.tbEnvGarantias : m.tbEnvPartesCobertura;
        const QList<MemTable*> detalles = c.garantia ? QList<MemTable*>{&m.tbEnvGarantiasDoc, &m.tbEnvGarantiasActu}
                                                     : QList<MemTable*>{&m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc};
        const QString enlace = c.garantia ? u"I_ID_GARANTIA"_s : u"I_ID_PARTE_COBERTURA"_s;
        const int antes = detalles[0]->recordCount() + detalles[1]->recordCount();
        // Three detail rows in both kinds: one belongs to id 1 and two to id 2, one of these in
        // each detail table. Deleting id 2 must therefore leave one row, and a refused delete all
        // three.
        ASSERT_EQ(antes, 3);
        // Focuses the second record, the one with details in both tables, so that cleaning up just
        // one table would show in the count.
        ASSERT_TRUE(t.locate(u"I_ID"_s, {core::Variant(2)}));
        if (c.rechazado)
            solicitudesEnvioBorraAntes(*f.server, t, c.garantia ? u"ENV_GARANTIAS"_s : u"ENV_PARTES_COBERTURA"_s, 2);
        // Read after the other session's delete, which also goes through UpdateData on this server
        // and would otherwise be counted as the form's.
        const int envios = f.llamadas(u"UpdateData"_s);
        ASSERT_TRUE(solicitudesEnvioHabilitado(form, QString::fromLatin1(c.boton)));
        EXPECT_TRUE(form.Comandos().pulsa(QString::fromLatin1(c.boton)));
        EXPECT_EQ(f.llamadas(u"UpdateData"_s), envios + 1) << "only the guarantee or claim is sent";
        const int quedan = detalles[0]->recordCount() + detalles[1]->recordCount();
        EXPECT_EQ(quedan, c.rechazado ? 3 : 1);
        // Both detail tables are checked after a refusal too: a filter left on would hide rows,
        // and a pending delete would go out with a later save.
        for (MemTable* d : detalles) {
            EXPECT_FALSE(d->isFiltered()) << "the details' filter is put back";
            EXPECT_FALSE(d->hasChanges());
            // The loop is skipped after a refusal, when details of both records are rightly still
            // there.
            for (int i = 0; i < d->recordCount() && !c.rechazado; ++i)
                EXPECT_EQ(d->valueAt(i, d->fieldIndex(enlace)).toInt(), 1) << "the other one's details stay";
        }
        // One box is the confirmation; a refused delete adds a second one to tell the user.
        EXPECT_EQ(f.boxes.boxes().size(), c.rechazado ? 2 : 1) << f.boxes.texts().join(u'|').toStdString();
    }
}

TEST(RejillaSolicitud, AnInterventionTakesItsResolutionsOnlyWhenTheServerDeletedIt)
{
    for (const bool rechazado : {false, true}) {
        SCOPED_TRACE(rechazado);
        SolicitudesEnvioFixture f;
        ASSERT_TRUE(f.loggedIn);
        TfEnvios& form = f.abre();
        TfcdmMantenimientos& m = *fcdmMantenimientos;
        ASSERT_EQ(m.tbEnvIntervResoluciones.recordCount(), 1);
        if (rechazado)
            solicitudesEnvioBorraAntes(*f.server, m.tbEnvIntervenciones, u"ENV_INTERVENCIONES"_s, 1);
        const int envios = f.llamadas(u"UpdateData"_s);
        ASSERT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnBorrarIntervencion"_s));
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarIntervencion"_s));
        EXPECT_EQ(f.llamadas(u"UpdateData"_s), envios + 1) << "the resolutions are not sent";
        EXPECT_FALSE(m.tbEnvIntervResoluciones.hasChanges());
        // The filter is lifted before counting, so that a resolution kept after a refusal is
        // counted even if the filter would hide it.
        m.tbEnvIntervResoluciones.setFiltered(false);
        EXPECT_EQ(m.tbEnvIntervResoluciones.recordCount(), rechazado ? 1 : 0);
        // The handler is tested for being set at all; without it, moving to another intervention
        // would no longer notify the form. This must hold after a refusal as well.
        EXPECT_TRUE(m.tbEnvIntervenciones.afterScroll()) << "the form's handler is back";
        EXPECT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnNuevaIntervencion"_s)) << "no intervention is left open";
    }
}

TEST(RejillaSolicitud, ANewCoverClaimReloadsTheChargesEvenWhenItsDialogIsCancelled)
{
    SolicitudesEnvioFixture f;
    ASSERT_TRUE(f.loggedIn);
    SesionActiva.AdminAvanzado = true;
    TfEnvios& form = f.abre();
    // Moves only when the command registered below for the charges button runs, so its value tells
    // how often a claim dialog led to a reload.
    int recargas = 0;
    // The charges tab's own refresh comes with its commands; here it reloads the charges.
    form.Comandos().registra(form.Boton(u"tbtnRefrescarCargos"_s), [&recargas] {
        ++recargas;
        RefrescaTabla(fcdmMantenimientos->tbCargosEnvio);
    });
    // The button has to be enabled at this point, since the reload is expected to come through its
    // command.
    ASSERT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnRefrescarCargos"_s));
    SolicitudesEnvioDialogo::accion = [](SolicitudesEnvioDialogo&) { return int(QDialog::Rejected); };
    const int antes = int(fcdmMantenimientos->tbEnvPartesCobertura.recordCount());
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevoParteCobertura"_s));
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(fcdmMantenimientos->tbEnvPartesCobertura.recordCount(), antes);
    EXPECT_EQ(SolicitudesEnvioDialogo::vistas.last().nuevoParte, std::optional<bool>(true));
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnEditarParteCobertura"_s));
    // Editing reloads the charges as well, and again although the dialog was rejected: the count
    // goes from 1 to 2.
    EXPECT_EQ(recargas, 2);
    // New and edit share one dialog class; this flag is what tells the dialog which of the two it
    // was opened for.
    EXPECT_EQ(SolicitudesEnvioDialogo::vistas.last().nuevoParte, std::optional<bool>(false));
}

TEST(RejillaSolicitud, WithoutRegisteredDialogsNewAndEditStayDisabled)
{
    SolicitudesEnvioFixture f;
    ASSERT_TRUE(f.loggedIn);
    // Releases the six registrations before the form opens, so the grids find no dialog when they
    // first work out their buttons.
    f.dialogos = {};
    TfEnvios& form = f.abre();
    for (const char* b : {"tbtnNuevaModificacion", "tbtnEditarModificacion", "tbtnNuevaAnulacion", "tbtnEditarAnulacion",
                          "tbtnEditarIntervencion", "tbtnNuevaGarantia", "tbtnEditarGarantia", "tbtnNuevoParteCobertura",
                          "tbtnEditarParteCobertura"}) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(solicitudesEnvioHabilitado(form, QString::fromLatin1(b)));
    }
    EXPECT_TRUE(solicitudesEnvioHabilitado(form, u"tbtnBorrarModificacion"_s)) << "a delete needs no dialog";
}

// Each request grid shows the description of every state, never its letter; a cover claim shows
// the state its row describes.
TEST(RejillaSolicitud, TheRequestGridsShowTheDescriptionOfEachState)
{
    OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    EnviosRegistrados registrados{s.d->client};
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // The two lists are paired by position: the third code must be shown as the third description.
    struct Caso {
        const char* vista;
        MemTable* tabla;
        QStringList codigos;
        QStringList descripciones;
    };
    // The same letter means different things by grid: R is a finished request but a received
    // guarantee, and P is a request in progress but a guarantee waiting for documents. Each grid
    // therefore needs its own list.
    const QStringList solicitud{u"A"_s, u"L"_s, u"P"_s, u"S"_s, u"R"_s};
    const QStringList solicitudTextos{u"No leída"_s, u"Leída"_s, u"En gestión"_s, u"En seguimiento"_s, u"Finalizada"_s};
    const Caso casos[] = {
        {"tvEnvModificaciones", &m.tbEnvModificaciones, solicitud, solicitudTextos},
        {"tvEnvAnulaciones", &m.tbEnvAnulaciones, solicitud, solicitudTextos},
        {"tvEnvIntervenciones", &m.tbEnvIntervenciones, solicitud, solicitudTextos},
        {"tvEnvGarantias",
         &m.tbEnvGarantias,
         {u"R"_s, u"G"_s, u"P"_s, u"N"_s, u"F"_s},
         {u"Recibido"_s, u"En gestión"_s, u"Pendiente de documentación"_s, u"Notificado"_s, u"Finalizado"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vista);
        auto* vista = form.findChild<widgets::GridTableView*>(QString::fromLatin1(c.vista));
        ASSERT_NE(vista, nullptr);
        MemTable& t = *c.tabla;
        // Closing and reopening the table locally leaves it with just the rows inserted below, so
        // the texts can be compared as a whole list.
        t.close();
        DataModules::openLocal(t);
        // The form's handlers are set aside during the insert, so they do not react to rows made
        // up for the test, and are put back before the grid is read.
        const MemTable::Handlers manejadores = t.handlers();
        t.setHandlers({});
        QList<dataset::FieldValues> filas;
        // The id is taken from the list's size before the row is added, so the five codes get ids
        // 1 to 5 and their keys stay distinct.
        for (const QString& codigo : c.codigos)
            filas.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001003"_s},
                          {u"I_ID"_s, int(filas.size()) + 1}, {u"V_ESTADO"_s, codigo}});
        t.insertRows(filas, true);
        t.setHandlers(manejadores);
        widgets::GridColumn* estado = vista->columnByField(u"V_ESTADO"_s);
        ASSERT_NE(estado, nullptr);
        EXPECT_TRUE(estado->isVisible());
        QStringList vistas;
        // Reads the text the grid displays, not the field's value, which would still be the
        // letter.
        for (int fila = 0; fila < t.recordCount(); ++fila)
            vistas.append(vista->cellText(fila, estado));
        EXPECT_EQ(vistas, c.descripciones);
    }

    auto* partes = form.findChild<widgets::GridTableView*>(u"tvEnvPartesCobertura"_s);
    ASSERT_NE(partes, nullptr);
    EXPECT_FALSE(partes->columnByField(u"V_ESTADO"_s)->isVisible()) << "the code gives way to its description";
    EXPECT_TRUE(partes->columnByField(u"V_DES_TIPO_ESTADO"_s)->isVisible());

    // The panels of the requests, guarantees and cover claims carry their captions.
    for (const auto& [caja, titulo] : {std::pair{u"pbxEnvModificaciones"_s, u"Modificaciones"_s},
                                       {u"pbxEnvAnulaciones"_s, u"Anulaciones"_s},
                                       {u"pbxEnvPartesCobertura"_s, u"Partes de siniestros"_s},
                                       {u"pbxEnvGarantias"_s, u"Garantías"_s}}) {
        SCOPED_TRACE(caja.toStdString());
        const QWidget* w = form.findChild<QWidget*>(caja);
        ASSERT_NE(w, nullptr);
        // Reads the caption as a Qt property, so the test needs no knowledge of the panel's class.
        EXPECT_EQ(w->property("titulo").toString(), titulo);
    }
}
