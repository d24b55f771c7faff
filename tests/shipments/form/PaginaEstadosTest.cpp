/*
 * Checks the states page in two settings: within the whole shipment form on a demo server, where
 * server calls and message boxes are counted, and alone on local tables, where fetches and
 * call-backs are. In the first, PaginaEstadosFixture presses the new-state command and its
 * registered list answers with the code in elegido. In the second, EstadosSolo is given a
 * shipment, states and rights, and the page is asked which commands are on and which filter it
 * offers. The session is global, so a test changes it after building its fixture and before the
 * call that depends on it.
 */
#include "shipments/form/PaginaEstados.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using envios::PaginaEstados;

TEST(PaginaEstados, TheStateListFilterFollowsTheUserTypeAndTheStatesAllowedWhilePendingEmission)
{
    // The filter is compared character by character. This text ends in a space and the part added
    // to it begins with one, so the double spaces belong to the expected result.
    const QString base = u"B_ACTIVO <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'E') "_s;
    // Type 3 gets the base alone, while types 1 and 2 lose the automatic states. A list of allowed
    // states adds one comparison per code, joined by "or" inside parentheses; the quote in O'K is
    // doubled to 'O''K' so that it does not end the literal.
    const struct {
        const char* tipo;
        QStringList solo;
        QString filtro;
    } casos[] = {
        {"3", {}, base},
        {"1", {}, base + u" and B_AUTOMATICO = 0 "_s},
        {"2", {}, base + u" and B_AUTOMATICO = 0 "_s},
        {"1", {u"TRA"_s, u"O'K"_s}, base + u" and B_AUTOMATICO = 0  and (V_COD = 'TRA' or V_COD = 'O''K')"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PaginaEstados::FiltroEstados(QString::fromLatin1(c.tipo), c.solo), c.filtro) << c.tipo;
}

namespace {

// The demo server, the shipment form at the demo shipment on its states tab, the state list
// answering with the code given (none: nothing chosen).
struct PaginaEstadosFixture {
    PaginaEstadosFixture()
    {
        // Registered before the form is opened, so the new-state command gets this list when it
        // asks for TfManConsTipoEstados. The function captures this and works on the fixture's own
        // members.
        listas += RegistraFormularioLista(u"TfManConsTipoEstados"_s, [this] {
            return std::unique_ptr<ListFormInterface>(new ListaPrueba(&fcdmConsultas->tbConsTipoEstados, [this](MemTable& t) {
                // Counted before the choice is looked at, so a list closed with nothing chosen
                // counts as well. The filter is copied now because it is the one in force while
                // the list is open.
                ++listasAbiertas;
                filtroLista = t.filter();
                // An empty elegido, or a code that is not among the rows, answers false. On true
                // the table already stands on the chosen state.
                const bool ok = !elegido.isEmpty() && t.locate(u"V_COD"_s, {core::Variant(elegido)});
                return ok;
            }));
        });
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
        form().pcGeneral->setCurrentWidget(form().Pestana(u"tsEstados"_s));
        SesionActiva.TipoUsuario = u"3"_s;
        // The three lists are read again, so the rows given to the server below are the ones in
        // use even if the tables were open before.
        for (MemTable* t : {&fcdmConsultas->tbConsTipoEstados, &fcdmConsultas->tbConsTipoInc, &fcdmConsultas->tbConsVarGen}) {
            t->close();
            t->open();
        }
    }
    TfEnvios& form() const { return *EnviosRegistrados::formulario(); }
    // Shows and enables the command before pressing it, so the handler runs whatever the page's
    // rules decided. Those rules are tested further down on the page alone. The result says
    // whether the press was carried out.
    bool nuevo() const
    {
        QAction* b = form().Boton(u"tbtnNuevoEstado"_s);
        b->setVisible(true);
        b->setEnabled(true);
        return form().Comandos().pulsa(u"tbtnNuevoEstado"_s);
    }
    // Counts over the whole call log, so the numbers add up during a test: after two recorded
    // states the count is 2, not 1.
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : o.server->callLog())
            n += e.method == metodo;
        return n;
    }
    // Walks the table itself and so leaves its cursor past the last row.
    QStringList estados() const
    {
        MemTable& t = fcdmMantenimientos->tbEnvEstados;
        QStringList r;
        for (t.first(); !t.eof(); t.next())
            r.append(t.value(u"V_COD_TIPO_EST"_s).toString());
        return r;
    }

    // Declared first, so it is built before the other members and destroyed after them; session
    // changes made by the rest fall within its lifetime.
    testsupport::SesionActivaGuard sesion;
    // ALT is the automatic state. RES has B_RES_INCI=1, which brings up the question about open
    // incidents. REP is the value of EstPenNuevoRep, which makes it the pending-new-courier state.
    reportstest::ReportsOnDemoServer o{u"row\tCONS_TIPO_ESTADOS\tV_COD=TRA\tV_DES=En tránsito\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
                                       u"row\tCONS_TIPO_ESTADOS\tV_COD=REP\tV_DES=En reparto\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=0\n"
                                       u"row\tCONS_TIPO_ESTADOS\tV_COD=ALT\tV_DES=Alta\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=1\n"
                                       u"row\tCONS_TIPO_ESTADOS\tV_COD=RES\tV_DES=Resuelve\tB_ACTIVO=1\tV_APLICABLE=A\tB_AUTOMATICO=0\tB_RES_INCI=1\n"
                                       u"row\tCONS_TIPO_INC\tV_COD=DIR\tV_DES=Dirección incompleta\tB_RES_AUTO=1\n"
                                       u"row\tCONS_VAR_GEN\tV_NOM=EstPenNuevoRep\tV_VALOR=REP\n"_s};
    EnviosRegistrados registrados{o.m->client};
    core::Registrations listas;
    QString elegido;
    QString filtroLista;
    int listasAbiertas = 0;
};

} // namespace

TEST(PaginaEstados, NuevoRecordsTheChosenStateAndShowsTheStatesAgain)
{
    PaginaEstadosFixture f;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // Loads the states first, so the count below starts from what the server holds.
    f.form().Estados().CargaEstadosEnvio();
    const QStringList antes = f.estados();

    // Nothing chosen: nothing sent.
    ASSERT_TRUE(f.nuevo());
    // The list did open, so the missing server call comes from choosing nothing and not from a
    // refusal.
    EXPECT_EQ(f.listasAbiertas, 1);
    EXPECT_EQ(f.filtroLista, PaginaEstados::FiltroEstados(u"3"_s, {})) << "type 3 sees automatic states";
    EXPECT_EQ(f.llamadas(u"GrabaEnvEstados"_s), 0);

    f.elegido = u"TRA"_s;
    ASSERT_TRUE(f.nuevo());
    EXPECT_EQ(f.llamadas(u"GrabaEnvEstados"_s), 1);
    // The test does not reload anything here: the extra row is present only because the page read
    // its states again after recording.
    const QStringList despues = f.estados();
    EXPECT_EQ(despues.size(), antes.size() + 1) << despues.join(u'|').toStdString();
    EXPECT_TRUE(despues.contains(u"TRA"_s));
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(PaginaEstados, AHistoricalDatabaseRecordsWithoutQuestionsAndARefusedUserSeesNoList)
{
    PaginaEstadosFixture f;
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // With this database active the state goes out through AddEstadoEnvBDHist, and GrabaEnvEstados
    // must not be called at all.
    SesionActiva.BaseDatosActiva = u"HIST"_s;
    f.elegido = u"REP"_s;
    ASSERT_TRUE(f.nuevo());
    EXPECT_EQ(f.llamadas(u"AddEstadoEnvBDHist"_s), 1);
    EXPECT_EQ(f.llamadas(u"GrabaEnvEstados"_s), 0);
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    // Back on the current database, now as a type 1 user of a branch without rights over the
    // shipment. elegido is still REP, so an opened list would lead to a recorded state.
    SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.CodAgencia = u"999999"_s;
    // The historical part already opened the list, so the count is compared with this value and
    // not with zero.
    const int listas = f.listasAbiertas;
    ASSERT_TRUE(f.nuevo());
    EXPECT_EQ(f.listasAbiertas, listas);
    EXPECT_EQ(cajas.texts(), QStringList{u"El usuario no tiene permisos para insertar un estado de forma manual a este envío"_s});
}

TEST(PaginaEstados, AStateThatResolvesIncidentsAsksFirstAndTheNewCourierStateWithoutDateChangeAsksNoDate)
{
    PaginaEstadosFixture f;
    // Boxes are answered No unless another answer is queued.
    MessageBoxRecorder cajas(QMessageBox::No);
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    f.form().Incidencias().CargaIncidenciasEnvio();
    ASSERT_TRUE(incidencias.locate(u"V_COD_TIPO_INC"_s, core::Variant(u"DIR"_s)));
    // The question needs an incident that is not yet resolved, so DIR is set back to unresolved by
    // hand.
    EscribeSinRegistrar(incidencias, {u"B_RESUELTA"_s}, {core::Variant(false)});
    const QString pregunta =
        u"Va a realizar un cambio de estado en el que se marcarán como resueltas las incidencias que no lo están.\n¿Desea continuar?"_s;

    f.elegido = u"RES"_s;
    ASSERT_TRUE(f.nuevo());
    EXPECT_EQ(cajas.texts(), QStringList{pregunta});
    EXPECT_EQ(cajas.boxes().value(0).title, u"Confirmación"_s);
    EXPECT_EQ(f.llamadas(u"GrabaEnvEstados"_s), 0) << "No records nothing";
    EXPECT_TRUE(incidencias.isActive());

    cajas.clear();
    // The same state is chosen again, but the next box gets Yes: the question is repeated and this
    // time the state is recorded.
    cajas.queue(QMessageBox::Yes);
    ASSERT_TRUE(f.nuevo());
    EXPECT_EQ(cajas.texts(), QStringList{pregunta});
    EXPECT_EQ(f.llamadas(u"GrabaEnvEstados"_s), 1);
    EXPECT_FALSE(incidencias.isActive()) << "the incidents are read again at their next showing";
    EXPECT_FALSE(fcdmMantenimientos->tbEnvIncActuaciones.isActive());

    // The pending-new-courier state on a service type that carries no new date: no dialog, no date.
    cajas.clear();
    f.elegido = u"REP"_s;
    ASSERT_TRUE(f.nuevo());
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // One for RES after the Yes and one for REP now.
    EXPECT_EQ(f.llamadas(u"GrabaEnvEstados"_s), 2);
    EXPECT_TRUE(f.estados().contains(u"REP"_s));
}

namespace {

// The states page alone on a fake context, with two states of the shown shipment (the last one of
// the type given) and the state types "ENT" (final) and "TRA".
struct EstadosSolo : ContextoPaginaSola {
    EstadosSolo()
    {
        DataModules::openLocal(dm.consultas.tbConsTipoEstados, {{{u"V_COD"_s, u"ENT"_s}, {u"B_FINAL"_s, true}},
                                                                {{u"V_COD"_s, u"TRA"_s}, {u"B_FINAL"_s, false}}});
        // Only the first call-back is filled in, and it counts the times the page reports its
        // states. The others are empty.
        pagina = crea<PaginaEstados>(PaginaEstados::Contexto{[this] { ++cargados; }, {}, {}, {}, {}, {}});
    }

    void estados(const QString& ultimo)
    {
        // The date and B_ULT agree on which state is last: row 2 is a day later, 45001 against
        // 45000, and carries the mark.
        const auto fila = [](int id, const QString& tipo, double dia, bool ultimo) {
            return dataset::FieldValues{{u"I_ID"_s, id},
                                        {u"V_COD_TIPO_EST"_s, tipo},
                                        {u"D_FEC_HORA_ALTA"_s, core::DateTime(dia)},
                                        {u"B_ULT"_s, ultimo}};
        };
        DataModules::openLocal(dm.mantenimientos.tbEnvEstados, {fila(1, u"TRA"_s, 45000, false), fila(2, ultimo, 45001, true)});
    }

    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }

    PaginaEstados* pagina = nullptr;
    int cargados = 0;
};

} // namespace

TEST(PaginaEstados, NuevoFollowsTheShownShipmentItsDestinationAndItsLastStateWithoutTheForm)
{
    // Type 1 gets the command with destination 000001 but not with 000009, and loses it after ENT.
    // Type 3 keeps it with 000009 even after ENT, but not on a cancelled shipment.
    const struct {
        const char* what;
        bool cargado;
        const char16_t *tipoUsuario, *destino, *ultimo;
        bool anulado, final, nuevo;
    } casos[] = {
        {"no shipment", false, u"1", u"000001", u"TRA", false, false, false},
        {"the destination branch, on its way", true, u"1", u"000001", u"TRA", false, false, true},
        {"the destination branch after a final state", true, u"1", u"000001", u"ENT", false, true, false},
        {"another branch", true, u"1", u"000009", u"TRA", false, false, false},
        {"an administrator after a final state", true, u"3", u"000009", u"ENT", false, true, true},
        {"a cancelled shipment", true, u"3", u"000001", u"TRA", true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        EstadosSolo p;
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        // Without a shipment the states are still opened below, so the refusal is due to the
        // missing shipment and not to missing states.
        if (c.cargado)
            p.muestraEnvio({u"V_COD_AGE_DES"_s}, {QString::fromUtf16(c.destino)});
        p.estados(QString::fromUtf16(c.ultimo));
        p.envio.setAnulado(c.anulado);
        // Whether the last state is final comes from B_FINAL of its type and not from the user:
        // ENT gives true for the administrator too, who may go on nevertheless.
        EXPECT_EQ(p.pagina->UltimoEstadoFinal(), c.final);
        p.pagina->HabilitaNuevoEstado();
        EXPECT_EQ(p.habilitado(PaginaEstados::Nuevo), c.nuevo);
    }
}

TEST(PaginaEstados, TheFollowUpRightTheCancelledModeAndACustomersProfileRuleItsButtonsWithoutTheForm)
{
    // Refreshing does not need the follow-up right; of these cases only the cancelled one turns it
    // off.
    const struct {
        const char* what;
        bool seguimiento, anulado, nuevo, refrescar;
    } casos[] = {
        {"the follow-up right", true, false, true, true},
        {"no follow-up right", false, false, false, true},
        {"a cancelled shipment", true, true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        EstadosSolo p;
        p.envio.setPermisos(false, c.seguimiento, false);
        p.envio.setAnulado(c.anulado);
        p.pagina->MarcaAnulado(c.anulado);
        // Run after MarcaAnulado, so a granted right must not switch the new-state command on
        // again for a cancelled shipment. No shipment row is opened here: the right and the flag
        // are enough for this result.
        p.pagina->CompruebaPermisos(true);
        EXPECT_EQ(p.habilitado(PaginaEstados::Nuevo), c.nuevo);
        EXPECT_EQ(p.habilitado(PaginaEstados::Refrescar), c.refrescar);
    }
    for (const bool opcion : {true, false}) {
        SCOPED_TRACE(opcion);
        EstadosSolo p;
        p.paginas.show();
        p.pagina->PasoPerfil([opcion](const QString& nombre) -> std::optional<bool> {
            return nombre == u"PesEstados" ? std::optional(opcion) : std::nullopt;
        });
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), opcion);
        // The new-state command is hidden whether or not the profile shows the tab; refreshing
        // stays visible in both cases.
        EXPECT_FALSE(p.pagina->Boton(QString::fromUtf16(PaginaEstados::Nuevo))->isVisible());
        EXPECT_TRUE(p.pagina->Boton(QString::fromUtf16(PaginaEstados::Refrescar))->isVisible());
    }
}

TEST(PaginaEstados, ShownWithItsStatesClosedItFetchesThemOnceAndEachShowOrLoadShowsTheCurrentState)
{
    EstadosSolo p;
    p.muestraEnvio();
    // The states are still closed, so this first show asks for them once.
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, QStringList{u"tbEnvEstados"_s});
    EXPECT_EQ(p.cargados, 1);
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 1) << "open states are not fetched again";
    EXPECT_EQ(p.cargados, 2) << "the header's state follows every show";
    // Unlike a show, the refresh command fetches even when the states are open.
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaEstados::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 2);
    EXPECT_EQ(p.cargados, 3);

    // A second page that is never given a shipment: loading must neither ask for the table nor
    // open it.
    EstadosSolo sinEnvio;
    sinEnvio.pagina->CargaEstadosEnvio();
    EXPECT_TRUE(sinEnvio.peticiones.isEmpty());
    EXPECT_FALSE(sinEnvio.dm.mantenimientos.tbEnvEstados.isActive()) << "without a shipment its states stay closed";
}

TEST(PaginaEstados, ADestinationBranchOfAShipmentPendingEmissionIsOfferedOnlyTheStatesAllowedThenWithoutTheForm)
{
    // Built with the same function whose text the first test fixes, so this test is about which
    // states are passed to it.
    const QString permitidos = PaginaEstados::FiltroEstados(u"1"_s, {u"TRA"_s, u"ENT"_s});
    // The restriction needs everything at once: user type 1, destination 000001, another charging
    // branch, and PEM as the last state. The other rows each break one of these conditions.
    const struct {
        const char* what;
        const char16_t *tipoUsuario, *cargo, *destino, *ultimo;
        bool restringido;
    } casos[] = {
        {"the destination branch, pending emission", u"1", u"000009", u"000001", u"PEM", true},
        {"the destination branch, on its way", u"1", u"000009", u"000001", u"TRA", false},
        {"the destination branch that is the charge branch too", u"1", u"000001", u"000001", u"PEM", false},
        {"another branch", u"1", u"000009", u"000008", u"PEM", false},
        {"a regional user", u"2", u"000009", u"000001", u"PEM", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        EstadosSolo p;
        // The code that means pending emission is not fixed in the page: it is the value of the
        // variable EstPenEmision, here PEM. The allowed states are the rows of the second table,
        // and their order, TRA then ENT, is also their order in the filter.
        DataModules::openLocal(p.dm.consultas.tbConsVarGen, {{{u"V_NOM"_s, u"EstPenEmision"_s}, {u"V_VALOR"_s, u"PEM"_s}}});
        DataModules::openLocal(p.dm.consultas.tbConsVarGenEstAgeDesPenEmision,
                               {{{u"V_COD_TIPO_EST"_s, u"TRA"_s}}, {{u"V_COD_TIPO_EST"_s, u"ENT"_s}}});
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        p.muestraEnvio({u"V_COD_AGE_DES"_s}, {QString::fromUtf16(c.destino)});
        // Written after muestraEnvio, because the shipment row has to exist before its charging
        // branch can be replaced.
        EscribeSinRegistrar(p.dm.mantenimientos.tbEnvios, {u"V_COD_AGE_CARGO"_s}, {QString::fromUtf16(c.cargo)});
        p.estados(QString::fromUtf16(c.ultimo));
        // Without the restriction the filter still depends on the user type, so type 2 is expected
        // to lose the automatic states here as well.
        const QString esperado = c.restringido ? permitidos : PaginaEstados::FiltroEstados(QString::fromUtf16(c.tipoUsuario), {});
        EXPECT_EQ(p.pagina->FiltroEstadosEnvio(), esperado);
    }
}
