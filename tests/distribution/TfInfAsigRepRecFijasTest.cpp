/*
 * Drives the window that preassigns couriers to standing pickups against a demo server, from the
 * filter tabs to the grid, the assignment call and the printed list. PreasignaRecFijas signs on
 * with two extra rows, gives the menu entry a right and shows the window; one test instead builds
 * the pages alone over a bare form and model. The tests set controls on the pages, apply the
 * filter, and read the outcome from the model's table, the recorded message boxes and the server's
 * call log. The filter has to be applied before a row can be opened or assigned, because nothing
 * is listed until then.
 */
#include "distribution/assignment/TfInfAsigRepRecFijas.h"

#include "data/TfcdmReports.h"
#include "distribution/assignment/FiltroInfAsigRepRecFijas.h"
#include "distribution/assignment/ModeloInfAsigRepRecFijas.h"
#include "distribution/assignment/PaginaDiasRecogida.h"
#include "distribution/assignment/PaginaRepartidorRecFijas.h"
#include "distribution/assignment/PaginaSeleccionRepartidor.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/gorbInformes.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Beside the demo's: a regular standing pickup of 000001 whose code needs escaping in XML, without
// courier, on Saturdays; a Tralvo one of 000001 for REP02 on Sundays.
const QString kSemillaRecFijas =
    u"row\tREC_FIJAS\tV_COD=A&B<\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tB_REC_PROG_WEB=0"
    "\tD_FEC_INI=2026-01-01T00:00:00\tD_FEC_FIN=2026-12-31T00:00:00\tV_NOM_ORI=Escapes S.L.\tV_COD_CLI=00001"
    "\tB_LUN=0\tB_MAR=0\tB_MIER=0\tB_JUEV=0\tB_VIER=0\tB_SAB=1\tB_DOM=0\n"
    "row\tTRALVO_FIJOS\tV_COD=0000000009\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_REP=REP02"
    "\tD_FEC_INI=2026-01-01T00:00:00\tD_FEC_FIN=2026-12-31T00:00:00\tV_NOM_ORI=Tralvo de domingo\tV_COD_CLI=00002"
    "\tB_LUN=0\tB_MAR=0\tB_MIER=0\tB_JUEV=0\tB_VIER=0\tB_SAB=0\tB_DOM=1\n"_s;

// The expected conditions are put together in a fixed order: this origin part, then the courier
// part if there is one, then the days. A pickup with an empty origin branch passes as well as the
// session branch's own.
const QString kOrigenRecFijas = u" where (R.V_COD_AGE_ORI = '' or R.V_COD_AGE_ORI = '000001')"_s;
// The days are joined by "or", so a pickup is listed when it runs on at least one ticked day. The
// seeded Saturday and Sunday rows both pass here.
const QString kTodosLosDias =
    u" and (B_LUN <> 0 or B_MAR <> 0 or B_MIER <> 0 or B_JUEV <> 0 or B_VIER <> 0 or B_SAB <> 0 or B_DOM <> 0)"_s;

// The standing pickups opened, each with its mode.
class RecFijasAbiertas : public AbridorRecogidas {
public:
    // The registry is the link between this recorder and the window: the test passes the object to
    // nobody, it just has to exist when the command runs.
    RecFijasAbiertas() { m_registro = core::registerOne<AbridorRecogidas*>(this); }
    void AbreRecogidas(const QString&, int, const QString&, int) override {}
    void RefrescaEstados() override {}
    bool AbreConfLocalRecogidas(const QString&, const QString&) override { return false; }
    void AbreRecFijas(const QString& CodRecFija, TModoAperturaRecFijas Modo) override { abiertas.append({CodRecFija, Modo}); }

    QList<std::pair<QString, TModoAperturaRecFijas>> abiertas;

private:
    // Declared after the list, so it is destroyed before the list that the registered object
    // appends to.
    core::Registration m_registro;
};

// The window on the demo server (with its lookups and the rows above) as the demo's branch user,
// with the right given on its menu entry.
struct PreasignaRecFijas {
    // The right decides whether couriers can be assigned: with "LE" the action is enabled, with
    // "SL" it is disabled. It has to be in the profiles table before the window is created.
    explicit PreasignaRecFijas(const QString& derecho = u"LE"_s) : o(kSemillaRecFijas, true)
    {
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        // The menu name in this row is the one given to setNomMenu below; that is how the right
        // reaches this window.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfAsigRepRecFijas"_s}, {u"V_TIPO"_s, derecho}}}, true);
        form.reset(new TfInfAsigRepRecFijas);
        form->setNomMenu(u"bbtnInfAsigRepRecFijas"_s);
        form->setCaptionMenu(u"Preasignación de repartidores"_s);
        form->Crea();
        form->show();
        // A fatal assertion can't be used in a constructor, so a window that fails to show is
        // noted and the test carries on. The sign-on is left for each test to check.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The codes the grid shows, sorted.
    QStringList codigos() const
    {
        QStringList out;
        // Reads the model's table, not the grid, and gives "code:courier", so "A&B<:" is a pickup
        // without courier. The loop leaves the table's cursor past the last row; a test that needs
        // a current row must locate it afterwards.
        dataset::MemTable& t = *form->Modelo().Tabla();
        // A closed table gives an empty list, just like a filter that matches nothing. Tests that
        // need to tell them apart look at isActive.
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_COD"_s).toString() + u':' + t.value(u"V_COD_REP"_s).toString());
        out.sort();
        return out;
    }
    // The grid's rows of those codes selected.
    void selecciona(const QStringList& cods)
    {
        // Codes are turned into row numbers through the grid's own cells, so the order of the rows
        // doesn't matter. A code that isn't shown is passed over, and an empty list selects no
        // row.
        widgets::GridTableView& vista = *form->grdInfBase();
        QList<int> filas;
        for (int f = 0; f < vista.rowCount(); ++f)
            if (cods.contains(vista.cellValue(f, vista.columnByField(u"V_COD"_s)).toString()))
                filas.append(f);
        vista.selectRows(filas);
    }
    QStringList procedimientos() const
    {
        // Keeps the commands and drops the other calls in the log, such as the filter's queries.
        // The log grows until clearCallLog, so clear it just before the step under test.
        QStringList out;
        for (const auto& e : o.server->callLog())
            if (e.method == u"ExecuteCommandEx")
                out.append(e.detail);
        return out;
    }

    // Destruction runs upwards from the window, so the message recorder, the server and the
    // session guard all outlive it.
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o;
    MessageBoxRecorder cajas;
    std::unique_ptr<TfInfAsigRepRecFijas> form;
};

} // namespace

TEST(TfInfAsigRepRecFijasTest, TheTabsSettingsGiveTheirConditionAndItRunsOnTheStandIn)
{
    PreasignaRecFijas p;
    ASSERT_TRUE(p.o.loggedIn);
    TfInfAsigRepRecFijas& f = *p.form;
    distribucion::PaginaRepartidorRecFijas& rep = f.Repartidor();
    distribucion::PaginaDiasRecogida& dias = f.Dias();
    // Days count from 0 for Monday to 6 for Sunday. An index outside that range, such as -1,
    // leaves every day unticked.
    const auto soloDia = [&dias](int dia) {
        for (int i = 0; i < 7; ++i)
            dias.Dia(i)->setChecked(i == dia);
    };
    // The "all" box is unticked first and the items are set after it, so the item states given
    // here are the final ones. A null code leaves no courier ticked.
    const auto soloRepartidor = [&rep](const char* codigo) {
        rep.chbTodosRep()->setChecked(false);
        for (int i = 0; i < rep.chlbCodRep()->itemCount(); ++i)
            rep.chlbCodRep()->setItemChecked(i, codigo && rep.chlbCodRep()->itemCode(i) == QLatin1StringView(codigo));
    };
    // Each case changes the default settings through ajusta. A case with a message expects a
    // refusal, and its condition and rows are not compared.
    const struct {
        const char* what;
        std::function<void()> ajusta;
        QString condicion; // empty: refused with the message
        QStringList filas;
        const char* mensaje;
    } casos[] = {
        {"Todos, every day", [] {}, kOrigenRecFijas + kTodosLosDias,
         {u"0000000001:REP01"_s, u"0000000009:REP02"_s, u"A&B<:"_s}, nullptr},
        {"assigned to any courier", [&] { rep.rbSi()->setChecked(true); },
         kOrigenRecFijas + u" and isnull(R.V_COD_REP, '') <> ''"_s + kTodosLosDias, {u"0000000001:REP01"_s, u"0000000009:REP02"_s},
         nullptr},
        {"assigned to REP02", [&] {
             // With all couriers ticked, the case above asks for any non-empty courier; once some
             // are unticked, the condition names the codes instead. Here that drops REP01's pickup
             // and leaves 0000000009.
             rep.rbSi()->setChecked(true);
             soloRepartidor("REP02");
         },
         kOrigenRecFijas + u" and (R.V_COD_REP = 'REP02')"_s + kTodosLosDias, {u"0000000009:REP02"_s}, nullptr},
        {"not assigned", [&] { rep.rbNo()->setChecked(true); }, kOrigenRecFijas + u" and isnull(R.V_COD_REP, '') = ''"_s + kTodosLosDias,
         {u"A&B<:"_s}, nullptr},
        {"Saturday alone", [&] { soloDia(5); }, kOrigenRecFijas + u" and (B_SAB <> 0)"_s, {u"A&B<:"_s}, nullptr},
        {"Sunday alone", [&] { soloDia(6); }, kOrigenRecFijas + u" and (B_DOM <> 0)"_s, {u"0000000009:REP02"_s}, nullptr},
        {"assigned, no courier checked", [&] {
             rep.rbSi()->setChecked(true);
             soloRepartidor(nullptr);
         },
         QString(), {}, "Debe indicar al menos un repartidor"},
        {"no day", [&] { soloDia(-1); }, QString(), {}, "Debe seleccionar al menos un día de la semana."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // All the cases share one window, so the defaults are put back before each one; otherwise
        // "no day" would also carry the courier choice of the case before it.
        rep.rbTodos()->setChecked(true);
        rep.chbTodosRep()->setChecked(true);
        for (int i = 0; i < 7; ++i)
            dias.Dia(i)->setChecked(true);
        // Closing the table drops the previous case's rows. Without this, the check that a refused
        // filter leaves the table inactive would fail on old data.
        f.Modelo().Tabla()->close();
        p.cajas.clear();
        c.ajusta();
        f.bbtnAplicarFiltroClick();
        // The condition is built a second time from the same pages, apart from the click, so its
        // exact text can be compared as well as the rows it brings.
        FiltroInfAsigRepRecFijas filtro;
        rep.Escribe(filtro);
        dias.Escribe(filtro);
        const QueryFragment consulta = ConsultaInfAsigRepRecFijas(filtro, u"000001"_s);
        if (c.mensaje) {
            ASSERT_EQ(p.cajas.texts(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(p.cajas.boxes().front().title, u"Error"_s);
            EXPECT_FALSE(f.Modelo().Tabla()->isActive()) << "nothing is asked of the server";
            continue;
        }
        EXPECT_EQ(consulta.text(), c.condicion);
        EXPECT_TRUE(p.cajas.texts().isEmpty());
        EXPECT_EQ(p.codigos(), c.filas);
    }

    // A session's branch with a quote is sent quoted.
    FiltroInfAsigRepRecFijas filtro;
    // A filter fresh from its constructor stands for any courier and all seven days, so the text
    // is just the origin and day parts. The quote in 00'1 is doubled to '00''1'.
    EXPECT_EQ(ConsultaInfAsigRepRecFijas(filtro, u"00'1"_s).text(),
              u" where (R.V_COD_AGE_ORI = '' or R.V_COD_AGE_ORI = '00''1')"_s + kTodosLosDias);
}

TEST(TfInfAsigRepRecFijasTest, PagesFollowTheirChoicesAgainstAFakeContext)
{
    testsupport::SesionActivaGuard session;
    testsupport::OnDemoServer o(QString(), true);
    ASSERT_TRUE(o.loggedIn);
    // The pages need just a form, a model and a set of commands, so they are tested without the
    // window. The server is still signed on, because the courier list comes from its data.
    TfFormBase form;
    ModeloInfAsigRepRecFijas modelo;
    const ContextoPagina<ModeloInfAsigRepRecFijas> contexto{form, modelo};
    ComandosFormulario comandos;

    distribucion::PaginaRepartidorRecFijas rep(contexto);
    // This page and the courier selection page are completed by Crea before use; the days page
    // below is used straight from its constructor.
    rep.Crea(comandos);
    EXPECT_EQ(rep.objectName(), u"tsRepartidor"_s);
    EXPECT_EQ(rep.Caption(), u"&Repartidor"_s);
    EXPECT_TRUE(rep.rbTodos()->isChecked()) << "\"Todos\" by default";
    EXPECT_EQ(rep.chlbCodRep()->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "the branch's active couriers";
    EXPECT_EQ(rep.chlbCodRep()->checkedCodes(), rep.chlbCodRep()->codes());
    const struct {
        QRadioButton* opcion;
        bool lista;
        ThreeWay escrita;
    } opciones[] = {{rep.rbSi(), true, ThreeWay::Yes}, {rep.rbNo(), false, ThreeWay::No}, {rep.rbTodos(), false, ThreeWay::All}};
    for (const auto& c : opciones) {
        SCOPED_TRACE(c.opcion->text().toStdString());
        c.opcion->setChecked(true);
        EXPECT_EQ(rep.chlbCodRep()->isEnabled(), c.lista);
        EXPECT_EQ(rep.chbTodosRep()->isEnabled(), c.lista);
        FiltroInfAsigRepRecFijas filtro;
        rep.Escribe(filtro);
        EXPECT_EQ(filtro.asignada, c.escrita);
    }

    distribucion::PaginaDiasRecogida dias(contexto);
    EXPECT_EQ(dias.Caption(), u"&Días de recogida"_s);
    QStringList nombres;
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(dias.Dia(i)->isChecked());
        nombres.append(dias.Dia(i)->text());
        // Each day is checked as ticked before it is changed, so one pass covers the default state
        // and leaves index 5, Saturday, for the filter below.
        dias.Dia(i)->setChecked(i == 5);
    }
    EXPECT_EQ(nombres, (QStringList{u"Lunes"_s, u"Martes"_s, u"Miércoles"_s, u"Jueves"_s, u"Viernes"_s, u"Sábado"_s, u"Domingo"_s}));
    FiltroInfAsigRepRecFijas filtro;
    dias.Escribe(filtro);
    EXPECT_EQ(filtro.dias, (std::array<bool, 7>{false, false, false, false, false, true, false}));

    distribucion::PaginaSeleccionRepartidor seleccion(contexto);
    seleccion.Crea(comandos);
    EXPECT_EQ(seleccion.Caption(), u"Selección de repartidor"_s);
    // REP02 goes first so that its name is on show when REP09 is typed, and the refusal has
    // something to clear. An empty name in the table means the code is emptied too.
    const struct {
        const char* codigo;
        const char* nombre;
    } repartidores[] = {{"REP02", "Repartidor Dos"}, {"REP09", ""}, {"REP77", ""}};
    for (const auto& c : repartidores) {
        SCOPED_TRACE(c.codigo);
        seleccion.beCodRep()->setText(QString::fromLatin1(c.codigo));
        // The form is not shown, so there is no focus to move; the signal for leaving the field is
        // emitted by hand to start the lookup.
        Q_EMIT seleccion.beCodRep()->exited();
        EXPECT_EQ(seleccion.edNomRep()->text(), QString::fromUtf8(c.nombre)) << "an inactive or unknown courier is emptied";
        EXPECT_EQ(seleccion.beCodRep()->text().isEmpty(), !*c.nombre);
    }
    seleccion.PasoMostrar();
    EXPECT_TRUE(seleccion.beCodRep()->text().isEmpty());
    EXPECT_TRUE(seleccion.edNomRep()->text().isEmpty());
}

TEST(TfInfAsigRepRecFijasTest, TheSelectedRowsTakeTheCourierAsWellFormedXml)
{
    PreasignaRecFijas p;
    ASSERT_TRUE(p.o.loggedIn);
    TfInfAsigRepRecFijas& f = *p.form;
    f.bbtnAplicarFiltroClick();
    ASSERT_EQ(p.codigos().size(), 3);
    widgets::ButtonEdit* codigo = f.Seleccion().beCodRep();
    EXPECT_TRUE(f.barmngOtros()->action(TfInfAsigRepRecFijas::AsignarRep.toString())->isEnabled());

    // These cases share the window and run in order. The one without rows changes the filter to
    // empty the list, so it stands last.
    const struct {
        const char* what;
        const char* repartidor;
        QStringList filas;
        const char* mensaje;
        const char* titulo;
    } refusals[] = {
        {"no courier", "", {u"A&B<"_s}, "Debe escoger un repartidor para realizar la asignación.", "Información"},
        {"an unknown courier", "REP77", {u"A&B<"_s}, "El repartidor no existe o está inactivo", "Error"},
        {"an inactive courier", "REP09", {u"A&B<"_s}, "El repartidor no existe o está inactivo", "Error"},
        {"no row listed", "REP02", {}, "No hay registros seleccionados, por lo que no se puede realizar la solicitada.", "Información"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        if (c.filas.isEmpty()) {
            // Nobody's standing pickup on Sundays.
            f.Repartidor().rbNo()->setChecked(true);
            // Leaves Sunday alone, together with "not assigned". The unassigned pickup runs on
            // Saturdays and the Sunday one belongs to REP02, so no row passes both conditions.
            for (int i = 0; i < 6; ++i)
                f.Dias().Dia(i)->setChecked(false);
            f.bbtnAplicarFiltroClick();
            ASSERT_TRUE(p.codigos().isEmpty());
        }
        // Cleared after the filter has run, so whatever the log and the boxes hold afterwards
        // comes from the assignment.
        p.o.server->clearCallLog();
        p.cajas.clear();
        codigo->setText(QString::fromLatin1(c.repartidor));
        p.selecciona(c.filas);
        f.Comandos().pulsa(TfInfAsigRepRecFijas::AsignarRep.toString());
        ASSERT_EQ(p.cajas.texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(p.cajas.boxes().front().title, QString::fromUtf8(c.titulo));
        EXPECT_TRUE(p.procedimientos().isEmpty());
        if (!*c.repartidor) {
            EXPECT_EQ(f.pcFiltros()->currentWidget(), &f.Seleccion()) << "the empty courier is shown to be filled";
        }
    }
    // The last refusal left the filter on unassigned Sunday pickups; the defaults are put back so
    // that all three rows are listed again.
    f.Repartidor().rbTodos()->setChecked(true);
    for (int i = 0; i < 7; ++i)
        f.Dias().Dia(i)->setChecked(true);
    f.bbtnAplicarFiltroClick();
    p.o.server->clearCallLog();
    p.cajas.clear();
    codigo->setText(u"REP02"_s);
    // One of these rows already has REP01 and the other has no courier, so the call covers both
    // replacing a courier and giving a first one.
    p.selecciona({u"0000000001"_s, u"A&B<"_s});
    f.Comandos().pulsa(TfInfAsigRepRecFijas::AsignarRep.toString());
    EXPECT_EQ(p.cajas.texts(), QStringList{u"Proceso finalizado"_s});
    const QStringList llamadas = p.procedimientos();
    ASSERT_EQ(llamadas.size(), 1);
    const QString prefijo = u"PA_CAMBIA_REP_REC_FIJAS;arrCod=String:"_s;
    ASSERT_TRUE(llamadas[0].startsWith(prefijo)) << llamadas[0].toStdString();
    EXPECT_TRUE(llamadas[0].endsWith(u";strRep=String:REP02"_s));
    // The log entry reads procedure;arrCod=String:xml;strRep=String:REP02. The XML is cut at
    // ";strRep=" and not at the first semicolon, because an escaped code such as A&amp;B&lt;
    // contains semicolons itself.
    const QString xml = llamadas[0].mid(prefijo.size()).section(u";strRep="_s, 0, 0);
    QXmlStreamReader lector(xml);
    QStringList valores;
    // The reader also reports the end when it meets an error, so the loop stops on malformed XML
    // and hasError tells the two apart. Attribute values come back unescaped, ready to compare
    // with the plain codes.
    while (!lector.atEnd())
        if (lector.readNext() == QXmlStreamReader::StartElement && lector.name() == u"Item")
            valores.append(lector.attributes().value(u"Valor"_s).toString());
    EXPECT_FALSE(lector.hasError()) << xml.toStdString();
    valores.sort();
    EXPECT_EQ(valores, (QStringList{u"0000000001"_s, u"A&B<"_s}));
    // Assigning changes the server's rows but not those already loaded, so 0000000001 still shows
    // REP01 until the filter is applied again.
    EXPECT_EQ(p.codigos().size(), 3) << "the list is not refreshed";
    EXPECT_EQ(p.codigos()[0], u"0000000001:REP01"_s);

    f.bbtnAplicarFiltroClick();
    // Two rows took REP02 from the call; 0000000009 was not selected and had REP02 from the start.
    EXPECT_EQ(p.codigos(), (QStringList{u"0000000001:REP02"_s, u"0000000009:REP02"_s, u"A&B<:REP02"_s}));
}

TEST(TfInfAsigRepRecFijasTest, ARowOpensItsStandingPickupInItsOwnMode)
{
    PreasignaRecFijas p;
    ASSERT_TRUE(p.o.loggedIn);
    RecFijasAbiertas abiertas;
    TfInfAsigRepRecFijas& f = *p.form;
    const QString recFija = TfInfAsigRepRecFijas::RecFija.toString();
    EXPECT_FALSE(f.Comandos().pulsa(recFija)) << "nothing to open before the filter";
    f.bbtnAplicarFiltroClick();
    dataset::MemTable& t = *f.Modelo().Tabla();
    // The command opens the table's current row, so locate is enough and no grid row is selected.
    // The Tralvo pickup goes first, which shows that the mode is taken from each row.
    for (const char* cod : {"0000000009", "0000000001"}) {
        ASSERT_TRUE(t.locate(u"V_COD"_s, core::Variant(QString::fromLatin1(cod))));
        EXPECT_TRUE(f.Comandos().pulsa(recFija));
    }
    EXPECT_EQ(abiertas.abiertas, (QList<std::pair<QString, TModoAperturaRecFijas>>{{u"0000000009"_s, moaTralvoFijo}, {u"0000000001"_s, moaRecFija}}));
}

TEST(TfInfAsigRepRecFijasTest, ALookOnlyProfileCannotAssignAndTheCaptionsAreTheSystems)
{
    PreasignaRecFijas p(u"SL"_s);
    ASSERT_TRUE(p.o.loggedIn);
    TfInfAsigRepRecFijas& f = *p.form;
    EXPECT_FALSE(f.barmngOtros()->action(TfInfAsigRepRecFijas::AsignarRep.toString())->isEnabled());
    // Rows are listed before the command is tried, so an empty list can't be what stops it.
    f.bbtnAplicarFiltroClick();
    EXPECT_FALSE(f.Comandos().pulsa(TfInfAsigRepRecFijas::AsignarRep.toString()));
    EXPECT_TRUE(p.procedimientos().isEmpty());

    // The title is the window's own: the fixture gave the shorter menu caption "Preasignación de
    // repartidores", and it doesn't show here.
    EXPECT_EQ(f.windowTitle(), u"Preasignación de repartidores de recogidas"_s);
    EXPECT_EQ(f.pcFiltros()->currentWidget(), &f.Repartidor());
    EXPECT_TRUE(f.grdInfBase()->multiSelect());
    QStringList pestanas;
    for (int i = 0; i < f.pcFiltros()->count(); ++i)
        pestanas.append(f.pcFiltros()->tabText(i));
    EXPECT_EQ(pestanas, (QStringList{u"&Repartidor"_s, u"&Días de recogida"_s, u"Selección de repartidor"_s}));
    EXPECT_EQ(f.barmngOtros()->action(TfInfAsigRepRecFijas::RecFija.toString())->text(), u"Recogida fija"_s);
    EXPECT_EQ(f.barmngOtros()->action(TfInfAsigRepRecFijas::AsignarRep.toString())->text(), u"Asignar repartidor"_s);
    // The keys shared by the filter's controls; each control puts its own key in front, as in
    // "[F3] Buscar repartidor, " for the courier code.
    const QString campo = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        QWidget* control;
        QString ayuda;
    } ayudas[] = {
        {f.Repartidor().chlbCodRep(), u"[Espacio] Marcar/Desmarcar, "_s + campo},
        {f.Dias().Dia(5), u"[Espacio] Marcar/Desmarcar, "_s + campo},
        {f.Seleccion().beCodRep(), u"[F3] Buscar repartidor, "_s + campo},
    };
    for (const auto& a : ayudas)
        EXPECT_EQ(f.AyudaTeclado(a.control), a.ayuda) << a.control->objectName().toStdString();
}

TEST(TfInfAsigRepRecFijasTest, ThePrintListsTheStandingPickupsShown)
{
    PreasignaRecFijas p;
    ASSERT_TRUE(p.o.loggedIn);
    // The print goes through the global fcdmReports, which the fixture doesn't set, so the test
    // lends it a local module on the same client.
    TfcdmReports informes{p.o.d->client};
    fcdmReports = &informes;
    for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
        t->setParam(u"V_AP"_s, u"CLIENT"_s);
    // Runs on every way out of the test, the early returns of a failed assertion or a skip
    // included. As it is declared after the reports module, it empties the report engine and
    // resets the global pointer while that module still exists.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    });
    TfInfAsigRepRecFijas& f = *p.form;
    // Without Sunday, 0000000009 falls out of the list. The sheet must leave it out too, which
    // shows that the print follows the filter.
    f.Dias().Dia(6)->setChecked(false);
    f.bbtnAplicarFiltroClick();
    ASSERT_EQ(p.codigos(), (QStringList{u"0000000001:REP01"_s, u"A&B<:"_s}));
    const std::optional<QString> texto =
        testsupport::textoImpreso(p.o.dir.file(u"preasigna.pdf"_s), [&] { f.barmngInfBase()->action(u"bbtnImprimir"_s)->trigger(); });
    EXPECT_TRUE(p.cajas.boxes().isEmpty()) << p.cajas.texts().join(u'|').toStdString();
    if (!texto)
        GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
    EXPECT_TRUE(texto->contains(u"Preasignación de repartidores de recogidas"_s)) << texto->toStdString();
    // The sheet gives the courier's name, "Repartidor Uno", where the grid's table holds the code
    // REP01.
    for (const QString& listado : {u"0000000001"_s, u"Repartidor Uno"_s, u"Escapes S.L."_s})
        EXPECT_TRUE(texto->contains(listado)) << listado.toStdString();
    EXPECT_FALSE(texto->contains(u"0000000009"_s)) << "the Sunday one is not listed";
}
